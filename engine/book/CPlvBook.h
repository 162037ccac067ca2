// A book: one map document with its sheets, as far as its maps need it: the path of its
// file, whether it is a template, and the statistics its saves count. Each sheet knows
// its book, so the fields of a map can find the document they show the path of.
#pragma once

#include "engine/book/CPlvBookStatistics.h"
#include "engine/book/CPlvSheet.h"
#include "foundation/CKwzStringW.h"

class CPlvBook {
public:
    CPlvBook() = default;
    CPlvBook(const CPlvBook&) = delete;
    CPlvBook& operator=(const CPlvBook&) = delete;

    // The book's file path; empty for a book never saved.
    const wchar_t* _GetPathName() const { return m_pathName; }
    // False when out of memory.
    bool _SetPathName(const wchar_t* path) { return m_pathName = path; }

    // A template document: its fields show placeholders in place of computed results.
    bool _IsTemplate() const { return m_template; }
    void _SetTemplate(bool on) { m_template = on; }

    CPlvBookStatistics& _GetBookStatistics() { return m_statistics; }

    // The sheet belongs to this book from now on (to no other).
    void _AddSheet(CPlvSheet* sheet) { sheet->m_book = this; }
    // A sheet of another book stays with it.
    void _RemoveSheet(CPlvSheet* sheet)
    {
        if (sheet->m_book == this)
            sheet->m_book = nullptr;
    }

private:
    CKwzStringW m_pathName;
    bool m_template = false;
    CPlvBookStatistics m_statistics;
};
