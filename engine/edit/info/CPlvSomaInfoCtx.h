// The item information contexts of boundaries, relationships and pictures. Each keeps
// its values in a detached item of its kind, never attached to a topic, and one state
// byte per parameter id from 0x4000:
//   boundary      0x4000 type, 0x4001 catalog; both read from a set and applied;
//   relationship  0x4001 catalog, 0x4002 z-order, 0x4003-0x4006 control-point offsets;
//                 only the catalog is read from a set and applied;
//   picture       0x4001 frame catalog, 0x4002/0x4003 width and height, 0x4004-0x4007
//                 inside margins; only the catalog is read from a set and applied.
#pragma once

#include <cstddef>
#include <cstdint>

#include "engine/edit/IPlvSomaInfoCtx.h"
#include "engine/edit/info/CPlvInfoStates.h"
#include "engine/model/soma/CPlvSomaBoundary.h"
#include "engine/model/soma/CPlvSomaPicture.h"
#include "engine/model/soma/CPlvSomaRelationship.h"

// The state operations and the held item shared by the three kinds.
template <class Item, std::size_t N>
class CPlvSomaInfoCtxBase : public IPlvSomaInfoCtx {
public:
    explicit CPlvSomaInfoCtxBase(uint8_t state) : m_states(state) {}
    ~CPlvSomaInfoCtxBase() override { m_item._ReleaseCtrl(nullptr); }
    CPlvSomaInfoCtxBase(const CPlvSomaInfoCtxBase&) = delete;
    CPlvSomaInfoCtxBase& operator=(const CPlvSomaInfoCtxBase&) = delete;

    void _SetTags(uint8_t state) override { m_states._SetTags(state); }
    uint8_t _GetState(uint32_t id) const override { return m_states._GetState(id); }
    void _SetState(uint32_t id, uint8_t state) override { m_states._SetState(id, state); }
    void _SetSpecified(uint32_t id) override { m_states._SetSpecified(id); }
    bool _IsSpecified(uint32_t id) const override { return m_states._IsSpecified(id); }
    bool _HasMixed() const override { return m_states._HasMixed(); }

    const Item& _GetItem() const { return m_item; }

protected:
    // The item of the kind behind a selected component; null for another kind.
    static Item* _ItemOf(CPlvSomaComponent* component)
    {
        return component != nullptr ? dynamic_cast<Item*>(component->_GetSoma()) : nullptr;
    }

    CPlvInfoStates<N> m_states;
    Item m_item;
};

class CPlvSomaBoundaryInfoCtx : public CPlvSomaInfoCtxBase<CPlvSomaBoundary, 2> {
public:
    using CPlvSomaInfoCtxBase::CPlvSomaInfoCtxBase;

    bool _GetProperty(IKwzParameterSet* set) override;
    bool _SetProperty(IKwzParameterSet* set, bool* nothingFound) override;
    void _ApplyToSoma(CPlvSomaComponent* item) override;
    void _MergeFromSoma(CPlvSomaComponent* item) override;
    // False for a context of another kind.
    bool _Assign(const IPlvSomaInfoCtx* other) override;
};

class CPlvSomaRelationshipInfoCtx : public CPlvSomaInfoCtxBase<CPlvSomaRelationship, 9> {
public:
    using CPlvSomaInfoCtxBase::CPlvSomaInfoCtxBase;

    bool _GetProperty(IKwzParameterSet* set) override;
    bool _SetProperty(IKwzParameterSet* set, bool* nothingFound) override;
    void _ApplyToSoma(CPlvSomaComponent* item) override;
    void _MergeFromSoma(CPlvSomaComponent* item) override;
    bool _Assign(const IPlvSomaInfoCtx* other) override;
};

class CPlvSomaPictureInfoCtx : public CPlvSomaInfoCtxBase<CPlvSomaPicture, 8> {
public:
    using CPlvSomaInfoCtxBase::CPlvSomaInfoCtxBase;

    bool _GetProperty(IKwzParameterSet* set) override;
    bool _SetProperty(IKwzParameterSet* set, bool* nothingFound) override;
    // A new catalog also gives a picture whose line has no fill a solid red line, so
    // that the frame shows.
    void _ApplyToSoma(CPlvSomaComponent* item) override;
    void _MergeFromSoma(CPlvSomaComponent* item) override;
    bool _Assign(const IPlvSomaInfoCtx* other) override;
};

// The context of the selection kind (7 boundaries, 9 relationships, 10 pictures) with
// every id in the state; null for another kind or when memory runs out. The item
// information observers make their contexts through it once it is installed.
IPlvSomaInfoCtx* PlvNewSomaInfoCtx(uint32_t selKind, uint8_t state);
