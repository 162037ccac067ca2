// While no button is down: the cursor for what lies under the pointer, the focus
// highlight of items, the tooltips of items, and the hand-over to the resizing motions
// when the pointer rests on their knobs.
#include <cstring>
#include <cwchar>

#include "engine/edit/IPlvMarker.h"
#include "engine/edit/IPlvSignManagerHandler.h"
#include "engine/model/neuron/CPlvNeuron.h"
#include "engine/model/soma/CPlvSomaNote.h"
#include "engine/model/soma/IPlvSomaResource.h"
#include "engine/select/range/CPlvRange.h"
#include "engine/shell/FrameApiImage.h"
#include "engine/shell/PlvLoadString.h"
#include "engine/styles/signs/CPlvSignManager.h"
#include "engine/text/ctrl/PlvCtrlKinds.h"
#include "engine/text/field/CPlvFieldParser.h"
#include "engine/view/core/CPlvView.h"
#include "engine/view/motion/CPlvDefaultMotion.h"
#include "engine/view/motion/PlvNoteToolTip.h"
#include "params/PlvHostIds.h"
#include "params/sets/CKwzParam.h"
#include "params/sets/CKwzParameterArray.h"
#include "params/sets/CKwzParameterSet.h"

namespace {

constexpr uint32_t kEditText = 2;
// Characters of a resource's task text and of the whole hyperlink tooltip.
constexpr int kResourceChars = 100;
// The capacity includes the terminator, so the finished tooltip has at most 1023 characters.
constexpr size_t kHyperlinkChars = 1024;
constexpr size_t kHyperlinkLinkChars = 512;
constexpr const wchar_t* kLineBreak = L"\r\n";

CPlvSomaComponent* AsSoma(CPlvCtrl* ctrl)
{
    return dynamic_cast<CPlvSomaComponent*>(ctrl);
}

bool IsSelected(CPlvSomaComponent* item, IPresentCanvas* canvas)
{
    return item != nullptr && item->_GetDiagrams()->_IsSelected(canvas, 0);
}

// Replaces the caller's set with a new one of the given type and lets the control fill it; false
// when the set cannot be created or the control does not deliver.
bool ReadProperties(CPlvCtrl* ctrl, uint32_t setType, CKwzParameterSet& set)
{
    set = CKwzParameterSet(KwzCreateParameterSet(setType), false);
    return !set.IsEmpty() && ctrl->GetProperties(set.GetInterface());
}

CPlvSignManager* SignManagerOf(IPlvMarker* marker)
{
    IPlvSignManagerHandler* handler = marker != nullptr ? marker->_GetSignManagerHandler() : nullptr;
    return handler != nullptr ? handler->GetSignManager() : nullptr;
}

// Appends what fits of the text to the buffer of capacity characters (one kept for the
// terminator).
void AppendBounded(std::wstring& buffer, const wchar_t* text, size_t capacity)
{
    if (text == nullptr || buffer.size() + 1 >= capacity)
        return;
    // A buffer of 1000 characters with a capacity of 1024 has room for 23 more, which leaves one
    // place for the terminator.
    const size_t room = capacity - 1 - buffer.size();
    buffer.append(text, std::min(std::wcslen(text), room));
}

// A string that cannot be loaded adds nothing, so the tooltip is still built, without that label.
void AppendEngineString(std::wstring& buffer, const char* key, size_t capacity)
{
    wchar_t text[kHyperlinkChars] = {};
    if (PlvLoadString("engine", key, text, static_cast<int>(kHyperlinkChars)))
        AppendBounded(buffer, text, capacity);
}

// Null for a type not listed here, which makes HyperlinkText give up, so a new link type needs a
// case before its links show a tooltip.
const char* HyperlinkTypeKey(uint32_t type)
{
    switch (type) {
        case PLVLINK_UNKNOWN: return "ENGINE_IDS_PMLINTP_HYPERLINK_TYPE_UNKNOWN";
        case PLVLINK_MAP:
        case PLVLINK_CURRENT: return "ENGINE_IDS_PMLINTP_HYPERLINK_TYPE_VAVODOD";
        case PLVLINK_WEB: return "ENGINE_IDS_PMLINTP_HYPERLINK_TYPE_URL";
        case PLVLINK_EMAIL: return "ENGINE_IDS_PMLINTP_HYPERLINK_TYPE_EMAIL";
        case PLVLINK_FILE: return "ENGINE_IDS_PMLINTP_HYPERLINK_FILE";
        case PLVLINK_FOLDER: return "ENGINE_IDS_PMLINTP_HYPERLINK_FOLDER";
        default: return nullptr;
    }
}

// Needs the sign's identifier, a sign manager and a keyword. If one is missing it fails, and
// _ShowToolTip then sends the host nothing.
bool IconMarkerText(CPlvCtrl* ctrl, IPlvMarker* marker, std::wstring& text)
{
    CKwzParameterSet set;
    CKwzParam sign;
    CPlvSignManager* signs = SignManagerOf(marker);
    if (!ReadProperties(ctrl, PLVSET_ICON_MARKER, set) || !set.GetItemValue(0x4000, sign) || signs == nullptr)
        return false;
    IPlvSignItem* item = signs->FindItem(sign.GetGUID());
    if (item == nullptr || item->GetKeyword() == nullptr)
        return false;
    text = item->GetKeyword();
    return true;
}

// Joins the keywords of the signs, one to a line. Signs that cannot be found or have no keyword
// are skipped without failing the whole, so the result can be true with an empty text.
bool TextMarkerText(CPlvCtrl* ctrl, IPlvMarker* marker, std::wstring& text)
{
    CKwzParameterSet set;
    CKwzParameterArray signs;
    if (!ReadProperties(ctrl, PLVSET_FIELD, set) || !set.GetItemArray(0x4001, signs))
        return false;
    CPlvSignManager* manager = SignManagerOf(marker);
    const int64_t count = signs.GetCount();
    for (int64_t index = 0; index < count; ++index) {
        CKwzParam guid;
        IPlvSignItem* sign =
            manager != nullptr && signs.GetItemValue(index, guid) ? manager->FindItem(guid.GetGUID()) : nullptr;
        if (sign == nullptr || sign->GetKeyword() == nullptr)
            continue;
        text += sign->GetKeyword();
        // The break depends on the position in the array: three signs with keywords get two
        // breaks, none after the third.
        if (index + 1 < count)
            text += kLineBreak;
    }
    return true;
}

bool AttachmentText(CPlvCtrl* ctrl, std::wstring& text)
{
    CKwzParameterSet set;
    CKwzParameterArray files;
    if (!ReadProperties(ctrl, PLVSET_FIELD, set))
        return false;
    // A control without a file list still succeeds with an empty text, so a record goes to the
    // host; a false would send none.
    if (!set.GetItemArray(0x4002, files))
        return true;
    const int64_t count = files.GetCount();
    for (int64_t index = 0; index < count; ++index) {
        CKwzParam file;
        const wchar_t* path = files.GetItemValue(index, file) ? file.GetString() : nullptr;
        if (path == nullptr || *path == 0)
            continue;
        text += path;
        if (index + 1 < count)
            text += kLineBreak;
    }
    return true;
}

bool ResourceText(CPlvCtrl* ctrl, IPlvMarker* marker, std::wstring& text)
{
    auto* resource = dynamic_cast<IPlvSomaResource*>(ctrl);
    wchar_t buffer[kResourceChars + 1] = {};
    if (resource == nullptr || marker == nullptr || !resource->GetTaskInfoText(buffer, kResourceChars + 1))
        return false;
    text = buffer;
    // Here an empty text counts as failure, unlike for attachments and text markers.
    return !text.empty();
}

bool HyperlinkText(CPlvCtrl* ctrl, IPlvMarker* marker, std::wstring& text)
{
    CKwzParameterSet set;
    CKwzParam description;
    if (marker == nullptr || !ReadProperties(ctrl, PLVSET_FIELD, set) || !set.GetItemValue(0x4001, description) ||
        description.GetString() == nullptr)
        return false;
    uint32_t type = 0;
    int32_t absolute = 0;
    CKwzStringW link;
    CKwzStringW subject;
    CKwzStringW shown;
    // The parser splits the stored description into type, link and shown text; a description it
    // cannot parse gives no tooltip.
    if (!CPlvFieldParser::_ParseHyperlink(description.GetString(), type, absolute, link, subject, shown))
        return false;
    const char* typeKey = HyperlinkTypeKey(type);
    if (typeKey == nullptr)
        return false;
    std::wstring cutLink(static_cast<const wchar_t*>(link));
    // The link is cut to 512 characters so that the type line after it still finds room in the
    // 1024.
    if (cutLink.size() >= kHyperlinkLinkChars)
        cutLink.resize(kHyperlinkLinkChars);
    // Every part is appended with what fits, so a long description cannot run past the
    // buffer the host reads.
    std::wstring buffer;
    AppendEngineString(buffer, "ENGINE_IDS_TOOLTIP_HYPERLINK_LOCATION", kHyperlinkChars);
    // The link's shown text takes precedence, and the address stands in only when that is empty.
    // Two lines result: the location, then the type.
    AppendBounded(buffer, shown.IsEmpty() ? cutLink.c_str() : static_cast<const wchar_t*>(shown), kHyperlinkChars);
    AppendBounded(buffer, kLineBreak, kHyperlinkChars);
    AppendEngineString(buffer, "ENGINE_IDS_PMLINTP_HYPERLINK_TYPE", kHyperlinkChars);
    AppendEngineString(buffer, typeKey, kHyperlinkChars);
    text = std::move(buffer);
    return true;
}

}  // namespace

// Updates the cursor and the tooltip first, then acts on the control under the pointer: it tries a
// hand-over to a resizing motion or highlights the item. The two branches that hand over
// successfully and return, like the highlight branch, skip the clearing at the end.
void CPlvDefaultMotion::OnAfterMouseMove(const tagPOINT& point)
{
    // Nothing changes the map while a move is handled: its steps share one lookup.
    struct KeepHit {
        explicit KeepHit(CPlvDefaultMotion& motion) : m_motion(motion)
        {
            // The kept pair is emptied at the start of each move, so a control found during an
            // earlier move, which may since have been deleted, is not used again.
            m_motion.m_keepHit = true;
            m_motion.m_hitID = 0;
            m_motion.m_hitCtrl = nullptr;
        }
        // Done in a destructor because the method has several returns; otherwise the kept control
        // could be served to clicks and presses after the move.
        ~KeepHit() { m_motion.m_keepHit = false; }
        KeepHit(const KeepHit&) = delete;
        KeepHit& operator=(const KeepHit&) = delete;
        CPlvDefaultMotion& m_motion;
    } keep(*this);
    CPlvView* view = _GetView();
    CPlvRange* range = _GetRange();
    if (view == nullptr || range == nullptr)
        return;
    IPresentCanvas* canvas = view->_GetPresentCanvas();
    CPlvCtrl* ctrl = _GetHitCtrl();
    const bool editingText = range->_GetEditMode() == kEditText;
    const uint32_t kind = ctrl != nullptr ? ctrl->_GetCtrlID() : 0;
    const bool highlightKind = kind == PLVCTRLID_ICONMARKER || kind == PLVCTRLID_LABEL || kind == PLVCTRLID_BOOKMARK ||
                               kind == PLVCTRLID_COMMENT || kind == PLVCTRLID_HYPERLINK || kind == PLVCTRLID_NOTE ||
                               kind == PLVCTRLID_ATTACHMENT;
    // Resting on the item that the last move highlighted changes nothing: the tooltip
    // and the highlight already stand.
    if (highlightKind && !editingText && _IsFocusHit() && m_hoverID != 0 && m_hoverID == _GetHitCtrlID() &&
        m_focusedSoma == AsSoma(ctrl))
        return;
    _UpdateMoveCursor(point);
    // Must run before the highlight below, since it also takes the marks off the previous topic
    // and item.
    _UpdateToolTip(point);
    // Stays 0 unless the highlight branch sets it again, so returning to an item after leaving it
    // rebuilds both tooltip and highlight.
    m_hoverID = 0;
    if (_IsFocusHit() && !editingText && ctrl != nullptr) {
        if (kind == PLVCTRLID_NEURON) {
            if (_TryTopicResizer(point))
                return;
        } else if (kind == PLVCTRLID_PICTURE) {
            // Only a selected picture offers its resizer. The answer is not needed, as the
            // clearing below applies either way.
            if (IsSelected(AsSoma(ctrl), canvas))
                _TryPictureResizer(point);
        } else if (highlightKind) {
            CPlvSomaComponent* item = AsSoma(ctrl);
            // Only the pointers are dropped here; _UpdateToolTip has already taken the mark off
            // the canvas.
            _SetFocusedSoma(nullptr);
            if (item != nullptr) {
                item->_GetDiagrams()->_Focus(canvas, true, 0);
                _UpdateView(view);
            }
            _SetFocusedSoma(item);
            // Recorded after the highlight is in place, so that the next move on this item can
            // return early.
            m_hoverID = _GetHitCtrlID();
            return;
        } else if (kind == PLVCTRLID_RELATIONSHIP) {
            if (IsSelected(AsSoma(ctrl), canvas) && _TryRelationshipRetouch(point))
                return;
        }
    }
    _ClearFocusedNeuron(true);
    _ClearFocusedSoma(true);
}

void CPlvDefaultMotion::_UpdateMoveCursor(const tagPOINT& point)
{
    CPlvView* view = _GetView();
    CPlvCtrl* ctrl = _GetHitCtrl();
    const uint32_t kind = ctrl != nullptr ? ctrl->_GetCtrlID() : 0;
    if (kind == PLVCTRLID_NEURON) {
        switch (_GetHitKind()) {
            // On a knob the cursor is left as it stands.
            case PLVHIT_KNOB: return;
            case PLVHIT_INSIDE: _UpdateCursor(PLVCURSOR_POINTING_HAND, view); return;
            case PLVHIT_MOVE_HANDLE: _UpdateCursor(PLVCURSOR_CLOSED_HAND, view); return;
            default: _UpdateCursor(PLVCURSOR_ARROW, view); return;
        }
    }
    // When the reshaping motion takes over, the arrow is not set over whatever cursor that motion
    // chose.
    if (kind == PLVCTRLID_RELATIONSHIP && _TryRelationshipRetouch(point))
        return;
    _UpdateCursor(PLVCURSOR_ARROW, view);
}

void CPlvDefaultMotion::_UpdateToolTip(const tagPOINT& point)
{
    CPlvRange* range = _GetRange();
    // While text is edited the control is taken as none, which sends the host an empty record in
    // place of an item's tooltip.
    CPlvCtrl* ctrl = range != nullptr && range->_GetEditMode() != kEditText ? _GetHitCtrl() : nullptr;
    _ShowToolTip(ctrl, point);
    _ClearFocusedNeuron(true);
    _ClearFocusedSoma(true);
}

// The control must not be null. The kinds handled here have to match the list in _ShowToolTip: a
// kind added only there fails in the default case, and one added only here is not asked for.
bool CPlvDefaultMotion::_BuildToolTip(CPlvCtrl* ctrl, std::wstring& text)
{
    CPlvView* view = _GetView();
    IPlvMarker* marker = view != nullptr ? view->_GetMarker() : nullptr;
    switch (ctrl->_GetCtrlID()) {
        case PLVCTRLID_ICONMARKER: return IconMarkerText(ctrl, marker, text);
        case PLVCTRLID_TEXTMARKER: return TextMarkerText(ctrl, marker, text);
        case PLVCTRLID_RESOURCE: return ResourceText(ctrl, marker, text);
        case PLVCTRLID_HYPERLINK: return HyperlinkText(ctrl, marker, text);
        case PLVCTRLID_ATTACHMENT: return AttachmentText(ctrl, text);
        case PLVCTRLID_NOTE: {
            const auto* note = dynamic_cast<const CPlvSomaNote*>(ctrl);
            return note != nullptr && PlvBuildNoteToolTip(*note, text);
        }
        default: return false;
    }
}

// There are three outcomes: no control sends an empty record, a control of a kind without tooltip
// sends its id with empty text, and one with a tooltip sends kind, id and text. If the text cannot
// be built, nothing is sent.
bool CPlvDefaultMotion::_ShowToolTip(CPlvCtrl* ctrl, const tagPOINT&)
{
    CPlvView* view = _GetView();
    std::wstring text;
    PLVTOOLTIPRECORD record;
    if (ctrl != nullptr) {
        const uint32_t kind = ctrl->_GetCtrlID();
        const bool hasToolTip = kind == PLVCTRLID_ICONMARKER || kind == PLVCTRLID_TEXTMARKER ||
                                kind == PLVCTRLID_RESOURCE || kind == PLVCTRLID_HYPERLINK || kind == PLVCTRLID_NOTE ||
                                kind == PLVCTRLID_ATTACHMENT;
        if (hasToolTip) {
            if (!_BuildToolTip(ctrl, text))
                return false;
            record.kind = static_cast<int32_t>(kind);
        }
        record.ctrlID = static_cast<int32_t>(_GetHitCtrlID());
    }
    // The record borrows the characters of the local string, so the pointer is good only until
    // this method returns, and the string must not change between here and the dispatch.
    record.text = text.c_str();
    record.length = static_cast<int32_t>(text.size());
    const int32_t window = view != nullptr ? view->_GetWndID() : 0;
    // The id passes through an unsigned 32-bit type so that a negative one is not sign-extended:
    // -1 arrives as 0xFFFFFFFF. The host answers 0 for success.
    return FrameApiDispatcher(PLV_FRAMEAPI_TOOLTIP, &record, static_cast<uint64_t>(static_cast<uint32_t>(window))) == 0;
}

// Returns the topic that already holds the focus when it is not cleared first, and then changes
// nothing. Null means that the given topic, possibly none, is now the focused one.
CPlvNeuron* CPlvDefaultMotion::_SetFocusedNeuron(CPlvNeuron* topic, bool clearFirst, bool redraw)
{
    // With redraw set, the clearing does not repaint by itself, because the repaint after the new
    // mark shows both changes at once.
    if (clearFirst)
        _ClearFocusedNeuron(!redraw);
    if (m_focusedNeuron != nullptr)
        return m_focusedNeuron;
    CPlvView* view = _GetView();
    IPresentCanvas* canvas = view != nullptr ? view->_GetPresentCanvas() : nullptr;
    if (topic != nullptr) {
        topic->_GetDiagrams()->_Focus(canvas, true, 0);
        if (redraw)
            _UpdateView(view);
    }
    m_focusedNeuron = topic;
    return nullptr;
}

void CPlvDefaultMotion::_ClearFocusedNeuron(bool redraw)
{
    CPlvView* view = _GetView();
    IPresentCanvas* canvas = view != nullptr ? view->_GetPresentCanvas() : nullptr;
    // The canvas answers "focused" only for a diagram that is selected too, so the mark
    // is taken off whatever the canvas answers.
    if (_IsInMap(m_focusedNeuron)) {
        m_focusedNeuron->_GetDiagrams()->_Focus(canvas, false, 0);
        if (redraw)
            _UpdateView(view);
    }
    m_focusedNeuron = nullptr;
}

void CPlvDefaultMotion::_SetFocusedSoma(CPlvSomaComponent* item)
{
    m_focusedSoma = item;
    // The owner is noted while the item is known to exist. _ClearFocusedSoma can then look for the
    // item through its topic without touching an item that may be gone.
    m_focusedSomaNeuron = item != nullptr ? item->_GetOwnerNeuron() : nullptr;
}

void CPlvDefaultMotion::_ClearFocusedSoma(bool redraw)
{
    CPlvView* view = _GetView();
    IPresentCanvas* canvas = view != nullptr ? view->_GetPresentCanvas() : nullptr;
    // The item may have left its topic, or the topic the map, since: then nothing is
    // touched.
    if (m_focusedSoma != nullptr && _IsInMap(m_focusedSomaNeuron) &&
        m_focusedSomaNeuron->_FindSomaComponentPos(m_focusedSoma) >= 0) {
        m_focusedSoma->_GetDiagrams()->_Focus(canvas, false, 0);
        if (redraw)
            _UpdateView(view);
    }
    _SetFocusedSoma(nullptr);
}
