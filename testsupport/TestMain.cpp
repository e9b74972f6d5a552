#include <clocale>

#include <gtest/gtest.h>

#include "testsupport/LocalNetworkOnly.h"

int main(int argc, char** argv)
{
    // Take the locale from the environment, so the decimal-comma runs really exercise it.
    std::setlocale(LC_ALL, "");
    KeepNetworkLocal();
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
