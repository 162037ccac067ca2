/*
 * Answers requests for the whole map's picture by going from the editing controller to its root
 * and, for page limits, on to the sheet. Nothing is kept between calls, and a missing link on the
 * way ends in false or in a size of zero.
 */
#include "engine/edit/PlvMarkerMapImage.h"

#include "engine/edit/IPlvMarker.h"
#include "engine/model/geometry/CPlvPageDef.h"
#include "engine/model/nerve/CPlvRootNerve.h"
#include "engine/model/nerve/IPlvSheetMap.h"
#include "foundation/KwzPlatform.h"

namespace {

// Engine units per inch.
constexpr int32_t kUnitsPerInch = 7200;
// The page whose content size gives the limits: an even page.
constexpr int32_t kEvenPage = 2;

CPlvRootNerve* RootOf(IPlvMarker* marker)
{
    return marker != nullptr ? marker->_GetRootNerve() : nullptr;
}

}  // namespace

bool PlvMarkerSaveMapImage(IPlvMarker* marker, const wchar_t* path, int32_t widthLimit, int32_t heightLimit)
{
    CPlvRootNerve* root = RootOf(marker);
    return root != nullptr && root->_SaveMapImage(path, widthLimit, heightLimit);
}

bool PlvMarkerSaveMapImageForPage(IPlvMarker* marker, const wchar_t* path, int32_t resolution)
{
    CPlvRootNerve* root = RootOf(marker);
    IPlvSheetMap* sheet = root != nullptr ? root->_GetSheet() : nullptr;
    if (sheet == nullptr)
        return false;
    int32_t width = 0;
    int32_t height = 0;
    sheet->_GetPageDef()._GetContentSize(kEvenPage, &width, &height, nullptr, false);
    // Content sizes are in engine units, so pixels are the size times the resolution over 7200: a
    // width of 14400 at 96 dots per inch gives 14400 * 96 / 7200 = 192.
    return root->_SaveMapImage(path, _IntMulDiv(width, resolution, kUnitsPerInch),
                               _IntMulDiv(height, resolution, kUnitsPerInch));
}

void PlvMarkerGetMapImageSize(IPlvMarker* marker, int32_t* width, int32_t* height)
{
    *width = 0;
    *height = 0;
    if (CPlvRootNerve* root = RootOf(marker))
        root->_GetMapImageSize(width, height);
}
