// The editing context of a range-tag shape: the shape with one state byte per property
// id of the range-tag kinds (0 specified, 1 unset, 2 mixed). The range-tag handlers
// gather a selection into it (fill 1, then _Combine each shape met), exchange it with
// the user interface as a parameter set, and write a chosen value back (_ApplyTo).
#pragma once

#include <cstdint>

#include "engine/text/char/CPlvRangeTagShape.h"
#include "engine/text/char/CPlvShapeStates.h"

class CKwzParameterSet;

// Property ids: kind 129 has its own, every other kind shares the first.
inline constexpr uint32_t PLV_RTSP_SHAPE = 0x4000;
inline constexpr uint32_t PLV_RTSP_SHAPE129 = 0x4001;
inline constexpr uint32_t PLV_RTSP_COUNT = 2;
// The range-tag kind with a property id of its own.
inline constexpr uint32_t PLV_RANGETAG_KIND129 = 129;

class CPlvRangeTagShapeCtx : public CPlvRangeTagShape {
public:
    // An empty shape (kind 0, value 0) with every state set to fill.
    explicit CPlvRangeTagShapeCtx(uint8_t fill) : m_states(fill) {}
    // A copy of the shape with every property specified.
    explicit CPlvRangeTagShapeCtx(const CPlvRangeTagShape& shape) : CPlvRangeTagShape(shape), m_states(PLV_CS_SPECIFIED)
    {
    }

    // The property id that this context's kind exchanges.
    uint32_t _GetPropertyID() const;

    void _SetTags(uint8_t fill) { m_states._SetTags(fill); }
    uint8_t _GetState(uint32_t id) const { return m_states._GetState(id); }
    void _SetState(uint32_t id, uint8_t state) { m_states._SetState(id, state); }
    bool _IsSpecified(uint32_t id) const { return m_states._IsSpecified(id); }

    bool _Assign(const CPlvRangeTagShapeCtx& other);
    // The merge step of the context's property: true when the other value is to be
    // taken.
    bool _CombineState(bool equal) { return m_states._UpdateItem(_GetPropertyID(), equal); }
    // One more shape of the selection: the first value is taken, a differing one makes
    // the property mixed.
    void _Combine(const CPlvRangeTagShape& shape);
    // Sets the shape's value when the property is specified.
    void _ApplyTo(CPlvRangeTagShape& shape) const;
    // Empties the set (keeping its set id) and stores the value when it is specified;
    // false when no set is held or the store fails.
    bool _GetParameterSet(CKwzParameterSet& set) const;
    // Takes the value when the set holds the property; notFound (optional) tells that
    // it does not.
    bool _SetParameterSet(const CKwzParameterSet& set, bool* notFound = nullptr);

private:
    CPlvShapeStates<PLV_RTSP_SHAPE, PLV_RTSP_COUNT> m_states;
};
