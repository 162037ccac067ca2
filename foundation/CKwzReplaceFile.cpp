#include "foundation/CKwzReplaceFile.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "foundation/KwzFile.h"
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
        m_file = _IntWfopen(m_sibling, L"wbx");
        if (m_file == nullptr && errno != EEXIST)
            return;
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
    struct stat status {};
    if (ok && _IntWstat(m_target, &status) == 0 && fchmod(fileno(m_file), status.st_mode & 07777) != 0)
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
