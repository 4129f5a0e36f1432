/*
 * Runs the Google Tests under one QApplication, created after the test environment and kept alive
 * when its windows close.
 */
#include "tests/support/TestEnvironment.h"

#include <QApplication>

#include <gtest/gtest.h>

int main(int argc, char* argv[])
{
    tandrel::test::PrepareTestEnvironment();
    QApplication application(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
