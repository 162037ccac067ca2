// One entry of the engine's import and export registry: a described file format that
// can recognise, read and write its files. Every item links itself at the head of one
// process-wide registration list when it is built; the filter manager walks that list.
#pragma once

#include "engine/files/filter/KwzFilterInfo.h"

template <class TBook>
class CKwzFilterItem {
public:
    CKwzFilterItem() : m_info{}, m_next(_GetFilterItemRoot()) { _GetFilterItemRoot() = this; }
    virtual ~CKwzFilterItem() = default;
    CKwzFilterItem(const CKwzFilterItem&) = delete;
    CKwzFilterItem& operator=(const CKwzFilterItem&) = delete;

    // The head of the registration list.
    static CKwzFilterItem*& _GetFilterItemRoot()
    {
        static CKwzFilterItem* s_pRoot = nullptr;
        return s_pRoot;
    }

    tagKWZFILTERINFO* _GetInfo() { return &m_info; }
    CKwzFilterItem* _GetNext() const { return m_next; }
    void _SetNext(CKwzFilterItem* next) { m_next = next; }

    // True when the item deleted itself and must leave the list.
    virtual bool Dispose() { return false; }
    virtual void InitInfo() {}
    // Whether this filter reads the file.
    virtual bool Discovery(const wchar_t* /*path*/) { return false; }
    virtual bool Import(TBook* /*book*/, const wchar_t* /*path*/, const wchar_t* /*options*/) { return false; }
    virtual bool Export(TBook* /*book*/, const wchar_t* /*path*/, const wchar_t* /*options*/) { return false; }
    // The option step; it may add options to the buffer (1024 characters).
    virtual bool Setup(uint32_t /*flags*/, const wchar_t* /*path*/, TBook* /*book*/, wchar_t* /*options*/)
    {
        return false;
    }

protected:
    tagKWZFILTERINFO m_info;

private:
    CKwzFilterItem* m_next;
};
