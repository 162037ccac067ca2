#include "preview/CZipArchive.h"

#include <minizip/unzip.h>

#include <algorithm>

namespace {

constexpr unsigned kReadChunk = 64 * 1024;
constexpr uLong kMadeOnUnix = 3;
constexpr uLong kFileTypeMask = 0170000;
constexpr uLong kSymbolicLink = 0120000;

bool IsLink(const unz_file_info64& info)
{
    return (info.version >> 8) == kMadeOnUnix && ((info.external_fa >> 16) & kFileTypeMask) == kSymbolicLink;
}

}  // namespace

CZipArchive::~CZipArchive()
{
    Close();
}

bool CZipArchive::Open(const std::string& path)
{
    Close();
    m_zip = unzOpen64(path.c_str());
    return m_zip != nullptr;
}

void CZipArchive::Close()
{
    if (m_zip) {
        unzClose(m_zip);
        m_zip = nullptr;
    }
}

bool CZipArchive::ListEntries(std::vector<Entry>& entries) const
{
    entries.clear();
    if (!m_zip)
        return false;
    int status = unzGoToFirstFile(m_zip);
    while (status == UNZ_OK) {
        unz_file_info64 info;
        if (unzGetCurrentFileInfo64(m_zip, &info, nullptr, 0, nullptr, 0, nullptr, 0) != UNZ_OK)
            return false;
        Entry entry;
        entry.name.resize(info.size_filename);
        if (unzGetCurrentFileInfo64(m_zip, &info, entry.name.data(), uLong(entry.name.size()), nullptr, 0, nullptr,
                                    0) != UNZ_OK)
            return false;
        unz64_file_pos position;
        if (unzGetFilePos64(m_zip, &position) != UNZ_OK)
            return false;
        entry.isLink = IsLink(info);
        entry.directoryOffset = position.pos_in_zip_directory;
        entry.index = position.num_of_file;
        entries.push_back(std::move(entry));
        status = unzGoToNextFile(m_zip);
    }
    return status == UNZ_END_OF_LIST_OF_FILE;
}

bool CZipArchive::ReadEntry(const Entry& entry, size_t maxSize, std::vector<uint8_t>& data) const
{
    data.clear();
    if (!m_zip)
        return false;
    unz64_file_pos position{entry.directoryOffset, entry.index};
    unz_file_info64 info;
    if (unzGoToFilePos64(m_zip, &position) != UNZ_OK ||
        unzGetCurrentFileInfo64(m_zip, &info, nullptr, 0, nullptr, 0, nullptr, 0) != UNZ_OK)
        return false;
    constexpr uLong kEncrypted = 1;
    if ((info.flag & kEncrypted) || info.uncompressed_size > maxSize)
        return false;
    if (unzOpenCurrentFile(m_zip) != UNZ_OK)
        return false;

    // Never more than the declared size is read, so an entry that inflates beyond what it
    // declares costs no more than its declaration; its checksum then fails on closing.
    data.resize(size_t(info.uncompressed_size));
    size_t total = 0;
    bool sound = true;
    while (total < data.size()) {
        const unsigned want = unsigned(std::min<size_t>(kReadChunk, data.size() - total));
        const int got = unzReadCurrentFile(m_zip, data.data() + total, want);
        if (got <= 0) {
            sound = false;
            break;
        }
        total += size_t(got);
    }
    const bool checked = unzCloseCurrentFile(m_zip) == UNZ_OK;
    if (!sound || !checked) {
        data.clear();
        return false;
    }
    return true;
}
