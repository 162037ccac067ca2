// The context under which one child sequence of a map is laid out: the direction it
// grows in and the one its parent grew in, the topic masters and levels its children
// take, the rectangle the pass grows, and the quadrant a sub-branch of another direction
// must stay in.
#pragma once

#include <cstdint>

#include "engine/model/tree/CPlvNeuronTree.h"
#include "engine/styles/masters/PlvMasterTopics.h"
#include "foundation/CKwzRect.h"

class CPlvNeuron;

// Growth families (high byte of a direction word) and sides (low byte).
inline constexpr uint32_t PLVGROWTH_MAP = 1;
inline constexpr uint32_t PLVGROWTH_TREE = 2;
inline constexpr uint32_t PLVGROWTH_CLASS = 3;
inline constexpr uint32_t PLVGROWTH_ORGCHART = 4;
inline constexpr uint32_t PLVSIDE_SPLIT_HORZ = 0;
inline constexpr uint32_t PLVSIDE_LEFT = 1;
inline constexpr uint32_t PLVSIDE_RIGHT = 2;
inline constexpr uint32_t PLVSIDE_SPLIT_VERT = 3;
inline constexpr uint32_t PLVSIDE_UP = 4;
inline constexpr uint32_t PLVSIDE_DOWN = 5;
inline constexpr uint8_t PLVSIDE_NONE = 255;
// The direction words that name a side outright.
inline constexpr uint32_t PLVGROWTH_DIR_MAP = 0x100;
inline constexpr uint32_t PLVGROWTH_DIR_MAP_LEFT = 0x101;
inline constexpr uint32_t PLVGROWTH_DIR_MAP_RIGHT = 0x102;
inline constexpr uint32_t PLVGROWTH_DIR_TREE_LEFT = 0x201;
inline constexpr uint32_t PLVGROWTH_DIR_TREE_RIGHT = 0x202;
inline constexpr uint32_t PLVGROWTH_DIR_CLASS_LEFT = 0x301;
inline constexpr uint32_t PLVGROWTH_DIR_CLASS_RIGHT = 0x302;
inline constexpr uint32_t PLVGROWTH_DIR_ORG_SPLIT = 0x403;
inline constexpr uint32_t PLVGROWTH_DIR_ORG_UP = 0x404;
inline constexpr uint32_t PLVGROWTH_DIR_ORG_DOWN = 0x405;

// Shift quadrants (m_quadrant): which side of the shift point a finished sub-branch is
// kept on. The codes 1 to 4 name the corners again, counted round; 0 keeps it nowhere.
inline constexpr uint8_t PLVQUADRANT_NONE = 0;
inline constexpr uint8_t PLVQUADRANT_ROUND_RIGHT_BELOW = 1;
inline constexpr uint8_t PLVQUADRANT_ROUND_RIGHT_ABOVE = 2;
inline constexpr uint8_t PLVQUADRANT_ROUND_LEFT_ABOVE = 3;
inline constexpr uint8_t PLVQUADRANT_ROUND_LEFT_BELOW = 4;
inline constexpr uint8_t PLVQUADRANT_RIGHT_BELOW = 5;
inline constexpr uint8_t PLVQUADRANT_LEFT_BELOW = 6;
inline constexpr uint8_t PLVQUADRANT_RIGHT_ABOVE = 7;
inline constexpr uint8_t PLVQUADRANT_LEFT_ABOVE = 8;
inline constexpr uint8_t PLVQUADRANT_LEFT_OF = 9;
inline constexpr uint8_t PLVQUADRANT_RIGHT_OF = 10;
inline constexpr uint8_t PLVQUADRANT_ABOVE = 11;
inline constexpr uint8_t PLVQUADRANT_BELOW = 12;

// Flags of a context: a prepare run, and the half of a two-sided pass being laid out.
inline constexpr uint32_t PLVGROWTH_PREPARE = 0x1;
inline constexpr uint32_t PLVGROWTH_LEFT_HALF = 0x10;
inline constexpr uint32_t PLVGROWTH_RIGHT_HALF = 0x20;
inline constexpr uint32_t PLVGROWTH_UPPER_HALF = 0x100;
inline constexpr uint32_t PLVGROWTH_LOWER_HALF = 0x200;
inline constexpr uint32_t PLVGROWTH_HALVES = 0x330;

inline uint32_t PlvGrowthSide(uint32_t direction)
{
    return direction & 0xFF;
}
inline bool PlvIsTwoSidedFamily(uint32_t family)
{
    return family == PLVGROWTH_MAP || family == PLVGROWTH_ORGCHART;
}

class CPlvGrowthMappingCtx {
public:
    // Layout reads the tree; only the tree itself edits its nodes.
    using node_type = const CPlvNeuronTreeT::node_type;

    explicit CPlvGrowthMappingCtx(uint32_t flags) : m_flags(flags) {}

    // Stores the arguments and forgets the split topics; flags and quadrant stay.
    void _SetGrowthMappingCtx(uint32_t outerDirection, uint32_t outerSide, uint32_t direction, node_type* sequence,
                              CKwzRect* rect, uint16_t masterType, uint16_t level, uint16_t nodeLevel,
                              CKwzPoint* positionHint);
    bool _IsPrepareMapType() const { return (m_flags & PLVGROWTH_PREPARE) != 0; }
    void _ClearMappingDirFlag() { m_flags &= ~PLVGROWTH_HALVES; }
    void _SetCacheSplitNeuron(CPlvNeuron* topic) { m_cacheSplitNeuron = topic; }
    CPlvNeuron* _GetCacheSplitNeuron() const { return m_cacheSplitNeuron; }
    // The flags, and the bound rectangle when both rectangles exist, out to (back from)
    // the save context and rectangle.
    void _StoreMappingCtx(CPlvGrowthMappingCtx& save, CKwzRect* rect) const;
    void _RestoreMappingCtx(const CPlvGrowthMappingCtx& save, const CKwzRect* rect);
    void _StoreQuadrant(CPlvGrowthMappingCtx& save) const;
    void _RestoreQuadrant(const CPlvGrowthMappingCtx& save);
    // The quadrant and, when one is given, its anchor point.
    void _SetShift(uint8_t quadrant, const CKwzPoint* point);
    // The side being laid out: a split side narrowed by the half flags.
    uint32_t _GrowthDirectionSide() const;

    CPlvNeuron* _GetSequenceNeuron() const
    {
        return m_sequence != nullptr && m_sequence->get() != nullptr ? *m_sequence->get() : nullptr;
    }

    uint32_t m_outerDirection = 0;
    uint32_t m_outerSide = 0;
    uint32_t m_direction = 0;
    node_type* m_sequence = nullptr;
    CPlvNeuron* m_stopNeuron = nullptr;
    CPlvNeuron* m_cacheSplitNeuron = nullptr;
    CKwzRect* m_rect = nullptr;
    uint16_t m_masterType = 0;
    uint16_t m_level = 0;
    uint16_t m_nodeLevel = 0;
    CKwzPoint* m_positionHint = nullptr;
    uint32_t m_flags = 0;
    uint8_t m_quadrant = 0;
    CKwzPoint m_shiftPt{0, 0};
};
