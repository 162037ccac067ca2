// Topic and item undo items for the controller's tests: made through the undo layer's
// makers, they record what the controller hands them and take the change back on Undo by
// the model's own operations, so a test can undo a whole history and compare the map.
// Each answers its initialisation as the test says.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/edit/CPlvMarker.h"
#include "engine/model/nerve/CPlvNerve.h"
#include "engine/model/nerve/CPlvNervePos.h"
#include "engine/model/nerve/CPlvRootNerve.h"
#include "engine/model/nerve/CPlvTopicPos2.h"
#include "engine/model/neuron/CPlvNeuron.h"
#include "engine/model/soma/CPlvSomaComponent.h"
#include "engine/model/soma/CPlvSomaNote.h"
#include "engine/text/ctrl/PlvCtrlKinds.h"
#include "engine/undo/PlvSomaUndoItems.h"
#include "engine/undo/PlvTopicUndoItems.h"
#include "params/sets/CKwzParameterSet.h"
#include "tests/engine/support/PlvEngineDoubles.h"

namespace replay {

// Test undo items that stand in for the real ones, each keeping enough of the map's earlier state
// to reverse one edit. The two makers, kMaker and kSomaMaker, hand out new items; an item's init
// call records GUIDs, ids or a place, and the deleting items also carry out the removal there.
// Undo then looks the topics up again in the marker's root nerve and applies the reverse change. A
// place or index is only valid for the map as it stood then, so a history has to be undone newest
// first. Comparing Shape before and after shows whether the map came back. s_initAnswer is shared
// by all items and keeps its value until a test sets it again.
inline bool s_initAnswer = true;

inline CPlvNerve* Nerve(IPlvMarker* marker)
{
    return marker->_GetRootNerve();
}

// Where a topic stands: after its previous sibling, or first child of its parent.
struct Place {
    // GUIDs rather than pointers, so the neighbours are looked up afresh at undo time.
    _GUID parent{};
    _GUID previous{};
    bool hasPrevious = false;

    // Has to run while the topic is still in its old place, because sibling and parent are read
    // from the live tree. With children A and B under P, deleting B records "after A" and deleting
    // A next records "first child of P"; undoing in reverse puts A first and then B after it.
    void Take(const CPlvNeuron* topic)
    {
        const CPlvNeuron* prev = topic->_GetSiblingPrevNeuron();
        hasPrevious = prev != nullptr;
        previous = hasPrevious ? prev->_GetInstUUID() : _GUID{};
        parent = topic->_GetParentNeuron() != nullptr ? topic->_GetParentNeuron()->_GetInstUUID() : _GUID{};
    }
    // The base topic and the tree insertion (3 next sibling, 1 first child).
    CPlvNeuron* Base(CPlvNerve* nerve, int* position) const
    {
        *position = hasPrevious ? 3 : 1;
        // Null when the recorded neighbour is not in the map, which the callers turn into a failed
        // Undo.
        return nerve->_GetNeuronWithInstID(hasPrevious ? previous : parent);
    }
};

class InsertTopicItem : public PlvTestUndoItem<IPlvUndoItemInsertTopic> {
public:
    // Public so that a test can read what the controller passed; Undo does not use it.
    int kind = 0;
    _GUID inserted{};
    uint32_t GetTypeCode() override { return 0x696E746F; }  // 'into'
    bool _Init(IPlvMarker*, const CPlvNervePos&, IKwzParameterSet*, int insertKind, CPlvNeuron* topic, const _GUID&,
               void*) override
    {
        kind = insertKind;
        inserted = topic->_GetInstUUID();
        return s_initAnswer;
    }
    bool Undo(IPlvMarker* marker) override
    {
        // Returns false if the topic is no longer in the map, so undoing the same insertion twice
        // fails instead of deleting something else.
        CPlvNeuron* topic = Nerve(marker)->_GetNeuronWithInstID(inserted);
        return topic != nullptr &&
               static_cast<CPlvMarker*>(marker)->_DeleteNeuron(CPlvNervePos(Nerve(marker), topic, 0), nullptr);
    }
};

// Serves both directions: _InitDelete removes the topic and keeps it, while _InitInsert only notes
// a topic that the map goes on owning. m_insert tells Undo which of the two it has to reverse.
class DeleteTopicItem : public PlvTestUndoItem<IPlvUndoItemInsertDeleteTopic> {
public:
    ~DeleteTopicItem() override
    {
        // A deletion never undone owns the topic and its branch.
        if (m_topic == nullptr)
            return;
        // The pointers are copied out first, because the tree is emptied before any topic is
        // deleted and so never holds a dangling one.
        std::vector<CPlvNeuron*> topics;
        for (auto it = m_branches.pre_order_begin(); it != m_branches.pre_order_end(); ++it)
            if (*it != nullptr)
                topics.push_back(*it);
        m_branches.clear();
        topics.push_back(m_topic);
        for (CPlvNeuron* topic : topics) {
            topic->_ReleaseCtrl(nullptr);
            delete topic;
        }
    }
    uint32_t GetTypeCode() override { return 0x74696475; }  // 'tidu'
    bool _InitDelete(IPlvMarker* marker, const CPlvNervePos& position) override
    {
        // Refuses before anything is touched, so a false answer from here leaves the map as it
        // was.
        if (!s_initAnswer || position._GetNeuron() == nullptr)
            return false;
        // Taken before the deletion, after which the topic no longer has its old siblings and
        // parent.
        m_place.Take(position._GetNeuron());
        if (!static_cast<CPlvMarker*>(marker)->_DeleteNeuron(position, &m_branches))
            return false;
        // Set only once the deletion succeeded: a non-null m_topic makes the destructor delete the
        // topic, which must not happen while the map still holds it.
        m_topic = position._GetNeuron();
        return true;
    }
    bool _InitInsert(IPlvMarker*, const CPlvNervePos& position, const CCoEditInsertTopic*) override
    {
        // The position must have a topic. m_topic stays null on this path, so the destructor frees
        // nothing.
        m_inserted = position._GetNeuron()->_GetInstUUID();
        m_insert = true;
        return s_initAnswer;
    }
    bool Undo(IPlvMarker* marker) override
    {
        CPlvNerve* nerve = Nerve(marker);
        if (m_insert) {
            CPlvNeuron* topic = nerve->_GetNeuronWithInstID(m_inserted);
            return topic != nullptr &&
                   static_cast<CPlvMarker*>(marker)->_DeleteNeuron(CPlvNervePos(nerve, topic, 0), nullptr);
        }
        int placeKind = 0;
        CPlvNeuron* base = m_place.Base(nerve, &placeKind);
        // m_topic is null after a successful undo, so a second one is refused here.
        if (base == nullptr || m_topic == nullptr)
            return false;
        nerve->_InsertNeuron(nerve->_GetRootNerveCtx(), base, m_topic, placeKind, &m_branches);
        // The insertion is judged by its effect: looking up the GUID must give this very object,
        // not just a topic with an equal id. On failure the item goes on owning the topic.
        if (nerve->_GetNeuronWithInstID(m_topic->_GetInstUUID()) != m_topic)
            return false;
        // The map owns the topic and its branch again, so the item lets go of both and its
        // destructor returns early.
        m_branches.clear();
        m_topic = nullptr;
        return true;
    }

private:
    Place m_place;
    CPlvNeuron* m_topic = nullptr;
    CPlvNerve::CPlvNeuronTreeType m_branches;
    bool m_insert = false;
    _GUID m_inserted{};
};

class MoveTopicItem : public PlvTestUndoItem<IPlvUndoItemMoveTopic> {
public:
    uint32_t GetTypeCode() override { return 0x6D746F74; }  // 'mtot'
    // Has to be called before the move, since it reads the topic's present kind and place.
    bool _Init(IPlvMarker*, CPlvNeuron*, CPlvNeuron* moved, int, int) override
    {
        m_moved = moved->_GetInstUUID();
        m_kind = moved->_GetKindNeuron();
        m_place.Take(moved);
        return s_initAnswer;
    }
    bool Undo(IPlvMarker* marker) override
    {
        CPlvNerve* nerve = Nerve(marker);
        CPlvNeuron* moved = nerve->_GetNeuronWithInstID(m_moved);
        int placeKind = 0;
        CPlvNeuron* base = m_place.Base(nerve, &placeKind);
        if (moved == nullptr || base == nullptr)
            return false;
        // Compared before the kind is set back; after that line the two would be equal and the
        // change would go unnoticed.
        const bool floatingChanged = m_kind != moved->_GetKindNeuron();
        moved->_SetKindNeuron(m_kind);
        // First child is move type 0, after a sibling move type 3.
        return nerve->_MoveNeuron(nerve->_GetRootNerveCtx(), base, moved, placeKind == 1 ? 0 : 3, floatingChanged);
    }

private:
    _GUID m_moved{};
    uint32_t m_kind = 0;
    Place m_place;
};

class SwapTopicItem : public PlvTestUndoItem<IPlvUndoItemSwapTopic> {
public:
    uint32_t GetTypeCode() override { return 0x7377746F; }  // 'swto'
    bool _Init(IPlvMarker*, CPlvNeuron* first, CPlvNeuron* second) override
    {
        m_first = first->_GetInstUUID();
        m_second = second->_GetInstUUID();
        return s_initAnswer;
    }
    // A swap is its own inverse, so exchanging the same two topics again restores both.
    bool Undo(IPlvMarker* marker) override { return Nerve(marker)->_SwapTopicWithID(m_first, m_second); }

private:
    _GUID m_first{};
    _GUID m_second{};
};

inline IPlvUndoItemInsertTopic* NewInsertTopic()
{
    return new InsertTopicItem();
}
inline IPlvUndoItemInsertDeleteTopic* NewInsertDeleteTopic()
{
    return new DeleteTopicItem();
}
inline IPlvUndoItemMoveTopic* NewMoveTopic()
{
    return new MoveTopicItem();
}
inline IPlvUndoItemSwapTopic* NewSwapTopic()
{
    return new SwapTopicItem();
}
// The entries are positional and follow the field order of PLVTOPICUNDOMAKER.
inline constexpr PLVTOPICUNDOMAKER kMaker{&NewInsertTopic, &NewInsertDeleteTopic, &NewMoveTopic, &NewSwapTopic};

// 'inss': undo deletes the item by its id; the note form gives the note back the other
// temporary state.
class InsertSomaItem : public PlvTestUndoItem<IPlvUndoItemInsertSoma> {
public:
    uint32_t GetTypeCode() override { return 0x696E7373; }  // 'inss'
    bool _Init(IPlvMarker*, const CPlvNervePos& position, uint32_t, IKwzParameterSet*, uint32_t itemID, uint8_t,
               bool) override
    {
        m_topic = position._GetNeuron()->_GetInstUUID();
        m_itemID = itemID;
        return s_initAnswer;
    }
    bool _InitNote(IPlvMarker*, const CPlvNervePos& position, IKwzParameterSet* set, uint32_t itemID, uint8_t,
                   const _GUID&) override
    {
        m_topic = position._GetNeuron()->_GetInstUUID();
        m_itemID = itemID;
        m_note = true;
        // A nonzero value under 0x4001 gives true, and Undo then sets the note's temporary state
        // to false; zero works the other way round.
        m_temporary = CKwzParameterSet(set, true).GetUInt(0x4001) != 0;
        return s_initAnswer;
    }
    bool Undo(IPlvMarker* marker) override
    {
        CPlvNeuron* topic = Nerve(marker)->_GetNeuronWithInstID(m_topic);
        int32_t index = -1;
        // The lookup fills in the item's current index, which may differ from the one it was
        // inserted at. A missing topic and a missing item both end in the null check below.
        CPlvSomaComponent* item = topic != nullptr ? topic->_GetSomaWithInstID(m_itemID, &index) : nullptr;
        if (item == nullptr)
            return false;
        // The note form leaves the item in its topic and only flips its state.
        if (m_note) {
            auto* note = dynamic_cast<CPlvSomaNote*>(item);
            if (note != nullptr)
                note->_SetTemporary(!m_temporary);
            return note != nullptr;
        }
        CPlvTopicPos2 pos;
        pos._GetNervePos()._Set(Nerve(marker), topic, index);
        return static_cast<CPlvMarker*>(marker)->_DeleteSomaDirect(&pos, 1, 0);
    }

private:
    _GUID m_topic{};
    uint32_t m_itemID = 0;
    bool m_note = false;
    bool m_temporary = false;
};

// 'dels' and 'tids': the item is taken out and kept; undo puts it back at its index.
template <class I>
class KeptSomaItem : public PlvTestUndoItem<I> {
public:
    // An item still held here belongs to no topic, so nobody else would free it.
    ~KeptSomaItem() override
    {
        if (m_item != nullptr) {
            m_item->_ReleaseCtrl(nullptr);
            delete m_item;
        }
    }
    // Shared by the deleting inits and by the undo of an inserted note. The position must have a
    // topic, which is used without a check.
    bool Take(IPlvMarker* marker, const CPlvNervePos& position)
    {
        CPlvNeuron* topic = position._GetNeuron();
        // Fetched before the removal, as the index no longer leads to the item afterwards.
        CPlvSomaComponent* item = topic->_GetSomaAt(position._GetIndex());
        if (!s_initAnswer || item == nullptr)
            return false;
        m_topic = topic->_GetInstUUID();
        m_index = position._GetIndex();
        m_kind = item->_GetCtrlID();
        // Noted before the removal is tried, so a refused one is listed too. The list is a static
        // of the template, so 'dels' and 'tids' items each fill their own.
        s_deletedAt.push_back(m_index);
        if (!static_cast<CPlvMarker*>(marker)->_DeleteSubSoma(position))
            return false;
        // Kept only after a successful removal; otherwise the destructor would delete an item its
        // topic still uses.
        m_item = item;
        return true;
    }
    bool Undo(IPlvMarker* marker) override
    {
        CPlvNeuron* topic = Nerve(marker)->_GetNeuronWithInstID(m_topic);
        // m_item is null once the item was put back, so a repeated undo stops here.
        if (topic == nullptr || m_item == nullptr || !Nerve(marker)->_PrepareSomaInsert(topic, m_index, 1))
            return false;
        if (topic->_InsertSoma(m_index, m_kind, nullptr, true, m_item) == nullptr)
            return false;
        // The topic owns the item again. If the insertion failed, the item stays here and the
        // destructor frees it.
        m_item = nullptr;
        return true;
    }
    // The item indexes deleted, in order, across items.
    inline static std::vector<int32_t> s_deletedAt;

private:
    _GUID m_topic{};
    int32_t m_index = 0;
    uint32_t m_kind = 0;
    CPlvSomaComponent* m_item = nullptr;
};

class DeleteSomaItem : public KeptSomaItem<IPlvUndoItemDeleteSoma> {
public:
    uint32_t GetTypeCode() override { return 0x64656C73; }  // 'dels'
    bool _Init(IPlvMarker* marker, const CPlvNervePos& position) override { return Take(marker, position); }
};

class DeleteNoteItem : public KeptSomaItem<IPlvUndoItemInsertDeleteSoma> {
public:
    uint32_t GetTypeCode() override { return 0x74696473; }  // 'tids'
    bool _InitDelete(IPlvMarker* marker, const CPlvNervePos& position, bool) override { return Take(marker, position); }
    // The inserted note is taken out on undo like a deleted one, then kept.
    bool _InitInsert(IPlvMarker*, const CPlvNervePos& position, bool) override
    {
        m_inserted = position;
        return s_initAnswer;
    }
    bool Undo(IPlvMarker* marker) override
    {
        // Take checks s_initAnswer, so this undo fails while a test has it false, and it adds the
        // index to s_deletedAt. The removed note is then freed with this item.
        if (m_inserted._GetNeuron() != nullptr)
            return Take(marker, m_inserted);
        return KeptSomaItem::Undo(marker);
    }

private:
    CPlvNervePos m_inserted;
};

class SwitchingNoteItem : public PlvTestUndoItem<IPlvUndoItemSwitchingNote> {
public:
    uint32_t GetTypeCode() override { return 0x7377746E; }  // 'swtn'
    bool _Init(IPlvMarker*, const CPlvNervePos&, CPlvSomaComponent* note, bool) override
    {
        // A plain pointer, so the note must outlive this item's use. Undo does not check it and
        // may only follow an _Init that found a note.
        m_note = dynamic_cast<CPlvSomaNote*>(note);
        // Read before the switch takes place, so that Undo can restore the earlier state.
        m_was = m_note != nullptr && m_note->_GetTemporary();
        return s_initAnswer && m_note != nullptr;
    }
    bool Undo(IPlvMarker*) override
    {
        m_note->_SetTemporary(m_was);
        return true;
    }

private:
    CPlvSomaNote* m_note = nullptr;
    bool m_was = false;
};

class CtrlPresentShapeItem : public PlvTestUndoItem<IPlvUndoItemCtrlPresentShape> {
public:
    uint32_t GetTypeCode() override { return 0x63747073; }  // 'ctps'
    // Records nothing; this item only gives the answer the test chose.
    bool _Init(IPlvMarker*, CPlvCtrl*, IKwzParameterSet*, int) override { return s_initAnswer; }
};

inline IPlvUndoItemInsertSoma* NewInsertSoma()
{
    return new InsertSomaItem();
}
inline IPlvUndoItemDeleteSoma* NewDeleteSoma()
{
    return new DeleteSomaItem();
}
inline IPlvUndoItemInsertDeleteSoma* NewDeleteNote()
{
    return new DeleteNoteItem();
}
inline IPlvUndoItemSwitchingNote* NewSwitchingNote()
{
    return new SwitchingNoteItem();
}
inline IPlvUndoItemCtrlPresentShape* NewCtrlPresentShape()
{
    return new CtrlPresentShapeItem();
}
inline constexpr PLVSOMAUNDOMAKER kSomaMaker{&NewInsertSoma, &NewDeleteSoma, &NewDeleteNote, &NewSwitchingNote,
                                             &NewCtrlPresentShape};

// The map's shape in pre-order: each topic's depth in the tree and kind, with its
// instance GUID's first bytes so that a topic replaced by an equal one shows, and the
// last character of each of its items' control ids.
inline std::string Shape(CPlvNerve* nerve)
{
    std::string out;
    for (auto it = nerve->_GetConstPreOrderScanHead(); it != nerve->_GetConstPreOrderScanEnd(); ++it) {
        auto* topic = const_cast<CPlvNeuron*>(*it);
        int depth = 0;
        // Counts the ancestors, so a topic without a parent has depth 0.
        for (const CPlvNeuron* up = topic->_GetParentNeuron(); up != nullptr; up = up->_GetParentNeuron())
            ++depth;
        out += std::to_string(depth) + ":" + std::to_string(topic->_GetKindNeuron()) + ":" +
               std::to_string(topic->_GetInstUUID().Data1);
        // Starts at 1, leaving the item at index 0 out. A topic at depth 1 of kind 0 with Data1 7
        // and one item whose control id ends in the byte 0x73 gives "1:0:7s ".
        for (int32_t index = 1; index < topic->_GetSomaCount(0); ++index)
            if (CPlvSomaComponent* item = topic->_GetSomaAt(index))
                out += static_cast<char>(item->_GetCtrlID() & 0xFF);
        out += " ";
    }
    return out;
}

}  // namespace replay
