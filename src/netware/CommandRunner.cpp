#include "CommandRunner.h"

#include "CodePages.h"
#include "PublicDir.h"

#include <cerrno>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace fs = std::filesystem;

namespace {

// An open file descriptor, closed when it goes.
class Descriptor final
{
public:
    explicit Descriptor(int fd) : m_fd(fd) {}
    ~Descriptor()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int Get() const { return m_fd; }

private:
    int m_fd;
};

// One line as a utility would print it: code page 850, CR LF.
void WriteLine(int fd, const std::string& text)
{
    const std::string line = Cp1252ToCp850(text) + "\r\n";
    std::size_t done = 0;
    while (done < line.size()) {
        const ssize_t n = ::write(fd, line.data() + done, line.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return;
        done += static_cast<std::size_t>(n);
    }
}

std::string NotFoundLine(const Command& command, const fs::path& publicDir)
{
    std::string where = publicDir.empty() ? std::string("aucun dossier public") : publicDir.string();
    if (command.program.find('\\') == std::string::npos)
        where += " et dans PATH";
    return "Programme introuvable : " + command.program + " (cherch\xE9 dans " + where + ")";
}

// Starts `program` with `args`, its standard output on `outFd` and no input,
// and waits for it. False when it could not be started.
bool Spawn(const fs::path& program, const std::vector<std::string>& args, int outFd)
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
        return false;
    posix_spawn_file_actions_adddup2(&actions, outFd, STDOUT_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    pid_t pid = 0;
    const int error = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (error != 0)
        return false;
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    return true;
}

// The output file opened above the standard descriptors, so that making it
// the program's standard output always takes a real copy.
int OpenOutput(const std::string& path)
{
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd < 0 || fd > STDERR_FILENO)
        return fd;
    const int high = ::fcntl(fd, F_DUPFD_CLOEXEC, STDERR_FILENO + 1);
    ::close(fd);
    return high;
}

} // namespace

CommandRunner::CommandRunner(const fs::path& fallbackPublicDir)
    : m_publicDir(PublicDirFromEnvironment(fallbackPublicDir))
{
}

CommandRunner::CommandRunner()
    : CommandRunner(DefaultPublicDir())
{
}

void CommandRunner::Run(const Command& command)
{
    const Descriptor out(OpenOutput(command.outputFile));
    if (out.Get() < 0)
        return;
    const auto program = FindProgram(command.program, m_publicDir);
    if (!program)
        WriteLine(out.Get(), NotFoundLine(command, m_publicDir));
    else if (!Spawn(*program, command.args, out.Get()))
        WriteLine(out.Get(), "Impossible de lancer le programme " + command.program);
}
