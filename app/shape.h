// A shape control: a rounded rectangle drawn with a pen and no fill, as a
// frame around other controls.
#pragma once

#include <QColor>
#include <QWidget>

class TShape : public QWidget {
    Q_OBJECT
public:
    explicit TShape(QWidget* parent = nullptr);

    // The pen: its colour and its width in pixels, drawn inside the outline.
    void SetPen(const QColor& color, int width);
    QColor PenColor() const { return m_penColor; }
    int PenWidth() const { return m_penWidth; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor m_penColor = Qt::black;
    int m_penWidth = 1;
};
