#include "foundation/KwzFileMode.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>

#include "foundation/KwzFile.h"

namespace {

constexpr mode_t kNewDocumentMode = 0644;
constexpr mode_t kUsualMask = 022;

// The mask as the kernel reports it: reading it with umask() would change it for a moment
// under every other thread.
mode_t CurrentMask()
{
    std::FILE* status = std::fopen("/proc/self/status", "re");
    if (status == nullptr)
        return kUsualMask;
    char line[128];
    unsigned mask = kUsualMask;
    while (std::fgets(line, sizeof line, status) != nullptr)
        if (std::sscanf(line, "Umask: %o", &mask) == 1)
            break;
    std::fclose(status);
    return static_cast<mode_t>(mask) & 0777;
}

}  // namespace

mode_t KwzNewFileMode()
{
    return kNewDocumentMode & ~CurrentMask();
}

bool KwzTakeFileMode(int descriptor, const wchar_t* target)
{
    struct stat status {};
    if (target == nullptr || _IntWstat(target, &status) != 0 || !S_ISREG(status.st_mode))
        return fchmod(descriptor, KwzNewFileMode()) == 0;
    // The owner first: a change of owner clears the set-user and set-group bits, which
    // the mode then puts back.
    mode_t mode = status.st_mode & 07777;
    // A group that cannot be kept gets none of the old group's rights.
    if (fchown(descriptor, status.st_uid, status.st_gid) != 0 &&
        fchown(descriptor, static_cast<uid_t>(-1), status.st_gid) != 0)
        mode &= ~static_cast<mode_t>(S_IRWXG | S_ISGID);
    return fchmod(descriptor, mode) == 0;
}

bool KwzTakeFileModeAt(const wchar_t* path, const wchar_t* target)
{
    const int descriptor = _IntWopen(path, O_RDONLY | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (descriptor < 0)
        return false;
    const bool taken = KwzTakeFileMode(descriptor, target);
    close(descriptor);
    return taken;
}
