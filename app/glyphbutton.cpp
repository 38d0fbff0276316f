/*
 * Paints a push button in layers: the style draws an empty face, then the icon and the caption are
 * laid out by hand from the left edge of the style's contents rectangle, and the focus frame goes
 * on top.
 */
#include "app/glyphbutton.h"

#include <QStyleOptionButton>
#include <QStyleOptionFocusRect>
#include <QStylePainter>

#include <algorithm>

void GlyphButton::paintEvent(QPaintEvent*)
{
    QStylePainter p(this);
    QStyleOptionButton option;
    initStyleOption(&option);

    // The style draws the button's face; picture and caption are placed here.
    QStyleOptionButton face = option;
    face.text.clear();
    face.icon = QIcon();
    p.drawControl(QStyle::CE_PushButtonBevel, face);

    QRect contents = style()->subElementRect(QStyle::SE_PushButtonContents, &option, this);
    // A pressed or checked button shifts the whole contents rectangle, so picture and caption move
    // together by the style's own offsets.
    if (option.state & (QStyle::State_On | QStyle::State_Sunken))
        contents.translate(style()->pixelMetric(QStyle::PM_ButtonShiftHorizontal, &option, this),
                           style()->pixelMetric(QStyle::PM_ButtonShiftVertical, &option, this));
    int textLeft = contents.left();
    if (!icon().isNull()) {
        const QSize size = iconSize();
        const QRect picture(contents.left(), contents.top() + (contents.height() - size.height()) / 2, size.width(),
                            size.height());
        icon().paint(&p, picture, Qt::AlignCenter, isEnabled() ? QIcon::Normal : QIcon::Disabled);
        // QRect::right() is the last pixel inside, hence the + 1: a 16 pixel wide picture at x 6
        // ends at 21, and the caption starts at 26.
        textLeft = picture.right() + 1 + kSpacing;
    }
    const QRect caption(textLeft, contents.top(), std::max(0, contents.right() + 1 - textLeft), contents.height());
    p.drawItemText(caption, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextShowMnemonic, palette(), isEnabled(), text(),
                   QPalette::ButtonText);

    if (hasFocus()) {
        QStyleOptionFocusRect focus;
        focus.initFrom(this);
        focus.rect = style()->subElementRect(QStyle::SE_PushButtonFocusRect, &option, this);
        p.drawPrimitive(QStyle::PE_FrameFocusRect, focus);
    }
}
