// Measuring the topics before the views are laid out: every changed topic's items are
// laid out, its rectangles and drawn figure follow its content, and its items are
// placed in and around its box for every map view.
#include <algorithm>

#include "engine/book/CPlvSheet.h"
#include "engine/format/CPlvFormatter.h"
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
    for (;;) {
        _BeginNeuron(false);
        if (m_curNeuron->_IsInvalidMap()) {
            for (int32_t i = 0; i < m_somaCount; ++i) {
                _SetCurrentSoma(i);
                // An item that cannot be laid out leaves its topic and the map invalid,
                // so the next request tries again instead of drawing stale sizes.
                if (!_FormatCurrentSoma())
                    return -1;
            }
        }
        _MeasureNeuron();
        if (!nerve->_HasUpdateSketch())
            m_curNeuron->_SetInvalidFlags(0, false);
        if (!whole)
            return 1;
        while (cursor != tree.pre_order_end() && *cursor == nullptr)
            ++cursor;
        if (cursor == tree.pre_order_end())
            return 1;
        m_curNeuron = *cursor;
        ++cursor;
    }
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
            topic->_DrawInView(m_canvas, m_viewIndex);
            ++m_viewIndex;
        }
    }
    m_viewIndex = -1;
    m_canvas = nullptr;
    return 1;
}

int CPlvFormatter::_PlaceNeuronSomas()
{
    CPlvNeuron* topic = m_curNeuron;
    const int view = m_viewIndex;
    const CKwzRect box = topic->_GetNeuronBoundRect_Lock(0);
    const int64_t half = topic->_GetPresentLineWidth(0) / 2;
    const CKwzPoint zone = topic->_GetInternalZoneOffset();
    const int64_t m0 = topic->_GetInsideMargin(0);
    const int64_t m1 = topic->_GetInsideMargin(1);
    const int64_t m2 = topic->_GetInsideMargin(2);
    const int64_t m3 = topic->_GetInsideMargin(3);
    CKwzRect text{};
    if (CPlvSomaComponent* main = topic->_GetMainSoma())
        text = main->_GetRect(0);
    int64_t tw = text.Width();
    int64_t th = text.Height();

    int64_t x0 = m0 + zone.x + half;
    const int64_t y0 = m2 + zone.y + half;
    int64_t xr = box.right + half + 100;

    int64_t innerH = box.Height() - (2 * zone.y + 2 * half + m2 + m3);
    const int64_t innerW = box.Width() - (2 * zone.x + 2 * half + m0 + m1);
    if (topic->_GetNoteUnroll()) {
        if (auto* note = dynamic_cast<CPlvSomaNote*>(topic->_GetSomaNote(true)))
            innerH -= note->_GetTextListSize().cy + 200;
    }

    const bool picturesHidden = (m_showHide & (1u << HidingBit(PLVCTRLID_PICTURE))) != 0;
    int64_t pw = 0;
    int64_t ph = 0;
    if (!picturesHidden && topic->_GetSoma(PLVCTRLID_PICTURE) != nullptr) {
        const CKwzRect picture = topic->_GetSomaRect(PLVCTRLID_PICTURE, 1);
        pw = picture.Width();
        ph = picture.Height();
    }
    const uint8_t wrap = topic->_GetPictureWrap();
    if (wrap == 0 || wrap == 1) {
        th = std::max(th, ph);
        tw += pw;
    } else if (wrap == 2 || wrap == 3) {
        tw = std::max(tw, pw);
        th += ph;
    }
    const int64_t content = std::max(innerH, th);

    const int32_t count = topic->_GetSomaListCount() + (topic->_HasMainSoma() ? 1 : 0);
    // Notes open the row right of the box; a temporary note ends their placement.
    for (int32_t i = 0; i < count; ++i) {
        CPlvSomaComponent* item = topic->_GetSomaAt(i);
        if (item == nullptr || item->_GetCtrlID() != PLVCTRLID_NOTE)
            continue;
        auto* note = dynamic_cast<CPlvSomaNote*>(item->_GetSoma());
        if (note == nullptr)
            continue;
        if (note->_GetTemporary())
            break;
        PLVMAPPINGDATA* result = note->_GetMappingData(view);
        if (result == nullptr)
            continue;
        result->SetHorzOffset(static_cast<int32_t>(xr + 100));
        result->SetVertOffset(static_cast<int32_t>(y0 + RowOffset(content, note->_GetHeight(), false)));
        xr += note->_GetWidth() + 200;
    }

    CPlvSoma* picture = nullptr;
    for (int32_t i = 0; i < count; ++i) {
        CPlvSomaComponent* item = topic->_GetSomaAt(i);
        CPlvSoma* soma = item != nullptr ? item->_GetSoma() : nullptr;
        if (soma == nullptr)
            continue;
        PLVMAPPINGDATA* result = soma->_GetMappingData(view);
        if (result == nullptr)
            continue;
        const uint32_t id = soma->_GetCtrlID();
        const uint32_t bit = HidingBit(id);
        if (bit != 0 && (m_showHide & (1u << bit)) != 0) {
            result->ModifyFlag(PLVMAPPING_HIDDEN);
            continue;
        }
        result->ClearFlag(PLVMAPPING_HIDDEN);
        const int64_t iw = soma->_GetWidth();
        const int64_t ih = soma->_GetHeight();
        int64_t x = 0;
        int64_t y = 0;
        bool place = true;
        switch (id) {
            case PLVCTRLID_TEXTBOX:
            case PLVCTRLID_NOTE: place = false; break;
            case PLVCTRLID_PICTURE:
                picture = soma;
                place = false;
                break;
            case PLVCTRLID_ICONMARKER:
                x = x0 + 100;
                y = y0 + RowOffset(content, ih, true);
                x0 += iw + 200;
                break;
            case PLVCTRLID_TEXTMARKER:
                x = half + 100;
                y = box.Height();
                break;
            case PLVCTRLID_RESOURCE:
                x = half + 100;
                y = box.Height();
                if (topic->_GetSoma(PLVCTRLID_TEXTMARKER) != nullptr &&
                    (m_showHide & (1u << HidingBit(PLVCTRLID_TEXTMARKER))) == 0)
                    y += topic->_GetSomaRect(PLVCTRLID_TEXTMARKER, 0).Height();
                break;
            case PLVCTRLID_LABEL:
            case PLVCTRLID_BOOKMARK:
            case PLVCTRLID_COMMENT:
            case PLVCTRLID_HYPERLINK:
            case PLVCTRLID_ATTACHMENT:
                x = xr + 100;
                y = y0 + RowOffset(content, ih, false);
                xr += iw + 200;
                break;
            default: break;
        }
        if (place) {
            result->SetHorzOffset(static_cast<int32_t>(x));
            result->SetVertOffset(static_cast<int32_t>(y));
        }
        if ((!m_nerve->_HasSuspendedMapping() || id == PLVCTRLID_TEXTBOX) && m_canvas != nullptr)
            soma->_DrawInView(m_canvas, view);
    }

    CKwzPoint p(x0, y0);
    CKwzPoint q(x0, y0);
    if (picture != nullptr) {
        CKwzRect align{};
        topic->_GetTextAlignBoundRect(&align, 0);
        const int64_t lw = picture->_GetOutlineWidth();
        const uint8_t vert = topic->_GetPictureVertAlign();
        const uint8_t horz = topic->_GetPictureHorzAlign();
        if (wrap == 0 || wrap == 1) {
            if (wrap == 0) {
                q.x += pw + 400;
                p.x += lw + 200;
            } else {
                p.x += align.Width() + lw + 200;
            }
            const int64_t room = std::max({innerH, th, align.Height()});
            if (room > ph)
                p.y += vert == 1 ? (room - ph) / 2 : vert == 2 ? room - ph : 0;
            if (room > align.Height())
                q.y += vert == 1 ? (room - align.Height()) / 2 : vert == 2 ? room - align.Height() : 0;
            p.y += lw;
        } else if (wrap == 2 || wrap == 3) {
            if (wrap == 2) {
                q.y += ph + 400;
                p.y += lw + 200;
            } else {
                p.y += align.bottom + lw + 200;
            }
            const int64_t room = std::max({innerW - x0, tw, align.Width()});
            if (room > pw)
                p.x += horz == 1 ? (room - pw) / 2 : horz == 2 ? room - pw : 0;
            if (room > align.Width())
                q.x += horz == 1 ? (room - align.Width()) / 2 : horz == 2 ? room - align.Width() : 0;
            p.x += lw;
        }
        if (PLVMAPPINGDATA* result = picture->_GetMappingData(view)) {
            result->SetHorzOffset(static_cast<int32_t>(p.x));
            result->SetVertOffset(static_cast<int32_t>(p.y));
        }
    }
    CPlvSomaComponent* main = topic->_GetMainSoma();
    if (CPlvSoma* textBox = main != nullptr ? main->_GetSoma() : nullptr) {
        if (PLVMAPPINGDATA* result = textBox->_GetMappingData(view)) {
            result->SetHorzOffset(static_cast<int32_t>(q.x));
            result->SetVertOffset(static_cast<int32_t>(q.y));
        }
    }
    return 1;
}
