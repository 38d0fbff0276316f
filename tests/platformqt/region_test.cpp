/*
 * Reads back the masks and window flags that the platform helpers set on real QWidgets. Rounded
 * masks are compared with an ellipse formula worked out here, pixel by pixel for small outlines
 * and at chosen points for a large one, then for square corners and zero width. The last two tests
 * cover which windows get an outline and which title-bar buttons stay. No widget is shown: masks
 * and flags can be read without that.
 */
#include "platform/qt/regions.h"

#include <QWidget>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

// A pixel belongs to the rounded rectangle when its centre does: inside the
// rectangle and, in a corner square, inside that corner's ellipse.
bool CentreInside(int x, int y, int w, int h, int cw, int ch)
{
    const double px = x + 0.5;
    const double py = y + 0.5;
    if (px < 0 || py < 0 || px > w || py > h) return false;
    // Corners larger than the rectangle are cut to it.
    const double rx = std::min(cw, w) / 2.0;
    // The corner sizes are whole ellipse widths and heights, so 15 gives a radius of 7.5. A 60 by
    // 60 corner on a 50 by 50 outline is cut to radius 25, a full circle.
    const double ry = std::min(ch, h) / 2.0;
    // Between the corner squares the centre follows the pixel, so its distance is 0 and the pixel
    // counts as inside. For w 60 and cw 15, pixel 0 has px 0.5 and cx 7.5, so dx is about -0.93;
    // at (0, 0) the squares add up to about 1.74, which is outside.
    const double cx = px < rx ? rx : px > w - rx ? w - rx : px;
    const double cy = py < ry ? ry : py > h - ry ? h - ry : py;
    const double dx = (px - cx) / rx;
    const double dy = (py - cy) / ry;
    // The small allowance keeps a centre that lies exactly on the ellipse inside despite rounding.
    return dx * dx + dy * dy <= 1.0 + 1e-9;
}

TEST(Region, RoundedRectangleMatchesItsGeometry)
{
    struct Case {
        int w, h, cw, ch;
    } cases[] = {
        {60, 40, 15, 15}, {50, 50, 60, 60}, {31, 17, 8, 12}, {20, 10, 1, 1}, {12, 9, 12, 9},
    };
    for (const Case& c : cases) {
        QWidget w;
        // The widget is larger than the outline, so the mask has to follow the sizes passed in and
        // not the widget's own.
        w.resize(c.w + 10, c.h + 10);
        platform::SetRoundRectRegion(&w, c.w, c.h, c.cw, c.ch);
        const QRegion mask = w.mask();
        int wrong = 0;
        // Both loops run one pixel past the outline on every side, so a mask that is too large is
        // found too.
        for (int y = -1; y <= c.h; ++y)
            for (int x = -1; x <= c.w; ++x)
                if (mask.contains(QPoint(x, y)) != CentreInside(x, y, c.w, c.h, c.cw, c.ch)) {
                    ++wrong;
                    ADD_FAILURE() << c.w << "x" << c.h << " corner " << c.cw << "x" << c.ch << " at " << x << ","
                                  << y;
                    // The sixth wrong pixel ends the whole test, later cases included, to keep the
                    // output short.
                    if (wrong > 5) return;
                }
    }
}

TEST(Region, TheMainWindowsCornersAreCutAndItsEdgesKept)
{
    QWidget w;
    w.resize(849, 573);
    platform::SetRoundRectRegion(&w, 849, 573, 15, 15);
    const QRegion mask = w.mask();
    struct Case {
        int x, y;
        bool inside;
    } cases[] = {
        {0, 0, false}, {848, 0, false}, {0, 572, false}, {848, 572, false}, {424, 0, true},  {0, 286, true},
        {848, 286, true}, {424, 572, true}, {849, 286, false}, {424, 573, false}, {7, 7, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(mask.contains(QPoint(c.x, c.y)), c.inside) << c.x << "," << c.y;
}

TEST(Region, SquareCornersAndEmptyOutlines)
{
    QWidget w;
    w.resize(40, 30);
    platform::SetRoundRectRegion(&w, 40, 30, 0, 0);
    EXPECT_EQ(w.mask(), QRegion(0, 0, 40, 30));
    platform::SetRoundRectRegion(&w, 0, 30, 15, 15);
    EXPECT_FALSE(w.mask().contains(QPoint(0, 0)));
    EXPECT_FALSE(w.mask().contains(QPoint(20, 15)));
}

} // namespace

TEST(Region, OnlyAFramelessWindowGetsARoundedOutline)
{
    QWidget framed;
    framed.resize(60, 40);
    framed.setMask(QRegion(0, 0, 10, 10)); // a mask from before is taken off
    platform::SetWindowOutline(&framed, 60, 40, 15, 15);
    // QWidget::mask gives an empty region when no mask is set.
    EXPECT_TRUE(framed.mask().isEmpty());

    QWidget frameless(nullptr, Qt::Window | Qt::FramelessWindowHint);
    frameless.resize(60, 40);
    platform::SetWindowOutline(&frameless, 60, 40, 15, 15);
    EXPECT_FALSE(frameless.mask().contains(QPoint(0, 0)));
    EXPECT_TRUE(frameless.mask().contains(QPoint(30, 20)));
}

TEST(Region, AFixedSizeFrameHasNoMaximiseButton)
{
    struct Case {
        const char* name;
        Qt::WindowFlags type;
        bool minimise;
    } cases[] = {{"window", Qt::Window, true}, {"dialog", Qt::Dialog, false}};
    for (const Case& c : cases) {
        // The maximise hint is set beforehand, so the helper has to take it away and not merely
        // leave it out.
        QWidget w(nullptr, c.type | Qt::WindowMaximizeButtonHint);
        platform::SetFixedSizeFrame(&w);
        const Qt::WindowFlags flags = w.windowFlags();
        EXPECT_FALSE(flags.testFlag(Qt::WindowMaximizeButtonHint)) << c.name;
        EXPECT_TRUE(flags.testFlag(Qt::WindowCloseButtonHint)) << c.name;
        EXPECT_TRUE(flags.testFlag(Qt::WindowTitleHint)) << c.name;
        EXPECT_EQ(flags.testFlag(Qt::WindowMinimizeButtonHint), c.minimise) << c.name;
        EXPECT_EQ(w.windowType(), c.type) << c.name;
    }
}
