#include "platform/qt/regions.h"

#include <QRegion>
#include <QWidget>

#include <algorithm>
#include <cmath>

namespace platform {

namespace {

// How far row y of a height-h outline with corner ellipse cw x ch is cut in
// at each side: a pixel belongs to the outline when its centre lies inside,
// which keeps the outline symmetric on both axes.
int Inset(int y, int h, int cw, int ch)
{
    const double rx = cw / 2.0;
    const double ry = ch / 2.0;
    const double mid = y + 0.5;
    double dy = 0;
    if (mid < ry) dy = ry - mid;
    else if (mid > h - ry) dy = mid - (h - ry);
    else return 0;
    const double t = std::max(0.0, 1.0 - (dy / ry) * (dy / ry));
    // The first x whose centre x + 0.5 reaches rx - dx.
    return std::max(0, static_cast<int>(std::ceil(rx - rx * std::sqrt(t) - 0.5 - 1e-9)));
}

} // namespace

void SetRoundRectRegion(QWidget* w, int width, int height, int cornerW, int cornerH)
{
    if (w == nullptr) return;
    if (width <= 0 || height <= 0) {
        // An empty mask would mean "no mask" to Qt; one pixel off-window
        // keeps everything hidden.
        w->setMask(QRegion(-1, -1, 1, 1));
        return;
    }
    cornerW = std::min(cornerW, width);
    cornerH = std::min(cornerH, height);
    if (cornerW <= 0 || cornerH <= 0) {
        w->setMask(QRegion(0, 0, width, height));
        return;
    }
    QRegion region;
    int bandTop = 0;
    int bandInset = Inset(0, height, cornerW, cornerH);
    for (int y = 1; y <= height; ++y) {
        const int inset = y < height ? Inset(y, height, cornerW, cornerH) : -1;
        if (inset != bandInset) {
            if (width - 2 * bandInset > 0)
                region += QRect(bandInset, bandTop, width - 2 * bandInset, y - bandTop);
            bandTop = y;
            bandInset = inset;
        }
    }
    w->setMask(region);
}

void SetWindowOutline(QWidget* w, int width, int height, int cornerW, int cornerH)
{
    if (w == nullptr) return;
    if (w->windowFlags().testFlag(Qt::FramelessWindowHint))
        SetRoundRectRegion(w, width, height, cornerW, cornerH);
    else
        w->clearMask();
}

void SetFixedSizeFrame(QWidget* w)
{
    if (w == nullptr) return;
    Qt::WindowFlags flags = w->windowFlags();
    flags |= Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    flags &= ~(Qt::WindowMaximizeButtonHint | Qt::WindowFullscreenButtonHint);
    if (w->windowType() == Qt::Window)
        flags |= Qt::WindowMinimizeButtonHint;
    w->setWindowFlags(flags);
}

} // namespace platform
