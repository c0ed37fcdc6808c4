/*
 * Covers the time limit on external utilities and the lock that keeps two copies of the program
 * out of one working folder. ParseTimeLimit reads seconds, UtilityTimeLimit takes them from the
 * environment with a default, and TimeLimitText formats them. CommandRunner must stop a hanging
 * utility, and whatever it started, once the limit passes. WorkingFileLock reports Held, Busy or
 * Unavailable, and LockingRunner runs commands only while it holds the lock. Shell scripts in a
 * temporary public folder act as hanging utilities.
 */
#include "netware/TimeLimit.h"
#include "FakeCommandRunner.h"
#include "PrivateSlapd.h"
#include "ScopedEnv.h"
#include "TempDir.h"
#include "netware/CommandRunner.h"
#include "netware/LockingRunner.h"
#include "netware/WorkingFileLock.h"

#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;
using std::chrono::milliseconds;

namespace {

TEST(TimeLimitTest, ReadsSecondsWithAnOptionalDecimalPart)
{
    // Decimals past milliseconds are cut, so "1.0005" gives 1000. A comma is accepted as the
    // decimal sign. Values are capped at 86400000 ms. A value that cuts to zero, such as "0.0004",
    // is refused, as are a trailing dot and an exponent.
    const struct
    {
        const char* text;
        std::optional<milliseconds> limit;
    } cases[] = {
        {"30", milliseconds(30000)},
        {"2", milliseconds(2000)},
        {" 1 ", milliseconds(1000)},
        {"0.25", milliseconds(250)},
        {"0,5", milliseconds(500)},
        {".2", milliseconds(200)},
        {"1.0005", milliseconds(1000)},
        {"99999999999", milliseconds(86400000)},
        {"0", std::nullopt},
        {"0.0004", std::nullopt},
        {"-3", std::nullopt},
        {"", std::nullopt},
        {"abc", std::nullopt},
        {"3s", std::nullopt},
        {"1.", std::nullopt},
        {".", std::nullopt},
        {"1e3", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ParseTimeLimit(c.text), c.limit) << c.text;

    // Any unreadable or zero value of the variable falls back to kDefaultTimeLimit rather than
    // failing.
    for (const char* bad : {"abc", "0", ""}) {
        const ScopedEnv env("VEILLARD_DELAI", bad);
        EXPECT_EQ(UtilityTimeLimit(), kDefaultTimeLimit);
    }
    const ScopedEnv env("VEILLARD_DELAI", "2,5");
    EXPECT_EQ(UtilityTimeLimit(), milliseconds(2500));
}

TEST(TimeLimitTest, SaysTheLimitTheFrenchWay)
{
    // Uses a decimal comma and drops trailing zeros, so 1250 ms gives "1,25 s" and whole seconds
    // show no decimals.
    EXPECT_EQ(TimeLimitText(milliseconds(30000)), "30 s");
    EXPECT_EQ(TimeLimitText(milliseconds(500)), "0,5 s");
    EXPECT_EQ(TimeLimitText(milliseconds(1250)), "1,25 s");
}

// A process that is gone, or a zombie nobody has reaped yet.
bool Running(pid_t pid)
{
    // In /proc/<pid>/stat the state letter follows the command name in parentheses. A name may
    // itself hold ')', so the last one is searched, and the letter sits two characters after it. A
    // missing file means the process is gone.
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    if (!std::getline(stat, line))
        return false;
    const auto paren = line.rfind(')');
    return paren == std::string::npos || line.at(paren + 2) != 'Z';
}

pid_t PidIn(const char* file)
{
    std::ifstream in(file);
    // Stays 0 when the file is missing or holds no number; callers assert a positive pid.
    pid_t pid = 0;
    in >> pid;
    return pid;
}

// Stand-ins that never end, each in the public folder of the test.
class HangingUtilityTest : public ::testing::Test
{
protected:
    void MakeUtility(const char* name, const std::string& body)
    {
        const fs::path path = m_public / name;
        WriteBytes(path, "#!/bin/sh\n" + body);
        // owner_all makes the script executable so that the runner can start it through its
        // "#!/bin/sh" line.
        fs::permissions(path, fs::perms::owner_all);
    }

    TempDir m_work;
    // Built from m_work, which is declared before it. The 0.2 s limit keeps each hanging run
    // short.
    const fs::path m_public = m_work.Path() / "public";
    ScopedEnv m_env{"VEILLARD_PUBLIC", m_public.string()};
    ScopedEnv m_limit{"VEILLARD_DELAI", "0.2"};
    void SetUp() override { fs::create_directory(m_public); }
};

TEST_F(HangingUtilityTest, IsStoppedAfterTheLimitWithWhatItStarted)
{
    // One ends at SIGTERM; the other ignores it, as does the program it started.
    MakeUtility("nlist", "echo $$ > nlist.pid\necho partiel\nexec sleep 600\n");
    // The send script ignores SIGTERM, starts a background sleep whose pid goes to enfant.pid, and
    // waits for it. For all three pids to vanish, the runner must also stop processes that ignore
    // SIGTERM, including ones the script started.
    MakeUtility(
        "send",
        "trap '' TERM\nsleep 600 &\necho $! > enfant.pid\necho $$ > send.pid\nwait\nwait\n");
    CommandRunner runner{fs::path()};
    int waits = 0;
    // Counts the calls the runner makes to the hook while it waits; the test expects at least one.
    runner.SetWaitHook([&waits] { ++waits; });

    const Command commands[] = {{"f:\\public\\nlist.exe", {}, "list.txt", "nlist"},
                                {"send", {"x", "to", ".a.b"}, "log.txt", "send"}};
    for (const Command& command : commands)
        EXPECT_EQ(runner.Run(command), RunOutcome::TimedOut) << command.text;
    EXPECT_GT(waits, 0);
    for (const char* pidFile : {"nlist.pid", "send.pid", "enfant.pid"}) {
        const pid_t pid = PidIn(pidFile);
        ASSERT_GT(pid, 0) << pidFile;
        // Stopped processes may take a moment to disappear, so each pid is polled for up to 5 s.
        EXPECT_TRUE(WaitUntil([pid] { return !Running(pid); }, milliseconds(5000), {})) << pidFile;
    }
}

TEST_F(HangingUtilityTest, UtilityThatEndsInTimeRan)
{
    // Overrides the fixture's 0.2 s limit for this test, so the quick script ends well within it.
    const ScopedEnv limit("VEILLARD_DELAI", "60");
    MakeUtility("nlist", "echo fini\n");
    CommandRunner runner{fs::path()};
    EXPECT_EQ(runner.Run({"f:\\public\\nlist.exe", {}, "list.txt", "nlist"}), RunOutcome::Ran);
    EXPECT_EQ(ReadBytes("list.txt"), "fini\n");
}

// Another copy of the program in the same folder, in a process of its own
// (a lock taken twice by one process would not show a copy's view). With
// `asUser`, the copy runs as that unprivileged user.
std::optional<WorkingFileLock::State> OtherCopyLock(milliseconds limit,
                                                    std::optional<uid_t> asUser = std::nullopt)
{
    // The child exits with the lock state as its status, or with 100 if it cannot drop to the
    // given user. The parent waits at most kProgramLimit. A negative status or 100 gives nullopt,
    // so a State value must never equal 100.
    const pid_t pid = ::fork();
    if (pid == 0) {
        if (asUser && (::setgid(*asUser) != 0 || ::setuid(*asUser) != 0))
            ::_exit(100);
        // _exit ends the child without running exit handlers or flushing buffers copied from the
        // test process.
        const WorkingFileLock lock(WorkingFileLock::kFileName, limit);
        ::_exit(static_cast<int>(lock.GetState()));
    }
    const int status = WaitChild(pid, kProgramLimit);
    if (status < 0 || status == 100)
        return std::nullopt;
    return static_cast<WorkingFileLock::State>(status);
}

TEST(WorkingFileLockTest, OtherCopiesWaitAtMostTheLimit)
{
    const TempDir work;
    {
        int waits = 0;
        // The holder gets the lock at once, so its hook never runs. The other copy gives up after
        // its 100 ms limit with Busy, and after the holder's scope ends it gets Held.
        const WorkingFileLock lock(WorkingFileLock::kFileName, milliseconds(50),
                                   [&waits] { ++waits; });
        EXPECT_EQ(lock.GetState(), WorkingFileLock::State::Held);
        EXPECT_EQ(waits, 0);
        EXPECT_EQ(OtherCopyLock(milliseconds(100)), WorkingFileLock::State::Busy);
    }
    EXPECT_EQ(OtherCopyLock(milliseconds(100)), WorkingFileLock::State::Held);
}

// A lock file this user may not write still locks: a folder in its place,
// or (as another user) a file of root's.
TEST(WorkingFileLockTest, LockFileThatMayNotBeWrittenStillLocks)
{
    const TempDir work;
    // A folder where the lock file belongs cannot be written, yet the first copy still holds the
    // lock and a second copy is Busy.
    fs::create_directory(WorkingFileLock::kFileName);
    {
        const WorkingFileLock lock;
        EXPECT_EQ(lock.GetState(), WorkingFileLock::State::Held);
        EXPECT_EQ(OtherCopyLock(milliseconds(50)), WorkingFileLock::State::Busy);
    }
    fs::remove(WorkingFileLock::kFileName);

    WriteBytes(WorkingFileLock::kFileName, "");
    fs::permissions(WorkingFileLock::kFileName, static_cast<fs::perms>(0444));
    if (::geteuid() != 0) {
        const WorkingFileLock lock;
        EXPECT_EQ(lock.GetState(), WorkingFileLock::State::Held);
        EXPECT_EQ(OtherCopyLock(milliseconds(50)), WorkingFileLock::State::Busy);
        return;
    }
    // Root writes anything: the other copy runs as nobody instead.
    fs::permissions(work.Path(), static_cast<fs::perms>(0755));
    const uid_t nobody = 65534;
    const WorkingFileLock lock;
    EXPECT_EQ(lock.GetState(), WorkingFileLock::State::Held);
    EXPECT_EQ(OtherCopyLock(milliseconds(50), nobody), WorkingFileLock::State::Busy);
}

TEST(WorkingFileLockTest, FolderWithoutAnyLockFileGoesOnWithout)
{
    const TempDir work;
    // A link to a path that cannot exist leaves no lock file to use, which gives Unavailable
    // rather than Busy.
    fs::create_symlink("/nulle/part/veillard.lock", WorkingFileLock::kFileName);
    EXPECT_EQ(WorkingFileLock().GetState(), WorkingFileLock::State::Unavailable);
}

TEST(LockingRunnerTest, RunsOnlyWhileHoldingTheFolder)
{
    const TempDir work;
    // A short limit, so the second runner's wait for the folder ends quickly.
    const ScopedEnv limit("VEILLARD_DELAI", "0.05");
    FakeCommandRunner fake;
    const Command list{"nlist", {}, "list.txt", "nlist"};
    {
        LockingRunner runner(fake);
        EXPECT_EQ(runner.Run(list), RunOutcome::Ran);
        EXPECT_EQ(runner.Run(list), RunOutcome::Ran);
        EXPECT_FALSE(runner.RanWithoutLock());
        // Another copy arrives meanwhile.
        LockingRunner other(fake);
        WriteBytes("list.txt", "de la premi\x8Are copie");
        // The busy runner does not run the command, so list.txt keeps the first copy's bytes and
        // the fake sees only the first two runs.
        EXPECT_EQ(other.Run(list), RunOutcome::FolderBusy);
        EXPECT_EQ(ReadBytes("list.txt"), "de la premi\x8Are copie");
    }
    EXPECT_EQ(fake.m_commands.size(), 2u);

    fs::remove(WorkingFileLock::kFileName);
    // Without any usable lock file the runner still runs, and RanWithoutLock turns true only after
    // a run.
    fs::create_symlink("/nulle/part/veillard.lock", WorkingFileLock::kFileName);
    LockingRunner unlocked(fake);
    EXPECT_FALSE(unlocked.RanWithoutLock());
    EXPECT_EQ(unlocked.Run(list), RunOutcome::Ran);
    EXPECT_TRUE(unlocked.RanWithoutLock());
}

} // namespace
