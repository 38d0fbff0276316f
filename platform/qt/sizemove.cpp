#include "platform/qt/sizemove.h"

#include <QEvent>
#include <QWidget>

namespace platform {

SizeMoveWatcher::SizeMoveWatcher(QWidget* window, QObject* parent)
    : QObject(parent), m_window(window)
{
    m_settle.setSingleShot(true);
    m_window->installEventFilter(this);
    TakeBaseline();
}

void SizeMoveWatcher::Arm(int settleMs)
{
    TakeBaseline();
    m_armed = true;
    m_reported = false;
    if (settleMs > 0) m_settle.start(settleMs);
    else m_settle.stop();
}

void SizeMoveWatcher::TakeBaseline()
{
    // pos() is the frame's place, which the program sets with move(); it does
    // not jump when the window manager's frame arrives.
    m_pos = m_window->pos();
    m_size = m_window->size();
}

void SizeMoveWatcher::Suspend() { ++m_suspended; }

void SizeMoveWatcher::Resume()
{
    if (m_suspended > 0 && --m_suspended == 0)
        TakeBaseline();
}

bool SizeMoveWatcher::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_window && (event->type() == QEvent::Move || event->type() == QEvent::Resize)) {
        if (m_suspended > 0 || m_settle.isActive() || !m_armed || !m_window->isVisible()) {
            TakeBaseline();
        } else if (m_window->pos() != m_pos || m_window->size() != m_size) {
            // A change the program did not make: the user's move or resize.
            TakeBaseline();
            if (!m_reported) {
                m_reported = true;
                emit EnterSizeMove();
            }
        }
    }
    return QObject::eventFilter(watched, event);
}

} // namespace platform
