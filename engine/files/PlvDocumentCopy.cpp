#include "engine/files/PlvDocumentCopy.h"

#include <sys/stat.h>

#include "foundation/KwzFile.h"
#include "foundation/KwzPathVar.h"

namespace {
// The read, write and execute bits of owner, group and others.
constexpr mode_t kPermissionBits = 0777;
}  // namespace

bool PlvCopyKeepingMode(const wchar_t* source, const wchar_t* target)
{
    char from[KWZ_EXPANDED_PATH_SIZE * 4];
    struct stat status {};
    if (source == nullptr || target == nullptr || !KwzPathToMultiByte(source, from, sizeof(from)) ||
        ::stat(from, &status) != 0)
        return false;
    return _IntCopyFileNoFollow(target, source, status.st_mode & kPermissionBits);
}
