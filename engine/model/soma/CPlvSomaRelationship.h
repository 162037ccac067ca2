// A relationship ('#so='): a free line from the topic that holds it to an end topic
// anywhere in the map. The end topic is named by its instance GUID and looked up on
// first use; the line's anchors sit on connect sites of both topics' shapes and its
// two control points are kept as offsets, so the line follows both topics. The layout
// computes the four points of each view; the item draws them as one curve.
#pragma once

#include <cstdint>

#include "engine/model/soma/CPlvSomaCalloutTarget.h"
#include "engine/model/soma/IPlvSomaRelationship.h"
#include "engine/model/soma/PLVMAPPINGDATARELATIONSHIP.h"
#include "foundation/KwzPlatform.h"

class IPlvMarkerCore;

// Record of the relationship's own fields.
inline constexpr uint32_t PLVSOMARELATIONSHIP_RECORD = 85;
// Parameter items of a relationship.
inline constexpr uint32_t PLVRELATIONSHIP_ITEM_END = 0x4000;
inline constexpr uint32_t PLVRELATIONSHIP_ITEM_CATALOG = 0x4001;
inline constexpr uint32_t PLVRELATIONSHIP_ITEM_ZORDER = 0x4002;
inline constexpr uint32_t PLVRELATIONSHIP_ITEM_BEGIN_X = 0x4003;
inline constexpr uint32_t PLVRELATIONSHIP_ITEM_BEGIN_Y = 0x4004;
inline constexpr uint32_t PLVRELATIONSHIP_ITEM_END_X = 0x4005;
inline constexpr uint32_t PLVRELATIONSHIP_ITEM_END_Y = 0x4006;
inline constexpr uint32_t PLVRELATIONSHIP_ITEM_BEGIN_SITE = 0x4007;
inline constexpr uint32_t PLVRELATIONSHIP_ITEM_END_SITE = 0x4008;
// The line kinds of the drawing library start here (+ catalog).
inline constexpr uint32_t PLVRELATIONSHIP_DIAGRAM_KIND = 200;

class CPlvSomaRelationship : public CPlvSomaCalloutTarget<IPlvSomaRelationship, PLVCALLOUT_CONNECT_RELATIONSHIP> {
public:
    static const PLVCTRLINFO* _ClassInfo();

    // No end, no sites or offsets, catalog word 0, one layout result.
    CPlvSomaRelationship();
    ~CPlvSomaRelationship() override;

    // ---- The kind interface IPlvSomaRelationship ---------------------------------------
    uint32_t GetCatalog() override { return _GetCatalog(); }
    uint32_t GetZorder() override { return _GetZorder(); }
    CPlvNeuron* GetEndNeuron() override { return _GetEndNeuron(); }
    int32_t GetBeginAdjustHorzOffset() override { return m_adjust[0]; }
    int32_t GetBeginAdjustVertOffset() override { return m_adjust[1]; }
    int32_t GetEndAdjustHorzOffset() override { return m_adjust[2]; }
    int32_t GetEndAdjustVertOffset() override { return m_adjust[3]; }

    // ---- The control ---------------------------------------------------------------------
    const PLVCTRLINFO* _GetCtrlInfo() const override { return _ClassInfo(); }
    // A copy with the end GUID (looked up anew), sites, offsets and catalog word.
    CPlvCtrl* _Clone(CPlvRootNerveCtx* ctx) override;
    // A change marks the topic's map for layout.
    bool _SetProperty(CKwzParameterSet& set) override;
    bool _GetProperty(CKwzParameterSet& set) override;
    // Record 85 after the item's records; counted as a relationship when a file is saved.
    void _Archive(CKwzDataBlock& block, bool header) override;
    // "m:relationship" with "m:element" and "m:relationshipLocation"; empty without an
    // id mapper.
    void _XMLArchive(CKwzXMLBlock& block) override;
    // With a context also the map master's shape, catalog and z-order.
    int _SetDefault(CPlvRootNerveCtx* ctx, IKwzParameterSet* set) override;
    // No shape, no end, no sites or offsets, catalog word 0.
    void _Reset(CPlvRootNerveCtx* ctx) override;
    // The line diagram of view 0, of the line kind 200 + catalog.
    void _CreateDiagram(IPresentCanvas* canvas, int view) override;
    // The curve's bounding box, grown by half the line width.
    void _UnionDrawRect(CKwzRect& rect, int view) override;
    // Draws the four points of the view's layout result; false only without one.
    bool _UpdateDiagram(IPresentCanvas* canvas, int view) override;
    void _CreateMappingData() override;
    bool _HasPresentShape() override { return true; }
    void _SetUnmatched(int mark) override { m_unmatched = static_cast<int8_t>(mark); }

    // ---- The relationship's own ----------------------------------------------------------
    // The cached end topic, looked up in the topic's tree when none is cached.
    CPlvNeuron* _GetEndNeuron();
    // Looks the end GUID up in the tree; false (cache unchanged) when it names no topic.
    bool _ResolveEndNeuron(CPlvNerve* nerve);
    const _GUID& _GetEndNeuronUUID() const { return m_endUUID; }
    // Drops the cached end topic.
    void _SetEndNeuronUUID(const _GUID& guid);
    // Begin site first.
    void _GetConnectSite(int32_t sites[2]) const;
    void _SetConnectSite(const int32_t sites[2]);
    void _SetBeginAdjustHorzOffset(int32_t value) { m_adjust[0] = value; }
    void _SetBeginAdjustVertOffset(int32_t value) { m_adjust[1] = value; }
    void _SetEndAdjustHorzOffset(int32_t value) { m_adjust[2] = value; }
    void _SetEndAdjustVertOffset(int32_t value) { m_adjust[3] = value; }
    // The begin offset, then the end offset.
    void _GetAdjustHandlerPoint(CKwzPoint points[2]) const;
    void _SetAdjustHandlerPoint(const CKwzPoint points[2]);
    bool _IsModifyedAdjustHandlerPoint() const;
    uint32_t _GetCatalog() const { return m_catalog & 0xFF; }
    void _SetCatalog(uint32_t catalog) { m_catalog = (m_catalog & ~0xFFu) | (catalog & 0xFF); }
    // Low nibble the begin end (0 the topic, 1 its boundary), high nibble the end end.
    uint32_t _GetConnectType() const { return (m_catalog >> 8) & 0xFF; }
    void _SetConnectType(uint32_t type) { m_catalog = (m_catalog & ~0xFF00u) | ((type & 0xFF) << 8); }
    uint32_t _GetZorder() const { return m_catalog >> 31; }
    void _SetZorder(uint32_t zorder) { m_catalog = (m_catalog & 0x7FFFFFFFu) | ((zorder & 1) << 31); }
    uint32_t _GetCatalogWord() const { return m_catalog; }
    int _GetUnmatched() const { return m_unmatched; }
    // Copies the end GUID, sites and offsets of another relationship; true.
    bool _CopyEnds(const CPlvSomaRelationship& other);

private:
    PLVMAPPINGDATARELATIONSHIP* _GetRelationshipData(int view);
    // The four points of the view placed at the two topics' offsets; false when the
    // relationship has no topic or end.
    bool _GetPlacedPoints(int view, CKwzPoint points[4]);
    // The end GUID item of a set: store it, or take it and look the end up.
    void _LoadEndNeuron(const CKwzParameterSet& set);

    CPlvNeuron* m_endNeuron = nullptr;
    _GUID m_endUUID{};
    int32_t m_sites[2] = {};
    // Begin x, begin y, end x, end y.
    int32_t m_adjust[4] = {};
    uint32_t m_catalog = 0;
    int8_t m_unmatched = 0;
};

// Moves one end of the relationship to a connection site (end 0 the begin, 1 the end):
// the site is written into the set, which the editing controller applies as one undoable
// change; the owner topic is then laid out again. False for another end, an empty set or
// no controller, and when the controller refuses the set.
bool _RelationshipSetConnectSite(CPlvSomaRelationship* relationship, CKwzParameterSet& set, IPlvMarkerCore* marker,
                                 int end, int32_t site);
// Moves a control point (handle 1 the begin, 2 the end) by the displacement in the same
// way; false for other handles.
bool _RelationshipMoveControlPoint(CPlvSomaRelationship* relationship, CKwzParameterSet& set, IPlvMarkerCore* marker,
                                   int handle, const CKwzPoint& displacement);
