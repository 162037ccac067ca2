// The engine's registry of import and export filters and the one road by which a book
// is read from or written to a file in any format. It collects the built-in items of
// the registration list and one item per filter of the filter libraries into four
// tables: the file table (sorted by order key), the clipboard import table, the
// type-test table (sorted by type key) and the clipboard export table.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/files/IPlvFilterManager.h"
#include "engine/files/filter/CKwzFilterItem.h"

class CPlvBook;
class CPlvDllFilterItem;

using CPlvFilterEntry = CKwzFilterItem<CPlvBook>;

// Tables of the manager.
inline constexpr int PLVFILTER_TABLE_FILE = 0;
inline constexpr int PLVFILTER_TABLE_CLIP_IMPORT = 1;
inline constexpr int PLVFILTER_TABLE_TYPE = 2;
inline constexpr int PLVFILTER_TABLE_CLIP_EXPORT = 3;

// Kind flags of the enumeration and the option step.
inline constexpr uint32_t PLVFILTER_KIND_IMPORT = 1;
inline constexpr uint32_t PLVFILTER_KIND_EXPORT = 2;
inline constexpr uint32_t PLVFILTER_KIND_CLIPBOARD = 0x20;
inline constexpr uint32_t PLVFILTER_KIND_MAIL = 0x40;
inline constexpr uint32_t PLVFILTER_KIND_BROWSER = 0x80;

// Clipboard exclusion mask: 8 excludes nothing; else 1 leaves out the picture formats
// and 2 the text formats.
inline constexpr uint32_t PLVFILTER_CLIPMASK_NONE = 8;

class CPlvFilterManager : public IPlvFilterManager {
public:
    CPlvFilterManager();
    ~CPlvFilterManager() override;
    CPlvFilterManager(const CPlvFilterManager&) = delete;
    CPlvFilterManager& operator=(const CPlvFilterManager&) = delete;

    // Filters of one table sharing a bit with the kind's low two bits; the clipboard
    // import table with 0x20, else the file table.
    uint32_t GetFilterCount(uint32_t kind);
    // The cookie of the first such filter (table in bits 24-31, mask in 16-23, index in
    // 0-15); 0 for none.
    uint64_t GetFirstFilter(uint32_t kind);
    // The description the cookie names; the cookie moves to the next filter of its table
    // that matches its mask and is not excluded, or to 0.
    const tagKWZFILTERINFO* GetNextFilter(uint64_t& cookie);
    uint32_t GetClipboardMask() const { return m_clipboardMask; }
    void SetClipboardMask(uint32_t mask) { m_clipboardMask = mask; }

    // The filter that reads the file: the last-used filter first (unless a text filter),
    // then the type-test table, with "TEXT" as the last resort.
    bool GetFileType(const wchar_t* path, wchar_t* filterID) override;
    bool Import(IPlvBook* book, const wchar_t* path, const wchar_t* filterID, const wchar_t* options) override;
    bool Export(IPlvBook* book, const wchar_t* path, const wchar_t* filterID, const wchar_t* options) override;
    // The extension of the file filter of that name, else ".TMP", into out (8 characters).
    wchar_t* GetTempExtension(const wchar_t* filterID, wchar_t* out);
    CPlvDllFilterItem* NewDllFilterItem();

    // The option step for kind 1 (import) or 2 (export); false when it was cancelled.
    bool _Setup(uint32_t kind, const wchar_t* path, const wchar_t* filterID, wchar_t* options, CPlvBook* book);
    // Sets "progStart" and "progEnd" for the conversion chain from the working format.
    void _SetIndirectFilterArg(const wchar_t* workFormat, wchar_t* options, uint32_t flags);
    // Replaces name (32 characters) by the working format of the file filter of that
    // name; false when there is none or it is direct.
    bool _GetWorkFilterFormat(wchar_t* name, uint32_t& flags);
    // Whether the clipboard exclusion mask leaves the format out.
    bool _RemoveClipbrdList(const wchar_t* filterName) const;
    // Deletes the library items and empties the tables; a later call builds them anew.
    void _RemoveAll();

    void _InitTable(bool builtInOnly);
    size_t _GetFilterSize(int table) const;
    CPlvFilterEntry* _GetFilterItem(int table, size_t position) const;
    // 0 nothing built, 1 built-in filters only, 2 complete.
    int _GetBuildState() const { return m_buildState; }

    // The filter that GetFileType last accepted by its test or extension (process-wide).
    static CPlvFilterEntry*& _LastUsedFilter();

private:
    void _SetFilterItem(CPlvFilterEntry* item);
    void _InitInternalFilter();
    void _InitExternalFilter();
    CPlvFilterEntry* _FindInTable(int table, const wchar_t* filterID, uint32_t needed) const;

    bool m_removed = false;
    int m_buildState = 0;
    std::vector<CPlvFilterEntry*> m_tables[4];
    uint32_t m_clipboardMask = PLVFILTER_CLIPMASK_NONE;
};

// Sort orders of the file table and the type-test table: the key as an unsigned number,
// then the display names.
bool PlvFilterCompOrder(CPlvFilterEntry* a, CPlvFilterEntry* b);
bool PlvFilterCompTypeOrder(CPlvFilterEntry* a, CPlvFilterEntry* b);
