// The one place where the program's exceptions meet the user. Qt does not
// carry exceptions through its event loop, so every event handler runs
// inside Guarded: a failure ends the handler, its message shows in the
// standard error box, and the program goes on running.
#pragma once

#include <QMessageBox>
#include <QString>

#include <exception>
#include <functional>
#include <string>
#include <utility>

class QObject;
class QWidget;

namespace platform {

// Shows message (8-bit, Windows-1252, as the run-time library's messages
// carry file text) in the standard error box: a critical message box with an
// OK button whose title is the application's display name, over the active
// window. Returns when the user has closed it.
void ShowErrorBox(const std::string& message);

// Routes every later ShowErrorBox to hook (given the converted message)
// instead of a modal box; an empty hook brings the box back. For tests.
void SetErrorBoxHook(std::function<void(const QString&)> hook);

// Runs handler. An exception derived from std::exception that escapes it is
// shown with its message by ShowErrorBox, any other with "Unknown error";
// Guarded itself never throws.
template <class F>
void Guarded(F&& handler)
{
    try {
        std::forward<F>(handler)();
    } catch (const std::exception& e) {
        ShowErrorBox(e.what());
    } catch (...) {
        ShowErrorBox("Unknown error");
    }
}

// Wraps handler into a callable taking any arguments (a slot for connect)
// that passes them on and runs inside Guarded.
template <class F>
auto GuardedSlot(F handler)
{
    return [handler = std::move(handler)](auto&&... args) mutable {
        Guarded([&] { handler(std::forward<decltype(args)>(args)...); });
    };
}

// Cuts every connection from the signals of window and of everything it
// holds to handlers that window owns (connected with window as receiver or
// context). A window's destructor does this first: its children are
// destroyed after its own members, and a signal they send on the way (the
// focus leaving a box, say) must run no handler of a window half gone.
void DisconnectHandlers(QObject* window);

// Asks a modal question: a message box over parent with title, text, the
// given buttons, defaultButton preselected and no icon. Returns the button
// chosen, as a QMessageBox::StandardButton; closing the box without a choice
// gives the Escape button (No when it is there) as QMessageBox decides.
//
// The box has no maximise button and is at least QuestionTitleWidth(title)
// wide, so that the window manager shows the whole title.
int AskQuestion(QWidget* parent, const QString& title, const QString& text, QMessageBox::StandardButtons buttons,
                QMessageBox::StandardButton defaultButton);

// The least width of the question box for title.
int QuestionTitleWidth(const QString& title);

// Answers every later AskQuestion with hook's result instead of a modal box;
// hook receives the title, the text and the buttons. An empty hook brings
// the box back. For tests.
using QuestionHook = std::function<int(const QString& title, const QString& text, QMessageBox::StandardButtons buttons)>;
void SetQuestionHook(QuestionHook hook);

} // namespace platform
