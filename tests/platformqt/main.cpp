// The window tests need an application object; they run on Qt's offscreen
// platform unless the environment names another, and keep their run-time
// files (blocks, sockets) in a folder of their own.
#include "tests/support/testsupport.h"

#include <QApplication>

#include <gtest/gtest.h>

#include <cstdlib>

int main(int argc, char** argv)
{
    if (std::getenv("QT_QPA_PLATFORM") == nullptr)
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    testsupport::TempDir runtime;
    setenv("XDG_RUNTIME_DIR", runtime.Path().c_str(), 1);
    QApplication app(argc, argv);
    QApplication::setApplicationDisplayName("Zentolis List Words");
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
