/*
 * Runs a private slapd in its own folder: it fills a config template, makes a certificate chain
 * when TLS is wanted, loads the LDIF with slapadd, then starts slapd on a local socket and, unless
 * socket-only, on randomly drawn local ports. Readiness is judged by connecting to the socket, and
 * a start that ends early is retried on new ports. Children go through Spawn, which ties them to
 * this process's life, and WaitChild, which kills them past a limit. The destructor stops the
 * server and removes the folder.
 */
#include "PrivateSlapd.h"

#include "TempDir.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <random>
#include <stdexcept>
#include <thread>
#include <vector>

namespace fs = std::filesystem;

// Searching resumes after the inserted text, so a replacement containing the pattern is not
// rescanned: "/a/b" with "/" to "%2F" gives "%2Fa%2Fb".
std::string ReplaceAll(std::string text, const std::string& from, const std::string& to)
{
    for (auto pos = text.find(from); pos != std::string::npos;
         pos = text.find(from, pos + to.size()))
        text.replace(pos, from.size(), to);
    return text;
}

std::string SocketUri(const fs::path& dir)
{
    return "ldapi://" + ReplaceAll((dir / "s").string(), "/", "%2F");
}

namespace {

// Starts `argv` with its output in `log`; the child dies with this process.
pid_t Spawn(const std::vector<std::string>& argv, const fs::path& log)
{
    // execv takes a null-terminated array of char pointers into the strings of argv.
    std::vector<char*> args;
    for (const std::string& a : argv)
        args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    const pid_t parent = ::getpid();
    const pid_t pid = ::fork();
    if (pid != 0)
        return pid;
    ::prctl(PR_SET_PDEATHSIG, SIGKILL);
    // If the parent died before prctl took effect, the death signal would never come, so the child
    // ends itself.
    if (::getppid() != parent)
        ::_exit(127);
    // stdout and stderr share one appended log; the dup2 copies do not keep O_CLOEXEC, so they
    // survive the exec.
    const int fd = ::open(log.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
    if (fd >= 0) {
        ::dup2(fd, 1);
        ::dup2(fd, 2);
    }
    ::execv(args[0], args.data());
    ::_exit(127);
}

// The connect succeeds only once slapd accepts on the socket, which is the signal that it is
// ready.
bool Answers(const fs::path& socketPath)
{
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    socketPath.string().copy(address.sun_path, sizeof address.sun_path - 1);
    const bool ok = ::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    ::close(fd);
    return ok;
}

// Ports for the server's TCP addresses are drawn below the kernel's
// ephemeral range (32768 and up by default), which it never hands out on its
// own: only another test's server can want the same one, and then slapd
// fails to bind (it says so only in its debug output) and ends, and the
// server starts again on others.
constexpr int kFirstPort = 12000;
constexpr int kPortCount = 20000;
constexpr int kStartTries = 8;

// Ports fall in 12000 to 31999; the generator is seeded once and kept for the whole process.
int RandomPort()
{
    static std::mt19937 random{std::random_device{}()};
    return kFirstPort + static_cast<int>(random() % kPortCount);
}

} // namespace

// Polls every 10 ms until the child ends or the limit passes; returns its exit code only for a
// normal exit, and -1 for a bad pid, a timeout (after the child is killed and reaped) or death by
// a signal.
int WaitChild(pid_t pid, std::chrono::milliseconds limit)
{
    if (pid <= 0)
        return -1;
    const auto deadline = std::chrono::steady_clock::now() + limit;
    int status = 0;
    pid_t ended = 0;
    while ((ended = ::waitpid(pid, &status, WNOHANG)) == 0 &&
           std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    if (ended == 0) {
        ::kill(pid, SIGKILL); // cannot be ignored: the wait below ends
        ::waitpid(pid, &status, 0);
        return -1;
    }
    return ended == pid && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Waits up to kProgramLimit, whereas StartProgram returns the pid and leaves the wait to its
// caller.
int RunProgram(const std::vector<std::string>& argv, const fs::path& log)
{
    return WaitChild(Spawn(argv, log), kProgramLimit);
}

pid_t StartProgram(const std::vector<std::string>& argv, const fs::path& log)
{
    return Spawn(argv, log);
}

namespace {

// The log is appended to, so a failure message may also hold earlier runs' output.
void OpenSsl(const fs::path& dir, std::vector<std::string> args)
{
    args.insert(args.begin(), "/usr/bin/openssl");
    if (RunProgram(args, dir / "openssl.log") != 0)
        throw std::runtime_error("openssl failed: " + ReadBytes(dir / "openssl.log"));
}

} // namespace

// A self-signed certificate valid two days; its key is left next to it as name.key for signing.
fs::path MakeCertificateAuthority(const fs::path& dir, const std::string& name)
{
    const fs::path pem = dir / (name + ".pem");
    OpenSsl(dir, {"req", "-x509", "-newkey", "rsa:2048", "-nodes", "-keyout",
                  (dir / (name + ".key")).string(), "-out", pem.string(), "-days", "2", "-subj",
                  "/CN=" + name});
    return pem;
}

// mkdtemp fills in the Xs in place; m_listen must be set before Create, which reads it.
PrivateSlapd::PrivateSlapd(const std::string& ldif, Listen listen)
{
    std::string pattern = "/tmp/veillard-slapd-XXXXXX";
    if (!::mkdtemp(pattern.data()))
        throw std::runtime_error("mkdtemp failed");
    m_dir = pattern;
    m_listen = listen;
    Create(ldif, "");
}

PrivateSlapd::PrivateSlapd(const std::string& ldif, const fs::path& dir,
                           const std::string& extraConfig)
    : m_dir(dir)
{
    Create(ldif, extraConfig);
}

// The config must exist before slapadd, which reads it; on any failure the server and folder are
// removed here, because a throwing constructor runs no destructor.
void PrivateSlapd::Create(const std::string& ldif, const std::string& extraConfig)
{
    m_uri = SocketUri(m_dir);
    try {
        fs::create_directory(m_dir / "data");
        if (m_listen == Listen::Tls)
            MakeCertificate();
        WriteConfig(extraConfig);
        if (!ldif.empty())
            Load(ldif);
        StartOnFreePorts();
    } catch (...) {
        Stop();
        fs::remove_all(m_dir);
        throw;
    }
}

// The error_code overload keeps the destructor from throwing.
PrivateSlapd::~PrivateSlapd()
{
    Stop();
    std::error_code ec;
    fs::remove_all(m_dir, ec);
}

void PrivateSlapd::WriteConfig(const std::string& extraConfig) const
{
    // The TLS directives are spliced in just before "database mdb", so they land in the global
    // section; extraConfig goes at the very end.
    std::string text = ReadBytes(VEILLARD_SLAPD_TEMPLATE);
    text = ReplaceAll(text, "@LDAP_SCHEMA_DIR@", "/etc/ldap/schema");
    text = ReplaceAll(text, "@VEILLARD_SCHEMA@", VEILLARD_SCHEMA_FILE);
    text = ReplaceAll(text, "@DIR@", m_dir.string());
    text = ReplaceAll(text, "@UID@", std::to_string(::geteuid()));
    text = ReplaceAll(text, "@SUFFIX@", kSuffix);
    text = ReplaceAll(text, "@ROOTDN@", kRootDn);
    text = ReplaceAll(text, "@ROOTPW@", "essai");
    if (m_listen == Listen::Tls) {
        const std::string tls = "TLSCACertificateFile " + CaFile().string() +
                                "\nTLSCertificateFile " + (m_dir / "server.pem").string() +
                                "\nTLSCertificateKeyFile " + (m_dir / "server.key").string() +
                                "\n\ndatabase mdb";
        text = ReplaceAll(text, "\ndatabase mdb", "\n" + tls);
    }
    WriteBytes(m_dir / "slapd.conf", text + extraConfig);
}

// A certificate for 127.0.0.1 from a certificate authority of its own.
void PrivateSlapd::MakeCertificate() const
{
    MakeCertificateAuthority(m_dir, "ca");
    WriteBytes(m_dir / "ext.cnf", "subjectAltName=IP:127.0.0.1,DNS:localhost\n");
    OpenSsl(m_dir,
            {"req", "-newkey", "rsa:2048", "-nodes", "-keyout", (m_dir / "server.key").string(),
             "-out", (m_dir / "server.csr").string(), "-subj", "/CN=127.0.0.1"});
    OpenSsl(m_dir, {"x509", "-req", "-in", (m_dir / "server.csr").string(), "-CA",
                    CaFile().string(), "-CAkey", (m_dir / "ca.key").string(), "-CAcreateserial",
                    "-out", (m_dir / "server.pem").string(), "-days", "2", "-extfile",
                    (m_dir / "ext.cnf").string()});
}

void PrivateSlapd::Load(const std::string& ldif) const
{
    WriteBytes(m_dir / "load.ldif", ldif);
    const int status = RunProgram({"/usr/sbin/slapadd", "-q", "-f", (m_dir / "slapd.conf").string(),
                                   "-l", (m_dir / "load.ldif").string()},
                                  m_dir / "slapadd.log");
    if (status != 0)
        throw std::runtime_error("slapadd failed: " + ReadBytes(m_dir / "slapadd.log"));
}

// Socket-only mode has no ports to clash, so one failure is final; otherwise new ports are drawn
// for up to kStartTries starts.
void PrivateSlapd::StartOnFreePorts()
{
    for (int tries = 1;; ++tries) {
        if (m_listen != Listen::Socket)
            DrawPorts();
        if (TryStart())
            return;
        if (m_listen == Listen::Socket || tries == kStartTries)
            throw std::runtime_error("slapd did not start: " + ReadBytes(m_dir / "slapd.log"));
    }
}

// Two distinct ports are drawn; m_tlsUri is set only in Tls mode.
void PrivateSlapd::DrawPorts()
{
    const int tcp = RandomPort();
    int tls = RandomPort();
    while (tls == tcp)
        tls = RandomPort();
    m_tcpUri = "ldap://127.0.0.1:" + std::to_string(tcp);
    if (m_listen == Listen::Tls)
        m_tlsUri = "ldaps://127.0.0.1:" + std::to_string(tls);
}

// Does nothing while running and draws no new ports, so a restarted server keeps the addresses
// clients already hold.
void PrivateSlapd::Start()
{
    if (m_pid > 0)
        return;
    if (!TryStart())
        throw std::runtime_error("slapd did not start: " + ReadBytes(m_dir / "slapd.log"));
}

bool PrivateSlapd::TryStart()
{
    std::error_code ec;
    fs::remove(m_dir / "slapd.log", ec); // each start's own words
    // slapd listens in the order of its addresses, and gives up at the first
    // it cannot have: with the socket last, a socket that answers means every
    // port is its own.
    std::string uris;
    for (const std::string* uri : {&m_tcpUri, &m_tlsUri})
        if (!uri->empty())
            uris += *uri + " ";
    std::vector<std::string> argv = {
        "/usr/sbin/slapd", "-d", "0", "-f", (m_dir / "slapd.conf").string(), "-h", uris + m_uri};
    if (::geteuid() == 0)
        argv.insert(argv.end(), {"-u", "root", "-g", "root"}); // never drop to the openldap account
    m_pid = Spawn(argv, m_dir / "slapd.log");
    // Up to 1000 checks 10 ms apart, about ten seconds.
    for (int tries = 0; tries < 1000; ++tries) {
        if (Answers(m_dir / "s"))
            return true;
        int status = 0;
        // An exited slapd, for instance one that could not bind a port, is reaped here so the
        // caller can try again at once.
        if (m_pid < 0 || ::waitpid(m_pid, &status, WNOHANG) == m_pid) {
            m_pid = -1;
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    // Still running but silent: it is stopped so a retry does not leave it behind.
    Stop();
    return false;
}

// SIGTERM lets slapd close down; WaitChild kills it if that takes over five seconds.
void PrivateSlapd::Stop()
{
    if (m_pid <= 0)
        return;
    ::kill(m_pid, SIGTERM);
    WaitChild(m_pid, std::chrono::seconds(5));
    m_pid = -1;
}

void PrivateSlapd::Restart()
{
    Stop();
    Start();
}

// SIGKILL ends slapd with no shutdown of its own.
void PrivateSlapd::Kill()
{
    if (m_pid <= 0)
        return;
    ::kill(m_pid, SIGKILL);
    WaitChild(m_pid, std::chrono::seconds(5));
    m_pid = -1;
}

// The counter is shared by every instance, so each call writes a new file holding the dn and
// password on two lines, readable by the owner only.
fs::path PrivateSlapd::Secret(const std::string& dn, const std::string& password) const
{
    static int count = 0;
    const fs::path path = m_dir / ("secret" + std::to_string(++count));
    WriteBytes(path, dn + "\n" + password + "\n");
    fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write);
    return path;
}
