// The stored forms of a sheet: the element "mapHead" of the package form and record 17
// (with record 30, the sheet's parameter set) of the compound-storage form, each followed
// by the forms of the sheet's sign catalogue and saved queries; and the ids a sheet uses,
// collected before a save.
#include <algorithm>
#include <cwctype>

#include "drawing/IPresentShape.h"
#include "drawing/PlvPresentShapes.h"
#include "engine/book/CPlvBookStatistics.h"
#include "engine/book/CPlvSheet.h"
#include "engine/files/IKwzShapeMapperCtx.h"
#include "engine/files/IPlvNativeFile.h"
#include "engine/model/nerve/CPlvDataBlock.h"
#include "engine/model/nerve/CPlvRootNerve.h"
#include "engine/model/nerve/CPlvRootNerveCtx.h"
#include "engine/model/nerve/CPlvXMLBlock.h"
#include "engine/shell/FrameApiDispatcher.h"
#include "engine/styles/masters/CPlvMapMasterManager.h"
#include "engine/styles/masters/PlvMasterIO.h"
#include "engine/styles/masters/PlvMasterShapes.h"
#include "engine/styles/queries/CPlvPowerQueryManager.h"
#include "engine/styles/signs/CPlvSignManager.h"
#include "foundation/CKwzComPtr.h"
#include "params/forms/PlvParameterSetPLVX.h"
#include "params/sets/CKwzParameterSet.h"
#include "storage/xml/IKWZXMLDocument.h"
#include "storage/xml/IKWZXMLElement.h"

namespace {

constexpr uint32_t kHeadTag = 17;
constexpr uint32_t kParamsTag = 30;
// Book statistic of a sheet whose background has a fill.
constexpr int kFilledBackground = 15;
constexpr uint32_t kMinZoom = 10;
constexpr uint32_t kMaxZoom = 500;
// Used when the sheet has no view to ask and when a stored zoom is 0.
constexpr uint32_t kDefaultZoom = 100;

uint32_t ClampZoom(uint32_t zoom)
{
    // Both limits are allowed values: 5 becomes 10, 900 becomes 500 and 125 stays.
    return std::clamp(zoom, kMinZoom, kMaxZoom);
}

// Empty text counts as blank; the pointer must not be null.
bool IsBlank(const wchar_t* text)
{
    for (; *text != L'\0'; ++text)
        if (std::iswspace(static_cast<wint_t>(*text)) == 0)
            return false;
    return true;
}

// The text of the element's first child when that is a text node; false otherwise.
bool ElementText(IKWZXMLElement* element, wchar_t* buffer, size_t size)
{
    CKwzComPtr<IKWZXMLNode> first(element->getFirstChild());
    const wchar_t* text = first && first->getNodeType() == KWZXML_TEXT_NODE ? first->getNodeValue() : nullptr;
    if (text == nullptr)
        return false;
    // wcsncpy writes no terminator when the text has size - 1 characters or more, so the last
    // place is set by hand. Longer text is cut, and size must be at least 1.
    std::wcsncpy(buffer, text, size - 1);
    buffer[size - 1] = L'\0';
    return true;
}

}  // namespace

// ---- Shared by both forms ------------------------------------------------------------------------

bool CPlvSheet::_IsBackgroundFilled() const
{
    IPresentShape* shape = _GetBackgroundPresentShape();
    IPresentFill* fill = shape != nullptr ? shape->GetFill() : nullptr;
    return fill != nullptr && fill->GetFillType() != PRESENT_FILL_NONE;
}

void CPlvSheet::_CountBackground()
{
    // Reached only from the storing paths, so loading a sheet leaves the statistic alone.
    if (m_statistics != nullptr && _IsBackgroundFilled())
        m_statistics->_Counting(kFilledBackground);
}

void CPlvSheet::_CollectShapeIDs(IKwzShapeMapperCtx* mapper)
{
    // Runs before a save, so that the file numbers asked of the mapper while writing have their
    // ids registered.
    if (mapper == nullptr)
        return;
    mapper->AddID(KWZ_IDMAP_THEMECOLOR, m_themeColorID);
    m_signs->_CollectBinData(mapper);
    // Without a background shape neither its records nor its id is added.
    if (_GetBackgroundPresentShape() == nullptr)
        return;
    // The shape's own records (its fill's picture among them) go into the document too.
    PlvCollectShapeRecords(*mapper, m_backgroundID);
    mapper->AddID(KWZ_IDMAP_DRAWSHAPE, m_backgroundID);
}

// ---- "mapHead" ----------------------------------------------------------------------------------

void CPlvSheet::_SerializeMapHeadPLVX(CPlvXMLBlock& block)
{
    if (block.IsStoring())
        _WriteMapHead(block);
    else
        _ReadMapHead(block);
    // The signs and queries follow in both directions, even when no mapHead element was found
    // while reading.
    m_signs->_SerializePLVX(block);
    m_queries->_SerializePLVX(block);
}

void CPlvSheet::_WriteMapHead(CPlvXMLBlock& block)
{
    IPlvMapView* view = _GetView(0);
    // The window's zoom is ten times the stored one: 1250 is stored as 125. The starting 1000
    // gives 100 if the call leaves the variable untouched.
    uint32_t zoom = 1000;
    if (view != nullptr)
        FrameApiGetZoom(view->_GetWndID(), &zoom);
    // Saving also updates the member, so the sheet afterwards holds the clamped zoom that was
    // written.
    m_zoomRatio = view != nullptr ? ClampZoom(zoom / 10) : kDefaultZoom;
    CKwzComPtr<IKWZXMLElement> element(block.CreateElementNS(L"mapHead"));
    if (element) {
        IKwzShapeMapperCtx* mapper = block.GetShapeMapperCtx();
        block.SetAttributeUUID(element, L"m:uuid", m_sheetUUID);
        // Ids in memory mean nothing in a file, so the theme colour and the background go through
        // the mapper here and back through it in _ReadMapHead.
        block.SetAttribute(element, L"m:themeColor", KwzToFileID(mapper, KWZ_IDMAP_THEMECOLOR, m_themeColorID));
        block.SetAttribute(element, L"m:backgroundShape", PlvShapeIDToFile(mapper, m_backgroundID));
        block.SetAttribute(element, L"m:showhideElement", m_showHide);
        block.SetAttribute(element, L"m:zoomRatio", m_zoomRatio);
        IKWZXMLDocument* document = block._GetXMLDoc();
        // A title of nothing but white space gets no element, and reading such a file then leaves
        // the sheet's title as it was.
        if (!IsBlank(m_title) && document != nullptr) {
            CKwzComPtr<IKWZXMLElement> title(block.CreateElementNS(L"m:title"));
            CKwzComPtr<IKWZXMLText> text(document->createTextNode(m_title));
            if (title && text) {
                title->appendChild(text);
                element->appendChild(title);
            }
        }
        // The element joins the tree last, with its attributes and title complete; without a
        // parent it is simply released.
        if (IKWZXMLElement* parent = block._GetParentElement())
            parent->appendChild(element);
    }
    // Counted even when no element could be created.
    _CountBackground();
}

void CPlvSheet::_ReadMapHead(CPlvXMLBlock& block)
{
    IKWZXMLElement* parent = block._GetParentElement();
    CKwzComPtr<IKWZXMLElement> element(parent != nullptr ? CKwzXMLBlock::_FindChildElement(parent, L"mapHead")
                                                         : nullptr);
    // Without the element every field keeps the value it had before.
    if (!element)
        return;
    // A missing or unreadable UUID must not leave the sheet with the one it had before.
    if (!block.GetAttributeUUID(element, L"m:uuid", m_sheetUUID))
        m_sheetUUID = _GUID{};
    IKwzShapeMapperCtx* mapper = block.GetShapeMapperCtx();
    // The ids below cannot be translated without a mapper; show/hide, zoom and title are then left
    // unread as well.
    if (mapper == nullptr)
        return;
    uint32_t themeColor = 0;
    uint32_t background = 0;
    block.GetAttribute(element, L"m:themeColor", themeColor, 0u, 0u);
    block.GetAttribute(element, L"m:backgroundShape", background, 0u, 0u);
    // Absence is marked differently for the two ids: PLVFILEID_NONE for the theme colour, 0 for
    // the background. Both become id 0 without asking the mapper.
    _SetThemeColorID(themeColor == PLVFILEID_NONE ? 0 : KwzFromFileID(mapper, KWZ_IDMAP_THEMECOLOR, themeColor));
    _SetBackgroundPresentShapeID(background == 0 ? 0 : PlvShapeIDFromFile(mapper, background), false);
    m_showHide = 0;
    block.GetAttribute(element, L"m:showhideElement", m_showHide, 0u, 0u);
    uint32_t zoom = 0;
    block.GetAttribute(element, L"m:zoomRatio", zoom, 0u, 0u);
    // The test for 0 comes before clamping, which would turn a missing zoom into 10 instead of
    // 100.
    m_zoomRatio = zoom == 0 ? kDefaultZoom : ClampZoom(zoom);
    CKwzComPtr<IKWZXMLElement> title(CKwzXMLBlock::_FindChildElement(element, L"m:title"));
    wchar_t text[PLVSHEET_TITLE_SIZE] = {};
    if (title && ElementText(title, text, PLVSHEET_TITLE_SIZE))
        _SetTitle(text, false);
}

// ---- Records 17 and 30 ----------------------------------------------------------------------------

bool CPlvSheet::_Serialize(CPlvDataBlock& block, IKwzProgress* progress)
{
    IPlvNativeFile* file = block._GetMainCtx();
    // An online sub-list carries the head record alone. Writer and reader both stop after it, so
    // parameters, signs and queries are neither stored nor expected.
    const bool online = file != nullptr && file->_IsOnlineSubList();
    IKwzShapeMapperCtx* mapper = block.GetShapeMapperCtx();
    CPlvDocOption& options = m_root->_GetRootNerveCtx()->m_options;
    if (block.IsStoring()) {
        IPlvMapView* view = _GetView(0);
        m_zoomRatio = view != nullptr ? view->_GetZoomRatio() : kDefaultZoom;
        block.IncLevel();
        block.BeginRecord(kHeadTag);
        block << m_sheetUUID;
        // The title and zeros after it: nothing of an earlier, longer title is written.
        for (uint32_t i = 0, ended = 0; i < PLVSHEET_TITLE_SIZE; ++i) {
            // Once the terminator is met the flag stays set: "AB" is written as 65, 66 and then
            // zeros. The count is fixed at PLVSHEET_TITLE_SIZE values because the reader takes
            // exactly that many.
            ended |= m_title[i] == L'\0' ? 1u : 0u;
            block << (ended != 0 ? 0u : static_cast<uint32_t>(m_title[i]));
        }
        // The options belong to the root nerve's context, but their data sits inside this record
        // between title and ids; the same call reads them back at the same place.
        options._Serialize(block);
        // The reader takes these four values in the same order, so a change here needs the
        // matching change there.
        block << KwzToFileID(mapper, KWZ_IDMAP_THEMECOLOR, m_themeColorID) << PlvShapeIDToFile(mapper, m_backgroundID)
              << m_showHide << m_zoomRatio;
        block.EndRecord();
        block.DecLevel();
        if (online)
            return true;
        CKwzParameterSet params(m_params.get(), true);
        // An empty set writes no record 30, which is why the reader has to peek for it.
        if (params.GetItemCount() > 0) {
            block.BeginRecord(kParamsTag);
            PlvSaveParameterSet(block, params, mapper, nullptr);
            block.EndRecord();
        }
        _CountBackground();
    } else {
        block.IncLevel();
        // A different record means there is no sheet head here; the level is restored before
        // failing so the caller's nesting stays balanced.
        if (block.ReadRecord(kHeadTag) != kHeadTag) {
            block.DecLevel();
            return false;
        }
        block >> m_sheetUUID;
        // One more character than the record holds: a title without its terminator ends
        // at the buffer's end.
        wchar_t title[PLVSHEET_TITLE_SIZE + 1] = {};
        for (uint32_t i = 0; i < PLVSHEET_TITLE_SIZE; ++i) {
            uint32_t c = 0;
            // Each character is stored as a 32-bit value and narrowed to wchar_t here.
            block >> c;
            title[i] = static_cast<wchar_t>(c);
        }
        _SetTitle(title, false);
        options._Serialize(block);
        uint32_t themeColor = 0;
        uint32_t background = 0;
        block >> themeColor >> background >> m_showHide >> m_zoomRatio;
        // The zoom was written as the view gave it, so the limits are applied on reading: 0
        // becomes 100, 7 becomes 10.
        m_zoomRatio = ClampZoom(m_zoomRatio == 0 ? kDefaultZoom : m_zoomRatio);
        _SetThemeColorID(KwzFromFileID(mapper, KWZ_IDMAP_THEMECOLOR, themeColor));
        _SetBackgroundPresentShapeID(PlvShapeIDFromFile(mapper, background), false);
        block.EndRecord();
        block.DecLevel();
        if (online)
            return true;
        // Peeking first leaves any other record in place, since it may be the start of the sign
        // catalogue.
        if (block.PeekRecord() == kParamsTag && block.ReadRecord(kParamsTag) == kParamsTag) {
            CKwzParameterSet params(m_params.get(), true);
            PlvLoadParameterSet(block, params, mapper, nullptr);
            block.EndRecord();
        }
    }
    // Shared by storing and loading: signs first, then queries, each one level below the caller's.
    // The answer is that of the queries.
    block.IncLevel();
    m_signs->_Serialize(block, progress);
    block.DecLevel();
    block.IncLevel();
    const bool queries = m_queries->_Serialize(block);
    block.DecLevel();
    return queries;
}

// ---- The map master -------------------------------------------------------------------------------

bool CPlvSheet::_SerializeMapMaster(CPlvDataBlock& block)
{
    // The cast also gives null when the sheet has no masters at all, and nothing is then read or
    // written.
    auto* masters = dynamic_cast<CPlvMapMasterManager*>(m_masters);
    if (masters == nullptr)
        return false;
    block.IncLevel();
    const bool done = masters->_Serialize(block);
    block.DecLevel();
    return done;
}

void CPlvSheet::_SerializeMapMasterPLVX(CPlvXMLBlock& block)
{
    // Unlike the record form this one reports nothing: without a map master manager the block
    // stays as it is.
    if (auto* masters = dynamic_cast<CPlvMapMasterManager*>(m_masters))
        masters->_SerializePLVX(block);
}
