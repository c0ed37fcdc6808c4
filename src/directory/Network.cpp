/*
 * Loads the simulated network's directory file into memory and appends messages to per-user
 * mailbox files. Load keeps every raw line, tracks the current container from bracketed headers,
 * and turns each parsable user line into a SimUser that remembers its line index. SetReception
 * later uses that index to replace only that line before writing the whole file through
 * WriteTextFileAtomic. FindNetworkDir picks the folder: an explicit environment path, or a
 * per-user copy of the shipped demo made once. The print helpers emit code page 850 with CR LF.
 */
#include "directory/Network.h"

#include "directory/DirectoryText.h"
#include "directory/Mailbox.h"
#include "model/Environment.h"
#include "netware/Clock.h"
#include "netware/CodePages.h"
#include "netware/ConnectionStamp.h"
#include "netware/TextFile.h"

#include <cstdio>
#include <ctime>
#include <fcntl.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

fs::path ExecutableDir()
{
    std::error_code ec;
    // On failure read_symlink leaves an empty path whose parent is empty too, so the first
    // candidate then rests on the relative demo path alone.
    return fs::read_symlink("/proc/self/exe", ec).parent_path();
}

std::optional<fs::path> ShippedDemo()
{
    // The folder beside the executable is tried before the source tree; the first holding a
    // regular directory file wins, and nullopt comes when neither does.
    for (const fs::path& dir :
         {ExecutableDir() / VEILLARD_DEMO_RELATIVE, fs::path(VEILLARD_DEMO_SOURCE)}) {
        std::error_code ec;
        if (fs::is_regular_file(dir / Network::kDirectoryFile, ec))
            return dir.lexically_normal();
    }
    return std::nullopt;
}

// Copies `from` to `to` through a temporary folder renamed into place, so
// that two utilities starting at once never see half a copy.
bool CopyOnce(const fs::path& from, const fs::path& to)
{
    std::error_code ec;
    fs::create_directories(to.parent_path(), ec);
    // The temporary name carries the process id, so two processes copying at once each work in
    // their own folder.
    const fs::path tmp = to.parent_path() / ("network.tmp" + std::to_string(::getpid()));
    fs::remove_all(tmp, ec);
    fs::copy(from, tmp, fs::copy_options::recursive, ec);
    if (!ec)
        fs::rename(tmp, to, ec);
    // When another process renamed its copy into place first, this rename fails and the leftover
    // is removed here; the check below then succeeds on the other process's copy.
    fs::remove_all(tmp, ec);
    return fs::is_regular_file(to / Network::kDirectoryFile, ec);
}

} // namespace

SimUser ToSimUser(const UserLine& user, const std::string& context, std::size_t line)
{
    SimUser sim;
    sim.matricule = user.matricule;
    sim.prenom = user.prenom;
    sim.nom = user.nom;
    sim.context = context;
    sim.accepts = user.accepts;
    sim.addresses.assign(user.addresses.begin(), user.addresses.end());
    sim.connections.assign(user.connections.begin(), user.connections.end());
    sim.line = line;
    // dn is not taken from a directory line and stays empty.
    return sim;
}

Network Network::At(const fs::path& dir)
{
    Network network;
    // No lines are read, so Users and Contexts stay empty and SetReception on such a Network
    // always fails its line check.
    network.m_dir = dir;
    return network;
}

Result<Network> Network::Load(const fs::path& dir)
{
    const auto text = ReadTextFile((dir / kDirectoryFile).string(), Links::NoFollow);
    if (!text)
        return Failure{UnreadableNetwork(dir / kDirectoryFile)};
    Network network;
    network.m_dir = dir;
    // The raw lines are kept untrimmed so that SetReception writes every other line back exactly
    // as read.
    for (std::string_view line : Split(*text, '\n'))
        network.m_lines.emplace_back(line);

    // The container of the lines that follow the last header, if any.
    const std::string* context = nullptr;
    // Liveness of connections is judged once, against the load time, for every line.
    const LiveConnections live(std::time(nullptr), ConnectionLimit());
    UserLine parsed;
    for (std::size_t i = 0; i < network.m_lines.size(); ++i) {
        const std::string_view line = Trim(network.m_lines[i]);
        if (line.empty() || line.front() == '#')
            continue;
        if (line.front() == '[' && line.back() == ']') {
            const std::string_view name = WithoutDot(Trim(line.substr(1, line.size() - 2)));
            // A header with an invalid name adds nothing, so FindContext returns null and the user
            // lines under it are reported and skipped until the next valid header.
            if (IsName(name, true) && !network.FindContext(name))
                network.m_contexts.emplace_back(name);
            // The pointer is looked up again after each push, since growing m_contexts may move
            // its strings; a repeated header points back to the first container of that name.
            context = network.FindContext(name);
            continue;
        }
        // User lines before any header are reported with their 1-based line number just like
        // unparsable ones.
        if (!ParseUserLine(line, live, parsed) || !context) {
            std::fprintf(stderr, "%s, ligne %zu ignoree\n", kDirectoryFile, i + 1);
            continue;
        }
        // i indexes m_lines, the same index SetReception uses to find the line again.
        network.m_users.push_back(ToSimUser(parsed, *context, i));
    }
    return network;
}

const std::string* Network::FindContext(std::string_view context) const
{
    return FindContextIn(m_contexts, context);
}

const SimUser* Network::FindUser(std::string_view matricule, std::string_view context) const
{
    // The first match wins; matricule and container compare without case, and the container's
    // leading dot is dropped.
    for (const SimUser& user : m_users)
        if (EqualNoCase(user.matricule, matricule) &&
            EqualNoCase(user.context, WithoutDot(context)))
            return &user;
    return nullptr;
}

Status Network::SetReception(const SimUser& user, bool accept)
{
    const fs::path file = m_dir / kDirectoryFile;
    // Edited by hand meanwhile, without the lock: another user's line is
    // never rewritten in its place.
    auto fields = user.line < m_lines.size() ? Split(m_lines[user.line], '|')
                                             : std::vector<std::string_view>();
    // Checked against the lines held since Load: fewer than four bar-separated fields, or another
    // matricule first, means the index no longer designates this user.
    if (fields.size() < 4 || !EqualNoCase(Trim(fields[0]), user.matricule))
        return Failure{"l'annuaire a chang\xE9 entre-temps, r\xE9"
                       "essayez : " +
                       file.string()};
    std::string line;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        if (i > 0)
            line += '|';
        // Only the fourth field is replaced: "jdupont | Jean | Dupont | oui | c" with accept false
        // becomes "jdupont | Jean | Dupont | non | c", the other fields kept byte for byte.
        line += i == 3 ? std::string(accept ? " oui " : " non ") : std::string(fields[i]);
    }
    m_lines[user.line] = line;
    std::string text;
    // The whole file is rebuilt from every held line joined with line feeds and written in one
    // call.
    for (std::size_t i = 0; i < m_lines.size(); ++i)
        text += (i > 0 ? "\n" : "") + m_lines[i];
    switch (WriteTextFileAtomic(file.string(), text, Links::NoFollow)) {
    case SaveResult::Saved:
        return Done{};
    case SaveResult::ReadOnly:
        return Failure{"l'annuaire est en lecture seule : " + file.string()};
    case SaveResult::Failed:
        break;
    }
    return Failure{"l'annuaire ne peut pas \xEAtre \xE9"
                   "crit : " +
                   file.string()};
}

fs::path Network::MailboxPath(const SimUser& user) const
{
    // Both parts are lowercased, so "JDUPONT" in "420.MONTVALOR" gives
    // boites/jdupont.420.montvalor.txt whatever case the caller used.
    return m_dir / kMailboxDir /
           (LowerAscii(user.matricule) + "." + LowerAscii(user.context) + ".txt");
}

Status Network::Deliver(const SimUser& to, std::string_view from,
                        std::string_view messageCp1252) const
{
    std::error_code ec;
    fs::create_directories(m_dir / kMailboxDir, ec);
    // The mailbox folder may be shared: a link planted there is never followed.
    std::string refusal;
    // O_APPEND puts each write at the file's end; no owner is required, so a mailbox created by
    // any account still accepts the line.
    const Descriptor mailbox =
        OpenUnlinked(MailboxPath(to), O_WRONLY | O_APPEND | O_CREAT, 0666, std::nullopt, refusal);
    // A refusal is reported as is; a file that merely fails to open falls through to the generic
    // message below.
    if (!refusal.empty())
        return Failure{refusal};
    // Each line gets a fresh id so a receiver can find it again after earlier lines are removed;
    // sender and text go from Windows-1252 to UTF-8.
    const std::string line =
        FormatMailboxLine(NewMessageId(), FormatTime(SystemClock().Seconds(), "%Y-%m-%d %H:%M:%S"),
                          Cp1252ToUtf8(from), Cp1252ToUtf8(messageCp1252));
    if (!mailbox.IsOpen() || !WriteAll(mailbox.Get(), ToTextMode(line)))
        return Failure{"la bo\xEEte de " + SafeName(to.matricule) + " est inaccessible."};
    return Done{};
}

std::optional<fs::path> FindNetworkDir(std::string& error)
{
    std::error_code ec;
    const std::string network = ProcessEnv("VEILLARD_NETWORK").value_or("");
    // A non-empty VEILLARD_NETWORK is used alone: when it is not a directory the call fails
    // instead of falling back to the demo.
    if (!network.empty()) {
        if (fs::is_directory(network, ec))
            return fs::path(network);
        error = std::string("R\xE9seau simul\xE9 introuvable : ") + network;
        return std::nullopt;
    }
    const auto state = StateDir();
    if (!state) {
        error = "Pas de dossier o\xF9 copier le r\xE9seau de d\xE9monstration (HOME)";
        return std::nullopt;
    }
    const fs::path copy = *state / "veillard" / "network";
    // An existing copy is reused so mailboxes and settings written there persist; the demo is
    // copied only when the copy lacks its directory file.
    if (fs::is_regular_file(copy / Network::kDirectoryFile, ec))
        return copy;
    const auto demo = ShippedDemo();
    if (!demo || !CopyOnce(*demo, copy)) {
        error = "R\xE9seau de d\xE9monstration introuvable ou impossible \xE0 copier vers " +
                copy.string();
        return std::nullopt;
    }
    return copy;
}

void PrintLines(const std::vector<std::string>& linesCp1252)
{
    std::vector<std::string> oem;
    for (const std::string& line : linesCp1252)
        oem.push_back(Cp1252ToCp850(line));
    PrintOemLines(oem);
}

void PrintOemLines(const std::vector<std::string>& linesCp850)
{
    for (const std::string& line : linesCp850) {
        const std::string bytes = line + "\r\n";
        std::fwrite(bytes.data(), 1, bytes.size(), stdout);
    }
    std::fflush(stdout);
}
