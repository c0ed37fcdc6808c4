/*
 * Decides whether the steps can switch account (only when running as root), widens folder
 * permissions so that account can reach its folder, and plants links from a forked child that
 * drops to uid 65534 first.
 */
#include "OtherAccount.h"

#include "PrivateSlapd.h"

#include <grp.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

constexpr uid_t kNobody = 65534;

} // namespace

namespace other_account {

bool IsOther()
{
    // Only an effective uid of 0 can change its ids, so only then does the child drop to 65534.
    return ::geteuid() == 0;
}

void OpenTo(const fs::path& top, const fs::path& dir, bool shared)
{
    // all plus the sticky bit gives mode 1777: anyone may create files, but only an owner may
    // remove them.
    if (shared)
        fs::permissions(dir, fs::perms::all | fs::perms::sticky_bit);
    if (!IsOther())
        return;
    // A shared dir already grants everything, so the walk starts at its parent; it adds search
    // permission upward and stops at top or at the filesystem root.
    for (fs::path at = shared ? dir.parent_path() : dir; !at.empty(); at = at.parent_path()) {
        fs::permissions(at, fs::perms::others_exec, fs::perm_options::add);
        if (at == top || at == at.parent_path())
            break;
    }
}

bool PlantLink(const fs::path& target, const fs::path& link)
{
    const std::string from = target.string();
    const std::string at = link.string();
    const pid_t child = ::fork();
    if (child == 0) {
        // Only system calls between fork and exit: the test may have threads.
        const bool dropped = !IsOther() || (::setgroups(0, nullptr) == 0 &&
                                            ::setresgid(kNobody, kNobody, kNobody) == 0 &&
                                            ::setresuid(kNobody, kNobody, kNobody) == 0);
        ::_exit(dropped && ::symlink(from.c_str(), at.c_str()) == 0 ? 0 : 1);
    }
    // Status 0 means ids were dropped, or did not need to be, and the link was made; a child past
    // kProgramLimit is killed and counts as failure.
    return WaitChild(child, kProgramLimit) == 0;
}

} // namespace other_account
