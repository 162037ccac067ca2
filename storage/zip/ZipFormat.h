// Reader and writer of the zip file format: local file headers, central directory and
// end record of a single-disk package with 32-bit sizes and offsets, entries deflated
// (method 8) or stored, checked by CRC-32; zlib does the compression and the CRC. No
// encryption, ZIP64 or archive comment. Names are written in UTF-8, flagged as such when
// they are not plain ASCII; a name read that is not UTF-8 is taken as code page 437.
//
// Packages are untrusted input: sizes are checked against the file, extraction stops at
// an entry's declared size and at a total for the opened package, and entries whose
// names could escape a folder are never extracted. Saving writes a file beside the
// target and renames it over the target only when everything was written.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <unordered_map>
#include <vector>

#include "storage/zip/ZipEntryInfo.h"

// Why the last open of a package or extraction of an entry failed.
enum class ZipRefusal {
    // Nothing was refused, or what failed lies outside the package (a missing entry, a
    // target that cannot be written).
    kNone,
    // The file cannot be read, or holds no end record: it is no zip package.
    kNoPackage,
    // A directory, header or entry's data is broken, or a name would leave its folder.
    kDamaged,
    // The data of entries share bytes.
    kEntriesOverlap,
    // The entry declares more than the package may still produce, or than the buffer
    // given for it holds.
    kTooLarge,
};

// What all extractions from a package may produce together, given the package's size in
// bytes.
using ZipBudget = uint64_t (*)(uint64_t packageBytes);

class ZipFormat {
public:
    // Bytes all extractions from one opened package may produce together.
    static constexpr uint64_t kDefaultExtractLimit = uint64_t{2} << 30;
    static constexpr uint32_t kMaxNameBytes = 1023;

    ZipFormat() = default;
    virtual ~ZipFormat();
    ZipFormat(const ZipFormat&) = delete;
    ZipFormat& operator=(const ZipFormat&) = delete;

    // Reads the central directory; the file stays open for extraction. 1 or 0: a package
    // whose entries share bytes (a header or data of one lies inside another's) is
    // refused, since a few bytes named many times over would extract without end.
    int32_t Open(const wchar_t* path);
    // Writes every entry, then the central directory and end record, each entry dated
    // with the save's local time. 1 or 0; on 0 the file at path is as it was. Under a
    // budget, a package whose entries unpack to more than the budget of the size written
    // is refused as ZipRefusal::kTooLarge: it would not open under that budget.
    int32_t Save(const wchar_t* path);
    // Closes the package file and forgets the entries (they refer to that file or to
    // the callers' blocks). Answers 1.
    int32_t Close();

    // Entries to be written; names have '\' turned into '/'. The file is measured now
    // and read when saving; the block is not copied and must live until the save.
    int32_t AddFile(const wchar_t* name, const wchar_t* sourcePath);
    int32_t AddMemory(const wchar_t* name, const uint8_t* block, uint32_t size);

    // Names compare with the letters a to z folded to upper case.
    int32_t HasEntry(const wchar_t* name);
    // The entry HasEntry finds, null when there is none.
    const ZipEntryInfo* GetEntry(const wchar_t* name) { return FindEntry(name); }
    int32_t ExtractToFile(const wchar_t* name, const wchar_t* targetPath);
    // extracted (when given) receives the number of bytes placed in the buffer.
    int32_t ExtractToMemory(const wchar_t* name, uint8_t* buffer, uint32_t capacity, uint32_t* extracted = nullptr);
    const std::vector<ZipEntryInfo>& GetEntries() const { return m_entries; }
    // Why the last Open, Save, ExtractToFile or ExtractToMemory answered 0.
    ZipRefusal LastRefusal() const { return m_refusal; }

    // Changes the total that extractions from the opened package may produce.
    void SetExtractLimit(uint64_t bytes) { m_extractLimit = bytes; }
    // Each package opened from now on takes its extraction limit from the budget of its
    // size, and each package saved must fit the budget of the size it is written in; null
    // ends both.
    void SetBudget(ZipBudget budget) { m_budget = budget; }

private:
    ZipEntryInfo* FindEntry(const wchar_t* name);
    // Whether the entries that can be extracted (their local header readable, their data
    // inside the file) lie apart from one another.
    bool EntriesApart();
    int32_t _ExtractEntry(ZipEntryInfo& entry, uint32_t* extracted);
    // Keeps why the open or extraction failed; answers 0.
    int32_t Refuse(ZipRefusal why);
    // Every entry is stamped with the DOS date and time given.
    bool WritePackage(std::FILE* file, uint16_t dosDate, uint16_t dosTime);
    bool _WriteEntryData(std::FILE* file, ZipEntryInfo& entry);
    // Whether the entries, written whole to the file, unpack within the budget of its size.
    bool _FitsBudget(std::FILE* file) const;
    void AppendEntry(ZipEntryInfo&& entry);

    std::FILE* m_file = nullptr;
    std::vector<ZipEntryInfo> m_entries;
    // The index of the first entry of each name, its letters a to z folded: a package's
    // parts are looked up many times each, and a walk of every entry per look-up made
    // opening a package of many sheets grow with the square of its entries.
    std::unordered_map<std::wstring, size_t> m_byName;
    uint64_t m_fileSize = 0;
    uint64_t m_extractLimit = kDefaultExtractLimit;
    uint64_t m_extracted = 0;
    ZipBudget m_budget = nullptr;
    ZipRefusal m_refusal = ZipRefusal::kNone;
};
