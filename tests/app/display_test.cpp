// The word display as the user sees it: the 33 lines with their texts,
// colours and fonts, the scroll bar's range and jumps, and words longer
// than the display or than its buffer.
#include <QScrollBar>

#include <gtest/gtest.h>

#include <array>
#include <string>

#include "engine/common.h"
#include "app/screentext.h"
#include "texts/messtext.h"
#include "tests/app/windowtest.h"

namespace {

// A record line of word in the English fixture's format: word type, one
// category (0 for none) and the given Dutch translations.
std::string Record(const std::string& word, int type, int category, int translations)
{
    std::string dutch;
    for (int j = 1; j <= translations; ++j)
        dutch += (j > 1 ? "^t" : "t") + std::to_string(j);
    return word + "`" + std::to_string(type) + "`" + (category > 0 ? std::to_string(category) : "") +
           "````````#" + dutch + "######";
}

class Display : public apptest::WindowTest {
protected:
    // Starts on an English list of one word "alpha" with these senses (word
    // type, category, translations) and shows it.
    std::unique_ptr<TfrmListMenu> StartOn(const std::vector<std::array<int, 3>>& senses)
    {
        std::vector<std::string> lines{"#R:" + std::to_string(senses.size())};
        for (const auto& s : senses)
            lines.push_back(Record("alpha", s[0], s[1], s[2]));
        WriteData(1, lines);
        return Start();
    }

    void JumpTo(QAbstractSlider::SliderAction action) { m_ui->sbLangB->triggerAction(action); }

    QString Shown(int i) const { return m_form->DisplayLine(i)->text(); }

    std::unique_ptr<TfrmListMenu> m_form;
};

TEST_F(Display, EachLineShowsItsTextColourAndFont)
{
    m_form = Start();
    m_ui->sgLangA->setCurrentIndex(m_ui->sgLangA->model()->index(1, 0)); // dog: two senses, related words
    const std::vector<zapp::WordLine>& lines = m_form->WordLines();
    ASSERT_EQ(lines.size(), 18u);
    EXPECT_TRUE(m_ui->sbLangB->isHidden());
    for (size_t i = 0; i < lines.size(); ++i) {
        const QLineEdit* edit = m_form->DisplayLine(static_cast<int>(i) + 1);
        EXPECT_EQ(edit->text(), zapp::ToQ(lines[i].lang, lines[i].text)) << "line " << i + 1;
        EXPECT_EQ(edit->palette().color(QPalette::Text), QColor::fromRgb(lines[i].color)) << "line " << i + 1;
        EXPECT_EQ(edit->font().families().value(0).toStdString(), messtext::FontName(lines[i].lang))
            << "line " << i + 1;
        EXPECT_TRUE(edit->font().fixedPitch()) << "line " << i + 1;
    }
    // Past the word's lines the view is empty.
    EXPECT_EQ(Shown(19), "");
    EXPECT_EQ(Shown(33), "");
    EXPECT_EQ(m_form->DisplayLine(11)->palette().color(QPalette::Text), QColor(0, 128, 0));
    EXPECT_EQ(m_form->DisplayLine(13)->palette().color(QPalette::Text), QColor(255, 0, 0));
}

TEST_F(Display, TheScrollBarShowsAboveThirtyThreeLines)
{
    // Two senses of 20 and m untranslatable translations: 2 + 23 + 3 + m lines.
    struct Case {
        int m;
        int lines;
        bool bar;
        int max;
    } cases[] = {{5, 33, false, 1}, {6, 34, true, 2}, {20, 48, true, 16}};
    for (const Case& c : cases) {
        m_form = StartOn({{1, 0, 20}, {2, 0, c.m}});
        ASSERT_EQ(m_form->WordLines().size(), static_cast<size_t>(c.lines)) << c.m;
        QScrollBar* bar = m_ui->sbLangB;
        EXPECT_EQ(!bar->isHidden(), c.bar) << c.lines;
        EXPECT_EQ(bar->minimum(), 1) << c.lines;
        EXPECT_EQ(bar->maximum(), c.max) << c.lines;
        EXPECT_EQ(bar->pageStep(), 32) << c.lines;
        EXPECT_EQ(bar->singleStep(), 1) << c.lines;
        EXPECT_EQ(bar->value(), 1) << c.lines;
        EXPECT_EQ(Shown(1), "English word:-") << c.lines;
        EXPECT_EQ(Shown(33), QString::fromStdString(m_form->WordLines()[32].text)) << c.lines;

        // A jump to the bottom shows the last 33 lines, a jump to the top the first.
        JumpTo(QAbstractSlider::SliderToMaximum);
        EXPECT_EQ(m_form->TopLine(), c.lines - 32) << c.lines;
        EXPECT_EQ(Shown(1), QString::fromStdString(m_form->WordLines()[c.lines - 33].text)) << c.lines;
        EXPECT_EQ(Shown(33), QString::fromStdString(m_form->WordLines().back().text)) << c.lines;
        JumpTo(QAbstractSlider::SliderToMinimum);
        EXPECT_EQ(m_form->TopLine(), 1) << c.lines;
        EXPECT_EQ(Shown(1), "English word:-") << c.lines;
    }
    // Line steps move the view by one line.
    JumpTo(QAbstractSlider::SliderSingleStepAdd);
    JumpTo(QAbstractSlider::SliderSingleStepAdd);
    EXPECT_EQ(m_form->TopLine(), 3);
    EXPECT_EQ(Shown(1), QString::fromStdString(m_form->WordLines()[2].text));
}

TEST_F(Display, AWordLongerThanTheBufferEndsWithAContinuationLine)
{
    // 22 senses of 24 lines each and the two heading lines: 530 lines wanted.
    std::vector<std::array<int, 3>> senses;
    for (int c = 3; c < 25; ++c)
        senses.push_back({1, c, 20});
    m_form = StartOn(senses);
    const std::vector<zapp::WordLine>& lines = m_form->WordLines();
    ASSERT_EQ(lines.size(), 500u);
    EXPECT_EQ(lines[498].text, std::string(12, ' ') + "t13"); // the last line kept: sense 21, its 13th translation
    EXPECT_EQ(lines[499].text, std::string(8, ' ') + "...");
    EXPECT_EQ(lines[499].lang, common::ScreenLang);
    EXPECT_EQ(lines[499].color, zapp::ClBlack);
    EXPECT_EQ(m_ui->sbLangB->maximum(), 468);

    JumpTo(QAbstractSlider::SliderToMaximum);
    EXPECT_EQ(m_form->TopLine(), 468);
    EXPECT_EQ(Shown(33), "        ...");
    EXPECT_EQ(Shown(32), "            t13");
}

TEST_F(Display, AJumpToTheBottomOfAShortWordStaysAtTheTop)
{
    m_form = StartOn({{1, 0, 3}});
    ASSERT_EQ(m_form->WordLines().size(), 8u);
    JumpTo(QAbstractSlider::SliderToMaximum);
    EXPECT_EQ(m_form->TopLine(), 1);
    EXPECT_EQ(Shown(1), "English word:-");
}

TEST_F(Display, ScrollingAfterARebuildWithoutAWordLeavesTheViewBlank)
{
    m_form = StartOn({{1, 0, 20}, {2, 0, 20}});
    EXPECT_FALSE(m_ui->sbLangB->isHidden());
    // The search rebuilds the list and shows no word; the scroll bar stays
    // until it is next used.
    Search([](TfrmSearch& dialog) { dialog.reject(); });
    EXPECT_EQ(Shown(1), "");
    EXPECT_FALSE(m_ui->sbLangB->isHidden());
    JumpTo(QAbstractSlider::SliderSingleStepAdd);
    EXPECT_TRUE(m_ui->sbLangB->isHidden());
    EXPECT_EQ(m_form->TopLine(), 1);
    EXPECT_EQ(Shown(1), "");
}

} // namespace
