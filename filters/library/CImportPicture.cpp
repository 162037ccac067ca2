/*
 * Every Insert overload ends in InsertSized, which runs in a fixed order: it asks the marker
 * whether a picture fits at the caret, takes the file into the book's data under an id, and reads
 * the picture's size by that id. From the size it builds one parameter set for the picture and one
 * for its shape. The picture set makes the item, and the shape set is then applied to the item
 * found at the caret. A step that fails ends the run with false.
 */
#include "filters/library/CImportPicture.h"

#include <algorithm>
#include <string>

#include "engine/book/IPlvBinDataManager.h"
#include "engine/edit/IPlvMarker.h"
#include "engine/model/neuron/CPlvNeuron.h"
#include "engine/model/soma/PlvPictureItemSets.h"
#include "engine/shell/IPlvEngine.h"
#include "engine/shell/PlvEngineLocator.h"
#include "engine/shell/core/CPlvEngineMisc.h"
#include "engine/text/ctrl/PlvCtrlKinds.h"
#include "filters/library/CFilterTempFile.h"
#include "filters/library/PlvImportCaret.h"
#include "foundation/CKwzRect.h"
#include "params/sets/CKwzParameterSet.h"

namespace {

// The size within the largest a capped picture takes, its proportions kept.
CKwzSize Capped(const CKwzSize& size)
{
    if (size.cx <= CImportPicture::kMaxWidth && size.cy <= CImportPicture::kMaxHeight)
        return size;
    // The smaller ratio serves both sides, so the side that overshoots most meets its limit and
    // the other stays inside. A picture of 25090 by 10909 gives 0.5 and 1, and becomes 12545 by
    // 5454.
    const double scale = std::min(static_cast<double>(CImportPicture::kMaxWidth) / size.cx,
                                  static_cast<double>(CImportPicture::kMaxHeight) / size.cy);
    CKwzSize capped;
    // The cast cuts the fraction off, so a very thin side could reach 0; it is kept at 1. At
    // 1000000 by 50 the height comes to 0.63 and is stored as 1.
    capped.cx = std::max<int32_t>(1, static_cast<int32_t>(size.cx * scale));
    capped.cy = std::max<int32_t>(1, static_cast<int32_t>(size.cy * scale));
    return capped;
}

// The picture data of the file, through the engine's converted copy when it makes one;
// a file given over (taken) becomes the data itself when no copy is made.
uint32_t AddPictureData(IPlvEngine& engine, IPlvBinDataManager& data, const wchar_t* path, CFilterTempFile* taken)
{
    std::wstring file = path;
    CPlvEngineMisc* misc = engine._GetEngineMisc();
    const bool copied = misc != nullptr && misc->MakePictureCopy(file);
    // The file is handed over only when its own bytes are what the book stores; with a converted
    // copy it stays with the caller.
    if (!copied && taken != nullptr)
        return taken->HandOver(data);
    const uint32_t id = data.AddFile(file.c_str(), 0, true);
    // The copy goes only after AddFile has had it, and also when AddFile gave no id.
    if (copied)
        misc->RemovePictureCopy(file, true);
    return id;
}

// A size of both sides; none otherwise.
CKwzSize Given(int32_t width, int32_t height)
{
    return width > 0 && height > 0 ? CKwzSize(width, height) : CKwzSize(0, 0);
}

}  // namespace

bool CImportPicture::Insert(IPlvMarker* marker, const wchar_t* path, bool capSize)
{
    return InsertSized(marker, path, capSize, CKwzSize(0, 0));
}

bool CImportPicture::Insert(IPlvMarker* marker, const wchar_t* path, int32_t width, int32_t height, bool capSize)
{
    return InsertSized(marker, path, capSize, Given(width, height));
}

bool CImportPicture::Insert(IPlvMarker* marker, CFilterTempFile& file, int32_t width, int32_t height)
{
    // The path outlives the file's hand-over.
    const std::wstring path = file.Path() != nullptr ? file.Path() : L"";
    return !path.empty() && InsertSized(marker, path.c_str(), true, Given(width, height), &file);
}

bool CImportPicture::InsertSized(IPlvMarker* marker, const wchar_t* path, bool capSize, const CKwzSize& given,
                                 CFilterTempFile* taken)
{
    IPlvEngine* engine = PlvGetEngineInline();
    IPlvBinDataManager* data = engine != nullptr ? engine->_GetBinDataManager() : nullptr;
    // The leading 1 makes this a trial without a parameter set. It comes before the file is added,
    // so a refusal leaves no data in the book.
    if (marker == nullptr || path == nullptr || data == nullptr ||
        !marker->_InsertSoma(1, PLVCTRLID_PICTURE, nullptr, 0))
        return false;
    const uint32_t id = AddPictureData(*engine, *data, path, taken);
    if (id == 0)
        return false;
    CKwzSize size;
    CKwzParameterSet shape, picture;
    // Given() yields both sides or neither, so testing cx is enough. A given size overrides the
    // cap even when capSize is true: 20000 by 5000 stays as it is and is passed on as uncapped.
    const bool capped = given.cx <= 0 && capSize;
    const CKwzSize cap = capped ? CKwzSize(kMaxWidth, kMaxHeight) : CKwzSize(PLVPICTURE_UNCAPPED, PLVPICTURE_UNCAPPED);
    const bool made = data->GetDimension(id, size) && size.cx > 0 && size.cy > 0 &&
                      PlvMakePictureItemSets(id, data,
                                             given.cx > 0 ? given
                                             : capped     ? Capped(size)
                                                          : size,
                                             cap, shape, picture);
    // Runs whether or not the sets were made, so the early return below never leaves the id held.
    data->ReleaseData(id);
    if (!made || !marker->_InsertSoma(0, PLVCTRLID_PICTURE, picture.GetInterface(), 0))
        return false;
    CPlvSomaComponent* item = PlvImportCaretItem(marker);
    return item != nullptr && marker->_ChangeSomaShape(0, item, shape.GetInterface(), -1);
}
