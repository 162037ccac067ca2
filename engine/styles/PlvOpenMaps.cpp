#include "engine/styles/PlvOpenMaps.h"

#include <cstdint>

#include "engine/book/IPlvBook.h"
#include "engine/book/IPlvBookContainer.h"
#include "engine/edit/IPlvMarker.h"
#include "engine/model/nerve/CPlvRootNerve.h"
#include "engine/model/nerve/IPlvSheetMap.h"
#include "engine/shell/IPlvEngine.h"

namespace {

void Reformat(CPlvRootNerve* root)
{
    if (root != nullptr)
        root->_InvalidateTexts(true);
}

void ReformatBooks(IPlvBookContainer& books)
{
    uint32_t bookCursor = books.EnumBook();
    while (IPlvBook* book = bookCursor != 0 ? books.NextBook(bookCursor) : nullptr) {
        uint32_t sheetCursor = book->EnumSheet();
        while (IPlvSheet* sheet = sheetCursor != 0 ? book->NextSheet(sheetCursor) : nullptr) {
            if (auto* own = dynamic_cast<IPlvSheetMap*>(sheet))
                Reformat(own->_GetRootNerve());
        }
    }
}

}  // namespace

void PlvReformatOpenMaps()
{
    IPlvEngine* engine = PlvGetEngineInline();
    if (engine == nullptr)
        return;
    if (IPlvBookContainer* books = engine->_GetBookContainer())
        ReformatBooks(*books);
    int64_t cursor = engine->_EnumMarker();
    while (IPlvMarker* marker = cursor != 0 ? engine->_NextMarker(cursor) : nullptr) {
        if (marker->_GetMarkerType() == PLV_MARKER_NOVIEW)
            Reformat(marker->_GetRootNerve());
    }
}
