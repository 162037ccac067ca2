// An item information context: the values of one attached-item kind (boundary,
// relationship, picture) other than its drawing shape, each id with a state (0 one
// value, 1 not seen yet, 2 mixed), exchanged between the selected items and a parameter
// set. The item information observers merge the selected items into one, write it into
// their set, and read a set into one to preview it on the items. The contexts are made
// by the installed maker, which the editing controller installs with its own maker.
#pragma once

#include <cstdint>

#include "foundation/KwzSlot.h"

class CPlvSomaComponent;
class IKwzParameterSet;

// States of an id.
inline constexpr uint8_t PLVINFO_SPECIFIED = 0;
inline constexpr uint8_t PLVINFO_UNSET = 1;
inline constexpr uint8_t PLVINFO_MIXED = 2;

class IPlvSomaInfoCtx {
public:
    // Empties the set and writes every specified id; false when a write fails.
    virtual bool _GetProperty(IKwzParameterSet* set) = 0;
    // Reads the ids of the kind found in the set, each becoming specified; nothingFound
    // when none was found. True.
    virtual bool _SetProperty(IKwzParameterSet* set, bool* nothingFound) = 0;
    // Writes the specified ids the kind applies into the item, marking its topic for
    // re-layout when one was written.
    virtual void _ApplyToSoma(CPlvSomaComponent* item) = 0;
    // Merges the item's values: an unset id takes the item's, a specified one that
    // differs becomes mixed.
    virtual void _MergeFromSoma(CPlvSomaComponent* item) = 0;
    virtual bool _Assign(const IPlvSomaInfoCtx* other) = 0;
    virtual void _SetTags(uint8_t state) = 0;
    virtual uint8_t _GetState(uint32_t id) const = 0;
    virtual void _SetState(uint32_t id, uint8_t state) = 0;
    virtual void _SetSpecified(uint32_t id) = 0;
    virtual bool _IsSpecified(uint32_t id) const = 0;
    virtual bool _HasMixed() const = 0;
    virtual ~IPlvSomaInfoCtx() = default;
};

// Makes a context of the item kind's selection kind (7 boundaries, 9 relationships, 10
// pictures) with every id in the state; null for another kind or when it cannot be made.
// The caller deletes it.
using PLVSOMAINFOCTXMAKER = IPlvSomaInfoCtx* (*)(uint32_t selKind, uint8_t state);

// The installed maker; empty until one is installed.
struct PlvSomaInfoCtxMaker : KwzSlot<PLVSOMAINFOCTXMAKER, PlvSomaInfoCtxMaker> {};
