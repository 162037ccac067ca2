// The editing controller: the one object through which a map is changed. It owns the
// range (selection, caret, edit and selection modes), makes its helpers on first use,
// records undo through the sheet's undo manager and passes every change notification on
// to its range, its helpers and its view.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/edit/CPlvCharShapeHandler.h"
#include "engine/edit/CPlvParaShapeHandler.h"
#include "engine/edit/CPlvPictureShapeHandler.h"
#include "engine/edit/CPlvPresentShapeHandler.h"
#include "engine/edit/CPlvRangeTagShapeHandler.h"
#include "engine/edit/CPlvSomaInfoObserver.h"
#include "engine/edit/CPlvSomaShapeHandler.h"
#include "engine/edit/CPlvTaskInfoObserver.h"
#include "engine/edit/CPlvTopicInfoObserver.h"
#include "engine/edit/IPlvMarker.h"
#include "engine/edit/find/CPlvFindnReplace.h"
#include "engine/edit/sort/CPlvSortManager.h"
#include "engine/model/nerve/CPlvNerve.h"
#include "engine/model/tree/CPlvNeuronTree.h"
#include "engine/select/range/CPlvRange.h"
#include "engine/select/scan/CPlvScan.h"
#include "foundation/BaseComObject.h"
#include "foundation/CKwzRect.h"

class CKwzPara;
class CKwzParaPos;
class CKwzStringW;
class CPlvCharShape;
class CPlvCharStyleSet;
class CPlvFieldCtrl;
class CPlvLinkIndex;
class CPlvListPos;
class CPlvMarkerNerve;
class CPlvRangeTagShape;
class CPlvSheet;
class CPlvSignManagerHandler;
class CPlvSoma;
class IPlvSoma;
class IPlvMarkerView;
class CPlvTopicPos2;
class CPlvShapeObjectList;
class IPresentShapeCtx;
struct PLVTEXTSEL;
struct _GUID;

// _UpdateFields: the fields of every kind.
inline constexpr uint32_t PLVFIELD_ALL_KINDS = 0xFFFFFFFF;

class CPlvMarker : public BaseComObjectRoot, public IPlvMarker {
public:
    // The made object is a BaseComObject<CPlvMarker>; no reference is held yet.
    CPlvMarker();
    // The owned map and helpers go first; then the controller leaves its engine's list.
    ~CPlvMarker() override;
    CPlvMarker(const CPlvMarker&) = delete;
    CPlvMarker& operator=(const CPlvMarker&) = delete;

    // Binds the controller. Kind PLV_MARKER_NOVIEW makes a new map of its own, a central
    // topic alone, bound to a given sheet's settings (sheet and view stay null); a parent
    // shares its map and copies its range; otherwise the sheet's map with the caret at its
    // beginning.
    bool _Init(IPlvSheet* sheet, IPlvView* view, IPlvEngine* engine, int kind, IPlvMarker* parent);

    // ---- Fields -----------------------------------------------------------------------
    IPlvEngine* _GetEngine() override { return m_engine; }
    IPlvSheet* _GetSheet() override { return m_sheet; }
    // The sheet's book; null without a sheet.
    IPlvBook* _GetBook() override;
    IPlvView* _GetView() override { return m_view; }
    int _GetMarkerType() override { return m_kind & 0xF; }
    CPlvRange* _GetRange() override { return &m_range; }
    CPlvRootNerve* _GetRootNerve() override { return m_root; }
    CPlvCtrl* _FindCtrl(int64_t id) override;
    uint32_t _GetMarkerFlags() override { return m_flags; }
    void _SetMarkerFlags(uint32_t flags) override { m_flags = static_cast<uint16_t>(flags); }
    // The caret's text place and the caret; the top-level list of the caret's list.
    CPlvListPos* _GetPos() { return m_range._GetPos(); }
    CPlvTopicPos2* _GetTopicPos() { return m_range._GetTopicPos(); }
    CPlvList* _GetTopLevelList() override;

    // ---- Map queries ------------------------------------------------------------------
    // The central topic of the map.
    CPlvNeuron* _GetHeadNeuron() override;
    // The first and last control of the map's control chain, the links brought up to
    // date first.
    CPlvCtrl* _GetFirstCtrl() override;
    CPlvCtrl* _GetLastCtrl() override;
    // With a sheet, the sheet's own test (unchanged and empty); without, an empty map.
    bool _IsBlankMap() override;
    // A container of the map's chain holds a topic with the instance GUID (never the
    // null GUID).
    bool _ExistTopicWithID(const _GUID& guid) override;

    // A new information object holding one reference and its own copy of the saved
    // position resolved on this map; null (the object released) when the text record no
    // longer resolves. A stale topic record falls back to the map's beginning.
    CPlvTextPosInfo* _CreateTextPosInfo(const tagPLVTEXTPOS* record) override;
    CPlvTopicPosInfo* _CreateTopicPosInfo(const tagPLVNERVEPOS* record) override;
    // The master manager of the map's sheet; null for a map without a sheet.
    IPlvMapMasterManager* _GetMapMasterManager() override;

    // ---- Sheet state ------------------------------------------------------------------
    bool _IsReadOnly() override;
    bool _IsEncrypt() override;
    // The sheet's modified flag and the book's two-bit state; unmodified, state 0, and
    // nothing set without a sheet.
    void _IsSheetModified(signed char* modified, int* state);
    void _SetSheetModified(signed char modified, int state);

    // ---- Undo -------------------------------------------------------------------------
    // The sheet's undo manager; null without a sheet, while it replays a step and while
    // its recording is suspended.
    IPlvUndoManager* _GetUndoManager() override;
    // Opens an undo group, with withSelection recording the selection first; false (the
    // group closed again) when that recording fails.
    bool _BeginRecord(signed char withSelection);
    void _EndRecord();
    // Records the selection as a 'selt' item unless the step's head already is one; true
    // without an undo manager or a selection.
    bool _RecordSelection() override;

    // ---- Notifications and repair ------------------------------------------------------
    // The range, then (created helpers only, outside text editing for the shape helpers)
    // the handlers and observers, then for a view controller its view; answers the view's
    // result (0 without one).
    int32_t _OnUpdate(CPlvUpdateCtx* update) override;
    void _DoAdjusting(int kind, const CPlvListPos& at, uint32_t count) override;
    void _DoAdjustingTopic(int kind, const CPlvNervePos& at, CPlvSomaComponent* item) override;
    void _OnReset() override;
    // The found topic's mark taken off once the selection is no longer the match.
    void _DropFoundTopicMark();
    // The caret is drawn by the view: nothing to do here.
    void _InvalidateCaret() {}
    void _EnableCaret(bool) override {}

    // ---- Controllers of one map ---------------------------------------------------------
    // Takes over the source's selection and caret; false for a source on another map.
    bool _CopySelectionFrom(IPlvMarker* source) override;
    IPlvMarker* _CreateChildMarker() override;

    // ---- Helpers made on first use --------------------------------------------------------
    IPlvSignManagerHandler* _GetSignManagerHandler() override;

    // ---- The sheet's look, live-preview pause, selection picture (CPlvMarkerMapLook.cpp) --
    uint32_t _GetThemeColorID() override;
    bool _GetThemeColor(IKwzParameterSet* set) override;
    // A copy of the sheet's scheme takes the set and becomes the sheet's, recorded as
    // 'tclr'; a scheme the sheet refuses records nothing and invalidates nothing.
    bool _SetThemeColor(signed char test, IKwzParameterSet* set) override;
    bool _GetBackgroundShape(IKwzParameterSet* set) override;
    // A set that changes nothing of an empty shape answers true and records nothing.
    bool _SetBackgroundShape(bool test, IKwzParameterSet* set) override;
    // The context's specified formats onto a copy of the sheet's background, which becomes
    // the background, recorded as 'mbps'.
    bool _ChangeBackgroundShape(IPresentShapeCtx* context);
    // A resume at count 0 leaves the count at 0.
    signed char _PauseLivewPreview(signed char pause) override;
    int32_t _GetPauseCountLivewPreview() override { return m_previewPauseCount; }
    bool _SnapshotSelection(signed char begin, const wchar_t* fileName) override;
    // The picture marks of the topic's layout record of the view index, and the 0x10 mark
    // of its items that have one.
    void _MapSnapshotNeuron(CPlvNeuron* topic, signed char begin, signed char selected, uint32_t viewIndex);
    // Every selected topic's bounds in the view, with its items', united into rect;
    // false, rect untouched, when no selected topic has a layout record there.
    bool _GetSnapshotBounds(CKwzRect* rect, uint32_t viewIndex);
    // The picture of the selection's bounds written to the file through a new file beside
    // it that replaces it only once written (mode 1: the file is a temporary one this
    // controller made). False, the file as it was, when there is nothing to take or it
    // could not be written.
    bool _WriteSnapshotPicture(const wchar_t* fileName, uint32_t viewIndex, int mode);
    // The number of the clipboard picture file made for this controller's selection; 0
    // for none.
    uint64_t _GetClipboardTempImageFileNum() override { return m_clipboardImageFileNum; }
    void _SetClipboardTempImageFileNum(uint64_t number) { m_clipboardImageFileNum = number; }
    // The name of the clipboard picture file of the number into name (KWZ_MAX_PATH
    // characters); number 0 makes a new empty file under a free name. Answers the number,
    // 0 on failure.
    static uint64_t _GetClipboardTempImageName(uint64_t number, wchar_t* name);

    // ---- Shape-object commands (CPlvMarkerShapeObjects.cpp) ---------------------------
    // Runs the numbered command on the selected shape objects as one undo group; with
    // test only whether there is anything to run it on.
    bool _ShapeObjectCommand(signed char test, uint32_t id) override;
    // The selected shape objects the command takes, in selection order with the first
    // one last (the reference), into the list when one is given; the count, 0 when the
    // command cannot run on them.
    int64_t _CollectShapeObjects(uint32_t id, CPlvShapeObjectList* list);
    // The commands on the collected list; each records its own items.
    bool _ChangeShapeObjectZOrder(CPlvShapeObjectList& list, uint32_t id);
    bool _SetShapeObjectTextWrap(CPlvShapeObjectList& list, uint32_t id);
    bool _LockShapeObjects(CPlvShapeObjectList& list, uint32_t id);
    // Alignment to the reference's edge or middle, distribution between the outermost
    // two, a nudge by a fifth of a millimetre, a resize by a millimetre (never below one).
    bool _AlignShapeObjectsVert(CPlvShapeObjectList& list, uint32_t id);
    bool _AlignShapeObjectsHorz(CPlvShapeObjectList& list, uint32_t id);
    bool _DistributeShapeObjects(CPlvShapeObjectList& list, uint32_t id);
    // Every other object takes the reference's width, height or both through its control
    // properties ('ctpr'), in the units of its size settings.
    bool _SameSizeShapeObjects(CPlvShapeObjectList& list, uint32_t id);
    bool _NudgeShapeObjects(CPlvShapeObjectList& list, uint32_t id);
    bool _ResizeShapeObjects(CPlvShapeObjectList& list, uint32_t id);
    // The objects from to to (inclusive) of the list take their page rectangles (an
    // object without one stays), each one that moved recorded: 'soap' for a move, 'sops'
    // for a placement (position) or a resize (size, generic objects only). False only
    // when an item cannot be made.
    bool _MoveShapeObjectsToRects(int64_t from, int64_t to, CPlvShapeObjectList& list,
                                  const std::vector<std::optional<CKwzRect>>& rects, uint32_t id);
    bool _PlaceShapeObjectsAtRects(int64_t from, int64_t to, CPlvShapeObjectList& list,
                                   const std::vector<std::optional<CKwzRect>>& rects, uint32_t id);
    bool _SizeShapeObjectsToRects(int64_t from, int64_t to, CPlvShapeObjectList& list,
                                  const std::vector<std::optional<CKwzRect>>& rects, uint32_t id);
    // The selection steps to the next (or previous) unlocked object on the reference's
    // page, in the order the page stacks them, wrapping at the page's end; only with a
    // view.
    bool _SelectNextShapeObject(CPlvShapeObjectList& list, bool next);
    // Every locked shape object of the map; false when none was locked.
    bool _UnlockAllShapeObjects(CPlvShapeObjectList& list, uint32_t id);
    // The set through the control properties ('ctpr'), then a move of the offsets that is
    // left for the drawing to stand where it stood ('soap'); the flag is not used.
    bool _SetShapeObjectProperty(CPlvCtrl* ctrl, IKwzParameterSet* set, signed char flag) override;
    // Each drawing is moved through its object's properties ('ctpr'). The frame is the
    // page's text area, or the paper on an axis whose offset is measured from the paper
    // (vertically also from a paragraph the object does not flow with); a drawing nearer
    // its edge than a step moves up to it, one at the edge stays.
    bool _SetSelShapeObjectProperty(IKwzParameterSet* set, uint32_t id) override;

    // ---- Fields in text (CPlvMarkerFields.cpp) -------------------------------------------
    // The update mode word with the template bit: kept when set, else set for a book whose
    // path has the template extension (any case) and cleared otherwise.
    uint32_t _GetFieldUpdateMode(uint32_t flags);
    // Appends the text from from up to to (one list; a paragraph end as "\r\n", a tab as
    // "\t", other controls as nothing); false, the string as it was before the failing
    // run, when it cannot grow or the positions are in different lists.
    bool _GetRangeText(const CPlvListPos& from, const CPlvListPos& to, CKwzStringW& text);
    // Appends the count cells before the position, at most up to limit characters in all
    // (0: no limit); false when a limit is already reached, for a count reaching before
    // the paragraph, or when the string cannot grow (then unchanged).
    static bool _AppendBufText(CKwzStringW& text, const CKwzParaPos& pos, uint32_t count, uint32_t limit);
    // A heap copy of the field's result text that the caller frees; null for a field in no
    // text or when memory runs out.
    wchar_t* _GetFieldText(CPlvFieldCtrl* field) override;
    // Brings the map's control chain up to date.
    void _RefreshCtrlLinks();
    // After text pasted in batched runs (PLV_PASTE_BATCHED_RUN): the control chain brought
    // up to date, and with the paste mode in the flags the fields numbered again, as each
    // run would have left them.
    void _FinishBatchedTextPaste(uint32_t flags);
    // Clears the unmatched marks of the field begins and ends from first to last (null:
    // the head, the last paragraph); true when a paragraph holds a control of the mask.
    bool _ClearUnmatched(CPlvList* list, CKwzPara* first, CKwzPara* last, uint32_t mask);
    // False when the control's name is empty or another named control of the map has it.
    bool _IsUniqueCtrlName(CPlvCtrl* ctrl);
    // Evaluates the field for the mode and argument and writes a new result text between
    // its marks (control characters of the result dropped), then the result's style;
    // false when a text or style change fails. A field in no text answers true.
    bool _UpdateFieldResult(CPlvFieldCtrl* field, uint32_t mode, uint32_t argument);
    // _UpdateFieldResult with the template bit, for a field control; false for others.
    bool _UpdateField(CPlvCtrl* ctrl, uint32_t mode, uint32_t argument) override;
    // Every field of the map of the kind's id (PLVFIELD_ALL_KINDS: any), in the order of
    // the map's control chain; stops with false at the first failing field.
    bool _UpdateFields(uint32_t kind, uint32_t mode, uint32_t argument) override;
    // Every field whose end lies from from up to (endPara, endIndex) of from's list, as
    // a check after partner marks were flagged (check) or after an edit; views hear of an
    // update. False at the first failing field.
    bool _UpdateFieldsInRange(const CPlvListPos& from, CKwzPara* endPara, uint32_t endIndex, bool check);
    // Completes the field just inserted at begin: its end goes at after, or with
    // withSelection at the selection's later end (before the paragraph end when that end
    // starts a paragraph); the pair takes the map's next z-order and the field its result.
    bool _InsertFieldEnd(const CPlvListPos& begin, const CPlvListPos& after, bool withSelection,
                         const PLVTEXTSEL* selection);
    // Before the text from from up to (endPara, endIndex) is deleted: flags the partners
    // of its field marks as unmatched (the list's flags cleared first unless done) and
    // checks the fields whose ends it holds; done is set. Nothing without a sheet or while
    // the undo manager replays.
    void _MarkUnmatchedFields(bool* done, const CPlvListPos& from, CKwzPara* endPara, uint32_t endIndex);
    // Removes from the paragraphs first (null: head) to last (null: last) holding a control
    // of the mask the unmatched field marks and the named controls without a name;
    // recorded with mask 24 (field marks), unrecorded otherwise.
    bool _DeleteUnmatchedFields(CPlvList* list, CKwzPara* first, CKwzPara* last, uint32_t mask);
    // After a paste of the paragraphs: field marks without a partner and fields with a
    // name the map already has go, other controls lose such a name; nothing recorded.
    bool _RepairFields(CPlvList* list, CKwzPara* first, CKwzPara* last);
    // Replaces the field's result text (length -1: up to the terminating zero) and marks
    // the field dirty; false for a field in no text or a length that cannot be taken.
    bool _SetFieldText(CPlvFieldCtrl* field, const wchar_t* text, int64_t length) override;
    bool _ReplaceRangeText(const CPlvListPos& from, const CPlvListPos& to, const wchar_t* text, int64_t length);

    // ---- Controls and their lists (CPlvMarkerCtrls.cpp) ----------------------------------
    // The control's properties read into the set.
    bool _GetCtrlProperty(CPlvCtrl* ctrl, IKwzParameterSet* set) override;
    // Applies the set to the control, recorded as 'nepr' for a topic and 'ctpr' otherwise;
    // a refused set records nothing. A view controller's topic whose text look changed
    // (items 0x4001, 0x4002) asks its view for a user-interface refresh.
    bool _SetCtrlProperty(bool test, CPlvCtrl* ctrl, IKwzParameterSet* set) override;
    // The caret list's properties read into the set / applied from it, recorded as 'lspr'.
    bool _GetListProperty(IKwzParameterSet* set) override;
    bool _SetListProperty(bool test, IKwzParameterSet* set) override;
    // The caret at the begin of the control's list, in text editing: a topic's title (any
    // index), an item's first list, another control's sub list of the index.
    bool _MoveToList(bool test, CPlvCtrl* ctrl, int32_t index) override;
    // The caret at the begin of the control's list after / before the one that holds the
    // saved text position; false for a topic, at the last / first list, or when the
    // position does not resolve to one of the control's lists.
    bool _MoveToNextList(bool test, CPlvCtrl* ctrl, const tagPLVTEXTPOS* position) override;
    bool _MoveToPrevList(bool test, CPlvCtrl* ctrl, const tagPLVTEXTPOS* position) override;
    // Creates (create) or removes the control's text list of the index with undo ('mkcl'
    // after the removed list's text was deleted); a new list takes the caret. With test
    // only whether the control can.
    bool _MakeCtrlList(bool test, CPlvCtrl* ctrl, int32_t index, bool create) override;
    // Places an existing control object at the position, recorded as 'inc2'; the position
    // moves past it. The first form invalidates the layout first.
    bool _InsertCtrlEx(CPlvListPos* pos, CPlvCtrl* ctrl);
    bool __InsertCtrlEx(CPlvListPos* pos, CPlvCtrl* ctrl);
    // Records the 'inc2' item of the control just placed at the position.
    bool _RecordInsertCtrl(const CPlvListPos& pos);
    // Moves count cells of one paragraph (its end excluded) from from to before to,
    // recorded as 'mvtx'. Refused, nothing changed: a target at either end of the run or
    // inside it, in text the run holds, a count or place that splits a control or takes
    // the paragraph end. The first form invalidates the layout at both places first;
    // the third does not record.
    bool _MoveText(const CPlvListPos& from, uint32_t count, const CPlvListPos& to, uint32_t flags);
    bool __MoveText(const CPlvListPos& from, uint32_t count, const CPlvListPos& to, uint32_t flags);
    bool ___MoveText(const CPlvListPos& from, uint32_t count, const CPlvListPos& to, uint32_t flags);

    // ---- Attached items --------------------------------------------------------------------
    // The item of the topic at the index deleted with undo (_DoDeleteSoma).
    bool _DeleteSoma(CPlvNerve* nerve, CPlvNeuron* topic, int32_t index) override;

    // ---- Text property handlers and live preview (CPlvMarkerHandlers.cpp) --------------
    // ---- Scanning (CPlvMarkerScan.cpp) ------------------------------------------------
    // The controller's one scan object, made on first request and destroyed with the
    // controller; null when it cannot be made.
    IPlvScan* _GetScan() override;
    // The controller's find and replace, made on first request (null, last error 2, when
    // it cannot be made); a later request binds it to this controller again.
    CPlvFindnReplace* _GetFindReplaceMgr() override;
    bool _HasFindReplaceMgr() const { return m_findReplace != nullptr; }
    // Whether the range's text selection still is the last match the controller's find
    // selected; false before any find, which this never makes or binds anew.
    bool _SelectsFoundMatch() const;
    // A find selects its match as text, yet the user looks for the topic holding it: that
    // topic is marked selected in the view while the selection stays the match, and
    // unmarked (unless the range selects it itself) once it is not.
    void _MarkFoundTopic();

    // ---- Sorting ---------------------------------------------------------------------------
    // The sort manager, made on first request and kept for the controller's life; null
    // when it cannot be made.
    CPlvSortManager* _GetSortManager() override;

    // The handlers, made on first use and kept for the controller's life; null when one
    // cannot be made. The _Has tests never make one. (The full classes are included for
    // the covariant overrides of the controller interface's slots.)
    CPlvCharShapeHandler* _GetCharShapeHandler() override;
    CPlvParaShapeHandler* _GetParaShapeHandler() override;
    bool _HasCharShapeHandler() const { return m_charShapeHandler != nullptr; }
    bool _HasParaShapeHandler() const { return m_paraShapeHandler != nullptr; }
    // Over a mask of PLV_HANDLERMASK_ bits: makes the missing handlers (false at the
    // first that cannot be made); whether a made one has its changed mark; clears the
    // marks of the made ones.
    bool _PrepareHandlers(uint32_t mask) override;
    bool _IsHandlersChange(uint32_t mask) override;
    void _ClearHandlersChange(uint32_t mask) override;

    // ---- Range-tag handlers (CPlvMarkerRangeTags.cpp) -------------------------------------
    // The handler of kind 2, 129 or 130, one table entry each, made on first use and kept
    // for the controller's life; null for any other kind and when it cannot be made.
    CPlvRangeTagShapeHandler* _GetRangeTagShapeHandler(uint32_t kind) override;
    // The preview state of the view's canvas; only a view's controller has one.
    void _SetCanvasPreview(signed char on);
    // The character shape the caret's next typed text takes: the shape candidate's when
    // there is one, else the shape of the character before the caret. With language, the
    // caret character's language default is written there.
    uint32_t _GetCaretCharShapeID(uint32_t* language);
    CPlvCharShape* _GetCaretCharShape(uint32_t* language);
    // Drops the character handler's shape candidate, marking its set stale, and redraws
    // the caret.
    void _ClearShapeCandidate();
    // ---- Presentation handlers and observers (CPlvMarkerPresent.cpp) ----------------------
    // The topic-shape, branch-line, picture, boundary and relationship handlers, made on
    // first use and kept for the controller's life; null when one cannot be made. The _Has
    // tests never make one. Outside text editing they hear the updates after the text
    // handlers.
    CPlvDrawShapeHandler* _GetDrawShapeHandler() override;
    CPlvFiberShapeHandler* _GetFiberShapeHandler() override;
    CPlvPictureShapeHandler* _GetPictureShapeHandler() override;
    CPlvBoundaryShapeHandler* _GetBoundaryShapeHandler() override;
    CPlvRelationshipShapeHandler* _GetRelationshipShapeHandler() override;
    bool _HasDrawShapeHandler() const { return m_drawShapeHandler != nullptr; }
    bool _HasFiberShapeHandler() const { return m_fiberShapeHandler != nullptr; }
    bool _HasPictureShapeHandler() const { return m_pictureShapeHandler != nullptr; }
    bool _HasBoundaryShapeHandler() const { return m_boundaryShapeHandler != nullptr; }
    bool _HasRelationshipShapeHandler() const { return m_relationshipShapeHandler != nullptr; }
    // The observers of the selected topics, boundaries, relationships and pictures and
    // of the topics' task information, likewise.
    CPlvTopicInfoObserver* _GetTopicInfoObserver() override;
    bool _HasTopicInfoObserver() const { return m_topicInfoObserver != nullptr; }
    CPlvSomaInfoObserver<PLV_SELKIND_BOUNDARY>* _GetBoundaryInfoObserver() override;
    CPlvSomaInfoObserver<PLV_SELKIND_RELATIONSHIP>* _GetRelationshipInfoObserver() override;
    CPlvSomaInfoObserver<PLV_SELKIND_PICTUREINFO>* _GetPictureInfoObserver() override;
    bool _HasBoundaryInfoObserver() const { return m_boundaryInfoObserver != nullptr; }
    bool _HasRelationshipInfoObserver() const { return m_relationshipInfoObserver != nullptr; }
    bool _HasPictureInfoObserver() const { return m_pictureInfoObserver != nullptr; }
    CPlvTaskInfoObserver* _GetTaskInfoObserver() override;
    bool _HasTaskInfoObserver() const { return m_taskInfoObserver != nullptr; }

    // ---- Topic operations ------------------------------------------------------------------
    // Insertion kinds (PLV_INSERTTOPIC_*) relative to the caret topic; the set is a topic
    // set 538 or null. Test flags only answer whether the operation could run.
    bool _InsertTopic(signed char test, int kind, IKwzParameterSet* set) override;
    bool _InsertParentTopic(signed char test, IKwzParameterSet* set) override;
    bool _DeleteTopicKeepChildren(signed char test) override;
    // Non-zero direction swaps the caret topic with its next sibling, zero with its
    // previous one.
    bool _SwapSiblingTopic(signed char test, signed char direction) override;
    // Move types PLV_MOVETOPIC_* relative to the target.
    bool _MoveTopic(signed char test, CPlvNeuron* target, CPlvNeuron* moved, int type, int newKind = -1) override;
    CPlvNeuron* _GetNearTopic(CPlvNeuron* topic, signed char forward) override;
    bool _RevealCaretTopic() override;
    // Refuses a change that would nest topics deeper than a map may (PLV_MAX_TOPIC_LEVEL):
    // the refusal is reported and, in a view, its message shown in the view's window.
    // Answers false.
    bool _RefuseTooDeep();
    // The answer of a change of the topic tree; when it failed because the depth limit
    // refused a topic on the way (the count of refusals moved on from the one given), the
    // message is shown first.
    bool _AnswerTopicChange(bool done, uint64_t refusals);
    // The insertion without the slot's tests; out gets the new topic's position.
    bool _DoInsertTopic(CPlvTopicPos2* out, int kind, IKwzParameterSet* set);
    // The caret onto the topic, text caret at the start of its title.
    void _SetCaretTopic(CPlvNeuron* topic);
    // Inserts relative to the topic of pos, records 'into' and leaves pos on the new
    // topic with the caret part at the start of its title.
    bool _InsertTopicAt(CPlvTopicPos2* pos, int kind, IKwzParameterSet* set, void* coEdit);
    // The move with undo; newKind -1 keeps the moved topic's kind. A target inside the
    // moved topic's branch is refused with nothing recorded.
    bool _DoMoveTopic(CPlvNeuron* target, CPlvNeuron* moved, int type, int newKind);
    bool _DoSwapTopic(CPlvNeuron* first, CPlvNeuron* second);
    // The same swap for two positions of the caret's container, as the topic sort asks.
    bool _SwapSiblingTopics(CPlvNeuronTreeT::iterator first, CPlvNeuronTreeT::iterator second);
    // Moves the topic's children out to follow it, last child first so that they keep
    // their order; with ordinaryOnly it stops at the first child that is not ordinary.
    bool _MoveChildrenOut(CPlvNeuron* topic, signed char ordinaryOnly);
    // Deletes the topic at pos with undo and the clean-up of what ends at its branch.
    bool _DeleteTopic(CPlvTopicPos2* pos, signed char destroy);
    bool _DoDeleteTopic(CPlvTopicPos2* pos, signed char destroy, signed char withCalloutReferences);
    // Deletion without undo; adjusting mode 2 (removed) when adjustMode is non-zero.
    bool _DeleteTopicDirect(CPlvTopicPos2* pos, signed char adjustMode, signed char destroy);
    // What the delete-topic undo item runs: every position on the map hears of the
    // deletion, then the topic leaves the tree, its branch kept in branches (or freed
    // with the topic when branches is null).
    bool _DeleteNeuron(const CPlvNervePos& pos, CPlvNeuronTreeT* branches);
    // Expands the collapsed ancestors of the position's topic.
    bool _RevealTopic(CPlvTopicPos2* pos);
    // Readies the controller for content of the kind (0 text, 1 items, 2 topics, 3 a
    // new floating topic): ends or reshapes the current editing.
    bool _PrepareEdit(bool test, uint32_t kind) override;
    // ---- Text editing (CPlvMarkerText.cpp) ------------------------------------------------
    // Every change of characters: the cells change through the text list, every controller
    // and registered position of the map is told how the text moved, and one undo item is
    // recorded when there is an undo manager. A primitive takes the position by pointer and
    // leaves it after what it wrote.
    bool _InputText(bool test, const wchar_t* text, int64_t length) override;
    bool _ReplaceText(bool test, const wchar_t* text, int64_t length, signed char count) override;
    bool _InsertCtrl(bool test, uint32_t id, IKwzParameterSet* set) override;
    CPlvCtrl* _InsertNewCtrl(bool test, uint32_t id, IKwzParameterSet* set) override;
    // The candidate newly typed text takes, kept by the character shape handler: copied
    // into the set (false, the set untouched, without the handler); setting it makes the
    // handler unless the set is empty and there is none yet, and redraws the caret.
    bool _GetShapeCandidate(CPlvCharStyleSet* set) override;
    void _SetShapeCandidate(const CPlvCharStyleSet& set);
    // The shape of the caret's range tag of the record's type, -1 (false) without one.
    bool _GetCaretRangeTagShape(CPlvRangeTagShape* shape);
    // Inserts a control at the caret; out receives the place of the new control.
    bool _InsertCtrlAtCaret(CPlvListPos* out, uint32_t id, IKwzParameterSet* set);
    // One control at the position: an id of 32 or more names a registered class (a leading
    // one goes to the paragraph's buffer begin), a smaller one a control code; value is the
    // code's value (a field end's). The first form invalidates the layout first.
    bool _InsertCtrlEx(CPlvListPos* pos, uint32_t id, IKwzParameterSet* set, uint32_t value);
    bool __InsertCtrlEx(CPlvListPos* pos, uint32_t id, IKwzParameterSet* set, uint32_t value);
    // Replaces remove cells of one paragraph by insert characters (typing and single
    // deletes); without record nothing inside records.
    bool _InputTextBuf(bool record, CPlvListPos* pos, uint32_t remove, const wchar_t* text, uint32_t insert);
    bool __InputTextBuf(bool record, CPlvListPos* pos, uint32_t remove, const wchar_t* text, uint32_t insert);
    // Text that may hold tabs and paragraph ends (-1: up to the terminating zero); other
    // control codes are dropped.
    bool _InsertTextEx(CPlvListPos* pos, const wchar_t* text, int64_t length);
    // A run of printable characters with the shape candidate.
    bool _InsertText(CPlvListPos* pos, const wchar_t* text, uint32_t count);
    bool _InsertTextKeepCandidate(CPlvListPos* pos, const wchar_t* text, uint32_t count);
    // Writes the text over count characters from the position (-1: the first text
    // selection); link lets paragraph ends in the way be joined.
    bool _ReplaceTextEx(CPlvListPos* pos, const wchar_t* text, int64_t length, int64_t count, bool link);
    // The same within one paragraph, never joining.
    bool _ReplaceSelText(CPlvListPos* pos, const wchar_t* text, int64_t length, int64_t count);
    // Removes the tabs, line breaks and fixed spaces among the count characters from the
    // position and answers how many of the count are not to be overwritten.
    uint32_t _PrepareReplaceRange(const CPlvListPos& pos, uint32_t count, bool link);
    // The characters 9, 10, 13, 30 and 31 in the text.
    static uint32_t _CountCtrlChars(const wchar_t* text, uint32_t length);
    bool _ResizeReplaceBuf(CPlvListPos* pos, uint32_t cells, const wchar_t* text, uint32_t length);
    bool _OverwriteText(bool record, CPlvListPos* pos, uint32_t cells, const wchar_t* text, uint32_t length);
    // Deletes cells of one paragraph, recording the cells; the first form invalidates the
    // layout first.
    bool _DeleteTextBuf(CPlvListPos* pos, uint32_t cells);
    bool __DeleteTextBuf(CPlvListPos* pos, uint32_t cells);
    // The unrecorded delete: kind 0 plain, 1 the controls told and the cells blanked
    // first, 2 cells moved away.
    void _AdjDeleteTextBuf(const CPlvListPos& pos, uint32_t cells, int kind);
    void __AdjDeleteTextBuf(const CPlvListPos& pos, uint32_t cells, int kind);
    // Opens blank cells and tells the map; the third form keeps the paragraph's layout.
    bool _AdjInsertTextBuf(const CPlvListPos& pos, uint32_t cells);
    bool __AdjInsertTextBuf(const CPlvListPos& pos, uint32_t cells);
    bool ___AdjInsertTextBuf(const CPlvListPos& pos, uint32_t cells);
    // Tells every controller and registered position of the map of a text edit.
    void _SendAdjusting(int kind, const CPlvListPos& at, uint32_t count);

    // ---- Paragraphs (CPlvMarkerParas.cpp) ----------------------------------------------------
    bool _InsertBreak(bool test, uint32_t flags, IKwzParameterSet* set) override;
    // Splits at the position, which moves to the new paragraph's caret begin; the flag has
    // no effect.
    bool _SplitPara(CPlvListPos* pos, bool unused);
    bool __SplitPara(CPlvListPos* pos);
    // Joins the position's paragraph with the next; the position becomes the join point.
    bool _LinkPara(CPlvListPos* pos);
    bool __LinkPara(CPlvListPos* pos);
    // Deletes from the position up to (end paragraph, end index), across paragraphs.
    bool _DeleteText(CPlvListPos* pos, CKwzPara* endPara, uint32_t endIndex);
    bool __DeleteText(CPlvListPos* pos, CKwzPara* endPara, uint32_t endIndex);
    // Deletes the paragraphs first to last inclusive; records their insertion.
    bool _DeleteParas(CPlvList* list, CKwzPara* first, CKwzPara* last);
    bool _RecordInsertParas(CPlvList* list, CKwzPara* first, CKwzPara* last);
    // Takes one paragraph out of the list, keeping the columns right; destroys it with
    // destroy.
    void _DeletePara(CPlvList* list, CKwzPara* para, bool destroy);

    // ---- Map-wide layout and formatting (CPlvMarkerMapOps.cpp) -----------------------------
    // The caret topic's text takes its topic master's character and paragraph shapes;
    // false for any other topic.
    bool _ResetTopicTextShape(CPlvNeuron* topic) override;
    // Empties the map: the sheet's clear, or without a sheet the map reset and every
    // controller of it reset.
    bool _ClearMap() override;
    // Records the paginate-all item ('pgna') with the caret's map position.
    bool _RecordPaginateAll() override;
    // Paginates the caret's whole map, or without wholeMap the top-level list of the
    // caret's text (false without one).
    bool _Paginate(signed char wholeMap) override;
    // Lays a suspended map out again and refreshes the sheet's views; false when the
    // map's layout is not suspended.
    bool _ResumeMapping() override;
    // Splits the growth of the topic's siblings that grow sideways; with split set the
    // topic itself is taken out of a split.
    bool _SetGrowthSplit(CPlvNeuron* topic, signed char split) override;
    // Clears manual offsets and growth splits: every topic of the map (wholeMap), else
    // below the selected top-most topics or the caret topic, floating branches spared.
    bool _ResetTopicPositions(signed char wholeMap) override;
    bool _ResetBranchPositions(CPlvNerve* nerve, CPlvNeuron* topic);
    bool _ResetChildrenPositions(const CPlvNeuronTreeT::node_type* parent, IKwzParameterSet* set);
    // Marks the topic for re-layout, with depth 1 its children too, with -1 its whole
    // branch; without a topic every topic of the map but the central ones.
    void _InvalidateTopics(CPlvNeuron* topic, int32_t depth) override;
    void _InvalidateSubtree(const CPlvNeuronTreeT::node_type* parent, bool recursive);
    // The map's picture into the file, each side at most 1024 pixels; the same with the
    // page's content size at the resolution; the picture's size.
    bool _DrawThumbnail(const wchar_t* target, int32_t format, int32_t width, int32_t height, int32_t,
                        int32_t) override;
    bool _DrawPageThumbnail(const wchar_t* target, int32_t format, int32_t resolution) override;
    void _GetThumbnailSize(int32_t* width, int32_t* height) override;

    // ---- Attached items --------------------------------------------------------------------
    // Inserts an item of the control id at its place among the caret topic's items (one
    // per topic for pictures, text markers, resources, labels, bookmarks, comments,
    // hyperlinks, attachments and committed notes); keepCaret leaves the caret.
    bool _InsertSoma(signed char test, uint32_t kind, IKwzParameterSet* set, signed char keepCaret) override;
    // A temporary note: no undo step, the sheet's modified state left as it was.
    bool _InsertTemporaryNote(CPlvNeuron* topic) override;
    bool _RemoveTemporaryNote(CPlvNeuron* topic) override;
    // The drawing shape of a topic (of the present type, -1 counting as 0) or an item;
    // a topic's text box has none here.
    bool _GetSomaShape(CPlvCtrl* ctrl, IKwzParameterSet* set, int presentType) override;
    bool _ChangeSomaShape(signed char test, CPlvCtrl* ctrl, IKwzParameterSet* set, int presentType) override;
    // Whether the item is shown in this controller's view; false without a view in the
    // sheet's container.
    bool _IsSomaShown(IPlvSoma* item) override;
    // Rectangles in pixels of the sheet's map view (type 0); false without one, without
    // a window to measure against, and for an item that keeps no layout records.
    bool _GetTopicRect(CPlvNeuron* topic, tagRECT* rect) override;
    bool _GetSomaRect(CPlvCtrl* ctrl, tagRECT* rect) override;
    // usePosition keeps the item index already in out (an undo item inserting again).
    bool _DoInsertSoma(CPlvTopicPos2* out, uint32_t kind, IKwzParameterSet* set, signed char keepCaret,
                       signed char usePosition);
    // Inserts after the item of pos (existing: an item object to attach instead of a new
    // one) and leaves pos on it; a temporary note is recorded nowhere.
    bool _InsertSomaAt(CPlvTopicPos2* pos, uint32_t kind, IKwzParameterSet* set, signed char keepCaret,
                       signed char temporary, CPlvSomaComponent* existing);
    // Makes room for count items at the item of pos (after it with after set).
    bool _AdjInsertSomaBuf(signed char after, const CPlvTopicPos2* pos, uint32_t count);
    bool _SetNoteTemporary(CPlvTopicPos2* pos, signed char temporary);
    // A new note's text takes the typefaces and colours of its topic's title as the
    // engine's settings 38 and 39 ask.
    bool _CopyNoteTextStyle(CPlvSoma* note);
    // The deletion worker: connected callouts go with a relationship or boundary; a text
    // marker or resource that cannot let go of its signs stays, and the answer is false.
    bool _DoDeleteSoma(CPlvTopicPos2* pos, signed char temporary, signed char keep);
    // Deletion without undo; keep detaches the items instead of freeing them.
    bool _DeleteSomaDirect(CPlvTopicPos2* pos, uint32_t count, signed char keep);
    // What the delete-note undo item runs: every position hears of it, the item is
    // detached and kept by the caller.
    bool _DeleteSubSoma(const CPlvNervePos& pos);

    // ---- Relationship and callout clean-up ---------------------------------------------------
    // Marks every relationship that ends in the topic's branch, and with withCallouts in
    // the branches of the callout topics of that branch (followed on through theirs).
    void _UnmatchRelationshipsTo(CPlvNerve* root, CPlvNeuron* topic, signed char withCallouts);
    // Marks the callout items of the first topic that names the callout topic.
    void _UnmatchCalloutReferences(CPlvNerve* root, CPlvNeuron* calloutTopic);
    bool _UnmatchCalloutItems(CPlvNeuron* calloutTopic, CPlvNeuron* owner);
    // Marks the callouts connected to the boundary or relationship item; answers whether
    // any was.
    bool _UnmatchConnectedCallouts(CPlvSoma* item);
    // Deletes the callout topics the topic's callout items name, each after the callout
    // topics of its own branch.
    bool _DeleteCalloutTopics(CPlvNeuron* topic, signed char destroy);
    bool _DeleteSubtreeCalloutTopics(CPlvTopicPos2* pos, signed char destroy, signed char withSubtree);
    // Deletes the marked relationships and the callouts whose callout topic is gone.
    bool _DeleteUnmatchedSomas(CPlvNerve* nerve);
    // Deletes the callouts whose boundary or relationship is gone, with their topics.
    bool _DeleteConnectedCallouts(CPlvNerve* nerve);

    // ---- Deleting the selection ----------------------------------------------------------------
    // The delete key (backward: backspace) in text: the selected text or inline controls,
    // else the character after (before) the caret, or the paragraph end joining the next
    // paragraph; nothing at the list's ends. Field marks losing their partner go too.
    bool _DeleteInText(bool test, bool backward) override;
    // The topic or item of the control (never the central topic or a topic's text box),
    // or an inline control with the field marks it leaves without a partner.
    bool _DeleteCtrl(signed char test, CPlvCtrl* ctrl) override;
    // The selected topics reduced to the top-most ones (the caret topic without a
    // selection); a selection holding the central topic deletes nothing.
    bool _DeleteSelTopics(signed char test) override;
    // The selected boundaries or relationships (the caret's item without a selection).
    bool _DeleteSelSomas(signed char test) override;
    // Sheet flag 0x1000 before a topic, picture, icon marker or embedded object goes.
    void _MarkSheetForDeletedObject(CPlvCtrl* ctrl);
    // Whether the text from from up to to may be deleted: not an empty range, and on a
    // read-only sheet only places inside editable fields.
    bool _IsDeletable(const CPlvListPos& from, const CPlvListPos& to);

    // ---- Content of another controller's map ---------------------------------------------------
    int _GetMapContentKind(signed char skipItems) override;
    // The central topic holds its title and one picture, the clipboard's temporary one.
    bool _IsSinglePictureTemp() override;
    // The central topic's one item besides its title; null otherwise.
    IPlvSoma* _GetSingleSoma() override;

    // ---- Pasting ------------------------------------------------------------------------------
    // The content of another controller's map (never one on this map), routed by the edit
    // mode and the content's kind: topics and items through _PasteTopicsFrom, text and
    // topics as text through _PasteIntoText.
    bool _PasteFrom(uint32_t flags, IPlvMarker* source) override;
    // One branch (or item) of the source's map through _PasteBranchFrom, its pasted
    // relationships without an end in this map removed.
    bool _CopyTopicsFrom(uint32_t flags, IPlvMarker* source, const CPlvNervePos& from, const CPlvNervePos& to,
                         CPlvNeuron* after, std::vector<CPlvNeuron*>* copied) override;
    // Whether what _PasteFrom with the flags would place below the caret topic, in topic
    // editing, keeps every topic within the depth limit. A paste onto several topics asks
    // it for each before it pastes onto any, so that a refusal leaves the map unchanged.
    bool _PasteFitsAtCaret(uint32_t flags, IPlvMarker* source);
    // ---- Pasting text (CPlvMarkerPasteText.cpp) ------------------------------------------------
    // By the paste kind (flags bits 16-19): 1 a new floating topic, 2 and 3 a new callout
    // topic, then the text into it; 4 the source's topics as text; any other the text.
    bool _PasteIntoText(uint32_t flags, CPlvMarker* source);
    // The source's selected text, or without a selection the whole text of its list, at
    // the caret, which ends after it; a block selection goes line by line.
    bool _PasteText(uint32_t flags, CPlvMarker* source);
    // The source's paragraphs (a block selection) one per line from the caret's line
    // down, each at the caret's horizontal offset, the last paragraph first.
    bool _PasteBlock(uint32_t flags, CPlvMarker* source);
    // Makes room for count lines from the caret's down: past the last paragraph new
    // empty paragraphs; by line every laid-out line counts, else every paragraph. The
    // caret stays.
    bool _PrepareBlockLines(uint32_t count, bool byLine);
    // The cells [begin, end) of a source paragraph at the horizontal position x of the
    // position's line, after spaces up to x when the line ends left of it (x -1, or a
    // paragraph still to be aligned: at the paragraph's start).
    bool _PasteBlockLine(uint32_t flags, CPlvListPos* pos, int32_t x, CKwzPara* source, uint32_t begin, uint32_t end);
    // The column definition leading the source's list, carried into an empty target list
    // when the range spans the whole source list; pos then stands after it.
    bool _PasteColDef(uint32_t flags, CPlvListPos* pos, CPlvMarker* source, const PLVTEXTSEL& range);
    // A lone pasted paragraph of shape objects takes the look of the paragraph before it;
    // shape objects pasted into a list that is not a map's top-level text flow with its
    // paragraphs.
    void _FixPastedParas(uint32_t flags, CPlvList* list, CKwzPara* first, CKwzPara* last);
    // The source's text from begin up to end copied in at pos, which ends after it: the
    // paragraph split at pos, the copied paragraphs recorded and joined at both seams.
    bool _PasteTextRange(uint32_t flags, CPlvListPos* pos, CPlvMarker* source, const CPlvListPos& begin,
                         const CPlvListPos& end);
    // The descendants of the source's caret topic (of each top-most selected topic) as
    // paragraphs in pre-order, one paragraph break between two; the caret comes back.
    bool _PasteTopicsAsText(uint32_t flags, CPlvMarker* source);
    bool _PasteTopicTreeAsText(uint32_t flags, CPlvMarker* child, CPlvNeuron* node);
    // ---- Pasting topics ------------------------------------------------------------------------
    // The source's selected branches (its caret topic's branch or item with fewer than two
    // selected) at this controller's caret, recorded as undo items; the caret ends where
    // it was.
    bool _PasteTopicsFrom(uint32_t flags, CPlvMarker* source, signed char itemsOnly);
    // What such a paste copies with fewer than two topics selected in the source: the
    // source's caret position, or its caret topic's last item when only items are pasted
    // (lastItem set).
    static CPlvNervePos _PastedCaretSource(uint32_t flags, CPlvMarker* source, signed char itemsOnly, bool* lastItem);
    // The selected branches, each once (none inside another), the last first: pasted to
    // one place in this order, they keep the order they stand in. False when the
    // selection cannot be walked.
    bool _GetSelectedBranches(std::vector<CPlvNervePos>& branches);
    // One branch (or item) from the source position to the target position, recorded.
    bool _PasteBranchFrom(uint32_t flags, CPlvNervePos* target, CPlvMarker* source, CPlvNervePos* sourcePos,
                          CPlvNeuron* reference, std::vector<CPlvNerve::COPYRELATIONSHIPITEM>& relations,
                          std::vector<CPlvNerve::COPYNEURON>* copies);
    // Deletes pasted relationships whose end is not in the map (with the drag flag, those
    // without any end).
    bool _FixPastedRelationships(uint32_t flags, CPlvNerve* nerve,
                                 std::vector<CPlvNerve::COPYRELATIONSHIPITEM>& relations);
    // One insert-topic undo item per pasted topic, in topic-id order.
    bool _RecordPastedTopics(CPlvNerve* nerve, std::vector<CPlvNerve::COPYNEURON>* copies);
    // The pasted item at the index (-1 the last one); a picture's look too.
    bool _RecordPastedSoma(CPlvNerve* nerve, CPlvNeuron* topic, int32_t index);
    // The topic's relationships (or the one given) whose end is null or not in the map.
    bool _DeleteDanglingRelationships(CPlvNerve* nerve, CPlvNeuron* topic, CPlvSoma* relationship);
    // The picture of the clipboard picture file of the number, as a picture item of the
    // central topic marked as the clipboard's; false, nothing inserted, when the file is
    // missing or no picture can be read from it.
    bool _InsertClipboardTempImage(uint64_t fileNum);

private:
    // The controller of the sheet's note view starts over (its caret cleared): the note it
    // showed may be gone, or another topic's note is to be shown. With showing, only when
    // that controller's caret topic is that topic.
    void _ResetNoteView(CPlvNeuron* showing);
    // Every editing controller of the map, and every registered position, hears of the
    // topic or item edit.
    void _AdjustTopic(int mode, const CPlvNervePos& at, CPlvSomaComponent* item = nullptr);
    // The topic with the instance GUID, through the command's link index when there is one.
    CPlvNeuron* _FindTopicWithID(CPlvNerve* nerve, const _GUID& guid);
    // The topic's branch, and with withCallouts the branches of the callout topics it names
    // (and they name), each topic once.
    void _CollectDeletedBranch(CPlvNerve* root, CPlvNeuron* topic, bool withCallouts, std::vector<CPlvNeuron*>& topics);
    // The ordinary, non-central topics of the selection reduced to its top-most ones,
    // in selection order; false without a topic selection or when the reduction fails.
    bool _CollectSelectedTopics(std::vector<CPlvNeuron*>& topics);
    CPlvSheet* _GetSheetImpl() const;
    // The text handlers hear every update, the others only outside text editing.
    void _NotifyHandlers(const CPlvUpdateCtx* update);
    // Gives the field's result the style of a result word (bits 8 to 15) through the
    // character shape handler, when some of it lacks the style; false when the handler
    // cannot be made or applying fails.
    bool _ApplyFieldStyle(CPlvFieldCtrl* field, uint32_t style);
    // _MoveToNextList (forward) and _MoveToPrevList.
    bool _MoveToNeighbourList(bool test, CPlvCtrl* ctrl, const tagPLVTEXTPOS* position, bool forward);
    // The view's controller side, for a view controller whose view has one.
    IPlvMarkerView* _GetMarkerView() const;
    // Shows the message of the depth limit's refusal in the view's window; nothing for a
    // controller without a view.
    void _ShowTooDeep();

    IPlvSheet* m_sheet = nullptr;
    IPlvView* m_view = nullptr;
    IPlvEngine* m_engine = nullptr;
    CPlvRootNerve* m_root = nullptr;
    std::unique_ptr<CPlvMarkerNerve> m_ownMap;
    std::unique_ptr<CPlvSignManagerHandler> m_signManagerHandler;
    std::unique_ptr<CPlvCharShapeHandler> m_charShapeHandler;
    std::unique_ptr<CPlvParaShapeHandler> m_paraShapeHandler;
    std::unique_ptr<CPlvRangeTagShapeHandler> m_rangeTagHandlers[3];
    std::unique_ptr<CPlvDrawShapeHandler> m_drawShapeHandler;
    std::unique_ptr<CPlvFiberShapeHandler> m_fiberShapeHandler;
    std::unique_ptr<CPlvPictureShapeHandler> m_pictureShapeHandler;
    std::unique_ptr<CPlvBoundaryShapeHandler> m_boundaryShapeHandler;
    std::unique_ptr<CPlvRelationshipShapeHandler> m_relationshipShapeHandler;
    std::unique_ptr<CPlvTopicInfoObserver> m_topicInfoObserver;
    std::unique_ptr<CPlvSomaInfoObserver<PLV_SELKIND_BOUNDARY>> m_boundaryInfoObserver;
    std::unique_ptr<CPlvSomaInfoObserver<PLV_SELKIND_RELATIONSHIP>> m_relationshipInfoObserver;
    std::unique_ptr<CPlvSomaInfoObserver<PLV_SELKIND_PICTUREINFO>> m_pictureInfoObserver;
    std::unique_ptr<CPlvTaskInfoObserver> m_taskInfoObserver;
    int32_t m_previewPauseCount = 0;
    CPlvRange m_range{this};
    std::unique_ptr<CPlvSortManager> m_sortManager;
    std::unique_ptr<CPlvScan> m_scan;
    // Holds the scan: destroyed before it.
    std::unique_ptr<CPlvFindnReplace> m_findReplace;
    // The topic _MarkFoundTopic marked; null when none is.
    CPlvNeuron* m_foundTopic = nullptr;
    // The links of the map while a command that deletes many topics runs; null otherwise.
    CPlvLinkIndex* m_linkIndex = nullptr;
    uint64_t m_clipboardImageFileNum = 0;
    uint8_t m_kind = 0;
    uint16_t m_flags = 0;
};

// A new controller of the kind, initialised, holding one reference for the caller; null
// when it cannot be made or initialised. PlvInstallMarkerMaker makes it the engine's maker
// (PlvMarkerMaker) for the process's life, with the information contexts its observers
// make (PlvSomaInfoCtxMaker, PlvTopicInfoCtxMaker).
IPlvMarker* PlvNewMarker(IPlvSheet* sheet, IPlvView* view, IPlvEngine* engine, int kind, IPlvMarker* parent);
void PlvInstallMarkerMaker();
