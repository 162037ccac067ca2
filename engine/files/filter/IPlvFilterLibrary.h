// A filter library as the filter manager reaches it: the enumeration of the library's
// filters and the operations it forwards to the filter of a name. The foreign-map and
// the text libraries install themselves into their slots; until then the manager
// registers no library filter.
#pragma once

#include <cstdint>

#include "engine/files/filter/KwzFilterInfo.h"
#include "foundation/KwzSlot.h"

class CPlvBook;

class IPlvFilterLibrary {
public:
    // The first item of the library's list (null for none).
    virtual void* _EnumFilter() = 0;
    // Lets the item at the cursor fill the description (only when its size field is at
    // least KWZFILTERINFO_SIZE) and moves the cursor on; null after the last item.
    virtual void _NextFilter(void*& cursor, tagKWZFILTERINFO& info) = 0;
    virtual bool _DiscoveryFilter(const wchar_t* path, const wchar_t* filterName) = 0;
    // Conversions between a file of the filter's format and one of its working format.
    virtual bool _Import(const wchar_t* source, const wchar_t* destination, const wchar_t* filterName,
                         const wchar_t* options) = 0;
    virtual bool _Export(const wchar_t* source, const wchar_t* destination, const wchar_t* filterName,
                         const wchar_t* options) = 0;
    virtual bool _ImportDirect(CPlvBook* book, const wchar_t* path, const wchar_t* filterName,
                               const wchar_t* options) = 0;
    virtual bool _ExportDirect(CPlvBook* book, const wchar_t* path, const wchar_t* filterName,
                               const wchar_t* options) = 0;
    // The option step; it may add options to the buffer (1024 characters).
    virtual bool _Setup(uint32_t flags, const wchar_t* path, const wchar_t* filterName, CPlvBook* book,
                        wchar_t* options) = 0;

protected:
    virtual ~IPlvFilterLibrary() = default;
};

// The foreign-map library (type keys 0x1000010C to 0x1000010E) and the text library
// (0x10000110 and 0x10000111). Both may be one object over one shared list.
struct PlvMapFilterLibrary : KwzSlot<IPlvFilterLibrary*, PlvMapFilterLibrary> {};
struct PlvTextFilterLibrary : KwzSlot<IPlvFilterLibrary*, PlvTextFilterLibrary> {};

// The library that serves a library filter's type key; null for any other key.
IPlvFilterLibrary* PlvFilterLibraryOf(uint32_t typeKey);
