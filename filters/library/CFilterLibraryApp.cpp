/*
 * Serves the filter manager from the process-wide item list in two ways. Enumeration starts with
 * _EnumFilter, goes on through repeated _NextFilter calls and passes over the items whose type key
 * lies outside this object's range. The calls that take a filter id search the whole list with
 * __FindItem and hand the work to the item found. No position is kept here: the caller holds the
 * cursor, which is the item's own pointer as a void*.
 */
#include "filters/library/CFilterLibraryApp.h"

#include "filters/library/CFilterLibraryItem.h"

CFilterLibraryItem* CFilterLibraryApp::_Served(CFilterLibraryItem* from) const
{
    for (CFilterLibraryItem* item = from; item != nullptr; item = item->GetNext()) {
        tagKWZFILTERINFO info{};
        // GetInfo fills a description by its size field; left at 0, the type key would stay 0 and
        // be judged in place of the item's own.
        info.size = KWZFILTERINFO_SIZE;
        item->GetInfo(&info);
        // Both ends belong to the range, so an object made for 5 to 5 serves the items of key 5.
        if (info.typeKey >= m_firstTypeKey && info.typeKey <= m_lastTypeKey)
            return item;
    }
    return nullptr;
}

void* CFilterLibraryApp::_EnumFilter()
{
    return _Served(CFilterLibraryItem::s_pRoot);
}

void CFilterLibraryApp::_NextFilter(void*& cursor, tagKWZFILTERINFO& info)
{
    if (cursor == nullptr)
        return;
    // The cursor comes back from the caller, so it is looked up in the list before anything is
    // called through it.
    CFilterLibraryItem* item = __GetFilterItem(cursor);
    if (item == nullptr) {
        cursor = nullptr;
        return;
    }
    item->GetInfo(&info);
    // Null at the end of the list, which is how the caller learns that the description just filled
    // was the last one.
    cursor = _Served(item->GetNext());
}

bool CFilterLibraryApp::_DiscoveryFilter(const wchar_t* path, const wchar_t* filterName)
{
    CFilterLibraryItem* item = __FindItem(filterName);
    return item != nullptr && item->Discovery(path);
}

bool CFilterLibraryApp::_Import(const wchar_t* source, const wchar_t* destination, const wchar_t* filterName,
                                const wchar_t* options)
{
    CFilterLibraryItem* item = __FindItem(filterName);
    return item != nullptr && item->Import(source, destination, options);
}

bool CFilterLibraryApp::_Export(const wchar_t* source, const wchar_t* destination, const wchar_t* filterName,
                                const wchar_t* options)
{
    CFilterLibraryItem* item = __FindItem(filterName);
    return item != nullptr && item->Export(source, destination, options);
}

bool CFilterLibraryApp::_ImportDirect(CPlvBook* book, const wchar_t* path, const wchar_t* filterName,
                                      const wchar_t* options)
{
    CFilterLibraryItem* item = __FindItem(filterName);
    return item != nullptr && item->ImportDirect(book, path, options);
}

bool CFilterLibraryApp::_ExportDirect(CPlvBook* book, const wchar_t* path, const wchar_t* filterName,
                                      const wchar_t* options)
{
    CFilterLibraryItem* item = __FindItem(filterName);
    return item != nullptr && item->ExportDirect(book, path, options);
}

bool CFilterLibraryApp::_Setup(uint32_t flags, const wchar_t* path, const wchar_t* filterName, CPlvBook* book,
                               wchar_t* options)
{
    CFilterLibraryItem* item = __FindItem(filterName);
    return item != nullptr && item->Setup(flags, path, book, options);
}

CFilterLibraryItem* CFilterLibraryApp::__GetFilterItem(void* cursor)
{
    // Compares addresses and never reads through the cursor, so a stale or foreign pointer does no
    // harm here.
    for (CFilterLibraryItem* item = CFilterLibraryItem::s_pRoot; item != nullptr; item = item->GetNext())
        if (item == cursor)
            return item;
    return nullptr;
}

CFilterLibraryItem* CFilterLibraryApp::__FindItem(const wchar_t* filterName)
{
    if (filterName == nullptr)
        return nullptr;
    // Items are linked in at the head, so of two that answer to one id the one linked later wins.
    for (CFilterLibraryItem* item = CFilterLibraryItem::s_pRoot; item != nullptr; item = item->GetNext())
        if (item->IsFilter(filterName))
            return item;
    return nullptr;
}
