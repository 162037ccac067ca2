// The binary record serialiser: a flat sequence of records, each a 32-bit header (tag,
// level, size) and its body, in which a record's level gives its depth in the object
// tree, so a reader can recognise and skip whole subtrees it does not know. It is the
// clipboard and undo form of the running program.
//
// Header word, little-endian: bits 0-9 tag, 10-19 level, 20-31 body size. A size field
// of 0xFFF means a second word with the body size follows (bodies of 4095 bytes and
// more); a body of 4094 bytes still fits in the header.
#pragma once

#include <cstdint>

#include "storage/archive/CKwzArchive.h"

class IKwzShapeMapperCtx;

class CKwzDataBlock : public CKwzArchive {
public:
    static constexpr int32_t kReadAheadSize = 10240;
    static constexpr uint32_t kLongSizeMark = 0xFFF;

    CKwzDataBlock();
    ~CKwzDataBlock() override;

    // Ends an open record (a written one is written out), returns to level 0, forgets a
    // peeked header and closes the archive.
    void Close() override;
    // Inside the current record: reads beyond its body give zeros and never bytes of the
    // next record; writes are buffered until EndRecord.
    int64_t _Read(void* buffer, uint32_t count) override;
    int64_t _Write(const void* data, uint32_t count) override;
    int64_t _Skip(int64_t count) override;
    // A record body is current, at least count of its bytes remain, and the data holds
    // them.
    bool _HasRemain(int64_t count) override;

    // Opens a record of that tag at the current level; its body is buffered.
    bool BeginRecord(uint32_t tag);
    // Writing: writes the header and the buffered body (false without an open record).
    // Reading: skips what is left of the body; false when the data ends inside it.
    bool EndRecord();
    // Takes the next header and answers its tag; 0 at the end of the data or on failure.
    // A tag other than a non-zero expected one fails with last error 6 (the header stays
    // taken); a header cut off by the end of the data fails with last error 11.
    uint32_t ReadRecord(uint32_t expected);
    // The tag of the next record without taking it (the stream is read once); 0 at the
    // end of the data.
    uint32_t PeekRecord();
    // Takes the next record and every following record of a deeper level; answers its
    // tag.
    uint32_t SkipRecord();
    void IncLevel() { ++m_level; }
    void DecLevel() { --m_level; }
    int32_t GetLevel() const { return m_level; }
    // Level and body size of the current record.
    uint32_t GetRecordLevel() const { return m_header.level; }
    uint32_t GetRecordSize() const { return m_header.size; }
    // Bytes of the current body not yet read.
    int64_t _GetRemainRecordSize() const;

    // The id mapper of the save or load in progress: kept for the serialisers, never
    // called, counted or owned here.
    IKwzShapeMapperCtx* GetShapeMapperCtx() const { return m_mapper; }
    void SetShapeMapperCtx(IKwzShapeMapperCtx* mapper) { m_mapper = mapper; }

private:
    struct RecordHeader {
        uint16_t tag = 0;
        uint16_t level = 0xFFFF;
        uint32_t size = 0;
        int64_t start = -1;
    };
    enum class HeaderState : uint8_t { Read, End, Truncated };

    HeaderState _ReadHeader(RecordHeader& header);
    void _ResetState();

    uint8_t* m_record = nullptr;
    int32_t m_recordCapacity = 0;
    RecordHeader m_header;
    // A header read ahead by PeekRecord, held apart from the current record's.
    RecordHeader m_peekHeader;
    HeaderState m_peekState = HeaderState::End;
    int32_t m_level = 0;
    bool m_open = false;
    bool m_peeked = false;
    IKwzShapeMapperCtx* m_mapper = nullptr;
};
