// Window titles.
#pragma once

#include <string>

class QWidget;

namespace platform {

// Puts text, 8-bit in the code page of language lang, into the title of
// window. The window system draws the title in the face and colour of its
// own theme, so no colour is taken.
void DrawCaptionText(QWidget* window, int lang, const std::string& text);

} // namespace platform
