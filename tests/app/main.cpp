// The application's tests run on Qt's offscreen platform with one
// application object for the whole program, and keep their run-time files
// (blocks, sockets) in a folder of their own; the copies of the program that
// the tests start inherit it.
#include <QApplication>

#include <gtest/gtest.h>

#include <cstdlib>

#include "app/application.h"
#include "tests/support/testsupport.h"

int main(int argc, char** argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    testsupport::TempDir runtime;
    setenv("XDG_RUNTIME_DIR", runtime.Path().c_str(), 1);
    QApplication application(argc, argv);
    zapp::InitializeApplication();
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
