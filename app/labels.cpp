#include "app/labels.h"

#include <QFontMetrics>
#include <QLabel>
#include <QStringList>

#include <algorithm>

namespace zapp {

void FitLabel(QLabel* label)
{
    const QFontMetrics metrics(label->font());
    const QStringList lines = label->text().split('\n');
    int width = 0;
    for (const QString& line : lines)
        width = std::max(width, metrics.horizontalAdvance(line));
    const int height = metrics.height() + (static_cast<int>(lines.size()) - 1) * metrics.lineSpacing();
    QRect r = label->geometry();
    if (label->alignment() & Qt::AlignRight) {
        const int right = r.x() + r.width();
        r.setRect(right - width, r.y(), width, height);
    } else {
        r.setSize(QSize(width, height));
    }
    label->setGeometry(r);
}

void SetLabelCaption(QLabel* label, const QString& text)
{
    label->setText(text);
    FitLabel(label);
}

} // namespace zapp
