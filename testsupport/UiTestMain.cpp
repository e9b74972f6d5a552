#include <clocale>
#include <cstdlib>

#include <gtest/gtest.h>
#include <QApplication>

#include "testsupport/LocalNetworkOnly.h"

// Widget tests run without a display: the offscreen platform unless the caller chose one.
// Numbers in files stay locale-free, as in the program, which sets LC_NUMERIC right after
// making its QApplication.
int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    std::setlocale(LC_ALL, "");
    KeepNetworkLocal();
    QApplication application(argc, argv);
    std::setlocale(LC_NUMERIC, "C");
    // A death test runs its statement in a fresh copy of this program rather than in a fork
    // of a process whose QApplication already has threads and a platform connection.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
