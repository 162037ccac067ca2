/*
 * Implements the raw stream slots on a C library FILE. Open turns an open code into a file mode
 * and an access mode, and _Read and _Write then share m_lastOp to know when the C library needs
 * repositioning between them. Failures in opening, reading, writing and seeking set the last error
 * and may throw; the length calls simply answer -1 or false when the system call fails.
 */
#include "storage/stream/CKwzFile.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cwchar>

#include "foundation/KwzFile.h"
#include "foundation/KwzPlatform.h"
#include "storage/stream/KwzThrowMode.h"

namespace {

struct OpenMode {
    const wchar_t* fileMode;
    int accessMode;
};

OpenMode ModeOfCode(uint32_t code)
{
    switch (code) {
        case 0: return {L"rb", KWZ_ACCESS_READ};
        case 1:
        case 2: return {L"r+b", KWZ_ACCESS_READWRITE};
        case 3: return {L"w+b", KWZ_ACCESS_WRITE};
        case 5: return {L"rb", KWZ_ACCESS_READ};
        default: return {L"rb", KWZ_ACCESS_READWRITE};
    }
}

}  // namespace

CKwzFile::CKwzFile(const wchar_t* path, uint32_t openCode)
{
    if (path != nullptr)
        Open(path, openCode);
}

CKwzFile::~CKwzFile()
{
    // Close runs here because the base destructor could no longer reach this class's raw slots.
    try {
        // Without a file a codec may still run; it is finished all the same.
        if (m_file != nullptr)
            Close();
        else
            CKwzBufIO::Close();
    } catch (uint32_t) {
        // A failure while finishing the stream cannot leave a destructor.
    }
}

bool CKwzFile::Open(const wchar_t* path, uint32_t openCode)
{
    if (m_file != nullptr)
        Close();
    // The limit also guarantees that the copy into m_path below fits with its terminator.
    if (path == nullptr || std::wcslen(path) > kMaxPath) {
        _IntSetLastError(87);
        KwzThrowLastError();
        return false;
    }
    const OpenMode mode = ModeOfCode(openCode);
    std::FILE* file = _IntWfopen(path, mode.fileMode);
    if (file == nullptr) {
        _IntSetLastErrorFromSystem();
        KwzThrowLastError();
        return false;
    }
    m_file = file;
    m_lastOp = LastOp::None;
    SetAccessMode(mode.accessMode);
    std::wcscpy(m_path, path);
    return true;
}

int64_t CKwzFile::_Fail()
{
    _IntSetLastErrorFromSystem();
    KwzThrowLastError();
    return -1;
}

bool CKwzFile::_SwitchTo(LastOp op)
{
    // A seek of 0 from the current position keeps the place but satisfies the C library's rule.
    // After opening or seeking, the state is None and no extra seek is made.
    if (m_lastOp != LastOp::None && m_lastOp != op && std::fseek(m_file, 0, SEEK_CUR) != 0)
        return false;
    m_lastOp = op;
    return true;
}

int64_t CKwzFile::_Read(void* buffer, uint32_t count)
{
    if (m_file == nullptr || !_SwitchTo(LastOp::Read))
        return _Fail();
    if (count == 0)
        return 0;
    const size_t got = std::fread(buffer, 1, count, m_file);
    // A short count without an error is the end of the file and is returned as it is; a real error
    // is cleared so that later calls can go on.
    if (got < count && std::ferror(m_file)) {
        std::clearerr(m_file);
        return _Fail();
    }
    return static_cast<int64_t>(got);
}

int64_t CKwzFile::_Write(const void* data, uint32_t count)
{
    if (m_file == nullptr || !_SwitchTo(LastOp::Write))
        return _Fail();
    if (count == 0)
        return 0;
    const size_t written = std::fwrite(data, 1, count, m_file);
    if (written < count) {
        std::clearerr(m_file);
        return _Fail();
    }
    return static_cast<int64_t>(written);
}

int64_t CKwzFile::_Seek(long offset, int origin)
{
    if (m_file == nullptr)
        return _Fail();
    // Any origin other than 1 or 2 counts from the start.
    const int whence = origin == 1 ? SEEK_CUR : origin == 2 ? SEEK_END : SEEK_SET;
    if (fseeko(m_file, offset, whence) != 0)
        return _Fail();
    // The seek itself allows either a read or a write next.
    m_lastOp = LastOp::None;
    const off_t position = ftello(m_file);
    return position < 0 ? _Fail() : static_cast<int64_t>(position);
}

int64_t CKwzFile::_GetLength()
{
    if (m_file == nullptr)
        return -1;
    // Buffered bytes must reach the file first, or the size would miss them.
    std::fflush(m_file);
    struct stat status {};
    if (fstat(fileno(m_file), &status) != 0)
        return -1;
    return static_cast<int64_t>(status.st_size);
}

bool CKwzFile::_SetLength(unsigned long length)
{
    if (m_file == nullptr || length > static_cast<unsigned long>(INT64_MAX))
        return false;
    // The seek leaves the position at the new end, and the flush keeps buffered bytes from landing
    // after the cut.
    if (_Seek(static_cast<long>(length), 0) < 0)
        return false;
    std::fflush(m_file);
    return ftruncate(fileno(m_file), static_cast<off_t>(length)) == 0;
}

void CKwzFile::Close()
{
    if (m_file == nullptr)
        return;
    try {
        // The file must still be open here, since finishing a codec may write or seek; if that
        // throws, the file is closed before the failure passes on.
        CKwzBufIO::Close();
    } catch (...) {
        std::fclose(m_file);
        m_file = nullptr;
        throw;
    }
    std::fclose(m_file);
    m_file = nullptr;
}
