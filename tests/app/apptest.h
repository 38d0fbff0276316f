// Shared set-up of the application tests: a program folder in a temporary
// folder with the fixture control and data files, and the run's global
// state put back between tests.
#pragma once

#include <QApplication>
#include <QString>
#include <QStringList>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "tests/support/testsupport.h"

namespace apptest {

// The fixture files of tests/data/app.
extern const std::initializer_list<const char*> AllFixtures;

// Copies the named fixture files of tests/data/app into folder.
void CopyFixtures(const std::string& folder, std::initializer_list<const char*> names = AllFixtures);

// Copies every data/Zentorax.* file of the source tree into folder; returns
// how many there were.
int CopySampleData(const std::string& folder);

// Runs open, which brings up a modal dialog of type Dialog and returns once
// it is closed, and hands the dialog to act as soon as it shows; act should
// close it, and a dialog still open after act is rejected. Fails the test
// when no such dialog comes up within ten seconds.
template <class Dialog>
void WhenModal(const std::function<void()>& open, const std::function<void(Dialog&)>& act)
{
    bool seen = false;
    QTimer poll;
    poll.setInterval(5);
    QObject::connect(&poll, &QTimer::timeout, &poll, [&poll, &seen, &act] {
        auto* dialog = qobject_cast<Dialog*>(QApplication::activeModalWidget());
        if (dialog == nullptr)
            return;
        poll.stop();
        seen = true;
        act(*dialog);
        if (dialog->isVisible())
            dialog->reject();
    });
    QTimer::singleShot(10000, &poll, [&poll] { poll.stop(); });
    poll.start();
    open();
    EXPECT_TRUE(seen) << "no " << Dialog::staticMetaObject.className() << " dialog came up";
}

// Base of the tests that start windows: a fresh program folder, the error
// box and the question box routed to recorders, the global tables reset.
class AppTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // The program file name in the folder (it need not exist).
    std::string ExePath(const std::string& name = "zentolisennl") const { return m_dir.File(name); }
    QString QExePath(const std::string& name = "zentolisennl") const
    {
        return QString::fromStdString(ExePath(name));
    }
    void WriteIni(const std::string& text, const std::string& name = "Zentoquennl.INI") const;

    testsupport::TempDir m_dir;
    QStringList m_errors;
    struct Question {
        QString title;
        QString text;
        int buttons;
    };
    std::vector<Question> m_questions;
    int m_answer = 0;
};

} // namespace apptest
