/*
 * Checks the conversion between code page bytes and QString, the choice of a font for a character
 * set, and the font of the program's menus. The conversion table is run in both directions. The
 * font tests check the face and style asked for, then search the font's list of families for one
 * that has a sample glyph. The menu test compares menus made before and after the change with a
 * button that must keep its font.
 */
#include "platform/qt/menufont.h"
#include "platform/qt/qtext.h"

#include <QFontInfo>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRawFont>

#include <gtest/gtest.h>

namespace {

TEST(QText, TextIsConvertedInTheCharacterSetsCodePage)
{
    struct Case {
        int fontChar;
        std::string bytes;
        QString text;
    } cases[] = {
        {0, "caf\xE9", QString::fromUtf8("caf\u00E9")},
        {222, "\xA1\xD2", QString::fromUtf8("\u0E01\u0E32")},
        {204, "\xC0", QString::fromUtf8("\u0410")},
    };
    // Each row is converted both ways, so its text must fit the code page without loss. Text that
    // does not fit is checked after the loop: there U+0E01 becomes A1, x stays, and U+00E9 becomes
    // a question mark.
    for (const Case& c : cases) {
        EXPECT_EQ(platform::CharsetToQ(c.fontChar, c.bytes), c.text) << "set " << c.fontChar << " bytes " << c.bytes;
        EXPECT_EQ(platform::CharsetFromQ(c.fontChar, c.text), c.bytes) << "set " << c.fontChar;
    }
    // Characters the code page cannot hold.
    EXPECT_EQ(platform::CharsetFromQ(222, QString::fromUtf8("\u0E01x\u00E9")), "\xA1x?");
}

TEST(QText, EachCharacterSetFindsAFaceWithItsGlyphs)
{
    struct Case {
        const char* face;
        int fontChar;
        QFontDatabase::WritingSystem system;
        char32_t sample;
    } cases[] = {
        {"Arial", 0, QFontDatabase::Latin, U'\u00E9'},
        {"Arial", 222, QFontDatabase::Thai, U'\u0E01'},
        {"Loma", 222, QFontDatabase::Thai, U'\u0E01'},
        {"Arial", 204, QFontDatabase::Cyrillic, U'\u0410'},
        {"Arial", 161, QFontDatabase::Greek, U'\u03A9'},
        {"Arial", 177, QFontDatabase::Hebrew, U'\u05D0'},
        {"MS Sans Serif", 222, QFontDatabase::Thai, U'\u0E01'},
    };
    // The base face is not in the table and the size and style are not the defaults, so the checks
    // can tell what came from the base and what from the arguments.
    QFont base("DejaVu Serif", 13);
    base.setBold(true);
    base.setItalic(true);
    for (const Case& c : cases) {
        const QFont font = platform::CharsetFont(base, c.face, c.fontChar);
        // The family is the first entry of the font's list, so the face asked for must lead even
        // where it is not installed; substitutes come after it.
        EXPECT_EQ(font.family(), QString::fromLatin1(c.face)) << c.face << " " << c.fontChar;
        EXPECT_EQ(font.pointSize(), 13) << c.face << " " << c.fontChar;
        EXPECT_TRUE(font.bold()) << c.face << " " << c.fontChar;
        EXPECT_TRUE(font.italic()) << c.face << " " << c.fontChar;
        // Without a font for the writing system just the glyph search is skipped; face, size and
        // style have been checked by now.
        if (QFontDatabase::families(c.system).isEmpty()) continue; // no such face on this machine
        bool covered = false;
        for (const QString& family : font.families()) {
            // The families are tried one at a time because a QRawFont stands for a single physical
            // font, and the glyph may be in a later substitute.
            QFont one = font;
            one.setFamilies({family});
            covered = covered || QRawFont::fromFont(one, c.system).supportsCharacter(c.sample);
        }
        EXPECT_TRUE(covered) << c.face << " " << c.fontChar << " families "
                             << font.families().join(",").toStdString();
    }
}

TEST(QText, WesternTextKeepsItsFaceAlone)
{
    const QFont font = platform::CharsetFont(QFont("DejaVu Sans", 9), "Arial", 0);
    EXPECT_EQ(font.families(), QStringList{"Arial"});
    // An empty face keeps the one the control had.
    EXPECT_EQ(platform::CharsetFont(QFont("DejaVu Sans", 9), "", 0).family(), "DejaVu Sans");
}

TEST(MenuFont, OnlyThisProgramsMenusTakeIt)
{
    QMainWindow window;
    window.setFont(QFont("DejaVu Serif", 10));
    QMenu* file = window.menuBar()->addMenu("File");
    // The button is a child of the same window, so it shows whether the menu font leaks to other
    // controls.
    QPushButton* button = new QPushButton("x", &window);
    const QString buttonFamily = button->font().family();
    const QFont before = platform::MenuFont();

    platform::SetMenuFont("Loma", 222);
    EXPECT_EQ(window.menuBar()->font().family(), "Loma");
    EXPECT_EQ(file->font().family(), "Loma");
    EXPECT_EQ(platform::MenuFont().family(), "Loma");
    EXPECT_EQ(platform::MenuFont().pointSizeF(), before.pointSizeF()) << "the menu font's size stays";
    EXPECT_EQ(button->font().family(), buttonFamily);
    // This menu has no parent and is made after the call, so the font must also reach menus that
    // did not exist when it was set.
    QMenu later;
    later.ensurePolished(); // as before it first shows
    EXPECT_EQ(later.font().family(), "Loma");

    // A face longer than a font record holds is cut to 31 characters.
    const std::string longFace = "Liberation Sans Narrow Condensed Extra";
    // The name has 38 characters, so the last seven go and the face ends in "Condense".
    platform::SetMenuFont(longFace, 0);
    EXPECT_EQ(platform::MenuFont().family().toStdString(), longFace.substr(0, 31));
}

} // namespace
