// Where a window goes from its stored position, on the screens of this
// desktop: the main window's "ListMenu" and the About window's remembered
// bounds both pass through here.
#pragma once

#include <QRect>

class QWidget;

#include "engine/winpos.h"

namespace zapp {

// Returns the bounds a window whose design place and size are design takes
// from its stored position (common::BoundedWinPos over the geometry of every
// screen): the stored fields that are not 0 when the result lies on a
// screen and its stored size fits between the design size and the screen,
// else design. heightExtra is added to a stored height first (the main
// window stores its height without the menu bar). taken, when given, tells
// whether the stored fields were used.
QRect StoredBounds(const common::TWinPos& stored, const QRect& design, int heightExtra = 0,
                   bool* taken = nullptr);

// Returns bounds moved to the centre of the primary screen's free area;
// bounds themselves when there is no screen.
QRect CentredOnPrimaryScreen(const QRect& bounds);
// Moves window, as it is sized now, to the centre of the primary screen's
// free area; leaves it where it is when there is no screen.
void CentreOnPrimaryScreen(QWidget& window);

} // namespace zapp
