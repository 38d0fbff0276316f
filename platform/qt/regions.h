// Window outlines.
#pragma once

class QWidget;

namespace platform {

// Gives w a rounded-rectangle outline from (0, 0) to (width, height), right
// and bottom edges excluded, whose corners are quarter ellipses cornerW wide
// and cornerH high; the parts of w outside it are neither drawn nor take
// input. Corner sizes larger than the rectangle are cut to it; a corner size
// of 0 or less gives square corners. A width or height of 0 or less hides
// the whole window's content.
void SetRoundRectRegion(QWidget* w, int width, int height, int cornerW, int cornerH);

// Gives the window w its outline. A window drawn without the window
// manager's frame (Qt::FramelessWindowHint) gets the rounded rectangle of
// SetRoundRectRegion. A window that the window manager decorates keeps its
// frame as its outline and any mask it had is taken off: the mask lies on
// the client area only, so its corners would cut notches under the frame.
void SetWindowOutline(QWidget* w, int width, int height, int cornerW, int cornerH);

// Takes the maximise button off the window w, whose size is fixed, and
// keeps its title, its system menu, its close button and, for a main
// window, its minimise button. Call it before w is first shown.
void SetFixedSizeFrame(QWidget* w);

} // namespace platform
