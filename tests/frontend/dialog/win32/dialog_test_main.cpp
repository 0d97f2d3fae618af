// The dialog tests on the system's own dialogs (under Wine in an X display).
#include "native.h"

#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    native::InitControls();
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
