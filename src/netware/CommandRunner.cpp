#include "netware/CommandRunner.h"

#include "netware/CodePages.h"
#include "netware/Descriptor.h"
#include "netware/PublicDir.h"
#include "netware/TimeLimit.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <optional>
#include <poll.h>
#include <spawn.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace fs = std::filesystem;

namespace {

// A program that was asked to end gets this long before it is killed.
constexpr std::chrono::milliseconds kGraceAfterTerm{500};
// While waiting, the caller's hook runs at least this often.
constexpr std::chrono::milliseconds kHookPause{20};

// One line as a utility would print it: code page 850, CR LF.
void WriteLine(int fd, const std::string& text)
{
    WriteAll(fd, Cp1252ToCp850(text) + "\r\n");
}

std::string NotFoundLine(const Command& command, const fs::path& publicDir)
{
    std::string where =
        publicDir.empty() ? std::string("aucun dossier public") : publicDir.string();
    if (command.program.find('\\') == std::string::npos)
        where += " et dans PATH";
    return "Programme introuvable : " + command.program + " (cherch\xE9 dans " + where + ")";
}

// A started program, in a process group of its own so that whatever it
// starts in turn can be stopped with it. Its end is waited for on a pidfd,
// so that it is noticed at once; kernels without pidfds are polled.
class Child final
{
public:
    explicit Child(pid_t pid)
        : m_pid(pid), m_exit(static_cast<int>(::syscall(SYS_pidfd_open, pid, 0)))
    {
    }

    bool Ended()
    {
        int status = 0;
        pid_t got = 0;
        while ((got = ::waitpid(m_pid, &status, WNOHANG)) < 0 && errno == EINTR) {
        }
        return got != 0; // reaped, or no longer ours to wait for
    }

    // Waits at most `limit` for the program to end, calling `whileWaiting`
    // (when set) at least every kHookPause meanwhile; true when it ended.
    bool WaitEnd(std::chrono::milliseconds limit, const std::function<void()>& whileWaiting)
    {
        if (!m_exit.IsOpen())
            return WaitUntil([this] { return Ended(); }, limit, whileWaiting);
        const auto deadline = std::chrono::steady_clock::now() + limit;
        for (;;) {
            if (Ended())
                return true;
            const auto left = deadline - std::chrono::steady_clock::now();
            if (left <= std::chrono::steady_clock::duration::zero())
                return false;
            if (whileWaiting)
                whileWaiting();
            const auto slice = whileWaiting
                                   ? std::min<std::chrono::steady_clock::duration>(left, kHookPause)
                                   : left;
            pollfd exit{m_exit.Get(), POLLIN, 0};
            ::poll(&exit, 1,
                   static_cast<int>(std::chrono::ceil<std::chrono::milliseconds>(slice).count()));
        }
    }

    // Asks the whole group to end, then kills it, and reaps the program.
    void Stop(const std::function<void()>& whileWaiting)
    {
        ::kill(-m_pid, SIGTERM);
        if (WaitEnd(kGraceAfterTerm, whileWaiting))
            return;
        ::kill(-m_pid, SIGKILL);
        int status = 0;
        while (::waitpid(m_pid, &status, 0) < 0 && errno == EINTR) {
        }
    }

private:
    pid_t m_pid;
    Descriptor m_exit; // readable once the program has ended
};

// Starts `program` with `args`, its standard output on `outFd` and no input.
std::optional<Child> Spawn(const fs::path& program, const std::vector<std::string>& args, int outFd)
{
    std::vector<char*> argv;
    std::string argv0 = program.string();
    argv.push_back(argv0.data());
    std::vector<std::string> copies(args);
    for (std::string& arg : copies)
        argv.push_back(arg.data());
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    if (posix_spawn_file_actions_init(&actions) != 0)
        return std::nullopt;
    posix_spawn_file_actions_adddup2(&actions, outFd, STDOUT_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP);
    posix_spawnattr_setpgroup(&attributes, 0);
    pid_t pid = 0;
    const int error =
        posix_spawn(&pid, program.c_str(), &actions, &attributes, argv.data(), environ);
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
    if (error != 0)
        return std::nullopt;
    return Child(pid);
}

// The output file created anew, never through a link, above the standard
// descriptors so that making it the program's standard output always takes a
// real copy. Removed first (a folder in its place stays), so that whatever
// was there (a FIFO, a link, another user's file) is replaced.
Descriptor OpenOutput(const std::string& path)
{
    ::unlink(path.c_str());
    Descriptor fd = OpenRegularFile(path, O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW);
    if (!fd.IsOpen() || fd.Get() > STDERR_FILENO)
        return fd;
    return Descriptor(::fcntl(fd.Get(), F_DUPFD_CLOEXEC, STDERR_FILENO + 1));
}

} // namespace

CommandRunner::CommandRunner(const fs::path& fallbackPublicDir)
    : m_publicDir(PublicDirFromEnvironment(fallbackPublicDir))
{
}

CommandRunner::CommandRunner() : CommandRunner(DefaultPublicDir()) {}

RunOutcome CommandRunner::Run(const Command& command)
{
    const Descriptor out = OpenOutput(command.outputFile);
    if (!out.IsOpen())
        return RunOutcome::NoOutputFile;
    const auto program = FindProgram(command.program, m_publicDir);
    if (!program) {
        WriteLine(out.Get(), NotFoundLine(command, m_publicDir));
        return RunOutcome::Ran;
    }
    std::optional<Child> child = Spawn(*program, command.args, out.Get());
    if (!child) {
        WriteLine(out.Get(), "Impossible de lancer le programme " + command.program);
        return RunOutcome::Ran;
    }
    if (child->WaitEnd(UtilityTimeLimit(), m_waitHook))
        return RunOutcome::Ran;
    child->Stop(m_waitHook);
    return RunOutcome::TimedOut;
}
