/*
 * Checks how failures and questions reach the user, and how a window's handlers are cut off. Most
 * error tests put a hook in place of the box and compare the texts it receives. Tests of the real
 * message boxes arm a timer first, because showing a box blocks the caller until a button is
 * clicked. The hooks are global, so each test that sets one must clear it before a later test
 * expects a real box.
 */
#include "platform/qt/guarded.h"

#include "platform/core/rtl.h"

#include <QAbstractButton>
#include <QPushButton>
#include <QApplication>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

// Collects the error boxes shown while it lives.
class ErrorBoxes {
public:
    // The hook keeps a pointer to this object, so the destructor has to take it away again.
    // Clearing it also means that two of these cannot usefully live at once.
    ErrorBoxes()
    {
        platform::SetErrorBoxHook([this](const QString& text) { m_shown << text; });
    }
    ~ErrorBoxes() { platform::SetErrorBoxHook(nullptr); }
    const QStringList& Shown() const { return m_shown; }

private:
    QStringList m_shown;
};

// Runs check on the next modal message box once it is up, then lets it end
// with button.
void OnNextBox(std::function<void(QMessageBox*)> check, QMessageBox::StandardButton button)
{
    // The modal box runs an event loop of its own inside the blocked call, and the timer goes on
    // firing there. Call this before the code that opens the box. Anything check holds by
    // reference must live until the box has ended.
    auto* poll = new QTimer(qApp);
    poll->setInterval(10);
    QObject::connect(poll, &QTimer::timeout, poll, [poll, check, button] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        // No box is up yet, or another kind of window is modal: try again at the next tick.
        if (box == nullptr) return;
        // Stopped before the click, so that no further tick can act on a later box. The timer is
        // deleted later because this code runs inside its own signal.
        poll->stop();
        poll->deleteLater();
        check(box);
        // button must be one of the box's own, as button() gives null for others.
        box->button(button)->click();
    });
    poll->start();
}

TEST(Guarded, AFailingHandlerShowsItsMessageAndTheProgramGoesOn)
{
    // An empty list in shown means that no box may appear. The file text holds the single byte E9,
    // which must reach the user as U+00E9 and not be read as broken UTF-8. The thrown 42 has no
    // message to show, so a fixed text takes its place.
    struct Case {
        const char* what;
        std::function<void()> handler;
        QStringList shown;
    } cases[] = {
        {"no failure", [] {}, {}},
        {"conversion error", [] { rtl::StrToInt("12a"); }, {"'12a' is not a valid integer value"}},
        {"input/output error with file text",
         [] { throw rtl::EInOutError("Cannot open /data/Zentorax.D0\xE9"); },
         {QString::fromUtf8("Cannot open /data/Zentorax.D0\u00E9")}},
        {"standard library error", [] { throw std::out_of_range("position 9"); }, {"position 9"}},
        {"something that is no exception", [] { throw 42; }, {"Unknown error"}},
    };
    for (const Case& c : cases) {
        ErrorBoxes boxes;
        bool after = false;
        platform::Guarded(c.handler);
        after = true;
        // Reached only if Guarded returned normally; an exception let through would leave the test
        // before this.
        EXPECT_TRUE(after) << c.what;
        EXPECT_EQ(boxes.Shown(), c.shown) << c.what;
    }
}

TEST(Guarded, ASlotPassesItsArgumentsOnAndCatches)
{
    ErrorBoxes boxes;
    int got = 0;
    auto slot = platform::GuardedSlot([&got](int row, const QString& text) {
        // Set before the throw, so the 4 seen later proves that the failing call did get its
        // arguments.
        got = row;
        if (text == "bad") throw rtl::EConvertError("'bad' is not a valid integer value");
    });
    slot(3, QString("good"));
    EXPECT_EQ(got, 3);
    EXPECT_TRUE(boxes.Shown().isEmpty());
    slot(4, QString("bad"));
    EXPECT_EQ(got, 4);
    EXPECT_EQ(boxes.Shown(), QStringList{"'bad' is not a valid integer value"});
}

TEST(Guarded, TheErrorBoxIsTheCriticalBoxUnderTheApplicationsName)
{
    // Guards against a test that passes without a box: the checks inside the lambda count only if
    // it ran.
    bool seen = false;
    OnNextBox(
        [&seen](QMessageBox* box) {
            seen = true;
            EXPECT_EQ(box->icon(), QMessageBox::Critical);
            EXPECT_EQ(box->windowTitle(), QApplication::applicationDisplayName());
            // Shown as it is, not read as markup.
            EXPECT_EQ(box->text(), "Bad line <b>1</b> & more");
            EXPECT_EQ(box->textFormat(), Qt::PlainText);
        },
        QMessageBox::Ok);
    platform::Guarded([] { throw rtl::EInOutError("Bad line <b>1</b> & more"); });
    EXPECT_TRUE(seen);
}

TEST(AskQuestion, TheBoxHasNoIconAndGivesTheButtonChosen)
{
    // No stays the default in both rounds, so an answer of Yes can come only from the click.
    struct Case {
        QMessageBox::StandardButton click;
    } cases[] = {{QMessageBox::Yes}, {QMessageBox::No}};
    for (const Case& c : cases) {
        OnNextBox(
            [](QMessageBox* box) {
                EXPECT_EQ(box->icon(), QMessageBox::NoIcon);
                EXPECT_EQ(box->windowTitle(), "Exit?");
                EXPECT_EQ(box->text(), "Exit?");
                EXPECT_EQ(box->standardButtons(), QMessageBox::Yes | QMessageBox::No);
                // The cast gives both sides the same pointer type, since defaultButton() returns a
                // QPushButton and button() a QAbstractButton.
                EXPECT_EQ(static_cast<QAbstractButton*>(box->defaultButton()), box->button(QMessageBox::No));
            },
            c.click);
        const int answer = platform::AskQuestion(nullptr, "Exit?", "Exit?", QMessageBox::Yes | QMessageBox::No,
                                                 QMessageBox::No);
        EXPECT_EQ(answer, c.click);
    }
}

TEST(AskQuestion, TheBoxIsWideEnoughForItsTitleAndCannotBeMaximised)
{
    // A title much longer than the text: the box grows to the title.
    const QString title = "Exit the dictionary and every window it opened?";
    OnNextBox(
        [&](QMessageBox* box) {
            EXPECT_GE(box->width(), platform::QuestionTitleWidth(title));
            // The width asked for must be more than the bare text takes in the box's font.
            EXPECT_GT(platform::QuestionTitleWidth(title), QFontMetrics(box->font()).horizontalAdvance(title));
            EXPECT_FALSE(box->windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
        },
        QMessageBox::No);
    platform::AskQuestion(nullptr, title, "Exit?", QMessageBox::Yes | QMessageBox::No, QMessageBox::No);
}

TEST(AskQuestion, AHookAnswersInsteadOfTheBox)
{
    QString askedTitle;
    QMessageBox::StandardButtons askedButtons;
    // The hook's int is returned as the answer: Yes comes back although No is the default.
    platform::SetQuestionHook([&](const QString& title, const QString&, QMessageBox::StandardButtons buttons) {
        askedTitle = title;
        askedButtons = buttons;
        return int(QMessageBox::Yes);
    });
    const int answer =
        platform::AskQuestion(nullptr, "Quit", "Quit", QMessageBox::Yes | QMessageBox::No, QMessageBox::No);
    // The hook refers to locals of this test and must be gone before they are.
    platform::SetQuestionHook(nullptr);
    EXPECT_EQ(answer, QMessageBox::Yes);
    EXPECT_EQ(askedTitle, "Quit");
    EXPECT_EQ(askedButtons, QMessageBox::Yes | QMessageBox::No);
}

TEST(DisconnectHandlers, NoHandlerOfTheWindowRunsAfterwards)
{
    QWidget window;
    // Sits two levels down, so cutting off only the window's direct children would not be enough.
    auto* box = new QLineEdit(new QWidget(&window)); // a grandchild
    auto* button = new QPushButton(&window);
    QObject outsider;
    int windowRuns = 0;
    int outsiderRuns = 0;
    // The window is the receiver here and in the next two connections; the fourth has the same
    // sender but another receiver, and must survive.
    QObject::connect(box, &QLineEdit::textChanged, &window, [&] { ++windowRuns; });
    QObject::connect(button, &QPushButton::clicked, &window, [&] { ++windowRuns; });
    QObject::connect(&window, &QObject::objectNameChanged, &window, [&] { ++windowRuns; });
    QObject::connect(box, &QLineEdit::textChanged, &outsider, [&] { ++outsiderRuns; });
    box->setText("a");
    button->click();
    window.setObjectName("a");
    EXPECT_EQ(windowRuns, 3);
    EXPECT_EQ(outsiderRuns, 1);

    platform::DisconnectHandlers(&window);
    // The values differ from the earlier "a" because these signals are sent only on a change;
    // repeating "a" would prove nothing.
    box->setText("b");
    button->click();
    window.setObjectName("b");
    EXPECT_EQ(windowRuns, 3);
    EXPECT_EQ(outsiderRuns, 2); // handlers of others stay connected
}

} // namespace
