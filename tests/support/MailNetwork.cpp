/*
 * Builds a network folder in a temporary working folder and points the environment at it and at
 * the utilities folder, then runs the real command runner as a chosen logon. Each run sets
 * USERNAME and CN only while it lasts, and reads the utility's answer back from log.txt in the
 * working folder.
 */
#include "MailNetwork.h"

#include "netware/CommandRunner.h"
#include "netware/Commands.h"

namespace {

// Each bracketed line opens a context; user lines list matricule, first name, last name, accept
// flag and address, with ab002 left without one.
const char kNetwork[] = "[MONTVALOR]\n"
                        "[PROFESSEURS.MONTVALOR]\n"
                        "prof01 | Demo | Professeur | oui | 172.21.1.236\n"
                        "prof02 | H\xC3\xA9l\xC3\xA8ne | C\xC3\xB4t\xC3\xA9 | oui | 172.21.1.227\n"
                        "[420.MONTVALOR]\n"
                        "ab001 | \xC3\x89milie | Tremblay | oui | 172.19.11.44\n"
                        "ab002 | Luc | Dupont | oui |\n";

std::string MakeNetwork(const std::filesystem::path& dir)
{
    std::filesystem::create_directories(dir);
    WriteBytes(dir / "reseau.txt", kNetwork);
    return dir.string();
}

// Runs a stand-in in the working folder; its answer is in log.txt.
std::string Run(const Command& command, const char* user, const char* context)
{
    const ScopedEnv logon("USERNAME", user);
    const ScopedEnv own("CN", context);
    CommandRunner().Run(command);
    return ReadBytes("log.txt");
}

} // namespace

// m_dir is declared first in the class, so it is already built when the other initializers use its
// path.
MailNetwork::MailNetwork()
    : m_network("VEILLARD_NETWORK", MakeNetwork(m_dir.Path() / "net")),
      m_public("VEILLARD_PUBLIC", VEILLARD_UTILITIES_BIN_DIR),
      m_state("XDG_STATE_HOME", (m_dir.Path() / "state").string())
{
}

bool MailNetwork::Send(const std::string& messageCp1252, const std::string& to, const char* from)
{
    // The search starts at index 1 to skip the leading dot: ".ab001.420.MONTVALOR" finds the dot
    // at 6, giving name substr(1, 5) = "ab001" and context ".420.MONTVALOR" with its dot kept.
    const auto dot = to.find('.', 1);
    const std::string answer =
        Run(SendCommand(messageCp1252, to.substr(1, dot - 1), to.substr(dot)), from,
            "PROFESSEURS.MONTVALOR");
    return answer.find("\x82t\x82 envoy\x82") != std::string::npos; // code page 850
}

void MailNetwork::SetReception(bool accept, const char* matricule, const char* context)
{
    Run(ReceptionCommand(accept), matricule, context);
}
