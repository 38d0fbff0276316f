/*
 * Measures one line of text with the font's metrics and several with the label's size hint, then
 * resizes the label in place.
 */
#include "app/labels.h"

#include <QFont>
#include <QFontMetrics>
#include <QLabel>
#include <QPalette>

namespace zapp {

void FitLabel(QLabel* label)
{
    const QFontMetrics metrics(label->font());
    int width = metrics.horizontalAdvance(label->text());
    int height = metrics.height();
    if (label->text().contains('\n')) {
        // The label knows best how its lines are laid out.
        const QSize hint = label->sizeHint();
        width = hint.width();
        height = hint.height();
    }
    QRect r = label->geometry();
    if (label->alignment() & Qt::AlignRight) {
        // This edge is one past the last pixel: x 100 and width 50 give 150, so a new width of 30
        // moves x to 120.
        const int right = r.x() + r.width();
        r.setRect(right - width, r.y(), width, height);
    } else {
        r.setSize(QSize(width, height));
    }
    label->setGeometry(r);
}

// Does not refit the label, so a caption is set or fitted after this call.
void StyleCopyright(QLabel* label, int pixelSize)
{
    QFont font = label->font();
    font.setPixelSize(pixelSize);
    label->setFont(font);
    QPalette red = label->palette();
    red.setColor(QPalette::WindowText, Qt::red);
    label->setPalette(red);
}

void SetLabelCaption(QLabel* label, const QString& text)
{
    label->setText(text);
    FitLabel(label);
}

} // namespace zapp
