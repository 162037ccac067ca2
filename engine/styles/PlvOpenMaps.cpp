/*
 * Finds the root nerve of each open map, first through the books and their sheets, then through
 * the marker list, and invalidates its texts.
 */
#include "engine/styles/PlvOpenMaps.h"

#include <cstdint>

#include "engine/book/IPlvBook.h"
#include "engine/book/IPlvBookContainer.h"
#include "engine/edit/IPlvMarkerCore.h"
#include "engine/edit/IPlvMarkerList.h"
#include "engine/model/nerve/CPlvRootNerve.h"
#include "engine/model/nerve/IPlvSheetMap.h"

namespace {

void Reformat(CPlvRootNerve* root)
{
    if (root != nullptr)
        root->_InvalidateTexts(true);
}

void ReformatBooks(IPlvBookContainer& books)
{
    uint32_t bookCursor = books.EnumBook();
    // A cursor of 0 means there is nothing to walk, so NextBook is not called with it.
    while (IPlvBook* book = bookCursor != 0 ? books.NextBook(bookCursor) : nullptr) {
        uint32_t sheetCursor = book->EnumSheet();
        while (IPlvSheet* sheet = sheetCursor != 0 ? book->NextSheet(sheetCursor) : nullptr) {
            // A sheet that does not implement IPlvSheetMap is passed over.
            if (auto* own = dynamic_cast<IPlvSheetMap*>(sheet))
                Reformat(own->_GetRootNerve());
        }
    }
}

}  // namespace

void PlvReformatOpenMaps(IPlvBookContainer* books, IPlvMarkerList* markers)
{
    if (books != nullptr)
        ReformatBooks(*books);
    int64_t cursor = markers != nullptr ? markers->_EnumMarker() : 0;
    while (IPlvMarkerCore* marker = cursor != 0 ? markers->_NextMarker(cursor) : nullptr) {
        // Markers of other types are skipped, so a map they show is reformatted only if a sheet
        // holds it.
        if (marker->_GetMarkerType() == PLV_MARKER_NOVIEW)
            Reformat(marker->_GetRootNerve());
    }
}
