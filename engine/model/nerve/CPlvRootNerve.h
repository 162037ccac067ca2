// The root branch container of a map, with the context that every operation on the map
// receives. A sheet holds one (CPlvSheetNerve); an editing controller that works on a
// private map holds another (CPlvMarkerNerve).
#pragma once

#include <cstdint>
#include <functional>

#include "engine/model/nerve/CPlvNerve.h"
#include "engine/model/nerve/CPlvNewTopicLink.h"
#include "engine/model/nerve/CPlvRootNerveCtx.h"
#include "engine/text/ctrl/PlvCtrlIDs.h"

class CGraphicsContext;
class CPlvFieldCtrlList;
class CPlvShapeObjectList;
class IPlvMapView;
class CPlvList;
class CPlvPara;
class IPlvSheetMap;
class CPlvSomaComponent;
struct tagPLVNERVEPOS;
struct tagPLVNERVEINSTPOS;

class CPlvRootNerve : public CPlvNerve {
public:
    explicit CPlvRootNerve(IPlvSheetMap* sheet);
    // Marks the map invalid and destroys every topic with the root's context.
    ~CPlvRootNerve() override;

    // Root, top level, holder of text lists.
    uint32_t _GetNerveAbleFlags() const override;
    CPlvRootNerveCtx* _GetRootNerveCtx() override;
    // Initialises the context, then the container.
    bool _Init(CPlvRootNerveCtx* ctx, CPlvCtrl* parent) override;
    // The page geometry of the sheet; false and zeros without a sheet.
    bool _GetPageInfo(int32_t pageNo, int32_t* width, int32_t* height, int32_t* margins) override;

    // When the pending-update word is not 0, runs the link update and answers the root;
    // otherwise answers null and does nothing.
    CPlvRootNerve* _UpdateLink();
    // The link update when anything but a re-map of paragraph information is pending, so
    // that the lists' ids are up to date; a lone re-map stays pending for the next
    // _UpdateLink, and a reader of one list's paragraphs refreshes that list alone
    // (CPlvList::_UpdateParaInfo) instead of every list of the map.
    void _UpdateListIDs();
    // The sheet of the root's context, or null.
    IPlvSheetMap* _GetSheet() const;
    // Clears the two invalid-link marks.
    void _DiscardInvalidLink();
    // A sign's keyword (kind 1) or a sign group's name (kind 2) changed: nothing when the
    // GUID is null and force is clear; otherwise the links are brought up to date and
    // every container of the chain hears of it.
    void _ApplySignChange(IPlvSignManager* manager, const _GUID& sign, int32_t kind, bool force);
    // Whether the last link pass left every link up to date and nothing asked for
    // another since.
    bool _IsLinkedWhole() const { return m_newTopicLink._IsLinked(); }
    // A topic came in alone; linked is what _IsLinkedWhole answered before it did. When
    // true the next link pass may link the topic alone.
    void _OweNewTopic(CPlvNeuron* topic, bool linked);
    // Something asked for a link pass that the new-topic record cannot name: the next
    // pass links the whole map.
    void _ForgetNewTopic() { m_newTopicLink._Forget(); }
    uint16_t _GetInvalidLink16() const { return m_invalidLink16; }
    uint32_t _GetInvalidLink32() const { return m_invalidLink32; }

    // On a protected sheet (its flag 4), brings the links up to date, so that the
    // editable fields are known, and answers true; false without a sheet or the flag.
    bool _UpdateLinkIfDirty();
    // The identity form of a saved position and back, the links brought up to date
    // first. False when the container, the topic or the item is missing (the item of a
    // position after an item is the one before its index).
    bool _ToInstPos(const tagPLVNERVEPOS& saved, tagPLVNERVEINSTPOS* inst);
    bool _FromInstPos(const tagPLVNERVEINSTPOS& inst, tagPLVNERVEPOS* saved);
    // Empties the map: the central topic alone, reset, with the start numbers reset.
    void _Reset();
    // Makes this map an exact copy of the source's (GUIDs and item ids kept) under a new
    // container GUID: true, nothing changed, for the root itself; false when the copy
    // fails (the start numbers may be copied already).
    bool _CopyMapFrom(CPlvRootNerveCtx* ctx, CPlvRootNerve* source);
    // A new map bound to the source's settings: a new identity, no holding control, the
    // source's start numbers, and a central topic of its own; the topics of the source are
    // not copied. False, for the source itself or when the central topic cannot be made.
    bool _InitFromRoot(CPlvRootNerve* source);
    // The caret reset of the sheet whose map this is: its editing controller's selection
    // collapses and the caret goes to the beginning of the central topic's text; then
    // the sheet's views start again. Answers the views' reset; false without a sheet.
    bool _ResetCaret();
    // No topic, or only a central topic without subtopics, items or text.
    bool _IsEmptyMap() const;
    // Gives the numbered fields in text z-orders 1, 2, ... in their order, their ends the
    // same numbers, and the next field the number after; fields outside text keep theirs.
    // False when the array cannot grow or a field's end is missing (the fields before it
    // keep their new numbers).
    bool _RenumberFieldZOrder(CPlvFieldCtrlList& fields);
    // Gives the map's shape objects dense z-orders from 0 in their z-order (collected
    // into the caller's array) and the shape count; false when the array cannot grow.
    bool _RenumberShapeZOrder(CPlvShapeObjectList& objects);
    // After the sheet got a new identity: every hyperlink item that links into this
    // document through the old sheet GUID names the new one.
    void _RetargetSheetLinks(const _GUID& oldSheet);
    // Before a save: every topic passes the save hook to its items, then every control of
    // the map's control chain receives it.
    void _PrepareSave();
    // ---- Whole-map output (CPlvRootNerveImage.cpp) ---------------------------------------
    // Lays the map out and writes it as an image through the host, scaled (to no less
    // than 10 %) so that its longer pixel side fits its limit and cropped to the limits
    // about its centre; only the part kept is asked of the host and drawn. A sheet
    // without a view lends a temporary one. A map whose kept part would pass what a
    // bitmap holds is drawn smaller (to no less than 1 %), and a host that refuses a
    // bitmap is asked again at half the scale. False when there is no
    // view, no bitmap fits, the host makes no context or does not write the file.
    bool _WriteMapImage(const wchar_t* path, int32_t widthLimit, int32_t heightLimit);
    // _WriteMapImage with each limit at most 1024, then the working view repaints.
    bool _SaveMapImage(const wchar_t* path, int32_t widthLimit, int32_t heightLimit);
    // The crop rectangle (pixels, clipped to the picture) of the map at its own pixel
    // size, drawn and written alone; then the working view repaints.
    bool _SaveMapImageCrop(const wchar_t* path, const CKwzRect& crop);
    bool _ExportImage(const wchar_t* path, int32_t widthLimit, int32_t heightLimit) override;
    // Lays the map out and paints it into a PDF context of the host, which finishes the
    // file when the context is released; true once a context was had.
    bool _WriteMapPDF(const wchar_t* path, int32_t widthLimit, int32_t heightLimit);
    // Paints the laid-out map for print into the host's context; false without either.
    // The bands of a print run share one sketch: the map is laid out and sketched whole
    // again only when it changed since the view's last print paint. A view shown in a
    // window of the host sketches its own part again at its next paint.
    bool _PaintMapToContext(IPlvMapView* view, CGraphicsContext* context);
    // The pixel size of the whole-map picture of the working view; 0 by 0 without one.
    void _GetMapImageSize(int32_t* width, int32_t* height);
    void _GetPreviewSize(int32_t* width, int32_t* height) override;

    // The text-position information forwards here; nothing is known: false.
    bool _GetTextPosInfo(void*, int) { return false; }

    // ---- Walks over the chain of containers ------------------------------------------------
    // The title texts of the topic's branch (of every topic for null) need layout again;
    // the map is invalid.
    void _InvalidateTitles(CPlvNeuron* topic);
    // Every topic loses its instance GUID, so that the next link update gives new ones.
    void _ClearNeuronInstIDs();
    // Every text list of the map: with allParas every paragraph's layout, else the list's.
    void _InvalidateTexts(bool allParas);
    // The per-view layout data of a view go from every topic.
    void _RemoveMappingData(int32_t view);
    using CPlvNerve::_RemoveMappingData;
    // The resources changed: every container hears of it (nothing for change 0).
    void _ApplyResourceChange(IPlvSignManager* manager, int change);
    // The root re-maps; then every container is invalidated with the flags (invalidate)
    // or re-mapped.
    void _RemapAll(bool invalidate, uint32_t flags);
    // The user offsets of the topic's branch (of every topic but floating ones for null).
    void _ResetUserOffsets(CPlvNeuron* topic);
    // Whether a container holds a topic with a note (only shown topics with visibleOnly).
    bool _HasNoteInChain(bool visibleOnly);
    // The note texts of every container need layout again.
    void _InvalidateNotes();

    // ---- Numbering (CPlvRootNumbering.cpp) ------------------------------------------------
    // Outline levels and numbers of every topic, numbers of every numbered paragraph.
    void _UpdateNumbering();
    // Each answers whether it numbered a paragraph.
    bool _NumberListParas(CPlvNerve* nerve, bool quiet);
    bool _NumberPara(CPlvList* list, CPlvPara* para, CPlvList*& lastList, bool quiet);

protected:
    // Topic information, the relink of the container chain and the control chain,
    // paragraph information and numbering as the pending word asks; then the word is
    // cleared.
    void _DoUpdateLink();

private:
    // The sheet's working view, or one made for the export (made set); null when there
    // is neither.
    IPlvMapView* _GetExportView(bool* made);
    void _ReleaseExportView(IPlvMapView* view, bool made);
    // Paints the whole map into the context in save-preview mode.
    void _PaintForExport(IPlvMapView* view, CGraphicsContext* context);
    // The steps image and PDF output share: the map laid out and fitted to the limits,
    // painted in a view lent for the export into the context `open` makes for a pixel
    // size and the picture's scale, which `close` writes and releases. For a bitmap,
    // `kept` names the part of the picture (its pixels at a scale) that is kept: only
    // that part is asked of the host and drawn, its top-left corner on the bitmap's, and
    // it is drawn smaller where a host could not make it (see _WriteMapImage). Without
    // `kept` (a PDF) the context is made for the whole picture. False for no path, a
    // limit below 1, no view or no context; else what `close` answers of the size made.
    bool _ExportMap(const wchar_t* path, int32_t widthLimit, int32_t heightLimit,
                    const std::function<CKwzRect(const CKwzSize& pixels, int32_t scale)>& kept,
                    const std::function<CGraphicsContext*(const CKwzSize& pixels, int32_t scale)>& open,
                    const std::function<bool(CGraphicsContext* context, const CKwzSize& size)>& close);
    void _RelinkNerves(uint16_t requested);
    // ---- One new topic (CPlvRootNerveNewTopic.cpp) ---------------------------------------
    // When the new-topic record owes one topic alone (a leaf without a note) and no
    // control kind is marked changed, gives that topic its place in the topic chain and
    // its ids, lists and controls their places in the map's chains, as a pass over the
    // whole map would, and answers true; otherwise does nothing: false. numbers tells
    // whether the numbering pass could change anything.
    bool _LinkNewTopic(bool* numbers);
    // Topic numbers and topic chain with the new topic after previous, the topic before
    // it in pre-order.
    void _ChainNewTopic(CPlvNeuron* topic, CPlvNeuron* previous);
    // Whether the numbering pass would number the topic, a new leaf: it or a topic above
    // it has an outline or outline levels, or a paragraph of the lists from first to last
    // (none for null) is numbered. (CPlvRootNumbering.cpp)
    static bool _NumbersAnything(const CPlvNeuron* topic, const CPlvList* first, const CPlvList* last);
    void _RetargetLink(CPlvSomaComponent* item, const _GUID& oldSheet, const _GUID& newSheet);

    // The view whose canvas holds the whole map sketched for its last print paint: its
    // id (no two views of an engine share one) and the sketch stamp it was made at.
    struct PrintSketch {
        bool held = false;
        int32_t viewID = 0;
        uint32_t stamp = 0;
    };

    CPlvRootNerveCtx m_ctx;
    CPlvNewTopicLink m_newTopicLink;
    // The item ids of the control chain, kept for linking new topics one by one.
    CPlvChainIDIndex m_chainIDIndex;
    uint16_t m_invalidLink16 = 0;
    uint32_t m_invalidLink32 = 0;
    PrintSketch m_printSketch;
};

// The map of a sheet.
class CPlvSheetNerve : public CPlvRootNerve {
public:
    explicit CPlvSheetNerve(IPlvSheetMap* sheet) : CPlvRootNerve(sheet) {}
};

// The private map of an editing controller: of no sheet, or made for a sheet whose
// settings (masters, storage, signs, page) it uses while holding topics of its own.
class CPlvMarkerNerve : public CPlvRootNerve {
public:
    explicit CPlvMarkerNerve(IPlvSheetMap* sheet = nullptr) : CPlvRootNerve(sheet) {}
};
