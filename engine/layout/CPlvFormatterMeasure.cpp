// Measuring the topics before the views are laid out: every changed topic's items are
// laid out, its rectangles and drawn figure follow its content, and its items are
// placed in and around its box for every map view.
#include <algorithm>
#include <utility>

#include "engine/book/CPlvSheet.h"
#include "engine/format/CPlvFormatter.h"
#include "engine/layout/PlvSignRow.h"
#include "engine/model/geometry/PLVMAPPINGDATA.h"
#include "engine/model/nerve/CPlvNerve.h"
#include "engine/model/neuron/CPlvNeuron.h"
#include "engine/model/soma/CPlvSoma.h"
#include "engine/model/soma/CPlvSomaNote.h"
#include "engine/model/soma/CPlvSomaPlacement.h"
#include "engine/text/ctrl/PlvCtrlKinds.h"
#include "engine/view/IPlvMapView.h"
#include "engine/view/IPlvViewContainer.h"

namespace {

// The show/hide bit an item's control id answers to: the code of its last character
// less 48.
uint32_t HidingBit(uint32_t ctrlID)
{
    const uint32_t last = ctrlID & 0xFFu;
    return last >= 48 && last < 48 + 32 ? last - 48 : 0;
}

// Where an item shorter than the content height sits below the content's top: centred
// or at the bottom; an item at least as tall sits 50 below the top.
int64_t RowOffset(int64_t content, int64_t height, bool centre)
{
    if (height >= content)
        return 50;
    return centre ? (content - height) / 2 : content - height;
}

// What placing a topic's items in and around its box works with: the box, the content
// inside it, and the two rows the items fill.
struct SomaRows {
    CPlvNeuron* topic;
    int view;
    uint32_t showHide;
    CKwzRect box;
    int64_t half;  // half the topic's line width
    // The next icon marker's left inside the box, and the content's top.
    int64_t x0;
    int64_t y0;
    // The right end of the row beside the box (notes, labels, links).
    int64_t xr;
    int64_t innerH;
    int64_t innerW;
    // The text with the picture beside or below it, the picture alone, and how the
    // picture wraps the text (0 and 1 beside it, 2 and 3 above it).
    int64_t tw;
    int64_t th;
    int64_t pw = 0;
    int64_t ph = 0;
    uint8_t wrap;
    // The height items of the rows are centred in.
    int64_t content;
};

SomaRows MeasureSomaRows(CPlvNeuron* topic, int view, uint32_t showHide)
{
    SomaRows rows{};
    rows.topic = topic;
    rows.view = view;
    rows.showHide = showHide;
    rows.box = topic->_GetNeuronBoundRect_Lock(0);
    rows.half = topic->_GetPresentLineWidth(0) / 2;
    const CKwzPoint zone = topic->_GetInternalZoneOffset();
    const int64_t m0 = topic->_GetInsideMargin(0);
    const int64_t m1 = topic->_GetInsideMargin(1);
    const int64_t m2 = topic->_GetInsideMargin(2);
    const int64_t m3 = topic->_GetInsideMargin(3);
    CKwzRect text{};
    if (CPlvSomaComponent* main = topic->_GetMainSoma())
        text = main->_GetRect(0);
    rows.tw = text.Width();
    rows.th = text.Height();
    rows.x0 = m0 + zone.x + rows.half;
    rows.y0 = m2 + zone.y + rows.half;
    rows.xr = PlvSignRowStart(topic);
    rows.innerH = rows.box.Height() - (2 * zone.y + 2 * rows.half + m2 + m3);
    rows.innerW = rows.box.Width() - (2 * zone.x + 2 * rows.half + m0 + m1);
    if (topic->_GetNoteUnroll()) {
        if (auto* note = dynamic_cast<CPlvSomaNote*>(topic->_GetSomaNote(true)))
            rows.innerH -= note->_GetTextListSize().cy + 200;
    }
    const bool picturesHidden = (showHide & (1u << HidingBit(PLVCTRLID_PICTURE))) != 0;
    if (!picturesHidden && topic->_GetSoma(PLVCTRLID_PICTURE) != nullptr) {
        const CKwzRect picture = topic->_GetSomaRect(PLVCTRLID_PICTURE, 1);
        rows.pw = picture.Width();
        rows.ph = picture.Height();
    }
    rows.wrap = topic->_GetPictureWrap();
    if (rows.wrap == 0 || rows.wrap == 1) {
        rows.th = std::max(rows.th, rows.ph);
        rows.tw += rows.pw;
    } else if (rows.wrap == 2 || rows.wrap == 3) {
        rows.tw = std::max(rows.tw, rows.pw);
        rows.th += rows.ph;
    }
    rows.content = std::max(rows.innerH, rows.th);
    return rows;
}

// Notes open the row right of the box; a temporary note ends their placement.
void PlaceNotes(SomaRows& rows)
{
    CPlvNeuron* topic = rows.topic;
    const int32_t count = topic->_GetSomaListCount() + (topic->_HasMainSoma() ? 1 : 0);
    for (int32_t i = 0; i < count; ++i) {
        CPlvSomaComponent* item = topic->_GetSomaAt(i);
        if (item == nullptr || item->_GetCtrlID() != PLVCTRLID_NOTE)
            continue;
        auto* note = dynamic_cast<CPlvSomaNote*>(item->_GetSoma());
        if (note == nullptr)
            continue;
        if (note->_GetTemporary())
            break;
        PLVMAPPINGDATA* result = note->_GetMappingData(rows.view);
        if (result == nullptr)
            continue;
        result->SetHorzOffset(static_cast<int32_t>(rows.xr + 100));
        result->SetVertOffset(static_cast<int32_t>(rows.y0 + RowOffset(rows.content, note->_GetHeight(), false)));
        rows.xr += note->_GetWidth() + 200;
    }
}

// The place of a shown item of the given size in the rows: icon markers in the row
// inside the box, text markers and resources below it, labels and links in the row
// beside it. False for the items placed elsewhere (the text box, notes, the picture).
bool PlaceInRows(SomaRows& rows, uint32_t id, int64_t iw, int64_t ih, CKwzPoint* at)
{
    switch (id) {
        case PLVCTRLID_ICONMARKER:
            *at = CKwzPoint(rows.x0 + 100, rows.y0 + RowOffset(rows.content, ih, true));
            rows.x0 += iw + 200;
            return true;
        case PLVCTRLID_TEXTMARKER: *at = CKwzPoint(rows.half + 100, rows.box.Height()); return true;
        case PLVCTRLID_RESOURCE:
            *at = CKwzPoint(rows.half + 100, rows.box.Height());
            if (rows.topic->_GetSoma(PLVCTRLID_TEXTMARKER) != nullptr &&
                (rows.showHide & (1u << HidingBit(PLVCTRLID_TEXTMARKER))) == 0)
                at->y += rows.topic->_GetSomaRect(PLVCTRLID_TEXTMARKER, 0).Height();
            return true;
        case PLVCTRLID_LABEL:
        case PLVCTRLID_BOOKMARK:
        case PLVCTRLID_COMMENT:
        case PLVCTRLID_HYPERLINK:
        case PLVCTRLID_ATTACHMENT:
            *at = CKwzPoint(rows.xr + 100, rows.y0 + RowOffset(rows.content, ih, false));
            rows.xr += iw + 200;
            return true;
        case PLVCTRLID_TEXTBOX:
        case PLVCTRLID_NOTE:
        case PLVCTRLID_PICTURE: return false;
        default: return true;
    }
}

// Where an item of the given length sits in room by its alignment: 0 at the start,
// 1 centred, 2 at the end.
int64_t AlignIn(int64_t room, int64_t length, uint8_t align)
{
    if (room <= length)
        return 0;
    return align == 1 ? (room - length) / 2 : align == 2 ? room - length : 0;
}

// The picture at p and the text at q inside the box, after the icon markers: the picture
// beside the text (wraps 0 and 1) or above it (2 and 3), each aligned in the room both
// take across.
void PlacePictureAndText(const SomaRows& rows, CPlvSoma* picture)
{
    CPlvNeuron* topic = rows.topic;
    CKwzPoint p(rows.x0, rows.y0);
    CKwzPoint q(rows.x0, rows.y0);
    if (picture != nullptr) {
        CKwzRect align{};
        topic->_GetTextAlignBoundRect(&align, 0);
        const int64_t lw = picture->_GetOutlineWidth();
        if (rows.wrap == 0 || rows.wrap == 1) {
            if (rows.wrap == 0) {
                q.x += rows.pw + 400;
                p.x += lw + 200;
            } else {
                p.x += align.Width() + lw + 200;
            }
            const int64_t room = std::max({rows.innerH, rows.th, align.Height()});
            const uint8_t vert = topic->_GetPictureVertAlign();
            p.y += AlignIn(room, rows.ph, vert) + lw;
            q.y += AlignIn(room, align.Height(), vert);
        } else if (rows.wrap == 2 || rows.wrap == 3) {
            if (rows.wrap == 2) {
                q.y += rows.ph + 400;
                p.y += lw + 200;
            } else {
                p.y += align.bottom + lw + 200;
            }
            const int64_t room = std::max({rows.innerW - rows.x0, rows.tw, align.Width()});
            const uint8_t horz = topic->_GetPictureHorzAlign();
            p.x += AlignIn(room, rows.pw, horz) + lw;
            q.x += AlignIn(room, align.Width(), horz);
        }
        if (PLVMAPPINGDATA* result = picture->_GetMappingData(rows.view)) {
            result->SetHorzOffset(static_cast<int32_t>(p.x));
            result->SetVertOffset(static_cast<int32_t>(p.y));
        }
    }
    CPlvSomaComponent* main = topic->_GetMainSoma();
    if (CPlvSoma* textBox = main != nullptr ? main->_GetSoma() : nullptr) {
        if (PLVMAPPINGDATA* result = textBox->_GetMappingData(rows.view)) {
            result->SetHorzOffset(static_cast<int32_t>(q.x));
            result->SetVertOffset(static_cast<int32_t>(q.y));
        }
    }
}

}  // namespace

bool CPlvFormatter::_InitMeasure(bool skip)
{
    if (skip)
        return true;
    CPlvNerve* nerve = m_curNeuron != nullptr ? m_curNeuron->_GetParentNerve() : m_nerve;
    _InitSession(nerve, nullptr);
    _InitNervePageSize();
    CPlvSheet* sheet = nerve != nullptr ? dynamic_cast<CPlvSheet*>(nerve->_GetSheet()) : nullptr;
    m_showHide = sheet != nullptr ? sheet->_GetShowHideFlag() : 0;
    m_touchMapping = 0;
    return true;
}

bool CPlvFormatter::_SetMeasureNeuron(bool keep)
{
    if (!keep && m_touchMapping == 0 && m_curNeuron->_GetTouchMapping())
        m_touchMapping = 1;
    m_somaCount = m_curNeuron->_GetSomaListCount() + (m_curNeuron->_HasMainSoma() ? 1 : 0);
    return true;
}

bool CPlvFormatter::_SetMeasureSoma(int32_t index)
{
    m_somaIndex = index;
    CPlvSomaComponent* item = m_curNeuron->_GetSomaAt(index);
    m_curSoma = item != nullptr ? item->_GetSoma() : nullptr;
    return true;
}

bool CPlvFormatter::_FormatCurrentSoma()
{
    if (m_curSoma == nullptr)
        return true;
    CPlvSomaPlacement* placement = m_curSoma->_GetPlacement(0);
    if (placement == nullptr)
        return false;
    CPlvRootNerveCtx* ctx = m_nerve != nullptr ? m_nerve->_GetRootNerveCtx() : nullptr;
    if (!m_curSoma->_LayoutPlacement(ctx, placement, -1, -1, nullptr))
        return false;
    _ResetSomaPlacement(m_curSoma);
    return true;
}

int CPlvFormatter::_ResetSomaPlacement(CPlvSoma* soma)
{
    if (CPlvSomaPlacement* placement = soma->_GetPlacement(0)) {
        placement->_SetHorzPos(0);
        placement->_SetVertPos(0);
    }
    return 0;
}

CPlvFormatter::MeasureBasis CPlvFormatter::_GetMeasureBasis() const
{
    MeasureBasis basis{m_nerve, m_showHide, {}};
    const int32_t count = m_viewContainer != nullptr ? m_viewContainer->GetViewCount() : 0;
    for (int32_t i = 0; i < count; ++i) {
        IPlvMapView* view = m_viewContainer->_GetViewAt(i);
        if (view != nullptr && !view->_IsNoteEditView())
            basis.canvases.push_back(view->_GetPresentCanvas());
    }
    return basis;
}

int CPlvFormatter::_MeasureNeurons(int resume)
{
    CPlvNerve* nerve = m_nerve;
    const bool whole = m_startNeuron == nullptr;
    m_curNeuron = whole ? nerve->_GetHeadNeuron() : m_startNeuron;
    // A map without topics has nothing to measure.
    if (m_curNeuron == nullptr)
        return 1;
    const auto& tree = nerve->_GetTree();
    auto cursor = tree._GetPreOrderScan(m_curNeuron);
    if (cursor != tree.pre_order_end())
        ++cursor;
    _BeginMeasure(resume != 0);
    // A walk of the whole map measures only the changed topics when the others keep what
    // the last walk measured for the same views and show/hide word: an edit of one topic
    // costs the measuring of that topic, not of the map.
    MeasureBasis basis;
    bool kept = false;
    if (whole) {
        basis = _GetMeasureBasis();
        kept = nerve->_KeepsMeasures() && basis == m_measuredFor;
        nerve->_SetKeepsMeasures(false);
        if (nerve->_HasUpdateSketch())
            m_marksBeforeSketch.reserve(tree._GetNeuronCount());
    }
    for (;;) {
        _BeginNeuron(false);
        const bool changed = m_curNeuron->_IsInvalidMap();
        if (changed) {
            for (int32_t i = 0; i < m_somaCount; ++i) {
                _SetCurrentSoma(i);
                // An item that cannot be laid out leaves its topic and the map invalid,
                // so the next request tries again instead of drawing stale sizes.
                if (!_FormatCurrentSoma())
                    return -1;
            }
        }
        if (changed || !kept)
            _MeasureNeuron();
        if (!nerve->_HasUpdateSketch())
            m_curNeuron->_SetInvalidFlags(0, false);
        else if (whole)
            m_marksBeforeSketch.emplace_back(m_curNeuron, m_curNeuron->_GetInvalidFlags());
        if (!whole)
            return 1;
        while (cursor != tree.pre_order_end() && *cursor == nullptr)
            ++cursor;
        if (cursor == tree.pre_order_end())
            break;
        m_curNeuron = *cursor;
        ++cursor;
    }
    // With a sketch pending the topics stay marked until the views have made it: a run
    // that ends before (an item suspended, no view) leaves them to be measured again.
    m_measuredFor = std::move(basis);
    nerve->_SetKeepsMeasures(true);
    return 1;
}

void CPlvFormatter::_KeepMeasuresOnceSketched()
{
    if (m_marksBeforeSketch.empty())
        return;
    if (m_nerve->_HasUpdateSketch()) {
        m_nerve->_SetKeepsMeasures(false);
    } else {
        // A topic marked again by the passes or the sketch keeps its marks.
        for (const auto& [topic, marks] : m_marksBeforeSketch)
            if (topic->_GetInvalidFlags() == marks)
                topic->_SetInvalidFlags(0, false);
    }
    m_marksBeforeSketch.clear();
}

int CPlvFormatter::_MeasureNeuron()
{
    CPlvNeuron* topic = m_curNeuron;
    m_viewIndex = 0;
    m_canvas = nullptr;
    topic->_CalcBoundRects(m_showHide);
    const CKwzRect box = topic->_GetNeuronBoundRect_Lock(0);
    const CKwzSize size(box.Width(), box.Height());
    // A figure the user sized keeps its drawn size when the content no longer matches
    // it; any other figure follows its box.
    const bool userSized =
        topic->_GetUserDefinedLayout() && (topic->_GetWidth() != size.cx || topic->_GetHeight() != size.cy);
    if (!userSized)
        topic->_FitRenderMatrixToSize(m_nerve != nullptr ? m_nerve->_GetRootNerveCtx() : nullptr, size);
    const int32_t count = m_viewContainer != nullptr ? m_viewContainer->GetViewCount() : 0;
    if (count <= 0) {
        _PlaceNeuronSomas();
    } else {
        for (int32_t i = 0; i < count; ++i) {
            IPlvMapView* view = m_viewContainer->_GetViewAt(i);
            if (view == nullptr || view->_IsNoteEditView())
                continue;
            m_canvas = view->_GetPresentCanvas();
            _PlaceNeuronSomas();
            // The figure takes its measured size on the view's canvas; it is placed there
            // once the passes have laid it out. A sketch now would stand where the topic
            // stood before and stay beside the one the view makes after the layout.
            topic->_CreateDiagram(m_canvas, m_viewIndex);
            ++m_viewIndex;
        }
    }
    m_viewIndex = -1;
    m_canvas = nullptr;
    return 1;
}

int CPlvFormatter::_PlaceNeuronSomas()
{
    SomaRows rows = MeasureSomaRows(m_curNeuron, m_viewIndex, m_showHide);
    CPlvNeuron* topic = rows.topic;
    PlaceNotes(rows);
    CPlvSoma* picture = nullptr;
    const int32_t count = topic->_GetSomaListCount() + (topic->_HasMainSoma() ? 1 : 0);
    for (int32_t i = 0; i < count; ++i) {
        CPlvSomaComponent* item = topic->_GetSomaAt(i);
        CPlvSoma* soma = item != nullptr ? item->_GetSoma() : nullptr;
        if (soma == nullptr)
            continue;
        PLVMAPPINGDATA* result = soma->_GetMappingData(rows.view);
        if (result == nullptr)
            continue;
        const uint32_t id = soma->_GetCtrlID();
        const uint32_t bit = HidingBit(id);
        if (bit != 0 && (m_showHide & (1u << bit)) != 0) {
            result->ModifyFlag(PLVMAPPING_HIDDEN);
            continue;
        }
        result->ClearFlag(PLVMAPPING_HIDDEN);
        if (id == PLVCTRLID_PICTURE)
            picture = soma;
        CKwzPoint at(0, 0);
        if (PlaceInRows(rows, id, soma->_GetWidth(), soma->_GetHeight(), &at)) {
            result->SetHorzOffset(static_cast<int32_t>(at.x));
            result->SetVertOffset(static_cast<int32_t>(at.y));
        }
        if ((!m_nerve->_HasSuspendedMapping() || id == PLVCTRLID_TEXTBOX) && m_canvas != nullptr)
            soma->_DrawInView(m_canvas, rows.view);
    }
    PlacePictureAndText(rows, picture);
    return 1;
}
