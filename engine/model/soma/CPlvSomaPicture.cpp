/*
 * Keeps a topic's picture: its frame catalog, size, four inside margins and corner points, while
 * the image and its colour settings are read from the attached drawing shape. A size arriving from
 * properties, a binary record or XML goes into m_pictureSize first, and the current size and
 * corners are rebuilt from it. Drawing takes its width and height from the corners. Changes mark
 * the topic and the item invalid, and _Layout clears the item's marks once the rectangle has been
 * scaled. Size, corners and m_pictureSize therefore have to be changed together.
 */
#include "engine/model/soma/CPlvSomaPicture.h"

#include <algorithm>
#include <new>

#include "drawing/IPresentCanvas.h"
#include "drawing/IPresentDesigner.h"
#include "drawing/IPresentShape.h"
#include "drawing/PresentUtilView.h"
#include "drawing/records/CPresentPicture.h"
#include "engine/edit/IPlvMarkerCore.h"
#include "engine/model/PlvPresentFacade.h"
#include "engine/model/neuron/CPlvNeuron.h"
#include "engine/model/neuron/PlvCatalogShapes.h"
#include "engine/model/shape/PlvStoredShapeID.h"
#include "engine/text/ctrl/PlvCtrlKinds.h"
#include "engine/text/ctrl/PlvXMLParentScope.h"
#include "foundation/CKwzComPtr.h"
#include "foundation/KwzPlatform.h"
#include "params/sets/CKwzParameterSet.h"
#include "storage/archive/CKwzDataBlock.h"
#include "storage/archive/CKwzXMLBlock.h"
#include "storage/xml/IKWZXMLElement.h"

namespace {
constexpr uint32_t kPictureInstID = 2;
constexpr int32_t kDefaultSize = 5000;
// Sizes read from XML: 1 mm to 11 200 mm.
constexpr int32_t kMinXmlSize = 283;
constexpr int32_t kMaxXmlSize = 3174808;
constexpr uint16_t kTypeUInt32 = 9;
constexpr uint16_t kTypeInt16 = 3;
// Topic invalidation: the map, the map with a new size.
constexpr uint32_t kInvalidMap = 0x101;
constexpr uint32_t kInvalidMapAndSize = 0x105;
constexpr uint32_t kInvalidScaled = 0x107;
// The picture-frame diagram and its flags.
constexpr uint32_t kFrameDiagramKind = 401;
constexpr uint32_t kFrameDiagramFlags = 0x10D01;

// Pairs catalog numbers with their XML names for both reading and writing. The closing entry also
// has number 0, so it is the null name that marks the end.
const tagENUMLIST kCatalogs[] = {
    {0, L"Underline"},      {1, L"Rectangle"},     {2, L"RoundRectangle"}, {3, L"Octagon"},
    {4, L"Hexagon"},        {5, L"Ellipse"},       {6, L"Diamond"},        {7, L"RectangleBallon"},
    {8, L"RoundendBallon"}, {9, L"EllipseBallon"}, {10, L"ThoughtBallon"}, {0, nullptr},
};
// The order left, right, top, bottom is shared with m_insideMargins and with the property ids
// counted up from PLVPICTURE_ITEM_MARGIN_LEFT; a change to one has to be made in all three.
const wchar_t* const kMarginNames[4] = {L"m:marginLeft", L"m:marginRight", L"m:marginTop", L"m:marginBottom"};

CPlvCtrl* MakePicture(const PLVCTRLINFO*)
{
    auto* picture = new (std::nothrow) CPlvSomaPicture;
    return picture != nullptr ? static_cast<CPlvSomaComponent*>(picture) : nullptr;
}

void RectCorners(int64_t cx, int64_t cy, CKwzPoint corners[4])
{
    CKwzRect(0, 0, cx, cy)._GetCorners(corners);
}
}  // namespace

const PLVCTRLINFO* CPlvSomaPicture::_ClassInfo()
{
    static const PLVCTRLINFO info = PlvMakeCtrlInfo(PLVCTRLID_PICTURE, MakePicture);
    return &info;
}

CPlvSomaPicture::CPlvSomaPicture()
{
    _SetItemID(kPictureInstID);
    _SetPresentShapeID(1, true);
    // The mapping record is made with the object, so it is in place before _UpdateDiagram asks for
    // mapping data.
    _CreateMappingData();
}

CPlvSomaPicture::~CPlvSomaPicture() = default;

// ---- The picture record -------------------------------------------------------------------------

IPresentPicture* CPlvSomaPicture::_GetPictureRecord()
{
    // The record is looked up again on each call, because the shape can be replaced. No shape and
    // a shape without a picture both give null, and the getters below turn that into 0.
    IPresentShape* shape = _GetPresentShape();
    return shape != nullptr ? shape->GetPicture() : nullptr;
}

uint32_t CPlvSomaPicture::_GetImageBinDataID()
{
    IPresentPicture* picture = _GetPictureRecord();
    return picture != nullptr ? picture->GetBinDataID() : 0;
}

uint16_t CPlvSomaPicture::_GetBrightness()
{
    IPresentPicture* picture = _GetPictureRecord();
    // The value is returned as 16 unsigned bits: a record value of -20 would come back as 65516,
    // and a caller gets the sign back by casting to int16_t.
    return picture != nullptr ? static_cast<uint16_t>(picture->GetBrightness()) : 0;
}

uint16_t CPlvSomaPicture::_GetContrast()
{
    IPresentPicture* picture = _GetPictureRecord();
    return picture != nullptr ? static_cast<uint16_t>(picture->GetContrast()) : 0;
}

uint8_t CPlvSomaPicture::_GetRecolor()
{
    IPresentPicture* picture = _GetPictureRecord();
    return picture != nullptr ? picture->GetRecolor() : 0;
}

uint64_t CPlvSomaPicture::_GetRecolorColor()
{
    IPresentPicture* picture = _GetPictureRecord();
    return picture != nullptr ? picture->GetRecolorColor() : 0;
}

// ---- Geometry -----------------------------------------------------------------------------------

void CPlvSomaPicture::_SetCorners(const CKwzPoint corners[4])
{
    std::copy(corners, corners + 4, m_corners);
    // The corners may lie anywhere and in any order; just the width and height of their bounding
    // box count, as the item itself is moved to the origin.
    const CKwzRect box(m_corners, 4);
    const CKwzPoint origin(0, 0);
    _MoveToPoint(origin);
    // The box is measured in 64 bits. Clamping turns a negative extent into 0 and caps one above
    // UINT32_MAX, where a bare cast would wrap to an unrelated size.
    _InitSize(static_cast<uint32_t>(std::clamp<int64_t>(box.Width(), 0, UINT32_MAX)),
              static_cast<uint32_t>(std::clamp<int64_t>(box.Height(), 0, UINT32_MAX)));
    _ClearRenderCache();
    _SetTranslateFactor(origin);
}

void CPlvSomaPicture::_ResetPictureSize(int cx, int cy)
{
    _SetWidth(cx);
    _SetHeight(cy);
    // The unsigned size needs the lower limit of 0: without it, -1 would turn into 4294967295.
    _InitSize(static_cast<uint32_t>(std::max(cx, 0)), static_cast<uint32_t>(std::max(cy, 0)));
    RectCorners(cx, cy, m_corners);
}

void CPlvSomaPicture::_CopyPictureFrom(const CPlvSomaPicture& other)
{
    // Copies the fields this class adds; the rest of the copy is the work of CPlvSoma::_Clone. The
    // diagrams and mapping records stay with their own object.
    m_catalog = other.m_catalog;
    m_pictureSize = other.m_pictureSize;
    std::copy(std::begin(other.m_corners), std::end(other.m_corners), std::begin(m_corners));
    std::copy(std::begin(other.m_insideMargins), std::end(other.m_insideMargins), std::begin(m_insideMargins));
}

CKwzRect CPlvSomaPicture::_GetRect(int mode)
{
    // Mode 0 is the bare picture box; any other mode adds the inside margins and then the outline.
    // For a box from 0 to 5000 with left margin 100, right margin 200 and outline 50, the result
    // runs from -150 to 5250.
    CKwzRect rect = CPlvSoma::_GetRect(0);
    if (mode == 0)
        return rect;
    rect.left -= m_insideMargins[0];
    rect.right += m_insideMargins[1];
    rect.top -= m_insideMargins[2];
    rect.bottom += m_insideMargins[3];
    if (const int32_t width = _GetOutlineWidth(); width != 0)
        rect.InflateRect(width, width);
    return rect;
}

void CPlvSomaPicture::_OnRenderMatrixUpdated()
{
    CKwzPoint p[4];
    _GetRenderRect(p);
    // Upright means that the sides are exactly horizontal and vertical in turn, starting with a
    // horizontal one. A half turn still passes the test, while a quarter turn swaps the sides and
    // counts as rotation.
    const bool upright = p[0].y == p[1].y && p[1].x == p[2].x && p[2].y == p[3].y && p[3].x == p[0].x;
    _SetHasRotation(!upright);
}

void CPlvSomaPicture::_ResizeTo(const CKwzSize& size)
{
    _ScaleRectTo(size);
}

bool CPlvSomaPicture::_Layout(CPlvSomaPlacement*, int32_t, int32_t, CKwzSize* size, bool, void*)
{
    // The size comes in as the wanted one and goes out as the box actually reached, without
    // margins or outline.
    _ResizeTo(*size);
    const CKwzRect box = _GetRect(0);
    *size = CKwzSize(box.Width(), box.Height());
    // Clears the marks that _SetProperty and _CompleteLoad set, as the item now matches its data.
    _SetHasInvalidPlacement(false);
    _SetHasInvalidSize(false);
    return true;
}

// ---- Life cycle ---------------------------------------------------------------------------------

bool CPlvSomaPicture::_InitCtrl(CPlvRootNerveCtx* ctx, IKwzParameterSet* set)
{
    // The fields are zeroed before the shared start-up runs, so a picture initialised again
    // carries nothing over from earlier use.
    std::fill(std::begin(m_insideMargins), std::end(m_insideMargins), int16_t{0});
    std::fill(std::begin(m_corners), std::end(m_corners), CKwzPoint(0, 0));
    m_pictureSize = CKwzSize(0, 0);
    return _InitCtrlWithDefaults(ctx, set);
}

int CPlvSomaPicture::_SetDefault(CPlvRootNerveCtx* ctx, IKwzParameterSet* set)
{
    CPlvSoma::_SetDefault(ctx, set);
    // The base defaults run first and the 5000 by 5000 size is put over them. The stored size, the
    // current size and the corners are all set here so that they agree.
    m_pictureSize = CKwzSize(kDefaultSize, kDefaultSize);
    _SetWidth(kDefaultSize);
    _SetHeight(kDefaultSize);
    CKwzPoint corners[4];
    RectCorners(kDefaultSize, kDefaultSize, corners);
    _SetCorners(corners);
    return 0;
}

CPlvCtrl* CPlvSomaPicture::_Clone(CPlvRootNerveCtx* ctx)
{
    CPlvCtrl* ctrl = CPlvSoma::_Clone(ctx);
    if (ctrl == nullptr)
        return nullptr;
    // The unchecked cast relies on the base clone having made an object of this same class.
    static_cast<CPlvSomaPicture*>(static_cast<CPlvSomaComponent*>(ctrl))->_CopyPictureFrom(*this);
    return ctrl;
}

// ---- Properties ---------------------------------------------------------------------------------

bool CPlvSomaPicture::_SetProperty(CKwzParameterSet& set)
{
    // An underlined picture has no frame to draw it in.
    if (set.ItemExist(PLVPICTURE_ITEM_CATALOG) && set.GetUInt(PLVPICTURE_ITEM_CATALOG) == 0)
        return false;
    // The refusal of catalog 0 comes before the first assignment, so a rejected set leaves the
    // picture as it was.
    if (set.ItemExist(PLVPICTURE_ITEM_CATALOG))
        m_catalog = set.GetUInt(PLVPICTURE_ITEM_CATALOG);
    for (int side = 0; side < 4; ++side) {
        if (set.ItemExist(PLVPICTURE_ITEM_MARGIN_LEFT + side))
            m_insideMargins[side] = static_cast<int16_t>(set.GetInt(PLVPICTURE_ITEM_MARGIN_LEFT + side));
    }
    const bool resized = set.ItemExist(PLVPICTURE_ITEM_CX) || set.ItemExist(PLVPICTURE_ITEM_CY);
    if (resized) {
        // Starting from the stored size lets a set that holds one dimension keep the other.
        CKwzSize size = m_pictureSize;
        if (set.ItemExist(PLVPICTURE_ITEM_CX))
            size.cx = set.GetInt(PLVPICTURE_ITEM_CX);
        if (set.ItemExist(PLVPICTURE_ITEM_CY))
            size.cy = set.GetInt(PLVPICTURE_ITEM_CY);
        // Both dimensions have to reach the minimum or neither is taken: a valid width with too
        // small a height leaves the old pair in force. The reset below still runs then and puts
        // the rectangle back to the stored size.
        if (size.cx >= PLVPICTURE_MIN_SIZE && size.cy >= PLVPICTURE_MIN_SIZE)
            m_pictureSize = size;
        _ResetPictureSize(static_cast<int>(m_pictureSize.cx), static_cast<int>(m_pictureSize.cy));
    }
    CPlvSoma::_SetProperty(set);
    // A picture may have no topic yet. The wider flags are used whenever the set names a
    // dimension, even if the size was refused.
    if (CPlvNeuron* topic = _GetParentNeuron())
        topic->_SetInvalidFlags(resized ? kInvalidMapAndSize : kInvalidMap, false);
    _SetHasInvalidPlacement(true);
    _SetHasInvalidSize(true);
    return true;
}

bool CPlvSomaPicture::_GetProperty(CKwzParameterSet& set)
{
    set.SetInt(PLVPICTURE_ITEM_CATALOG, kTypeUInt32, static_cast<int32_t>(m_catalog));
    // Reports the stored size, not the width and height the layout may have scaled the picture to.
    set.SetInt(PLVPICTURE_ITEM_CX, kTypeUInt32, static_cast<int32_t>(m_pictureSize.cx));
    set.SetInt(PLVPICTURE_ITEM_CY, kTypeUInt32, static_cast<int32_t>(m_pictureSize.cy));
    for (int side = 0; side < 4; ++side)
        set.SetInt(PLVPICTURE_ITEM_MARGIN_LEFT + side, kTypeInt16, m_insideMargins[side]);
    return CPlvSoma::_GetProperty(set);
}

// ---- Stored forms -------------------------------------------------------------------------------

void CPlvSomaPicture::_CompleteLoad()
{
    // Last step of both load paths: it rebuilds everything that depends on m_pictureSize, so that
    // field has to be filled before the call.
    _SetHasSize(true);
    const int cx = static_cast<int32_t>(m_pictureSize.cx);
    const int cy = static_cast<int32_t>(m_pictureSize.cy);
    _ResetPictureSize(cx, cy);
    if (CPlvNeuron* topic = _GetParentNeuron()) {
        topic->_SetInvalidFlags(kInvalidMap, false);
        _SetHasInvalidPlacement(true);
        _SetHasInvalidSize(true);
    }
    CKwzPoint corners[4];
    RectCorners(cx, cy, corners);
    _SetCorners(corners);
}

void CPlvSomaPicture::_Archive(CKwzDataBlock& block, bool header)
{
    CPlvSoma::_Archive(block, header);
    // When no kind record is opened, nothing may be read or written, and _EndKindRecord must not
    // be called either.
    if (header || !_BeginKindRecord(block, PLVSOMAPICTURE_RECORD))
        return;
    IKwzShapeMapperCtx* mapper = block.GetShapeMapperCtx();
    if (block.IsStoring()) {
        // The order is width, height, four margins, shape id, catalog. The loading branch reads
        // the same sequence and types, so the two have to change together.
        block << static_cast<int32_t>(m_pictureSize.cx) << static_cast<int32_t>(m_pictureSize.cy);
        for (int16_t margin : m_insideMargins)
            block << margin;
        // The live shape id is translated through the mapper for storage, and loading translates
        // it back.
        block << PlvStoredShapeID(mapper, _GetPresentShapeID()) << m_catalog;
    } else {
        int32_t cx = 0;
        int32_t cy = 0;
        uint32_t stored = PLV_STORED_NO_SHAPE;
        block >> cx >> cy;
        for (int16_t& margin : m_insideMargins)
            block >> margin;
        block >> stored >> m_catalog;
        m_pictureSize = CKwzSize(cx, cy);
        _CompleteLoad();
        _SetPresentShapeID(PlvLiveShapeID(mapper, stored), false);
    }
    _EndKindRecord(block);
}

void CPlvSomaPicture::_XMLArchive(CKwzXMLBlock& block)
{
    IKwzShapeMapperCtx* mapper = block.GetShapeMapperCtx();
    if (block.IsStoring()) {
        CKwzComPtr<IKWZXMLElement> element = _NewKindElement(block, L"m:picture");
        if (!element)
            return;
        // Without a mapper the element is still written, with the base's content but none of these
        // attributes.
        if (mapper != nullptr) {
            block.SetAttribute(element, L"m:pictureCatalog", kCatalogs, m_catalog);
            block.SetAttributeUNIT(element, L"m:cx", static_cast<int32_t>(m_pictureSize.cx), PLVXML_UNIT_MM);
            block.SetAttributeUNIT(element, L"m:cy", static_cast<int32_t>(m_pictureSize.cy), PLVXML_UNIT_MM);
            for (int side = 0; side < 4; ++side)
                block.SetAttributeUNIT(element, kMarginNames[side], m_insideMargins[side], PLVXML_UNIT_MM);
            block.SetAttribute(element, L"m:shapeID", PlvStoredShapeID(mapper, _GetPresentShapeID()), L"none",
                               PLV_STORED_NO_SHAPE);
        }
        {
            // The inner block ends the scope, and with it the redirected parent, before the
            // element is appended.
            PlvXMLParentScope inside(block, element);
            CPlvSoma::_XMLArchive(block);
        }
        _AppendKindElement(block, element);
        return;
    }
    CKwzComPtr<IKWZXMLElement> element = _FindKindElement(block, L"m:picture");
    // If the element or the mapper is missing, nothing is read, the base's part included, but
    // _CompleteLoad still runs on the size already in place.
    if (element && mapper != nullptr) {
        block.GetAttribute(element, L"m:pictureCatalog", kCatalogs, m_catalog);
        // The values start from the current size, so an attribute that sets nothing leaves that
        // dimension alone.
        int32_t cx = static_cast<int32_t>(m_pictureSize.cx);
        int32_t cy = static_cast<int32_t>(m_pictureSize.cy);
        block.GetAttributeUNIT(element, L"m:cx", cx, kMinXmlSize, kMaxXmlSize);
        block.GetAttributeUNIT(element, L"m:cy", cy, kMinXmlSize, kMaxXmlSize);
        m_pictureSize = CKwzSize(cx, cy);
        for (int side = 0; side < 4; ++side)
            block.GetAttributeUNIT(element, kMarginNames[side], m_insideMargins[side], int16_t{0},
                                   static_cast<int16_t>(PLVSOMA_MAX_MARGIN));
        uint32_t stored = PLV_STORED_NO_SHAPE;
        // An unreadable shape id and an id of 0 are both treated as having no shape.
        if (!block.GetAttribute(element, L"m:shapeID", stored, L"none", PLV_STORED_NO_SHAPE) || stored == 0)
            stored = PLV_STORED_NO_SHAPE;
        _SetPresentShapeID(PlvLiveShapeID(mapper, stored), false);
        PlvXMLParentScope inside(block, element);
        CPlvSoma::_XMLArchive(block);
    }
    _CompleteLoad();
}

void CPlvSomaPicture::_EnumBinData(IKwzShapeMapperCtx* mapper)
{
    CPlvSomaComponent::_EnumBinData(mapper);
    _EnumPresentShape(mapper);
}

// ---- Drawing ------------------------------------------------------------------------------------

void CPlvSomaPicture::_CreateMappingData()
{
    auto record = std::make_unique<PLVMAPPINGDATA>();
    // The record keeps the address of m_diagrams, a member of this object, so it is tied to this
    // picture and may not be handed to another.
    PLVMAPPINGDATA::MappingDataInit(record.get(), &m_diagrams, 0, 0, 0);
    m_mappingData.push_back(std::move(record));
}

void CPlvSomaPicture::_CreateDiagram(IPresentCanvas* canvas, int view)
{
    _CreateItemDiagram(canvas, view, kFrameDiagramKind, kFrameDiagramFlags);
}

bool CPlvSomaPicture::_UpdateDiagram(IPresentCanvas* canvas, int view)
{
    // The corners decide the drawn size; their position plays no part.
    const CKwzRect box(m_corners, 4);
    if (!_SketchItem(canvas, view, static_cast<int32_t>(box.Width()), static_cast<int32_t>(box.Height()), nullptr, 0))
        return false;
    const PLVMAPPINGDATA* result = _GetMappingData(view);
    IPresentDesigner* designer = PlvGetPresentDesigner();
    // The frame shape is set after sketching, and is skipped for a view that is hidden or being
    // dragged. Having no designer is no failure: the update still returns true.
    if (designer != nullptr && result->IsShow() && !result->IsFlag(PLVMAPPING_DRAGGED))
        designer->SetPictureFrameCatalog(m_diagrams._GetDiagram(view), PlvGetCatalogShapeType(m_catalog));
    return true;
}

// ---- Editing ------------------------------------------------------------------------------------

bool PlvScaleSomaPicture(CPlvSomaPicture* picture, CKwzParameterSet& set, IPlvMarkerCore* marker, int32_t horz,
                         int32_t vert)
{
    // An empty set is refused before the sizes are written, so the caller has to pass a set that
    // already holds an item.
    if (picture == nullptr || set.IsEmpty() || marker == nullptr)
        return false;
    // The factors are in thousandths: width 5000 with horz 1500 gives 7500, and 1000 leaves it
    // unchanged. They apply to the current width and height, and the results replace any sizes in
    // the caller's set.
    set.SetInt(PLVPICTURE_ITEM_CX, kTypeUInt32, _IntMulDiv(picture->_GetWidth(), horz, 1000));
    set.SetInt(PLVPICTURE_ITEM_CY, kTypeUInt32, _IntMulDiv(picture->_GetHeight(), vert, 1000));
    const bool applied = marker->_SetCtrlProperty(false, static_cast<CPlvSomaComponent*>(picture), set.GetInterface());
    // The topic is marked invalid whether or not the marker applied the change; the marker's
    // answer is what the caller gets.
    if (CPlvNeuron* topic = picture->_GetParentNeuron())
        topic->_SetInvalidFlags(kInvalidScaled, false);
    return applied;
}
