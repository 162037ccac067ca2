// Reads a Unicode text file as code points: UTF-16 (little-endian, or big-endian after
// the mark FE FF) with each surrogate pair joined into one character, or UTF-8. A lone
// surrogate, an invalid or cut UTF-8 sequence and any value beyond U+10FFFF come out as
// U+FFFD, and no byte after a broken sequence is lost.
#pragma once

#include "filters/text/CFileIO.h"

class CFileReadUni : public CFileIO {
public:
    // How the file's bytes are read.
    enum class Units { Utf8, Utf16 };

    // The file is read from where it stands. unicode is what IsUnicode answers.
    CFileReadUni(std::FILE* file, bool unicode, bool bigEndian, Units units)
        : CFileIO(file), m_unicode(unicode), m_bigEndian(bigEndian), m_units(units)
    {
    }

    bool ReadChar(uint32_t* unit) override;
    bool WriteChar(uint32_t) override { return false; }
    bool IsUnicode() override { return m_unicode; }
    bool WriteBlock(const void*, int32_t) override { return false; }

    Units GetUnits() const { return m_units; }
    bool IsBigEndian() const { return m_bigEndian; }

private:
    bool _ReadUtf16(uint32_t* character);
    bool _ReadUtf8(uint32_t* character);
    // The next 16-bit unit, or the one put back; false at the end.
    bool _NextUnit(uint32_t* unit);
    // The next byte, or the one put back; -1 at the end.
    int _NextByte();

    bool m_unicode;
    bool m_bigEndian;
    Units m_units;
    // A unit or byte read ahead that belongs to the next character; -1 for none.
    int64_t m_pending = -1;
};
