#include "netware/PublicDir.h"

#include "model/Text.h"

#include <cstdlib>
#include <string>
#include <system_error>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kPublicPrefix = "f:\\public\\";
constexpr std::string_view kExe = ".exe";

bool IsExecutable(const fs::path& path)
{
    std::error_code ec;
    return fs::is_regular_file(path, ec) && ::access(path.c_str(), X_OK) == 0;
}

std::optional<fs::path> FindOnPath(const std::string& name)
{
    const char* path = std::getenv("PATH");
    if (!path)
        return std::nullopt;
    std::string_view rest = path;
    while (!rest.empty()) {
        const auto colon = rest.find(':');
        const std::string_view dir = rest.substr(0, colon);
        // With no further colon the rest is emptied and the loop ends after this entry; "a::b"
        // gives an empty middle entry, which is skipped.
        rest = colon == std::string_view::npos ? std::string_view() : rest.substr(colon + 1);
        // An empty or relative entry would mean the working folder: never run
        // files from there.
        if (!dir.empty() && fs::path(dir).is_absolute() && IsExecutable(fs::path(dir) / name))
            return fs::path(dir) / name;
    }
    return std::nullopt;
}

} // namespace

fs::path DefaultPublicDir()
{
    std::error_code ec;
    // When the link cannot be read, ec is set and no folder is offered.
    const fs::path exeDir = fs::read_symlink("/proc/self/exe", ec).parent_path();
    if (ec)
        return {};
    for (const char* relative : {"../libexec/veillard", "../../utilities/bin"}) {
        const fs::path dir = (exeDir / relative).lexically_normal();
        if (IsExecutable(dir / "nlist"))
            return dir;
    }
    return {};
}

fs::path PublicDirFromEnvironment(const fs::path& fallback)
{
    const char* dir = std::getenv("VEILLARD_PUBLIC");
    return dir && *dir ? fs::path(dir) : fallback;
}

std::optional<fs::path> FindProgram(std::string_view program, const fs::path& publicDir)
{
    const bool inPublic = StartsWithNoCase(program, kPublicPrefix);
    // Example: "F:\PUBLIC\NLIST.EXE" is lowered to "nlist.exe" and then loses its suffix, giving
    // "nlist"; a bare name keeps any ".exe".
    std::string name = LowerCase(inPublic ? program.substr(kPublicPrefix.size()) : program);
    if (inPublic && name.ends_with(kExe))
        name.resize(name.size() - kExe.size());
    // A name with a slash or backslash left in it is refused, so the lookup stays a single file
    // within each folder searched.
    if (name.empty() || name.find_first_of("/\\") != std::string::npos)
        return std::nullopt;
    if (!publicDir.empty() && IsExecutable(publicDir / name))
        return publicDir / name;
    // A public-folder name never falls back to PATH.
    return inPublic ? std::nullopt : FindOnPath(name);
}
