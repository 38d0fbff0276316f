/*
 * Starts the program unless CheckPrevInstance reports another one, shows the splash while the main
 * window is built, and runs the event loop; both ways out release the instance count.
 */
#include <QApplication>

#include "application.h"
#include "listmenu.h"
#include "previnst.h"
#include "splash.h"
#include "startup.h"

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

    zapp::ApplicationHint = "Zentolis Electronic Languages Dictionary - List";
    const int result = application.exec();

    // Widgets must go while the application object still exists.
    delete frmListMenu;
    previnst::ReleaseInstanceCount();
    return result;
}
