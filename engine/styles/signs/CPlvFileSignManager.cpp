/*
 * Turns the icon catalogue's XML into groups of icons and answers lookups, enumeration and image
 * requests over them. Loading runs from the manager through each group, and an element is kept
 * only when its id leads to an entry of the built-in sign table. Groups and icons can also be
 * added while the program runs, with a new GUID and type 0. Groups and icons sit by value in
 * vectors, so a pointer handed out must be treated as good only until the list of groups or its
 * own list of icons changes.
 */
#include "engine/styles/signs/CPlvFileSignManager.h"

#include <cwchar>

#include "engine/book/IPlvBinDataManager.h"
#include "engine/model/PlvPresentFacade.h"
#include "engine/styles/signs/PlvBuiltInSigns.h"
#include "foundation/KwzCharClass.h"
#include "foundation/KwzPathVar.h"
#include "params/sets/PlvBinDataManagerSlot.h"
#include "params/xml/XMLite.h"

namespace {

using CommonMain::XMLite::XMLNode;

// Cursor steps over a list of elements, as every catalogue enumeration does.
template <class T>
T* NextAt(std::vector<T>& list, uint32_t& cursor)
{
    // The cursor is a 1-based position and 0 means the end. With two elements, cursor 1 gives the
    // first and becomes 2, then 2 gives the second and becomes 0, and a further call gives null. A
    // caller must therefore use the returned element before testing the cursor, because the last
    // one arrives with a cursor of 0.
    if (cursor == 0 || cursor > list.size()) {
        cursor = 0;
        return nullptr;
    }
    T* element = &list[cursor - 1];
    cursor = cursor < list.size() ? cursor + 1 : 0;
    return element;
}

PRESULT NoInterface(void** object)
{
    // The out pointer is cleared so that a caller who ignores the result does not go on with a
    // stale object.
    if (object != nullptr)
        *object = nullptr;
    return KWZ_E_NOINTERFACE;
}

// The catalogue entry an element's "id" names; the all-zero record when it names none.
PLVBUILTINSIGNINFO EntryOf(const XMLNode& element)
{
    const wchar_t* id = element.GetAttrValue(L"id");
    // A missing id and an unknown one end in the same record, so callers need only one test on the
    // GUID.
    return id != nullptr ? PlvFindBuiltInSign(id) : PLVBUILTINSIGNINFO{};
}

bool IsElement(const XMLNode& node)
{
    return node.type == CommonMain::XMLite::XNODE_ELEMENT;
}

}  // namespace

// ---- Icons ---------------------------------------------------------------------------------

PRESULT CPlvFileSignItem::QueryInterface(const _GUID&, void** object)
{
    return NoInterface(object);
}

void CPlvFileSignItem::_Set(const _GUID& guid, uint32_t type, const wchar_t* path, const wchar_t* keyword)
{
    m_guid = guid;
    m_type = type;
    // Only null keeps the former path; an empty string overwrites it.
    if (path != nullptr)
        m_path = path;
    if (keyword != nullptr)
        m_keyword = keyword;
}

IPresentObject* CPlvFileSignItem::CreateImage(int32_t a, int32_t b, uint32_t c)
{
    // Works on a copy: a file found through the GUID below is not written back to the icon, which
    // stays without a path and is looked up again on the next call.
    CKwzStringW path = m_path;
    if (path.IsEmpty()) {
        IPlvBinDataManager* manager = PlvGetBinDataManager();
        const uint32_t id = manager != nullptr ? manager->AddResource(m_guid, nullptr) : 0;
        if (id == 0)
            return nullptr;
        // Zeroed so that a lookup that writes nothing leaves an empty string, which the test below
        // turns into null.
        wchar_t file[4096] = {};
        manager->GetFile(id, file);
        // The file name is already in the local buffer, so the id is given back before the test
        // and both outcomes release it.
        manager->ReleaseData(id);
        if (file[0] == 0)
            return nullptr;
        path = file;
    }
    // Both sources pass through the expansion, the icon's own path as well as the file from the
    // manager.
    wchar_t expanded[KWZ_EXPANDED_PATH_SIZE] = {};
    IPresentDesigner* designer = PlvGetPresentDesigner();
    if (designer == nullptr || !_IntExpandPath(path, expanded))
        return nullptr;
    return designer->ImageOperationB(expanded, a, b, c);
}

// ---- Groups --------------------------------------------------------------------------------

PRESULT CPlvFileSignGroup::QueryInterface(const _GUID&, void** object)
{
    return NoInterface(object);
}

void CPlvFileSignGroup::_Set(const _GUID& guid, uint32_t type, const wchar_t* name)
{
    m_guid = guid;
    m_type = type;
    if (name != nullptr)
        m_name = name;
}

CPlvFileSignItem* CPlvFileSignGroup::_AddFileSignItem(const _GUID& guid, uint32_t type, const wchar_t* path,
                                                      const wchar_t* keyword)
{
    // Growing the vector may move the icons already in it, so pointers to them must be fetched
    // again after an addition.
    m_items.emplace_back();
    m_items.back()._Set(guid, type, path, keyword);
    return &m_items.back();
}

IPlvFileSignItem* CPlvFileSignGroup::AddItem(const wchar_t* path, const wchar_t* keyword)
{
    return _AddFileSignItem(PlvCreateGUID(), 0, path != nullptr ? path : L"", keyword != nullptr ? keyword : L"");
}

// The first position with the GUID, or the count when there is none; callers must test against the
// count before using it as an index.
size_t CPlvFileSignGroup::IndexOf(const _GUID& guid) const
{
    size_t index = 0;
    while (index < m_items.size() && m_items[index]._GetGUID() != guid)
        ++index;
    return index;
}

bool CPlvFileSignGroup::RemoveItem(const _GUID& guid)
{
    const size_t index = IndexOf(guid);
    if (index == m_items.size())
        return false;
    // Later icons move down one place, and cursors are not adjusted. If the first icon is removed
    // while the cursor stands at 2, the former second icon is now at 1 and the enumeration passes
    // over it.
    m_items.erase(m_items.begin() + static_cast<std::ptrdiff_t>(index));
    return true;
}

IPlvFileSignItem* CPlvFileSignGroup::FindItem(const _GUID& guid)
{
    const size_t index = IndexOf(guid);
    return index < m_items.size() ? &m_items[index] : nullptr;
}

IPlvFileSignItem* CPlvFileSignGroup::GetNextItemAfter(const _GUID& guid)
{
    const size_t index = IndexOf(guid);
    // One test covers two cases: with three icons, the last one gives 3 < 3 and an unknown GUID
    // gives 4 < 3, both null. There is no wrap to the first icon.
    return index + 1 < m_items.size() ? &m_items[index + 1] : nullptr;
}

IPlvFileSignItem* CPlvFileSignGroup::GetNextItem(uint32_t& cursor)
{
    return NextAt(m_items, cursor);
}

void CPlvFileSignGroup::_LoadItems(const XMLNode& group)
{
    for (const XMLNode* child : group.childs) {
        if (!IsElement(*child))
            continue;
        const PLVBUILTINSIGNINFO entry = EntryOf(*child);
        const wchar_t* path = child->GetAttrValue(L"path");
        const wchar_t* keyword = child->GetAttrValue(L"keyword");
        // The attributes must be present but may be empty. GUID and type number come from the
        // table entry, not from the XML.
        if (entry.guid != _GUID{} && path != nullptr && keyword != nullptr)
            _AddFileSignItem(entry.guid, entry.number, path, keyword);
    }
}

// ---- The catalogue -------------------------------------------------------------------------

PRESULT CPlvFileSignManager::QueryInterface(const _GUID&, void** object)
{
    return NoInterface(object);
}

CPlvFileSignGroup* CPlvFileSignManager::_AddFileSignGroup(const _GUID& guid, uint32_t type, const wchar_t* name)
{
    m_groups.emplace_back();
    m_groups.back()._Set(guid, type, name);
    return &m_groups.back();
}

// Groups are appended without a test for duplicates, so Clear has to come first when the catalogue
// is to be read afresh.
bool CPlvFileSignManager::_Load()
{
    wchar_t path[KWZ_EXPANDED_PATH_SIZE] = {};
    XMLNode root;
    if (_IntExpandPath(PLV_BUILTIN_ICON_FILE, path))
        root.LoadFile(path);
    for (const XMLNode* child : root.childs) {
        if (!IsElement(*child) || child->name.Compare(L"group") != 0)
            continue;
        const PLVBUILTINSIGNINFO entry = EntryOf(*child);
        const wchar_t* name = child->GetAttrValue(L"name");
        // The returned pointer is used at once, before the next group is added and may move this
        // one.
        if (entry.guid != _GUID{} && name != nullptr)
            _AddFileSignGroup(entry.guid, entry.number, name)->_LoadItems(*child);
    }
    return true;
}

bool CPlvFileSignManager::HasGroup(const _GUID& guid)
{
    for (CPlvFileSignGroup& group : m_groups)
        if (group._GetGUID() == guid)
            return true;
    return false;
}

IPlvFileSignGroup* CPlvFileSignManager::AddGroup(const wchar_t* name)
{
    return _AddFileSignGroup(PlvCreateGUID(), 0, name != nullptr ? name : L"");
}

bool CPlvFileSignManager::RemoveGroup(const _GUID& guid)
{
    for (auto it = m_groups.begin(); it != m_groups.end(); ++it) {
        if (it->_GetGUID() == guid) {
            // The erase invalidates the iterator, so the loop must be left here.
            m_groups.erase(it);
            return true;
        }
    }
    return false;
}

IPlvFileSignItem* CPlvFileSignManager::FindItem(const _GUID& guid)
{
    for (CPlvFileSignGroup& group : m_groups)
        if (IPlvFileSignItem* item = group.FindItem(guid))
            return item;
    return nullptr;
}

IPlvFileSignGroup* CPlvFileSignManager::FindGroup(const _GUID& guid)
{
    // Accepts the GUID of the group itself or of an icon in it, whereas HasGroup matches the
    // group's own GUID only.
    for (CPlvFileSignGroup& group : m_groups)
        if (group._GetGUID() == guid || group.FindItem(guid) != nullptr)
            return &group;
    return nullptr;
}

IPlvFileSignGroup* CPlvFileSignManager::GetNextGroup(uint32_t& cursor)
{
    return NextAt(m_groups, cursor);
}
