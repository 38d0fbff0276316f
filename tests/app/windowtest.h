// Shared set-up of the tests that drive the main window: it starts on the
// fixture dictionary of tests/data/app, or on data files a test writes, and
// offers the user's actions and what the window shows.
#pragma once

#include <QAbstractItemModel>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QStringList>
#include <QTableView>
#include <QTest>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/listmenu.h"
#include "app/search.h"
#include "tests/app/apptest.h"
#include "ui_listmenu.h"

namespace apptest {

class WindowTest : public AppTest {
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        CopyFixtures(m_dir.Path());
    }

    // Replaces the data file of language d by these record lines.
    void WriteData(int d, const std::vector<std::string>& lines) const
    {
        testsupport::WriteBytes(m_dir.File("Zentorax.D0" + std::to_string(d)), testsupport::CrLf(lines));
    }

    std::unique_ptr<TfrmListMenu> Start()
    {
        auto form = std::make_unique<TfrmListMenu>(QExePath());
        m_ui = form->Form();
        return form;
    }

    // The grid's rows as it shows them.
    QStringList GridRows() const
    {
        QStringList rows;
        const QAbstractItemModel* model = m_ui->sgLangA->model();
        for (int r = 0; r < model->rowCount(); ++r)
            rows << model->data(model->index(r, 0)).toString();
        return rows;
    }

    int CurrentRow() const
    {
        const QModelIndex current = m_ui->sgLangA->currentIndex();
        return current.isValid() ? current.row() : -1;
    }

    int TopRow() const { return m_ui->sgLangA->verticalScrollBar()->value(); }

    // The user picks item index of box from its drop-down list.
    static void Choose(QComboBox* box, int index)
    {
        box->setCurrentIndex(index);
        emit box->activated(index);
    }

    // The user types text into the edit field of box.
    static void TypeInto(QComboBox* box, const char* text)
    {
        box->lineEdit()->setFocus();
        QTest::keyClicks(box->lineEdit(), text);
    }

    // Presses the search button and, once the dialog is up, hands it to
    // act, which must close it; fails the test if no dialog comes.
    void Search(const std::function<void(TfrmSearch&)>& act)
    {
        WhenModal<TfrmSearch>([this] { QTest::mouseClick(m_ui->btnSearch, Qt::LeftButton); }, act);
    }

    // Accepts pattern in the search dialog.
    void AcceptSearch(const char* pattern)
    {
        Search([pattern](TfrmSearch& dialog) {
            dialog.findChild<QLineEdit*>("edSearch")->setText(QString::fromUtf8(pattern));
            QTest::mouseClick(dialog.findChild<QPushButton*>("btnSearch"), Qt::LeftButton);
        });
    }

    Ui::TfrmListMenu* m_ui = nullptr;
};

} // namespace apptest
