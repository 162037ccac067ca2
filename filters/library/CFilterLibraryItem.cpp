/*
 * Holds the list head, the defaults that refuse a conversion or option step an item does not
 * override, and the linking of items.
 */
#include "filters/library/CFilterLibraryItem.h"

CFilterLibraryItem* CFilterLibraryItem::s_pRoot = nullptr;

CFilterLibraryItem::~CFilterLibraryItem() = default;

bool CFilterLibraryItem::Import(const wchar_t*, const wchar_t*, const wchar_t*)
{
    return false;
}

bool CFilterLibraryItem::Export(const wchar_t*, const wchar_t*, const wchar_t*)
{
    return false;
}

bool CFilterLibraryItem::ImportDirect(CPlvBook*, const wchar_t*, const wchar_t*)
{
    return false;
}

bool CFilterLibraryItem::ExportDirect(CPlvBook*, const wchar_t*, const wchar_t*)
{
    return false;
}

bool CFilterLibraryItem::Setup(uint32_t, const wchar_t*, CPlvBook*, wchar_t*)
{
    return false;
}

bool CFilterLibraryItem::_Link()
{
    // A second linking would close the list into a loop: with B behind A, B would point to A while
    // A still points to B.
    for (CFilterLibraryItem* item = s_pRoot; item != nullptr; item = item->m_next)
        if (item == this)
            return false;
    m_next = s_pRoot;
    s_pRoot = this;
    return true;
}
