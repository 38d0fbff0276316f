#include <QApplication>

#include "app/about.h"
#include "app/application.h"
#include "app/listmenu.h"
#include "app/previnst.h"
#include "app/settings.h"
#include "app/splash.h"
#include "app/startup.h"

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    if (previnst::CheckPrevInstance(previnst::ApplicationWindow(), 1)) {
        previnst::ReleaseInstanceCount();
        return 0;
    }
    zapp::InitializeApplication();
    zapp::SetApplicationTitle("Zentolis List Words");

    frmSplash = new TfrmSplash();
    frmSplash->ShowAndPaint();

    auto* frmListMenu = new TfrmListMenu(QCoreApplication::applicationFilePath());
    frmListMenu->ShowFirst();
    previnst::SetInstanceWindow(frmListMenu);
    // The windows opened later from the main window, made hidden now; the
    // first opening of each shows this instance.
    frmSettings = new TfrmSettings();
    frmAbout = new TfrmAbout();
    // Each search makes a dialog of its own; this one is never shown.
    frmListMenu->NewSearchDialog();

    zapp::ApplicationHint = "Zentolis Electronic Languages Dictionary - List";
    const int result = application.exec();

    delete frmAbout;
    delete frmSettings;
    delete frmListMenu;
    previnst::ReleaseInstanceCount();
    return result;
}
