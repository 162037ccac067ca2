// What the view hands its canvas beyond the map itself: the theme palette, the template
// of a new topic, the drawings of every topic and item (the sketch) and the overlay of
// the topic edited in place; and what the drawing library asks back of the view.
#include <vector>

#include "drawing/DiagramRecords.h"
#include "drawing/IPresentCalligraphy.h"
#include "drawing/IPresentCanvas.h"
#include "drawing/IPresentDesigner.h"
#include "drawing/IPresentShapeCtx.h"
#include "drawing/PlvPresentShapes.h"
#include "drawing/PresentCanvasRecords.h"
#include "drawing/RawColorUtil.h"
#include "engine/book/CPlvSheet.h"
#include "engine/book/IPlvBinDataManager.h"
#include "engine/model/PlvPresentFacade.h"
#include "engine/model/nerve/CPlvRootNerve.h"
#include "engine/model/neuron/CPlvNeuron.h"
#include "engine/model/neuron/CPlvSketchViewScope.h"
#include "engine/model/neuron/PLVMAPPINGDATANEURON.h"
#include "engine/model/soma/CPlvCalloutConnect.h"
#include "engine/model/soma/CPlvSoma.h"
#include "engine/model/soma/CPlvSomaComponent.h"
#include "engine/shell/IPlvEngine.h"
#include "engine/shell/PlvEngineLocator.h"
#include "engine/styles/IPlvFileSignManager.h"
#include "engine/styles/colors/CPlvThemeColor.h"
#include "engine/styles/masters/CPlvMapMasterManager.h"
#include "engine/styles/signs/PlvBuiltInSigns.h"
#include "engine/text/ctrl/PlvCtrlKinds.h"
#include "engine/text/list/CPlvList.h"
#include "engine/text/para/PLVPOSCTX.h"
#include "engine/view/core/CPlvView.h"
#include "engine/view/platform/CPlvViewiOS.h"
#include "foundation/KwzPathVar.h"
#include "params/PlvHostIds.h"
#include "params/sets/CKwzParam.h"
#include "params/sets/CKwzParameterSet.h"
#include "params/sets/IKwzParameterSet.h"

namespace {

// The catalogue entries whose pictures stand in: for a picture that cannot be shown,
// for an item of kind 3, and in the template of a new topic.
constexpr const wchar_t* kBrokenPictureEntry = L"SystemIconImageFail";
constexpr const wchar_t* kSubstitutePictureEntry = L"SystemIconAttachment";
constexpr const wchar_t* kTemplatePictureEntry = L"SystemIconFloatingPoint";
constexpr uint32_t kSubstitutedKind = 3;

// The size of the template of a new topic, in logical units.
constexpr int32_t kTemplateWidth = 8000;
constexpr int32_t kTemplateHeight = 2600;

// A topic shape's catalogue that the overlay draws as another.
constexpr uint32_t kPlainCatalog = 400;
constexpr uint32_t kOverlayCatalog = 402;

constexpr int kTopicShape = 2;

// The expanded path of the catalogue entry, when it exists and may be shown (type bit 0
// or bit 4); empty otherwise.
std::wstring EntryPath(const wchar_t* name)
{
    IPlvEngine* engine = PlvGetEngineInline();
    IPlvFileSignManager* icons = engine != nullptr ? engine->_GetIconFileManager() : nullptr;
    const PLVBUILTINSIGNINFO sign = PlvFindBuiltInSign(name);
    IPlvFileSignItem* item = icons != nullptr ? icons->FindItem(sign.guid) : nullptr;
    if (item == nullptr || (item->GetType() & 0x11) == 0 || item->GetPath() == nullptr)
        return {};
    wchar_t expanded[KWZ_EXPANDED_PATH_SIZE] = {};
    if (!_IntExpandPath(item->GetPath(), expanded))
        return {};
    return expanded;
}

// A COLORREF (red in the low byte) as an opaque ARGB value.
uint32_t ToArgb(uint32_t colorref)
{
    return 0xFF000000u | ((colorref & 0xFFu) << 16) | (colorref & 0xFF00u) | ((colorref >> 16) & 0xFFu);
}

// The snapshot bit handed to the text drawing.
constexpr uint32_t kSnapshotText = 0x2;

// Whether the list is the text of a topic's title or note while the topic is kept out of
// the view for a dragged snapshot: such text floats over the map on a band of its own.
bool IsFloatingText(const CPlvList& list, int32_t view)
{
    const auto* item = dynamic_cast<const CPlvSoma*>(list._GetParentCtrl());
    if (item == nullptr || (item->_GetCtrlID() != PLVCTRLID_TEXTBOX && item->_GetCtrlID() != PLVCTRLID_NOTE))
        return false;
    CPlvNeuron* topic = item->_GetParentNeuron();
    const PLVMAPPINGDATANEURON* placed =
        topic != nullptr && topic->_IsValidateMappingData(view) ? topic->_GetMappingData(view) : nullptr;
    return placed != nullptr && (placed->GetFlag() & PLVMAPPING_DRAGGED) != 0;
}

// Whether the topic is the title of a relationship: a callout topic of the central topic
// tied to a relationship.
bool IsRelationshipTitle(const CPlvNeuron* topic)
{
    const CPlvNeuron* parent = topic->_GetParentNeuron();
    if (topic->_GetKindNeuron() != PLVNEURON_KIND_CALLOUT || parent == nullptr || parent->_GetNeuronID() != 0)
        return false;
    const auto* link = dynamic_cast<const CPlvCalloutConnect*>(topic->_GetRootCalloutLink());
    return link != nullptr && link->_GetConnectType() == PLVCALLOUT_CONNECT_RELATIONSHIP;
}

}  // namespace

bool CPlvView::_SetPresentCanvas(CPlvView* share)
{
    IPresentDesigner* designer = PlvGetPresentDesigner();
    if (designer == nullptr)
        return false;
    IPresentCanvas* canvas = share != nullptr && share->m_canvas != nullptr
                                 ? designer->CreateSharedCanvas(share->m_canvas)
                                 : designer->CreateCanvas();
    if (canvas == nullptr)
        return false;
    if (m_canvas != nullptr)
        designer->FreeCanvas(m_canvas);
    m_canvas = canvas;
    m_canvas->SetPresentView(this);
    _SetDefaultTopicTemplate();
    return true;
}

void CPlvView::_SyncThemeColor()
{
    CPlvSheet* sheet = _GetSheet();
    if (sheet == nullptr || sheet->_GetThemeColorID() == m_themeColorID)
        return;
    m_themeColorID = sheet->_GetThemeColorID();
    const CPlvThemeColor* scheme = sheet->_GetThemeColor();
    for (uint32_t i = 0; i < 12; ++i)
        m_palette[i] =
            scheme != nullptr ? ToArgb(Present::Util::RawColorUtil::ToCOLORREF(scheme->_GetRawColor(i), nullptr)) : 0;
    if (m_canvas != nullptr)
        for (uint32_t i = 0; i < 12; ++i)
            m_canvas->SetSchemeColor(i, m_palette[i]);
}

void CPlvView::_SetDefaultTopicTemplate()
{
    CPlvSheet* sheet = _GetSheet();
    auto* masters = sheet != nullptr ? dynamic_cast<CPlvMapMasterManager*>(sheet->_GetMapMasterManager()) : nullptr;
    const CPlvTopicMaster* master =
        masters != nullptr ? masters->_GetMapMaster()._GetTopicMaster(2, 0, false) : nullptr;
    if (master == nullptr || m_canvas == nullptr)
        return;
    PresentTopicTemplate record;
    record.m_catalog = master->_GetNeuronForm()._GetNeuronCatalog();
    record.m_shapeID = master->_GetNeuronShape()._GetNeuronShapeID();
    const std::wstring path = EntryPath(kTemplatePictureEntry);
    if (path.empty())
        return;
    path.copy(record.m_path, PRESENT_TEMPLATE_PATH_SIZE - 1);
    record.m_width = kTemplateWidth;
    record.m_height = kTemplateHeight;
    m_canvas->SetTopicTemplate(&record);
}

// What every topic of one sketch asks for, found once: the view's range (looked up before
// the sketch starts answering it) and the drawing view of the canvas.
class CPlvView::SketchRun {
public:
    SketchRun(CPlvView& view, IPresentCanvas* canvas) : m_view(view), m_drawing(canvas->GetPresentView())
    {
        m_view.m_sketchRange = m_view._GetPlvRange();
        m_view.m_sketching = true;
        m_view.m_sketchSelectionGathered = false;
    }
    ~SketchRun()
    {
        m_view.m_sketching = false;
        m_view.m_sketchRange = nullptr;
        m_view.m_sketchSelection.clear();
    }
    SketchRun(const SketchRun&) = delete;
    SketchRun& operator=(const SketchRun&) = delete;

private:
    CPlvView& m_view;
    CPlvSketchViewScope m_drawing;
};

void CPlvView::SketchTopic(IPresentCanvas* canvas, int32_t index, CPlvNeuron* topic)
{
    topic->_DrawInView(canvas, index);
    for (int32_t i = 0; CPlvSomaComponent* item = topic->_GetSomaAt(i); ++i)
        item->_DrawInView(canvas, index);
}

void CPlvView::_UpdateDiagrams(IPresentCanvas* canvas, int32_t index)
{
    CPlvSheet* sheet = _GetSheet();
    CPlvRootNerve* root = sheet != nullptr ? sheet->_GetRootNerve() : nullptr;
    if (root == nullptr || canvas == nullptr)
        return;
    // Topics outside the window are left out of the sketch; the window may have moved
    // since the last one.
    _SetVisibleRectDirty();
    // Only the sketch of the view's own canvas, culled by the window, is indexed. A topic
    // shown as a dragged snapshot draws without asking what the window shows, so a map
    // with one is sketched whole at every move.
    const bool indexed = canvas == m_canvas && !_IsSavePreviewMode();
    if (indexed)
        m_sketchIndex.Begin();
    else
        m_sketchIndex.Drop();
    bool snapshot = false;
    const auto sketch = [&](CPlvNeuron* topic) {
        SketchTopic(canvas, index, topic);
        m_sketchIndex.EndTopic(topic);
        snapshot = snapshot ||
                   (topic->_IsValidateMappingData(index) && topic->_GetMappingData(index)->IsFlag(PLVMAPPING_SNAPSHOT));
    };
    {
        const SketchRun run(*this, canvas);
        // The canvas paints its topics in the order they were sketched. Relationship titles
        // come last, so that no topic, callout or boundary covers one; a window moved later
        // keeps this order, and so do the prints and pictures drawn through a view.
        std::vector<CPlvNeuron*> titles;
        for (CPlvNeuron* topic : root->_Neurons()) {
            if (IsRelationshipTitle(topic))
                titles.push_back(topic);
            else
                sketch(topic);
        }
        for (CPlvNeuron* title : titles)
            sketch(title);
    }
    if (indexed && !snapshot)
        m_sketchIndex.Seal(root, root->_GetSketchStamp(), index, _GetVisibleRect());
    else
        m_sketchIndex.Drop();
}

void CPlvView::_SketchMovedWindow()
{
    CPlvRootNerve* root = _GetRootNerve();
    // A map with changes pending is laid out and sketched whole anyway.
    if (m_canvas == nullptr || m_marker == nullptr || root == nullptr || root->_UpdateRequired() ||
        root->_HasSuspendedMapping() || _IsSavePreviewMode() ||
        !m_sketchIndex.StandsFor(root, root->_GetSketchStamp())) {
        _InvalidateSketch();
        return;
    }
    // The same sketch as a whole one for the window: the canvas emptied, then the topics
    // that draw there or drew in the last window, in the order of the whole map.
    _SetVisibleRectDirty();
    const std::vector<CPlvNeuron*> topics = m_sketchIndex.MoveWindow(_GetVisibleRect());
    m_canvas->Reset(0);
    _SetEditingTopic(nullptr, 0, false);
    const int32_t index = m_sketchIndex.View();
    {
        const SketchRun run(*this, m_canvas);
        for (CPlvNeuron* topic : topics)
            SketchTopic(m_canvas, index, topic);
    }
    m_platform->_InvalidateWindow(nullptr);
}

bool CPlvView::_SetEditingTopic(CPlvNeuron* topic, int32_t index, bool onlyWhenFree)
{
    if (topic == nullptr) {
        m_editingTopic = nullptr;
        m_editingDiagram = nullptr;
        if (m_canvas != nullptr)
            m_canvas->SetEditingDiagram(nullptr);
        return true;
    }
    if (index == -1 || !topic->_IsValidateMappingData(index))
        return false;
    IPresentObject* diagram = topic->_GetNeuronDiagrams()._GetDiagram(PLVNEURON_DIAGRAM_FIGURE);
    if (m_editingTopic != nullptr && diagram == m_editingDiagram)
        return true;
    if (m_editingTopic != nullptr && onlyWhenFree)
        return false;
    const uint32_t catalog = topic->_GetNeuronCatalog();
    _PrepareFlushText(topic);
    CKwzRect bound(0, 0, 0, 0);
    topic->_GetNeuronBoundRect(&bound, 0);
    DiagramData data;
    data.m_width = static_cast<int32_t>(bound.Width());
    data.m_height = static_cast<int32_t>(bound.Height());
    tagPOINT tail{0, 0};
    if (topic->_GetKindNeuron() == PLVNEURON_KIND_CALLOUT) {
        const CKwzPoint offset = topic->_GetOffset(index);
        const CKwzPoint& at = topic->_GetMappingData(index)->m_calloutTailPt;
        tail = tagPOINT{at.x - offset.x, at.y - offset.y};
        data.m_points = &tail;
        data.m_count = 1;
    }
    const PresentEditingDesc record{catalog == kPlainCatalog ? kOverlayCatalog : catalog,
                                    topic->_GetPresentShapeID(kTopicShape), &data};
    if (m_canvas != nullptr)
        m_canvas->SetEditingDiagram(&record);
    m_editingTopic = topic;
    m_editingDiagram = diagram;
    if (CPlvNerve* parent = topic->_GetParentNerve())
        parent->_ClearSuspendedMapping(0);
    return true;
}

bool CPlvView::_SetEditingSoma(CPlvSoma* item, int32_t index, bool onlyWhenFree)
{
    CPlvNeuron* topic = item != nullptr ? item->_GetParentNeuron() : nullptr;
    if (topic == nullptr)
        return false;
    return _SetEditingTopic(topic, index == -1 ? _GetViewIndex() : index, onlyWhenFree);
}

void CPlvView::_PrepareFlushText(CPlvNeuron* topic)
{
    _SetPresentShapeIDFlushText(topic->_GetPresentShapeID(kTopicShape));
    if (!topic->_IsPresentFillTypeNone(kTopicShape))
        return;
    // A shape without a fill would let the map show through the edited text: a copy
    // filled white and without a line is edited instead.
    CKwzParameterSet set(KwzCreateParameterSet(PLVSET_SHAPE), false);
    CKwzParameterSet fill;
    CKwzParameterSet line;
    CKwzParameterSet lineFill;
    if (set.IsEmpty() || !set.CreateItemSet(0x7001, PLVSET_FILL, fill) ||
        !set.CreateItemSet(0x7000, PLVSET_LINE, line) || !line.CreateItemSet(0x7000, PLVSET_FILL, lineFill))
        return;
    CKwzParam solid(uint16_t{6}, int32_t{1});
    CKwzParam white(uint16_t{11}, uint64_t{0xFF0000FFFFFFFF});
    CKwzParam none(uint16_t{6}, int32_t{0});
    fill.SetItemValue(0x7000, solid);
    fill.SetItemValue(0x7001, white);
    lineFill.SetItemValue(0x7000, none);
    CPlvShapeCtxHolder copy(_GetPresentShapeFlushText());
    bool nothing = false;
    if (copy && copy->SetParameterSet(set.GetInterface(), &nothing))
        _SetPresentShapeFlushText(copy->GetPresentShape());
}

void CPlvView::_SetPresentShapeIDFlushText(uint32_t id)
{
    PlvMoveShapeRef(m_editingShapeID, id);
}

void CPlvView::_SetPresentShapeFlushText(IPresentShape* shape)
{
    const uint32_t id = PlvFindShape(shape);
    if (id == 0xFFFFFFFFu)
        return;
    _SetPresentShapeIDFlushText(id);
    PlvReleaseShape(id);
}

IPresentShape* CPlvView::_GetPresentShapeFlushText()
{
    return PlvGetShape(m_editingShapeID);
}

int64_t CPlvView::CanvasRequest(int64_t a, int64_t b, int64_t c, int64_t d, int64_t e)
{
    return m_canvas != nullptr ? m_canvas->Request(a, b, c, d, e) : 0;
}

int32_t CPlvView::GetPicturePath(uint32_t id, std::wstring& path)
{
    path.clear();
    if (id == kBrokenPictureId) {
        path = EntryPath(kBrokenPictureEntry);
        return kOwnFile;
    }
    IPlvEngine* engine = PlvGetEngineInline();
    IPlvBinDataManager* data = engine != nullptr ? engine->_GetBinDataManager() : nullptr;
    if (data == nullptr)
        return kNoFile;
    if (data->GetDataType(id) == kSubstitutedKind) {
        path = EntryPath(kSubstitutePictureEntry);
        return kSubstitute;
    }
    wchar_t file[PLVBINDATA_PATH_SIZE] = {};
    if (!data->GetFile(id, file))
        return kNoFile;
    path = file;
    return kOwnFile;
}

bool CPlvView::DrawTextList(Present::Rendering::Surface* surface, CPlvList* list, int32_t x, int32_t y)
{
    IPresentDesigner* designer = PlvGetPresentDesigner();
    if (designer == nullptr || list == nullptr)
        return false;
    IPresentCalligraphy* calligraphy = designer->CreateCalligraphy(surface);
    if (calligraphy == nullptr)
        return false;
    calligraphy->SetPalette(m_canvas != nullptr ? m_canvas->GetSchemePalette() : nullptr);
    calligraphy->SetSnapshotFlag((m_snapshotType & kSnapshotText) != 0);
    const uint32_t flags = IsFloatingText(*list, _GetViewIndex()) ? PLVDRAW_LINEBACKGROUND : 0;
    const bool drew = list->_DrawColumn(calligraphy, x, y, -1, this, flags);
    designer->FreeCalligraphy(calligraphy);
    return drew;
}
