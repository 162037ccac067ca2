/*
 * Packs tagged, levelled records into a byte stream and takes them apart again. On the writing
 * side a body is collected in memory between BeginRecord and EndRecord, because its size stands in
 * the header in front of it. On the reading side ReadRecord takes a header, _Read and _Skip stay
 * inside the body it announces, and EndRecord drops what is left so that the stream stands at the
 * next header. Both sides share m_header; a header looked at early by PeekRecord waits in
 * m_peekHeader until ReadRecord takes it.
 */
#include "storage/archive/CKwzDataBlock.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <cstring>

#include "foundation/KwzPlatform.h"
#include "storage/stream/KwzThrowMode.h"

namespace {

// Tag and level have ten bits each in the header word, so 1023 is the largest value of either that
// survives.
constexpr uint32_t kFieldMask = 0x3FF;
constexpr int32_t kFirstRecordCapacity = 256;

}  // namespace

CKwzDataBlock::CKwzDataBlock() : CKwzArchive(nullptr, kReadAheadSize) {}

CKwzDataBlock::~CKwzDataBlock()
{
    try {
        Close();
    } catch (uint32_t) {
        // A failure while writing the last record cannot leave a destructor.
    }
    std::free(m_record);
}

void CKwzDataBlock::_ResetState()
{
    m_header = RecordHeader{};
    m_open = false;
    m_level = 0;
    m_peeked = false;
}

void CKwzDataBlock::Close()
{
    // EndRecord may throw while it writes the last body; the state is still reset and the base
    // closed before the exception goes on.
    try {
        if (m_open)
            EndRecord();
    } catch (...) {
        _ResetState();
        CKwzArchive::Close();
        throw;
    }
    _ResetState();
    CKwzArchive::Close();
}

int64_t CKwzDataBlock::_GetRemainRecordSize() const
{
    return m_header.start + static_cast<int64_t>(m_header.size) - GetPosition();
}

int64_t CKwzDataBlock::_Read(void* buffer, uint32_t count)
{
    auto* out = static_cast<uint8_t*>(buffer);
    const int64_t remain = m_header.size != 0 ? std::max<int64_t>(_GetRemainRecordSize(), 0) : 0;
    const auto take = static_cast<uint32_t>(std::min<int64_t>(count, remain));
    // With 3 body bytes left, a read of 8 zeroes the last 5 here, reads 3 and answers 3.
    if (take < count)
        std::memset(out + take, 0, count - take);
    if (take == 0)
        return 0;
    const int64_t got = _BufRead(out, take);
    if (got >= 0 && got < take)
        std::memset(out + got, 0, take - static_cast<uint32_t>(got));
    return got;
}

int64_t CKwzDataBlock::_Write(const void* data, uint32_t count)
{
    if (count == 0)
        return 0;
    const int64_t needed = static_cast<int64_t>(m_header.size) + count;
    if (needed > m_recordCapacity) {
        // Grown geometrically, so a body written value by value costs linear time.
        const int64_t capacity = std::min<int64_t>(
            std::max<int64_t>({needed, static_cast<int64_t>(m_recordCapacity) * 2, kFirstRecordCapacity}), INT32_MAX);
        // The result goes to its own pointer, since a failed realloc leaves the old block valid
        // and m_record must keep it.
        void* grown = needed <= INT32_MAX ? std::realloc(m_record, static_cast<size_t>(capacity)) : nullptr;
        if (grown == nullptr) {
            _IntSetLastError(2);
            KwzThrowLastError();
            return 0;
        }
        m_record = static_cast<uint8_t*>(grown);
        m_recordCapacity = static_cast<int32_t>(capacity);
    }
    std::memcpy(m_record + m_header.size, data, count);
    m_header.size += count;
    return count;
}

int64_t CKwzDataBlock::_Skip(int64_t count)
{
    if (m_header.size == 0 || count <= 0)
        return 0;
    return _BufSkip(std::min(count, std::max<int64_t>(_GetRemainRecordSize(), 0)));
}

bool CKwzDataBlock::_HasRemain(int64_t count)
{
    // Nothing is always there, also in an empty record (a list of zero items).
    if (count <= 0)
        return true;
    return m_header.size != 0 && _GetRemainRecordSize() >= count && CKwzArchive::_HasRemain(count);
}

bool CKwzDataBlock::BeginRecord(uint32_t tag)
{
    m_open = true;
    m_header.level = static_cast<uint16_t>(m_level);
    m_header.tag = static_cast<uint16_t>(tag);
    m_header.size = 0;
    return true;
}

bool CKwzDataBlock::EndRecord()
{
    if (IsStoring()) {
        // Without an open record there is nothing to write: a header made up here would
        // read back as a record of its own.
        if (!m_open)
            return false;
        const uint32_t size = m_header.size;
        // Tag 66, level 1 and size 22 give 0x42 | 0x400 | 0x1600000 = 0x1600442.
        const uint32_t word =
            (m_header.tag & kFieldMask) | ((m_header.level & kFieldMask) << 10) | (std::min(size, kLongSizeMark) << 20);
        bool ok = _WriteRawDWord(word);
        if (ok && size >= kLongSizeMark)
            ok = _WriteRawDWord(size);
        m_header.start = GetPosition();
        // Cleared before the body goes out: should that write throw, a later Close finds no open
        // record and does not write it twice.
        m_header.tag = 0;
        m_header.size = 0;
        m_open = false;
        if (ok && size != 0)
            ok = CKwzArchive::_Write(m_record, size) == static_cast<int64_t>(size);
        return ok;
    }
    const int64_t remain = m_header.size != 0 ? _GetRemainRecordSize() : 0;
    m_header.size = 0;
    m_open = false;
    if (remain <= 0)
        return true;
    // _Skip would do nothing here, because the size is already 0.
    const int64_t skipped = _BufSkip(remain);
    if (skipped == remain)
        return true;
    // The data ended inside the body: the record was cut off or announced a false size.
    if (skipped >= 0) {
        _IntSetLastError(11);
        KwzThrowLastError();
    }
    return false;
}

CKwzDataBlock::HeaderState CKwzDataBlock::_ReadHeader(RecordHeader& header)
{
    header = RecordHeader{0, 0, 0, GetPosition()};
    const int64_t before = GetPosition();
    bool complete = false;
    const uint32_t word = _ReadRawDWord(&complete);
    // An unmoved position means that no byte was left, a regular end; one to three bytes are a
    // header cut off.
    if (!complete)
        return GetPosition() == before ? HeaderState::End : HeaderState::Truncated;
    uint32_t size = word >> 20;
    if (size >= kLongSizeMark) {
        size = _ReadRawDWord(&complete);
        if (!complete)
            return HeaderState::Truncated;
    }
    header.tag = static_cast<uint16_t>(word & kFieldMask);
    header.level = static_cast<uint16_t>((word >> 10) & kFieldMask);
    header.size = size;
    header.start = GetPosition();
    return HeaderState::Read;
}

uint32_t CKwzDataBlock::ReadRecord(uint32_t expected)
{
    HeaderState state = m_peekState;
    if (m_peeked) {
        m_header = m_peekHeader;
    } else {
        state = _ReadHeader(m_header);
    }
    m_peeked = false;
    if (state == HeaderState::Truncated) {
        m_header.size = 0;
        _IntSetLastError(11);
        KwzThrowLastError();
        return 0;
    }
    if (expected != 0 && expected != m_header.tag) {
        _IntSetLastError(6);
        KwzThrowLastError();
        return 0;
    }
    if (state == HeaderState::End)
        return 0;
    m_level = m_header.level;
    m_open = true;
    return m_header.tag;
}

uint32_t CKwzDataBlock::PeekRecord()
{
    // End the current record first: the header is read from where the stream stands, and inside a
    // body those would be body bytes.
    if (!m_peeked) {
        m_peekState = _ReadHeader(m_peekHeader);
        m_peeked = true;
    }
    return m_peekState == HeaderState::Read ? m_peekHeader.tag : 0;
}

uint32_t CKwzDataBlock::SkipRecord()
{
    const uint32_t tag = ReadRecord(0);
    const uint16_t level = m_header.level;
    EndRecord();
    for (;;) {
        PeekRecord();
        // The state is tested, not the tag, because 0 is also a possible tag. For levels 1, 2, 3,
        // 2, 1 the loop takes the first four records and leaves the last one peeked.
        if (m_peekState != HeaderState::Read || m_peekHeader.level <= level)
            break;
        ReadRecord(0);
        EndRecord();
    }
    return tag;
}
