#include "app/winbounds.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <vector>

namespace zapp {

QRect StoredBounds(const common::TWinPos& stored, const QRect& design, int heightExtra, bool* taken)
{
    const common::Bounds wanted{stored.Left, stored.Top, stored.Width,
                                 stored.Height != 0 ? int64_t{stored.Height} + heightExtra : 0};
    const common::Bounds own{design.x(), design.y(), design.width(), design.height()};
    std::vector<common::Bounds> screens;
    for (const QScreen* screen : QGuiApplication::screens()) {
        const QRect area = screen->geometry();
        screens.push_back({area.x(), area.y(), area.width(), area.height()});
    }
    common::Bounds result;
    const bool used = common::BoundedWinPos(wanted, own, screens, result);
    if (taken != nullptr)
        *taken = used;
    // A result that lies on a screen and fits it is well inside int's range.
    return used ? QRect(static_cast<int>(result.left), static_cast<int>(result.top), static_cast<int>(result.width),
                        static_cast<int>(result.height))
                : design;
}

QRect CentredOnPrimaryScreen(const QRect& bounds)
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (screen == nullptr)
        return bounds;
    const QRect area = screen->availableGeometry();
    QRect centred = bounds;
    centred.moveTo(area.x() + (area.width() - bounds.width()) / 2, area.y() + (area.height() - bounds.height()) / 2);
    return centred;
}

void CentreOnPrimaryScreen(QWidget& window)
{
    if (QGuiApplication::primaryScreen() == nullptr)
        return;
    window.move(CentredOnPrimaryScreen(QRect(window.pos(), window.size())).topLeft());
}

} // namespace zapp
