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

} // namespace platform
