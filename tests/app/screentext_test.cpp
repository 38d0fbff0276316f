// Screen text: conversion and fonts by language, and the composed texts of
// the main window.
#include <gtest/gtest.h>

#include <QPushButton>
#include <QWidget>

#include "app/screentext.h"
#include "tests/app/apptest.h"
#include "texts/messtext.h"

namespace {

// Gives language slots character sets for one test and takes them back.
class LangFonts {
public:
    // Character sets are held by messtext, outside this object, so they outlive a test. Resetting
    // here drops what an earlier test left, and the destructor's reset keeps these sets from the
    // next one.
    LangFonts() { messtext::ResetControlFiles(); }
    ~LangFonts() { messtext::ResetControlFiles(); }
    void Set(int lang, int fontChar) { messtext::SetFontChar(lang, fontChar); }
};

TEST(QText, TextIsConvertedInItsLanguagesCodePage)
{
    LangFonts fonts;
    // The expected texts show what each set selects: in slot 3, set 222 reads byte A1 as Thai
    // U+0E01; in slot 4, set 204 reads C0 as Cyrillic U+0410.
    fonts.Set(1, 0);
    fonts.Set(3, 222);
    fonts.Set(4, 204);
    struct Case {
        int lang;
        std::string bytes;
        QString text;
    } cases[] = {
        {1, "caf\xE9", QString::fromUtf8("caf\u00E9")},
        {3, "\xA1\xD2", QString::fromUtf8("\u0E01\u0E32")},
        {4, "\xC0", QString::fromUtf8("\u0410")},
        {0, "\xE9", QString::fromUtf8("\u00E9")}, // slot 0 and numbers outside 1..8 read as Western
        {9, "\xE9", QString::fromUtf8("\u00E9")},
    };
    for (const Case& c : cases) {
        // Each row is checked in both directions, so its bytes must survive the round trip through
        // the same slot.
        EXPECT_EQ(zapp::ToQ(c.lang, c.bytes), c.text) << "lang " << c.lang << " bytes " << c.bytes;
        EXPECT_EQ(zapp::FromQ(c.lang, c.text), c.bytes) << "lang " << c.lang;
    }
    // Typed text that the list language cannot hold.
    EXPECT_EQ(zapp::FromQ(3, QString::fromUtf8("\u0E01x\u00E9")), "\xA1x?");
}

TEST(QText, ALanguagesFontKeepsTheControlsSizeAndColour)
{
    LangFonts fonts;
    fonts.Set(2, 222);
    QPushButton button;
    // An explicit size and underline make a font that is replaced outright, rather than extended,
    // show up in the checks below.
    QFont own("DejaVu Sans", 11);
    own.setUnderline(true);
    button.setFont(own);
    QPalette palette = button.palette();
    palette.setColor(QPalette::ButtonText, Qt::darkGreen);
    button.setPalette(palette);
    zapp::ApplyLangFont(&button, 2);
    EXPECT_EQ(button.font().pointSize(), 11);
    EXPECT_TRUE(button.font().underline());
    EXPECT_EQ(button.palette().color(QPalette::ButtonText), QColor(Qt::darkGreen));
    // The button started with one family, so a second one means a face was added to the list.
    // Counting avoids depending on a particular font name.
    EXPECT_GT(button.font().families().size(), 1) << "no Thai face added";
}

TEST(Caption, TheTitleIsShownInTheLanguagesCodePage)
{
    LangFonts fonts;
    fonts.Set(5, 222);
    fonts.Set(6, 0);
    QWidget window;
    zapp::DrawCaptionText(&window, 5, "Zentolisennl \xA1\xD2");
    EXPECT_EQ(window.windowTitle(), QString::fromUtf8("Zentolisennl \u0E01\u0E32"));
    // The second call must replace the whole title and use slot 6, where E9 is a Western letter.
    zapp::DrawCaptionText(&window, 6, "\xE9");
    EXPECT_EQ(window.windowTitle(), QString::fromUtf8("\u00E9"));
}

TEST(Texts, ReplacesPlaceholdersWithoutRegardToCase)
{
    // Replaced text is not scanned again, or "<lang>" replaced by itself would never end. The
    // "\\n" placeholder is two characters, a backslash and a letter, so the lone backslash at the
    // end stays.
    struct Case {
        const char* text;
        const char* placeholder;
        const char* replacement;
        const char* want;
    } cases[] = {
        {"Show <lang>", "<lang>", "Dutch", "Show Dutch"},
        {"<LANG> and <Lang>", "<lang>", "Thai", "Thai and Thai"},
        {"no placeholder", "<lang>", "Thai", "no placeholder"},
        {"", "<lang>", "Thai", ""},
        {"<lang><lang>", "<lang>", "<lang>", "<lang><lang>"},
        {"a\\nb\\Nc\\", "\\n", "\r\n", "a\r\nb\r\nc\\"},
        {"\xC9<LANG>\xE9", "<lang>", "x", "\xC9x\xE9"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(zapp::ReplaceNoCase(c.text, c.placeholder, c.replacement), c.want) << "text " << c.text;
}

TEST(Texts, OtherLanguageOfTheLanguageButton)
{
    // The result is a unless the screen already uses a, and then b: screen 1 of pair 1, 2 gives 2,
    // while screen 6, in neither place, gives 1.
    struct Case {
        int screen, a, b, want;
    } cases[] = {{1, 1, 2, 2}, {2, 1, 2, 1}, {6, 1, 2, 1}, {3, 3, 3, 3}};
    for (const Case& c : cases)
        EXPECT_EQ(zapp::OtherLang(c.screen, c.a, c.b), c.want) << c.screen << " " << c.a << " " << c.b;
}

class TextsWithControlFiles : public apptest::AppTest {};

TEST_F(TextsWithControlFiles, ComposesTitleHintsAndLabels)
{
    apptest::CopyFixtures(m_dir.Path(), {"Zentorax.C01", "Zentorax.C02"});
    // The folder must be set before loading, since LoadControlFiles takes no path.
    messtext::ExeDir = m_dir.Path();
    messtext::LoadControlFiles();
    // The second argument picks the language of the wording and the third the list: list 1 is
    // "English" here and "Engels" below.
    EXPECT_EQ(zapp::ComposeCaption("Zentolisennl", 1, 1), "Zentolisennl Dictionary English-words");
    EXPECT_EQ(zapp::ComposeCaption("Zentolisennl", 2, 1), "Zentolisennl Woordenboek Engels-woorden");
    EXPECT_EQ(zapp::LangButtonHint(1, 2), "Show the texts in Dutch, then Dutch");
    EXPECT_EQ(zapp::SwitchButtonHint(2, 2), "Switch to the Nederlands list"); // English fallback, Dutch name
    EXPECT_EQ(zapp::SearchButtonHint(1), "Search the list\r\nwith a pattern\r\nor two");
    EXPECT_EQ(zapp::RecordsText(0), "Records:0");
    // The number is written without a thousands separator.
    EXPECT_EQ(zapp::RecordsText(12345), "Records:12345");
    EXPECT_EQ(zapp::SearchCaption(1), "Search pattern");
}

} // namespace
