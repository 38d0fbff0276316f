/*
 * Paints the program's pictures with QPainter instead of loading image files. Canvas hands out a
 * cleared pixmap, Stripes and UnionFlag fill a rectangle given by the caller, and FlagPicture
 * picks between them by language number and adds the edge. The search and switch icons go through
 * ThemeIcon, which falls back on a picture drawn here. No state is kept between calls, so each
 * call paints afresh and returns its result by value. Pixmaps and fonts need the application
 * object, so it must exist before a picture is asked for.
 */
#include "app/pictures.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

namespace zapp {

namespace {

// The numbers in bands are relative weights, not pixels: {2, 3} across a width of 30 gives stripes
// of 12 and 18. With vertical set the stripes stand side by side, from left to right; otherwise
// they lie from top to bottom. The weights must not add up to zero, since each share is divided by
// their sum.
void Stripes(QPainter& p, const QRectF& r, bool vertical, std::initializer_list<std::pair<QColor, int>> bands)
{
    int total = 0;
    for (const auto& b : bands)
        total += b.second;
    double at = 0;
    for (const auto& b : bands) {
        // The width or height is a double, so the division keeps its fraction: three equal bands
        // in a height of 20 are 6.67 each. Whole-number shares of 6 would leave two rows unpainted
        // at the bottom.
        const double part = (vertical ? r.width() : r.height()) * b.second / total;
        const QRectF band = vertical ? QRectF(r.left() + at, r.top(), part, r.height())
                                     : QRectF(r.left(), r.top() + at, r.width(), part);
        p.fillRect(band, b.first);
        at += part;
    }
}

// Paints from back to front: blue field, white diagonals, red diagonals, white cross, red cross.
// Each layer covers part of the one before, so the order decides the picture. Widths are fractions
// of the height, which keeps the proportions at other sizes.
void UnionFlag(QPainter& p, const QRectF& r)
{
    const QColor blue(1, 33, 105);
    const QColor red(200, 16, 46);
    p.fillRect(r, blue);
    // The diagonals end in the corners and are drawn with a thick pen, so their ends would stick
    // out beyond r without the clip.
    p.setClipRect(r);
    const QLineF d1(r.topLeft(), r.bottomRight());
    const QLineF d2(r.bottomLeft(), r.topRight());
    // At a height of 20 the white diagonals are 4 wide and the red ones drawn over them 1.6, which
    // leaves 1.2 of white on either side.
    p.setPen(QPen(Qt::white, r.height() * 0.2));
    p.drawLine(d1);
    p.drawLine(d2);
    p.setPen(QPen(red, r.height() * 0.08));
    p.drawLine(d1);
    p.drawLine(d2);
    const double cx = r.center().x();
    const double cy = r.center().y();
    // At a height of 20 the white cross is 6.67 wide and the red one 4, so a white border of 1.33
    // shows on each side of the red.
    const double w1 = r.height() / 3.0;
    const double w2 = r.height() / 5.0;
    p.fillRect(QRectF(cx - w1 / 2, r.top(), w1, r.height()), Qt::white);
    p.fillRect(QRectF(r.left(), cy - w1 / 2, r.width(), w1), Qt::white);
    p.fillRect(QRectF(cx - w2 / 2, r.top(), w2, r.height()), red);
    p.fillRect(QRectF(r.left(), cy - w2 / 2, r.width(), w2), red);
    // The painter belongs to the caller, which goes on drawing with it, so the clip must not stay
    // behind.
    p.setClipping(false);
}

// A new QPixmap has undefined contents. The transparent fill makes whatever is not painted later
// let the background show through.
QPixmap Canvas(int w, int h)
{
    QPixmap pm(w, h);
    pm.fill(Qt::transparent);
    return pm;
}

} // namespace

QPixmap FlagPicture(int lang)
{
    QPixmap pm = Canvas(FlagWidth, FlagHeight);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r(0, 0, FlagWidth, FlagHeight);
    switch (lang) {
    case 1: UnionFlag(p, r); break;
    case 2: Stripes(p, r, false, {{QColor(174, 28, 40), 1}, {Qt::white, 1}, {QColor(33, 70, 139), 1}}); break;
    case 3: Stripes(p, r, false, {{Qt::black, 1}, {QColor(221, 0, 0), 1}, {QColor(255, 206, 0), 1}}); break;
    case 4: Stripes(p, r, true, {{QColor(0, 35, 149), 1}, {Qt::white, 1}, {QColor(237, 41, 57), 1}}); break;
    case 5: {
        Stripes(p, r, true, {{QColor(0, 102, 0), 2}, {QColor(255, 0, 0), 3}});
        // The emblem is centred on the seam of the two bands: 2 of 5 parts of 30 is 12, the same
        // as 0.4 of the width. A change of the weights above must move this point too.
        const QPointF c(r.width() * 0.4, r.height() / 2);
        p.setPen(QPen(QColor(255, 204, 0), 1.6));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(c, 5.0, 5.0);
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::white);
        p.drawRect(QRectF(c.x() - 2.2, c.y() - 3, 4.4, 5.5));
        break;
    }
    case 6:
        // The weights add up to 6, so at a height of 20 the thin stripes are 3.33 high and the
        // middle one 6.67.
        Stripes(p, r, false,
                {{QColor(165, 25, 49), 1}, {Qt::white, 1}, {QColor(45, 42, 74), 2}, {Qt::white, 1},
                 {QColor(165, 25, 49), 1}});
        break;
    case 7: Stripes(p, r, false, {{QColor(170, 21, 27), 1}, {QColor(241, 191, 0), 2}, {QColor(170, 21, 27), 1}}); break;
    case 8: Stripes(p, r, true, {{QColor(0, 146, 70), 1}, {Qt::white, 1}, {QColor(206, 43, 55), 1}}); break;
    default: p.fillRect(r, QColor(192, 192, 192)); break;
    }
    // A thin edge keeps white stripes apart from the button face.
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(QColor(96, 96, 96));
    p.setBrush(Qt::NoBrush);
    // A rectangle outlined with a one-pixel pen covers one pixel more than its stated size in each
    // direction. Width and height less one therefore put the edge on the outermost pixels, 0 to 29
    // and 0 to 19; the full size would push the right and bottom lines off the picture.
    p.drawRect(0, 0, FlagWidth - 1, FlagHeight - 1);
    return pm;
}

// The image format has no alpha channel and the new image is uninitialised, so the sky must fill
// the whole area before anything else is drawn.
QImage LogoPicture()
{
    QImage img(198, 165, QImage::Format_RGB888);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient sky(0, 0, 0, 165);
    sky.setColorAt(0, QColor(24, 64, 140));
    sky.setColorAt(1, QColor(120, 180, 230));
    p.fillRect(img.rect(), sky);

    // An open book.
    QPainterPath left;
    // Both pages start and end on the spine at x = 99. The right page mirrors the left one, each x
    // becoming 198 - x: 22 turns into 176 and 75 into 123. Change the two together, or the book
    // becomes lopsided.
    left.moveTo(99, 60);
    left.cubicTo(75, 48, 45, 48, 22, 58);
    left.lineTo(22, 138);
    left.cubicTo(45, 128, 75, 128, 99, 140);
    left.closeSubpath();
    QPainterPath right;
    right.moveTo(99, 60);
    right.cubicTo(123, 48, 153, 48, 176, 58);
    right.lineTo(176, 138);
    right.cubicTo(153, 128, 123, 128, 99, 140);
    right.closeSubpath();
    p.setPen(QPen(QColor(60, 40, 20), 2));
    p.setBrush(QColor(250, 246, 232));
    p.drawPath(left);
    p.drawPath(right);
    p.setPen(QPen(QColor(150, 150, 170), 1.2));
    for (int i = 0; i < 6; ++i) {
        // The text lines start at y = 74, 84 and so on to 124, and drop by 3 towards the spine on
        // both pages.
        const double y = 74 + i * 10;
        p.drawLine(QPointF(34, y), QPointF(88, y + 3));
        p.drawLine(QPointF(110, y + 3), QPointF(164, y));
    }

    // The letter Z over the book.
    QFont font("DejaVu Serif");
    font.setPixelSize(64);
    font.setBold(true);
    p.setFont(font);
    p.setPen(QColor(0, 0, 0, 90));
    // The shadow comes first, in half-transparent black and 3 pixels to the right and down; the
    // yellow letter is then painted over it.
    p.drawText(QRectF(3, 3, 198, 70), Qt::AlignHCenter | Qt::AlignVCenter, "Z");
    p.setPen(QColor(255, 204, 0));
    p.drawText(QRectF(0, 0, 198, 70), Qt::AlignHCenter | Qt::AlignVCenter, "Z");

    QFont small("DejaVu Sans");
    small.setPixelSize(14);
    small.setBold(true);
    p.setFont(small);
    p.setPen(Qt::white);
    p.drawText(QRectF(0, 143, 198, 20), Qt::AlignHCenter | Qt::AlignVCenter, "Zentolis");
    return img;
}

QIcon ProgramIcon()
{
    QIcon icon;
    // The picture is drawn anew for each size instead of being scaled, so the letter stays sharp.
    // It takes three quarters of the size: 12, 24 and 36 pixels.
    for (int size : {16, 32, 48}) {
        QPixmap pm = Canvas(size, size);
        QPainter p(&pm);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(24, 64, 140));
        p.drawRoundedRect(QRectF(0, 0, size, size), size / 6.0, size / 6.0);
        QFont font("DejaVu Serif");
        font.setPixelSize(size * 3 / 4);
        font.setBold(true);
        p.setFont(font);
        p.setPen(QColor(255, 204, 0));
        p.drawText(QRectF(0, 0, size, size), Qt::AlignCenter, "Z");
        icon.addPixmap(pm);
    }
    return icon;
}

QPixmap BinocularsPicture()
{
    QPixmap pm = Canvas(20, 16);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(QColor(60, 60, 60));
    p.drawRect(QRectF(3.5, 1.5, 4, 6));
    p.drawRect(QRectF(12.5, 1.5, 4, 6));
    p.drawRect(QRectF(8, 4.5, 4, 3));
    p.setBrush(QColor(90, 140, 200));
    // The lenses come last because they overlap the lower ends of the tubes: those reach down to y
    // = 7.5, while the circles begin at 6.5.
    p.drawEllipse(QRectF(0.5, 6.5, 8.5, 8.5));
    p.drawEllipse(QRectF(11, 6.5, 8.5, 8.5));
    return pm;
}

QPixmap SwitchArrowsPicture()
{
    QPixmap pm = Canvas(32, 24);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 120, 0));
    p.drawPolygon(QPolygonF({QPointF(31, 7), QPointF(23, 1), QPointF(23, 5), QPointF(6, 5), QPointF(6, 9),
                             QPointF(23, 9), QPointF(23, 13)}));
    p.setBrush(QColor(180, 0, 0));
    // This is the upper arrow turned half round within the 32 x 24 canvas: each point (x, y)
    // becomes (32 - x, 24 - y), so the tip (31, 7) lands on (1, 17).
    p.drawPolygon(QPolygonF({QPointF(1, 17), QPointF(9, 11), QPointF(9, 15), QPointF(26, 15), QPointF(26, 19),
                             QPointF(9, 19), QPointF(9, 23)}));
    return pm;
}

namespace {

// The names are tried in the order given and the first one the theme has wins. The fallback is an
// argument, so it is painted even when a theme icon is then used.
QIcon ThemeIcon(std::initializer_list<const char*> names, const QPixmap& fallback)
{
    for (const char* name : names) {
        if (QIcon::hasThemeIcon(name))
            return QIcon::fromTheme(name);
    }
    return QIcon(fallback);
}

} // namespace

QIcon SearchIcon()
{
    return ThemeIcon({"edit-find", "edit-find-symbolic"}, BinocularsPicture());
}

QIcon SwitchIcon()
{
    return ThemeIcon({"object-flip-horizontal", "object-flip-horizontal-symbolic"}, SwitchArrowsPicture());
}

} // namespace zapp
