// Labels that fit their size to their text: a label aligned to the right
// keeps its right edge, any other its left edge.
#pragma once

#include <QString>

class QLabel;

namespace zapp {

// Sets the label's text and fits its size to it: the width to its longest
// line, the height to its lines in its font.
void SetLabelCaption(QLabel* label, const QString& text);

// Fits the label's size to its present text and font.
void FitLabel(QLabel* label);

// Gives the maker's caption label its look: red, pixelSize pixels high, the
// face and weight its form gives it.
void StyleCopyright(QLabel* label, int pixelSize);

} // namespace zapp
