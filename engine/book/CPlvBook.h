// A book: one map document with its sheets, as far as the text of its maps needs it:
// the path of its file and whether it is a template. Every book knows its sheets, so
// the fields of a map can find the document they show the path of.
#pragma once

#include <algorithm>
#include <unordered_map>

#include "foundation/CKwzStringW.h"

class CPlvSheet;

class CPlvBook {
public:
    CPlvBook() = default;
    CPlvBook(const CPlvBook&) = delete;
    CPlvBook& operator=(const CPlvBook&) = delete;
    // The sheets no longer belong to a book.
    ~CPlvBook()
    {
        auto& books = SheetBooks();
        std::erase_if(books, [this](const auto& entry) { return entry.second == this; });
    }

    // The book's file path; empty for a book never saved.
    const wchar_t* _GetPathName() const { return m_pathName; }
    // False when out of memory.
    bool _SetPathName(const wchar_t* path) { return m_pathName = path; }

    // A template document: its fields show placeholders in place of computed results.
    bool _IsTemplate() const { return m_template; }
    void _SetTemplate(bool on) { m_template = on; }

    // The sheet belongs to this book from now on (to no other).
    void _AddSheet(const CPlvSheet* sheet) { SheetBooks()[sheet] = this; }
    void _RemoveSheet(const CPlvSheet* sheet)
    {
        auto found = SheetBooks().find(sheet);
        if (found != SheetBooks().end() && found->second == this)
            SheetBooks().erase(found);
    }
    // The book that holds the sheet; null for a sheet of no book.
    static CPlvBook* _GetSheetBook(const CPlvSheet* sheet)
    {
        auto found = SheetBooks().find(sheet);
        return found != SheetBooks().end() ? found->second : nullptr;
    }

private:
    // The engine runs on one thread; the map is only touched from it.
    static std::unordered_map<const CPlvSheet*, CPlvBook*>& SheetBooks()
    {
        static std::unordered_map<const CPlvSheet*, CPlvBook*> books;
        return books;
    }

    CKwzStringW m_pathName;
    bool m_template = false;
};
