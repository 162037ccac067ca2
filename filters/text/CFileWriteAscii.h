// Writes bytes into a file: each unit is one byte.
#pragma once

#include "filters/text/CFileIO.h"

class CFileWriteAscii : public CFileIO {
public:
    using CFileIO::CFileIO;
    bool ReadChar(uint32_t*) override { return false; }
    // The low 8 bits of the unit.
    bool WriteChar(uint32_t unit) override;
    bool IsUnicode() override { return false; }
    // count bytes from data, as they are.
    bool WriteBlock(const void* data, int32_t count) override;
};
