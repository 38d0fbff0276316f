// The application's tests run on Qt's offscreen platform with one
// application object for the whole program, and keep their run-time files
// (blocks, sockets) in a folder of their own; the copies of the program that
// the tests start inherit it.
#include <QApplication>

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "app/application.h"
#include "tests/support/testsupport.h"

int main(int argc, char** argv)
{
    testsupport::TempDir runtime;
    setenv("XDG_RUNTIME_DIR", runtime.Path().c_str(), 1);
    // The offscreen platform's own screen (800 x 800) is narrower than the
    // main window; the tests run on a desktop of a common size.
    const char* platform = std::getenv("QT_QPA_PLATFORM");
    if (platform == nullptr || std::string(platform) == "offscreen") {
        const std::string screens = runtime.File("screens.json");
        testsupport::WriteBytes(screens, "{\"screens\": [{\"name\": \"desktop\", \"x\": 0, \"y\": 0, "
                                         "\"width\": 1280, \"height\": 1024, \"logicalDpi\": 96}]}");
        setenv("QT_QPA_PLATFORM", ("offscreen:configfile=" + screens).c_str(), 1);
    }
    QApplication application(argc, argv);
    zapp::InitializeApplication();
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
