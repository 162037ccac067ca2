/*
 * Implements what the field kinds share: exchanging the code and attributes with parameter sets,
 * copying, storing, invalidating the text around the field and offering its menu entries. The
 * attribute word and code sit in m_props, which the exchange table addresses by offset; the item
 * id and z-order are kept beside it and travel only through _Clone and _Archive. A write to the
 * item id is announced with PlvNoteItemIDWrite first, since the kept chain index relies on it.
 * Kinds override _Evaluate, because the base computes nothing.
 */
#include "engine/text/field/CPlvFieldCtrl.h"

#include <cstddef>
#include <string>

#include "engine/model/nerve/CPlvRootNerveCtx.h"
#include "engine/shell/PlvLoadString.h"
#include "engine/text/ctrl/PlvCtrlIDs.h"
#include "engine/text/ctrl/StringUtil.h"
#include "engine/text/list/CPlvList.h"
#include "engine/view/IPlvMenuBuilder.h"
#include "foundation/KwzPlatform.h"
#include "params/sets/KwzParamExchange.h"
#include "storage/archive/CKwzDataBlock.h"
#include "storage/stream/KwzThrowMode.h"

namespace {
// Last-error codes of the stored form.
constexpr uint32_t kErrorCreate = 2;
constexpr uint32_t kErrorWrongRecord = 6;
// Invalidation of a field entering or leaving text: relink the controls of character 3.
constexpr uint32_t kInvalidateRelink = 0x101;
constexpr uint32_t kFieldCtrlMask = 1u << 3;
// Characters of a context-menu caption and of its format.
constexpr int kMenuTextSize = 1024;

// Field copy modes (low two bits of the context's clone mode).
constexpr uint32_t kCopyKeepZOrder = 1;
constexpr uint32_t kCopyAddZOrder = 2;

using PROPS = CPlvFieldCtrl::PLVFIELDPROPS;

// The editable and dirty rows address single bits of the same attribute word, so their numbers
// must agree with the PLVFIELD_ATTR constants: bit 0 is 0x1 and bit 15 is 0x8000.
const KWZPARAMFIELD kFieldTable[] = {
    {PLVFIELD_ITEM_CODE, KWZ_PF_NONE, offsetof(PROPS, code), KWZ_PF_NONE, KWZ_PF_STRING, KWZ_PF_NOBIT, 0, nullptr,
     nullptr},
    {PLVFIELD_ITEM_EDITABLE, KWZ_PF_NONE, offsetof(PROPS, attributes), KWZ_PF_NONE, KWZ_PF_UINT32, 0, 1, nullptr,
     nullptr},
    {PLVFIELD_ITEM_DIRTY, KWZ_PF_NONE, offsetof(PROPS, attributes), KWZ_PF_NONE, KWZ_PF_UINT32, 15, 1, nullptr,
     nullptr},
    {0, 0, 0, 0, KWZ_PF_END, 0, 0, nullptr, nullptr},
};

// The caption of a menu entry: the engine's format (or the fallback) with the kind's
// description, in the "U+" form the host expects.
void MenuCaption(const char* key, const wchar_t* fallback, const wchar_t* desc, wchar_t* caption)
{
    wchar_t format[kMenuTextSize] = {};
    const bool loaded = PlvLoadString("engine", key, format, kMenuTextSize);
    const std::wstring text = CommonMain::Util::StringUtil::ReplaceStringArg(loaded ? format : fallback, desc);
    // The hexadecimal form takes four characters per UTF-16 unit plus three, so 1024 characters
    // hold 255 units (1023); a longer text gives an empty caption.
    CommonMain::Util::StringUtil::UniStrToHexStr(text.c_str(), caption, kMenuTextSize);
}
}  // namespace

void CPlvFieldCtrl::SetEditable(bool on)
{
    if (on == _GetEditable())
        return;
    // A field without an anchor list has nothing to invalidate and just changes its bit.
    if (CPlvList* list = _GetAnchorList())
        list->_Invalidate(KWZ_LISTUPDATE_PARAINFO, 0, list->_GetRootNerveCtxSafe());
    _SetEditable(on);
}

bool CPlvFieldCtrl::_InitCtrl(CPlvRootNerveCtx*, IKwzParameterSet* set)
{
    if (set == nullptr)
        return true;
    CKwzParameterSet wrapper(set, true);
    return _SetProperty(wrapper);
}

CPlvCtrl* CPlvFieldCtrl::_Clone(CPlvRootNerveCtx* ctx)
{
    CPlvCtrl* made = CPlvCtrl::_Clone(ctx);
    if (made == nullptr)
        return nullptr;
    auto* copy = static_cast<CPlvFieldCtrl*>(made);
    // The base clone does not bring the code along, so it is assigned here; when that fails, the
    // half-made copy is released and deleted before null is answered.
    if (!(copy->m_props.code = m_props.code)) {
        copy->_ReleaseCtrl(ctx);
        delete copy;
        return nullptr;
    }
    copy->m_props.attributes = m_props.attributes;
    // The next link pass gives the copy an id of its own.
    PlvNoteItemIDWrite(copy);
    // Bit 31 makes the id unassigned but keeps bits 0 to 29: 0x40000012 becomes 0xC0000012, and
    // PlvValidateItemID then tries 0x12 first, drawing a generated id only while a control of the
    // chain carries it.
    copy->m_itemID = m_itemID | PLVCTRL_ID_INVALID;
    copy->m_zOrder = m_zOrder;
    // Without a context the number is kept, so the branches below may use ctx unchecked. With
    // number 5 and a counter of 20, mode 2 gives 25 and leaves the counter alone; modes 0 and 3
    // give 20, move the counter to 21 and record the pair 5, 20.
    const uint32_t mode = ctx != nullptr ? ctx->m_cloneMode & 3 : kCopyKeepZOrder;
    if (mode == kCopyAddZOrder) {
        copy->m_zOrder = m_zOrder + static_cast<uint32_t>(ctx->m_nextFieldZOrder);
    } else if (mode != kCopyKeepZOrder) {
        // The copied field end finds its new number through the pair left behind.
        copy->m_zOrder = static_cast<uint32_t>(ctx->m_nextFieldZOrder++);
        if (ctx->m_fieldZOrderPairs.Add(m_zOrder) < 0 || ctx->m_fieldZOrderPairs.Add(copy->m_zOrder) < 0) {
            copy->_ReleaseCtrl(ctx);
            delete copy;
            return nullptr;
        }
    }
    return copy;
}

bool CPlvFieldCtrl::_SetProperty(CKwzParameterSet& set)
{
    if (!CPlvCtrl::_SetProperty(set))
        return false;
    // The last argument gives the direction: false moves items from the set into m_props, true in
    // _GetProperty moves them out.
    return KwzParamExchange(set, &m_props, kFieldTable, false);
}

bool CPlvFieldCtrl::_GetProperty(CKwzParameterSet& set)
{
    if (!CPlvCtrl::_GetProperty(set))
        return false;
    return KwzParamExchange(set, &m_props, kFieldTable, true);
}

void CPlvFieldCtrl::_Archive(CKwzDataBlock& block, bool header)
{
    CPlvCtrl::_Archive(block, header);
    if (!header)
        return;
    if (block.IsStoring()) {
        block << m_props.attributes;
        // Only the top byte of the kind's attributes is stored: PLVFIELD_KIND_CODE, 0x8000000,
        // becomes 8. The reading half below must keep this order of values.
        block << static_cast<uint8_t>(_GetFieldAttr() >> 24);
        // A code too long for the counted form would come back cut: fail the save.
        if (!block.WriteString(m_props.code, -1))
            KwzRaiseError(kErrorCreate);
        block << m_itemID;
        block << m_zOrder;
        return;
    }
    uint8_t attr = 0;
    block >> m_props.attributes;
    block >> attr;
    // Should KwzRaiseError come back, the return leaves the item id and z-order as they were.
    if (!block._ReadStringW(m_props.code)) {
        KwzRaiseError(kErrorWrongRecord);
        return;
    }
    PlvNoteItemIDWrite(this);
    block >> m_itemID;
    block >> m_zOrder;
    _SetFieldAttr(attr);
}

void CPlvFieldCtrl::_InvalidateLink(CPlvRootNerveCtx* ctx, CPlvList* list, CKwzParameterSet& set)
{
    if (ctx == nullptr || list == nullptr)
        return;
    // An empty set stands for the field entering or leaving text and asks for a relink; otherwise
    // only a change of the editable item invalidates anything.
    if (set.IsEmpty() || set.GetItemCount() == 0) {
        list->_Invalidate(kInvalidateRelink, kFieldCtrlMask, ctx);
        return;
    }
    if (set.IsChanged(PLVFIELD_ITEM_EDITABLE, _GetEditable() ? 1 : 0))
        list->_Invalidate(KWZ_LISTUPDATE_PARAINFO, 0, ctx);
}

void CPlvFieldCtrl::_InvalidatePlacement(CPlvCtrl*, int, CPlvList*)
{
    if (CPlvList* list = _GetAnchorList())
        list->_SetModifiedFlag(1);
}

bool CPlvFieldCtrl::_AddMenuItems(int32_t menuKind, IPlvMenuBuilder* builder)
{
    if (builder == nullptr)
        return false;
    const uint32_t command = _GetModifyCommand();
    // A command of 0 ends the work with success before either entry is added.
    if (command == 0)
        return true;
    wchar_t desc[PLVCTRL_USERDESC_SIZE] = {};
    GetUserDesc(desc);
    wchar_t caption[kMenuTextSize] = {};
    if (desc[0] != L'\0' && command == PLVCTRL_CMD_MODIFY)
        MenuCaption("ENGINE_IDS_FIELD_MODIFY_FORMAT", L"Modify %s(&M)...", desc, caption);
    builder->AddMenuItem(menuKind, -1, command, caption, 1, 0);
    // Cleared so that a delete entry without a description does not show the modify caption.
    caption[0] = L'\0';
    if (desc[0] != L'\0')
        MenuCaption("ENGINE_IDS_FIELD_DELETE_FORMAT", L"Delete %s(&D)", desc, caption);
    builder->AddMenuItem(menuKind, -1, PLVFIELD_CMD_DELETE, caption, 0, 0);
    return true;
}

uint32_t CPlvFieldCtrl::_Evaluate(CPlvRootNerveCtx*, uint32_t, uint32_t, CKwzStringW&)
{
    return 0;
}

void CPlvFieldCtrl::_LoadResultText(const char* key, CKwzStringW& out)
{
    // Zeroed first, so out becomes empty when the load writes nothing.
    wchar_t text[PLVFIELD_RESULT_SIZE] = {};
    PlvLoadString("engine", key, text, PLVFIELD_RESULT_SIZE);
    out = text;
}
