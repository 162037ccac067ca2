// An engine with its two containers, entered as the process's engine for the test's life,
// for the tests of books and sheets. Books made here are emptied and released at the end
// as the engine does when it ends.
#pragma once

#include <utility>

#include "engine/book/CPlvBook.h"
#include "engine/book/CPlvBookContainer.h"
#include "engine/book/CPlvSheet.h"
#include "engine/book/CPlvSheetContainer.h"
#include "tests/engine/support/PlvEngineDoubles.h"

class BookWorld {
public:
    BookWorld() : m_previous(std::exchange(g_pPlvEngine, &engine)) {}
    ~BookWorld()
    {
        uint32_t cursor = books.EnumBook();
        while (IPlvBook* book = books.NextBook(cursor))
            book->DeleteSheet(-1);
        g_pPlvEngine = m_previous;
    }
    BookWorld(const BookWorld&) = delete;
    BookWorld& operator=(const BookWorld&) = delete;

    CPlvBook* NewBook() { return dynamic_cast<CPlvBook*>(books.NewBook()); }
    // A book with count sheets, each titled "S<n>" (the title marks it changed) and then
    // marked unchanged with the book.
    CPlvBook* NewBook(int count)
    {
        CPlvBook* book = NewBook();
        for (int i = 1; i <= count; ++i)
            AddSheet(book)->_SetTitle((L"S" + std::to_wstring(i)).c_str(), false);
        book->SetModified(0, true);
        return book;
    }
    CPlvSheet* AddSheet(CPlvBook* book) { return dynamic_cast<CPlvSheet*>(book->NewSheet(&sheets)); }

    TestEngine engine;
    CPlvSheetContainer sheets{&engine};
    CPlvBookContainer books{&engine};

private:
    IPlvEngine* m_previous;
};
