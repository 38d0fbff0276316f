#include "app/shape.h"

#include <QPainter>

#include <algorithm>

TShape::TShape(QWidget* parent) : QWidget(parent)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void TShape::SetPen(const QColor& color, int width)
{
    m_penColor = color;
    m_penWidth = std::max(1, width);
    update();
}

void TShape::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // The corner ellipse is a quarter of the shorter side, and the pen lies
    // wholly inside the control's outline.
    const double corner = std::min(width(), height()) / 4.0;
    const double half = m_penWidth / 2.0;
    const QRectF r = QRectF(rect()).adjusted(half, half, -half, -half);
    p.setPen(QPen(m_penColor, m_penWidth));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(r, corner / 2.0, corner / 2.0);
}
