// The drop-target scan: while a topic is dragged over a map, finds the topic the pointer
// would drop onto, the zone of that topic (over it, before it, after it, or beside it on
// the side its children grow), the attached item under the pointer and whether the
// pointer rests on the topic's move zone. The pointer motions decide what a zone does.
#pragma once

#include <cstdint>
#include <unordered_set>

#include "engine/select/pointer/CPlvMouseScanCtx.h"
#include "foundation/CKwzRect.h"

class CPlvSomaComponent;
class IPlvMapView;

// Zones of a drop target.
inline constexpr int32_t PLVDROP_NONE = 0;
inline constexpr int32_t PLVDROP_OVER = 1;
inline constexpr int32_t PLVDROP_BEFORE = 2;
inline constexpr int32_t PLVDROP_AFTER = 3;
inline constexpr int32_t PLVDROP_BESIDE = 4;

// How near the move-zone point of a topic the pointer must be, on both axes.
inline constexpr int64_t PLVDROP_MOVEZONE_REACH = 700;

// The dragging motion's record of the floating cells candidates occupy.
class IPlvFloatingCells {
public:
    virtual void _AddNeuron(CPlvNeuron* topic) = 0;

protected:
    ~IPlvFloatingCells() = default;
};

class CPlvTopicDropTargetScan : public CPlvMouseScanCtx {
public:
    explicit CPlvTopicDropTargetScan(PLVMOUSEINFO* info);
    ~CPlvTopicDropTargetScan() override = default;

    // Prepares the scan on the event's map page (not in the note editor) and runs it at
    // the view position of the page; the target position, or null when no topic was
    // taken. topic and zone (either may be null) receive the target topic and zone.
    CPlvTopicPos2* _HitTestTopic(CPlvNeuron** topic, int32_t* zone, uint32_t flags);
    // Prepares the scan; the target is cleared.
    bool _StartScan(uint32_t flags);
    // The dragged topic's box in the view: its stored box, at least 1 by 1, at its layout
    // position, moved by the view position of page 0's origin.
    void _SetDragTopic(IPlvMapView* view, const CPlvTopicPos2& topic);
    void _SetFloatingCells(IPlvFloatingCells* cells) { m_floatingCells = cells; }

    int _ScanTopic(PLVPOSCTX& position, CPlvNeuron* topic) override;

    CPlvNeuron* _GetTargetNeuron() const { return m_targetTopic; }
    int32_t _GetTargetZone() const { return m_targetZone; }
    bool _IsInMoveZone() const { return m_inMoveZone; }
    CPlvSomaComponent* _GetRefItem() const { return m_refItem; }
    const tagRECT& _GetDragBox() const { return m_dragBox; }

    // Whether the topic may take the dropped topics: shown, and valid for every dragged
    // (selected) topic, or for the caret's topic without a topic selection.
    bool _IsValidTarget(CPlvNeuron* topic);
    // With bit 24 only: the central topic is dropped nowhere, and a topic not onto its
    // own descendants unless it floats.
    bool _IsValidDropTopic(CPlvNeuron* dragged, CPlvNeuron* topic);
    // Against the reference of the last candidate recorded: 1 when the candidate's box
    // holds the reference's, -1 when it lies inside it, else by the sum of the distances
    // (a tie keeps the reference).
    int _CompareWithBest(int64_t along, int64_t across, const tagRECT& box) const;
    // The picture or icon marker of the topic under the pointer (the last in order); null
    // when none.
    CPlvSomaComponent* _HitTopicItem(const PLVPOSCTX& position, CPlvNeuron* topic);

private:
    // The dragged topics, gathered once per scan: bit 24 compares every candidate with
    // all of them, and a candidate's ancestors against this set keep it linear.
    void _GatherDragged();

    CPlvTopicPos2 m_target;
    CPlvNeuron* m_targetTopic = nullptr;
    CPlvSomaComponent* m_refItem = nullptr;
    int32_t m_targetZone = PLVDROP_NONE;
    IPlvFloatingCells* m_floatingCells = nullptr;
    int64_t m_refAlong = 0;
    int64_t m_refAcross = 0;
    tagRECT m_refRect{0, 0, 0, 0};
    tagRECT m_dragBox{0, 0, 0, 0};
    bool m_inMoveZone = false;

    bool m_gathered = false;
    bool m_noneValid = false;
    std::unordered_set<const CPlvNeuron*> m_draggedRoots;
};

// Whether the point (along, across from the topic's origin) lies on the topic's move zone
// in the view shown at the zoom (percent): near the middle of the square the canvas draws
// beside the move-zone point, towards the parent. Never for the central topic, always for
// a topic hidden in the view.
bool PlvIsInMoveZone(CPlvNeuron* topic, int64_t along, int64_t across, int32_t view, uint32_t zoom = 100);
// The drop zone of a point beside or on a topic box of width w and height h for a topic
// of a horizontal family (else the org chart) with the recorded growth side; on the move
// zone (at the zoom, percent) 1, with inMoveZone set and the distances zeroed.
int32_t PlvGetDropZone(bool horizontal, uint8_t side, int64_t& along, int64_t& across, int64_t w, int64_t h,
                       CPlvNeuron* topic, bool& inMoveZone, uint32_t zoom = 100);
