// The program's pictures, drawn by its own code: the flags of the eight
// dictionary languages, the splash logo and the program icon. The search
// and switch pictures come from the desktop's icon theme when it has them.
#pragma once

#include <QIcon>
#include <QImage>
#include <QPixmap>

namespace zapp {

constexpr int FlagWidth = 30;
constexpr int FlagHeight = 20;

// The flag of dictionary language lang (1 United Kingdom, 2 Netherlands,
// 3 Germany, 4 France, 5 Portugal, 6 Thailand, 7 Spain, 8 Italy), 30 x 20;
// a grey field for any other number.
QPixmap FlagPicture(int lang);

// The splash logo: 198 x 165, 24-bit colour.
QImage LogoPicture();

// The program's icon.
QIcon ProgramIcon();

// The picture beside the search button's caption: the theme's search icon,
// else our own binoculars.
QIcon SearchIcon();

// The switch button's picture: the theme's left-right flip icon, else our
// own pair of arrows.
QIcon SwitchIcon();

// Our own pictures, used where the theme has none.
QPixmap BinocularsPicture();
QPixmap SwitchArrowsPicture();

} // namespace zapp
