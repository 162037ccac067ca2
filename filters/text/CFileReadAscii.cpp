/*
 * Gives one byte per call; end, error or closed file answer false.
 */
#include "filters/text/CFileReadAscii.h"

bool CFileReadAscii::ReadChar(uint32_t* unit)
{
    const int c = File() != nullptr ? std::fgetc(File()) : EOF;
    if (c == EOF)
        return false;
    *unit = static_cast<uint32_t>(c);
    return true;
}
