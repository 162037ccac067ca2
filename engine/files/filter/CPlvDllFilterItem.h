// The registry's item for one filter of a filter library: its description is a copy of
// the library's, and its operations go to the library that the type key selects. A
// filter that is not direct converts through a temporary file of its working format,
// read or written by the filter manager.
#pragma once

#include <cstdint>

#include "engine/files/filter/CKwzFilterItem.h"

class CPlvBook;
class CPlvFilterManager;
class IPlvFilterLibrary;

template <class TBook>
class CKwzDllFilterItem : public CKwzFilterItem<TBook> {
public:
    // Library items belong to the registration list, which deletes them.
    bool Dispose() override
    {
        delete this;
        return true;
    }
    void CopyInfo(tagKWZFILTERINFO& destination) const { destination = this->m_info; }
    tagKWZFILTERINFO& _Info() { return this->m_info; }
};

class CPlvDllFilterItem : public CKwzDllFilterItem<CPlvBook> {
public:
    explicit CPlvDllFilterItem(CPlvFilterManager* manager) : m_manager(manager) {}

    bool Discovery(const wchar_t* path) override;
    bool Import(CPlvBook* book, const wchar_t* path, const wchar_t* options) override;
    bool Export(CPlvBook* book, const wchar_t* path, const wchar_t* options) override;
    bool Setup(uint32_t flags, const wchar_t* path, CPlvBook* book, wchar_t* options) override;

private:
    IPlvFilterLibrary* _Library() const;

    CPlvFilterManager* m_manager;
};
