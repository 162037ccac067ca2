/*
 * Links the engine's motions to the drawing library's gesture. Each motion enters a process-wide
 * list when constructed and later binds one library motion, which calls back into it and holds the
 * view, key state and hit results of the current event. The accessors forward to that bound motion
 * and fall back to a neutral answer without one, so derived motions can query them at any time.
 * Before the drawing library goes, PlvReleasePresentMotions walks the list and unbinds them all;
 * the motions themselves stay registered and can bind again.
 */
#include "engine/view/motion/CPlvMotion.h"

#include <algorithm>

#include "drawing/IPresentCanvas.h"
#include "engine/edit/IPlvMarker.h"
#include "engine/model/PlvPresentFacade.h"
#include "engine/model/geometry/PLVMAPPINGDATA.h"
#include "engine/model/nerve/CPlvRootNerve.h"
#include "engine/model/neuron/CPlvNeuron.h"
#include "engine/model/soma/CPlvSoma.h"
#include "engine/select/range/CPlvRange.h"
#include "engine/shell/FrameApiDispatcher.h"
#include "engine/view/core/CPlvView.h"
#include "engine/view/core/CPlvVisualCtx.h"
#include "foundation/KwzCharClass.h"

namespace {

// A function-local static is built on first use, so motions that are statics themselves can
// register whatever their order of initialization. It is complete before the first motion's
// constructor finishes and therefore outlives static motions, whose destructors still erase from
// it.
std::vector<CPlvMotion*>& Motions()
{
    static std::vector<CPlvMotion*> motions;
    return motions;
}

}  // namespace

CPlvMotion::CPlvMotion()
{
    Motions().push_back(this);
}

CPlvMotion::~CPlvMotion()
{
    std::erase(Motions(), this);
}

const std::vector<CPlvMotion*>& CPlvMotion::_GetMotions()
{
    return Motions();
}

// An existing binding is kept, so the handler kind of a later call has no effect until the motion
// is released. If there is no gesture, m_bound stays null and the next call tries again.
void CPlvMotion::_BindPresentMotion(uint8_t handlerKind)
{
    if (m_bound != nullptr)
        return;
    IPresentGesture* gesture = PlvGetPresentGesture();
    m_bound = gesture != nullptr ? gesture->CreateMotion(handlerKind) : nullptr;
    if (m_bound != nullptr)
        m_bound->SetHostMotion(this);
}

void CPlvMotion::_ReleasePresentMotion()
{
    if (m_bound == nullptr)
        return;
    // Without a gesture there is nobody to free the bound motion, and the pointer is merely
    // forgotten.
    if (IPresentGesture* gesture = PlvGetPresentGesture())
        gesture->FreeMotion(m_bound);
    m_bound = nullptr;
}

void PlvReleasePresentMotions()
{
    for (CPlvMotion* motion : CPlvMotion::_GetMotions())
        motion->_ReleasePresentMotion();
}

Present::Util::View* CPlvMotion::_GetPresentView() const
{
    return m_bound != nullptr ? m_bound->GetView() : nullptr;
}

CPlvView* CPlvMotion::_GetView() const
{
    // The cast gives null both for no view and for a view that is not a CPlvView, so callers have
    // one null check to make.
    return dynamic_cast<CPlvView*>(_GetPresentView());
}

CPlvRange* CPlvMotion::_GetRange() const
{
    return _GetRange(_GetView());
}

CPlvRange* CPlvMotion::_GetRange(CPlvView* view)
{
    return view != nullptr ? view->_GetPlvRange() : nullptr;
}

bool CPlvMotion::_IsInMap(const CPlvNeuron* topic) const
{
    CPlvView* view = _GetView();
    CPlvRootNerve* root = view != nullptr ? view->_GetRootNerve() : nullptr;
    // The topic pointer may be stale, so it serves here as a key to look up in the tree and is not
    // dereferenced by this function.
    return topic != nullptr && root != nullptr && root->_GetTree()._FindNode(topic) != nullptr;
}

// With the topic at (100, 50), a layout offset of (20, 5) and an item 30 wide and 10 high, rect
// becomes left 120, top 55, right 150, bottom 65. On false rect is left untouched.
bool CPlvMotion::_GetSomaBox(CPlvSomaComponent* item, int32_t viewIndex, CKwzRect& rect)
{
    CPlvSoma* soma = item != nullptr ? item->_GetSoma() : nullptr;
    CPlvNeuron* topic = item != nullptr ? item->_GetOwnerNeuron() : nullptr;
    PLVMAPPINGDATA* layout =
        soma != nullptr && soma->_IsValidateMappingData(viewIndex) ? soma->_GetMappingData(viewIndex) : nullptr;
    if (layout == nullptr || topic == nullptr)
        return false;
    const CKwzRect size = item->_GetRect(0);
    const CKwzPoint at = topic->_GetMappingOffset(viewIndex);
    const int64_t left = at.x + layout->m_horzOffset;
    const int64_t top = at.y + layout->m_vertOffset;
    rect = CKwzRect(left, top, left + size.Width(), top + size.Height());
    return true;
}

void CPlvMotion::_UpdateView(CPlvView* view)
{
    if (view == nullptr)
        return;
    CPlvVisualCtx update(static_cast<CPlvNerve*>(view->_GetRootNerve()));
    view->_OnUpdate(update);
}

void CPlvMotion::_ResetPreview(CPlvView* view, uint8_t kind, bool refresh)
{
    IPresentCanvas* canvas = view != nullptr ? view->_GetPresentCanvas() : nullptr;
    if (canvas == nullptr)
        return;
    canvas->Reset(kind);
    if (refresh)
        _UpdateView(view);
}

bool CPlvMotion::_IsInMap(const CPlvNeuron* topic, const _GUID& instance) const
{
    // The order matters: the GUID is read from the topic after the tree lookup has found it, since
    // reading it first could touch a deleted topic.
    return _IsInMap(topic) && PlvIsEqualGUID(topic->_GetInstUUID(), instance);
}

void CPlvMotion::_SetPresentView(Present::Util::View* view)
{
    if (m_bound != nullptr)
        m_bound->SetView(view);
}

bool CPlvMotion::_IsCommandKey() const
{
    return m_bound != nullptr && m_bound->IsControl();
}

bool CPlvMotion::_IsShiftKey() const
{
    return m_bound != nullptr && m_bound->IsShift();
}

void CPlvMotion::_SetHitTestDiagramType(uint16_t type)
{
    if (m_bound != nullptr)
        m_bound->SetHitTestDiagramType(type);
}

int64_t CPlvMotion::_GetHitCtrlID() const
{
    return m_bound != nullptr ? m_bound->GetHitDiagramOwner() : 0;
}

int32_t CPlvMotion::_GetHitPart() const
{
    // The library's names are shifted against this class: its diagram value is the part here, and
    // its hit part is the kind in _GetHitKind. The fallback is -1 because 0 already means a
    // topic's box.
    return m_bound != nullptr ? m_bound->GetHitDiagramValue() : -1;
}

uint8_t CPlvMotion::_GetHitKind() const
{
    return m_bound != nullptr ? m_bound->GetHitPart() : 0;
}

bool CPlvMotion::_IsHit() const
{
    return m_bound != nullptr && m_bound->GetHitState() != 0;
}

bool CPlvMotion::_IsHoverHit() const
{
    return m_bound != nullptr && (m_bound->GetHitState() & 1) != 0;
}

bool CPlvMotion::_IsFocusHit() const
{
    // This compares the whole state, unlike its two neighbours. State 1 satisfies all three tests;
    // state 3 is a hit and hovered but fails here; state 2 is a hit and nothing more.
    return m_bound != nullptr && m_bound->GetHitState() == 1;
}

bool CPlvMotion::_IsCollapseButtonHit() const
{
    return _GetHitKind() == PLVHIT_COLLAPSE;
}

int32_t CPlvMotion::_GetKnobIndex() const
{
    return m_bound != nullptr ? m_bound->GetHitIndex() : -1;
}

uint8_t CPlvMotion::_GetHandlerStatus() const
{
    return m_bound != nullptr ? m_bound->GetHandlerStatus() : 0;
}

uint8_t CPlvMotion::_GetHandlerCursor() const
{
    return m_bound != nullptr ? m_bound->GetHandlerCursor() : 0;
}

bool CPlvMotion::_GetModify(PresentModify* modify) const
{
    return m_bound != nullptr && m_bound->GetModify(modify);
}

void CPlvMotion::_SetHandled(bool handled)
{
    if (m_bound != nullptr)
        m_bound->SetHandled(handled);
}

bool CPlvMotion::_IsHandled() const
{
    return m_bound != nullptr && m_bound->IsHandled();
}

void CPlvMotion::_UpdateCursor(int32_t cursor, CPlvView* view)
{
    // An explicit view wins over the bound one, which lets a motion set the cursor before it is
    // bound to that view. With neither, the host gets window id 0.
    CPlvView* target = view != nullptr ? view : _GetView();
    FrameApiUpdateCursor(target != nullptr ? target->_GetWndID() : 0, cursor);
}
