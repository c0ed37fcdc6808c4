#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

// Where the utilities of the program's f:\public\ folder are found.

// The folder of the stand-in utilities shipped with the program, found from
// the running executable: ../libexec/veillard beside an installed program,
// ../../utilities/bin in the build tree; empty when neither holds them.
std::filesystem::path DefaultPublicDir();

// $VEILLARD_PUBLIC when it is set and not empty, otherwise `fallback`.
std::filesystem::path PublicDirFromEnvironment(const std::filesystem::path& fallback);

// The executable that runs for `program` as a command line names it:
// "f:\public\NAME.exe" is NAME (lower case) in `publicDir`; a bare name is
// looked up in `publicDir` first, then along $PATH. nullopt when none exists.
std::optional<std::filesystem::path> FindProgram(std::string_view program,
                                                 const std::filesystem::path& publicDir);
