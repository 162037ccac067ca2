/*
 * Reads one attached item as plain text, choosing a reader by the item's control id. Most readers
 * append to the store's single text buffer, which PlvGetSomaText empties first, and return it
 * through Answer; labels and icon markers return a string from elsewhere and leave the buffer
 * empty. The content comes from the paragraphs of the item's list, from the command string of its
 * kind interface, or from a property set the item fills.
 */
#include "commands/core/PlvSomaText.h"

#include <algorithm>
#include <vector>

#include "commands/core/CPlvAxonDataStore.h"
#include "engine/edit/CPlvMarker.h"
#include "engine/edit/IPlvSignManagerHandler.h"
#include "engine/model/sign/IPlvIconMarker.h"
#include "engine/model/soma/CPlvSoma.h"
#include "engine/model/soma/CPlvSomaComponent.h"
#include "engine/model/soma/IPlvSoma.h"
#include "engine/model/soma/IPlvSomaComment.h"
#include "engine/model/soma/IPlvSomaHyperlink.h"
#include "engine/model/soma/IPlvSomaLabel.h"
#include "engine/styles/signs/CPlvSignManager.h"
#include "engine/text/ctrl/CPlvCtrlCh.h"
#include "engine/text/ctrl/PlvCtrlKinds.h"
#include "engine/text/field/CPlvFieldParser.h"
#include "engine/text/list/CPlvList.h"
#include "engine/text/para/CKwzPara.h"
#include "params/PlvHostIds.h"
#include "params/sets/CKwzParameterArray.h"
#include "params/sets/CKwzParameterSet.h"

namespace {

// Item 0x4001: a text marker's sign GUIDs; 0x4002: an attachment's file names.
constexpr uint32_t kItemFileNames = 0x4002;
constexpr wchar_t kLineEnd[] = L"\r\n";

// Empty text becomes null, so callers have a single case to test; otherwise the pointer leads into
// the store's buffer and changes with it.
const wchar_t* Answer(CPlvAxonDataStore& store)
{
    CKwzStringW& text = store._GetTextBuffer();
    return text.IsEmpty() ? nullptr : static_cast<const wchar_t*>(text);
}

// The cast to Kind is not verified at run time, so Kind must match the item's control id; the
// switch in PlvGetSomaText settles that before a reader gets here.
template <class Kind>
Kind* KindOf(CPlvCtrl* item)
{
    auto* component = dynamic_cast<CPlvSomaComponent*>(item);
    IPlvSoma* soma = component != nullptr ? component->_GetSoma() : nullptr;
    return soma != nullptr ? static_cast<Kind*>(soma->GetKindInterface()) : nullptr;
}

// The title's cells as one line: a run of tabs and spaces after the first character
// becomes spaces, a line break after it ends the line, other controls give nothing; an
// extended control counts as its code. Answers false once the line is complete.
class FirstLine {
public:
    explicit FirstLine(CKwzStringW& text) : m_text(text) {}

    // Tab, A, tab, tab, B, line break gives A, two spaces, B: the leading tab is dropped while
    // m_kept is 0, each inner tab becomes one space, and the break returns false.
    bool Take(uint32_t cell)
    {
        if (cell == KWZ_CH_TAB || cell == L' ') {
            if (m_kept > 0)
                m_text += L' ';
        } else if (cell == KWZ_CH_LINEBREAK) {
            // A break before the first kept character is skipped and reading goes on.
            if (m_kept > 0)
                return false;
        } else if (cell >= 32) {
            m_text += static_cast<wchar_t>(cell);
            ++m_kept;
        }
        // m_kept leaves out the spaces, and the character that brings it to the limit is already
        // stored when this turns false.
        return m_kept < PLVSOMATEXT_TEXTBOX_MAX;
    }

private:
    CKwzStringW& m_text;
    int m_kept = 0;
};

// The first paragraph up to the end of its first laid-out line (the whole paragraph
// when it is not laid out), read no further than the line is complete.
const wchar_t* TextBoxText(CPlvAxonDataStore& store, CPlvCtrl* item)
{
    CPlvList* list = item->_GetFirstList(0);
    CKwzPara* para = list != nullptr ? list->_GetHeadPara() : nullptr;
    if (para == nullptr)
        return nullptr;
    // Taking the smaller value keeps a line end beyond the cell count from carrying the loop past
    // the paragraph's cells.
    const uint32_t end = std::min(para->_GetLineEnd(0), para->_GetCharCount());
    FirstLine line(store._GetTextBuffer());
    // The step covers a whole cell group, so an extended control is taken once, as its code, and
    // its remaining cells are not read as text.
    for (uint32_t i = 0; i < end && line.Take(para->_GetChar(i)); i += KwzCellGroupSize(para->_GetChar(i))) {
    }
    return Answer(store);
}

// Every paragraph's cells in order, its end included; an extended control as its code.
const wchar_t* NoteText(CPlvAxonDataStore& store, CPlvCtrl* item)
{
    CPlvList* list = item->_GetFirstList(0);
    CKwzPara* head = list != nullptr ? list->_GetHeadPara() : nullptr;
    if (head == nullptr)
        return nullptr;
    CKwzStringW& text = store._GetTextBuffer();
    CKwzPara* para = head;
    // The walk stops at a null link as well as on coming back to the head, so it ends for an open
    // and for a circular list. Testing after the step lets a single paragraph be read once.
    do {
        for (uint32_t i = 0; i < para->_GetCharCount(); i += KwzCellGroupSize(para->_GetChar(i)))
            text += static_cast<wchar_t>(para->_GetChar(i));
        para = para->_GetNext();
    } while (para != nullptr && para != head);
    return Answer(store);
}

// The controller must not be null here; PlvGetSomaText has turned that case away. A missing
// handler, manager or sign gives null.
const wchar_t* SignKeyword(IPlvMarker* marker, const _GUID& guid)
{
    IPlvSignManagerHandler* handler = marker->_GetSignManagerHandler();
    CPlvSignManager* signs = handler != nullptr ? handler->GetSignManager() : nullptr;
    IPlvSignItem* sign = signs != nullptr ? signs->FindItem(guid) : nullptr;
    return sign != nullptr ? sign->GetKeyword() : nullptr;
}

const wchar_t* IconMarkerText(CPlvCtrl* item, IPlvMarker* marker)
{
    auto* icon = KindOf<IPlvIconMarker>(item);
    return icon != nullptr ? SignKeyword(marker, icon->_GetSignGUID()) : nullptr;
}

// The item's own properties in a new set of the id; empty when they cannot be read.
CKwzParameterSet Properties(CPlvCtrl* item, uint32_t setID)
{
    // A set the item fails to fill is replaced by an empty one, so IsEmpty is the one failure test
    // the callers need.
    CKwzParameterSet set(KwzCreateParameterSet(setID), false);
    if (set.IsEmpty() || !item->GetProperties(set.GetInterface()))
        return CKwzParameterSet();
    return set;
}

const wchar_t* TextMarkerText(CPlvAxonDataStore& store, CPlvCtrl* item, IPlvMarker* marker)
{
    const CKwzParameterSet set = Properties(item, PLVSET_TEXT_MARKER);
    CKwzParameterArray signs;
    if (set.IsEmpty() || !set.GetItemArray(PLVTEXTMARKER_ITEM_SIGNS, signs))
        return nullptr;
    // Keywords are joined without a separator. A GUID that leads to no keyword is passed over, and
    // when none leads to one the answer is null.
    for (int64_t i = 0; i < signs.GetCount(); ++i)
        if (const wchar_t* keyword = SignKeyword(marker, signs.GetGUID(i)))
            store._GetTextBuffer() += keyword;
    return Answer(store);
}

const wchar_t* CommentText(CPlvAxonDataStore& store, CPlvCtrl* item)
{
    auto* comment = KindOf<IPlvSomaComment>(item);
    const wchar_t* field = comment != nullptr ? comment->GetCommand() : nullptr;
    std::vector<CPlvFieldParser::COMMENT> entries;
    if (field == nullptr || !CPlvFieldParser::_ParseComments(field, entries))
        return nullptr;
    CKwzStringW& text = store._GetTextBuffer();
    // An entry with name N, date D and text T becomes "N : D", a line end, T and another line end,
    // so the result closes with a line end, unlike the list of file names.
    for (const CPlvFieldParser::COMMENT& entry : entries) {
        text += entry.name;
        text += L" : ";
        text += entry.date;
        text += kLineEnd;
        text += entry.text;
        text += kLineEnd;
    }
    return Answer(store);
}

const wchar_t* HyperlinkText(CPlvAxonDataStore& store, CPlvCtrl* item)
{
    auto* link = KindOf<IPlvSomaHyperlink>(item);
    const wchar_t* field = link != nullptr ? link->GetCommand() : nullptr;
    uint32_t type = 0;
    int32_t absolute = 0;
    CKwzStringW subject;
    CKwzStringW shown;
    if (field == nullptr ||
        !CPlvFieldParser::_ParseHyperlink(field, type, absolute, store._GetTextBuffer(), subject, shown))
        return nullptr;
    return Answer(store);
}

const wchar_t* AttachmentText(CPlvAxonDataStore& store, CPlvCtrl* item)
{
    const CKwzParameterSet set = Properties(item, PLVSET_ATTACHMENT);
    CKwzParameterArray names;
    if (set.IsEmpty() || !set.GetItemArray(kItemFileNames, names))
        return nullptr;
    CKwzStringW& text = store._GetTextBuffer();
    for (int64_t i = 0; i < names.GetCount(); ++i) {
        // The separator goes before each name but the first: two names give one line end between
        // them and none after the last.
        if (i > 0)
            text += kLineEnd;
        text += names.GetString(i);
    }
    return Answer(store);
}

}  // namespace

const wchar_t* PlvGetSomaText(CPlvAxonDataStore& store, CPlvCtrl* item, IPlvMarker* marker)
{
    // Emptied ahead of the null tests, so even a call that returns null ends the life of the text
    // handed out before.
    store._GetTextBuffer().Empty();
    if (item == nullptr || marker == nullptr)
        return nullptr;
    switch (item->_GetCtrlID()) {
        case PLVCTRLID_TEXTBOX: return TextBoxText(store, item);
        case PLVCTRLID_ICONMARKER: return IconMarkerText(item, marker);
        case PLVCTRLID_TEXTMARKER: return TextMarkerText(store, item, marker);
        // A label's string does not pass through Answer, so an empty one is not turned into null
        // here.
        case PLVCTRLID_LABEL: {
            auto* label = KindOf<IPlvSomaLabel>(item);
            return label != nullptr ? label->GetCommand() : nullptr;
        }
        case PLVCTRLID_COMMENT: return CommentText(store, item);
        case PLVCTRLID_HYPERLINK: return HyperlinkText(store, item);
        case PLVCTRLID_NOTE: return NoteText(store, item);
        case PLVCTRLID_ATTACHMENT: return AttachmentText(store, item);
        default: return nullptr;
    }
}
