// Text and fonts at the screen's edge, by character set: 8-bit text becomes
// a QString in the code page of a font character set and back, and a font
// takes a face and a character set.
#pragma once

#include <QFont>
#include <QString>

#include <string>

namespace platform {

// Converts bytes in the code page of font character set fontChar to a
// QString. Undefined bytes show as U+FFFD.
QString CharsetToQ(int fontChar, const std::string& bytes);

// Converts text to bytes in the code page of font character set fontChar;
// characters that code page lacks become "?".
std::string CharsetFromQ(int fontChar, const QString& text);

// Returns base with its face replaced by face ("" keeps base's face) and its
// character set by fontChar: the character set decides the writing system,
// and when face does not itself cover it, a face that does is added behind
// it, so that Thai text under "Arial" still finds Thai glyphs. Size, weight
// and style stay those of base.
QFont CharsetFont(const QFont& base, const std::string& face, int fontChar);

} // namespace platform
