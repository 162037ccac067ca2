/*
 * Decides whether a press may become a drag and which motion takes it over. _CanDrag reads the
 * range's edit and selection modes; _StartDrag hit tests the press point, resolves the hit to an
 * attached item or none, and gives the drag to the item dragger or the topic dragger. _StartDrag
 * does not ask _CanDrag itself, so a caller that needs that rule checks it first.
 */
#include "engine/view/motion/CPlvDragStarter.h"

#include "engine/model/nerve/CPlvDrawScanCtx.h"
#include "engine/model/nerve/CPlvTopicPos2.h"
#include "engine/model/neuron/CPlvNeuron.h"
#include "engine/select/range/CPlvRange.h"
#include "engine/text/ctrl/PlvCtrlKinds.h"
#include "engine/view/PLVMOUSEINFO.h"
#include "engine/view/core/CPlvView.h"
#include "engine/view/motion/CPlvMotion.h"
#include "engine/view/motion/CPlvMotionHelper.h"
#include "engine/view/motion/CPlvTopicDraggerMotion.h"
#include "engine/view/motion/PlvDropHitTest.h"
#include "engine/view/motion/PlvHandOverMotions.h"

namespace {

constexpr uint32_t kEditTopic = 1;
constexpr uint32_t kSelTopic = 6;

}  // namespace

bool CPlvDragStarter::_CanDrag() const
{
    CPlvRange* range = CPlvMotion::_GetRange(m_view);
    if (range == nullptr || range->_GetEditMode() != kEditTopic)
        return false;
    const uint32_t selection = range->_GetSelectionMode();
    // The comparison looks at the low four bits, so higher bits may be set as well: 0x16 passes
    // because 0x16 & 0xF is 6, while 0x10 fails, being neither 0 nor 6 in its low bits.
    return selection == 0 || (selection & 0xF) == kSelTopic;
}

bool CPlvDragStarter::_HitTestItem(CPlvView* view, const tagPOINT& point, CPlvTopicPos2* position, int32_t* part)
{
    PLVMOUSEINFO info;
    if (!PlvFillMouseInfo(view, point, info))
        return false;
    info.m_clickCount = 1;
    return PlvHitTestDropTopicEx(info, position, part, PLVSCANF_MOTION, nullptr);
}

bool CPlvDragStarter::_StartDrag(CPlvView* view, const tagPOINT& point, uint8_t hitKind)
{
    CPlvTopicPos2 position;
    int32_t part = 0;
    CPlvSomaComponent* item = nullptr;
    if (_HitTestItem(view, point, &position, &part)) {
        const CPlvNervePos& at = position._GetNervePos();
        // Index 0 yields no item, so kind becomes 0 and the drag goes to the topic dragger; a
        // failed hit test ends the same way.
        if (at._GetNeuron() != nullptr && at._GetIndex() != 0)
            item = at._GetNeuron()->_GetSomaAt(at._GetIndex());
    }
    const uint32_t kind = item != nullptr ? item->_GetCtrlID() : 0;
    CPlvRange* range = CPlvMotion::_GetRange(view);
    // A picture is dragged as an item only where it is drawn selected; an icon marker
    // always is.
    const bool pictureSelected = kind == PLVCTRLID_PICTURE && range != nullptr &&
                                 range->_IsComponentShown(view, item) &&
                                 item->_GetDiagrams()->_IsSelected(view->_GetPresentCanvas(), 0);
    if (pictureSelected || kind == PLVCTRLID_ICONMARKER)
        return PlvHandOverMotion(PlvHandOverMotions::Get().somaDragger, view, point, item);
    CPlvTopicDraggerMotion* dragger = PlvGetTopicDraggerMotion();
    if (dragger == nullptr || !dragger->_BeginDrag(view, point, hitKind == PLVHIT_MOVE_HANDLE, false))
        return false;
    // The gesture is switched after _BeginDrag has accepted, so on a refusal this function leaves
    // the current motion in place.
    CPlvMotionHelper::_Get().SetGestureMotion(dragger, false);
    return true;
}
