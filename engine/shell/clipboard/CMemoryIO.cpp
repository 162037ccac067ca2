/*
 * Reads and appends wide characters over a string that the caller owns and must keep alive until
 * Close. Reading follows m_position, while writing goes to the end and leaves the position alone.
 */
#include "engine/shell/clipboard/CMemoryIO.h"

CMemoryIO::~CMemoryIO()
{
    CMemoryIO::Close();
}

void CMemoryIO::Close()
{
    m_string = nullptr;
}

int64_t CMemoryIO::Seek(int64_t offset, int)
{
    m_position = offset;
    return m_position;
}

int64_t CMemoryIO::GetLength()
{
    return m_string != nullptr ? static_cast<int64_t>(m_string->size()) : 0;
}

bool CMemoryReadUni::ReadChar(uint32_t* unit)
{
    *unit = 0;
    // The terminating zero at index size() is the last character there is to read.
    if (m_string == nullptr || m_position < 0 || m_position > static_cast<int64_t>(m_string->size()))
        return false;
    *unit = static_cast<uint32_t>((*m_string)[static_cast<size_t>(m_position)]);
    // Moves on before the zero test: for a text of two characters the third read answers false and
    // leaves position 3, which the range check then refuses.
    ++m_position;
    return *unit != 0;
}

CMemoryWriteUni::~CMemoryWriteUni()
{
    CMemoryWriteUni::Close();
}

bool CMemoryWriteUni::ReadChar(uint32_t* unit)
{
    *unit = 0;
    return false;
}

bool CMemoryWriteUni::WriteChar(uint32_t unit)
{
    if (m_output == nullptr)
        return false;
    m_output->push_back(static_cast<wchar_t>(unit));
    return true;
}

bool CMemoryWriteUni::WriteBlock(const void* data, int32_t count)
{
    if (m_output == nullptr || count < 0 || (data == nullptr && count > 0))
        return false;
    const auto* chars = static_cast<const wchar_t*>(data);
    // Null data with count 0 gives an empty range, which appends nothing and still succeeds.
    m_output->append(chars, chars + count);
    return true;
}

void CMemoryWriteUni::Close()
{
    // Both pointers name the same string, so both are cleared; otherwise GetLength would still
    // read it after closing.
    m_output = nullptr;
    CMemoryIO::Close();
}
