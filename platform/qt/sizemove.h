// Tells when the user begins to move or size a top-level window, in place of
// the window system's "enter size/move" message. Qt reports only that a
// window has moved or changed size, whoever caused it; the watcher counts a
// change only when the program did not cause it itself.
//
// The watcher starts unarmed: the window's placement at start-up, and
// whatever the window manager does to it when it is first shown, never
// count. Once armed, the first change of position or size of the shown
// window that the program did not bracket with a ProgramPlacement emits
// EnterSizeMove, once; later moves add nothing until Arm() is called again.
#pragma once

#include <QObject>
#include <QPoint>
#include <QSize>
#include <QTimer>

class QWidget;

namespace platform {

class SizeMoveWatcher : public QObject {
    Q_OBJECT
public:
    // Watches window (which must outlive the watcher or be its parent).
    explicit SizeMoveWatcher(QWidget* window, QObject* parent = nullptr);

    // Starts counting from the window's present place and size. For
    // settleMs milliseconds from now, changes only move that starting point
    // (a window manager that places and decorates a window just shown).
    void Arm(int settleMs = 0);

    // True once EnterSizeMove has been emitted since the last Arm().
    bool Reported() const { return m_reported; }

signals:
    // The user has begun to move or size the window.
    void EnterSizeMove();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    friend class ProgramPlacement;
    void TakeBaseline();
    void Suspend();
    void Resume();

    QWidget* m_window;
    QPoint m_pos;
    QSize m_size;
    QTimer m_settle;
    int m_suspended = 0;
    bool m_armed = false;
    bool m_reported = false;
};

// Brackets the program's own moves and resizes of a watched window: changes
// made while it lives, and the window system's late answers that bring the
// window to the place and size the program asked for, do not count.
class ProgramPlacement {
public:
    explicit ProgramPlacement(SizeMoveWatcher& watcher) : m_watcher(watcher) { m_watcher.Suspend(); }
    ~ProgramPlacement() { m_watcher.Resume(); }
    ProgramPlacement(const ProgramPlacement&) = delete;
    ProgramPlacement& operator=(const ProgramPlacement&) = delete;

private:
    SizeMoveWatcher& m_watcher;
};

} // namespace platform
