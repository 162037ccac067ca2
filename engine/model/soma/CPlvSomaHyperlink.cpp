/*
 * Keeps three things in step: the command text held by the field base, the link type parsed from
 * it, and the icon that shows the type. Parameter sets and both read paths first let the base take
 * the new command, then call _UpdateType, which changes icon and type together. That order
 * matters, since the type is derived from the text already stored.
 */
#include "engine/model/soma/CPlvSomaHyperlink.h"

#include <iterator>
#include <new>
#include <utility>

#include "engine/text/ctrl/PlvCtrlKinds.h"
#include "engine/text/field/CPlvFieldParser.h"
#include "storage/archive/CKwzDataBlock.h"
#include "storage/archive/CKwzXMLBlock.h"

namespace {
constexpr uint32_t kHyperlinkItemID = 9;

// The first field of the sign GUID of each link type, 0 to 6.
constexpr uint32_t kTypeSigns[] = {0x02, 0x0F, 0x0E, 0x10, 0x11, 0x12, 0x13};

CPlvCtrl* MakeHyperlink(const PLVCTRLINFO*)
{
    auto* item = new (std::nothrow) CPlvSomaHyperlink;
    return item != nullptr ? static_cast<CPlvSomaComponent*>(item) : nullptr;
}
}  // namespace

const PLVCTRLINFO* CPlvSomaHyperlink::_ClassInfo()
{
    static const PLVCTRLINFO info = PlvMakeCtrlInfo(PLVCTRLID_HYPERLINK, MakeHyperlink);
    return &info;
}

_GUID CPlvSomaHyperlink::_GetTypeSign(uint32_t type)
{
    // Type 2 gives a GUID starting with 0x0E; type 7 is past the table's end and falls back to
    // 0x02. The remaining GUID fields are zero.
    return _GUID{type < std::size(kTypeSigns) ? kTypeSigns[type] : kTypeSigns[0], 0, 0, {}};
}

CPlvSomaHyperlink::CPlvSomaHyperlink() : CPlvSomaCommandField(_GetTypeSign(0), kHyperlinkItemID) {}

CPlvSomaHyperlink::~CPlvSomaHyperlink() = default;

CPlvCtrl* CPlvSomaHyperlink::_Clone(CPlvRootNerveCtx* ctx)
{
    CPlvCtrl* ctrl = CPlvSomaField::_Clone(ctx);
    // The small item's clone has already copied the icon, so copying the type keeps the two
    // matched without parsing again.
    if (ctrl != nullptr)
        static_cast<CPlvSomaHyperlink*>(static_cast<CPlvSomaComponent*>(ctrl))->m_type = m_type;
    return ctrl;
}

bool CPlvSomaHyperlink::_SetProperty(CKwzParameterSet& set)
{
    if (!CPlvSomaField::_SetProperty(set))
        return false;
    _UpdateType();
    return true;
}

void CPlvSomaHyperlink::_Archive(CKwzDataBlock& block, bool header)
{
    CPlvSomaField::_Archive(block, header);
    if (!header && !block.IsStoring())
        _UpdateType();
}

void CPlvSomaHyperlink::_XMLArchive(CKwzXMLBlock& block)
{
    CPlvSomaField::_XMLArchive(block);
    if (!block.IsStoring())
        _UpdateType();
}

bool CPlvSomaHyperlink::_GetDisplayTexts(std::vector<CKwzStringW>& texts, IPlvMarkerCore*)
{
    uint32_t type = 0;
    int32_t absolute = 1;
    CKwzStringW link;
    CKwzStringW subject;
    CKwzStringW text;
    // The texts go to the caller only after this test, so a failure leaves the vector as it was.
    if (!CPlvFieldParser::_ParseHyperlink(_GetText(), type, absolute, link, subject, text) || link.IsEmpty())
        return false;
    texts.push_back(std::move(link));
    if (!subject.IsEmpty())
        texts.push_back(std::move(subject));
    return true;
}

void CPlvSomaHyperlink::_UpdateType()
{
    const uint32_t type = CPlvFieldParser::_GetHyperlinkType(_GetText());
    // A new item starts with type 0 and its sign, so a command of type 0 needs no icon change.
    if (type == m_type)
        return;
    _ApplyIcon(_GetTypeSign(type));
    m_type = type;
}
