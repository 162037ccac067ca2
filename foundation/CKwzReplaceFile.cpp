#include "foundation/CKwzReplaceFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "foundation/KwzConvert.h"
#include "foundation/KwzFile.h"
#include "foundation/KwzFileMode.h"
#include "foundation/KwzPlatform.h"

namespace {

// The links a chain may hold, as many as the system follows in one path.
constexpr int kMaxLinks = 40;
constexpr size_t kPathBytes = 1024;

// The file a save to the path writes: the path itself, or the file at the end of the
// chain of symbolic links it names (a relative target read from its link's folder),
// whether a file is there yet or not; so the link stays a link and its file gets the
// new content. False when a path does not convert or the chain does not end.
bool LinkedFile(const wchar_t* path, CKwzStringW& file)
{
    char bytes[kPathBytes];
    if (path == nullptr || !KwzPathToMultiByte(path, bytes, sizeof bytes))
        return false;
    std::string current = bytes;
    struct stat status {};
    int links = 0;
    for (; lstat(current.c_str(), &status) == 0 && S_ISLNK(status.st_mode); ++links) {
        if (links == kMaxLinks)
            return false;
        char target[kPathBytes];
        const ssize_t length = readlink(current.c_str(), target, sizeof target);
        if (length <= 0 || static_cast<size_t>(length) >= sizeof target)
            return false;
        std::string next(target, static_cast<size_t>(length));
        const size_t slash = current.rfind('/');
        if (next[0] != '/' && slash != std::string::npos)
            next = current.substr(0, slash + 1) + next;
        current = std::move(next);
    }
    if (links == 0) {
        file = path;
        return true;
    }
    std::wstring wide;
    if (!_IntIconvToWide("UTF-8", current.data(), current.size(), wide))
        return false;
    file = wide.c_str();
    return true;
}

}  // namespace

CKwzReplaceFile::CKwzReplaceFile(const wchar_t* target)
{
    if (!LinkedFile(target, m_target))
        return;
    // A random name, created exclusively, so nothing that already exists is overwritten.
    for (int attempt = 0; attempt < 8 && m_file == nullptr; ++attempt) {
        _GUID guid{};
        if (_IntCoCreateGuid(&guid) != KWZ_S_OK)
            return;
        if (!m_sibling.Format(L"%s.~%08x%04x.tmp", static_cast<const wchar_t*>(m_target), guid.Data1, guid.Data2))
            return;
        // Owner-only while it is written: its own mode comes with Commit.
        const int descriptor = _IntWopen(m_sibling, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (descriptor < 0 && errno != EEXIST)
            return;
        if (descriptor < 0)
            continue;
        m_file = fdopen(descriptor, "wb");
        if (m_file == nullptr) {
            close(descriptor);
            _IntWunlink(m_sibling);
            return;
        }
    }
}

CKwzReplaceFile::~CKwzReplaceFile()
{
    Discard();
}

bool CKwzReplaceFile::Commit(bool written)
{
    if (m_file == nullptr)
        return false;
    bool ok = written;
    if (ok && !KwzTakeFileMode(fileno(m_file), m_target))
        ok = false;
    // On disk before the rename, so a crash cannot leave an empty file under the name.
    if (std::fflush(m_file) != 0 || std::ferror(m_file) != 0 || fsync(fileno(m_file)) != 0)
        ok = false;
    if (std::fclose(m_file) != 0)
        ok = false;
    m_file = nullptr;
    if (ok && _IntWrename(m_sibling, m_target) != 0)
        ok = false;
    if (!ok)
        _IntWunlink(m_sibling);
    return ok;
}

void CKwzReplaceFile::Discard()
{
    if (m_file == nullptr)
        return;
    std::fclose(m_file);
    m_file = nullptr;
    _IntWunlink(m_sibling);
}
