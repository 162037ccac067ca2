// Content coming in from another editing controller's map (the internal clipboard, a
// dragged branch): readying this controller for it, classifying the other map, and
// pasting its topics or the caret topic's item with undo.
#include <algorithm>
#include <set>
#include <vector>

#include "engine/book/IPlvBinDataManager.h"
#include "engine/edit/CPlvLinkIndex.h"
#include "engine/edit/CPlvMarker.h"
#include "engine/model/nerve/CCoEditInsertTopic.h"
#include "engine/model/nerve/CPlvFieldCtrlList.h"
#include "engine/model/nerve/CPlvRootNerve.h"
#include "engine/model/nerve/CPlvRootNerveCtx.h"
#include "engine/model/nerve/CPlvTopicPos2.h"
#include "engine/model/nerve/PlvTopicDepth.h"
#include "engine/model/neuron/CPlvNeuron.h"
#include "engine/model/soma/CPlvSomaPicture.h"
#include "engine/model/soma/CPlvSomaRelationship.h"
#include "engine/model/soma/PlvPictureItemSets.h"
#include "engine/select/range/CPlvNeuronSelMan.h"
#include "engine/text/ctrl/PlvCtrlIDs.h"
#include "engine/text/ctrl/PlvCtrlKinds.h"
#include "engine/text/list/CPlvList.h"
#include "engine/undo/IPlvUndoManager.h"
#include "engine/undo/PlvSomaUndoItems.h"
#include "engine/undo/PlvTopicUndoItems.h"
#include "engine/undo/PlvUndoItemMaking.h"
#include "engine/view/IPlvMapView.h"
#include "engine/view/IPlvView.h"
#include "engine/view/IPlvWorkingView.h"
#include "foundation/CKwzComPtr.h"
#include "foundation/CKwzRect.h"
#include "foundation/KwzCharClass.h"
#include "foundation/KwzFile.h"
#include "foundation/KwzPath.h"
#include "params/PlvHostIds.h"
#include "params/sets/CKwzParameterSet.h"
#include "params/sets/PlvBinDataManagerSlot.h"

namespace {

// Content kinds of _PrepareEdit besides text (0).
constexpr int kContentItems = 1;
constexpr int kContentTopics = 2;
constexpr int kContentFloating = 3;
// The text caret move that ends a text selection at the caret.
constexpr uint32_t kCaretCollapse = 33694;
constexpr uint32_t kTopicSel = 6;
constexpr uint32_t kPlaceFresh = 1;

// Paste flags: the paste mode of a paste (0x2) or of a drag (0x8, before 0x2); the source's
// clipboard picture too; only that picture when several topics are selected.
constexpr uint32_t kPasteModePaste = 0x2;
constexpr uint32_t kPasteModeDrag = 0x8;
constexpr uint32_t kPastePicture = 0x200;
constexpr uint32_t kPastePicturesOnly = 0x4000;
// Only whether the paste could run; the edit mode of the source decides; with the paste
// mode, classify the source's content; a lone clipboard picture stays an item.
constexpr uint32_t kPasteTest = 0x1;
// The same bit as kPasteModeDrag, so a drag is judged by the edit mode of its source.
constexpr uint32_t kPasteSourceMode = 0x8;
// Both bits must be set. They are kPastePicture and kPasteModePaste again, so a classifying paste
// also asks for the clipboard picture.
constexpr uint32_t kPasteClassify = 0x200 | 0x2;
constexpr uint32_t kPasteKeepPicture = 0x2000;
// What of the flags the branch copy reads.
constexpr uint32_t kBranchOptions = 0xF4600;
// Target kinds (bits 16 to 19): under a new callout topic of the caret topic; onto the
// item at the target position.
constexpr uint32_t kPlaceUnderCallout = 2;
constexpr uint32_t kPlaceOnItem = 3;
uint32_t PlaceOf(uint32_t flags)
{
    // Flags of 0x30202 give 3, kPlaceOnItem. A value of 1 asks for a new floating topic.
    return (flags >> 16) & 0xF;
}

// The topic set, and its item that gives a new callout topic the master of pasted topics.
constexpr uint32_t kItemPastedMaster = 0x401E;

// What a classifying paste in topic editing takes from the source: its text (0), its
// central topic's items or its topics. The clipboard's picture beside topics leaves the
// topics to be pasted, unless the flags ask to keep it.
int TopicContentKind(uint32_t flags, CPlvMarker* source)
{
    const int kind = source->_GetMapContentKind(0);
    // A central topic holding its title and the clipboard picture counts as items at first. The
    // second look passes over items and gives -1 if there is neither title text nor a topic below;
    // another answer turns the kind into topics.
    if (kind == kContentItems && source->_IsSinglePictureTemp() && (flags & kPasteKeepPicture) == 0 &&
        source->_GetMapContentKind(1) != -1)
        return kContentTopics;
    return kind;
}

// The paste mode a branch copy runs in: copying by dragging (1) or pasting (2) as the
// flags say, else the mode the container is in.
uint32_t BranchPasteMode(uint32_t flags, uint32_t current)
{
    if ((flags & kPasteModeDrag) != 0)
        return 1;
    if ((flags & kPasteModePaste) != 0)
        return 2;
    return current;
}

}  // namespace

// Makes the controller ready for a kind of content and answers whether it can take it. Items and
// topics need the present selection ended, a floating topic needs the view's floating-insert mode,
// and text needs a caret in a text list. In topic editing that caret is put into the caret topic's
// title. Text that is selected when text comes in is deleted, so that the new text replaces it.
bool CPlvMarker::_PrepareEdit(bool test, uint32_t content)
{
    const int kind = static_cast<int>(content);
    auto* working = dynamic_cast<IPlvWorkingView*>(m_view);
    // A controller without a view has no floating-insert place to put a new topic at.
    auto floatingMode = [&] { return working != nullptr && working->_IsFloatingInsertMode(); };
    if (m_view != nullptr) {
        auto* mapView = dynamic_cast<IPlvMapView*>(m_view);
        // In a note view the edit mode is not looked at here; a writable note goes straight on to
        // the common part below.
        if (mapView != nullptr && mapView->_IsNoteEditView()) {
            if (_IsReadOnly())
                return false;
        } else {
            const uint32_t mode = m_range._GetEditMode();
            if (mode == PLV_EDITMODE_NONE || mode == PLV_EDITMODE_TOPIC) {
                if (kind == kContentItems || kind == kContentTopics) {
                    m_range._CancelSelection(true);
                    return true;
                }
                if (kind == kContentFloating)
                    return floatingMode();
                CPlvNeuron* topic = m_range._GetNeuron();
                CPlvCtrl* title = topic != nullptr ? topic->_GetMainSoma() : nullptr;
                if (!_MoveToList(test, title, -1))
                    return false;
                m_range._CancelSelection(true);
                _MoveToList(false, title, -1);
            } else if (mode == PLV_EDITMODE_TEXT) {
                if (kind == kContentItems || kind == kContentTopics) {
                    m_range._MoveTextCaret(kCaretCollapse, 0);
                    return true;
                }
                if (kind == kContentFloating || _IsReadOnly())
                    return false;
            }
        }
    }
    // Read again, because moving into the title above can have changed the mode.
    const uint32_t mode = m_range._GetEditMode();
    if (mode == PLV_EDITMODE_NONE)
        return kind != kContentFloating || floatingMode();
    if (mode == PLV_EDITMODE_TEXT && m_range._GetSelectionMode() != 0) {
        // A selection in a text list that is not text, such as a control, is given up rather than
        // deleted.
        if ((m_range._GetSelectionMode() & PLV_SELKIND_MASK) != PLV_SELKIND_TEXT) {
            m_range._CancelSelection(true);
            return true;
        }
        // The recording is closed before the result is returned, so a failed deletion does not
        // leave it open.
        IPlvUndoManager* undo = _GetUndoManager();
        if (undo != nullptr)
            undo->BeginRecord();
        const bool deleted = _DeleteInText(test, false);
        if (undo != nullptr)
            undo->EndRecord();
        return deleted;
    }
    return true;
}

// ---- What a map holds ----------------------------------------------------------------------------

int CPlvMarker::_GetMapContentKind(signed char skipItems)
{
    // The order of the questions decides: items beside the title win over its text, and its text
    // over the topics below. A central topic with a title text and three children is therefore 0;
    // with an empty title it is 2, topics. An answer of -1 means that none of these was found.
    CPlvNeuron* head = _GetHeadNeuron();
    if (head == nullptr)
        return -1;
    if (skipItems == 0 && head->_GetSomaCount(0) > 1)
        return kContentItems;
    CPlvList* title = head->_GetMainTextList();
    if (title != nullptr && !title->_IsEmpty())
        return 0;
    return m_root->_GetChildNeuronCount(head, 0) == 0 ? -1 : kContentTopics;
}

// The count of 2 is the title and one item after it, so a second item beside the picture gives
// false. The mark read here is set by _InsertClipboardTempImage.
bool CPlvMarker::_IsSinglePictureTemp()
{
    CPlvNeuron* head = _GetHeadNeuron();
    if (head == nullptr || head->_GetSomaCount(0) != 2)
        return false;
    auto* picture = dynamic_cast<CPlvSomaPicture*>(head->_GetSoma(PLVCTRLID_PICTURE));
    return picture != nullptr && picture->_GetClipboardTemp();
}

// Gives the one item beside the title, at index 1. With no item or with several the answer is
// null, so a caller does not get one of many.
IPlvSoma* CPlvMarker::_GetSingleSoma()
{
    CPlvNeuron* head = _GetHeadNeuron();
    CPlvSomaComponent* item = head != nullptr && head->_GetSomaCount(0) == 2 ? head->_GetSomaAt(1) : nullptr;
    return item != nullptr ? item->_GetSoma() : nullptr;
}

// ---- Pasting ---------------------------------------------------------------------------------------

bool CPlvMarker::_PasteFrom(uint32_t flags, IPlvMarker* from)
{
    auto* source = dynamic_cast<CPlvMarker*>(from);
    // Source and target must be different maps, since the paste reads one while it changes the
    // other.
    if (source == nullptr || source->m_root == m_root)
        return false;
    const uint32_t mode = (flags & kPasteSourceMode) != 0 ? source->m_range._GetEditMode() : m_range._GetEditMode();
    const bool classify = (flags & kPasteClassify) == kPasteClassify;
    int kind = kContentTopics;
    if (mode == PLV_EDITMODE_NONE) {
        // Without editing only a new floating topic can take the content.
        if (PlaceOf(flags) != 1)
            return false;
        kind = kContentFloating;
    } else if (mode == PLV_EDITMODE_TOPIC && classify) {
        // Text content is refused in topic editing, and in text editing below it is items that are
        // refused.
        kind = TopicContentKind(flags, source);
        if (kind == 0)
            return false;
    } else if (mode == PLV_EDITMODE_TEXT) {
        kind = classify ? source->_GetMapContentKind(0) : 0;
        if (kind == kContentItems)
            return false;
    }
    if (!_PrepareEdit((flags & kPasteTest) != 0, static_cast<uint32_t>(kind)))
        return false;
    // A test ends here, before the marker flags are cleared and anything is pasted.
    if ((flags & kPasteTest) != 0)
        return true;
    m_flags = static_cast<uint16_t>(m_flags & ~(PLV_MARKER_FLAG_BLOCK | PLV_MARKER_FLAG_COLDEF));

    bool asText = mode == PLV_EDITMODE_TEXT;
    // For a new floating topic the target has no edit mode to go by, so the source decides between
    // text and topics. With classification a kind of 0 is text, 1 and 2 are topics, and -1 is
    // refused. Without it the source's edit mode decides, and the -2 is a filler that is not
    // tested.
    if (mode == PLV_EDITMODE_NONE && (flags & kPasteModePaste) != 0) {
        const int content = classify ? source->_GetMapContentKind(0) : -2;
        const uint32_t sourceMode = source->m_range._GetEditMode();
        if (classify ? content < 0 || content > kContentTopics : sourceMode == PLV_EDITMODE_NONE)
            return false;
        asText = classify ? content == 0 : sourceMode == PLV_EDITMODE_TEXT;
    }
    // Taken in a statement of its own: as an argument beside the paste it might be read after it,
    // since C++ leaves the order of arguments open.
    const uint64_t refusals = PlvTopicDepthRefusals();
    if (asText)
        return _AnswerTopicChange(_PasteIntoText(flags, source), refusals);
    return _AnswerTopicChange(_PasteTopicsFrom(flags, source, kind == kContentItems ? 1 : 0), refusals);
}

// Copies a branch of another map into this one, with both places given by the caller instead of
// read from the carets. The relationships are put right after the copy, when their ends can be
// looked up. The tops of what was made are appended to copied, which stays untouched when a step
// fails.
bool CPlvMarker::_CopyTopicsFrom(uint32_t flags, IPlvMarker* from, const CPlvNervePos& sourcePos,
                                 const CPlvNervePos& targetPos, CPlvNeuron* after, std::vector<CPlvNeuron*>* copied)
{
    auto* source = dynamic_cast<CPlvMarker*>(from);
    // A branch copied into its own map could be walked while it grows.
    if (source == nullptr || source->m_root == nullptr || m_root == nullptr || source->m_root == m_root)
        return false;
    CPlvNervePos target = targetPos;
    CPlvNervePos at = sourcePos;
    std::vector<CPlvNerve::COPYRELATIONSHIPITEM> relations;
    std::vector<CPlvNerve::COPYNEURON> copies;
    const uint64_t refusals = PlvTopicDepthRefusals();
    const bool pasted =
        _AnswerTopicChange(_PasteBranchFrom(flags, &target, source, &at, after, relations, &copies), refusals) &&
        _FixPastedRelationships(flags, target._GetNerve(), relations);
    if (pasted && copied != nullptr) {
        // An entry is a top when its parent is not itself among the copies. For a topic A with
        // children B and C there are three entries, and A alone is handed back.
        std::set<const CPlvNeuron*> made;
        for (const CPlvNerve::COPYNEURON& entry : copies)
            made.insert(entry.m_neuron);
        for (const CPlvNerve::COPYNEURON& entry : copies)
            if (!made.contains(entry.m_neuron->_GetParentNeuron()))
                copied->push_back(entry.m_neuron);
    }
    // _PasteBranchFrom leaves the records in a list it was given, so they are released here, on
    // failure too.
    CPlvNerve::_ReleaseCopyNeuronCoEdit(&copies);
    return pasted;
}

// ---- Pasting topics ------------------------------------------------------------------------------

bool CPlvMarker::_PasteTopicsFrom(uint32_t flags, CPlvMarker* source, signed char itemsOnly)
{
    if (source == nullptr || source->m_root == nullptr || m_root == nullptr)
        return false;
    // A copy, because the caret itself moves when a callout topic or the clipboard picture is
    // inserted; the end of the method sets the caret from it again.
    CPlvTopicPos2 target = *m_range._GetTopicPos();
    CPlvRange* from = source->_GetRange();
    const int32_t count = (from->_GetSelectionMode() & 0xF) == kTopicSel ? from->_GetSelCount() : 0;
    std::vector<CPlvNerve::COPYRELATIONSHIPITEM> relations;
    const bool picture = (flags & kPastePicture) != 0 && source->_GetClipboardTempImageFileNum() != 0;

    if (count < 2) {
        bool lastItem = false;
        CPlvNervePos sourcePos = _PastedCaretSource(flags, source, itemsOnly, &lastItem);
        CPlvNeuron* sourceTopic = sourcePos._GetNeuron();
        if (sourceTopic == nullptr)
            return false;
        // Index 0 of a topic with a title means the whole branch; another place means the one item
        // there.
        const bool mainText = sourceTopic->_HasMainSoma() && sourcePos._GetIndex() == 0;
        if (!mainText && PlaceOf(flags) == kPlaceUnderCallout) {
            CKwzParameterSet callout;
            callout = KwzCreateParameterSet(PLVSET_TOPIC);
            if (callout.IsEmpty() || !callout.SetInt(kItemPastedMaster, KWZ_PARAM_INT8, 1) ||
                !_InsertTopic(1, PLV_INSERTTOPIC_CALLOUT, callout.GetInterface()) ||
                !_InsertTopic(0, PLV_INSERTTOPIC_CALLOUT, callout.GetInterface()))
                return false;
            // The new callout topic is now at the caret, so the paste goes there instead of to the
            // old target.
            target._GetNervePos() = m_range._GetTopicPos()->_GetNervePos();
        }
        if (!_PasteBranchFrom(flags, &target._GetNervePos(), source, &sourcePos, nullptr, relations, nullptr))
            return false;
        if (mainText && picture)
            _InsertClipboardTempImage(source->_GetClipboardTempImageFileNum());
        _FixPastedRelationships(flags, target._GetNervePos()._GetNerve(), relations);
        // A pasted item may be the note the note view is to show.
        if (lastItem)
            _ResetNoteView(nullptr);
    } else {
        if (from->_GetNeuronSelMan(false) == nullptr)
            return false;
        if ((flags & kPastePicturesOnly) != 0) {
            if (picture)
                _InsertClipboardTempImage(source->_GetClipboardTempImageFileNum());
            return true;
        }
        std::vector<CPlvNervePos> branches;
        if (!source->_GetSelectedBranches(branches))
            return false;
        // One list of copies and one of relationships serve all the branches. A relationship can
        // end in a branch that is pasted later, so the ends are checked after the loop and not in
        // it.
        std::vector<CPlvNerve::COPYNEURON> copies;
        bool pasted = true;
        for (size_t i = 0; pasted && i < branches.size(); ++i)
            pasted = _PasteBranchFrom(flags, &target._GetNervePos(), source, &branches[i], nullptr, relations, &copies);
        if (pasted)
            _FixPastedRelationships(flags, target._GetNervePos()._GetNerve(), relations);
        CPlvNerve::_ReleaseCopyNeuronCoEdit(&copies);
        if (!pasted)
            return false;
        if (picture)
            _InsertClipboardTempImage(source->_GetClipboardTempImageFileNum());
    }
    // Sets the caret back to the target, since inserting the picture moves it to the central
    // topic.
    m_range._SetTopicPos(&target, kPlaceFresh);
    return true;
}

// Finds what a paste takes when fewer than two topics are selected. The paste and
// _PasteFitsAtCaret both use it, so they speak of the same place. It is the source's caret, unless
// a paste takes the central topic's items: then it is the last item of the caret topic, index 2
// for a count of 3.
CPlvNervePos CPlvMarker::_PastedCaretSource(uint32_t flags, CPlvMarker* source, signed char itemsOnly, bool* lastItem)
{
    CPlvNervePos at = source->m_range._GetTopicPos()->_GetNervePos();
    CPlvNeuron* topic = at._GetNeuron();
    *lastItem = topic != nullptr && (flags & kPasteModePaste) != 0 && itemsOnly != 0 &&
                source->_GetMapContentKind(0) == kContentItems;
    if (*lastItem)
        at._Set(at._GetNerve(), topic, topic->_GetSomaCount(0) - 1);
    return at;
}

// Appends one place for each piece of the reduced selection. Without a selection manager, or when
// the reduction fails, the answer is false and branches is unchanged.
bool CPlvMarker::_GetSelectedBranches(std::vector<CPlvNervePos>& branches)
{
    // A child controller walks a reduced copy of the selection and leaves this one's own
    // selection as it was.
    CKwzComPtr<IPlvMarker> child(_CreateChildMarker(), false);
    auto* walker = static_cast<CPlvMarker*>(static_cast<IPlvMarker*>(child));
    CPlvNeuronSelMan<6>* manager = walker != nullptr ? walker->m_range._GetNeuronSelMan(false) : nullptr;
    if (manager == nullptr || !manager->_SelectDuplicateSpecimen())
        return false;
    int32_t index = -1;
    void* cursor = walker->m_range._GetFirstSel(&index, kTopicSel, false);
    PLVTOPICSEL piece;
    while (cursor != nullptr && walker->m_range._GetPrevSel(&index, &cursor, &piece, kTopicSel))
        branches.push_back(piece.begin._GetNervePos());
    return true;
}

// Asks in advance whether the pasted branches fit below the caret topic, without pasting. True
// also covers the cases this check does not judge, so it is no promise that the paste will
// succeed.
bool CPlvMarker::_PasteFitsAtCaret(uint32_t flags, IPlvMarker* from)
{
    auto* source = dynamic_cast<CPlvMarker*>(from);
    const CPlvNervePos& target = m_range._GetTopicPos()->_GetNervePos();
    CPlvNerve* nerve = target._GetNerve();
    CPlvRootNerveCtx* ctx = m_root != nullptr ? m_root->_GetRootNerveCtx() : nullptr;
    // Only topic editing places what it pastes below the caret topic; whatever else the
    // paste refuses, the paste itself answers for.
    if (source == nullptr || source->m_root == nullptr || source->m_root == m_root || nerve == nullptr ||
        ctx == nullptr || m_range._GetEditMode() != PLV_EDITMODE_TOPIC)
        return true;
    const bool classify = (flags & kPasteClassify) == kPasteClassify;
    const int kind = classify ? TopicContentKind(flags, source) : kContentTopics;
    if (kind == 0)
        return true;
    CPlvRange* selection = source->_GetRange();
    const int32_t count = (selection->_GetSelectionMode() & 0xF) == kTopicSel ? selection->_GetSelCount() : 0;
    std::vector<CPlvNervePos> branches;
    if (count < 2) {
        bool lastItem = false;
        branches.push_back(_PastedCaretSource(flags, source, kind == kContentItems ? 1 : 0, &lastItem));
        const CPlvNeuron* topic = branches.back()._GetNeuron();
        // An item pasted as a callout gets a new callout topic of the target to sit on.
        if (topic != nullptr && (!topic->_HasMainSoma() || branches.back()._GetIndex() != 0))
            return PlaceOf(flags) != kPlaceUnderCallout || PlvBranchFitsUnder(target._GetNeuron(), 0);
    } else if ((flags & kPastePicturesOnly) != 0 || !source->_GetSelectedBranches(branches)) {
        return true;
    }
    const uint32_t mode = BranchPasteMode(flags, ctx->_GetPasteMode());
    // The options mask is the one _PasteBranchFrom uses for the real copy. Branches are asked
    // about one at a time, and the first that does not fit gives false for the whole paste.
    for (const CPlvNervePos& branch : branches)
        if (!nerve->_PasteFits(target._GetNeuron(), branch._GetNerve(), branch._GetNeuron(), branch._GetIndex(),
                               flags & kBranchOptions, mode, nullptr))
            return false;
    return true;
}

// Copies one branch or one item to the target and records it for undo. Index 0 of a source topic
// with a title is the branch, recorded topic by topic; another index is an item, recorded on its
// own. A caller that passes copies gets the new entries appended and has to release their records;
// without it they are released here.
bool CPlvMarker::_PasteBranchFrom(uint32_t flags, CPlvNervePos* target, CPlvMarker* source, CPlvNervePos* sourcePos,
                                  CPlvNeuron* reference, std::vector<CPlvNerve::COPYRELATIONSHIPITEM>& relations,
                                  std::vector<CPlvNerve::COPYNEURON>* copies)
{
    CPlvNerve* nerve = target->_GetNerve();
    CPlvNeuron* sourceTopic = sourcePos->_GetNeuron();
    CPlvRootNerveCtx* ctx = m_root->_GetRootNerveCtx();
    if (nerve == nullptr || sourceTopic == nullptr || ctx == nullptr)
        return false;
    std::vector<CPlvNerve::COPYNEURON> local;
    std::vector<CPlvNerve::COPYNEURON>* list = copies != nullptr ? copies : &local;
    // Marks where this branch's entries begin. If earlier branches left four and this one adds
    // two, entries 4 and 5 are recorded.
    const size_t first = list->size();
    // The mode lies on the map's context during the copy and is set to 0 at the end. No return
    // stands between the two, so a failed copy clears it as well. A paste with the picture flag
    // runs in mode 2 | 4 = 6.
    uint32_t mode = BranchPasteMode(flags, ctx->_GetPasteMode());
    if ((flags & kPastePicture) != 0)
        mode |= 4;
    ctx->_SetPasteMode(mode);
    CPlvNeuron* topic = target->_GetNeuron();
    CPlvSomaComponent* targetItem =
        PlaceOf(flags) == kPlaceOnItem && topic != nullptr ? topic->_GetSomaAt(target->_GetIndex()) : nullptr;
    int32_t outIndex = -1;
    bool result =
        nerve->_PasteNeuron(ctx, topic, targetItem, sourcePos->_GetNerve(), sourceTopic, sourcePos->_GetIndex(),
                            flags & kBranchOptions, reference, list, &relations, &outIndex);
    if (result && sourceTopic->_HasMainSoma() && sourcePos->_GetIndex() == 0) {
        // Only what this branch added is recorded; earlier branches of the gesture are.
        std::vector<CPlvNerve::COPYNEURON> added(list->begin() + static_cast<std::ptrdiff_t>(first), list->end());
        // The empty case is tested here because _RecordPastedTopics refuses an empty list when
        // there is an undo manager.
        result = added.empty() || _RecordPastedTopics(nerve, &added);
        if (result && (source->m_range._GetSelectionMode() & 0xF) != PLV_SELKIND_CTRL &&
            (flags & kPasteModePaste) != 0) {
            CPlvFieldCtrlList fields(this);
            m_root->_RenumberFieldZOrder(fields);
        }
    } else if (result) {
        result = _RecordPastedSoma(nerve, topic, outIndex);
    }
    if (copies == nullptr)
        CPlvNerve::_ReleaseCopyNeuronCoEdit(&local);
    ctx->_SetPasteMode(0);
    return result;
}

// Adds one undo step for each copied topic, in the order of their IDs and not of the list: IDs 7,
// 3, 5 are recorded as 3, 5, 7. The sorting works on a copy, so the caller's list keeps its order.
bool CPlvMarker::_RecordPastedTopics(CPlvNerve* nerve, std::vector<CPlvNerve::COPYNEURON>* copies)
{
    IPlvUndoManager* undo = _GetUndoManager();
    if (undo == nullptr || copies == nullptr)
        return true;
    if (copies->empty())
        return false;
    m_root->_UpdateLink();
    std::vector<CPlvNerve::COPYNEURON> sorted(*copies);
    std::stable_sort(sorted.begin(), sorted.end(), [](const auto& a, const auto& b) {
        return a.m_neuron->_GetNeuronID() < b.m_neuron->_GetNeuronID();
    });
    for (CPlvNerve::COPYNEURON& entry : sorted) {
        IPlvUndoItemInsertDeleteTopic* item = PlvNewUndoItem(*undo, PlvTopicUndoMaker::Get().newInsertDeleteTopic);
        if (item == nullptr)
            return false;
        CCoEditInsertTopic* record = entry.m_coEdit;
        // A record with its flag set is completed with the UUIDs of the new topic and of its base,
        // if there is one, before the step takes it.
        if (record != nullptr && record->_GetFlag() != 0) {
            record->SetNeuronInstUUID(entry.m_neuron->_GetInstUUID());
            if (entry.m_base != nullptr)
                record->SetBaseNeuronInstUUID(entry.m_base->_GetInstUUID(), -1);
        }
        if (!item->_InitInsert(this, CPlvNervePos(nerve, entry.m_neuron, 0), record)) {
            item->Release();
            return false;
        }
        if (!undo->AddItem(item))
            return false;
    }
    return true;
}

// Records one pasted item. An index of -1 means the topic's last one, so with a count of 4 it
// becomes 3. Notes have a step of their own; other items are recorded by kind, ID and properties,
// and a picture gets a second step for its look.
bool CPlvMarker::_RecordPastedSoma(CPlvNerve* nerve, CPlvNeuron* topic, int32_t index)
{
    IPlvUndoManager* undo = _GetUndoManager();
    if (undo == nullptr)
        return true;
    if (topic == nullptr)
        return false;
    if (index == -1)
        index = topic->_GetSomaCount(0) - 1;
    const CPlvNervePos at(nerve, topic, index);
    CPlvSomaComponent* item = topic->_GetSomaAt(index);
    if (item == nullptr)
        return false;
    const uint32_t kind = item->_GetCtrlID();
    if (kind == PLVCTRLID_NOTE) {
        IPlvUndoItemInsertDeleteSoma* step = PlvNewUndoItem(*undo, PlvSomaUndoMaker::Get().newInsertDeleteSoma);
        if (step == nullptr)
            return false;
        if (!step->_InitInsert(this, at, false)) {
            return PlvDropUndoItem(*undo, step);
        }
        return undo->AddItem(step);
    }
    // A picture is made again from its own properties (its data and its size): made
    // without them it would come back at the default size.
    CKwzParameterSet properties;
    if (kind == PLVCTRLID_PICTURE) {
        properties = KwzCreateParameterSet(PLVSET_SHAPE_PICTURE);
        if (!properties.IsEmpty() && !_GetCtrlProperty(item, properties.GetInterface()))
            return false;
    }
    IPlvUndoItemInsertSoma* step = PlvNewUndoItem(*undo, PlvSomaUndoMaker::Get().newInsertSoma);
    if (step == nullptr)
        return false;
    // The step is given the item's ID, so an item that has none gets one first.
    if (!PlvIsAssignedID(item->_GetItemID()))
        item->_SetItemID(PlvGenerateID());
    if (!step->_Init(this, at, kind, properties.GetInterface(), item->_GetItemID(), 0, false)) {
        return PlvDropUndoItem(*undo, step);
    }
    if (!undo->AddItem(step))
        return false;
    if (kind != PLVCTRLID_PICTURE)
        return true;
    // The picture's look is recorded apart, as a shape change of the new item.
    CKwzParameterSet shape;
    shape = KwzCreateParameterSet(PLVSET_SHAPE);
    CPlvSoma* picture = item->_GetSoma();
    // A picture that gives no shape properties keeps the one step it has, and that counts as
    // success.
    if (shape.IsEmpty() || picture == nullptr || !picture->_GetShapeProperty(shape))
        return true;
    IPlvUndoItemCtrlPresentShape* look = PlvNewUndoItem(*undo, PlvSomaUndoMaker::Get().newCtrlPresentShape);
    if (look == nullptr)
        return false;
    if (!look->_Init(this, item, shape.GetInterface(), -1)) {
        return PlvDropUndoItem(*undo, look);
    }
    return undo->AddItem(look);
}

// Removes pasted relationships that have no end in this map. With the drag flag the copies with an
// empty end ID are passed on to the deletion, and without it the ones with an end ID, which go if
// no topic here has it. A copy that is no longer on a topic is skipped.
bool CPlvMarker::_FixPastedRelationships(uint32_t flags, CPlvNerve* nerve,
                                         std::vector<CPlvNerve::COPYRELATIONSHIPITEM>& relations)
{
    if (nerve == nullptr || relations.empty())
        return true;
    // One index of the target's topics serves every look-up of an end.
    CPlvLinkIndexScope scope(m_linkIndex, m_root);
    const bool endless = (flags & kPasteModeDrag) != 0;
    for (const CPlvNerve::COPYRELATIONSHIPITEM& entry : relations) {
        CPlvSomaRelationship* copy = entry.m_copy;
        if (copy == nullptr || copy->_GetParentNeuron() == nullptr)
            continue;
        if (PlvIsEqualGUID(copy->_GetEndNeuronUUID(), _GUID{}) != endless)
            continue;
        if (!_DeleteDanglingRelationships(nerve, copy->_GetParentNeuron(), copy))
            return false;
    }
    return true;
}

// Deletes the relationships of a topic whose end ID is empty or not found in the nerve. With one
// relationship given, the others are left alone; with null, the topic's relationships are all
// checked.
bool CPlvMarker::_DeleteDanglingRelationships(CPlvNerve* nerve, CPlvNeuron* topic, CPlvSoma* relationship)
{
    std::vector<int32_t> dangling;
    const int32_t count = topic->_GetSomaCount(0);
    for (int32_t index = 1; index < count; ++index) {
        CPlvSomaComponent* item = topic->_GetSomaAt(index);
        auto* candidate = item != nullptr ? dynamic_cast<CPlvSomaRelationship*>(item->_GetSoma()) : nullptr;
        if (candidate == nullptr || (relationship != nullptr && candidate != relationship))
            continue;
        const _GUID& end = candidate->_GetEndNeuronUUID();
        if (PlvIsEqualGUID(end, _GUID{}) || _FindTopicWithID(nerve, end) == nullptr)
            dangling.push_back(index);
        if (relationship != nullptr)
            break;
    }
    // Deleted from the back, because a deletion moves the later items down. With 2 and 4 dangling,
    // 4 goes first and 2 is still right; the other way round, the item at 4 would have moved to 3.
    for (auto it = dangling.rbegin(); it != dangling.rend(); ++it) {
        CPlvTopicPos2 pos;
        pos._GetNervePos()._Set(nerve, topic, *it);
        if (!_DoDeleteSoma(&pos, 0, 0))
            return false;
    }
    return true;
}

// Adds the clipboard's picture file to this map's central topic. The caret is moved there, so a
// caller that needs its old place has to set it again, as _PasteTopicsFrom does at its end.
bool CPlvMarker::_InsertClipboardTempImage(uint64_t fileNum)
{
    wchar_t name[KWZ_MAX_PATH];
    CPlvNeuron* head = _GetHeadNeuron();
    if (fileNum == 0 || head == nullptr || _GetClipboardTempImageName(fileNum, name) == 0)
        return false;
    // The file is taken into the book's data and measured there (a file that is gone or
    // that no decoder reads gives no picture); the picture shows without line and fill,
    // cropped nowhere.
    IPlvBinDataManager* manager = PlvGetBinDataManager();
    const uint32_t data = manager != nullptr ? manager->AddEmbeddedFile(name, 0) : 0;
    if (data == 0)
        return false;
    CKwzSize size;
    CKwzParameterSet shape, picture;
    const bool ready =
        manager->GetDimension(data, size) &&
        PlvMakePictureItemSets(data, manager, size, CKwzSize(PLVPICTURE_UNCAPPED, PLVPICTURE_UNCAPPED), shape, picture);
    manager->ReleaseData(data);
    if (!ready)
        return false;

    // _InsertSoma is given no place and works at the caret, which therefore goes to the central
    // topic first.
    CPlvTopicPos2 central;
    central._GetNervePos()._Set(m_root, head, 0);
    central._SetCaretBeginList();
    m_range._SetTopicPos(&central, kPlaceFresh);
    if (!_InsertSoma(0, PLVCTRLID_PICTURE, picture.GetInterface(), 0))
        return false;
    // The new item is looked up through the caret, which the insertion leaves on it.
    const CPlvNervePos& at = m_range._GetTopicPos()->_GetNervePos();
    CPlvSomaComponent* item = at._GetNeuron() != nullptr ? at._GetNeuron()->_GetSomaAt(at._GetIndex()) : nullptr;
    auto* made = item != nullptr ? dynamic_cast<CPlvSomaPicture*>(item->_GetSoma()) : nullptr;
    if (made == nullptr)
        return true;
    // This mark is what _IsSinglePictureTemp looks for when this map later serves as the source of
    // a paste.
    made->_SetClipboardTemp(true);
    return _ChangeSomaShape(0, item, shape.GetInterface(), -1);
}
