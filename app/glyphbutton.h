// A push button whose picture stands at its left edge, with the caption
// just after it, in place of a picture and caption centred together.
#pragma once

#include <QPushButton>

class GlyphButton : public QPushButton {
    Q_OBJECT
public:
    using QPushButton::QPushButton;

    // Pixels between the picture and the caption.
    static constexpr int kSpacing = 4;

protected:
    void paintEvent(QPaintEvent* event) override;
};
