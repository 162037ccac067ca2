// Map-wide operations of the root branch container: emptying and copying the map, the
// sheet's caret reset, the dense renumbering of field z-orders, re-pointing in-document
// hyperlinks at a sheet's new identity, the save preparation and the walks over the chain
// of containers.
#include "engine/model/nerve/CPlvRootNerve.h"

#include <algorithm>
#include <vector>

#include "engine/edit/IPlvMarkerCore.h"
#include "engine/model/nerve/CPlvFieldCtrlList.h"
#include "engine/model/nerve/CPlvTopicPos2.h"
#include "engine/model/nerve/IPlvSheetMap.h"
#include "engine/model/neuron/CPlvNeuron.h"
#include "engine/model/shape/CPlvShapeObject.h"
#include "engine/model/shape/CPlvShapeObjectList.h"
#include "engine/model/soma/CPlvSoma.h"
#include "engine/select/IPlvRange.h"
#include "engine/text/ctrl/CPlvCtrlCh.h"
#include "engine/text/ctrl/PlvCtrlKinds.h"
#include "engine/text/field/CPlvFieldCtrl.h"
#include "engine/text/field/CPlvFieldEnd.h"
#include "engine/text/field/CPlvFieldParser.h"
#include "engine/text/list/CPlvList.h"
#include "engine/text/list/CPlvListPos.h"
#include "engine/text/para/CKwzPara.h"
#include "engine/text/para/CPlvPara.h"
#include "foundation/KwzPlatform.h"

namespace {

// The type of a hyperlink into the current document.
constexpr uint32_t kLinkCurrentDocument = 6;
// The room the GUID writer asks for: it writes nothing into 70 characters or fewer.
constexpr int kGuidWriterSize = 80;
// The GUID of a text that is exactly one braced GUID ("{8-4-4-4-12}" hexadecimal
// digits); false for anything else, so a link that merely starts like a GUID names no
// sheet.
bool ParseBracedGUID(const CKwzStringW& text, _GUID& guid)
{
    // The length is settled first, so the loop below can index every position up to
    // KWZ_GUID_TEXT_LENGTH - 1 without running past the text.
    if (text.GetLength() != KWZ_GUID_TEXT_LENGTH)
        return false;
    const wchar_t* chars = text;
    // Counting the opening brace as position 0, the groups of 8, 4, 4, 4 and 12 digits put the
    // dashes at 9, 14, 19 and 24. The parser at the end sees the text only when every position
    // fits.
    for (int i = 0; i < KWZ_GUID_TEXT_LENGTH; ++i) {
        const wchar_t ch = chars[i];
        bool fits = false;
        if (i == 0)
            fits = ch == L'{';
        else if (i == KWZ_GUID_TEXT_LENGTH - 1)
            fits = ch == L'}';
        else if (i == 9 || i == 14 || i == 19 || i == 24)
            fits = ch == L'-';
        else
            fits = (ch >= L'0' && ch <= L'9') || (ch >= L'a' && ch <= L'f') || (ch >= L'A' && ch <= L'F');
        if (!fits)
            return false;
    }
    return _IntGUIDFromString(chars, &guid) == KWZ_S_OK;
}

}  // namespace

// ---- Emptying -----------------------------------------------------------------------------------

void CPlvRootNerve::_Reset()
{
    _Remap(0, nullptr);
    CPlvRootNerveCtx* ctx = _GetRootNerveCtx();
    CPlvNeuron* central = _GetHeadNeuron();
    if (central != nullptr) {
        // Child 0 is asked for again each round, because the remaining children move up after a
        // deletion. A refused deletion has to end the loop, or the same child would come back
        // forever.
        while (CPlvNeuron* child = central->_GetChildNeuron(0)) {
            if (!_DeleteNeuron(ctx, child, 1, nullptr))
                break;
        }
        central->_Reset(ctx);
    }
    // The context is cleared after the topics, since the deletions and the central topic's reset
    // above still work with the root context.
    m_ctx._Clear();
    _SetNerveLinks(nullptr, nullptr);
    _ClearSuspendedMapping(0);
}

// Copying a map onto itself succeeds and does nothing, while a null source fails. The branches are
// copied before the context, so a false result can come after _InitCopy has already run and does
// not promise an untouched map.
bool CPlvRootNerve::_CopyMapFrom(CPlvRootNerveCtx* ctx, CPlvRootNerve* source)
{
    if (source == this)
        return true;
    if (source == nullptr || !_InitCopy(ctx, source, nullptr))
        return false;
    if (!m_ctx._CopyFrom(source->_GetRootNerveCtx()))
        return false;
    // A controller's private copy leaves the sheet's caret alone: that caret is in the
    // sheet's own map, not in this one.
    IPlvSheetMap* sheet = _GetSheet();
    if (sheet != nullptr && sheet->_GetRootNerve() == this)
        _ResetCaret();
    return true;
}

// Without a sheet there is nothing to reset and the result is false. A missing marker or range
// skips only the placing of the caret: the views are still reset, and their result is the one
// returned.
bool CPlvRootNerve::_ResetCaret()
{
    IPlvSheetMap* sheet = _GetSheet();
    if (sheet == nullptr)
        return false;
    IPlvMarkerCore* marker = sheet->_GetMarker();
    if (IPlvRange* range = marker != nullptr ? marker->_GetRange() : nullptr) {
        CPlvTopicPos2 start;
        start._SetCaretBegin(this);
        range->_Reset();
        range->_SetTopicPos(&start, PLV_CARET_NOTIFY_FRESH);
    }
    return sheet->ResetViews();
}

// Takes over the source's options and nothing else: this map is initialised on its own context
// first, and then m_options is copied into it. A null source, or the map itself, is refused before
// anything changes.
bool CPlvRootNerve::_InitFromRoot(CPlvRootNerve* source)
{
    if (source == nullptr || source == this || !_Init(&m_ctx, nullptr))
        return false;
    m_ctx.m_options._Copy(source->_GetRootNerveCtx()->m_options);
    return true;
}

// Runs the link pass only for a sheet whose protected flag is set. True says that the pass was
// called, not that it changed something.
bool CPlvRootNerve::_UpdateLinkIfDirty()
{
    IPlvSheetMap* sheet = _GetSheet();
    if (sheet == nullptr || (sheet->GetSheetFlags() & PLVSHEET_FLAG_PROTECTED) == 0)
        return false;
    _UpdateLink();
    return true;
}

// ---- Field z-orders -----------------------------------------------------------------------------

bool CPlvRootNerve::_RenumberFieldZOrder(CPlvFieldCtrlList& fields)
{
    // The walk below follows the control chain from m_linkHead, so the chain is brought up to date
    // first.
    _UpdateLink();
    for (CPlvCtrl* ctrl = m_ctx.m_linkHead; ctrl != nullptr; ctrl = ctrl->_GetChainNext()) {
        if (ctrl->_GetCtrlCh() != KWZ_CH_FIELDBEGIN)
            continue;
        auto* field = dynamic_cast<CPlvFieldCtrl*>(ctrl);
        // A field with z-order 0 stays out of the list and keeps its 0. A failed add returns
        // before any field has been given a new number.
        if (field != nullptr && field->_GetZOrder() != 0 && !fields._Add(field))
            return false;
    }
    fields._Sort(true);
    uint32_t counter = 0;
    for (int64_t i = 0; i < fields._GetCount(); ++i) {
        CPlvFieldCtrl* field = fields._GetAt(i);
        if (field->_GetAnchorList() == nullptr)
            continue;
        CPlvListPos position;
        // The field's end is found by the control id and the z-order the field still carries, so
        // this search must come before _SetZOrder. Begin and end then get the same counter, which
        // keeps them findable as a pair. If the sorted list holds z-orders 3, 7 and 12, they
        // become 1, 2 and 3.
        if (!position._SetCtrlPos(field) || !position._FindFieldEnd(field->_GetCtrlID(), field->_GetZOrder()))
            return false;
        ++counter;
        field->_SetZOrder(counter);
        auto* para = static_cast<CPlvPara*>(position._GetPara());
        CPlvFieldEnd(*para->_GetCtrlCh(position._GetPos()))._SetZOrder(counter);
    }
    // After fields numbered 1 to 3 the next number is 4, and with no fields it is 1. It is never
    // 0, the value that keeps a field out of this renumbering.
    m_ctx.m_nextFieldZOrder = static_cast<int32_t>(std::max<uint32_t>(1, counter + 1));
    m_ctx.m_fieldZOrderPairs.RemoveAll();
    return true;
}

bool CPlvRootNerve::_RenumberShapeZOrder(CPlvShapeObjectList& objects)
{
    _UpdateLink();
    // Topics and items carry the object character too: only shape objects count.
    for (CPlvCtrl* ctrl = m_ctx.m_linkHead; ctrl != nullptr; ctrl = ctrl->_GetChainNext()) {
        // The static_cast relies on both tests before it, as the character alone does not prove
        // the type.
        if (ctrl->_GetCtrlCh() == KWZ_CH_SHAPEOBJ && ctrl->_GetCtrlID() == PLVCTRLID_GENSHAPEOBJECT &&
            !objects._Add(static_cast<CPlvShapeObject*>(ctrl)))
            return false;
    }
    objects._Sort(true);
    // Shapes count from 0, unlike fields, which start at 1. Five shapes get 0 to 4, and
    // m_shapeCount becomes 5.
    for (int64_t i = 0; i < objects._GetCount(); ++i)
        objects._GetAt(i)->_SetZOrder(static_cast<int32_t>(i));
    m_ctx.m_shapeCount = static_cast<int32_t>(objects._GetCount());
    return true;
}

// ---- Hyperlinks into a sheet --------------------------------------------------------------------

void CPlvRootNerve::_RetargetSheetLinks(const _GUID& oldSheet)
{
    // The sheet must already carry its new identity here: the new GUID is read from the sheet, and
    // only the old one comes from the caller. An empty GUID on either side leaves the links as
    // they are.
    IPlvSheetMap* sheet = _GetSheet();
    if (sheet == nullptr || oldSheet == _GUID{} || sheet->GetSheetUUID() == _GUID{})
        return;
    const _GUID newSheet = sheet->GetSheetUUID();
    for (CPlvNerve* nerve = this; nerve != nullptr; nerve = nerve->_GetNextNerve()) {
        // The tree's pre-order walk keeps no stack of its own.
        for (auto it = nerve->_GetTree().pre_order_begin(); it != nerve->_GetTree().pre_order_end(); ++it) {
            CPlvNeuron* topic = *it;
            if (topic != nullptr)
                _RetargetLink(topic->_GetSoma(PLVCTRLID_HYPERLINK), oldSheet, newSheet);
        }
    }
}

// Turns a link of the form "{old}|rest" into "{new}|rest" and keeps the type, the absolute value,
// the subject and the text. The item is written only in the last step, so a link that does not
// match, or a string step that fails, leaves it unchanged.
void CPlvRootNerve::_RetargetLink(CPlvSomaComponent* item, const _GUID& oldSheet, const _GUID& newSheet)
{
    if (item == nullptr)
        return;
    uint32_t type = 0;
    int32_t absolute = 1;
    CKwzStringW link;
    CKwzStringW subject;
    CKwzStringW text;
    if (!CPlvFieldParser::_ParseHyperlink(item->_GetText(), type, absolute, link, subject, text) ||
        type != kLinkCurrentDocument)
        return;
    // The position of the bar serves twice: Left takes the characters before it as the sheet's
    // GUID, and Mid later takes the rest from the bar on, so the bar itself is carried over.
    const long bar = link.Find(L'|');
    CKwzStringW sheetText;
    _GUID named{};
    if (bar < 0 || !link.Left(sheetText, bar) || !ParseBracedGUID(sheetText, named) || named != oldSheet)
        return;
    wchar_t guidText[kGuidWriterSize] = {};
    CKwzStringW rest;
    if (_IntStringFromGUID2(newSheet, guidText, kGuidWriterSize) != KWZ_GUID_TEXT_LENGTH)
        return;
    CKwzStringW retargeted;
    // The order inside the condition matters: rest has to be filled by Mid before it is appended.
    if (!(retargeted = guidText) || !link.Mid(rest, bar) || !(retargeted += rest))
        return;
    CKwzStringW description;
    if (CPlvFieldParser::_MakeHyperlink(description, type, absolute, retargeted, subject, text))
        item->_SetText(description);
}

// ---- Save preparation -----------------------------------------------------------------------------

void CPlvRootNerve::_PrepareSave()
{
    for (auto it = _GetTree().pre_order_begin(); it != _GetTree().pre_order_end(); ++it) {
        if (CPlvNeuron* topic = *it)
            topic->_Refresh();
    }
    // Nothing here calls _UpdateLink directly, so this walk takes the chain as it stands once the
    // topics are refreshed.
    for (CPlvCtrl* ctrl = m_ctx.m_linkHead; ctrl != nullptr; ctrl = ctrl->_GetChainNext())
        ctrl->_Refresh();
}

// ---- Walks over the chain of containers -------------------------------------------------------------

void CPlvRootNerve::_InvalidateTitles(CPlvNeuron* topic)
{
    for (CPlvNerve* nerve = this; nerve != nullptr; nerve = nerve->_GetNextNerve()) {
        CPlvNeuronTreeT& tree = nerve->_GetTree();
        // A null topic means the whole tree. A container that does not hold the given topic is
        // passed over entirely, its map staying valid.
        const CPlvNeuronTreeT::node_type* top = topic != nullptr ? tree._FindNode(topic) : tree._GetRootNode();
        if (top == nullptr)
            continue;
        std::vector<const CPlvNeuronTreeT::node_type*> pending{top};
        while (!pending.empty()) {
            const CPlvNeuronTreeT::node_type* node = pending.back();
            pending.pop_back();
            // The tree's root node is only the holder of the top topics and has no title to
            // invalidate.
            if (node != tree._GetRootNode())
                (*node->get())->_InvalidateTitle();
            // Children are pushed last to first, so child 0 is popped first and the walk stays in
            // pre-order.
            for (std::size_t i = node->size(); i-- > 0;)
                pending.push_back(node->child_at(i));
        }
        nerve->_SetInvalidMap(PLVNERVE_UPDATE_INVALID);
    }
}

void CPlvRootNerve::_ClearNeuronInstIDs()
{
    for (CPlvNerve* nerve = this; nerve != nullptr; nerve = nerve->_GetNextNerve())
        nerve->_ResetNeuronInstUUIDs();
}

void CPlvRootNerve::_InvalidateTexts(bool allParas)
{
    _UpdateLink();
    CPlvNeuron* central = _GetHeadNeuron();
    for (CPlvList* list = central != nullptr ? central->_GetMainTextList() : nullptr; list != nullptr;
         list = list->_GetNextList()) {
        // Both ways cover every list of the chain; allParas chooses between _InvalidateParas and
        // an invalidation that starts at the head paragraph.
        if (allParas)
            list->_InvalidateParas(true);
        else
            list->_InvalidateFrom(list->_GetHeadPara(), 0, nullptr, false, false);
    }
}

void CPlvRootNerve::_RemoveMappingData(int32_t view)
{
    // The qualified name calls the base version without virtual dispatch, for the root container
    // too, and each container is handed the root's context.
    for (CPlvNerve* nerve = this; nerve != nullptr; nerve = nerve->_GetNextNerve())
        nerve->CPlvNerve::_RemoveMappingData(&m_ctx, view);
}

bool CPlvRootNerve::_IsEmptyMap() const
{
    const CPlvNeuron* head = _GetHeadNeuron();
    if (head == nullptr)
        return true;
    if (head->_GetChildNeuronCount() != 0 || head->_GetSomaListCount() != 0)
        return false;
    CPlvList* text = head->_HasMainSoma() ? head->_GetMainSoma()->_GetFirstList(0) : nullptr;
    const CKwzPara* para = text != nullptr ? text->_GetHeadPara() : nullptr;
    // Paragraphs form a ring, so one that is its own successor is the only one. A character count
    // of 1 still passes as empty.
    return para == nullptr || (para->_GetNext() == para && para->_GetCharCount() <= 1);
}

void CPlvRootNerve::_ApplyResourceChange(IPlvSignManager* manager, int change)
{
    // The links are updated even when change is 0; only the notification of the containers is
    // skipped.
    _UpdateLink();
    if (change == 0)
        return;
    for (CPlvNerve* nerve = this; nerve != nullptr; nerve = nerve->_GetNextNerve())
        nerve->_OnResourceChange(manager, change);
}

// The flags matter only when invalidate is true; otherwise each container is just re-mapped.
void CPlvRootNerve::_RemapAll(bool invalidate, uint32_t flags)
{
    _UpdateLink();
    _Remap(0, nullptr);
    for (CPlvNerve* nerve = this; nerve != nullptr; nerve = nerve->_GetNextNerve()) {
        if (invalidate)
            nerve->_InvalidateAll(flags, false);
        else
            nerve->_Remap(0, nullptr);
    }
}

void CPlvRootNerve::_ResetUserOffsets(CPlvNeuron* topic)
{
    for (CPlvNerve* nerve = this; nerve != nullptr; nerve = nerve->_GetNextNerve())
        nerve->_ResetLocalOffsets(topic);
}

bool CPlvRootNerve::_HasNoteInChain(bool visibleOnly)
{
    for (CPlvNerve* nerve = this; nerve != nullptr; nerve = nerve->_GetNextNerve()) {
        if (nerve->_HasNote(visibleOnly))
            return true;
    }
    return false;
}

void CPlvRootNerve::_InvalidateNotes()
{
    for (CPlvNerve* nerve = this; nerve != nullptr; nerve = nerve->_GetNextNerve())
        nerve->_InvalidateNoteLists();
}
