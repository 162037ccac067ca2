// The user-interface state of one command: enabled, ticked, label.
#pragma once

#include <cstdint>

#include "foundation/CKwzStringW.h"

// Query and update bits.
inline constexpr uint32_t AXON_QUERY_ENABLE = 1;
inline constexpr uint32_t AXON_QUERY_SELECT = 2;
inline constexpr uint32_t AXON_QUERY_TEXT = 8;

class CKwzAxonState {
public:
    // The parts the asker wants, a combination of AXON_QUERY_ bits.
    explicit CKwzAxonState(uint32_t queryFlags) : m_uQueryFlags(queryFlags) {}

    // Non-zero when one of the bits was asked for.
    uint32_t IsFlag(uint32_t mask) const { return m_uQueryFlags & mask; }

    void SetEnable(int32_t value);
    void SetSelect(int32_t value);
    // Null empties the text.
    void SetText(const wchar_t* text);

    // The stored value when that part was asked for, else -1; a part asked for and not
    // answered reads as its stored value.
    int32_t GetEnable() const { return IsFlag(AXON_QUERY_ENABLE) ? m_nEnable : -1; }
    int32_t GetSelect() const { return IsFlag(AXON_QUERY_SELECT) ? m_nSelect : -1; }
    const CKwzStringW& GetText() const { return m_strText; }
    // The parts that were answered.
    uint32_t GetUpdateMask() const { return m_uUpdateMask; }

    void _SetUpdateAdd(uint32_t bits) { m_uUpdateMask |= bits; }

private:
    uint32_t m_uQueryFlags;
    uint32_t m_uUpdateMask = 0;
    int32_t m_nEnable = 1;
    // A handler asked for the select part sets it; unanswered it reads as not ticked.
    int32_t m_nSelect = 0;
    CKwzStringW m_strText;
};
