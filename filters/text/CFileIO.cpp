/*
 * Owns the C file and keeps m_file null once it is closed, which each operation tests first. Put
 * and Finish work together: a failed write stays recorded until Finish reports it.
 */
#include "filters/text/CFileIO.h"

CFileIO::~CFileIO()
{
    // Named with its class because an override in a derived class can no longer run here.
    CFileIO::Close();
}

void CFileIO::Close()
{
    if (m_file != nullptr)
        std::fclose(m_file);
    m_file = nullptr;
}

int64_t CFileIO::Seek(int64_t offset, int origin)
{
    if (m_file == nullptr || fseeko(m_file, static_cast<off_t>(offset), origin) != 0)
        return -1;
    return ftello(m_file);
}

int64_t CFileIO::GetLength()
{
    if (m_file == nullptr)
        return -1;
    // The position is saved first, since measuring moves to the end.
    const off_t here = ftello(m_file);
    if (here < 0 || fseeko(m_file, 0, SEEK_END) != 0)
        return -1;
    const off_t size = ftello(m_file);
    return fseeko(m_file, here, SEEK_SET) == 0 ? size : -1;
}

int64_t CFileIO::GetPosition()
{
    return m_file != nullptr ? ftello(m_file) : -1;
}

bool CFileIO::Put(const void* bytes, size_t count)
{
    const bool written = m_file != nullptr && std::fwrite(bytes, 1, count, m_file) == count;
    m_failed = m_failed || !written;
    return written;
}

bool CFileIO::Finish()
{
    if (m_file == nullptr)
        return false;
    const bool flushed = std::fflush(m_file) == 0 && std::ferror(m_file) == 0;
    const bool closed = std::fclose(m_file) == 0;
    m_file = nullptr;
    return flushed && closed && !m_failed;
}
