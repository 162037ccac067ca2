/*
 * Opens a compound file, turns its header and allocation tables into sector chains, and moves
 * bytes between the file and memory. Loading runs in a fixed order: header, BAT sector list, BAT,
 * directory, small-block container, SBAT, since each step needs what the one before it found. The
 * load and save primitives then serve the streams, which reach the file only through this class. A
 * file opened for reading changes in place through saveBlock and flush. A file being written
 * gathers stream bytes in m_contents, keyed by directory index, and commit replaces the whole file
 * from them.
 */
#include "storage/cfb/StorageIOT.h"

#include <algorithm>
#include <cstring>
#include <set>

#include "foundation/KwzFile.h"
#include "storage/cfb/ImageBuilder.h"
#include "storage/cfb/StreamImplT.h"

namespace POLE {

template <typename T>
StorageIOT<T>::StorageIOT(const std::wstring& path, std::ios_base::openmode mode, bool create, bool update)
{
    init();
    // The failure code is set first because each early return below leaves it as the answer. With
    // create it also stays after a successful open, since load() is not run, so is_open() is the
    // test there.
    m_result = kOpenFailed;
    mode |= std::ios_base::in | std::ios_base::binary;
    // Truncation is stripped from the caller's flags so that opening an existing file cannot empty
    // it.
    mode &= ~std::ios_base::trunc;
    if (create || update)
        mode |= std::ios_base::out;
    char narrow[1024] = {};
    if (!KwzPathToMultiByte(path.c_str(), narrow, sizeof narrow))
        return;
    // A file made anew keeps what it held until the first commit, so a write that
    // never completes destroys nothing; a missing one is created empty.
    auto file = std::make_unique<std::fstream>(narrow, mode);
    // An fstream opened for input and output fails on a missing file, and adding trunc is what
    // makes it create one.
    if (!file->is_open() && create)
        file->open(narrow, mode | std::ios_base::trunc);
    if (!file->is_open())
        return;
    // m_file is set only once the stream is open, which is what lets is_open() test the pointer
    // alone.
    m_file = std::move(file);
    m_path = narrow;
    m_writable = create || update;
    if (!create)
        load();
}

template <typename T>
StorageIOT<T>::~StorageIOT()
{
    close();
}

template <typename T>
void StorageIOT<T>::init()
{
    m_file.reset();
    m_header = HeaderT<T>();
    m_dirtree.clear();
    // The block sizes come from the fresh header's shifts, so m_header has to be replaced before
    // these two lines.
    m_bbat.set_block_size(uint64_t{1} << m_header.b_shift());
    m_sbat.set_block_size(uint64_t{1} << m_header.s_shift());
    m_sbBlocks.clear();
    m_tableSectors.clear();
    m_fileSize = 0;
    m_dirty = false;
    m_modified = false;
    m_contents.clear();
}

// Reading up to the end of the file sets eofbit and failbit, and a stream with failbit set refuses
// the next seek and read. A stream marked bad is left as it is, so later transfers keep failing.
template <typename T>
void StorageIOT<T>::resetState()
{
    if (m_file && !m_file->bad())
        m_file->clear();
}

// The first block of the file is the header and is not counted, and a partial last sector counts
// as one. With 512-byte sectors, 1000 bytes give (1000 - 512 + 511) / 512 = 1 sector, and 512
// bytes or fewer give 0.
template <typename T>
uint64_t StorageIOT<T>::sectorCount() const
{
    const uint64_t size = static_cast<uint64_t>(m_fileSize);
    const uint64_t b = m_bbat.block_size();
    return size > b ? (size - b + b - 1) / b : 0;
}

template <typename T>
bool StorageIOT<T>::inFile(const std::vector<uint64_t>& chain) const
{
    const uint64_t sectors = sectorCount();
    return std::all_of(chain.begin(), chain.end(), [sectors](uint64_t s) { return s < sectors; });
}

// m_result is set to the code of the next possible failure before each group of steps, so a plain
// return false reports the right one. It becomes kOk only after the last table has loaded.
template <typename T>
bool StorageIOT<T>::load()
{
    if (!m_file)
        return false;
    resetState();
    m_file->seekg(0, std::ios_base::end);
    // tellg() answers -1 on failure, which becomes an empty file here. Every later bounds check
    // rests on this size.
    m_fileSize = std::max<int64_t>(0, static_cast<int64_t>(m_file->tellg()));

    unsigned char headerBytes[HeaderT<T>::kSize] = {};
    resetState();
    m_file->seekg(0);
    m_file->read(reinterpret_cast<char*>(headerBytes), sizeof headerBytes);
    if (!m_header.load(headerBytes, static_cast<uint64_t>(m_file->gcount())))
        return false;

    m_result = kNotOle;
    if (!m_header.is_ole())
        return false;
    m_result = kBadOle;
    if (!m_header.valid())
        return false;

    // The real sector sizes must be in place before sectorCount() or any sector read, because both
    // use m_bbat's block size.
    m_bbat.set_block_size(uint64_t{1} << m_header.b_shift());
    m_sbat.set_block_size(uint64_t{1} << m_header.s_shift());
    const uint64_t b = m_bbat.block_size();

    // Every BAT sector lies in the file, so the table is never larger than the file.
    if (m_header.num_bat() > sectorCount())
        return false;
    std::vector<uint64_t> batBlocks;
    if (!loadBatSectors(batBlocks))
        return false;
    m_tableSectors.insert(batBlocks.begin(), batBlocks.end());
    // This buffer can be sized from the header's count only because that count was checked against
    // the file above. It starts zeroed, so bytes the file does not deliver reach the table as 0.
    std::vector<unsigned char> buffer(m_header.num_bat() * b, 0);
    loadBigBlocks(batBlocks, buffer.data(), buffer.size());
    if (!m_bbat.load(buffer.data(), buffer.size()))
        return false;

    std::vector<uint64_t> chain;
    if (!m_bbat.follow(m_header.dirent_start(), chain) || !inFile(chain))
        return false;
    buffer.assign(chain.size() * b, 0);
    loadBigBlocks(chain, buffer.data(), buffer.size());
    m_dirtree.load(buffer.data(), buffer.size());
    // The first directory entry is the root, and the 32-bit number at its byte 116 is the first
    // sector of the small-block container.
    const uint64_t rootStart = readU32(buffer.data() + 116);

    m_result = kBadSmallBlocks;
    if (!m_bbat.follow(rootStart, m_sbBlocks) || !inFile(m_sbBlocks))
        return false;
    m_tableSectors.insert(m_sbBlocks.begin(), m_sbBlocks.end());

    if (!m_bbat.follow(m_header.sbat_start(), chain) || !inFile(chain))
        return false;
    m_tableSectors.insert(chain.begin(), chain.end());
    buffer.assign(chain.size() * b, 0);
    loadBigBlocks(chain, buffer.data(), buffer.size());
    if (!m_sbat.load(buffer.data(), buffer.size()))
        return false;

    m_result = kOk;
    return true;
}

// Collects the BAT's sector numbers, first from the header's own list and then from the DIFAT
// chain. Places that neither source fills stay kNone, and the method still answers true for them;
// only a chain that loops is a failure.
template <typename T>
bool StorageIOT<T>::loadBatSectors(std::vector<uint64_t>& blocks)
{
    const uint64_t numBat = m_header.num_bat();
    blocks.assign(numBat, kNone);
    const uint64_t fromHeader = std::min<uint64_t>(numBat, HeaderT<T>::kHeaderBatCount);
    for (uint64_t i = 0; i < fromHeader; ++i)
        blocks[i] = m_header.bb_blocks(i);
    if (numBat <= HeaderT<T>::kHeaderBatCount || m_header.num_mbat() == 0)
        return true;

    const uint64_t b = m_bbat.block_size();
    std::vector<unsigned char> sector(b);
    std::set<uint64_t> visited;
    uint64_t filled = fromHeader;
    uint64_t current = m_header.mbat_start();
    for (uint64_t read = 0; read < m_header.num_mbat() && filled < numBat; ++read) {
        // A DIFAT chain that comes back to a sector it passed would list the same BAT
        // sectors again without end.
        if (!visited.insert(current).second)
            return false;
        m_tableSectors.insert(current);
        if (current >= sectorCount() || loadBigBlock(current + 1, sector.data(), b) != b)
            break;
        // The last 4 bytes of a DIFAT sector link to the next one, so a 512-byte sector lists 127
        // BAT sectors and not 128.
        for (uint64_t i = 0; i + 1 < b / 4 && filled < numBat; ++i)
            blocks[filled++] = readU32(sector.data() + i * 4);
        current = readU32(sector.data() + b - 4);
    }
    return true;
}

// The block number counts from the start of the file, header included, which is why callers add 1:
// with 512-byte sectors, sector 0 is block 1 at offset 512. A request that starts at or beyond the
// file's end answers 0.
template <typename T>
uint64_t StorageIOT<T>::loadBigBlock(uint64_t block, unsigned char* buffer, uint64_t length)
{
    if (!m_file || buffer == nullptr || length == 0)
        return 0;
    const uint64_t size = static_cast<uint64_t>(m_fileSize);
    const uint64_t b = m_bbat.block_size();
    // Sector numbers are 32-bit and the sector size at most 2^30: no overflow.
    const uint64_t offset = block * b;
    if (offset >= size)
        return 0;
    length = std::min(length, size - offset);
    resetState();
    m_file->seekg(static_cast<std::streamoff>(offset));
    m_file->read(reinterpret_cast<char*>(buffer), static_cast<std::streamsize>(length));
    return static_cast<uint64_t>(std::max<std::streamsize>(0, m_file->gcount()));
}

template <typename T>
uint64_t StorageIOT<T>::loadBigBlocks(const std::vector<uint64_t>& blocks, unsigned char* buffer, uint64_t length)
{
    resetState();
    if (!m_file || !m_file->good() || buffer == nullptr || length == 0 || blocks.empty())
        return 0;
    const uint64_t b = m_bbat.block_size();
    uint64_t loaded = 0;
    // The last request is cut to what the buffer still takes, so length need not be a multiple of
    // the sector size.
    for (size_t i = 0; i < blocks.size() && loaded < length; ++i)
        loaded += loadBigBlock(blocks[i] + 1, buffer + loaded, std::min(b, length - loaded));
    return loaded;
}

// Small blocks live inside the big sectors listed in m_sbBlocks. With 64-byte blocks in 512-byte
// sectors, block 9 starts at byte 576 of the container, which is place 1, offset 64. The sector
// read last is kept, so neighbouring blocks cost one file read.
template <typename T>
uint64_t StorageIOT<T>::loadSmallBlocks(const std::vector<uint64_t>& blocks, unsigned char* buffer, uint64_t length)
{
    resetState();
    if (!m_file || !m_file->good() || buffer == nullptr || length == 0 || blocks.empty())
        return 0;
    const uint64_t b = m_bbat.block_size();
    const uint64_t s = m_sbat.block_size();
    std::vector<unsigned char> sector(b);
    uint64_t loadedSector = kNone;
    uint64_t delivered = 0;
    for (size_t i = 0; i < blocks.size() && delivered < length; ++i) {
        const uint64_t place = blocks[i] * s / b;
        if (place >= m_sbBlocks.size())
            break;
        if (m_sbBlocks[place] != loadedSector) {
            // The mark is cleared before the read because a short read may already have
            // overwritten the buffer.
            loadedSector = kNone;
            if (loadBigBlock(m_sbBlocks[place] + 1, sector.data(), b) != b)
                break;
            loadedSector = m_sbBlocks[place];
        }
        const uint64_t offset = blocks[i] * s % b;
        const uint64_t count = std::min({s, length - delivered, b - offset});
        std::memcpy(buffer + delivered, sector.data() + offset, count);
        delivered += count;
    }
    return delivered;
}

template <typename T>
uint64_t StorageIOT<T>::saveBlock(uint64_t offset, const unsigned char* data, uint64_t length)
{
    if (!m_file || data == nullptr || length == 0)
        return 0;
    resetState();
    m_file->seekp(static_cast<std::streamoff>(offset));
    m_file->write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(length));
    // Without this flush the bytes could sit in the stream's buffer and a refusal would show only
    // later, after length had been answered.
    m_file->flush();
    if (!m_file->fail())
        return length;
    // A refused write (a file opened for reading refuses every one) must not leave the
    // stream in a state in which nothing can be read from the file any more.
    m_file->clear();
    return 0;
}

template <typename T>
bool StorageIOT<T>::delete_entry(const std::wstring& path)
{
    if (!m_dirtree.delete_entry(path))
        return false;
    // A file read in place only marks its directory here; flush() writes it. No stream bytes are
    // staged in this mode, so there are none to drop.
    if (!m_writable) {
        m_dirty = true;
        return true;
    }
    // Deleting one entry may invalidate others, so every staged stream is checked again against
    // the tree. Bytes left behind could otherwise be taken for those of a later entry at the same
    // index.
    for (auto it = m_contents.begin(); it != m_contents.end();) {
        const DirEntryT<T>* owner = m_dirtree.entry(it->first);
        it = owner == nullptr || !owner->valid() ? m_contents.erase(it) : std::next(it);
    }
    m_modified = true;
    return true;
}

// Splits the path into parent and leaf, ignoring one trailing slash: "/a/b/" gives parent "/a" and
// leaf "b". A path with no slash, or only a leading one, goes below the root, entry 0. The parent
// must already exist.
template <typename T>
DirEntryT<T>* StorageIOT<T>::add_entry(const std::wstring& path, uint8_t type)
{
    if (!m_writable || !m_file || path.empty())
        return nullptr;
    const size_t end = path.back() == L'/' ? path.size() - 1 : path.size();
    const size_t slash = end == 0 ? std::wstring::npos : path.rfind(L'/', end - 1);
    const std::wstring leaf =
        slash == std::wstring::npos ? path.substr(0, end) : path.substr(slash + 1, end - slash - 1);
    const DirEntryT<T>* parent =
        slash == std::wstring::npos || slash == 0 ? m_dirtree.entry(0) : m_dirtree.entry(path.substr(0, slash), false);
    if (parent == nullptr)
        return nullptr;
    DirEntryT<T>* added = m_dirtree.add_entry(parent->index(), leaf, type);
    if (added == nullptr)
        return nullptr;
    // An empty buffer from the start marks the new stream as living in memory, so stage() does not
    // look for it in the file.
    if (type == DirEntryT<T>::kStream)
        m_contents[added->index()];
    m_modified = true;
    return added;
}

template <typename T>
std::vector<unsigned char>* StorageIOT<T>::content(uint64_t index)
{
    const auto found = m_contents.find(index);
    return found != m_contents.end() ? &found->second : nullptr;
}

template <typename T>
std::vector<unsigned char>* StorageIOT<T>::stage(DirEntryT<T>* entry)
{
    if (!m_writable || entry == nullptr || entry->type() != DirEntryT<T>::kStream)
        return nullptr;
    // Bytes already staged must be returned as they are; reading the file again would discard the
    // writes made since.
    if (std::vector<unsigned char>* staged = content(entry->index()))
        return staged;
    // The stream's bytes as the file holds them, bounded by its chain.
    StreamImplT<T> reader(this, entry);
    // The reader sees the file's bytes because nothing is staged for this entry yet. The vector is
    // then cut to what was really delivered.
    std::vector<unsigned char> bytes(reader.size());
    bytes.resize(
        static_cast<size_t>(std::max<int64_t>(0, reader.read(0, bytes.data(), static_cast<int64_t>(bytes.size())))));
    return &(m_contents[entry->index()] = std::move(bytes));
}

// Every stream has to be staged before the file is truncated, because the old file is the only
// source of bytes nobody has touched. Afterwards the tables in memory still describe the old
// layout, and streams are answered from m_contents instead.
template <typename T>
bool StorageIOT<T>::commit()
{
    if (!m_writable || !m_modified)
        return true;
    if (!m_file)
        return false;
    for (uint64_t i = 0; i < m_dirtree.entryCount(); ++i) {
        DirEntryT<T>* entry = m_dirtree.entry(i);
        if (entry->valid() && entry->type() == DirEntryT<T>::kStream)
            stage(entry);
    }
    // The image is complete in memory before the file is closed, so a layout that fails leaves the
    // file as it was.
    const std::vector<unsigned char> image = build_image(m_dirtree, m_contents);
    if (image.empty())
        return false;
    m_file->close();
    m_file->open(m_path, std::ios_base::in | std::ios_base::out | std::ios_base::trunc | std::ios_base::binary);
    if (!m_file->is_open()) {
        m_file.reset();
        return false;
    }
    m_file->write(reinterpret_cast<const char*>(image.data()), static_cast<std::streamsize>(image.size()));
    m_file->flush();
    // On failure m_modified stays set, so another commit tries again from the bytes still in
    // memory.
    if (m_file->fail())
        return false;
    m_fileSize = static_cast<int64_t>(image.size());
    m_modified = false;
    return true;
}

template <typename T>
bool StorageIOT<T>::flush()
{
    // What a file being written holds reaches it only through a commit: a write that
    // failed half-way is never laid out.
    if (m_writable)
        return true;
    if (!m_dirty)
        return true;
    std::vector<uint64_t> chain;
    if (!m_bbat.follow(m_header.dirent_start(), chain))
        return false;
    // A damaged file whose directory shares a sector with the tables would lose them.
    if (std::any_of(chain.begin(), chain.end(), [this](uint64_t sector) { return m_tableSectors.count(sector) != 0; }))
        return false;
    const uint64_t b = m_bbat.block_size();
    // The whole directory is serialized before the first sector is written, so a tree that cannot
    // be saved changes nothing in the file.
    std::vector<unsigned char> buffer(chain.size() * b);
    if (!m_dirtree.save(buffer.data(), buffer.size()))
        return false;
    // A sector that was not written leaves the tree dirty, so the failure is reported.
    for (size_t i = 0; i < chain.size(); ++i)
        if (saveBlock((chain[i] + 1) * b, buffer.data() + i * b, b) != b)
            return false;
    m_dirty = false;
    return true;
}

// The directory must be flushed while the file is still open. Uncommitted changes to a file being
// written are dropped here, and flush()'s result is not passed on.
template <typename T>
void StorageIOT<T>::close()
{
    flush();
    if (m_file)
        m_file->close();
    m_file.reset();
}

// The member definitions live in this source file, so this instantiation supplies the code that
// the header's extern declaration promises.
template class StorageIOT<void>;

}  // namespace POLE
