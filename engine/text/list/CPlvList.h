// The text list of a map: a ring of paragraphs that belongs to one control (a topic's
// text box, a note, a caption, a shape object's text). On top of the paragraph list
// base it knows its owning control and, through it, the branch containers and the
// sheet above it; its identity in the map (the number and neighbours of the last link
// pass and a GUID that survives saving); the paragraph numbers and field nesting
// derived from its cells; and how an edit invalidates layout and links.
//
// The list is abstract: each list kind answers its capability bits, its column
// descriptors and its paper.
#pragma once

#include <cstdint>
#include <memory>

#include "engine/text/list/CKwzParaList.h"
#include "foundation/KwzTypes.h"

class CKwzDataBlock;
class CKwzParameterSet;
class CKwzRect;
class CKwzXMLBlock;
class CKwzParaPos;
class CPlvColDes;
class CPlvCtrl;
class CPlvDocOption;
class CPlvDrawScanCtx;
class CPlvFieldCtrl;
class CPlvListPos;
class CPlvNerve;
class CPlvPara;
class CPlvRootNerve;
class CPlvUserPgnCtx;
class IPlvDrawView;
class IPlvSheetMap;
class IPresentCalligraphy;
struct PLVCTRLINFO;
struct PLVCTRLLINKINFO;
struct PLVPGLO;
class IKwzParameterSet;

// Capability bits of the list kinds (_GetListAbleMask), beyond the two of the base.
inline constexpr uint32_t PLVLISTABLE_STOP = 0x1;        // ends every climb; no kind has it
inline constexpr uint32_t PLVLISTABLE_ANCHORHOST = 0x4;  // hosts anchored shape objects
inline constexpr uint32_t PLVLISTABLE_PAGINATED = 0x10;  // laid out in paginated descriptors
inline constexpr uint32_t PLVLISTABLE_NOTEBUNDLE = 0x80;
inline constexpr uint32_t PLVLISTABLE_NOTE = 0x100;

// Invalidation flags of _Invalidate beyond the list's own two bits. The bits of
// PLVLISTUPDATE_CONTAINER go to the pending-update word of the enclosing container.
inline constexpr uint32_t PLVLISTUPDATE_RELINK = 0x100;     // controls of the masked codes relink
inline constexpr uint32_t PLVLISTUPDATE_NUMBERING = 0x400;  // numbering changed
inline constexpr uint32_t PLVLISTUPDATE_REMAP = 0x800;
inline constexpr uint32_t PLVLISTUPDATE_CONTAINER = 0x3D00;

// Paragraph break flags that the editing operations set.
inline constexpr uint8_t PLVPARABREAK_SECTION = 0x2;
inline constexpr uint8_t PLVPARABREAK_PAGE = 0x4;
inline constexpr uint8_t PLVPARABREAK_COLUMN = 0x8;
inline constexpr uint8_t PLVPARABREAK_EDITABLE = 0x1C;

// Flags of _LinkNextPara.
inline constexpr uint32_t PLVLINKNEXT_SHAPES = 0x1;        // take the next paragraph's shape
inline constexpr uint32_t PLVLINKNEXT_LEADINGCTRLS = 0x2;  // take its leading controls
inline constexpr uint32_t PLVLINKNEXT_KEEPNEXT = 0x4;      // keep the next paragraph

// Bit 31 of a paragraph's instance id: its outline numbering must be recomputed.
inline constexpr uint32_t PLVPARA_INSTID_RENUMBER = 0x80000000;

// The character unit against which character-relative lengths are resolved.
inline constexpr int32_t PLVLIST_URC_BASE = 500;

// The page estimate never goes past this while the pages are not all laid out.
inline constexpr uint32_t PLVLIST_MAX_PAGE_ESTIMATE = 10000;

class CPlvList : public CKwzParaList {
public:
    CPlvList() = default;
    // Frees no paragraph: the owner runs _ReleaseList first.
    ~CPlvList() override;

    // ---- Operations of the paragraph list base ----------------------------------------
    void _OnTextChanged(CPlvRootNerveCtx* ctx, CKwzPara* para, uint32_t start, uint32_t count, int mode) override;
    CKwzPara* _DeletePara(CPlvRootNerveCtx* ctx, CKwzPara* para, bool destroy) override;
    void _InsertPara(CPlvRootNerveCtx* ctx, CKwzPara* after, CKwzPara* para) override;
    void _Invalidate(uint32_t flags, uint32_t mask, CPlvRootNerveCtx* ctx) override;
    bool _UpdateLink() override;
    // The definition of the paragraph's section, else the shared default (null only
    // when that cannot be made).
    CPlvColDef* _GetColDef(CKwzPara* para) override;
    bool _IsEditablePos(CKwzPara* para, uint32_t index) override;
    bool _IsDeletableRange(CKwzPara* para, uint32_t start, uint32_t end) override;
    bool _HasEditable() override;
    bool _ReplaceText(const CKwzParaPos& pos, uint32_t oldCount, const uint32_t* cells, uint32_t newCount,
                      IPlvMarkerCore* marker) override;
    CKwzPara* _CreatePara() override;
    bool _IsShapeText() const override;

    // ---- Operations of the list kinds -------------------------------------------------
    // Drops the descriptors and every paragraph; the owner then destroys the list.
    virtual void _ReleaseList(CPlvRootNerveCtx* ctx);
    // Removes count cells at the position. Mode 1 detaches the controls first and
    // blanks their cells, so the control objects survive for the caller.
    virtual void _RemoveText(const CKwzParaPos& pos, uint32_t count, int mode);
    // The owning control and one empty head paragraph; false (no paragraph) when the
    // paragraph cannot be made.
    virtual bool _Init(CPlvRootNerveCtx* ctx, CPlvCtrl* parentCtrl);
    virtual uint32_t _GetColDesCount() const = 0;
    virtual void _SetColDesCount(uint32_t count) = 0;
    virtual CPlvColDes* _GetColDes(uint32_t index) const = 0;
    // The content width and height of a page and its margins (left, right, top, bottom).
    virtual bool _GetPaperInfo(int32_t page, int32_t* width, int32_t* height, int32_t* margins) = 0;
    // Invalidates the layout from descriptor index and drops the descriptors from it.
    virtual void _InvalidateColDes(uint32_t index, CPlvList* source, bool propagate);
    // The list's own properties; the base has none.
    virtual bool _SetProperty(CKwzParameterSet& set);
    virtual bool _GetProperty(CKwzParameterSet* set);
    virtual bool _CopyProperty(CPlvRootNerveCtx* ctx, const CPlvList* source, CPlvCtrl* parentCtrl);
    // The rectangle of a page placed with its content at (x, y): the paper rectangle;
    // kinds may grow it to their content.
    virtual bool _GetPageRect(int32_t page, int64_t x, int64_t y, CKwzRect* rect, int flag);
    // The layout of the list's first page: page 0's, unless the kind has none of its
    // own.
    virtual bool _GetFirstPageLayout(PLVPGLO* pglo);
    // How far the text of page n sits below the page's top: 0 unless the kind aligns its
    // text vertically.
    virtual int32_t _GetVertAlignOffset(int32_t) { return 0; }
    // A caret step found no stop in this list in its direction: a kind that keeps the
    // caret in its text puts pos at its own end on that side and answers true; the base
    // lets the step fail.
    virtual bool _CaretExit(bool, CPlvListPos&, bool) { return false; }
    // A list whose owner sizes itself to the text (a topic's title, a note) is laid out
    // through a page context the owner makes for the run. These answer the context the
    // next run will use (null for a list laid out on its own paper, or not laid out by
    // its owner yet) and whether the text's width or height now differs from what the
    // owner last measured.
    virtual std::unique_ptr<CPlvUserPgnCtx> _MakeOwnerPgnCtx() const;
    virtual bool _IsOwnerExtentChanged() const { return false; }
    // The kind's fields inside the list's record (the base: the paragraph count) and
    // its attributes on "m:paraList" (the base: none), in the block's direction. Kinds
    // call the base first; nothing is written or read without a parent control.
    virtual void _ArchiveProperty(CKwzDataBlock& block, CPlvCtrl* parentCtrl);
    virtual void _XMLArchiveProperty(CKwzXMLBlock& block, CPlvCtrl* parentCtrl);

    // ---- Owner and climbing -----------------------------------------------------------
    CPlvCtrl* _GetBaseCtrl() const { return m_pParentCtrl; }
    void _SetParentCtrl(CPlvCtrl* ctrl) { m_pParentCtrl = ctrl; }
    // The owner seen from outside: a shape component stands for its shape object, an
    // item component for its item.
    CPlvCtrl* _GetParentCtrl() const;
    CPlvRootNerve* _GetRootNerve() const;
    // The nearest enclosing container whose capability bits meet want, or null when
    // one meeting stop comes first.
    CPlvNerve* _GetNerveAble(uint32_t want, uint32_t stop) const;
    CPlvNerve* _GetTopLevelNerve() const { return _GetNerveAble(KWZ_LISTABLE_TOPLEVEL, 0); }
    // The nearest enclosing list (this one included) whose kind meets want, or null
    // when one meeting stop comes first. Asked for the note bundle kind, a note list of
    // a sheet answers the sheet's note bundle list (made on the first request).
    CPlvList* _GetListAble(uint32_t want, uint32_t stop) const;
    CPlvList* _GetTopLevelList() const { return _GetListAble(KWZ_LISTABLE_TOPLEVEL, 0); }
    CPlvList* _GetOnSpotList() const { return _GetListAble(KWZ_LISTABLE_ONSPOT, KWZ_LISTABLE_TOPLEVEL); }
    // Whether the list is nested, at any depth, in a control anchored in other.
    bool _IsChildOf(const CPlvList* other) const;
    // Whether a paragraph of the list holds a control group of the mask (KWZ_CTRLMASK_*).
    bool _HoldsCtrls(uint32_t mask) const;
    CPlvRootNerveCtx* _GetRootNerveCtxSafe() const;
    CPlvRootNerveCtx* _GetRootNerveCtxCheck() const { return _GetRootNerveCtxSafe(); }
    IPlvSheetMap* _GetSheet() const;
    CPlvDocOption* _GetDocOption() const;
    void _SetModifiedFlag(uint32_t state) const;

    // ---- Kind tests -------------------------------------------------------------------
    // The caption of a shape object: its sub list number 1.
    const CPlvList* _AsCaption() const;
    // The text of a generic shape object other than its caption.
    const CPlvList* _AsTextBox() const;
    // The text of a generic shape object whose drawing is a canvas ('$cvs').
    const CPlvList* _AsCanvas() const;
    int32_t _GetIsVertText() const { return _IsVertText(); }

    // ---- Identity ---------------------------------------------------------------------
    CPlvList* _GetPrevList() const { return m_pPrevList; }
    CPlvList* _GetNextList() const { return m_pNextList; }
    // Out of the map's chain of lists until the next link pass takes it in again.
    void _LeaveListChain()
    {
        m_pPrevList = nullptr;
        m_pNextList = nullptr;
        ++ChainStamp();
    }
    uint32_t _GetListID() const { return m_nListID; }
    // Moves on whenever a list of any map takes a new place or id in a chain of lists,
    // leaves one, or goes: what was learned from a walk of a chain stays right while it
    // holds. The engine runs on one thread.
    static uint64_t _GetChainStamp() { return ChainStamp(); }
    const _GUID& _GetListUUID() const { return m_listUUID; }
    // Callable on a constant list: the GUID is identity, not content.
    void _SetListUUID(const _GUID& guid) const { m_listUUID = guid; }
    int32_t _GetURCBase() const { return PLVLIST_URC_BASE; }

    // ---- Paragraphs -------------------------------------------------------------------
    // The paragraph numbered n by the last refresh; null when none has it.
    CKwzPara* _GetParaWithNum(uint32_t n) const;
    // Number of paragraphs, counted around the ring.
    uint32_t _GetParaCount() const;

    // ---- Paragraph information and links ----------------------------------------------
    // When paragraph information is stale: numbers the paragraphs and recomputes field
    // nesting and which field ends are editable.
    void _UpdateParaInfo() const;
    // This list's share of a map's link pass; true when a control asked for layout.
    bool _UpdateCtrlLink(PLVCTRLLINKINFO* info);
    // Lists came into the map's chain just before this one, last the last of them, as
    // one topic's link pass put them there: this list follows last, and it and every
    // list after it take count ids more, as a pass over the whole map would number them.
    void _FollowNewLists(CPlvList* last, uint32_t count);
    // Cells were inserted into a paragraph.
    void _InvalidateParaText(CKwzPara*) { m_nListState &= static_cast<uint8_t>(~kStateTextClean); }
    bool _HasMatchedEditableField() const { return (m_nListState & kStateEditableField) != 0; }

    // ---- Descriptors ------------------------------------------------------------------
    // The descriptor from which layout must be redone after a change at the position;
    // -1 without descriptors.
    int32_t _FindColDesIndex(CKwzPara* para, uint32_t index, bool fromLineStart);
    // The descriptor that holds the position; 0 when none holds it, -1 without any.
    int32_t _SearchColDes(const CKwzParaPos& pos, int32_t* row, int32_t* col);
    void _InvalidateFrom(CKwzPara* para, uint32_t index, CPlvList* source, bool touchPara, bool propagate);
    // Drops the descriptors from from on; the page becomes invalid.
    void _ResetPagination(uint32_t from);
    // Every paragraph's layout from cell 0, and the descriptors from 0.
    void _InvalidateParas(bool withColDes);

    // ---- Section links (CPlvListSections.cpp) -----------------------------------------
    // Refreshes the paragraph information and, when the section links are stale,
    // rebuilds the node table of a kind that has one. False when the rebuild ran out of
    // memory; the links count as fresh either way, until the next invalidation.
    bool _UpdateSecDefLink() const;
    // Appends a node for a section starting at para with its definition; false, with
    // the table's used count unchanged, when the node or its cells cannot be stored.
    bool _AddColDefNode(CPlvArray2<CPlvColDefNode>& table, CPlvColDef* def, CKwzPara* para) const;
    // The node whose section holds the paragraph; null without a table or nodes, when
    // the links cannot be rebuilt, or for a paragraph before the first node.
    CPlvColDefNode* _GetColDefNode(const CKwzPara* para) const;

    // ---- Page geometry (CPlvListPages.cpp) --------------------------------------------
    // The paper of a page placed with its content at (x, y): the content grown by the
    // margins. The flag is the caller's paper mode, kept for the kinds that tell papers
    // apart. False (rect still filled) when the kind does not know the page, false
    // without rect.
    bool _GetPaperRect(int32_t page, int64_t x, int64_t y, CKwzRect* rect, int flag);
    // The content size and margins of a page and the paper size they add up to; false
    // when the kind does not know the page, false without pglo.
    bool _GetPageLayout(int32_t page, PLVPGLO* pglo);
    // The number page shows when printed: the list's pages are counted from 1 (no page
    // description keeps a number of its own); 1 for a negative page.
    int32_t _GetPrintPageNum(int32_t page) const;
    // The height the text of descriptor n takes, at least 0; 0 for a descriptor the list
    // does not have (none while its layout is invalid).
    int32_t _GetContentExtent(uint32_t n) const;
    // The width the text of descriptor n takes: the furthest right end of its lines' last
    // segments, at least 0; 0 for a descriptor the list does not have.
    int32_t _GetContentWidth(uint32_t n) const;
    // How many pages a paginated list takes: the descriptor count once pagination is
    // complete, else an extrapolation from the pages laid out so far (paginating the
    // first few when fewer exist) in proportion to the paragraphs they reached. invalid
    // (may be null) receives whether pagination is still incomplete. Between 1 and
    // PLVLIST_MAX_PAGE_ESTIMATE while it is.
    uint32_t _EstimatePageCount(bool* invalid);

    // ---- Scanning (CPlvListScan.cpp) -----------------------------------------------------
    // Walks page n of the list, placed at (x, y), for a scan: while it runs the list, the
    // page and each column are the scan's current ones; the text is visited line by line
    // with its inline controls. False when a visit aborted the walk.
    bool _ScanDraw(CPlvDrawScanCtx& scan, int64_t x, int64_t y, int32_t page);
    // Draws descriptor n of the list (-1: a topic's text, in its one descriptor) with its
    // page at (x, y), for the view with its draw flags; false when the list has no such
    // descriptor or a line cannot be drawn.
    bool _DrawColumn(IPresentCalligraphy* canvas, int64_t x, int64_t y, int32_t n, IPlvDrawView* view, uint32_t flags);

    // ---- Stored forms and copy (CPlvListIO.cpp) ---------------------------------------
    // The record form: record 122 with the kind's fields and the GUID, an empty level,
    // then every paragraph. Reading needs a list without paragraphs; it answers false
    // (last error set, thrown in throw mode) when the data is missing, cut off or
    // broken, keeping the paragraphs read before.
    bool _Archive(CKwzDataBlock& block, CPlvCtrl* parentCtrl);
    // The XML form: "m:paraList" under the block's parent element, written, or read
    // from the first such child. Reading needs a list without paragraphs.
    bool _SerializePLVX(CKwzXMLBlock& block, CPlvCtrl* parentCtrl);
    // Copies the kind's properties and every paragraph of source after this list's
    // head paragraph (into an empty list: as its paragraphs).
    bool _CopyFrom(CPlvRootNerveCtx* ctx, const CPlvList* source, CPlvCtrl* parentCtrl);
    // Copies the paragraphs first to last of source after after, which moves to the last
    // copy; null after makes the first copy the head.
    bool _CopyList(CPlvRootNerveCtx* ctx, CKwzPara*& after, const CPlvList* source, CKwzPara* first, CKwzPara* last);
    // The same from cell start of first up to, not including, cell end of last.
    bool _CopyParaRange(CPlvRootNerveCtx* ctx, CKwzPara*& after, const CPlvList* source, CKwzPara* first,
                        uint32_t start, CKwzPara* last, uint32_t end);

    // ---- Text buffer ------------------------------------------------------------------
    bool _InsertTextBuf(CKwzPara* para, uint32_t index, uint32_t count);
    bool __InsertTextBuf(CKwzPara* para, uint32_t index, uint32_t count);
    // Detaches and destroys the controls of the range, then removes its cells.
    void _DeleteTextBuf(CKwzPara* para, uint32_t index, uint32_t count);
    bool _InsertCtrlEx(CKwzPara* para, uint32_t index, CPlvCtrl* ctrl);

    // ---- Editing ----------------------------------------------------------------------
    CKwzPara* _NewParaAfter(CPlvRootNerveCtx* ctx, CKwzPara* after, uint32_t cells, uint32_t segments, uint32_t runs,
                            uint32_t tags);
    bool _SplitPara(CKwzPara* para, uint32_t index);
    // Copies the text of source from (beginPara, beginIndex) up to (endPara, endIndex) as
    // new paragraphs after *after, which comes back as the last of them; each keeps its
    // paragraph's shape and style, and the controls are cloned. False, nothing added, for
    // a range that does not run forward through the source or when a copy fails.
    bool _CopyText(CPlvRootNerveCtx* ctx, CKwzPara** after, CPlvList* source, CKwzPara* beginPara, uint32_t beginIndex,
                   CKwzPara* endPara, uint32_t endIndex);
    bool _MoveText(CKwzPara* dst, uint32_t dstIndex, CPlvList* srcList, CKwzPara* src, uint32_t srcIndex,
                   uint32_t count, uint32_t flags);
    bool _LinkNextPara(CKwzPara* para, uint32_t flags);
    bool _MoveLeadingCtrls(CKwzPara* para, CKwzPara* next, bool move);
    // Inserts a control by code (below 32) or four-character id at the position.
    // A generic shape object holding a new drawing component of the kind; null when either
    // cannot be made.
    static CPlvCtrl* _CreateGenShapeObject(const PLVCTRLINFO* info);
    bool _InsertCtrl(CKwzPara* para, uint32_t index, uint32_t code, const PLVCTRLINFO* info, IKwzParameterSet* arg,
                     uint32_t value);
    void _WriteCtrlCh(CPlvRootNerveCtx* ctx, CKwzPara* para, uint32_t index, uint32_t code, CPlvCtrl* ctrl,
                      uint32_t value);
    void _SetParaShapeID(CKwzPara* para, uint32_t id);
    // Only the bits of PLVPARABREAK_EDITABLE count; noStore only invalidates.
    void _SetParaBreak(CKwzPara* para, uint8_t breaks, bool noStore);
    // The shape objects anchored in the paragraphs from first to last that are placed
    // apart from their line (not inline) are placed again: the pages they were shown on
    // are laid out anew. Called before paragraphs leave the list, while the objects
    // still know where they were placed.
    void _InvalidateShapeObjects(CKwzPara* first, CKwzPara* last);
    // For a paragraph in a grid section: invalidates the layout from the end of the
    // paragraph before its row and answers true; false (nothing done) elsewhere.
    bool _InvalidateColumnFrom(CKwzPara* para);
    bool _IsBreakAllowed(uint8_t breaks);

private:
    static constexpr uint8_t kStateTextClean = 0x4;
    static constexpr uint8_t kStateEditableField = 0x8;

    static uint64_t& ChainStamp()
    {
        static uint64_t stamp = 0;
        return stamp;
    }
    // Fills the emptied table from the section starts of a list with paragraphs.
    bool _RebuildColDefNodes(CPlvArray2<CPlvColDefNode>& table) const;
    // Marks what a paragraph entering or leaving the ring makes stale.
    void _InvalidateForPara(CPlvRootNerveCtx* ctx, CKwzPara* para);
    // The parent-control test of editability: text in a shape object is as editable
    // as the place the object sits.
    bool _IsEditableByParent() const;
    // The innermost editable field whose begin lies before the position and whose end
    // at or after it; null when none encloses it.
    CPlvFieldCtrl* _GetEditableField(CKwzPara* para, uint32_t index) const;
    void _SetEditableFieldState(bool on) const;

    CPlvCtrl* m_pParentCtrl = nullptr;
    CPlvList* m_pPrevList = nullptr;
    CPlvList* m_pNextList = nullptr;
    uint32_t m_nListID = 0;
    mutable _GUID m_listUUID{};
    // The list's own state bits (kState*), kept beside the base's pagination byte.
    mutable uint8_t m_nListState = 0;
};
