#pragma once

#include <filesystem>
#include <string>

// Steps of an attack made by another account than the test's: "nobody"
// (65534) when the test runs as root, which then also opens the folders the
// attack works in to it; else the test's own account, since an ordinary user
// cannot switch (what is planted is refused all the same, whoever owns it).
namespace other_account {

// Whether the steps run as another account than the test's.
bool IsOther();

// Lets the other account reach `dir` and every folder above it up to
// `top` (search permission only) and, with `shared`, create files in `dir`
// as in a shared folder (mode 1777).
void OpenTo(const std::filesystem::path& top, const std::filesystem::path& dir, bool shared);

// Plants a symbolic link `link` leading to `target`; false when it could not.
bool PlantLink(const std::filesystem::path& target, const std::filesystem::path& link);

} // namespace other_account
