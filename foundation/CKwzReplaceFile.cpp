#include "foundation/CKwzReplaceFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include "foundation/KwzFile.h"
#include "foundation/KwzFileMode.h"
#include "foundation/KwzPlatform.h"

CKwzReplaceFile::CKwzReplaceFile(const wchar_t* target) : m_target(target)
{
    // A random name, created exclusively, so nothing that already exists is overwritten.
    for (int attempt = 0; attempt < 8 && m_file == nullptr; ++attempt) {
        _GUID guid{};
        if (_IntCoCreateGuid(&guid) != KWZ_S_OK)
            return;
        if (!m_sibling.Format(L"%s.~%08x%04x.tmp", target, guid.Data1, guid.Data2))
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
