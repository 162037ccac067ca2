/*
 * Builds the filter tables on demand and routes a book's import or export to the filter found by
 * name. The tables hold plain pointers; the items themselves live in the process-wide registration
 * list, and cleanup works through that list. Import and Export copy the options, build the tables
 * if needed, run the option step, look the filter up, set the progress range and call the filter.
 * A filter that is not direct calls back into the manager with its working format, so one request
 * can pass through here several times, one nesting level deeper each time.
 */
#include "engine/files/filter/CPlvFilterManager.h"

#include <algorithm>
#include <cwchar>
#include <new>

#include "engine/book/CPlvBook.h"
#include "engine/book/CPlvSheet.h"
#include "engine/files/filter/CPlvDllFilterItem.h"
#include "engine/files/filter/CPlvFilterItem10.h"
#include "engine/files/filter/IPlvFilterLibrary.h"
#include "engine/model/nerve/CPlvRootNerve.h"
#include "engine/shell/IPlvEngineSite.h"
#include "engine/shell/PlvLoadString.h"
#include "engine/undo/IPlvUndoManager.h"
#include "foundation/KwzFile.h"
#include "foundation/KwzPath.h"
#include "foundation/KwzPlatform.h"
#include "foundation/KwzStrUtil.h"
#include "storage/options/CKwzFileArg.h"

using CommonMain::Util::StringUtil::Ustricmp;
using CommonMain::Util::StringUtil::Ustrlcpy;

namespace {

// The cookie keeps a filter's index in 16 bits.
constexpr size_t kMaxTableSize = 0xFFFF;
// Conversion chains nest imports and exports through working formats that come from
// library descriptions; a chain deeper than this must run in a circle.
constexpr int kMaxChainDepth = 16;
constexpr uint32_t kUpdateAll = 0x3D03;

// GetFileType asks this so that a text filter is not moved to the front of the candidates.
bool IsTextFilterName(const wchar_t* name)
{
    return Ustricmp(name, L"UNICODE") == 0 || Ustricmp(name, L"TEXT") == 0;
}

// The engine site's busy notification for the life of an import or export.
class BusyScope {
public:
    // The site is kept in a member so that the matching OnBusy(-1) goes to the same site. Nested
    // conversions notify once per level, so a site sees 1, 1, -1, -1 for a chain of two.
    BusyScope() : m_site(PlvGetEngineSite())
    {
        if (m_site != nullptr)
            m_site->OnBusy(1);
    }
    ~BusyScope()
    {
        if (m_site != nullptr)
            m_site->OnBusy(-1);
    }
    BusyScope(const BusyScope&) = delete;
    BusyScope& operator=(const BusyScope&) = delete;

private:
    IPlvEngineSite* m_site;
};

// One nesting level of a conversion chain; false once the chain is too deep.
class ChainScope {
public:
    // The level is counted before it is tested: the outermost call runs at depth 1, the sixteenth
    // is still allowed and the seventeenth is refused. A refused level is counted down again too,
    // since the destructor runs either way.
    explicit ChainScope(int& depth) : m_depth(depth) { ++m_depth; }
    ~ChainScope() { --m_depth; }
    ChainScope(const ChainScope&) = delete;
    ChainScope& operator=(const ChainScope&) = delete;
    bool Allowed() const { return m_depth <= kMaxChainDepth; }

private:
    int& m_depth;
};

// One count for both directions and for any manager, because a chain re-enters through the public
// Import and Export, which have no parameter for the depth.
int g_chainDepth = 0;

// Gives the call its own writable copy, since the option step and the progress arguments change
// the text. Null options become an empty string.
void CopyOptions(wchar_t (&buffer)[CKwzFileArg::kBufferSize], const wchar_t* options)
{
    Ustrlcpy(buffer, options != nullptr ? options : L"", CKwzFileArg::kBufferSize);
}

// Compares instead of subtracting, since an unsigned difference has no sign. Display names decide
// only between equal keys, and 0 means that both agree.
int CompareKeys(uint32_t a, uint32_t b, CPlvFilterEntry* x, CPlvFilterEntry* y)
{
    if (a != b)
        return a < b ? -1 : 1;
    return std::wcscmp(x->_GetInfo()->displayName, y->_GetInfo()->displayName);
}

}  // namespace

// Items that tie must give false in both directions, as std::sort requires a strict order; hence
// "< 0" and not "<= 0".
bool PlvFilterCompOrder(CPlvFilterEntry* a, CPlvFilterEntry* b)
{
    return CompareKeys(a->_GetInfo()->orderKey, b->_GetInfo()->orderKey, a, b) < 0;
}

bool PlvFilterCompTypeOrder(CPlvFilterEntry* a, CPlvFilterEntry* b)
{
    return CompareKeys(a->_GetInfo()->typeKey, b->_GetInfo()->typeKey, a, b) < 0;
}

CPlvFilterManager::CPlvFilterManager()
{
    // The native items are the registration list's static members; naming them keeps
    // them in every program that has a manager.
    PlvNativeFilterItem();
    PlvNativeTemplateFilterItem();
}

// Library items keep a pointer to their manager, so they must not outlive it.
CPlvFilterManager::~CPlvFilterManager()
{
    _RemoveAll();
}

// Returned by reference so that callers assign through it. It is null until GetFileType accepts a
// filter, and _RemoveAll resets it when the filter it names is deleted.
CPlvFilterEntry*& CPlvFilterManager::_LastUsedFilter()
{
    static CPlvFilterEntry* s_lastUsed = nullptr;
    return s_lastUsed;
}

// A table number outside 0 to 3 counts as an empty table. GetNextFilter relies on this, since a
// cookie can carry a table number up to 255.
size_t CPlvFilterManager::_GetFilterSize(int table) const
{
    return table >= 0 && table < 4 ? m_tables[table].size() : 0;
}

CPlvFilterEntry* CPlvFilterManager::_GetFilterItem(int table, size_t position) const
{
    return position < _GetFilterSize(table) ? m_tables[table][position] : nullptr;
}

// Files an item by its description, which must therefore be complete beforehand. The clipboard
// pair and the file and type pair are filled together, so checking the size of one table covers
// both. An item can enter both pairs, or neither.
void CPlvFilterManager::_SetFilterItem(CPlvFilterEntry* item)
{
    const tagKWZFILTERINFO* info = item->_GetInfo();
    if (info->clipboardFormat != 0 && m_tables[PLVFILTER_TABLE_CLIP_IMPORT].size() < kMaxTableSize) {
        m_tables[PLVFILTER_TABLE_CLIP_IMPORT].push_back(item);
        m_tables[PLVFILTER_TABLE_CLIP_EXPORT].push_back(item);
    }
    if ((info->flags & (KWZFILTER_NOFILE | KWZFILTER_NOFILE2)) == 0 &&
        m_tables[PLVFILTER_TABLE_FILE].size() < kMaxTableSize) {
        m_tables[PLVFILTER_TABLE_FILE].push_back(item);
        m_tables[PLVFILTER_TABLE_TYPE].push_back(item);
    }
}

// Has to run before the library filters are added: their items join the same registration list
// when built, and a later walk would enter them a second time.
void CPlvFilterManager::_InitInternalFilter()
{
    for (CPlvFilterEntry* item = CPlvFilterEntry::_GetFilterItemRoot(); item != nullptr; item = item->_GetNext()) {
        item->InitInfo();
        _SetFilterItem(item);
    }
}

void CPlvFilterManager::_InitExternalFilter()
{
    IPlvFilterLibrary* maps = PlvMapFilterLibrary::Get();
    IPlvFilterLibrary* texts = PlvTextFilterLibrary::Get();
    // Both libraries may enumerate one shared list: each list is walked once, so each
    // filter is registered once.
    IPlvFilterLibrary* libraries[] = {maps, texts != maps ? texts : nullptr};
    for (IPlvFilterLibrary* library : libraries) {
        if (library == nullptr)
            continue;
        void* cursor = library->_EnumFilter();
        // Moving the cursor on is left to _NextFilter, so a description that cannot be copied is
        // skipped by going round again.
        while (cursor != nullptr && m_tables[PLVFILTER_TABLE_FILE].size() < kMaxTableSize) {
            tagKWZFILTERINFO info{};
            info.size = KWZFILTERINFO_SIZE;
            library->_NextFilter(cursor, info);
            tagKWZFILTERINFO copy{};
            if (!KwzCopyFilterInfo(copy, info))
                continue;
            // The new item has already linked itself into the registration list, which owns it
            // from here on. If memory runs out, registration ends and the filters entered so far
            // stay.
            CPlvDllFilterItem* item = NewDllFilterItem();
            if (item == nullptr)
                return;
            tagKWZFILTERINFO& own = item->_Info();
            own = copy;
            // Raises small keys so that library filters sort behind the built-in ones, whose order
            // keys are 0x10000 and 0x10100: 0x110 becomes 0x10000110. Keys already at or above
            // 0x10000000 are kept. The type key stays as it is because it selects the library.
            if (own.orderKey < 0x10000000)
                own.orderKey |= 0x10000000;
            if (own.groupKey < 0x10000000)
                own.groupKey |= 0x10000000;
            _SetFilterItem(item);
        }
    }
}

// Moves the build state from 0 to 2, stopping at 1 when the first build asks for the built-in
// filters only. From state 1 the library filters are added without walking the built-in ones
// again. Clearing m_removed lets _RemoveAll work once more.
void CPlvFilterManager::_InitTable(bool builtInOnly)
{
    m_removed = false;
    if (m_buildState == 2)
        return;
    if (m_buildState == 0) {
        _InitInternalFilter();
        if (builtInOnly) {
            m_buildState = 1;
            return;
        }
    }
    _InitExternalFilter();
    // Sorting waits until the library filters are in, and it changes indexes, which is why cookies
    // are handed out only after a full build. The clipboard tables are not sorted and keep their
    // registration order.
    std::sort(m_tables[PLVFILTER_TABLE_FILE].begin(), m_tables[PLVFILTER_TABLE_FILE].end(), PlvFilterCompOrder);
    std::sort(m_tables[PLVFILTER_TABLE_TYPE].begin(), m_tables[PLVFILTER_TABLE_TYPE].end(), PlvFilterCompTypeOrder);
    m_buildState = 2;
}

// The low two bits are tested directly against the description's flags, and one common bit is
// enough: 0x21 counts the clipboard table's items with bit 1, while a kind without either bit
// counts none. The clipboard exclusion mask plays no part in the count.
uint32_t CPlvFilterManager::GetFilterCount(uint32_t kind)
{
    _InitTable(false);
    const int table = (kind & PLVFILTER_KIND_CLIPBOARD) != 0 ? PLVFILTER_TABLE_CLIP_IMPORT : PLVFILTER_TABLE_FILE;
    const uint32_t mask = kind & 3;
    return static_cast<uint32_t>(
        std::count_if(m_tables[table].begin(), m_tables[table].end(),
                      [mask](CPlvFilterEntry* item) { return (item->_GetInfo()->flags & mask) != 0; }));
}

// Kind 0x22 with a match at index 0 gives 0x03020000: table 3, mask 2, index 0. A match needs a
// nonzero mask, so a real cookie is never 0 and 0 can stand for none.
uint64_t CPlvFilterManager::GetFirstFilter(uint32_t kind)
{
    _InitTable(false);
    int table = PLVFILTER_TABLE_FILE;
    if ((kind & PLVFILTER_KIND_CLIPBOARD) != 0)
        table = (kind & PLVFILTER_KIND_EXPORT) != 0 ? PLVFILTER_TABLE_CLIP_EXPORT : PLVFILTER_TABLE_CLIP_IMPORT;
    const uint32_t mask = kind & 3;
    for (size_t i = 0; i < m_tables[table].size(); ++i) {
        if ((m_tables[table][i]->_GetInfo()->flags & mask) != 0)
            return (static_cast<uint64_t>(table) << 24) | (static_cast<uint64_t>(mask) << 16) | i;
    }
    return 0;
}

// Looks one step ahead: the current description is returned while the cookie already names the
// next match. With mask 1, 0x00010002 becomes 0x00010004 if index 3 does not match. Callers must
// stop at cookie 0, which would otherwise be read as the first entry of the file table. The tables
// are not built here, and a cookie does not survive their rebuilding.
const tagKWZFILTERINFO* CPlvFilterManager::GetNextFilter(uint64_t& cookie)
{
    const int table = static_cast<int>((cookie >> 24) & 0xFF);
    const uint32_t mask = static_cast<uint32_t>((cookie >> 16) & 0xFF);
    const size_t index = static_cast<size_t>(cookie & 0xFFFF);
    CPlvFilterEntry* current = _GetFilterItem(table, index);
    cookie = 0;
    if (current == nullptr)
        return nullptr;
    for (size_t i = index + 1; i < m_tables[table].size(); ++i) {
        const tagKWZFILTERINFO* info = m_tables[table][i]->_GetInfo();
        if ((info->flags & mask) != 0 && !_RemoveClipbrdList(info->name)) {
            cookie = (static_cast<uint64_t>(table) << 24) | (static_cast<uint64_t>(mask) << 16) | i;
            break;
        }
    }
    return current->_GetInfo();
}

// Bit 8 overrides the others, so 9 excludes nothing, while 3 leaves out all five names. Names are
// compared exactly, including case.
bool CPlvFilterManager::_RemoveClipbrdList(const wchar_t* filterName) const
{
    if ((m_clipboardMask & PLVFILTER_CLIPMASK_NONE) != 0 || filterName == nullptr)
        return false;
    const auto is = [filterName](const wchar_t* name) { return std::wcscmp(filterName, name) == 0; };
    if ((m_clipboardMask & 1) != 0 && (is(L"BMP") || is(L"WMF")))
        return true;
    return (m_clipboardMask & 2) != 0 && (is(L"RTF") || is(L"TEXT") || is(L"UNICODE"));
}

bool CPlvFilterManager::GetFileType(const wchar_t* path, wchar_t* filterID)
{
    _InitTable(false);
    if (path == nullptr || _IntWaccess(path, 0) != 0) {
        _IntSetFileError(3, path);
        return false;
    }
    // The loop below gives up when a refused test leaves an error behind, so an older error must
    // not be mistaken for one from this file.
    _IntClearLastError();
    wchar_t extension[KWZ_MAX_PATH] = {};
    _IntSplitPath_s(path, nullptr, 0, nullptr, 0, nullptr, 0, extension, KWZ_MAX_PATH);

    std::vector<CPlvFilterEntry*> candidates;
    CPlvFilterEntry* lastUsed = _LastUsedFilter();
    // The last-used filter is tried ahead of the type order. A text filter is not, or one opened
    // text file would put its test before those of the more specific formats. If the filter
    // refuses, it simply comes up again at its place in the table.
    if (lastUsed != nullptr && !IsTextFilterName(lastUsed->_GetInfo()->name))
        candidates.push_back(lastUsed);
    candidates.insert(candidates.end(), m_tables[PLVFILTER_TABLE_TYPE].begin(), m_tables[PLVFILTER_TABLE_TYPE].end());

    CPlvFilterEntry* fallback = nullptr;
    for (CPlvFilterEntry* item : candidates) {
        const tagKWZFILTERINFO* info = item->_GetInfo();
        if ((info->flags & KWZFILTER_IMPORT) == 0)
            continue;
        // With the extension flag a matching extension is enough and Discovery is not called. The
        // comparison is exact, so case counts.
        bool accepted = (info->flags & KWZFILTER_EXTENSION) != 0 && std::wcscmp(extension, info->extension) == 0;
        if (!accepted && !(accepted = item->Discovery(path))) {
            // "TEXT" is remembered although its own test refused the file; it is used only when
            // the remaining candidates refuse as well.
            if (std::wcscmp(info->name, L"TEXT") == 0)
                fallback = item;
            // Tells a file error from a plain refusal: an error ends the search and stays set for
            // the caller, and the text fallback is not used.
            if (_IntGetLastError() != 0)
                return false;
            continue;
        }
        if (filterID != nullptr)
            Ustrlcpy(filterID, info->name, KWZFILTER_NAME_SIZE);
        _LastUsedFilter() = item;
        return true;
    }
    if (fallback != nullptr) {
        // The fallback is not stored as the last-used filter, since it never accepted the file. As
        // above, a buffer that is passed must hold KWZFILTER_NAME_SIZE characters; null asks only
        // whether a filter exists.
        if (filterID != nullptr)
            Ustrlcpy(filterID, fallback->_GetInfo()->name, KWZFILTER_NAME_SIZE);
        return true;
    }
    PlvSetErrorMesgID("engine", "ENGINE_IDS_FILTER_UNKNOWN");
    return false;
}

// All bits of needed must be present, unlike the enumeration, where one is enough; 0 accepts any
// flags. The first match in table order wins, and the name must agree in case. The table number is
// not checked.
CPlvFilterEntry* CPlvFilterManager::_FindInTable(int table, const wchar_t* filterID, uint32_t needed) const
{
    if (filterID == nullptr)
        return nullptr;
    for (CPlvFilterEntry* item : m_tables[table]) {
        const tagKWZFILTERINFO* info = item->_GetInfo();
        if ((info->flags & needed) == needed && std::wcscmp(info->name, filterID) == 0)
            return item;
    }
    return nullptr;
}

bool CPlvFilterManager::Import(IPlvBook* target, const wchar_t* path, const wchar_t* filterID, const wchar_t* options)
{
    BusyScope busy;
    ChainScope chain(g_chainDepth);
    auto* book = dynamic_cast<CPlvBook*>(target);
    if (book == nullptr || !chain.Allowed())
        return false;
    wchar_t buffer[CKwzFileArg::kBufferSize];
    CopyOptions(buffer, options);
    CKwzFileArg args(buffer);
    // A new document needs only the built-in filters, so the first build can stop before the
    // libraries are asked.
    _InitTable(args.GetBool(L"newdocument", false));
    // A cancelled option step ends the import before any sheet is touched.
    if (!_Setup(PLVFILTER_KIND_IMPORT, path, filterID, buffer, book))
        return false;
    const int table = args.GetBool(L"clipboard", false) ? PLVFILTER_TABLE_CLIP_IMPORT : PLVFILTER_TABLE_FILE;
    CPlvFilterEntry* filter = _FindInTable(table, filterID, KWZFILTER_IMPORT);
    if (filter == nullptr) {
        PlvSetErrorMesgID("engine", "ENGINE_IDS_FILTER_UNKNOWN");
        return false;
    }
    // Nothing the reading changes is recorded. Afterwards every sheet of the book records
    // again: the old ones take back this suspension, and the sheets the reading made take
    // back the one a new sheet starts with.
    uint32_t cursor = book->_EnumSheet();
    while (CPlvSheet* sheet = book->_NextSheet(cursor)) {
        if (IPlvUndoManager* undo = sheet->GetUndoManager())
            undo->SuspendRecord(true);
        sheet->_GetRootNerve()->_AddUpdateFlags(kUpdateAll, 0xFFFFFFFF, nullptr);
    }
    const tagKWZFILTERINFO* info = filter->_GetInfo();
    _SetIndirectFilterArg(info->workFormat, buffer, info->flags);
    // A filter that is not direct re-enters Import from here, and the inner call suspends and
    // resumes recording for itself, so the pairs nest.
    const bool result = filter->Import(book, path, buffer);
    // With "forceopen" the error of a failed read is dropped, but the result is still false.
    if (!result && _IntGetLastError() != 0 && args.GetBool(L"forceopen", false))
        _IntClearLastError();
    // The sheets are enumerated afresh because reading may have changed them. This also runs after
    // a failed read, or recording would stay suspended.
    cursor = book->_EnumSheet();
    while (CPlvSheet* sheet = book->_NextSheet(cursor))
        if (IPlvUndoManager* undo = sheet->GetUndoManager())
            undo->SuspendRecord(false);
    return result;
}

// Follows the same path as Import, but builds the complete tables and leaves undo recording alone.
// A filter that is not direct comes back here to have the book written in its working format
// before its library converts the result.
bool CPlvFilterManager::Export(IPlvBook* source, const wchar_t* path, const wchar_t* filterID, const wchar_t* options)
{
    BusyScope busy;
    ChainScope chain(g_chainDepth);
    auto* book = dynamic_cast<CPlvBook*>(source);
    if (book == nullptr || !chain.Allowed())
        return false;
    wchar_t buffer[CKwzFileArg::kBufferSize];
    CopyOptions(buffer, options);
    CKwzFileArg args(buffer);
    _InitTable(false);
    if (!_Setup(PLVFILTER_KIND_EXPORT, path, filterID, buffer, book))
        return false;
    const int table = args.GetBool(L"clipboard", false) ? PLVFILTER_TABLE_CLIP_EXPORT : PLVFILTER_TABLE_FILE;
    CPlvFilterEntry* filter = _FindInTable(table, filterID, KWZFILTER_EXPORT);
    if (filter == nullptr) {
        PlvSetErrorMesgID("engine", "ENGINE_IDS_FILTER_UNKNOWN");
        return false;
    }
    const tagKWZFILTERINFO* info = filter->_GetInfo();
    _SetIndirectFilterArg(info->workFormat, buffer, info->flags);
    return filter->Export(book, path, buffer);
}

// Returning true means "go on", also when there is nothing to ask. Mail takes precedence over
// browser: an import with both set passes 0x41.
bool CPlvFilterManager::_Setup(uint32_t kind, const wchar_t* path, const wchar_t* filterID, wchar_t* options,
                               CPlvBook* book)
{
    CKwzFileArg args(options);
    uint32_t flags = kind;
    if (args.GetBool(L"mail", false))
        flags |= PLVFILTER_KIND_MAIL;
    else if (args.GetBool(L"browser", false))
        flags |= PLVFILTER_KIND_BROWSER;
    wchar_t code[CKwzFileArg::kBufferSize] = {};
    args.GetString(L"code", code, L"undefined");
    // Clipboard transfers and calls that already name a "code" skip the option step.
    if (args.GetBool(L"clipboard", false) || std::wcscmp(code, L"undefined") != 0)
        return true;
    CPlvFilterEntry* filter = _FindInTable(PLVFILTER_TABLE_TYPE, filterID, 0);
    // An unknown filter passes here too; the caller's own lookup then reports it.
    if (filter == nullptr || (filter->_GetInfo()->flags & KWZFILTER_SETUP) == 0)
        return true;
    return filter->Setup(flags, path, book, options);
}

void CPlvFilterManager::_SetIndirectFilterArg(const wchar_t* workFormat, wchar_t* options, uint32_t flags)
{
    CKwzFileArg args(options);
    // An existing "progEnd" shows that an outer level has set the range, so this level only moves
    // the start on by 100.
    if (args.HasArg(L"progEnd")) {
        args.SetInt(L"progStart", args.GetInt(L"progStart", 0) + 100);
        return;
    }
    args.SetInt(L"progEnd", 100);
    args.SetInt(L"progStart", 0);
    if ((flags & KWZFILTER_DIRECT) != 0)
        return;
    int end = 100;
    wchar_t name[KWZFILTER_NAME_SIZE] = {};
    Ustrlcpy(name, workFormat != nullptr ? workFormat : L"", KWZFILTER_NAME_SIZE);
    uint32_t stepFlags = 0;
    // Working formats come from library descriptions: a chain longer than the file table
    // runs in a circle, so it ends there.
    for (size_t steps = 0; steps < m_tables[PLVFILTER_TABLE_FILE].size() && _GetWorkFilterFormat(name, stepFlags);
         ++steps)
        end += 100;
    args.SetInt(L"progEnd", end + 100);
}

// The walk ends at an unknown name as well as at a direct filter; in both cases name and flags
// keep their values.
bool CPlvFilterManager::_GetWorkFilterFormat(wchar_t* name, uint32_t& flags)
{
    CPlvFilterEntry* filter = _FindInTable(PLVFILTER_TABLE_FILE, name, 0);
    if (filter == nullptr || (filter->_GetInfo()->flags & KWZFILTER_DIRECT) != 0)
        return false;
    Ustrlcpy(name, filter->_GetInfo()->workFormat, KWZFILTER_NAME_SIZE);
    flags = filter->_GetInfo()->flags;
    return true;
}

// A null or unknown name gives ".TMP", and the dot is part of the result: "QDM" gives ".qdm". The
// buffer must hold KWZFILTER_EXT_SIZE characters.
wchar_t* CPlvFilterManager::GetTempExtension(const wchar_t* filterID, wchar_t* out)
{
    _InitTable(false);
    CPlvFilterEntry* filter = _FindInTable(PLVFILTER_TABLE_FILE, filterID, 0);
    Ustrlcpy(out, filter != nullptr ? filter->_GetInfo()->extension : L".TMP", KWZFILTER_EXT_SIZE);
    return out;
}

// The item joins the registration list in its constructor, so the caller must not delete it. Null
// means that memory ran out.
CPlvDllFilterItem* CPlvFilterManager::NewDllFilterItem()
{
    return new (std::nothrow) CPlvDllFilterItem(this);
}

// Takes the registration list apart, lets the items dispose of themselves and relinks those that
// stay. A second call does nothing until the tables have been built again.
void CPlvFilterManager::_RemoveAll()
{
    if (m_removed)
        return;
    CPlvFilterEntry*& root = CPlvFilterEntry::_GetFilterItemRoot();
    CPlvFilterEntry* item = root;
    root = nullptr;
    std::vector<CPlvFilterEntry*> kept;
    bool lastUsedKept = false;
    while (item != nullptr) {
        // The link and the last-used comparison are read before Dispose, which may delete the
        // item.
        CPlvFilterEntry* next = item->_GetNext();
        const bool lastUsed = item == _LastUsedFilter();
        if (!item->Dispose()) {
            kept.push_back(item);
            lastUsedKept = lastUsedKept || lastUsed;
        }
        item = next;
    }
    // Relinking puts items at the head, so going backwards restores the order: from "QDMT", "QDM",
    // first "QDM" is linked, then "QDMT" before it.
    for (auto it = kept.rbegin(); it != kept.rend(); ++it) {
        (*it)->_SetNext(root);
        root = *it;
    }
    // Nothing may point at a deleted item: the tables are emptied and built anew on the
    // next use, and a deleted last-used filter is forgotten.
    if (!lastUsedKept)
        _LastUsedFilter() = nullptr;
    for (std::vector<CPlvFilterEntry*>& table : m_tables)
        table.clear();
    m_buildState = 0;
    m_removed = true;
}
