// One filter of the filter library: its description, its discovery test, its import,
// export and option step, reached by its filter id. The items form one process-wide
// list, linked by the install step (never by static construction, which a static library
// may drop) and never unlinked.
#pragma once

#include <cstdint>

#include "engine/files/filter/KwzFilterInfo.h"
#include "params/sets/CKwzParameterSet.h"

class CPlvBook;

class CFilterLibraryItem {
public:
    CFilterLibraryItem() = default;
    CFilterLibraryItem(const CFilterLibraryItem&) = delete;
    CFilterLibraryItem& operator=(const CFilterLibraryItem&) = delete;
    virtual ~CFilterLibraryItem();

    // Fills the description when its size field is at least KWZFILTERINFO_SIZE.
    virtual void GetInfo(tagKWZFILTERINFO* info) = 0;
    // Whether the item can read the file.
    virtual bool Discovery(const wchar_t* path) = 0;
    // Conversions between a file of the item's format and a file of its working format;
    // false unless an item has them.
    virtual bool Import(const wchar_t* source, const wchar_t* destination, const wchar_t* options);
    virtual bool Export(const wchar_t* source, const wchar_t* destination, const wchar_t* options);
    // Reading a file into the book and writing the book to a file; false unless an item
    // has them.
    virtual bool ImportDirect(CPlvBook* book, const wchar_t* path, const wchar_t* options);
    virtual bool ExportDirect(CPlvBook* book, const wchar_t* path, const wchar_t* options);
    // The option step before an import (flags bit 0x1) or an export (0x2); false cancels
    // it. The options are a writable buffer of 1024 characters. False unless an item has
    // one.
    virtual bool Setup(uint32_t flags, const wchar_t* path, CPlvBook* book, wchar_t* options);
    // Whether the item answers to the filter id.
    virtual bool IsFilter(const wchar_t* filterID) = 0;

    CFilterLibraryItem* GetNext() const { return m_next; }
    // Links the item in at the head of the list; an item already in the list stays where
    // it is. Answers whether it was linked now.
    bool _Link();

    // The option set the last option step of the direction made, empty before one: an
    // import never reads what an export's step left, nor the other way round.
    CKwzParameterSet& _GetOptions(bool import) { return m_options[import ? 0 : 1]; }

    // The head of the list; null before the install step.
    static CFilterLibraryItem* s_pRoot;

private:
    CKwzParameterSet m_options[2];
    CFilterLibraryItem* m_next = nullptr;
};
