// reseau.txt as the stand-ins read it: a file anyone who edits the network
// folder may have damaged.
#include "FuzzCheck.h"
#include "directory/Network.h"
#include "directory/NetworkFile.h"

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

namespace fs = std::filesystem;

namespace {

// A folder of this process's own for the file under test, removed at exit.
struct TempFolder
{
    TempFolder()
    {
        std::string pattern = (fs::temp_directory_path() / "veillard-fuzz-XXXXXX").string();
        const char* made = ::mkdtemp(pattern.data());
        FUZZ_CHECK(made != nullptr);
        path = made;
    }
    ~TempFolder()
    {
        std::error_code ec;
        fs::remove_all(path, ec);
    }
    fs::path path;
};

const fs::path& Folder()
{
    static const TempFolder folder;
    return folder.path;
}

void Write(const fs::path& file, const std::string& bytes)
{
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const fs::path file = Folder() / Network::kDirectoryFile;
    Write(file, std::string(reinterpret_cast<const char*>(data), size));

    // The whole file loaded and the file read as a stream agree: the same
    // containers, the same users in the same order, each in a container.
    const auto network = Network::Load(Folder());
    const auto stream = NetworkFile::Open(file);
    FUZZ_CHECK(network && stream);
    FUZZ_CHECK(network->Contexts() == stream->Contexts());
    std::size_t count = 0;
    const bool read = stream->VisitUsers(
        nullptr, false, [&](const UserLine& user, const std::string& context, std::size_t line) {
            FUZZ_CHECK(count < network->Users().size());
            const SimUser& loaded = network->Users()[count++];
            FUZZ_CHECK(loaded.matricule == user.matricule && loaded.context == context);
            FUZZ_CHECK(loaded.line == line && loaded.accepts == user.accepts);
            FUZZ_CHECK(network->FindContext(context) != nullptr);
            return true;
        });
    FUZZ_CHECK(read && count == network->Users().size());

    // A switch rewrites its user's setting and nothing else of the network.
    if (network->Users().empty())
        return 0;
    auto changed = Network::Load(Folder());
    const SimUser first = network->Users().front();
    FUZZ_CHECK(changed->SetReception(first, !first.accepts));
    const auto reread = Network::Load(Folder());
    FUZZ_CHECK(reread && reread->Users().size() == network->Users().size());
    FUZZ_CHECK(reread->Contexts() == network->Contexts());
    for (std::size_t i = 0; i < reread->Users().size(); ++i) {
        const SimUser& before = network->Users()[i];
        const SimUser& after = reread->Users()[i];
        FUZZ_CHECK(after.matricule == before.matricule && after.context == before.context);
        FUZZ_CHECK(after.accepts == (i == 0 ? !before.accepts : before.accepts));
        FUZZ_CHECK(after.addresses == before.addresses);
    }
    return 0;
}
