/*
 * Checks InstanceLock on lock paths. A second lock on the same path reports HeldElsewhere while
 * the first lives. A lock on a different path, or on a released path, does not. A path in a
 * missing directory is not reported as held.
 */
#include "recepteur/InstanceLock.h"
#include "TempDir.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

TEST(InstanceLockTest, SecondReceiverForTheSameMailboxStandsDown)
{
    TempDir dir;
    const std::string path = (dir.Path() / "veillard-recepteur-ab001.420.montvalor.lock").string();
    std::optional<InstanceLock> first(std::in_place, path);
    EXPECT_FALSE(first->HeldElsewhere());
    EXPECT_TRUE(InstanceLock(path).HeldElsewhere());
    EXPECT_FALSE(InstanceLock((dir.Path() / "autre.lock").string()).HeldElsewhere());
    first.reset();
    EXPECT_FALSE(InstanceLock(path).HeldElsewhere());
}

TEST(InstanceLockTest, GoesOnWithoutALockFile)
{
    TempDir dir;
    EXPECT_FALSE(InstanceLock((dir.Path() / "absent" / "x.lock").string()).HeldElsewhere());
}

} // namespace
