// The application's tests run on Qt's offscreen platform with one
// application object for the whole program.
#include <QApplication>

#include <gtest/gtest.h>

#include <cstdlib>

#include "application.h"

int main(int argc, char** argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication application(argc, argv);
    zapp::InitializeApplication();
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
