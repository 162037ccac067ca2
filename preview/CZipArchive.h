// Read-only access to the entries of a zip package, bounded against hostile packages:
// nothing is written to disk and no entry is read beyond a size the caller sets.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

class CZipArchive {
public:
    struct Entry {
        std::string name;  // the stored name, byte for byte
        bool isLink = false;
        uint64_t directoryOffset = 0;
        uint64_t index = 0;
    };

    CZipArchive() = default;
    CZipArchive(const CZipArchive&) = delete;
    CZipArchive& operator=(const CZipArchive&) = delete;
    ~CZipArchive();

    // False when path cannot be opened or holds no zip package.
    bool Open(const std::string& path);
    void Close();

    // Every entry of the central directory, in its order. False when the directory cannot be
    // walked to its end or an entry's information cannot be read.
    bool ListEntries(std::vector<Entry>& entries) const;

    // The whole uncompressed data of entry. False when the entry cannot be opened, is
    // encrypted, is larger than maxSize, is damaged (its data fails its checksum) or ends
    // before the size it declares.
    bool ReadEntry(const Entry& entry, size_t maxSize, std::vector<uint8_t>& data) const;

private:
    void* m_zip = nullptr;
};
