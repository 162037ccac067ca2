// A growable memory stream: content in a block of the C allocator, a multiple of 1024
// bytes grown by at least half its size, that can be handed to the caller (Detach) or
// shown as a temporary file (GetFilePath).
#pragma once

#include <cstdint>

#include "storage/stream/CKwzBufIO.h"

class CKwzMemFile : public CKwzBufIO {
public:
    static constexpr uint32_t kClosed = 0xFFFFFFFFu;
    static constexpr uint32_t kGrowStep = 1024;

    // With data the stream reads the caller's block, which it takes over (it must come
    // from the C allocator). Without data the stream stays closed until Create.
    explicit CKwzMemFile(void* data = nullptr, uint32_t size = 0);
    ~CKwzMemFile() override;

    // Frees any content and opens the stream empty in the access mode.
    void Create(int mode);
    // Closes the stream keeping its content and hands the block (exactly size bytes;
    // free it with free()) and its size to the caller. The stream is left closed.
    void* Detach(uint32_t* size);
    // Finishes the codec and protection of an open stream; then keeps the content
    // (shrunk to its size) or frees it. The stream is closed either way.
    void _Close(bool free);

    // An extension of at most 3 characters for GetFilePath; a longer one is ignored.
    void SetExtension(const wchar_t* extension);
    // Makes "gif" the default extension instead of "tmp".
    void SetImage(int32_t image) { m_image = image; }

    bool IsOpen() const { return m_capacity != kClosed; }
    // Bytes held by the content block; kClosed for a closed stream.
    uint32_t GetCapacity() const { return m_capacity; }
    const uint8_t* GetData() const { return m_data; }

    int64_t _Read(void* buffer, uint32_t count) override;
    int64_t _Write(const void* data, uint32_t count) override;
    int64_t _Seek(long offset, int origin) override;
    int64_t _GetLength() override { return m_size; }
    // Grows the content (new bytes are zero); never shrinks it.
    bool _SetLength(unsigned long length) override;
    void Close() override { _Close(false); }
    // Writes the content once into a new temporary file "mem..." and answers its path;
    // later calls answer the same path without writing again. Null on failure.
    const wchar_t* GetFilePath() override;

private:
    bool _CheckOpen();
    bool _Grow(int64_t length);
    // Marks the stream closed and keeps (shrunk) or frees the content.
    void _Settle(bool free);

    uint8_t* m_data = nullptr;
    int64_t m_position = 0;
    uint32_t m_capacity = kClosed;
    int64_t m_size = 0;
    int32_t m_image = 0;
    wchar_t m_tempPath[1024] = {};
    wchar_t m_extension[4] = {};
};
