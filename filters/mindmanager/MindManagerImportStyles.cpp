/*
 * Writes the colour and the picture of a map's style group into the sheet's background shape. Both
 * readers fetch the shape the marker holds, change its nested fill set and hand the whole shape
 * back, so the settings they leave alone go back with it. A failure on the way ends that reader
 * before the shape is handed back.
 */
#include "filters/mindmanager/MindManagerImportStyles.h"

#include <algorithm>
#include <cwchar>
#include <string>

#include "engine/book/IPlvBinDataManager.h"
#include "engine/edit/IPlvMarker.h"
#include "engine/edit/IPlvMarkerCore.h"
#include "engine/shell/IPlvEngine.h"
#include "engine/shell/PlvEngineLocator.h"
#include "filters/library/CFilterTempFile.h"
#include "filters/library/PlvImportFileName.h"
#include "filters/mindmanager/MindManagerImport.h"
#include "filters/mindmanager/MindManagerShapeSets.h"
#include "filters/mindmanager/MindManagerXml.h"
#include "params/PlvHostIds.h"
#include "params/sets/CKwzParam.h"

namespace {

using namespace MmShapeSets;

// Items of a background picture.
constexpr uint32_t kPicturePosition = 0x7001;
constexpr uint32_t kPictureMirror = 0x7007;
constexpr uint32_t kPictureTransparency = 0x700C;
constexpr int32_t kStretched = 1;

}  // namespace

MindManagerImportStyles::MindManagerImportStyles(MindManagerImportState& shared) : m_state(shared) {}

// The picture reader fetches the shape after the colour has been written and changes the paint
// kind from 1 to 3. A map with both therefore ends with the picture, and a picture that fails
// leaves the colour standing.
bool MindManagerImportStyles::_ReadStyleGroup(IKWZXMLElement* map)
{
    const CKwzComPtr<IKWZXMLElement> group = MmFirstBelow(map, L"ap:StyleGroup");
    if (group) {
        _ReadBackgroundFill(group);
        _ReadBackgroundImage(group);
    }
    return true;
}

bool MindManagerImportStyles::_ReadBackgroundFill(IKWZXMLElement* group)
{
    const wchar_t* color = MmAttr(MmFirstBelow(group, L"ap:BackgroundFill"), L"FillColor");
    CKwzParameterSet format(KwzCreateParameterSet(PLVSET_SHAPE), false);
    CKwzParameterSet fill;
    // Evaluated left to right: without a FillColor nothing is fetched, and the fill set must be
    // found or made inside the fetched shape before the colour can go into it.
    return color != nullptr && !format.IsEmpty() && m_state.marker->_GetBackgroundShape(format.GetInterface()) &&
           Nested(format, kFormatFill, PLVSET_FILL, fill) &&
           fill.SetUInt64(kPaintColor, KWZ_PARAM_UINT64, MindManagerImport::_ParseColor(color)) &&
           fill.SetUInt(kPaintKind, KWZ_PARAM_UINT8, kKindSolid) &&
           m_state.marker->_SetBackgroundShape(false, format.GetInterface());
}

bool MindManagerImportStyles::_ReadBackgroundImage(IKWZXMLElement* group)
{
    const CKwzComPtr<IKWZXMLElement> image = MmFirstBelow(group, L"ap:BackgroundImageData");
    const wchar_t* uri = MmElementText(MmFirstBelow(image, L"cor:Uri"));
    // The part name runs from the first "bin" to the end: "x/bin/a.png" gives "bin/a.png".
    const wchar_t* part = uri != nullptr ? std::wcsstr(uri, L"bin") : nullptr;
    IPlvEngine* engine = PlvGetEngineInline();
    IPlvBinDataManager* data = engine != nullptr ? engine->_GetBinDataManager() : nullptr;
    const std::wstring extension = part != nullptr ? PlvImportExtension(part) : L"";
    // An empty part is no picture: the package holds nothing under its name.
    CFilterTempFile file;
    if (part == nullptr || data == nullptr ||
        !m_state.package.ExtractPart(part, extension.empty() ? L"tmp" : extension.c_str(), file))
        return false;
    CKwzParameterSet format(KwzCreateParameterSet(PLVSET_SHAPE), false);
    CKwzParameterSet fill, picture, pictureData;
    if (format.IsEmpty() || !m_state.marker->_GetBackgroundShape(format.GetInterface()) ||
        !Nested(format, kFormatFill, PLVSET_FILL, fill) || !Nested(fill, kFillPicture, PLVSET_TEXTURE, picture) ||
        !Nested(picture, kPictureData, PLVSET_SHAPE_PICTURE, pictureData))
        return false;
    // An id of 0 counts as failure. Another id is released below whether or not the sets took it,
    // so a failed picture does not keep this reader's hold on the data.
    const uint32_t id = file.HandOver(*data);
    const bool filled = id != 0 && fill.SetUInt(kPaintKind, KWZ_PARAM_UINT8, kKindPicture) &&
                        pictureData.SetBinData(kPictureData, id, data) && _ReadPicturePlacement(image, picture);
    if (id != 0)
        data->ReleaseData(id);
    return filled && m_state.marker->_SetBackgroundShape(false, format.GetInterface());
}

bool MindManagerImportStyles::_ReadPicturePlacement(IKWZXMLElement* image, CKwzParameterSet& picture)
{
    // A placement the tables do not know leaves the picture as the engine places it.
    const wchar_t* option = MmAttr(image, L"ImageTileOption");
    PVResourceMapper::ResourceMappingInfo position, mirror;
    // This early success also leaves the transparency unread.
    if (option == nullptr || !m_state.mapper.GetPicturePosition(option, position))
        return true;
    if (!picture.SetUInt(kPicturePosition, KWZ_PARAM_UINT8, static_cast<uint32_t>(position.nValue)))
        return false;
    // The mirror is looked up for position 1 alone; otherwise its item stays as fetched.
    if (position.nValue == kStretched && m_state.mapper.GetMirrorType(option, mirror) &&
        !picture.SetUInt(kPictureMirror, KWZ_PARAM_UINT8, static_cast<uint32_t>(mirror.nValue)))
        return false;
    // A percentage; held to its range so that the thousandths cannot overflow.
    int32_t transparency = 0;
    // 35 is stored as 350, 150 is held to 100 and stored as 1000. A value that cannot be read is
    // no failure.
    return MmReadInt(image, L"Transparency", transparency) != MmValue::kRead ||
           picture.SetInt(kPictureTransparency, KWZ_PARAM_INT16, std::clamp(transparency, 0, 100) * 10);
}
