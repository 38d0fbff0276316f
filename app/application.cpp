#include "app/application.h"

#include <QApplication>
#include <QIcon>

#include "app/pictures.h"

namespace zapp {

void InitializeApplication()
{
    QApplication::setQuitOnLastWindowClosed(false);
    QApplication::setWindowIcon(ProgramIcon());
    // Without a desktop session Qt looks only in "hicolor", which holds no
    // action pictures.
    if (QIcon::fallbackThemeName().isEmpty() || QIcon::fallbackThemeName() == "hicolor")
        QIcon::setFallbackThemeName("Adwaita");
}

} // namespace zapp
