// Find and replace as the find command reaches it: each operation takes the command's
// options set (type PLVSET_FIND_REPLACE) and answers whether it found (or replaced) something.
// The declared order of the operations is part of the contract.
#pragma once

#include <cstdint>

#include "foundation/IUnknown.h"
#include "params/PlvHostIds.h"

class IKwzParameterSet;
struct tagPLVTOPICPOS;

// The options set and its items.
inline constexpr uint32_t PLVFNR_ITEM_FINDTEXT = 0x4001;
inline constexpr uint32_t PLVFNR_ITEM_REPLACETEXT = 0x4002;
inline constexpr uint32_t PLVFNR_ITEM_DIRECTION = 0x4003;
inline constexpr uint32_t PLVFNR_ITEM_MATCHCASE = 0x4004;
inline constexpr uint32_t PLVFNR_ITEM_WILDCARDS = 0x4005;
inline constexpr uint32_t PLVFNR_ITEM_WHOLEWORD = 0x4006;
inline constexpr uint32_t PLVFNR_ITEM_TOPIC = 0x400A;
inline constexpr uint32_t PLVFNR_ITEM_NOTE = 0x400B;
inline constexpr uint32_t PLVFNR_ITEM_HYPERLINK = 0x400C;
inline constexpr uint32_t PLVFNR_ITEM_RESOURCE = 0x400D;
inline constexpr uint32_t PLVFNR_ITEM_TEXTMARKER = 0x400E;
inline constexpr uint32_t PLVFNR_ITEM_COMMENT = 0x400F;
inline constexpr uint32_t PLVFNR_ITEM_IGNORECOLLAPSE = 0x4014;
inline constexpr uint32_t PLVFNR_ITEM_IGNOREMESSAGE = 0x4015;
inline constexpr uint32_t PLVFNR_ITEM_REGEXP = 0x4016;

// Directions (item PLVFNR_ITEM_DIRECTION).
inline constexpr uint32_t PLVFNR_FORWARD = 0;
inline constexpr uint32_t PLVFNR_BACKWARD = 1;
inline constexpr uint32_t PLVFNR_CHILDTOPIC = 2;
inline constexpr uint32_t PLVFNR_ALLMAP = 3;

class IPlvFindnReplace : public IUnknown {
public:
    // Selects the next match.
    virtual bool Find(IKwzParameterSet* options) = 0;
    // Replaces the selected match when it still is the last one found, then selects the
    // next.
    virtual bool Replace(IKwzParameterSet* options) = 0;
    // Replaces every match; true when the last pass replaced something.
    virtual bool ReplaceAll(IKwzParameterSet* options) = 0;
    // Counting: the caret goes to the start of the central topic's text and the set is
    // kept; every CountNext then steps one match silently (its begin into out when
    // given) until none is left, when the count goes back to 0.
    virtual bool BeginCount(IKwzParameterSet* options) = 0;
    virtual bool CountNext(tagPLVTOPICPOS* out) = 0;
    virtual void ResetCount() = 0;
    virtual void Reserved9() = 0;

protected:
    ~IPlvFindnReplace() override = default;
};
