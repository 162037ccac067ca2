/*
 * Lets a field of an unknown kind keep its file id and attribute byte through saving and cloning.
 */
#include "engine/text/field/CPlvFieldUnknown.h"

#include "engine/text/ctrl/PlvCtrlKinds.h"

namespace {
CPlvCtrl* MakeFieldUnknown(const PLVCTRLINFO*)
{
    return new CPlvFieldUnknown();
}
}  // namespace

const PLVCTRLINFO CPlvFieldUnknown::s_ctrlInfo = PlvMakeCtrlInfo(PLVCTRLID_FIELD_UNKNOWN, MakeFieldUnknown);

uint32_t CPlvFieldUnknown::_GetArchiveID() const
{
    return m_fileCtrlID != 0 ? m_fileCtrlID : CPlvFieldCtrl::_GetArchiveID();
}

CPlvCtrl* CPlvFieldUnknown::_Clone(CPlvRootNerveCtx* ctx)
{
    auto* copy = static_cast<CPlvFieldUnknown*>(CPlvFieldCtrl::_Clone(ctx));
    if (copy == nullptr)
        return nullptr;
    // Both members belong to this class; a copy with id 0 would be archived under the base class's
    // id.
    copy->m_fileCtrlID = m_fileCtrlID;
    copy->m_fieldAttr = m_fieldAttr;
    return copy;
}
