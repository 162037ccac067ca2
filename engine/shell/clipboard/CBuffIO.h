// A character stream whose units are the stream's own: wide characters for the memory
// streams, bytes for files. The clipboard's text exchange and the text file filters
// read and write through it.
#pragma once

#include <cstdint>

class CBuffIO {
public:
    // A concrete stream closes itself when it is destroyed.
    virtual ~CBuffIO() = default;
    // The next unit into *unit; false at the end, with nothing read.
    virtual bool ReadChar(uint32_t* unit) = 0;
    virtual bool WriteChar(uint32_t unit) = 0;
    // Detaches the stream from its store.
    virtual void Close() = 0;
    // Moves the position; answers the new one.
    virtual int64_t Seek(int64_t offset, int origin) = 0;
    virtual bool IsUnicode() = 0;
    // Writes count units of the stream's kind from data.
    virtual bool WriteBlock(const void* data, int32_t count) = 0;
    // The length of the store in units.
    virtual int64_t GetLength() = 0;
    virtual int64_t GetPosition() { return 0; }
};
