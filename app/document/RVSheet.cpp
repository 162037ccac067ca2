/*
 * The constructor and destructor are defined here because unique_ptr needs the complete
 * RVUndoManager, which the header only declares.
 */
#include "app/document/RVSheet.h"

#include "app/document/RVUndoManager.h"

RVSheet::RVSheet(const QString& title, uint32_t identifier, RVDocument* book)
    : m_title(title), m_identifier(identifier), m_book(book), m_undoManager(std::make_unique<RVUndoManager>(this))
{
}

RVSheet::~RVSheet() = default;
