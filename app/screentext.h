// Screen text: the program's 8-bit text shown in the code page and font of
// the language it is written in, and the texts the main window composes for
// its title, hints and labels. All std::string text here is 8-bit, in the
// code page of its language.
#pragma once

#include <QFont>
#include <QString>

#include <cstdint>
#include <string>

class QWidget;

namespace zapp {

// Converts bytes written in language lang (code page of FontChar(lang)) to a
// QString. Undefined bytes show as U+FFFD.
QString ToQ(int lang, const std::string& bytes);
// The same, with each CR LF of bytes made one line break: the form a
// tooltip or a label of several lines takes.
QString ToQLines(int lang, const std::string& bytes);

// Converts text to bytes in the code page of language lang; characters that
// code page lacks become "?".
std::string FromQ(int lang, const QString& text);

// Returns base with the font of language lang: face FontName(lang), character
// set FontChar(lang), as platform::CharsetFont.
QFont LangFont(const QFont& base, int lang);

// Gives w the font of language lang, keeping its size, style and colour.
void ApplyLangFont(QWidget* w, int lang);

// Puts text, 8-bit in the code page of language lang, into the title of
// window. The window system draws the title in the face and colour of its
// own theme, so no colour is taken.
void DrawCaptionText(QWidget* window, int lang, const std::string& text);

// Returns text with every occurrence of placeholder, matched without regard
// to the case of A-Z, replaced by replacement.
std::string ReplaceNoCase(const std::string& text, const std::string& placeholder,
                          const std::string& replacement);

// The language the language button switches to: langB when screenLang is
// langA, else langA.
int OtherLang(int screenLang, int langA, int langB);

// Window title: EditionName + " " + screen text 2 + " " + name of langA +
// "-" + screen text 11, all in screenLang.
std::string ComposeCaption(const std::string& editionName, int screenLang, int langA);

// Hints of the language button (text 126 naming other), the switch button
// (text 125 naming langB) and the search button (text 128 with every "\n"
// made a CR LF).
std::string LangButtonHint(int screenLang, int other);
std::string SwitchButtonHint(int screenLang, int langB);
std::string SearchButtonHint(int screenLang);

// "Records:" directly followed by count in decimal.
std::string RecordsText(int32_t count);

// The caption of the search dialog's label and the start of the main
// window's search label: text 119 + " " + text 118.
std::string SearchCaption(int screenLang);

} // namespace zapp
