// main() for the directory tests: like every program that talks to a
// directory, they ignore SIGPIPE, since their servers are killed mid-way.
#include "ldap/Annuaire.h"

#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    annuaire::IgnoreBrokenPipes();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
