// A library object through which the filter manager reaches the items of the one
// process-wide list. Each object enumerates only the items whose type key it serves, so
// that every filter is registered once, while a lookup by filter id walks the whole list.
#pragma once

#include <cstdint>

#include "engine/files/filter/IPlvFilterLibrary.h"

class CFilterLibraryItem;

class CFilterLibraryApp : public IPlvFilterLibrary {
public:
    CFilterLibraryApp(const CFilterLibraryApp&) = delete;
    CFilterLibraryApp& operator=(const CFilterLibraryApp&) = delete;

    // The first item served; null when there is none.
    void* _EnumFilter() override;
    // Fills the description from the item at the cursor and moves the cursor to the next
    // item served. A cursor that is no item of the list becomes null, the description
    // untouched; a null cursor does nothing.
    void _NextFilter(void*& cursor, tagKWZFILTERINFO& info) override;
    // Each forwards to the item that answers to the filter id and answers false when
    // none does; the id is not passed on.
    bool _DiscoveryFilter(const wchar_t* path, const wchar_t* filterName) override;
    bool _Import(const wchar_t* source, const wchar_t* destination, const wchar_t* filterName,
                 const wchar_t* options) override;
    bool _Export(const wchar_t* source, const wchar_t* destination, const wchar_t* filterName,
                 const wchar_t* options) override;
    bool _ImportDirect(CPlvBook* book, const wchar_t* path, const wchar_t* filterName, const wchar_t* options) override;
    bool _ExportDirect(CPlvBook* book, const wchar_t* path, const wchar_t* filterName, const wchar_t* options) override;
    bool _Setup(uint32_t flags, const wchar_t* path, const wchar_t* filterName, CPlvBook* book,
                wchar_t* options) override;

    // The list item that is the cursor; null for anything else.
    static CFilterLibraryItem* __GetFilterItem(void* cursor);
    // The first item of the list that answers to the filter id; null when none does.
    static CFilterLibraryItem* __FindItem(const wchar_t* filterName);

protected:
    // Serves the items whose type key lies from first to last.
    CFilterLibraryApp(uint32_t firstTypeKey, uint32_t lastTypeKey)
        : m_firstTypeKey(firstTypeKey), m_lastTypeKey(lastTypeKey)
    {
    }
    ~CFilterLibraryApp() override = default;

private:
    // The item, or the first after it in the list, that this object serves; null at the
    // end.
    CFilterLibraryItem* _Served(CFilterLibraryItem* from) const;

    uint32_t m_firstTypeKey;
    uint32_t m_lastTypeKey;
};
