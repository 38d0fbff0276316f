#include "caption.h"

#include "qtext.h"

#include <QWidget>

namespace platform {

void DrawCaptionText(QWidget* window, int lang, const std::string& text)
{
    if (window == nullptr) return;
    // "[*]" would be read as the modified-document mark; doubled it shows.
    QString title = ToQ(lang, text);
    title.replace(QStringLiteral("[*]"), QStringLiteral("[*][*]"));
    window->setWindowTitle(title);
}

} // namespace platform
