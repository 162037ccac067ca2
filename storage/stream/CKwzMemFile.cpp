#include "storage/stream/CKwzMemFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <cwchar>

#include "foundation/KwzFile.h"
#include "foundation/KwzPathVar.h"
#include "foundation/KwzPlatform.h"
#include "storage/stream/KwzThrowMode.h"

namespace {

// Numbers the temporary files of memory streams; the name follows from the number.
uint32_t g_tempFileCounter = 0;
// Names already taken (by an earlier run or another process) are passed over.
constexpr int kTempNameAttempts = 256;
// The largest content: its block, rounded up to the growth step, must stay below kClosed.
constexpr int64_t kMaxContent = static_cast<int64_t>(CKwzMemFile::kClosed) - CKwzMemFile::kGrowStep + 1;

bool WriteAll(int descriptor, const uint8_t* data, int64_t size)
{
    while (size > 0) {
        const ssize_t written = _IntWrite(descriptor, data, static_cast<size_t>(size));
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        data += written;
        size -= written;
    }
    return true;
}

}  // namespace

CKwzMemFile::CKwzMemFile(void* data, uint32_t size)
{
    if (data != nullptr) {
        m_data = static_cast<uint8_t*>(data);
        m_capacity = size;
        m_size = size;
        SetAccessMode(KWZ_ACCESS_READ);
    }
}

CKwzMemFile::~CKwzMemFile()
{
    try {
        _Close(true);
    } catch (uint32_t) {
        // A failure while finishing the stream cannot leave a destructor.
    }
    if (m_tempPath[0] != L'\0')
        _IntWunlink(m_tempPath);
}

void CKwzMemFile::Create(int mode)
{
    std::free(m_data);
    m_data = nullptr;
    m_capacity = 0;
    m_size = 0;
    m_position = 0;
    SetAccessMode(mode);
}

void* CKwzMemFile::Detach(uint32_t* size)
{
    _Close(false);
    void* data = m_data;
    if (size != nullptr)
        *size = static_cast<uint32_t>(m_size);
    m_data = nullptr;
    m_size = 0;
    m_position = 0;
    return data;
}

void CKwzMemFile::_Close(bool free)
{
    if (IsOpen()) {
        // The codec's last bytes still reach the content while the stream is open.
        try {
            CKwzBufIO::Close();
        } catch (...) {
            _Settle(free);
            throw;
        }
    }
    _Settle(free);
}

void CKwzMemFile::_Settle(bool free)
{
    const bool wasOpen = IsOpen();
    const uint32_t capacity = m_capacity;
    m_capacity = kClosed;
    if (free) {
        std::free(m_data);
        m_data = nullptr;
        m_position = 0;
        m_size = 0;
    } else if (m_data == nullptr || m_size == 0) {
        // realloc to 0 bytes would free the block: a fresh empty block is kept instead.
        std::free(m_data);
        m_data = static_cast<uint8_t*>(std::malloc(0));
    } else if (wasOpen && m_size < capacity) {
        if (void* shrunk = std::realloc(m_data, static_cast<size_t>(m_size)))
            m_data = static_cast<uint8_t*>(shrunk);
    }
}

void CKwzMemFile::SetExtension(const wchar_t* extension)
{
    if (extension == nullptr) {
        m_extension[0] = L'\0';
        return;
    }
    if (std::wcslen(extension) > 3)
        return;
    std::wcscpy(m_extension, extension);
}

bool CKwzMemFile::_CheckOpen()
{
    if (IsOpen())
        return true;
    _IntSetLastError(_IntMapSystemError(87));
    KwzThrowLastError();
    return false;
}

bool CKwzMemFile::_Grow(int64_t length)
{
    if (length < m_size)
        return true;
    if (length > static_cast<int64_t>(m_capacity)) {
        if (length > kMaxContent) {
            _IntSetLastError(2);
            KwzThrowLastError();
            return false;
        }
        // At least half the present block more each time, so that a stream written in
        // small pieces is copied a bounded number of times, not once per kilobyte.
        const auto rounded = [](int64_t n) { return (n + kGrowStep - 1) / kGrowStep * kGrowStep; };
        int64_t capacity = rounded(std::max<int64_t>(length, m_capacity + int64_t{m_capacity} / 2));
        if (capacity > kMaxContent)
            capacity = rounded(length);
        void* grown = std::realloc(m_data, static_cast<size_t>(capacity));
        if (grown == nullptr) {
            _IntSetLastError(2);
            KwzThrowLastError();
            return false;
        }
        m_data = static_cast<uint8_t*>(grown);
        m_capacity = static_cast<uint32_t>(capacity);
    }
    m_size = length;
    return true;
}

int64_t CKwzMemFile::_Read(void* buffer, uint32_t count)
{
    if (!_CheckOpen())
        return -1;
    if (m_position >= m_size || count == 0)
        return 0;
    const int64_t n = std::min<int64_t>(count, m_size - m_position);
    std::memcpy(buffer, m_data + m_position, static_cast<size_t>(n));
    m_position += n;
    return n;
}

int64_t CKwzMemFile::_Write(const void* data, uint32_t count)
{
    if (!_CheckOpen())
        return -1;
    if (count == 0)
        return 0;
    if (!_Grow(m_position + count))
        return -1;
    std::memcpy(m_data + m_position, data, count);
    m_position += count;
    return count;
}

int64_t CKwzMemFile::_Seek(long offset, int origin)
{
    if (!_CheckOpen())
        return -1;
    int64_t base = 0;
    switch (origin) {
        case 0: base = 0; break;
        case 1: base = m_position; break;
        case 2: base = m_size; break;
        default: return -1;
    }
    int64_t target = 0;
    if (__builtin_add_overflow(base, static_cast<int64_t>(offset), &target) || target < 0 || target > m_size)
        return -1;
    m_position = target;
    return target;
}

bool CKwzMemFile::_SetLength(unsigned long length)
{
    if (!_CheckOpen())
        return false;
    if (length > static_cast<unsigned long>(kMaxContent)) {
        _IntSetLastError(2);
        KwzThrowLastError();
        return false;
    }
    const int64_t oldSize = m_size;
    if (!_Grow(static_cast<int64_t>(length)))
        return false;
    if (m_size > oldSize)
        std::memset(m_data + oldSize, 0, static_cast<size_t>(m_size - oldSize));
    return true;
}

const wchar_t* CKwzMemFile::GetFilePath()
{
    if (m_tempPath[0] != L'\0')
        return m_tempPath;
    const wchar_t* extension = m_extension[0] != L'\0' ? m_extension : m_image != 0 ? L"gif" : L"tmp";
    for (int attempt = 0; attempt < kTempNameAttempts; ++attempt) {
        if (++g_tempFileCounter == 0)
            ++g_tempFileCounter;
        wchar_t path[KWZ_EXPANDED_PATH_SIZE];
        if (_IntGetTempFileName(nullptr, L"mem", g_tempFileCounter, extension, path) == 0)
            return nullptr;
        if (attempt == 0 && !_IntEnsureFileDirectory(path))
            return nullptr;
        // The name is predictable, so it is only ever a new file of our own: never one
        // that exists already, and never through a planted link.
        const int descriptor = _IntWopen(path, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (descriptor < 0) {
            if (errno == EEXIST)
                continue;
            return nullptr;
        }
        const bool written = WriteAll(descriptor, m_data, m_size);
        const bool closed = _IntClose(descriptor) == 0;
        if (!written || !closed) {
            _IntWunlink(path);
            return nullptr;
        }
        std::wcscpy(m_tempPath, path);
        return m_tempPath;
    }
    return nullptr;
}
