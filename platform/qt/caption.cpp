#include "platform/qt/caption.h"

#include "platform/qt/qtext.h"

#include <QWidget>

namespace platform {

void DrawCaptionText(QWidget* window, int lang, const std::string& text)
{
    if (window != nullptr)
        window->setWindowTitle(ToQ(lang, text));
}

} // namespace platform
