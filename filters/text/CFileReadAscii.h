// Reads a file byte by byte: each unit is one byte, 0 to 255.
#pragma once

#include "filters/text/CFileIO.h"

class CFileReadAscii : public CFileIO {
public:
    using CFileIO::CFileIO;
    bool ReadChar(uint32_t* unit) override;
    bool WriteChar(uint32_t) override { return false; }
    bool IsUnicode() override { return false; }
    bool WriteBlock(const void*, int32_t) override { return false; }
};
