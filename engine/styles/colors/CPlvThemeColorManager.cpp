/*
 * Keeps the list of named colour schemes together with the files behind the custom ones, and a
 * short list of recently used colours. Load puts the default scheme at index 0, then the built-in
 * schemes, then the user's, each group sorted by name. Later edits work on the list and on the
 * file of a custom scheme, then call _OnModified. Names serve as keys, so adding or changing an
 * item refuses an empty name or one already listed.
 */
#include "engine/styles/colors/CPlvThemeColorManager.h"

#include <cwchar>
#include <new>

#include "engine/shell/PlvLoadString.h"
#include "engine/styles/colors/PlvThemeColorFiles.h"
#include "foundation/KwzFile.h"
#include "params/sets/CKwzParameterSet.h"

namespace {

const wchar_t kBuiltInFolder[] = L"${Contents}\\BuiltIn\\Theme\\Color\\";
const wchar_t kUserFolder[] = L"${UserData}\\Theme\\Color\\";
// Characters of an engine text.
constexpr int kTextSize = 1024;

}  // namespace

PRESULT CPlvThemeColorManager::QueryInterface(const _GUID&, void** object)
{
    if (object != nullptr)
        *object = nullptr;
    return KWZ_E_NOINTERFACE;
}

bool CPlvThemeColorManager::Load()
{
    m_items.clear();
    m_customCount = 0;
    wchar_t name[kTextSize];
    PlvLoadString("engine", "ENGINE_IDS_THEME_COLOR_DEFALUT_NAME", name, kTextSize);
    try {
        m_items.emplace_back(name, PLV_THEMECOLOR_BUILTIN | PLV_THEMECOLOR_FREE);
    } catch (const std::bad_alloc&) {
        return true;
    }
    // The group starts at 1, so no file can sort before the default scheme at index 0.
    LoadFolder(kBuiltInFolder, PLV_THEMECOLOR_BUILTIN, 1);
    // The user's folder must come second: its start is the list's size after the built-in files,
    // and LoadFolder sorts up to the end of the list, which would otherwise mix the two groups.
    m_customCount = LoadFolder(kUserFolder, PLV_THEMECOLOR_CUSTOM, m_items.size());
    _OnModified();
    return true;
}

int32_t CPlvThemeColorManager::LoadFolder(const wchar_t* folder, uint32_t flags, size_t first)
{
    const bool user = (flags & PLV_THEMECOLOR_CUSTOM) != 0;
    int32_t listed = 0;
    for (const PLVFOLDERFILE& file : PlvListFolderFiles(folder)) {
        CPlvThemeColorItem item;
        if (!PlvLoadThemeColorFile(file.path, file.name, flags, item))
            continue;
        // A user file whose name is already listed, be it built-in or from an earlier file, is
        // left out and not counted.
        if (user && IsNameUsed(item._GetName(), -1))
            continue;
        size_t at = first;
        // Finds the sorted place within the group. With "Apex" at 1 and "Metro" at 2, "Flow" stops
        // at 2 and pushes "Metro" to 3. The comparison goes by character code, so capital Latin
        // letters sort before small ones.
        while (at < m_items.size() && std::wcscmp(m_items[at]._GetName(), item._GetName()) < 0)
            ++at;
        try {
            m_items.insert(m_items.begin() + static_cast<std::ptrdiff_t>(at), item);
        } catch (const std::bad_alloc&) {
            // Out of memory ends the loading, but the items listed so far stay and are counted.
            break;
        }
        ++listed;
    }
    return listed;
}

// The item at except is not compared, which lets an item keep its own name; -1 compares them all.
// An empty name is never reported as used, so callers that need a name test for that first. The
// name must not be null.
bool CPlvThemeColorManager::IsNameUsed(const wchar_t* name, int32_t except) const
{
    for (size_t i = 0; i < m_items.size(); ++i) {
        if (static_cast<int32_t>(i) != except && m_items[i]._GetName()[0] != L'\0' &&
            std::wcscmp(m_items[i]._GetName(), name) == 0)
            return true;
    }
    return false;
}

// The pointer leads into m_items, so adding, erasing or reserving items may leave it dangling.
CPlvThemeColorItem* CPlvThemeColorManager::_GetItem(int32_t index)
{
    return index >= 0 && index < GetCount() ? &m_items[static_cast<size_t>(index)] : nullptr;
}

IPlvThemeColorItem* CPlvThemeColorManager::FindItemByThemeColorID(uint32_t id)
{
    return _GetItem(IndexOfThemeColorID(id));
}

// Equal schemes share one id, so several items can match; the first in the list wins.
int32_t CPlvThemeColorManager::IndexOfThemeColorID(uint32_t id)
{
    for (size_t i = 0; i < m_items.size(); ++i) {
        if (m_items[i]._GetThemeColorID() == id)
            return static_cast<int32_t>(i);
    }
    return -1;
}

// Unlike IsNameUsed, this also matches an empty name against a nameless item. A null name finds
// nothing.
int32_t CPlvThemeColorManager::FindItemByName(const wchar_t* name)
{
    for (size_t i = 0; name != nullptr && i < m_items.size(); ++i) {
        if (std::wcscmp(m_items[i]._GetName(), name) == 0)
            return static_cast<int32_t>(i);
    }
    return -1;
}

bool CPlvThemeColorManager::GetItemProperties(int32_t index, IKwzParameterSet* set)
{
    CPlvThemeColorItem* item = _GetItem(index);
    CKwzParameterSet wrapper(set, true);
    return item != nullptr && item->_GetProperties(wrapper);
}

bool CPlvThemeColorManager::SetItemProperties(int32_t index, IKwzParameterSet* set)
{
    CPlvThemeColorItem* item = _GetItem(index);
    if (item == nullptr)
        return false;
    // All changes go to a copy, so a refused set or name leaves the listed item as it was.
    CPlvThemeColorItem copy = *item;
    CKwzParameterSet wrapper(set, true);
    if (!copy._SetProperties(wrapper))
        return false;
    // The flags in the set are overruled by the item's own, so a set cannot turn a built-in scheme
    // into a custom one.
    copy._SetFlag(item->_GetFlag());
    // Every listed name has a file of its own.
    if (copy._GetName()[0] == L'\0' || IsNameUsed(copy._GetName(), index))
        return false;
    // Copied before the write, because the new path is compared with it. The old file goes only
    // once the new one is written; if the write fails it stays, while the list still takes the
    // change.
    const CKwzStringW previous = item->_GetXMLPath();
    // A renamed user scheme leaves no file under its old name, which a later start would
    // list again.
    if (PlvWriteThemeColorFile(copy) && copy._IsCustom() && !previous.IsEmpty() && previous != copy._GetXMLPath())
        _IntDeleteFile(previous);
    *item = copy;
    _OnModified();
    return true;
}

int32_t CPlvThemeColorManager::AddItem(bool countOnly, IKwzParameterSet* set)
{
    if (countOnly)
        return GetCount();
    CPlvThemeColorItem item;
    CKwzParameterSet wrapper(set, true);
    if (!item._SetProperties(wrapper))
        return 0;
    if (item._GetName()[0] == L'\0' || IsNameUsed(item._GetName(), -1))
        return -1;
    // The new item goes to the end without sorting, so its index is the count before it is added:
    // 5 in a list of 5.
    const int32_t index = GetCount();
    try {
        m_items.push_back(item);
    } catch (const std::bad_alloc&) {
        return -1;
    }
    if (item._IsCustom()) {
        // The listed element is passed, not the local item, so whatever the writer records in it
        // stays in the list.
        PlvWriteThemeColorFile(m_items.back());
        ++m_customCount;
    }
    _OnModified();
    return index;
}

bool CPlvThemeColorManager::DeleteItem(bool testOnly, int32_t index)
{
    // Index 0 is refused whatever its flags, which keeps the first entry in place.
    CPlvThemeColorItem* item = index > 0 ? _GetItem(index) : nullptr;
    if (item == nullptr || !item->_IsCustom())
        return false;
    if (testOnly)
        return true;
    // The file is deleted before the erase, since the path belongs to the item and item is no
    // longer valid afterwards. A file left behind would be listed again by the next Load.
    if (!item->_GetXMLPath().IsEmpty())
        _IntDeleteFile(item->_GetXMLPath());
    m_items.erase(m_items.begin() + index);
    if (m_customCount > 0)
        --m_customCount;
    _OnModified();
    return true;
}

void CPlvThemeColorManager::AddRecentColor(uint32_t color)
{
    // A known colour keeps its place and does not become the newest again.
    for (uint32_t known : m_recent) {
        if (known == color)
            return;
    }
    // The oldest colour stands at the front and makes room when the list is full.
    if (m_recent.size() >= PLV_RECENT_COLOR_MAX)
        m_recent.erase(m_recent.begin());
    try {
        m_recent.push_back(color);
    } catch (const std::bad_alloc&) {
    }
}

uint32_t CPlvThemeColorManager::GetRecentColor(int32_t n)
{
    // Counts back from the newest: of three colours, n = 0 reads position 2 and n = 2 reads
    // position 0, while n = 3 gives -1 and answers 0.
    const int32_t at = GetRecentColorCount() - n - 1;
    return n >= 0 && at >= 0 ? m_recent[static_cast<size_t>(at)] : 0;
}

bool CPlvThemeColorManager::_Reserve(int32_t n)
{
    try {
        m_items.reserve(n > 0 ? static_cast<size_t>(n) : 0);
    } catch (const std::bad_alloc&) {
        return false;
    }
    return true;
}

// Leaves a single custom item in the list. The files in the user's folder are not touched, so a
// later Load can list them again.
void CPlvThemeColorManager::_ResetToCustom()
{
    wchar_t name[kTextSize];
    if (!PlvLoadString("engine", "ENGINE_IDS_THEMECOLOR_NAME_CUSTOM", name, kTextSize))
        std::wcscpy(name, L"Custom");
    m_items.clear();
    try {
        m_items.emplace_back(name, PLV_THEMECOLOR_CUSTOM);
    } catch (const std::bad_alloc&) {
    }
    _OnModified();
}

// The number of items stays the same, but each becomes a nameless custom item with scheme 0, so
// indexes remain in range while no name counts as used.
void CPlvThemeColorManager::_ResetItems()
{
    for (CPlvThemeColorItem& item : m_items)
        item._Reset();
}
