// The layout result of a topic or item in one view: where the layout placed it and how.
#pragma once

#include <cstdint>

class CPlvDiagrams;

// Layout flags of a result.
inline constexpr uint32_t PLVMAPPING_HIDDEN = 0x4;     // not shown in the view
inline constexpr uint32_t PLVMAPPING_SKETCH = 0x8;     // part of the drawn sketch
inline constexpr uint32_t PLVMAPPING_DRAGGED = 0x10;   // kept out while a dragged snapshot shows
inline constexpr uint32_t PLVMAPPING_SNAPSHOT = 0x20;  // shown as a dragged snapshot

struct PLVMAPPINGDATA {
    virtual ~PLVMAPPINGDATA() = default;

    int32_t m_horzOffset = 0;
    int32_t m_vertOffset = 0;
    uint32_t m_flags = 0;
    CPlvDiagrams* m_diagrams = nullptr;

    static void MappingDataInit(PLVMAPPINGDATA* record, CPlvDiagrams* diagrams, int32_t horz, int32_t vert,
                                uint32_t flags)
    {
        record->m_diagrams = diagrams;
        record->m_horzOffset = horz;
        record->m_vertOffset = vert;
        record->m_flags = flags;
    }

    int32_t GetHorzOffset() const { return m_horzOffset; }
    int32_t GetVertOffset() const { return m_vertOffset; }
    void SetHorzOffset(int32_t offset) { m_horzOffset = offset; }
    void SetVertOffset(int32_t offset) { m_vertOffset = offset; }
    uint32_t GetFlag() const { return m_flags; }
    // Replaces the whole word.
    void SetFlag(uint32_t flags) { m_flags = flags; }
    bool IsFlag(uint32_t flag) const { return (m_flags & flag) != 0; }
    bool IsShow() const { return !IsFlag(PLVMAPPING_HIDDEN); }
    // Sets or clears the hidden bit alone.
    void ShowDiagram(bool show)
    {
        if (show)
            ClearFlag(PLVMAPPING_HIDDEN);
        else
            ModifyFlag(PLVMAPPING_HIDDEN);
    }
    // Ors the bits in.
    void ModifyFlag(uint32_t flag) { m_flags |= flag; }
    void ClearFlag(uint32_t flag) { m_flags &= ~flag; }
};
