// The open compound file and its tables: header, directory, sector allocation table
// (BAT), small-block allocation table (SBAT) and the chain of sectors that hold the
// small blocks. Files are read; only stream bytes inside their extent and, after a
// deletion, the directory sectors are ever written back.
#pragma once

#include <cstdint>
#include <fstream>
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

    // Opens the file with the caller's flags plus input (and with create, output and
    // truncation) in binary mode; without create the file is loaded at once.
    StorageIOT(const std::wstring& path, std::ios_base::openmode mode, bool create);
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
    // Answers length when the file took the bytes, 0 when it refused them.
    uint64_t saveBlock(uint64_t offset, const unsigned char* data, uint64_t length);

    DirEntryT<T>* entry(const std::wstring& path, bool create) { return m_dirtree.entry(path, create); }
    // The directory is written back at the next flush after a successful deletion;
    // the flush fails, writing nothing, when the directory's chain shares a sector
    // with the tables.
    bool delete_entry(const std::wstring& path);

    bool load();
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
