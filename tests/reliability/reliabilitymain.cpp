#include <gtest/gtest.h>

#include "savesession.h"

// A test may run this program again as a child that runs one save session.
int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    SaveSession::RegisterIfChild();
    return RUN_ALL_TESTS();
}
