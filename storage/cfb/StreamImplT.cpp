/*
 * Reads, writes and seeks within one stream by walking its chain of big or small blocks. The
 * constructor fixes the chain and a size bounded by it, and separate read and write positions move
 * over that extent. In a file being written, bytes staged in the storage take precedence over the
 * chain, and the first write or resize stages them. In a file opened for reading, writes go
 * straight to the blocks and cannot lengthen the stream.
 */
#include "storage/cfb/StreamImplT.h"

#include <algorithm>
#include <cstring>

namespace POLE {

template <typename T>
const std::wstring StreamImplT<T>::null_path;

template <typename T>
StreamImplT<T>::StreamImplT(StorageIOT<T>* io, DirEntryT<T>* entry) : m_io(io), m_entry(entry)
{
    if (m_io == nullptr || m_entry == nullptr)
        return;
    // The declared size picks the table; the chain then bounds the size. A chain that
    // cannot be followed keeps what was collected, and a block outside the file ends
    // it, so a damaged entry can never make the stream longer than the blocks it has.
    const bool small = isSmall();
    if (small)
        m_io->follow_small_block_table(m_entry->start(), m_chain);
    else
        m_io->follow_big_block_table(m_entry->start(), m_chain);
    const auto outside = std::find_if(m_chain.begin(), m_chain.end(), [this, small](uint64_t block) {
        return small ? !m_io->small_block_in_file(block) : !m_io->sector_in_file(block);
    });
    // Everything from the first outside block on is dropped, even blocks that lie in the file,
    // because chain places must match stream offsets without a gap.
    m_chain.erase(outside, m_chain.end());
    const uint64_t blockSize = small ? m_io->small_block_size() : m_io->big_block_size();
    // A stream in big sectors that declares 5000 bytes but has only 3 sectors of 512 is 1536 bytes
    // long here.
    m_size = std::min<uint64_t>(m_entry->size(), m_chain.size() * blockSize);
}

template <typename T>
int64_t StreamImplT<T>::read(unsigned char* data, int64_t maxlen)
{
    const int64_t got = read(m_pos, data, maxlen);
    m_pos += static_cast<uint64_t>(got);
    return got;
}

// The buffer is looked up on each call and not kept, since a deletion can drop it and another
// stream over the same entry can stage it.
template <typename T>
const std::vector<unsigned char>* StreamImplT<T>::staged() const
{
    return m_io != nullptr && m_entry != nullptr && m_io->writable() ? m_io->content(m_entry->index()) : nullptr;
}

template <typename T>
uint64_t StreamImplT<T>::size() const
{
    if (m_io != nullptr && m_entry != nullptr && m_io->writable()) {
        // A deleted entry holds nothing any more.
        if (!m_entry->valid())
            return 0;
        if (const std::vector<unsigned char>* bytes = staged())
            return bytes->size();
    }
    return m_size;
}

// Reads at a given position without moving m_pos. The answer is shorter than asked at the end of
// the stream or where a block cannot be read in full.
template <typename T>
int64_t StreamImplT<T>::read(uint64_t pos, unsigned char* data, int64_t maxlen)
{
    if (m_entry == nullptr || m_io == nullptr || data == nullptr || maxlen <= 0 || pos >= size())
        return 0;
    const uint64_t length = std::min<uint64_t>(static_cast<uint64_t>(maxlen), size() - pos);
    if (const std::vector<unsigned char>* bytes = staged()) {
        std::memcpy(data, bytes->data() + pos, length);
        return static_cast<int64_t>(length);
    }
    const uint64_t b = m_io->big_block_size();
    const uint64_t s = m_io->small_block_size();
    std::vector<unsigned char> buffer(b);
    uint64_t delivered = 0;

    if (!isSmall()) {
        // With 512-byte sectors, position 700 starts in chain place 1 at offset 188. Only the
        // first sector has an offset; the later ones are copied from their start.
        uint64_t index = pos / b;
        uint64_t offset = pos % b;
        while (index < m_chain.size() && delivered < length) {
            if (m_io->loadBigBlock(m_chain[index] + 1, buffer.data(), b) < b)
                break;
            const uint64_t count = std::min(b - offset, length - delivered);
            std::memcpy(data + delivered, buffer.data() + offset, count);
            delivered += count;
            offset = 0;
            ++index;
        }
        return static_cast<int64_t>(delivered);
    }

    // Small blocks are gathered a sector's worth at a time, batches aligned on the
    // chain places that start a sector's worth.
    const uint64_t perSector = std::max<uint64_t>(1, b / s);
    // The extra block covers a start in mid-block: 66 bytes from offset 63 of a 64-byte block
    // touch 3 blocks, and (66 + 63) / 64 + 1 = 3.
    const uint64_t maxBlocks = (length + s - 1) / s + 1;
    uint64_t index = pos / s;
    uint64_t skip = pos % s;
    uint64_t fetched = 0;
    while (index < m_chain.size() && delivered < length && fetched < maxBlocks) {
        // With 8 blocks to a sector, a read that starts at place 9 takes places 9 to 15 first and
        // whole groups of 8 after that. A batch thus fits the one-sector buffer, and the two other
        // limits stop it at the chain's end and at the blocks still needed.
        const uint64_t batchEnd = std::min({(index / perSector + 1) * perSector, static_cast<uint64_t>(m_chain.size()),
                                            index + (maxBlocks - fetched)});
        const std::vector<uint64_t> batch(m_chain.begin() + static_cast<ptrdiff_t>(index),
                                          m_chain.begin() + static_cast<ptrdiff_t>(batchEnd));
        const uint64_t wanted = batch.size() * s;
        const uint64_t got = m_io->loadSmallBlocks(batch, buffer.data(), wanted);
        if (got < wanted)
            break;
        // got cannot be less than skip: a batch holds at least one full block, and skip is less
        // than a block.
        const uint64_t count = std::min(got - skip, length - delivered);
        std::memcpy(data + delivered, buffer.data() + skip, count);
        delivered += count;
        skip = 0;
        fetched += batch.size();
        index = batchEnd;
    }
    return static_cast<int64_t>(delivered);
}

// Writes into the stream's memory copy, which grows as needed. Nothing reaches the file until a
// commit.
template <typename T>
int64_t StreamImplT<T>::writeStaged(const unsigned char* data, uint64_t length)
{
    std::vector<unsigned char>* bytes = m_io->stage(m_entry);
    // A stream's size is a 32-bit number in the file.
    if (bytes == nullptr || !m_entry->valid() || m_wpos > 0xFFFFFFFFu || length > 0xFFFFFFFFu - m_wpos)
        return 0;
    // If an earlier resize left the write position beyond the end, the gap is filled with zeros.
    if (bytes->size() < m_wpos + length)
        bytes->resize(m_wpos + length);
    std::memcpy(bytes->data() + m_wpos, data, length);
    m_wpos += length;
    // The directory entry must follow the buffer's size after each change, since the entry carries
    // the stream's declared size.
    m_entry->set_size(bytes->size());
    m_io->mark_modified();
    return static_cast<int64_t>(length);
}

// The fill character goes only into bytes added at the end. Neither position moves, so after a
// shrink a read position beyond the new end reads nothing.
template <typename T>
bool StreamImplT<T>::resize(long length, char fill)
{
    if (m_io == nullptr || m_entry == nullptr || !m_io->writable() || length < 0 ||
        static_cast<uint64_t>(length) > 0xFFFFFFFFu || !m_entry->valid())
        return false;
    std::vector<unsigned char>* bytes = m_io->stage(m_entry);
    if (bytes == nullptr)
        return false;
    bytes->resize(static_cast<size_t>(length), static_cast<unsigned char>(fill));
    m_entry->set_size(bytes->size());
    m_io->mark_modified();
    return true;
}

template <typename T>
int64_t StreamImplT<T>::write(const unsigned char* data, int64_t len)
{
    if (m_entry == nullptr || m_io == nullptr || data == nullptr || len <= 0)
        return 0;
    if (m_io->writable())
        return writeStaged(data, static_cast<uint64_t>(len));
    if (m_wpos >= size())
        return 0;
    // A write in place is cut at the stream's end because its chain cannot gain blocks.
    const uint64_t length = std::min<uint64_t>(static_cast<uint64_t>(len), size() - m_wpos);
    const uint64_t b = m_io->big_block_size();
    const uint64_t s = m_io->small_block_size();
    uint64_t written = 0;

    if (isSmall()) {
        const std::vector<uint64_t>& container = m_io->sb_blocks();
        uint64_t index = m_wpos / s;
        uint64_t offset = m_wpos % s;
        while (index < m_chain.size() && written < length) {
            const uint64_t block = m_chain[index];
            const uint64_t place = block * s / b;
            if (place >= container.size())
                break;
            // Take 64-byte blocks, 512-byte sectors, block 9 and container sector 20 at place 1.
            // The write goes to 21 * 512 + 64 = 10816, plus the offset within the block.
            const uint64_t fileOffset = (container[place] + 1) * b + block * s % b + offset;
            const uint64_t count = std::min(s - offset, length - written);
            if (m_io->saveBlock(fileOffset, data + written, count) != count)
                break;
            written += count;
            offset = 0;
            ++index;
        }
    } else {
        uint64_t index = m_wpos / b;
        uint64_t offset = m_wpos % b;
        while (index < m_chain.size() && written < length) {
            const uint64_t count = std::min(b - offset, length - written);
            if (m_io->saveBlock((m_chain[index] + 1) * b + offset, data + written, count) != count)
                break;
            written += count;
            offset = 0;
            ++index;
        }
    }
    // Only bytes the file accepted move the position, so a caller can go on from where a refused
    // block stopped the write.
    m_wpos += written;
    return static_cast<int64_t>(written);
}

// The result never passes the stream's end. From position 100 an offset of -30 gives 70, while
// -200 wraps to a huge number and lands on the end. From the end, a positive offset counts
// backwards: 10 in a stream of 100 bytes gives 90.
template <typename T>
uint64_t StreamImplT<T>::seekTarget(uint64_t from, int64_t offset, std::ios_base::seekdir direction) const
{
    // Offsets and the sum from the current position count as unsigned 32-bit numbers,
    // so a negative offset moves back from the current position only.
    const uint64_t limit = size();
    if (direction == std::ios_base::beg) {
        const uint64_t target = static_cast<uint32_t>(offset);
        return target <= limit ? target : limit;
    }
    if (direction == std::ios_base::cur) {
        const uint64_t target = static_cast<uint32_t>(static_cast<int64_t>(from) + offset);
        return target <= limit ? target : limit;
    }
    if (direction == std::ios_base::end) {
        const uint64_t back = static_cast<uint32_t>(offset);
        return back <= limit ? limit - back : 0;
    }
    return from;
}

template <typename T>
void StreamImplT<T>::seekg(int64_t offset, std::ios_base::seekdir direction)
{
    m_pos = seekTarget(m_pos, offset, direction);
}

template <typename T>
void StreamImplT<T>::seekp(int64_t offset, std::ios_base::seekdir direction)
{
    m_wpos = seekTarget(m_wpos, offset, direction);
}

// The mode must be exactly in or exactly out. A combination of the two moves neither position and
// answers 0.
template <typename T>
uint64_t StreamImplT<T>::seek(int64_t pos, std::ios_base::seekdir direction, std::ios_base::openmode mode)
{
    if (mode == std::ios_base::in) {
        seekg(pos, direction);
        return tellg();
    }
    if (mode == std::ios_base::out) {
        seekp(pos, direction);
        return tellp();
    }
    return 0;
}

template class StreamImplT<void>;

}  // namespace POLE
