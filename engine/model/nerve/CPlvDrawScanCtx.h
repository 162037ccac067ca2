// The context of a hit-test scan over one laid-out page, of a text list or of a map.
// The model's walks (the list's and the map's) call its operations for every list,
// line, inline control, drawing object and topic they meet, each with a position
// record that converts the page's coordinates to absolute ones; the context answers
// whether the walk goes on, skips the thing or stops, and keeps what it looks for.
// Each kind of scan (pointer hits, drop targets, topic moves, anchors) overrides the
// operations it needs. A scan never lays anything out: preparing it paginates or maps
// the page first.
#pragma once

#include <cstdint>

#include "engine/model/nerve/CPlvLoCtx.h"
#include "foundation/CKwzRect.h"

class CPlvColDes;
class CPlvCtrl;
class CPlvList;
class CPlvListPos;
class CPlvNerve;
class CPlvNeuron;
class CPlvPara;
class CPlvShapePlacement;
class CPlvSoma;
class IPlvMapView;
class IPlvMarkerCore;
struct PLVPOSCTX;

// Answers of a per-topic visit.
inline constexpr int PLVSCAN_CONTINUE = 1;
inline constexpr int PLVSCAN_DONE = 2;
// Answers of the list, line and control visits: walk it, skip it, stop the walk.
inline constexpr int PLVSCAN_ENTER = 1;
inline constexpr int PLVSCAN_SKIP = 2;
inline constexpr int PLVSCAN_ABORT = 0;

// Scan flags. Every scan walks the drawing objects of the levels it asks for (behind
// the text, at the text level with the text itself, in front of it); a nested list or
// map is always walked whole.
inline constexpr uint32_t PLVSCANF_OBJECTS_BEHIND = 0x1;
inline constexpr uint32_t PLVSCANF_OBJECTS_TEXT = 0x2;
inline constexpr uint32_t PLVSCANF_OBJECTS_FRONT = 0x4;
inline constexpr uint32_t PLVSCANF_OBJECTS_ALL = 0x7;
inline constexpr uint32_t PLVSCANF_TEXT = 0x4000;
inline constexpr uint32_t PLVSCANF_TEXT_DEFAULT = 0x10000;
// Visit topics whether or not they belong to the drawn sketch.
inline constexpr uint32_t PLVSCAN_IGNORE_SKETCH = 1u << 23;
inline constexpr uint32_t PLVSCANF_VALIDATE_DRAG = 1u << 24;
inline constexpr uint32_t PLVSCANF_VALID_SCOPE = 1u << 25;
inline constexpr uint32_t PLVSCANF_TOUCH_DRAG = 1u << 26;
inline constexpr uint32_t PLVSCANF_FLOATING_COLLISION = 1u << 27;
inline constexpr uint32_t PLVSCANF_STOP_AT_LINE = 1u << 28;
inline constexpr uint32_t PLVSCANF_STOP_AT_TOPIC = 1u << 29;
inline constexpr uint32_t PLVSCANF_DRAG_SIDE = 1u << 30;
inline constexpr uint32_t PLVSCANF_MOTION = 1u << 31;

// The sheet flag that protects a sheet's text: only editable text may be located.
inline constexpr uint16_t PLVSCANF_SHEET_PROTECTED = 0x4;

// A point's offset from an origin in the reading direction of the page: along the
// line and across the lines.
struct PLVSCANDIST {
    int64_t along = 0;
    int64_t across = 0;
};

class CPlvDrawScanCtx : public CPlvLoCtx {
public:
    CPlvDrawScanCtx() = default;
    CPlvDrawScanCtx(const CPlvDrawScanCtx&) = delete;
    CPlvDrawScanCtx& operator=(const CPlvDrawScanCtx&) = delete;
    virtual ~CPlvDrawScanCtx() = default;

    // ---- Visits, in the order the walks call them ---------------------------------------
    // A list's text on the page: PLVSCAN_ENTER walks it, PLVSCAN_SKIP leaves it out.
    virtual int _OnList(PLVPOSCTX& position, CPlvColDes* colDes);
    // One laid-out line: PLVSCAN_ENTER walks its inline controls, PLVSCAN_SKIP not.
    virtual int _OnLine(PLVPOSCTX& position, CPlvPara* para, uint32_t line, bool last);
    // An inline control at a point in text coordinates.
    virtual int _OnCtrl(PLVPOSCTX& position, const tagPOINT& point, const CPlvListPos& ctrlPos);
    // A drawing object placed on the page, with the point of its top-left corner in
    // absolute coordinates: PLVSCAN_ENTER takes the object, PLVSCAN_SKIP leaves it and
    // its text out, anything else stops the walk.
    virtual int _OnShape(PLVPOSCTX& position, const tagPOINT& point, CPlvShapePlacement* placement);
    // A drawing object that was taken, before its text is walked; PLVSCAN_ABORT stops.
    virtual int _OnItem(PLVPOSCTX& position, const tagPOINT& point, CPlvCtrl* object);
    // The visit of one topic: PLVSCAN_CONTINUE goes on, PLVSCAN_DONE ends the scan with
    // success, anything else ends it with failure.
    virtual int _ScanTopic(PLVPOSCTX& position, CPlvNeuron* topic);
    // The visit of one placement of a drawing object on the page being walked (the
    // record is that page's): asks _OnShape and _OnItem, then walks the text the object
    // shows on this placement (its caption) as a nested list. False stops the walk.
    virtual bool _ScanPlacement(PLVPOSCTX& position, CPlvShapePlacement* placement);
    // Whether (x, y) lies in the list's page placed at the record's origin; the right and
    // bottom edges are outside.
    virtual bool _IsPointInListPage(CPlvList* list, const PLVPOSCTX& position, int64_t x, int64_t y);
    virtual bool _IsListLocatable(CPlvList* list);
    virtual bool _IsPointInNervePage(CPlvNerve* nerve, const PLVPOSCTX& position, int64_t x, int64_t y);
    virtual bool _IsTextLocatable();

    // ---- Preparing and running ----------------------------------------------------------
    // Points the context at a page of the list (paginating it first) or of the map
    // (mapping it first), takes the scan flags, the view and the sheet's flags. False,
    // with nothing walked, when the page cannot be laid out.
    bool _StartListScan(CPlvList* list, uint32_t page, uint32_t flags, IPlvMapView* view);
    bool _StartNerveScan(CPlvNerve* nerve, uint32_t page, uint32_t flags, IPlvMapView* view);
    // Walks the prepared page with its origin at the view position (x, y); false when a
    // visit aborted the walk. The text of an attached item is walked where the item
    // shows it in the map, except in the note editor.
    bool _ScanAt(int64_t x, int64_t y);
    // Walks the prepared page where the view shows it; true when a visit aborted the
    // walk (the scans abort on an exact hit), false otherwise or without a view.
    bool _ScanPage();
    // Walks the text that shows beside the prepared list in the map: from a topic's title
    // its note when the note is shown unrolled, from that note the title; each where its
    // item places it, with (x, y) the view position of the page origin. False without such
    // a companion (or in the note editor) or when a visit aborted the walk.
    bool _ScanCompanionList(int64_t x, int64_t y);
    // The point the scan looks around, in absolute coordinates; forgets the hit list.
    void _InitCondition(int64_t x, int64_t y);

    // ---- Distances in the reading direction ---------------------------------------------
    // From the start of a laid-out line (its first segment's top at the column's left).
    static PLVSCANDIST _GetLineDistance(const PLVPOSCTX& position, CPlvPara* para, uint32_t line, int64_t x, int64_t y);
    // From a point in the text coordinates of the record's column.
    static PLVSCANDIST _GetTextPointDistance(const PLVPOSCTX& position, const tagPOINT& point, int64_t x, int64_t y);
    // From the topic's drawn position in the first view.
    static PLVSCANDIST _GetTopicDistance(const PLVPOSCTX& position, CPlvNeuron* topic, int64_t x, int64_t y);
    // From the item's drawn position: its owner's plus its own layout offset.
    static PLVSCANDIST _GetSomaDistance(const PLVPOSCTX& position, CPlvSoma* item, int64_t x, int64_t y);

    // ---- Locatability --------------------------------------------------------------------
    bool _IsLocatable() const { return true; }
    bool _IsLocatable(const CPlvNeuron*) const { return true; }
    // On a protected sheet only the lines of lists whose topic may be located count.
    bool _IsLocatable(CPlvPara* para, uint32_t line);
    bool _IsLocatableTopic();

    // ---- State ---------------------------------------------------------------------------
    IPlvMapView* _GetView() const { return m_view; }
    IPlvMarkerCore* _GetMarker() const;
    CPlvList* _GetCurList() const { return m_curList; }
    CPlvNerve* _GetCurNerve() const { return m_curNerve; }
    int32_t _GetCurPgNo() const { return m_curPageNo; }
    CPlvList* _GetHitList() const { return m_hitList; }
    uint16_t _GetSheetFlags() const { return m_sheetFlags; }
    bool _IsProtected() const { return (m_sheetFlags & PLVSCANF_SHEET_PROTECTED) != 0; }
    int64_t _GetConditionX() const { return m_condX; }
    int64_t _GetConditionY() const { return m_condY; }

    bool _IsScanTopicIgnoreSketch() const { return (m_flags & PLVSCAN_IGNORE_SKETCH) != 0; }
    bool _IsScanValidateDragTopic() const { return (m_flags & PLVSCANF_VALIDATE_DRAG) != 0; }
    bool _IsScanValidScope() const { return (m_flags & PLVSCANF_VALID_SCOPE) != 0; }
    bool _IsScanValidaTouchDrag() const { return (m_flags & PLVSCANF_TOUCH_DRAG) != 0; }
    bool _IsScanFloatingCollision() const { return (m_flags & PLVSCANF_FLOATING_COLLISION) != 0; }
    bool _IsScanTopicDragSide() const { return (m_flags & PLVSCANF_DRAG_SIDE) != 0; }
    // Whether the walk visits the drawing objects of the level (-1 behind the text, 0 the
    // text level with the text, 1 in front): as the flags say for the top-level list or
    // map, always for a nested one.
    bool _WithObjects(int level) const;
    // Keeps the low two bits: -1 is stored as 3.
    void _SetLevel(int level) { m_level = static_cast<uint8_t>(level & 3); }
    int _GetLevel() const { return m_level == 3 ? -1 : m_level; }

    // Set by the walks for the list or map being walked.
    CPlvNerve* m_curNerve = nullptr;
    int32_t m_curPageNo = -1;
    CPlvList* m_curList = nullptr;
    int32_t m_curColumn = 0;

protected:
    // Where the item shows its text in the map, relative to the page origin: a title's or
    // note's text where the item places it, any other item's at its topic's position.
    CKwzPoint _GetItemTextOrigin(CPlvSoma* item) const;

    uint16_t m_sheetFlags = 0;
    IPlvMapView* m_view = nullptr;
    uint8_t m_level = 0;
    CPlvList* m_hitList = nullptr;
    int64_t m_condX = 0;
    int64_t m_condY = 0;
};

// Whether a topic is out of sight because a branch that holds it is collapsed. A callout
// topic of the central topic follows its callout link to the topic or relationship it
// comments on; a callout without its link is out of sight. Links that lead in a circle
// (a damaged document) end the walk with "not collapsed".
bool PlvIsCollapsedNeuron(CPlvNeuron* topic);
