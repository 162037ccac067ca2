/*
 * Passes bytes to the inherited Put; an empty block succeeds without a write, even with null data.
 */
#include "filters/text/CFileWriteAscii.h"

bool CFileWriteAscii::WriteChar(uint32_t unit)
{
    const auto byte = static_cast<unsigned char>(unit & 0xFF);
    return Put(&byte, 1);
}

bool CFileWriteAscii::WriteBlock(const void* data, int32_t count)
{
    if (count < 0 || (data == nullptr && count > 0))
        return false;
    return count == 0 || Put(data, static_cast<size_t>(count));
}
