// The caret and selection of an editing controller: the edit mode (none, topic editing,
// text editing), at most one kind of selection kept by the manager of that kind, the
// caret and two reference points. The caret moves only through the placement members
// below, through a reset and through the repair after edits.
#pragma once

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "engine/model/nerve/CPlvNervePos.h"
#include "engine/model/nerve/CPlvTopicPos2.h"
#include "engine/select/IPlvRange.h"
#include "engine/select/position/CPlvTextPosInfo.h"
#include "engine/select/position/CPlvTopicPosInfo.h"
#include "engine/select/position/PlvMakeURC.h"
#include "engine/select/range/CPlvSelCtx.h"
#include "engine/select/range/CPlvSelMan.h"

class CPlvCtrl;
class CPlvSomaComponent;
class IPlvMarker;
class IPlvSoma;
class IPlvView;
class IPresentCanvas;
template <int Kind>
class CPlvNeuronSelMan;
class CPlvCtrlSelMan;

// The mode word: the edit mode in bits 0-2, the selection mode in bits 3-10 (its low four
// bits the kind, 0x10 the block bit); bits 11-15 are kept as they are.
inline constexpr uint16_t PLVRANGE_EDITMODE_MASK = 0x7;
inline constexpr uint32_t PLVRANGE_SELMODE_SHIFT = 3;
inline constexpr uint16_t PLVRANGE_SELMODE_MASK = 0x7F8;
inline constexpr uint32_t PLVRANGE_SELMODE_BLOCK = 0x10;

// Placement flags: the low byte 0xFF (PLV_CARET_NOTIFY_FRESH) places without comparing
// with the caret before; exactly 254 moves without taking the old caret object's marks
// off; 0x400 the caret entered another list; 0x1000 placed by topic.
inline constexpr uint32_t PLV_CARET_KEEP_MARKS = 254;
inline constexpr uint32_t PLV_CARET_OTHER_LIST = 0x400;
inline constexpr uint32_t PLV_CARET_BY_TOPIC = 0x1000;
// Record setter flags: extend the selection; the text caret at the object's text begin.
inline constexpr uint32_t PLVRANGE_REC_EXTEND = 0x1;
inline constexpr uint32_t PLVRANGE_REC_TEXT_BEGIN = 0x10;
// _SelectChildren flags: the whole branch; add without looking for existing records;
// collapsed branches too; plain topics only.
inline constexpr uint32_t PLVRANGE_CHILDREN_RECURSIVE = 0x1;
inline constexpr uint32_t PLVRANGE_CHILDREN_ADD = 0x2;
inline constexpr uint32_t PLVRANGE_CHILDREN_COLLAPSED = 0x4;
inline constexpr uint32_t PLVRANGE_CHILDREN_PLAIN = 0x8;

// The moves of the topic caret commands: to the central topic, the parent, a child, the
// previous sibling, the next and previous topic on the level, the first and last
// sibling, the previous and next topic in tree order, the previous and next topic or
// item.
enum {
    PLVTOPICMOVE_CENTRAL,
    PLVTOPICMOVE_PARENT,
    PLVTOPICMOVE_CHILD,
    PLVTOPICMOVE_SIBLING_PREV,
    PLVTOPICMOVE_SIBLING_NEXT_LEVEL,
    PLVTOPICMOVE_SIBLING_PREV_LEVEL,
    PLVTOPICMOVE_SIBLING_BEGIN,
    PLVTOPICMOVE_SIBLING_END,
    PLVTOPICMOVE_PREV,
    PLVTOPICMOVE_NEXT,
    PLVTOPICMOVE_PREV_POS,
    PLVTOPICMOVE_NEXT_POS,
};

class CPlvRange : public IPlvRange {
public:
    explicit CPlvRange(IPlvMarker* marker);
    virtual ~CPlvRange();
    CPlvRange(const CPlvRange&) = delete;
    CPlvRange& operator=(const CPlvRange&) = delete;

    // The range lives as long as its controller: it is never converted and its count is
    // not kept.
    PRESULT QueryInterface(const _GUID&, void** object) override;
    uint64_t AddRef() override { return 1; }
    uint64_t Release() override { return 1; }

    IPlvMarker* _GetMarker() const { return m_marker; }
    CPlvTopicPos2* _GetTopicPos() override { return &m_caret; }
    CPlvListPos2* _GetPos() override { return &m_caret._GetListPos(); }
    CPlvNeuron* _GetNeuron() override;
    // The kind word (capability mask) of the caret's text list; false without one.
    bool _GetCaretListKind(uint32_t* kind) override;
    // The control of record index of a control selection; -1: the only one selected.
    CPlvCtrl* _GetSelectedCtrl(int32_t index) override;
    // The number of selected items (a text selection's visible ones); 0 without a
    // selection.
    int32_t _GetSelCount() const;
    CPlvTopicPos2& _GetRefPoint(int index) { return m_refPoints[index & 1]; }
    CPlvTextPosInfo* _GetTextPosInfo() { return &m_textPosInfo; }
    CPlvTopicPosInfo* _GetTopicPosInfo() { return &m_topicPosInfo; }

    // ---- Modes ------------------------------------------------------------------------
    uint32_t _GetEditMode() const { return m_mode & PLVRANGE_EDITMODE_MASK; }
    uint32_t _GetSelectionMode() const { return (m_mode & PLVRANGE_SELMODE_MASK) >> PLVRANGE_SELMODE_SHIFT; }
    uint32_t _GetEditMode() override { return std::as_const(*this)._GetEditMode(); }
    uint32_t _GetSelectionMode() override { return std::as_const(*this)._GetSelectionMode(); }
    // A change cancels the selection; leaving text editing closes it and commits its undo.
    void _SetEditMode(uint32_t mode);
    // False in text editing; otherwise topic editing.
    bool _EnterTopicEdit();
    // Stores the mode; entering a selection from text editing hides the caret, unless the
    // selection is a text block.
    void _SetSelectionMode(uint32_t mode);
    // Drops the selection and its manager; in text editing the caret shows again.
    void _CancelSelection(bool redraw);
    void _CancelSelection() override { _CancelSelection(true); }
    // Topic editing, no selection, the caret and the reference points cleared; nothing is
    // unselected.
    void _Reset() override;
    // Passes an update on to the manager, except the range's own kinds.
    void _OnUpdate(CPlvUpdateCtx* update);

    // ---- Managers ---------------------------------------------------------------------
    // With no selection, builds the manager of the kind (1, 4, 6, 7, 9); with one, answers
    // the current manager whatever its kind.
    CPlvSelMan* _CreateSelMan(uint32_t kind);
    // The manager while a selection of the kind (any with 0) is active.
    CPlvSelMan* _GetSelMan(uint32_t kind) const;
    CPlvTextSelMan* _GetTextSelMan(bool create);
    CPlvCtrlSelMan* _GetCtrlSelMan(bool create);
    CPlvNeuronSelMan<6>* _GetNeuronSelMan(bool create);
    CPlvSomaSelMan* _GetSomaBoundarySelMan(bool create);
    CPlvSomaSelMan* _GetRelationshipSelMan(bool create);

    // ---- Selecting objects ------------------------------------------------------------
    // A text selection starting at the caret; false for a mode of another kind.
    bool _BeginTextSelection(uint32_t mode);
    // By the control's id: a relationship, a boundary, or an inline control; false for
    // topics and other items.
    bool _SelectCtrl(CPlvCtrl* ctrl);
    bool _UnselectCtrl(CPlvCtrl* ctrl);
    bool _SelectRelationship(CPlvCtrl* item);
    bool _SelectInlineCtrl(CPlvCtrl* ctrl);
    bool _UnselectRelationship(CPlvCtrl* item);
    bool _UnselectInlineCtrl(CPlvCtrl* ctrl);
    // A boundary item; false for anything else.
    bool _SelectBoundary(CPlvCtrl* item);
    bool _UnselectBoundary(CPlvCtrl* item);
    // A topic (its own component) selects (unselects) that topic; false for anything else.
    bool _PickNeuron(CPlvCtrl* component);
    bool _UnselectNeuron(CPlvCtrl* component);
    // Adds the topic to the topic selection; an already selected topic becomes the base.
    bool _AddNeuronSel(CPlvNeuron* topic);
    // Selects the children of the topic in order (PLVRANGE_CHILDREN_ flags; with callouts
    // only, just the callout children); last receives the last topic visited. The branch
    // is walked with a work list, however deep. False when a selection fails.
    bool _SelectChildren(CPlvNeuron* topic, CPlvNeuron** last, uint32_t flags, bool calloutsOnly);

    // ---- Selecting topics by command ---------------------------------------------------
    // Without block, the topic; with block, the run of siblings from the anchor (the base
    // record, else the caret topic) to the topic, or the topic alone when the two are no
    // siblings, in block mode. An already selected topic only becomes the base. The caret
    // goes to the topic; false when a record cannot be stored.
    bool _SelectNeuron(bool block, CPlvNeuron* topic) override;
    // The topic's children, as _SelectChildren with the flags selects them (a collapsed
    // topic's only with PLVRANGE_CHILDREN_COLLAPSED), the caret on the last one; the topic
    // itself is not selected. Record 0 becomes the focused base.
    bool _SelectBranch(CPlvNeuron* topic, uint32_t flags);
    // With add, adds the topic to the topic selection (a topic of another map than the
    // selection's fails). Without, drops the selection and puts the caret on the topic in
    // topic editing, with focus marking it selected.
    bool _SetNeuronSelect(bool add, CPlvNeuron* topic, bool focus);
    // Whether a selected topic lies under another selected one.
    bool _IsNeuronSelectDuplicate();
    // Whether the topic (the control) itself is selected.
    bool _IsNeuronSelected(const CPlvNeuron* topic) const;
    bool _IsCtrlSelected(const CPlvCtrl* ctrl) const;
    // The topic of topic record index (-1: the base); null in other kinds or out of range.
    CPlvNeuron* _GetSelectedNeuron(int32_t index) const;
    // The item of boundary or relationship record index (-1: the base); null otherwise.
    IPlvSoma* _GetSelectedSoma(int32_t index) const override;
    // The caret's attached item; null when the caret is on no item.
    IPlvSoma* _GetCaretSoma() const;

    // ---- Reference points -----------------------------------------------------------------
    // With store, reference point index (0 or 1) takes the caret; without, the caret goes
    // back to a valid reference point's text place, dropping the selection, and the point
    // is cleared. False for a point that is not valid or an index other than 0 and 1.
    bool _SetRefPoint(bool store) { return _SetRefPoint(store, 0); }
    bool _SetRefPoint(bool store, int32_t index);
    // The information object of a valid reference point; null otherwise.
    CPlvTextPosInfo* _GetRefPointInfo() { return _GetRefPointInfo(0); }
    CPlvTextPosInfo* _GetRefPointInfo(int32_t index);
    // Clears reference point index, both with -1.
    bool _ClearRefPoint(int32_t index);
    // A reference point is valid while it has a tree and a text part in a top-level list
    // and lies at or after the caret there; one the caret has passed is cleared.
    bool _HasRefPoint(int32_t index);

    // ---- Walking a text selection ---------------------------------------------------------
    // The first handle of the text selection's records (forward from record 0, else back
    // from the last); index is left on its record. Null without a text selection.
    void* _GetFirstTextSel(int32_t* index, bool forward);
    // The range of record index at the handle, then the handle moves on, to the next
    // (previous) record's first handle after the record's last range; null past the end.
    // A range that ends at the start of a later paragraph ends on the paragraph end before.
    bool _GetNextTextSel(int32_t* index, void** handle, PLVTEXTSEL* range);
    bool _GetPrevTextSel(int32_t* index, void** handle, PLVTEXTSEL* range);
    bool _GetNextTextSel(int32_t* index, void** handle, tagPLVTEXTPOS* begin, tagPLVTEXTPOS* end);
    bool _GetPrevTextSel(int32_t* index, void** handle, tagPLVTEXTPOS* begin, tagPLVTEXTPOS* end);
    // The first text selection's ends, only in plain text selection mode (no block).
    bool _GetTextSelBounds(tagPLVTEXTPOS* begin, tagPLVTEXTPOS* end);

    // ---- The caret's place in its line ---------------------------------------------------
    // For a controller without a view, how far the text caret stands from the start of its
    // line, in engine units, as the layout places it; 0 with a view, or when the caret's
    // place cannot be validated.
    int32_t _GetCaretOffsetX() const;

    // ---- Character-relative lengths of the caret's list ------------------------------------
    int32_t _GetValueURC(int32_t value) const { return PlvGetValueURC(m_caret._GetListPos()._GetList(), value); }
    int32_t _MakeURC(int32_t length) const { return PlvMakeURC(m_caret._GetListPos()._GetList(), length); }

    // ---- Caret moves by command --------------------------------------------------------
    // Topic commands 33608-33621 move a copy of the caret and place the caret there,
    // extending a topic selection with bit 0 of flags or in block mode; text commands
    // 33664-33696 do the same in text, extending a text selection. Bit 1 (2) and bit 2 (4)
    // of flags ask for stops on inline controls or none; bit 3 is read by the next-word
    // move. False, the caret not moved, for other ids or when the move finds no place.
    bool _MoveTopicCaret(uint32_t flags, uint32_t id) override;
    bool _MoveTextCaret(uint32_t flags, uint32_t id) override;
    // The two halves of a topic move that others search for (the caret's arrow keys):
    // the selection prepared for the move (answers whether it extends), then the caret
    // moved to the found place with the update code as notify flags. The end answers true.
    bool _BeginTopicCaretMove(uint32_t flags);
    bool _EndTopicCaretMove(bool extend, const CPlvTopicPos2& pos, uint32_t notify);
    // The same for text moves: the begin decides the extension (bit 0 of flags set or
    // cleared) for the move's direction; the end places the caret at pos, made locatable
    // on a protected sheet for single steps (stops: on inline controls), extending the
    // selection within its list. False when the extension cannot reach pos.
    bool _BeginTextCaretMove(uint32_t& flags, int direction);
    bool _EndTextCaretMove(uint32_t flags, CPlvListPos2& pos, uint32_t notify, int direction, bool stops);

    // ---- Caret placement --------------------------------------------------------------
    // Moves the caret (null: leaves it) and tells the controller (update kind 3 with the
    // flags); answers the controller's result. In text editing places the text caret.
    int32_t _SetTopicPos(const CPlvTopicPos2* pos, uint32_t flags) override;
    int32_t _SetListPos(const CPlvListPos2* pos, uint32_t flags) override;
    // The same, extending or dropping the selection; an extension that would leave the
    // selection's list (container) does nothing.
    void _SetListPosEx(bool extend, const CPlvListPos2* pos, uint32_t flags);
    void _SetCaretPos(bool extend, const CPlvTopicPos2* pos, uint32_t flags);
    // Copies into the caret: the tree part; the text part (onto a caret stop); both.
    void _SetPosEx(const CPlvNervePos& pos);
    void _SetPosEx(const CPlvListPos2& pos);
    void _SetPosEx(const CPlvTopicPos2& pos);
    // The caret through saved records (null: notify only); false, nothing changed, for a
    // record that does not resolve in the map or names text of another object.
    bool _SetCaretTopicPos(uint32_t flags, const tagPLVTOPICPOS* record, uint32_t notify);
    bool _SetCaretNervePos(uint32_t flags, const tagPLVNERVEPOS* record, uint32_t notify);
    bool _SetCaretTextPos(uint32_t flags, const tagPLVTEXTPOS* record, uint32_t notify);
    void _GetCaretTopicPos(tagPLVTOPICPOS* record) const;
    void _GetCaretNervePos(tagPLVNERVEPOS* record) const;
    void _GetCaretTextPos(tagPLVTEXTPOS* record) const;

    // ---- Walking the selection ---------------------------------------------------------
    // The first record (forward from 0, else back from the last) of the manager of the kind
    // (0: any) that has an object; index is left on it. Null when none has one.
    void* _GetFirstSel(int32_t* index, uint32_t kind, bool forward);
    // Writes the piece of record index at the cursor, then moves on (back) to the next
    // record with an object; the cursor stays null past the end. False without a manager
    // of the kind or when the cursor holds nothing.
    bool _GetNextSel(int32_t* index, void** cursor, PLVTOPICSEL* piece, uint32_t kind);
    bool _GetPrevSel(int32_t* index, void** cursor, PLVTOPICSEL* piece, uint32_t kind);

    // ---- Copying, ordering, saving ------------------------------------------------------
    // Takes over the source's edit mode, caret and selection (records copied, their marks
    // drawn in this controller's view); false, the caret kept, when the records cannot
    // be copied.
    bool _Copy(CPlvRange& source);
    // A processing order of the records, without moving them: order receives the indices
    // 0 .. count-1 sorted, for a control selection by z-order, for a topic selection by
    // level and then topic id (ascending: shallow and older first); other kinds keep
    // the identity order. Nothing without a selection.
    void _SortCtrlSel(int16_t* order, bool ascending);
    void _SortNeuronSel(int16_t* order, bool ascending);
    // Selects the run of siblings between the anchor (the base record, with extend the
    // last record, without a topic selection the caret topic) and the target's topic.
    // Without extend the selection starts again; a target outside the anchor's siblings
    // is then selected alone, and with extend left as it is.
    bool _SelectNeuronRange(const CPlvTopicPos2& target, bool extend);
    // Writes the selection mode and the manager's records, or reads them back; loading
    // into a selection of another mode cancels that first. A record that no longer
    // resolves ends the restore through the stream layer's failure path.
    void _SerializeSelection(CKwzArchive& archive, bool storing) override;

    // ---- Repair after edits -----------------------------------------------------------
    // A text edit (PLVTEXTADJUST_ kinds): the caret, the reference points with text, then
    // the selection, cancelled when its manager cannot keep it.
    void _DoAdjusting(int kind, const CPlvListPos& at, uint32_t count);
    // A topic edit (PLVADJUST_ kinds): the same for the tree parts; a caret that changes
    // topic leaves text editing.
    void _DoAdjustingTopic(int kind, const CPlvNervePos& at);

    // ---- Marks and notifications --------------------------------------------------------
    // The selection shown on the canvas of a view: the selected mark of a topic or of its
    // item at index (0: the topic), on diagram number diagram; taking it off takes the
    // base mark off too. A picture item is shown hovered while it is selected, and a
    // topic losing its mark takes the hover off its selected picture. Nothing happens for
    // a null view, a view of a controller that is not a view's, or a component without
    // diagrams.
    virtual void _SetComponentSel(IPlvView* view, bool on, CPlvNeuron* topic, int32_t index, uint32_t diagram);
    // The base (focused) mark of the record's topic or item.
    virtual void _SetComponentBase(IPlvView* view, bool on, CPlvNeuron* topic, int32_t index, uint32_t diagram);
    // Whether diagram 0 of the topic or item is marked the base (selected and focused),
    // and whether it is marked selected; false for anything else.
    virtual bool _IsComponentBase(IPlvView* view, CPlvCtrl* ctrl);
    virtual bool _IsComponentShown(IPlvView* view, CPlvCtrl* ctrl);
    // Switches the canvas between one selected object and many.
    void _SetMultiSelect(IPlvView* view, bool on);
    // The caret's object marked (or unmarked) as selected in the view: the caret topic,
    // unless the caret is on a relationship or boundary, which are marked alone, and a
    // picture the caret is on as well.
    void _MarkCaretSel(IPlvView* view, bool on);
    // The caret's focus feedback in the view after a caret command, a placement or a
    // pointer selection: the caret topic marked selected and focused, a picture the caret
    // is on marked selected as well.
    virtual void _UpdateCaretFocus(IPlvView* view);
    // Pointer activation of the view: with toHead the caret goes to the start of the
    // central topic's text (notified as a change of place) and the central topic is drawn
    // unselected; without, the view leaves floating insertion and, with notify, the
    // caret's focus is drawn again and the controller hears of the caret. Nothing for a
    // view that is no controller's own.
    void _ResetFocus(IPlvView* view, bool toHead, bool notify);
    // Tells the controller that the selection changed, as a whole or as the context says.
    void _NotifySelection();
    void _NotifySelection(CPlvSelCtx& update);

protected:
    // Managers in place of the range's own (text 1, boundaries 7, relationships 9); null
    // leaves the range's.
    virtual std::unique_ptr<CPlvSelMan> _NewSelMan(uint32_t, std::vector<uint8_t>&) { return nullptr; }
    // Closing text editing (a growing text box re-measured and the like).
    virtual void _OnLeaveTextEdit(const CPlvTopicPos2&) {}
    // The move of a topic command on the position (PLVTOPICMOVE_ kinds, the child
    // selector as argument).
    virtual bool _RunTopicMove(int kind, int arg, CPlvTopicPos2& pos);

private:
    // With no selection, takes the caret topic's selected mark off the view.
    void _UnmarkCaretNeuron();
    // With no selection, takes the selected mark of a picture, relationship or boundary
    // the caret leaves off the view.
    void _UnmarkCaretSoma(CPlvSomaComponent* item);
    // Tells the controller's view whether a topic has the focus (the host's menus follow).
    void _SetFocusedTopic(bool on);
    // The topic selection's manager, a selection of another kind dropped first; null
    // when none can be made.
    CPlvNeuronSelMan<6>* _TakeNeuronSelMan();
    // One step of a text selection walk; a range ending at a later paragraph's start
    // ends on the paragraph end before it.
    bool _StepTextSel(int32_t* index, void** handle, PLVTEXTSEL* range, bool forward);
    bool _SelectSoma(uint32_t kind, CPlvCtrl* item);
    bool _UnselectSoma(uint32_t kind, CPlvCtrl* item);
    bool _IsExtending(uint32_t kind, bool extend) const;
    IPlvView* _GetMarkView() const;
    // The canvas of the view when it is the view of this controller, a view's controller;
    // null otherwise (a sheet's or a scratch controller draws nothing, and neither does
    // a controller whose view has left it).
    IPresentCanvas* _GetMarkCanvas(IPlvView* view) const;
    int32_t _Notify(int32_t kind, uint32_t flags);
    uint32_t _GetSelKind() const { return _GetSelectionMode() & 0xF; }

    IPlvMarker* m_marker;
    CPlvTopicPos2 m_caret;
    // Bound to the caret as it stands (the reference points' too); the range holds one
    // reference on each, so they live exactly as long as it does.
    BaseComObject<CPlvTextPosInfo> m_textPosInfo;
    BaseComObject<CPlvTopicPosInfo> m_topicPosInfo;
    CPlvTopicPos2 m_refPoints[2];
    BaseComObject<CPlvTextPosInfo> m_refPointInfo[2];
    uint16_t m_mode = 1;
    std::unique_ptr<CPlvSelMan> m_selMan;
    std::vector<uint8_t> m_selRecords;
};
