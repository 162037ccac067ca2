/*
 * Ties the label's control id to a maker that answers null when memory runs out, and gives each
 * label its sign and item id; text handling comes from the field base.
 */
#include "engine/model/soma/CPlvSomaLabel.h"

#include <new>

#include "engine/text/ctrl/PlvCtrlKinds.h"

namespace {
constexpr uint32_t kLabelItemID = 6;
constexpr _GUID kLabelSign{0x03, 0, 0, {}};

CPlvCtrl* MakeLabel(const PLVCTRLINFO*)
{
    auto* item = new (std::nothrow) CPlvSomaLabel;
    return item != nullptr ? static_cast<CPlvSomaComponent*>(item) : nullptr;
}
}  // namespace

const PLVCTRLINFO* CPlvSomaLabel::_ClassInfo()
{
    static const PLVCTRLINFO info = PlvMakeCtrlInfo(PLVCTRLID_LABEL, MakeLabel);
    return &info;
}

CPlvSomaLabel::CPlvSomaLabel() : CPlvSomaCommandField(kLabelSign, kLabelItemID) {}

CPlvSomaLabel::~CPlvSomaLabel() = default;
