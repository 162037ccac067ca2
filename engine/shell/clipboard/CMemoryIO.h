// Character streams over a wide string that the caller keeps: the reader walks a text
// up to its terminating zero, the writer appends to a string.
#pragma once

#include <cstdint>
#include <string>

#include "engine/shell/clipboard/CBuffIO.h"

class CMemoryIO : public CBuffIO {
public:
    ~CMemoryIO() override;
    // Forgets the string.
    void Close() override;
    // The position becomes the offset, whatever the origin.
    int64_t Seek(int64_t offset, int origin) override;
    // The string's length in characters; 0 once closed.
    int64_t GetLength() override;
    int64_t GetPosition() override { return m_position; }

protected:
    explicit CMemoryIO(const std::wstring* text) : m_string(text) {}
    const std::wstring* m_string;
    int64_t m_position = 0;
};

class CMemoryReadUni : public CMemoryIO {
public:
    explicit CMemoryReadUni(const std::wstring& text) : CMemoryIO(&text) {}
    // The character at the position, then one on; false for the terminating zero, with
    // the position still moving on. Outside the string (a position before its start or
    // past its zero, or a closed stream) nothing is read: false with *unit 0.
    bool ReadChar(uint32_t* unit) override;
    bool WriteChar(uint32_t) override { return false; }
    bool IsUnicode() override { return true; }
    bool WriteBlock(const void*, int32_t) override { return false; }
};

class CMemoryWriteUni : public CMemoryIO {
public:
    explicit CMemoryWriteUni(std::wstring& output) : CMemoryIO(&output), m_output(&output) {}
    ~CMemoryWriteUni() override;
    bool ReadChar(uint32_t* unit) override;
    // Both append at the end of the string, whatever the position, and answer true;
    // false once closed.
    bool WriteChar(uint32_t unit) override;
    bool IsUnicode() override { return true; }
    // count wide characters from data, zero characters included; a negative count
    // writes nothing and answers false.
    bool WriteBlock(const void* data, int32_t count) override;
    void Close() override;

private:
    std::wstring* m_output;
};
