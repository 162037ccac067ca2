// The editing controller of a view, or of a sheet without a view: the one object
// through which a map is changed. Commands are bound to one.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/edit/IPlvMarkerCore.h"
#include "foundation/IUnknown.h"
#include "foundation/KwzSlot.h"
#include "params/PlvHostIds.h"

class CPlvCharStyleSet;
class CPlvCtrl;
class CPlvFieldCtrl;
class CPlvList;
class CPlvListPos;
class CPlvNerve;
class CPlvNervePos;
class CPlvNeuron;
class CPlvRootNerve;
class CPlvSomaComponent;
class CPlvUpdateCtx;
struct _GUID;
struct tagPLVNERVEPOS;
struct tagRECT;
class IKwzParameterSet;
class IPlvEngine;
class IPlvMapMasterManager;
class IPlvCharShapeHandler;
class IPlvNeuronShapeHandler;
class IPlvParaShapeHandler;
class IPlvRangeTagShapeHandler;
class IPlvSignManagerHandler;
class IPlvSortManager;
class IPlvSomaShapeHandler;
class IPlvSomaInfoObserver;
class IPlvTaskInfoObserver;
class IPlvTopicInfoObserver;
class IPlvUndoManager;
class IPlvSheet;
class IPlvBook;
class IPlvView;
class IPlvRange;
class IPlvFindnReplace;
class IPlvScan;
class IPlvTextPosInfo;
class IPlvTopicPosInfo;
class IPlvSoma;
struct tagPLVTEXTPOS;

class IPlvMarker : public IUnknown, public IPlvMarkerCore {
public:
    // The one reference count of the controller, which both bases give back.
    uint64_t Release() override = 0;

    // The operations keep their slot order: callers of other builds reach them by place.

    // The engine the controller belongs to.
    IPlvEngine* _GetEngine() override = 0;
    // The sheet it edits; null for a controller without a sheet.
    IPlvSheet* _GetSheet() override = 0;
    // The book of that sheet; null without a sheet.
    virtual IPlvBook* _GetBook() = 0;
    // The controller's view; null for a controller without a view.
    IPlvView* _GetView() override = 0;
    // One of the PLV_MARKER_ kinds.
    int _GetMarkerType() override = 0;
    // The central topic of the map; null without a map.
    virtual CPlvNeuron* _GetHeadNeuron() { return nullptr; }
    // The first and last control of the map's control chain, the links brought up to
    // date first; null without a map.
    virtual CPlvCtrl* _GetFirstCtrl() { return nullptr; }
    virtual CPlvCtrl* _GetLastCtrl() { return nullptr; }
    // The selection and caret; every controller has one.
    IPlvRange* _GetRange() override = 0;
    // The controller's walk over the text of its map; null when it has none.
    IPlvScan* _GetScan() override { return nullptr; }
    // Find and replace, made on first request; null when it cannot be made.
    virtual IPlvFindnReplace* _GetFindReplaceMgr() { return nullptr; }
    // A new information object about the saved text (topic) position, resolved on the
    // controller's map and holding one reference for the caller; null when the record
    // does not resolve.
    virtual IPlvTextPosInfo* _CreateTextPosInfo(const tagPLVTEXTPOS*) { return nullptr; }
    virtual IPlvTopicPosInfo* _CreateTopicPosInfo(const tagPLVNERVEPOS*) { return nullptr; }
    // The master manager of the map's sheet; null without one.
    virtual IPlvMapMasterManager* _GetMapMasterManager() { return nullptr; }
    // The character and paragraph shape handlers, made on first use; null when none.
    virtual IPlvCharShapeHandler* _GetCharShapeHandler() { return nullptr; }
    virtual IPlvParaShapeHandler* _GetParaShapeHandler() { return nullptr; }
    // The presentation handlers of topic shapes, branch lines, pictures, boundaries and
    // relationships, made on first use; null when none can be made.
    virtual IPlvNeuronShapeHandler* _GetDrawShapeHandler() { return nullptr; }
    virtual IPlvNeuronShapeHandler* _GetFiberShapeHandler() { return nullptr; }
    virtual IPlvSomaShapeHandler* _GetPictureShapeHandler() { return nullptr; }
    virtual IPlvSomaShapeHandler* _GetBoundaryShapeHandler() { return nullptr; }
    virtual IPlvSomaShapeHandler* _GetRelationshipShapeHandler() { return nullptr; }
    // The observers of the selected topics', boundaries', relationships' and pictures'
    // values, made on first use; null when the controller has none.
    virtual IPlvTopicInfoObserver* _GetTopicInfoObserver() { return nullptr; }
    virtual IPlvSomaInfoObserver* _GetBoundaryInfoObserver() { return nullptr; }
    virtual IPlvSomaInfoObserver* _GetRelationshipInfoObserver() { return nullptr; }
    virtual IPlvSomaInfoObserver* _GetPictureInfoObserver() { return nullptr; }
    // The observer of the selected topics' task information, likewise.
    virtual IPlvTaskInfoObserver* _GetTaskInfoObserver() { return nullptr; }
    // The controller's sign manager handler, made on the first call and kept for the
    // controller's life; null (last error 2) when it cannot be made.
    IPlvSignManagerHandler* _GetSignManagerHandler() override = 0;
    // The map holds nothing the user made: with a sheet, the sheet is unmodified and its
    // map empty; without, the map is a central topic alone, unchanged.
    virtual bool _IsBlankMap() { return false; }

    // ---- The sheet's look -----------------------------------------------------------------
    // The theme colour scheme id of the controller's sheet; 0 without a sheet.
    virtual uint32_t _GetThemeColorID() { return 0; }
    // The sheet's theme colour scheme read into the set (set type 513); applied from a set
    // of that type as one undoable change (with test only whether it could). False
    // without a sheet.
    virtual bool _GetThemeColor(IKwzParameterSet*) { return false; }
    virtual bool _SetThemeColor(signed char, IKwzParameterSet*) { return false; }
    // The sheet's background drawing shape read into the set (set type
    // PLVSET_SHAPE); false without a set, for a set of another type, or when
    // the controller has no sheet background to read.
    bool _GetBackgroundShape(IKwzParameterSet*) override { return false; }
    // The set applied to the sheet's background as one undoable change; with test only
    // answers whether it could. A set that changes nothing answers true and records
    // nothing. False without a set, for a set of another type, or when the controller has
    // no sheet background to change.
    bool _SetBackgroundShape(bool, IKwzParameterSet*) override { return false; }

    // ---- Whole topics and their items -------------------------------------------------------
    // Each one undoable change with a test flag first (set: only answers whether it could
    // run). A controller without topic editing answers false (null).
    // Inserts a topic of the insertion kind (PLV_INSERTTOPIC_*) relative to the caret
    // topic, initialised from the topic set (or null); the caret goes to its title.
    virtual bool _InsertTopic(signed char, int, IKwzParameterSet*) { return false; }
    // Inserts an attached item of the control id, initialised from the set (or null), on
    // the caret topic as one undoable change, the caret moving onto it unless keepCaret
    // is set. False when it could not.
    virtual bool _InsertSoma(signed char, uint32_t, IKwzParameterSet*, signed char) { return false; }
    // A new parent above the caret topic, or above every selected topic (one per parent).
    virtual bool _InsertParentTopic(signed char, IKwzParameterSet*) { return false; }
    // Deletes the caret topic (or the selected ones), its ordinary children moved out to
    // follow it.
    virtual bool _DeleteTopicKeepChildren(signed char) { return false; }
    // Exchanges the caret topic with its next (non-zero direction) or previous sibling.
    virtual bool _SwapSiblingTopic(signed char, signed char) { return false; }
    // Moves the topic with its branch relative to the target (PLV_MOVETOPIC_*), giving it
    // the new kind on the way (-1 keeps its kind; a floating topic only stands among the
    // central topic's children, and no move makes a callout).
    virtual bool _MoveTopic(signed char, CPlvNeuron*, CPlvNeuron*, int, int = -1) { return false; }
    // The note a topic has while the user writes one it did not have: made and removed
    // without an undo step of its own.
    virtual bool _InsertTemporaryNote(CPlvNeuron*) { return false; }
    virtual bool _RemoveTemporaryNote(CPlvNeuron*) { return false; }

    // ---- Text editing at the caret ----------------------------------------------------------
    // Each takes a test flag first: set, it only answers whether the edit could be made
    // and changes nothing; clear, it makes the edit, records its undo items and answers
    // whether it did. A controller without text editing answers false to all of them.
    // Inserts the control of the id, or the character the id names (a tab for 9).
    virtual bool _InsertCtrl(bool, uint32_t, IKwzParameterSet*) { return false; }
    // Inserts a new control of the id (32 or more) at the caret and answers it; null for
    // a control code or on failure, any non-null value when testing.
    virtual CPlvCtrl* _InsertNewCtrl(bool, uint32_t, IKwzParameterSet*) { return nullptr; }
    // Types length characters of the text (-1: up to its terminating zero); control
    // characters in it are dropped.
    virtual bool _InputText(bool, const wchar_t*, int64_t) { return false; }
    // Writes length characters of the text (-1: up to its terminating zero) over the
    // selection or from the caret: a signed count other than 0 overwrites that many
    // characters (-1 the selection, which may span paragraphs); 0 replaces a selection
    // within one paragraph. Tabs, line breaks and the two fixed spaces stay controls.
    virtual bool _ReplaceText(bool, const wchar_t*, int64_t, signed char) { return false; }
    // Splits the paragraph at the caret with the break flags (0 a plain paragraph end).
    virtual bool _InsertBreak(bool, uint32_t, IKwzParameterSet*) { return false; }
    // The delete key (backward: the backspace key): the selection, or without one the
    // character after (before) the caret.
    virtual bool _DeleteInText(bool, bool) { return false; }

    // ---- Deleting ---------------------------------------------------------------------------
    // Deletes the topic or item of the control; the selected topics; the selected
    // boundaries or relationships.
    virtual bool _DeleteCtrl(signed char, CPlvCtrl*) { return false; }
    virtual bool _DeleteSelTopics(signed char) { return false; }
    virtual bool _DeleteSelSomas(signed char) { return false; }
    // A container of the map's chain holds a topic with the instance GUID (never the
    // null GUID).
    virtual bool _ExistTopicWithID(const _GUID&) { return false; }

    // ---- Topics and items, continued --------------------------------------------------------
    // The caret topic's text given its topic master's character and paragraph shapes.
    virtual bool _ResetTopicTextShape(CPlvNeuron*) { return false; }
    // A topic near the given one at its level and kind, forward or back; null when none.
    virtual CPlvNeuron* _GetNearTopic(CPlvNeuron*, signed char) { return nullptr; }
    // Reads or changes the drawing shape of a topic (the present type's) or an item.
    virtual bool _GetSomaShape(CPlvCtrl*, IKwzParameterSet*, int) { return false; }
    virtual bool _ChangeSomaShape(signed char, CPlvCtrl*, IKwzParameterSet*, int) { return false; }

    // ---- Controls and their lists -----------------------------------------------------------
    // The control's properties read into the set.
    virtual bool _GetCtrlProperty(CPlvCtrl*, IKwzParameterSet*) { return false; }
    // Applies the set to the control as one undoable change and answers whether the
    // control took it; with test set only answers whether it could.
    bool _SetCtrlProperty(bool test, CPlvCtrl* ctrl, IKwzParameterSet* set) override = 0;
    // The properties of the text list at the caret read into the set; applied from it as
    // one undoable change (with test set only whether they could be).
    virtual bool _GetListProperty(IKwzParameterSet*) { return false; }
    virtual bool _SetListProperty(bool, IKwzParameterSet*) { return false; }
    // Creates (create set) or removes the control's text list of the index as one
    // undoable change; with test set only whether the control can.
    virtual bool _MakeCtrlList(bool, CPlvCtrl*, int32_t, bool) { return false; }
    // Puts the caret at the start of the control's text list of the index, in text
    // editing; with test set only answers whether the control has that list.
    virtual bool _MoveToList(bool, CPlvCtrl*, int32_t) { return false; }
    // Runs the numbered shape-object command on the selected shape objects as one undoable
    // change; with test only whether it could run.
    virtual bool _ShapeObjectCommand(signed char, uint32_t) { return false; }

    // ---- Map-wide layout and formatting -----------------------------------------------------
    // The map emptied, the paginate-all undo item, pagination of the map or the caret's
    // list, a suspended layout resumed, growth split, manual positions cleared. A
    // controller without them answers false.
    virtual bool _ClearMap() { return false; }
    virtual bool _RecordPaginateAll() { return false; }
    virtual bool _Paginate(signed char) { return false; }
    virtual bool _ResumeMapping() { return false; }
    virtual bool _SetGrowthSplit(CPlvNeuron*, signed char) { return false; }
    virtual bool _ResetTopicPositions(signed char) { return false; }

    // ---- Undo of the selection and fields ---------------------------------------------------
    // Records the selection as an undo item unless the step's head already is one; true
    // without an undo manager or a selection.
    virtual bool _RecordSelection() { return true; }
    // Writes again the result of every field of the map whose kind's id is kind (all
    // kinds for 0xFFFFFFFF) for the update mode and argument; false at the first field
    // whose result could not be written.
    bool _UpdateFields(uint32_t, uint32_t, uint32_t) override { return false; }
    // The same for one field control; false for any other control.
    virtual bool _UpdateField(CPlvCtrl*, uint32_t, uint32_t) { return false; }
    // A heap copy of the field's result text that the caller frees; null for a field in no
    // text or when memory runs out.
    virtual wchar_t* _GetFieldText(CPlvFieldCtrl*) { return nullptr; }
    // Replaces the field's result text (length -1: up to the terminating zero); false for a
    // field in no text or a length that cannot be taken.
    virtual bool _SetFieldText(CPlvFieldCtrl*, const wchar_t*, int64_t) { return false; }

    // ---- Pasting and controllers of one map -------------------------------------------------
    // Readies the controller for content of the kind (0 text, 1 items, 2 topics, 3 a new
    // floating topic): ends or reshapes the current editing; with test only whether it can.
    virtual bool _PrepareEdit(bool, uint32_t) { return false; }
    // The flag word (PLV_MARKER_FLAG_*).
    virtual uint32_t _GetMarkerFlags() { return 0; }
    virtual void _SetMarkerFlags(uint32_t) {}
    // A new temporary controller (kind PLV_MARKER_CHILD) on the same sheet and map with
    // this one as its parent, holding one reference for the caller; null when it cannot
    // be made.
    virtual IPlvMarker* _CreateChildMarker() { return nullptr; }
    // Pastes the content of another controller's map (the source's selection, as the
    // flags say) into this controller's map; false when nothing was pasted, and for a
    // source on the same map.
    virtual bool _PasteFrom(uint32_t, IPlvMarker*) { return false; }
    // Takes over the source's selection and caret; false for a source on another map.
    virtual bool _CopySelectionFrom(IPlvMarker*) { return false; }
    // Keeps the later operations in their slots; answers 0.
    virtual int32_t _Reserved82() { return 0; }
    // What the controller's map holds, as a paste sees it: 1 the central topic carries
    // items besides its title (unless skipItems), 0 its title has text, 2 it has child
    // topics, -1 nothing.
    virtual int _GetMapContentKind(signed char) { return -1; }
    // The central topic holds its title and one picture, the clipboard's temporary one.
    virtual bool _IsSinglePictureTemp() { return false; }
    // The central topic's one item besides its title; null otherwise.
    virtual IPlvSoma* _GetSingleSoma() { return nullptr; }
    // The range-tag handler of kind 2, 129 or 130, made on first use; null for any other
    // kind and when it cannot be made.
    virtual IPlvRangeTagShapeHandler* _GetRangeTagShapeHandler(uint32_t) { return nullptr; }
    // The sort manager, made on first request; null when it cannot be made.
    virtual IPlvSortManager* _GetSortManager() { return nullptr; }
    // Keeps the later operations in their slots; answers 0.
    virtual int32_t _Reserved88() { return 0; }
    // The same as _MoveToList for the control's list after / before the one holding the
    // saved position.
    virtual bool _MoveToNextList(bool, CPlvCtrl*, const tagPLVTEXTPOS*) { return false; }
    virtual bool _MoveToPrevList(bool, CPlvCtrl*, const tagPLVTEXTPOS*) { return false; }

    // ---- Shape objects ----------------------------------------------------------------------
    // Applies the set to a generic shape object as one undoable change, its drawing kept
    // where it stood on the page (moved only by a change of offsets the set makes). False
    // for any other control, one not placed, or when the set is refused.
    virtual bool _SetShapeObjectProperty(CPlvCtrl*, IKwzParameterSet*, signed char) { return false; }
    // Nudges the drawings of the selected generic shape objects (commands 40528 to 40531:
    // left, right, up, down) by a fifth of a millimetre, never past the page's text area
    // or paper, as one undoable change. The set is the scratch of the objects' properties
    // and is left empty. False for another command or without a set.
    virtual bool _SetSelShapeObjectProperty(IKwzParameterSet*, uint32_t) { return false; }

    // ---- The map's picture and what the view shows ------------------------------------------
    // The map's picture and its size (an empty size without one); topics marked for
    // re-layout (depth 0 the topic, 1 with its children, -1 its branch; no topic: the
    // whole map).
    virtual bool _DrawThumbnail(const wchar_t*, int32_t, int32_t, int32_t, int32_t, int32_t) { return false; }
    virtual bool _DrawPageThumbnail(const wchar_t*, int32_t, int32_t) { return false; }
    virtual void _GetThumbnailSize(int32_t* width, int32_t* height)
    {
        *width = 0;
        *height = 0;
    }
    virtual void _InvalidateTopics(CPlvNeuron*, int32_t) {}
    // Expands the collapsed ancestors of the caret topic.
    virtual bool _RevealCaretTopic() { return false; }
    // Whether the item is shown in the controller's view.
    virtual bool _IsSomaShown(IPlvSoma*) { return false; }
    // The item's rectangle, placed where the layout put it beside its topic, in pixels of
    // the sheet's map view; only the controller of a view answers.
    virtual bool _GetSomaRect(CPlvCtrl*, tagRECT*) { return false; }
    // The topic's rectangle, moved by its offset, in view coordinates of the sheet's first
    // view; false for a null topic or when the controller cannot tell.
    virtual bool _GetTopicRect(CPlvNeuron*, tagRECT*) { return false; }

    // ---- Handlers, live preview and the selection picture -----------------------------------
    // The property handlers of a mask of PLV_HANDLERMASK_ bits (other bits are
    // ignored): made when missing (false at the first that cannot be made); whether one
    // made has changed what the user interface shows; its changed marks cleared.
    virtual bool _PrepareHandlers(uint32_t) { return true; }
    virtual bool _IsHandlersChange(uint32_t) { return false; }
    virtual void _ClearHandlersChange(uint32_t) {}
    // Non-zero pauses live preview once more, zero takes one pause back; answers the
    // argument. The count never goes below 0.
    virtual signed char _PauseLivewPreview(signed char pause) { return pause; }
    virtual int32_t _GetPauseCountLivewPreview() { return 0; }
    // Begins (begin non-zero) or ends a picture of the selected topics: beginning marks
    // what the picture shows and writes it to the file (null: a new temporary picture
    // file whose number the controller keeps); ending takes the marks back and removes
    // the kept temporary file. False when there is nothing to take or the picture could
    // not be written.
    virtual bool _SnapshotSelection(signed char, const wchar_t*) { return false; }
    // The number of the kept temporary picture file; 0 for none.
    virtual uint64_t _GetClipboardTempImageFileNum() { return 0; }

    // ---- Members the lower layers call, after the slots --------------------------------------
    // The book has a document password; false without a sheet.
    virtual bool _IsEncrypt() = 0;
    // The book is held read-only, or the sheet is protected and the caret may not be
    // edited; false without a sheet.
    virtual bool _IsReadOnly() = 0;
    // The root branch container of the sheet's map; null without a sheet.
    CPlvRootNerve* _GetRootNerve() override = 0;
    // The sheet's undo manager; null without a sheet and while its recording is
    // suspended.
    IPlvUndoManager* _GetUndoManager() override = 0;
    // The top-level list of the list that holds the controller's position; null when
    // the position is in no list.
    CPlvList* _GetTopLevelList() override = 0;
    // Deletes the topic's item at the index (0 the main text box) as one undoable
    // change; false when nothing was deleted.
    bool _DeleteSoma(CPlvNerve* nerve, CPlvNeuron* topic, int32_t index) override = 0;
    // Whether caret moves stop on inline controls, for the caret-move flags: 0x2 asks
    // for stops, 0x4 for none; otherwise a controller without a view stops on them.
    virtual bool _GetMoveOnCtrl(uint32_t flags)
    {
        if ((flags & 0x2) != 0)
            return true;
        if ((flags & 0x4) != 0)
            return false;
        return _GetMarkerType() != PLV_MARKER_VIEW;
    }
    // Shows or hides the text caret; a controller without a caret ignores it.
    virtual void _EnableCaret(bool) {}
    // Hears of a change of the selection (update kind 2) or of the caret (kind 3, with the
    // placement flags); answers the update result the range passes on.
    virtual int32_t _OnUpdate(CPlvUpdateCtx*) { return 0; }
    // After the map was emptied: the selection dropped, the caret at the map's beginning,
    // the reference points and the paste flags (0x2, 0x4) cleared.
    virtual void _OnReset() {}
    // Repairs the controller, its view first, then its range, after a text edit of its
    // map (a PLVTEXTADJUST_ kind at the position, count cells); the engine calls it.
    virtual void _DoAdjusting(int, const CPlvListPos&, uint32_t) {}
    // The same after a topic edit (a PLVADJUST_ kind at the map position; the item
    // concerned or null).
    virtual void _DoAdjustingTopic(int, const CPlvNervePos&, CPlvSomaComponent*) {}
    // Copies the shape candidate that newly typed text takes into the set; false (the
    // set untouched) when there is none.
    bool _GetShapeCandidate(CPlvCharStyleSet*) override { return false; }
    // The topic or item of the controller's map with the numeric control id the
    // drawing library reports for a diagram; null for 0 or none.
    virtual CPlvCtrl* _FindCtrl(int64_t) { return nullptr; }
    // Copies the branch of the topic at the source position of the source's map (its item
    // for an index above 0) to the target position of this controller's map as the paste
    // flags say: after the topic given, else under the target position's topic; recorded
    // in this map's undo. The copies that head their copied branches are appended to
    // copied (may be null). False when nothing was copied, and for a source on this map.
    virtual bool _CopyTopicsFrom(uint32_t, IPlvMarker*, const CPlvNervePos&, const CPlvNervePos&, CPlvNeuron*,
                                 std::vector<CPlvNeuron*>*)
    {
        return false;
    }
    IPlvMarker* _AsMarker() final { return this; }
};

// A text paste (_PasteFrom) that is one of many runs: when the run brings no control, the
// map's control links and field numbers are left for _FinishBatchedTextPaste after the
// last run instead of being brought up to date after each, which walks the whole map.
inline constexpr uint32_t PLV_PASTE_BATCHED_RUN = 0x80000000u;

// Insertion kinds of _InsertTopic: the new topic as first or last child of the caret
// topic, as its next sibling (the last child of the central topic), as a floating topic
// of the central topic (offsets 0x4013/0x4014 of the set, else the view's floating insert
// place), as a callout (first child).
inline constexpr int PLV_INSERTTOPIC_FIRST_CHILD = 1;
inline constexpr int PLV_INSERTTOPIC_LAST_CHILD = 2;
inline constexpr int PLV_INSERTTOPIC_NEXT_SIBLING = 3;
inline constexpr int PLV_INSERTTOPIC_FLOATING = 4;
inline constexpr int PLV_INSERTTOPIC_CALLOUT = 5;

// Move types of _MoveTopic, relative to the target.
inline constexpr int PLV_MOVETOPIC_FIRST_CHILD = 0;
inline constexpr int PLV_MOVETOPIC_LAST_CHILD = 1;
inline constexpr int PLV_MOVETOPIC_BEFORE = 2;
inline constexpr int PLV_MOVETOPIC_AFTER = 3;

// Flag word bits: the controller goes with its sheet; its content is a block selection;
// a column definition came into its list with a paste; typed text changes the list
// without a text update of the view.
inline constexpr uint32_t PLV_MARKER_FLAG_SHEET_OWNED = 0x1;
inline constexpr uint32_t PLV_MARKER_FLAG_BLOCK = 0x2;
inline constexpr uint32_t PLV_MARKER_FLAG_COLDEF = 0x4;
inline constexpr uint32_t PLV_MARKER_FLAG_QUIET_TEXT = 0x8;

// Handler mask bits.
inline constexpr uint32_t PLV_HANDLERMASK_CHARSHAPE = 0x1;
inline constexpr uint32_t PLV_HANDLERMASK_PARASHAPE = 0x2;
inline constexpr uint32_t PLV_HANDLERMASK_DRAWSHAPE = 0x10;
inline constexpr uint32_t PLV_HANDLERMASK_FIBERSHAPE = 0x20;
inline constexpr uint32_t PLV_HANDLERMASK_PICTURESHAPE = 0x40;
inline constexpr uint32_t PLV_HANDLERMASK_BOUNDARYSHAPE = 0x80;
inline constexpr uint32_t PLV_HANDLERMASK_RELATIONSHIPSHAPE = 0x100;
inline constexpr uint32_t PLV_HANDLERMASK_TOPICINFO = 0x1000;
inline constexpr uint32_t PLV_HANDLERMASK_BOUNDARYINFO = 0x2000;
inline constexpr uint32_t PLV_HANDLERMASK_RELATIONSHIPINFO = 0x4000;
inline constexpr uint32_t PLV_HANDLERMASK_PICTUREINFO = 0x8000;

// Makes an editing controller of the kind for the sheet, view (or null) and parent (or
// null), bound to the engine and initialised, holding one reference for the caller;
// null when it cannot be made or initialised.
using PLVMARKERMAKER = IPlvMarker* (*)(IPlvSheet* sheet, IPlvView* view, IPlvEngine* engine, int kind,
                                       IPlvMarker* parent);

// The installed maker; null before the editing controller installs one.
struct PlvMarkerMaker : KwzSlot<PLVMARKERMAKER, PlvMarkerMaker> {};
