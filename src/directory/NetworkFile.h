#pragma once

#include "directory/Result.h"
#include "netware/ConnectionStamp.h"
#include "netware/Descriptor.h"

#include <cstddef>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// One user line of reseau.txt read in place: its fields, trimmed.
struct UserLine
{
    std::string_view matricule;
    std::string_view prenom;
    std::string_view nom;
    bool accepts = true;
    std::vector<std::string_view> connections; // as stored, expired ones too
    std::vector<std::string_view> addresses;   // of the live connections
};

// Fills `user` from a trimmed line that is neither blank, a comment nor a
// header, keeping the addresses that `live` says are live; false when the
// line is not a valid user line.
bool ParseUserLine(std::string_view line, const LiveConnections& live, UserLine& user);

// The line that says the network's reseau.txt at `file` cannot be read.
std::string UnreadableNetwork(const std::filesystem::path& file);

// The container of `contexts` named `context` (leading dot optional, any
// case); null when there is none.
const std::string* FindContextIn(const std::vector<std::string>& contexts,
                                 std::string_view context);

// reseau.txt read without loading its users: the containers, and where the
// lines listed under each of them lie in the file. Users are then read in
// one streaming pass over those lines, so the memory used does not grow with
// the size of the network.
class NetworkFile final
{
public:
    // The failure says so when the file cannot be read.
    static Result<NetworkFile> Open(const std::filesystem::path& file);

    // Containers in the order of the file.
    const std::vector<std::string>& Contexts() const { return m_contexts; }
    // The container named `context` (leading dot optional, any case).
    const std::string* FindContext(std::string_view context) const;

    // Calls `onUser` with each valid user line of the container `context`
    // (one of Contexts()), or of every container when it is null, in the
    // order of the file, until it returns false; only with the lines that
    // may hold `matricule` (any case) when it is not empty. `line` counts
    // from 0. With `warn`, invalid lines are reported on standard error.
    // False when the file cannot be read.
    using UserVisitor =
        std::function<bool(const UserLine& user, const std::string& context, std::size_t line)>;
    bool VisitUsers(const std::string* context, bool warn, const UserVisitor& onUser,
                    std::string_view matricule = {}) const;

private:
    // The lines between two headers, all listed under one container (none
    // when `context` is npos).
    struct Block
    {
        std::size_t begin = 0; // byte offsets in the file
        std::size_t end = 0;
        std::size_t firstLine = 0;
        std::size_t context = 0;
    };

    void AddHeader(std::string_view header, std::size_t offset, std::size_t length,
                   std::size_t line);

    // Kept open, so that both passes read the same file even when a change
    // replaces it meanwhile.
    Descriptor m_fd;
    std::size_t m_size = 0; // when opened: sizes the reads

    std::vector<std::string> m_contexts;
    std::vector<Block> m_blocks;
};
