#include "commands/core/AGetBookPreview.h"

#include <cstdio>

#include "engine/book/IPlvBook.h"
#include "engine/book/IPlvBookContainer.h"
#include "engine/book/IPlvSheet.h"
#include "engine/edit/IPlvMarker.h"
#include "engine/shell/IPlvEngine.h"
#include "engine/undo/IPlvUndoManager.h"
#include "foundation/CKwzComPtr.h"
#include "foundation/KwzPathVar.h"

namespace {

constexpr wchar_t kDefaultDocument[] = L"${App}/default.qdm";

// A book of one sheet with a controller and no view, its history off; the holders stay
// empty when one part cannot be made (a sheet made is taken out again).
bool CreateBook(IPlvEngine* engine, CKwzComPtr<IPlvBook>& book, CKwzComPtr<IPlvMarker>& marker)
{
    IPlvBookContainer* books = engine != nullptr ? engine->_GetBookContainer() : nullptr;
    book = books != nullptr ? books->NewBook() : nullptr;
    IPlvSheet* sheet = book ? book->NewSheet(engine->_GetSheetContainer()) : nullptr;
    if (sheet == nullptr)
        return false;
    if (IPlvUndoManager* undo = sheet->GetUndoManager())
        undo->SuspendRecord(true);
    marker = sheet->CreateMarker();
    if (!marker) {
        book->DeleteSheet(static_cast<int32_t>(sheet->GetSheetID()));
        return false;
    }
    return true;
}

// Gives the book up: its sheets go, and with the last reference the book leaves the
// engine's books.
void ReleaseBook(CKwzComPtr<IPlvBook>& book, CKwzComPtr<IPlvMarker>& marker)
{
    marker.Detach(true);
    if (book)
        book->DeleteSheet(-1);
    book.Detach(true);
}

bool OpenDefaultDocument(IPlvBook* book)
{
    // An expansion that does not fit the buffer is refused, never cut.
    wchar_t expanded[KWZ_EXPANDED_PATH_SIZE];
    return _IntExpandPath(kDefaultDocument, expanded) && book->Open(expanded, nullptr, L"");
}

}  // namespace

IKwzAxon* PlvGetBookPreviewAxon()
{
    static AGetBookPreview axon;
    return &axon;
}

bool AGetBookPreview::OnExecute(CKwzParameterSet&)
{
    std::fputs("AGetBookPreview\n", stdout);
    CKwzComPtr<IPlvBook> book;
    CKwzComPtr<IPlvMarker> marker;
    bool opened = false;
    if (CreateBook(_GetEngine(), book, marker))
        opened = OpenDefaultDocument(book);
    else
        std::fputs("CreateBook() fail\n", stdout);
    ReleaseBook(book, marker);
    std::fflush(stdout);
    return opened;
}
