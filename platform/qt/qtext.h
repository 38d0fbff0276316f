// Text and fonts at the screen's edge: the program's 8-bit text becomes a
// QString in the code page of the language it is written in, and a control
// takes a language's font face and character set.
#pragma once

#include <QFont>
#include <QString>

#include <string>

class QWidget;

namespace platform {

// Converts bytes written in language lang (code page of FontChar(lang)) to a
// QString. Undefined bytes show as U+FFFD.
QString ToQ(int lang, const std::string& bytes);

// Converts text to bytes in the code page of language lang; characters that
// code page lacks become "?".
std::string FromQ(int lang, const QString& text);

// Converts bytes in the code page of font character set fontChar.
QString CharsetToQ(int fontChar, const std::string& bytes);

// Returns base with its face replaced by face ("" keeps base's face) and its
// character set by fontChar: the character set decides the writing system,
// and when face does not itself cover it, a face that does is added behind
// it, so that Thai text under "Arial" still finds Thai glyphs. Size, weight
// and style stay those of base.
QFont CharsetFont(const QFont& base, const std::string& face, int fontChar);

// Returns base with the font of language lang: face FontName(lang), character
// set FontChar(lang), as CharsetFont.
QFont LangFont(const QFont& base, int lang);

// Gives w the font of language lang, keeping its size, style and colour.
void ApplyLangFont(QWidget* w, int lang);

} // namespace platform
