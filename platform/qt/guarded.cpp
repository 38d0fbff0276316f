#include "platform/qt/guarded.h"

#include "platform/qt/qtext.h"

#include <QApplication>
#include <QFontMetrics>
#include <QGridLayout>
#include <QSpacerItem>

#include "platform/qt/regions.h"

namespace platform {

namespace {

std::function<void(const QString&)>& ErrorHook()
{
    static std::function<void(const QString&)> hook;
    return hook;
}

QuestionHook& QuestionHookSlot()
{
    static QuestionHook hook;
    return hook;
}

} // namespace

int QuestionTitleWidth(const QString& title)
{
    // The window manager's title font is not known here: the application's
    // font in bold, with room for the frame's icon and buttons.
    constexpr int kFrameRoom = 140;
    QFont font = QApplication::font();
    font.setBold(true);
    return QFontMetrics(font).horizontalAdvance(title) + kFrameRoom;
}

void ShowErrorBox(const std::string& message)
{
    const QString text = CharsetToQ(0, message);
    if (ErrorHook()) {
        ErrorHook()(text);
        return;
    }
    // File text may hold "<" and "&": the box shows it as it is.
    QMessageBox box(QMessageBox::Critical, QApplication::applicationDisplayName(), text, QMessageBox::Ok,
                    QApplication::activeWindow());
    box.setTextFormat(Qt::PlainText);
    // This runs a nested event loop, so other handlers can run before the call returns.
    box.exec();
}

void SetErrorBoxHook(std::function<void(const QString&)> hook) { ErrorHook() = std::move(hook); }

int AskQuestion(QWidget* parent, const QString& title, const QString& text, QMessageBox::StandardButtons buttons,
                QMessageBox::StandardButton defaultButton)
{
    if (QuestionHookSlot())
        return QuestionHookSlot()(title, text, buttons);
    QMessageBox box(QMessageBox::NoIcon, title, text, buttons, parent);
    box.setTextFormat(Qt::PlainText);
    box.setDefaultButton(defaultButton);
    SetFixedSizeFrame(&box);
    // The box fits its width to its text; a longer title would be cut by
    // the window manager. A row of the title's width keeps it whole.
    if (auto* grid = qobject_cast<QGridLayout*>(box.layout()))
        grid->addItem(new QSpacerItem(QuestionTitleWidth(title), 0, QSizePolicy::Fixed, QSizePolicy::Fixed),
                      grid->rowCount(), 0, 1, grid->columnCount());
    return box.exec();
}

void SetQuestionHook(QuestionHook hook) { QuestionHookSlot() = std::move(hook); }

void DisconnectHandlers(QObject* window)
{
    if (window == nullptr)
        return;
    QObject::disconnect(window, nullptr, window, nullptr);
    for (QObject* part : window->findChildren<QObject*>())
        QObject::disconnect(part, nullptr, window, nullptr);
}

} // namespace platform
