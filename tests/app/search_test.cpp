// The search dialog opened from the main window: its labels, the pattern
// it shows and sets, accepting and cancelling, and the list it leaves.
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <string>

#include "engine/common.h"
#include "texts/messtext.h"
#include "tests/app/windowtest.h"
#include "ui_search.h"

namespace {

class SearchDialog : public apptest::WindowTest {};

TEST_F(SearchDialog, TheDialogIsLabelledInTheScreenLanguage)
{
    auto form = Start();
    Search([](TfrmSearch& dialog) {
        Ui::TfrmSearch* ui = dialog.Form();
        EXPECT_EQ(dialog.windowTitle(), "Search");
        EXPECT_EQ(ui->lbText->text(), "Search pattern");
        EXPECT_EQ(ui->btnSearch->text(), "Search");
        EXPECT_FALSE(ui->btnSearch->icon().isNull());
        EXPECT_EQ(ui->BitBtn1->text().remove('&'), "Cancel");
        EXPECT_FALSE(ui->BitBtn1->icon().isNull());
        // "\n" in any case is a line break: three lines.
        EXPECT_EQ(ui->lbDesc->text(), "Search the list\nwith a pattern\nor two");
        EXPECT_GE(ui->lbDesc->height(), 3 * ui->lbDesc->fontMetrics().height() - 2);
        EXPECT_LE(ui->lbDesc->y() + ui->lbDesc->height(), dialog.height());
        for (QWidget* w : {static_cast<QWidget*>(ui->lbText), static_cast<QWidget*>(ui->edSearch),
                           static_cast<QWidget*>(ui->btnSearch), static_cast<QWidget*>(ui->lbDesc)})
            EXPECT_EQ(w->font().families().value(0), "Arial") << w->objectName().toStdString();
        EXPECT_EQ(ui->edSearch->geometry(), QRect(120, 16, 177, 21));
        EXPECT_EQ(ui->btnSearch->geometry(), QRect(312, 16, 137, 27));
        EXPECT_EQ(ui->BitBtn1->geometry(), QRect(456, 16, 75, 25));
        EXPECT_GE(dialog.width(), 542);
        EXPECT_GE(dialog.height(), 110);
        EXPECT_TRUE(dialog.mask().isEmpty()); // the window manager's frame is its outline
        // Enter in the pattern field accepts nothing: no default button.
        EXPECT_FALSE(ui->btnSearch->isDefault() || ui->btnSearch->autoDefault());
        EXPECT_FALSE(ui->BitBtn1->isDefault() || ui->BitBtn1->autoDefault());
        // The pattern field is first in the tab order: it has the focus once the dialog is active.
        EXPECT_TRUE(QTest::qWaitFor([ui] { return QApplication::focusWidget() == ui->edSearch; }, 2000));
        ui->edSearch->setText("c*");
        QTest::keyClick(ui->edSearch, Qt::Key_Return);
        EXPECT_TRUE(dialog.isVisible());
        // Esc cancels.
        QTest::keyClick(ui->edSearch, Qt::Key_Escape);
        EXPECT_FALSE(dialog.isVisible());
    });
    EXPECT_EQ(form->Filter().SearchText, "");
    EXPECT_EQ(frmSearch, nullptr); // the dialog was freed
}

TEST_F(SearchDialog, AnAcceptedPatternFiltersTheListAsTyped)
{
    struct Case {
        const char* pattern;
        QStringList rows;
        int32_t filtered;
        const char* label;
    } cases[] = {
        {"C*", {"cat"}, 1, "Search pattern: C*"},
        {"c*", {"cat"}, 1, "Search pattern: c*"},      // small letters match as capitals
        {"*e*", {"house", "zebra"}, 2, "Search pattern: *e*"},
        {"d?g", {"dog"}, 2, "Search pattern: d?g"},   // both senses of dog pass
        {" c*", {}, 0, "Search pattern:  c*"},        // only headwords that begin with a blank
        {"c* ", {}, 0, "Search pattern: c* "},
        {"", {"cat", "dog", "house", "zebra"}, 5, "Search pattern: "}, // the pattern off
    };
    for (const Case& c : cases) {
        auto form = Start();
        AcceptSearch(c.pattern);
        EXPECT_EQ(form->Filter().SearchText, c.pattern) << c.pattern;
        EXPECT_EQ(GridRows(), c.rows) << c.pattern;
        EXPECT_EQ(form->Rows().FilteredCount, c.filtered) << c.pattern;
        EXPECT_EQ(m_ui->lblSearch->text(), c.label) << c.pattern;
        // No word shows, and no row is selected, until the user selects one.
        EXPECT_EQ(form->DisplayLine(1)->text(), "") << c.pattern;
        EXPECT_EQ(CurrentRow(), -1) << c.pattern;
        EXPECT_FALSE(form->SelectSuppressed()) << c.pattern;
        if (!c.rows.isEmpty()) {
            m_ui->sgLangA->setCurrentIndex(m_ui->sgLangA->model()->index(0, 0));
            EXPECT_EQ(form->DisplayLine(2)->text(), "        " + c.rows[0]) << c.pattern;
        }
    }
}

TEST_F(SearchDialog, TheDialogShowsThePatternAndCancellingKeepsIt)
{
    auto form = Start();
    AcceptSearch("d*");
    ASSERT_EQ(GridRows(), QStringList{"dog"});
    m_ui->sgLangA->setCurrentIndex(m_ui->sgLangA->model()->index(0, 0));
    ASSERT_EQ(form->DisplayLine(2)->text(), "        dog");

    for (const char* how : {"cancel button", "Esc"}) {
        Search([how](TfrmSearch& dialog) {
            EXPECT_EQ(dialog.Form()->edSearch->text(), "d*") << how;
            dialog.Form()->edSearch->setText("z*");
            if (std::string(how) == "Esc")
                QTest::keyClick(&dialog, Qt::Key_Escape);
            else
                QTest::mouseClick(dialog.Form()->BitBtn1, Qt::LeftButton);
            EXPECT_FALSE(dialog.isVisible()) << how;
        });
        EXPECT_EQ(form->Filter().SearchText, "d*") << how;
        EXPECT_EQ(m_ui->lblSearch->text(), "Search pattern: d*") << how;
        // The list is rebuilt all the same, and the display emptied.
        EXPECT_EQ(GridRows(), QStringList{"dog"}) << how;
        EXPECT_EQ(form->DisplayLine(2)->text(), "") << how;
    }
}

TEST_F(SearchDialog, AStartTypedBeforeTheSearchLeavesNoWordShownAfterIt)
{
    auto form = Start();
    for (const char* how : {"accepted", "cancelled"}) {
        QTest::keyClicks(m_ui->edStart, "do");
        ASSERT_EQ(form->DisplayLine(2)->text(), "        dog") << how;
        if (std::string(how) == "accepted")
            AcceptSearch("");
        else
            Search([](TfrmSearch& dialog) { QTest::mouseClick(dialog.Form()->BitBtn1, Qt::LeftButton); });
        // The window is active again once the dialog has closed, before the
        // list is rebuilt; the activation the window system reports later
        // finds the box empty already.
        EXPECT_EQ(m_ui->edStart->text(), "") << how;
        form->FormActivate();
        EXPECT_EQ(form->DisplayLine(2)->text(), "") << how;
        EXPECT_FALSE(m_ui->sgLangA->selectionModel()->hasSelection()) << how;
    }
}

TEST_F(SearchDialog, AnEmptyPatternsLabelLastsUntilTheWindowIsRelabelled)
{
    auto form = Start();
    AcceptSearch("");
    EXPECT_EQ(m_ui->lblSearch->text(), "Search pattern: ");
    form->btnLangClick();
    EXPECT_EQ(m_ui->lblSearch->text(), "");
    form->btnLangClick();
    AcceptSearch("h*");
    form->btnLangClick(); // Dutch screen texts keep a pattern that is set
    EXPECT_EQ(m_ui->lblSearch->text().toStdString(),
              messtext::Msg(2, 119) + " " + messtext::Msg(2, 118) + ": h*");
    EXPECT_EQ(messtext::Msg(2, 119), "Zoeken");
}

TEST_F(SearchDialog, TheDialogMadeAtStartUpOnlyWritesTheLabel)
{
    auto form = Start();
    TfrmSearch* hidden = form->NewSearchDialog();
    EXPECT_EQ(frmSearch, hidden);
    EXPECT_FALSE(hidden->isVisible());
    EXPECT_EQ(m_ui->lblSearch->text(), "");
    EXPECT_EQ(hidden->Form()->edSearch->text(), "");
    delete hidden;
    EXPECT_EQ(frmSearch, nullptr);
}

} // namespace
