#include "platform/qt/menufont.h"

#include "platform/qt/qtext.h"

#include <QApplication>
#include <QMenu>
#include <QMenuBar>

#include <optional>

namespace platform {

namespace {

// The platform's menu font as it was before the program changed anything.
const QFont& PlatformMenuFont()
{
    static const QFont font = QApplication::font("QMenu");
    return font;
}

std::optional<QFont>& Current()
{
    static std::optional<QFont> font;
    return font;
}

} // namespace

void SetMenuFont(const std::string& face, int fontChar)
{
    const QFont font = CharsetFont(PlatformMenuFont(), face.substr(0, 31), fontChar);
    Current() = font;
    // The class fonts reach menus made later; menus that exist now are set
    // directly, as a window font set on their parent would otherwise win.
    QApplication::setFont(font, "QMenuBar");
    QApplication::setFont(font, "QMenu");
    for (QWidget* w : QApplication::allWidgets()) {
        if (qobject_cast<QMenuBar*>(w) != nullptr || qobject_cast<QMenu*>(w) != nullptr)
            w->setFont(font);
    }
}

QFont MenuFont() { return Current() ? *Current() : PlatformMenuFont(); }

} // namespace platform
