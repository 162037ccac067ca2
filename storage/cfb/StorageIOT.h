// The open compound file and its tables: header, directory, sector allocation table
// (BAT), small-block allocation table (SBAT) and the chain of sectors that hold the
// small blocks.
//
// A file opened for reading is written back only in place: stream bytes inside their
// extent and, after a deletion, the directory sectors. A file being written (made with
// create, or opened for update) gains entries and streams that grow or shrink: every
// stream it writes lives in memory, and a commit lays the whole file out anew from the
// directory and those bytes (after which every stream lives in memory). What is not
// committed never reaches the file.
#pragma once

#include <cstdint>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "storage/cfb/AllocTableT.h"
#include "storage/cfb/DirTreeT.h"
#include "storage/cfb/HeaderT.h"

namespace POLE {

template <typename T>
class StorageIOT {
public:
    // Result codes of opening.
    static constexpr int kOk = 0;
    static constexpr int kOpenFailed = 1;      // not opened, header short, or made with create
    static constexpr int kBadSmallBlocks = 2;  // container chain or SBAT unusable
    static constexpr int kNotOle = 3;          // signature missing
    static constexpr int kBadOle = 4;          // header, BAT or directory unusable

    // Opens the file with the caller's flags plus input (and with create or update,
    // output) in binary mode; create makes a missing file, and without create the file
    // is loaded at once. With create or update the file is being written, and nothing
    // reaches it before a commit.
    StorageIOT(const std::wstring& path, std::ios_base::openmode mode, bool create, bool update = false);
    StorageIOT(const StorageIOT&) = delete;
    StorageIOT& operator=(const StorageIOT&) = delete;
    // Flushes a dirty directory and closes the file.
    ~StorageIOT();

    // The empty state: no file, a new header and directory, 512-byte and 64-byte tables.
    void init();
    int result() const { return m_result; }
    // Whether the file could be opened (or created).
    bool is_open() const { return m_file != nullptr; }
    const HeaderT<T>& header() const { return m_header; }
    DirTreeT<T>& dirtree() { return m_dirtree; }
    uint64_t big_block_size() const { return m_bbat.block_size(); }
    uint64_t small_block_size() const { return m_sbat.block_size(); }
    const std::vector<uint64_t>& sb_blocks() const { return m_sbBlocks; }

    bool follow_big_block_table(uint64_t start, std::vector<uint64_t>& chain) const
    {
        return m_bbat.follow(start, chain);
    }
    bool follow_small_block_table(uint64_t start, std::vector<uint64_t>& chain) const
    {
        return m_sbat.follow(start, chain);
    }

    // Whether the sector, or the small block's place in the container sectors, lies in
    // the file.
    bool sector_in_file(uint64_t sector) const { return sector < sectorCount(); }
    bool small_block_in_file(uint64_t block) const
    {
        return block * small_block_size() / big_block_size() < m_sbBlocks.size();
    }

    // Reads at file offset block × B (callers pass the sector number plus 1), cut at
    // the file's end; answers the bytes read.
    uint64_t loadBigBlock(uint64_t block, unsigned char* buffer, uint64_t length);
    uint64_t loadBigBlocks(const std::vector<uint64_t>& blocks, unsigned char* buffer, uint64_t length);
    uint64_t loadSmallBlocks(const std::vector<uint64_t>& blocks, unsigned char* buffer, uint64_t length);
    // Answers length when the file took the bytes, 0 when it refused them; a refusal
    // leaves the file readable.
    uint64_t saveBlock(uint64_t offset, const unsigned char* data, uint64_t length);

    DirEntryT<T>* entry(const std::wstring& path, bool create) { return m_dirtree.entry(path, create); }
    // The directory is written back at the next flush after a successful deletion;
    // the flush fails, writing nothing, when the directory's chain shares a sector
    // with the tables. A file being written drops the streams' bytes with the entries.
    bool delete_entry(const std::wstring& path);

    // ---- A file being written ----------------------------------------------------------
    bool writable() const { return m_writable; }
    // A new storage or stream at the path ('/'-separated, below an existing storage);
    // null when the file is not being written or the directory refuses the name.
    DirEntryT<T>* add_entry(const std::wstring& path, uint8_t type);
    // The bytes of the stream entry at index once they live in memory, else null.
    std::vector<unsigned char>* content(uint64_t index);
    // The stream's bytes in memory, read from the file the first time; null when the
    // file is not being written or the entry is no stream.
    std::vector<unsigned char>* stage(DirEntryT<T>* entry);
    void mark_modified() { m_modified = true; }
    // Lays the whole file out anew and writes it; true when there was nothing to write
    // or every byte reached the file. A file read in place has nothing to commit.
    bool commit();

    bool load();
    // A file read in place writes a dirty directory back; a file being written waits
    // for its commit.
    bool flush();
    void close();

private:
    // Sectors the file holds, the last one possibly in part.
    uint64_t sectorCount() const;
    // Every sector of the chain lies in the file: a damaged table cannot make the
    // loaders size buffers beyond what the file holds.
    bool inFile(const std::vector<uint64_t>& chain) const;
    bool loadBatSectors(std::vector<uint64_t>& blocks);
    // Forgets a failed or short transfer so that the next one starts clean.
    void resetState();

    std::unique_ptr<std::fstream> m_file;
    // The file's name as opened, for laying it out anew.
    std::string m_path;
    bool m_writable = false;
    bool m_modified = false;
    std::map<uint64_t, std::vector<unsigned char>> m_contents;
    int64_t m_fileSize = 0;
    int m_result = kOpenFailed;
    std::vector<uint64_t> m_sbBlocks;
    // The sectors of the BAT, the DIFAT, the SBAT and the small-block container: a
    // directory written back must never land on one of them.
    std::set<uint64_t> m_tableSectors;
    HeaderT<T> m_header;
    DirTreeT<T> m_dirtree;
    AllocTableT<T> m_bbat;
    AllocTableT<T> m_sbat;
    bool m_dirty = false;
};

extern template class StorageIOT<void>;

}  // namespace POLE
