/*
 * Builds a small network for end-to-end tests: a net folder under the current working folder
 * holding reseau.txt, which lists users under two contexts. The constructor points the environment
 * values at that folder and at the logon of prof01. Mailboxes are later read back from net/boites
 * by matricule and context.
 */
#include "DemoNetwork.h"

#include "model/Text.h"

#include <filesystem>

namespace {

// UTF-8, as the network files are written.
const char* const kReseau = R"([MONTVALOR]

[PROFESSEURS.MONTVALOR]
prof01 | Demo | Professeur | oui | 172.21.1.236
prof02 | Hélène | Côté | oui | 172.21.1.227

[420.MONTVALOR]
4200001 | Zoé | Gagné | oui | 172.19.11.44
4200002 |  | Roy | non | 20523712:50047C4522
4200003 | Luc | Noël | oui | 10.1.2.3
4200004 | Ana | Bé | oui |
)";

std::string NetworkDir()
{
    return (std::filesystem::current_path() / "net").string();
}

std::string MakeNetwork()
{
    const std::string dir = NetworkDir();
    std::filesystem::create_directories(dir);
    WriteBytes(std::filesystem::path(dir) / "reseau.txt", kReseau);
    return dir;
}

} // namespace

// Members are built in declaration order, so m_dir exists before MakeNetwork runs in m_network's
// initializer.
SmallNetwork::SmallNetwork()
    : m_network("VEILLARD_NETWORK", MakeNetwork()), m_user("USERNAME", "prof01"),
      m_context("CN", "PROFESSEURS.MONTVALOR"), m_name("FN", "Demo Professeur")
{
}

std::string SmallNetwork::Mailbox(const std::string& matricule, const std::string& context) const
{
    // Mailboxes are named in lower case.
    const std::string name = LowerCase(matricule + context + ".txt");
    // For example, "4200001" and ".420.MONTVALOR" read net/boites/4200001.420.montvalor.txt.
    return ReadBytes(std::filesystem::path(NetworkDir()) / "boites" / name);
}
