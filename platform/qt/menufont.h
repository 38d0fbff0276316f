// The program's own menu font. The menus of this program (its QMenuBar and
// QMenu widgets, present and future) take it; nothing outside the program
// changes.
#pragma once

#include <QFont>

#include <string>

namespace platform {

// Makes the menu font the platform's menu font with face face (cut to 31
// characters, as the longest face name a font record holds; "" keeps the
// face) and character set fontChar (see CharsetFont), and gives it to every
// menu bar and menu of the application at once.
void SetMenuFont(const std::string& face, int fontChar);

// Returns the current menu font: the platform's menu font until the first
// SetMenuFont.
QFont MenuFont();

} // namespace platform
