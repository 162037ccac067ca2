/*
 * Makes the engine's books, finds them by id or cursor and drops them from the list. NewBook lists
 * a book only once its parameter set exists; _RemoveBook takes it out again, and the destructor
 * releases what is still listed.
 */
#include "engine/book/CPlvBookContainer.h"

#include <algorithm>
#include <new>

#include "engine/book/CPlvBook.h"
#include "engine/book/PlvCursor.h"
#include "engine/shell/IPlvEngine.h"
#include "foundation/BaseComObject.h"
#include "foundation/KwzPlatform.h"

CPlvBookContainer::~CPlvBookContainer()
{
    std::vector<CPlvBook*> books;
    // The list is emptied and each book loses its container pointer before its release, so no
    // release can change the vector being walked.
    books.swap(m_books);
    for (CPlvBook* book : books) {
        book->_SetBookContainer(nullptr);
        book->Release();
    }
}

PRESULT CPlvBookContainer::QueryInterface(const _GUID&, void** object)
{
    if (object != nullptr)
        *object = nullptr;
    return KWZ_E_NOINTERFACE;
}

IPlvBook* CPlvBookContainer::NextBook(uint32_t& cursor)
{
    return PlvNextAtCursor(m_books, cursor);
}

IPlvBook* CPlvBookContainer::GetBook(uint32_t bookID)
{
    for (CPlvBook* book : m_books)
        if (book->GetBookID() == bookID)
            return book;
    return nullptr;
}

IPlvBook* CPlvBookContainer::NewBook()
{
    auto* book = new (std::nothrow) BaseComObject<CPlvBook>();
    if (book == nullptr) {
        _IntSetLastError(2);
        return nullptr;
    }
    book->AddRef();
    book->_SetBookContainer(this);
    if (!book->_CreateParameterSet()) {
        book->Release();
        return nullptr;
    }
    m_books.push_back(book);
    // Without an engine the id is 0 for each new book, and GetBook(0) then finds the first of
    // them.
    book->m_bookID = m_engine != nullptr ? m_engine->_GetLastBookID() : 0;
    return book;
}

void CPlvBookContainer::_RemoveBook(CPlvBook* book)
{
    const auto found = std::find(m_books.begin(), m_books.end(), book);
    // A book that is not listed is ignored, and the engine is not told.
    if (found == m_books.end())
        return;
    m_books.erase(found);
    if (m_engine != nullptr)
        m_engine->_OnRemoveBook(book);
}
