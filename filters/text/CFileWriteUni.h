// Writes code points into a file as UTF-16 little-endian: a character beyond U+FFFF as
// its surrogate pair, a surrogate or a value beyond U+10FFFF as U+FFFD.
#pragma once

#include "filters/text/CFileIO.h"

class CFileWriteUni : public CFileIO {
public:
    using CFileIO::CFileIO;
    bool ReadChar(uint32_t*) override { return false; }
    bool WriteChar(uint32_t unit) override;
    bool IsUnicode() override { return true; }
    // count wide characters from data.
    bool WriteBlock(const void* data, int32_t count) override;
};
