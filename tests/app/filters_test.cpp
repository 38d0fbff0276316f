// The word list as the user drives it: the word-type and category boxes,
// the typed start, the switch of the two languages, and the rows, records,
// selection and scroll position each leaves behind.
#include <QLabel>
#include <QPushButton>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <functional>

#include "engine/common.h"
#include "engine/lookup.h"
#include "platform/core/inifile.h"
#include "platform/core/rtl.h"
#include "tests/app/windowtest.h"

namespace {

using common::LangA;
using common::LangB;

std::vector<int32_t> ListedRecords(const TfrmListMenu& form)
{
    const zapp::RowTable& rows = form.Rows();
    return std::vector<int32_t>(rows.RowRecord.begin(), rows.RowRecord.begin() + rows.Rows());
}

class Filters : public apptest::WindowTest {};

// The English fixture: 1 cat (noun, animals), 2 dog (noun, animals and the
// neutral informal), 3 dog (verb, no category), 4 house (noun, home),
// 5 zebra (noun, animals); "nothing" has no Dutch translation and is not
// loaded.
TEST_F(Filters, WordTypeBoxFiltersByItsItemIndex)
{
    struct Case {
        const char* name;
        std::function<void(Ui::TfrmListMenu*)> act;
        int32_t typeFilter;
        QStringList rows;
        std::vector<int32_t> records;
        int32_t filtered;
        const char* firstTranslation;
    } cases[] = {
        {"verb", [](Ui::TfrmListMenu* ui) { Choose(ui->cbType, 2); }, 2, {"dog"}, {3}, 1, "achtervolgen"},
        {"noun", [](Ui::TfrmListMenu* ui) { Choose(ui->cbType, 1); }, 1, {"cat", "dog", "house", "zebra"},
         {1, 2, 4, 5}, 4, "kat"},
        {"the empty entry", [](Ui::TfrmListMenu* ui) { Choose(ui->cbType, 0); }, 0,
         {"cat", "dog", "house", "zebra"}, {1, 2, 4, 5}, 5, "kat"},
        // Text typed into the box selects no item, even one that names a type.
        {"typed text", [](Ui::TfrmListMenu* ui) { TypeInto(ui->cbType, "verb"); }, -1,
         {"cat", "dog", "house", "zebra"}, {1, 2, 4, 5}, 5, "kat"},
    };
    for (const Case& c : cases) {
        auto form = Start();
        m_ui->sgLangA->setCurrentIndex(m_ui->sgLangA->model()->index(2, 0)); // another row selected before
        c.act(m_ui);
        EXPECT_EQ(form->Filter().TypeFilter, c.typeFilter) << c.name;
        EXPECT_EQ(GridRows(), c.rows) << c.name;
        EXPECT_EQ(ListedRecords(*form), c.records) << c.name;
        EXPECT_EQ(form->Rows().FilteredCount, c.filtered) << c.name;
        // Row 0 of the rebuilt list is selected, at the top, and shown.
        EXPECT_EQ(CurrentRow(), 0) << c.name;
        EXPECT_EQ(TopRow(), 0) << c.name;
        EXPECT_EQ(form->DisplayLine(2)->text(), "        " + c.rows[0]) << c.name;
        EXPECT_EQ(form->FirstTranslation(), c.firstTranslation) << c.name;
        EXPECT_FALSE(form->SelectSuppressed()) << c.name;
        EXPECT_TRUE(m_errors.isEmpty()) << c.name;
    }
    auto form = Start();
    TypeInto(m_ui->cbType, "verb");
    EXPECT_EQ(m_ui->cbType->currentIndex(), -1);
    EXPECT_EQ(m_ui->cbType->currentText(), "verb");
}

TEST_F(Filters, CategoryBoxFiltersByTheNameItShows)
{
    struct Case {
        const char* name;
        std::function<void(Ui::TfrmListMenu*)> act;
        int8_t catFilter;
        const char* catFilterText;
        QStringList rows;
        int32_t filtered;
    } cases[] = {
        {"animals", [](Ui::TfrmListMenu* ui) { Choose(ui->cbCat, 1); }, 1, "animals", {"cat", "dog", "zebra"}, 3},
        {"a neutral category", [](Ui::TfrmListMenu* ui) { Choose(ui->cbCat, 2); }, 2, "informal", {"dog"}, 1},
        {"home", [](Ui::TfrmListMenu* ui) { Choose(ui->cbCat, 3); }, 3, "home", {"house"}, 1},
        // "<none>" names no category: number 0, every record with an empty place.
        {"the <none> entry", [](Ui::TfrmListMenu* ui) { Choose(ui->cbCat, 4); }, 4, "<none>",
         {"cat", "dog", "house", "zebra"}, 5},
        {"the empty entry", [](Ui::TfrmListMenu* ui) { Choose(ui->cbCat, 0); }, 0, "",
         {"cat", "dog", "house", "zebra"}, 5},
        // A typed name selects no item: index -1, and the filter is off.
        {"typed text", [](Ui::TfrmListMenu* ui) { TypeInto(ui->cbCat, "home"); }, -1, "home",
         {"cat", "dog", "house", "zebra"}, 5},
    };
    for (const Case& c : cases) {
        auto form = Start();
        c.act(m_ui);
        EXPECT_EQ(form->Filter().CatFilter, c.catFilter) << c.name;
        EXPECT_EQ(form->Filter().CatFilterText, c.catFilterText) << c.name;
        EXPECT_EQ(GridRows(), c.rows) << c.name;
        EXPECT_EQ(form->Rows().FilteredCount, c.filtered) << c.name;
        EXPECT_EQ(CurrentRow(), 0) << c.name;
        EXPECT_EQ(form->DisplayLine(2)->text(), "        " + c.rows[0]) << c.name;
    }
}

TEST_F(Filters, AFilterChangeEmptiesTheStartBoxAndThePattern)
{
    auto form = Start();
    AcceptSearch("*E*");
    EXPECT_EQ(GridRows(), (QStringList{"house", "zebra"}));
    QTest::keyClicks(m_ui->edStart, "ze");
    EXPECT_EQ(CurrentRow(), 1);
    Choose(m_ui->cbType, 1);
    EXPECT_EQ(m_ui->edStart->text(), "");
    EXPECT_EQ(form->Filter().SearchText, "");
    EXPECT_EQ(m_ui->lblSearch->text(), "");
    EXPECT_EQ(GridRows(), (QStringList{"cat", "dog", "house", "zebra"}));
    EXPECT_EQ(CurrentRow(), 0);
    EXPECT_EQ(form->DisplayLine(2)->text(), "        cat");
    EXPECT_EQ(form->FirstTranslation(), "kat");
}

TEST_F(Filters, FiltersSurviveTheToggleAndTheSwitch)
{
    auto form = Start();
    Choose(m_ui->cbType, 1);
    Choose(m_ui->cbCat, 1);
    EXPECT_EQ(GridRows(), (QStringList{"cat", "dog", "zebra"}));

    // Dutch screen texts: the boxes show the same choices again.
    form->btnLangClick();
    EXPECT_EQ(m_ui->cbType->currentIndex(), 1);
    EXPECT_EQ(m_ui->cbType->currentText(), "zelfstandig naamwoord");
    EXPECT_EQ(m_ui->cbCat->currentText(), "animals");
    EXPECT_EQ(form->Filter().CatFilter, 1);
    EXPECT_EQ(GridRows(), (QStringList{"cat", "dog", "zebra"})); // not rebuilt

    // The Dutch list is built with the English name looked up among the
    // Dutch ones: no category is called "animals" there, so the filter
    // number is 0 and "huis", with an empty place, passes.
    QTest::mouseClick(m_ui->btnSwitch, Qt::LeftButton);
    EXPECT_EQ(form->Filter().TypeFilter, 1);
    EXPECT_EQ(form->Filter().CatFilterText, "animals");
    EXPECT_EQ(GridRows(), (QStringList{"hond", "huis", "kat", "reu", "zebra"}));

    // Back to English screen texts and the English list: "animals" is
    // category 1 again.
    form->btnLangClick();
    EXPECT_EQ(common::ScreenLang, 1);
    QTest::mouseClick(m_ui->btnSwitch, Qt::LeftButton);
    EXPECT_EQ(GridRows(), (QStringList{"cat", "dog", "zebra"}));
    EXPECT_TRUE(m_errors.isEmpty()) << m_errors.join("\n").toStdString();
}

TEST_F(Filters, SwitchingTwiceBringsBackThePairAndLocatesTheFirstTranslation)
{
    struct Case {
        int startRow;
        const char* dutchWord;
        int dutchRow;
    } cases[] = {{0, "kat", 3}, {3, "zebra", 5}, {1, "hond", 1}};
    for (const Case& c : cases) {
        auto form = Start();
        m_ui->sgLangA->setCurrentIndex(m_ui->sgLangA->model()->index(c.startRow, 0));
        const QString english = GridRows()[c.startRow];

        QTest::mouseClick(m_ui->btnSwitch, Qt::LeftButton);
        EXPECT_EQ(LangA, 2);
        EXPECT_EQ(LangB, 1);
        EXPECT_EQ(common::ScreenLang, 1);
        EXPECT_EQ(GridRows(), (QStringList{"achtervolgen", "hond", "huis", "kat", "reu", "zebra"}));
        EXPECT_EQ(CurrentRow(), c.dutchRow) << c.dutchWord;
        EXPECT_EQ(form->DisplayLine(2)->text(), QString("        ") + c.dutchWord);
        EXPECT_EQ(form->FirstTranslation(), english.toStdString()) << c.dutchWord;
        EXPECT_EQ(m_ui->lblLangA->text(), "Dutch");
        EXPECT_EQ(m_ui->lblLangB->text(), "English");
        EXPECT_EQ(m_ui->lblRecA->text(), "Records:6");
        EXPECT_EQ(m_ui->btnSwitch->toolTip(), "Switch to the English list");
        EXPECT_EQ(form->DisplayLine(1)->text(), "Dutch word:-");
        EXPECT_FALSE(form->SelectSuppressed());

        QTest::mouseClick(m_ui->btnSwitch, Qt::LeftButton);
        EXPECT_EQ(LangA, 1);
        EXPECT_EQ(LangB, 2);
        EXPECT_EQ(GridRows(), (QStringList{"cat", "dog", "house", "zebra"}));
        EXPECT_EQ(CurrentRow(), c.startRow) << c.dutchWord;
        EXPECT_EQ(form->DisplayLine(2)->text(), "        " + english);
        EXPECT_EQ(form->FirstTranslation(), c.dutchWord);
    }
}

TEST_F(Filters, AnExchangedPairIsWrittenAtShutdown)
{
    std::remove(m_dir.File("Zentoquennl.INI").c_str());
    auto form = Start();
    QTest::mouseClick(m_ui->btnSwitch, Qt::LeftButton);
    form->TermAppl();
    const platform::TIniFile ini(m_dir.File("Zentoquennl.INI"));
    EXPECT_EQ(ini.ReadString("Zentoquennl", "LangA", ""), "2");
    EXPECT_EQ(ini.ReadString("Zentoquennl", "LangB", ""), "1");
    EXPECT_EQ(ini.ReadString("Zentoquennl", "Lang", ""), "1");
}

TEST_F(Filters, ATranslationLanguageWithoutTheirWordsListsNothingAfterTheSwitch)
{
    // The English list holds "nothing" without a Dutch translation; as
    // Dutch is the list language after the switch, English words without a
    // Dutch translation are left out, and an empty list shows nothing.
    WriteData(2, {"#R:1", "los`1`````````#######"});
    auto form = Start();
    QTest::mouseClick(m_ui->btnSwitch, Qt::LeftButton);
    EXPECT_TRUE(GridRows().isEmpty());
    EXPECT_EQ(form->Rows().FilteredCount, 1);
    EXPECT_EQ(form->DisplayLine(1)->text(), "");
    EXPECT_EQ(form->FirstTranslation(), "kat"); // unchanged: no word was shown
}

// Sixty headwords xaa .. xaj, xba .. xbj, ..., xfa .. xfj (row 10 is xba),
// each with a Dutch translation. Digits would not do: sort keys drop them.
std::vector<std::string> SixtyWords()
{
    std::vector<std::string> lines{"#R:60"};
    for (int i = 0; i < 60; ++i) {
        const std::string word{'x', static_cast<char>('a' + i / 10), static_cast<char>('a' + i % 10)};
        lines.push_back(word + "`1`````````#v" + word + "######");
    }
    return lines;
}

TEST_F(Filters, TypedStartSelectsTheRowAndScrollsItSixthFromTheTop)
{
    WriteData(1, SixtyWords());
    auto form = Start();
    form->ShowFirst();
    QCoreApplication::processEvents();
    ASSERT_EQ(GridRows().size(), 60);
    const int lastTop = m_ui->sgLangA->verticalScrollBar()->maximum();
    ASSERT_GT(lastTop, 7);
    struct Case {
        const char* typed;
        int row;
        int top;
    } cases[] = {
        {"xad", 3, 0}, {"xbc", 12, 7}, {"  xc ", 20, 15}, {"XE", 40, std::min(35, lastTop)},
        {"xfj", 59, lastTop}, {"", 0, 0}, {"xb", 10, 5},
    };
    for (const Case& c : cases) {
        m_ui->edStart->setText(c.typed);
        EXPECT_EQ(CurrentRow(), c.row) << c.typed;
        EXPECT_EQ(TopRow(), c.top) << c.typed;
        EXPECT_EQ(form->DisplayLine(2)->text(), QString("        ") + GridRows()[c.row]) << c.typed;
    }
    // Beyond every word: selection and scroll stay, row 0 is shown.
    m_ui->edStart->setText("y");
    EXPECT_EQ(CurrentRow(), 10);
    EXPECT_EQ(TopRow(), 5);
    EXPECT_EQ(form->DisplayLine(2)->text(), "        xaa");
}

// Each translation of a shown word is looked up in the translation
// language, which counts the lines it compares: a keystroke that moves the
// selection composes the word once, as a selection by the user does.
TEST_F(Filters, TypedStartComposesTheWordOnce)
{
    WriteData(1, SixtyWords());
    std::vector<std::string> dutch{"#R:60"};
    for (const std::string& line : SixtyWords())
        if (line[0] != '#')
            dutch.push_back("v" + line.substr(0, 3) + "`1`````````#" + line.substr(0, 3) + "######");
    WriteData(2, dutch);
    auto form = Start();
    form->ShowFirst();
    QCoreApplication::processEvents();
    const QAbstractItemModel* model = m_ui->sgLangA->model();

    int64_t before = common::FindRecordLinesScanned;
    m_ui->sgLangA->setCurrentIndex(model->index(12, 0));
    const int64_t selected = common::FindRecordLinesScanned - before;
    ASSERT_GT(selected, 0);
    m_ui->sgLangA->setCurrentIndex(model->index(0, 0));

    before = common::FindRecordLinesScanned;
    m_ui->edStart->setText("xbc");
    ASSERT_EQ(CurrentRow(), 12);
    EXPECT_EQ(common::FindRecordLinesScanned - before, selected);
}

} // namespace
