#pragma once

#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

// A slapd of a test's own: a temporary folder holds its configuration (the
// project's slapd.conf.in), its data and its ldapi:// socket. The server runs
// as a child of the test, not detached, and is stopped by its PID when the
// object goes, even when the test fails; if the test process dies, the
// kernel stops it. The account running the test administers it over
// SASL EXTERNAL.
// `text` with every `from` replaced by `to`, for the configuration templates.
std::string ReplaceAll(std::string text, const std::string& from, const std::string& to);
// The ldapi:// URI of the server whose socket is `dir`/s.
std::string SocketUri(const std::filesystem::path& dir);

class PrivateSlapd final
{
public:
    static constexpr const char* kSuffix = "o=MONTVALOR";
    static constexpr const char* kRootDn = "cn=admin,o=MONTVALOR";

    enum class Listen {
        Socket,   // its ldapi:// socket alone
        Tls,      // and free ports of 127.0.0.1: ldap:// with StartTLS, ldaps://
        PlainTcp, // and a free port of 127.0.0.1, ldap:// without TLS
    };

    // Loads `ldif` with slapadd, then starts the server and waits until it
    // answers. With Listen::Tls its certificate comes from a certificate
    // authority made for it (CaFile()), naming 127.0.0.1.
    // std::runtime_error, with slapd's or openssl's own words, when it cannot.
    explicit PrivateSlapd(const std::string& ldif, Listen listen = Listen::Socket);
    // A server in `dir`, a folder the caller made, with `extraConfig`
    // appended to its slapd.conf; with `ldif` empty it starts empty.
    PrivateSlapd(const std::string& ldif, const std::filesystem::path& dir,
                 const std::string& extraConfig);
    ~PrivateSlapd();
    PrivateSlapd(const PrivateSlapd&) = delete;
    PrivateSlapd& operator=(const PrivateSlapd&) = delete;

    const std::string& Uri() const { return m_uri; }
    const std::string& TcpUri() const { return m_tcpUri; }
    const std::string& TlsUri() const { return m_tlsUri; }
    std::filesystem::path CaFile() const { return m_dir / "ca.pem"; }
    const std::filesystem::path& Dir() const { return m_dir; }
    pid_t Pid() const { return m_pid; }

    // An owner-only secret file for a simple bind as `dn`.
    std::filesystem::path Secret(const std::string& dn, const std::string& password) const;
    // Stops the server now; the socket then refuses connections.
    void Stop();
    // Starts it again on the same data and addresses, after Stop.
    void Restart();
    // Kills it at once (SIGKILL), as a crash or a power cut would.
    void Kill();
    // Starts it again over its data after Stop or Kill, and waits until it
    // answers.
    void Start();

private:
    void Create(const std::string& ldif, const std::string& extraConfig);
    void WriteConfig(const std::string& extraConfig) const;
    void MakeCertificate() const;
    void Load(const std::string& ldif) const;
    // Starts the server, on new free ports when it listens on TCP ones.
    void StartOnFreePorts();
    void DrawPorts();
    // Starts the server and waits until it answers; false when it ended
    // before, or did not answer in time.
    bool TryStart();

    std::filesystem::path m_dir;
    Listen m_listen = Listen::Socket;
    std::string m_uri;
    std::string m_tcpUri;
    std::string m_tlsUri;
    pid_t m_pid = -1;
};

// Makes, with openssl, a certificate authority named `name` in `dir`:
// <name>.pem and <name>.key. std::runtime_error when it cannot.
std::filesystem::path MakeCertificateAuthority(const std::filesystem::path& dir,
                                               const std::string& name);

// The longest a program run by a test may take.
constexpr std::chrono::seconds kProgramLimit{60};

// Waits for the child `pid` at most `limit`, then kills it; its exit status,
// -1 when it ended by a signal, was killed or was not a child.
int WaitChild(pid_t pid, std::chrono::milliseconds limit);

// Runs `argv` (a program path first) with its output in `log` and waits, at
// most kProgramLimit; its exit status, -1 when it could not run or was killed.
int RunProgram(const std::vector<std::string>& argv, const std::filesystem::path& log);
// Starts `argv` with its output in `log`, without waiting; its PID. The
// child is killed if the test process dies.
pid_t StartProgram(const std::vector<std::string>& argv, const std::filesystem::path& log);
