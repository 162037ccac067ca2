// A range on a small map with the controller and managers it needs: a controller that
// records what the range tells it, and the text and item managers the editing
// controller builds, keeping their records as plain start and end places or items.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/model/neuron/CPlvNeuron.h"
#include "engine/select/range/CPlvNeuronSelMan.h"
#include "engine/select/range/CPlvRange.h"
#include "engine/text/list/CPlvUpdateCtx.h"
#include "tests/engine/model/support/TopicMapFixture.h"
#include "tests/engine/support/PlvEngineDoubles.h"

// Counts the commits of text undo.
class CountingUndo : public TestUndoManager {
public:
    bool FlushListUndo() override
    {
        ++flushes;
        return true;
    }
    int flushes = 0;
};

// Records what the range tells its controller.
class RecordingMarker : public TestMarker {
public:
    RecordingMarker() { kind = PLV_MARKER_SHEET; }
    void _EnableCaret(bool on) override { caret += on ? '+' : '-'; }
    int32_t _OnUpdate(CPlvUpdateCtx* update) override
    {
        updates.push_back({update->_GetKind(), update->_GetFlags()});
        return 7;
    }
    IPlvUndoManager* _GetUndoManager() override { return &undo; }

    std::string caret;
    std::vector<std::pair<int32_t, uint32_t>> updates;
    CountingUndo undo;
};

// Whole items (boundaries) by pointer, and a text selection of start and end places, as
// the editing controller's managers keep them.
class ItemSelection : public CPlvSomaSelMan {
public:
    ItemSelection(CPlvRange* range, std::vector<uint8_t>& records) : CPlvSomaSelMan(range, sizeof(CPlvCtrl*), records)
    {
    }
    int32_t _Find(CPlvCtrl* item) override
    {
        for (int32_t i = 0; i < _GetCount(); ++i)
            if (_GetSomaSel(i) == item)
                return i;
        return -1;
    }
    CPlvCtrl* _GetSomaSel(int32_t index) override
    {
        auto* record = static_cast<CPlvCtrl**>(_GetItem(index));
        return record != nullptr ? *record : nullptr;
    }
    bool _Select(CPlvCtrl* item) override { return _InsertItem(-1, &item); }
    void _SetBase(int32_t) override {}
    void _Unselect(int32_t index) override { _RemoveItem(index, 1); }
    void _UnselectAll(bool) override { _RemoveItem(0, _GetCount()); }
};

class TextSelection : public CPlvTextSelMan {
public:
    TextSelection(CPlvRange* range, std::vector<uint8_t>& records) : CPlvTextSelMan(range, sizeof(PLVTEXTSEL), records)
    {
    }
    bool _StartAt(const CPlvListPos& pos) override
    {
        const PLVTEXTSEL record{pos, pos};
        return _InsertItem(-1, &record);
    }
    bool _ExtendTo(const CPlvListPos& pos) override
    {
        auto* last = static_cast<PLVTEXTSEL*>(_GetItem(_GetCount() - 1));
        if (last == nullptr || last->start._GetList() != pos._GetList())
            return false;
        last->end = pos;
        return true;
    }
    CPlvListPos _GetSelPos() override { return static_cast<PLVTEXTSEL*>(_GetItem(_GetCount() - 1))->end; }
    bool _GetTextSel(int32_t index, PLVTEXTSEL* out) override
    {
        const auto* record = static_cast<PLVTEXTSEL*>(_GetItem(index));
        if (record == nullptr)
            return false;
        *out = *record;
        return true;
    }
    // Each record gives one range, its handle the record itself; records of an empty
    // range give none.
    void* _GetFirstTextCursor(int32_t index, bool) override
    {
        auto* record = static_cast<PLVTEXTSEL*>(_GetItem(index));
        return record != nullptr && record->start != record->end ? record : nullptr;
    }
    bool _GetNextTextPiece(int32_t index, void** handle, PLVTEXTSEL* out) override
    {
        if (*handle != _GetItem(index))
            return false;
        *out = *static_cast<PLVTEXTSEL*>(*handle);
        *handle = nullptr;
        return true;
    }
    bool _GetPrevTextPiece(int32_t index, void** handle, PLVTEXTSEL* out) override
    {
        return _GetNextTextPiece(index, handle, out);
    }
    void _UnselectAll(bool) override { _RemoveItem(0, _GetCount()); }
    void _OnUpdate(CPlvUpdateCtx*) override { ++updates; }
    bool _AdjustTextSel(int, const CPlvListPos&, uint32_t) override { return keeps; }
    int updates = 0;
    bool keeps = true;
};

class TestableRange : public CPlvRange {
public:
    using CPlvRange::CPlvRange;

protected:
    std::unique_ptr<CPlvSelMan> _NewSelMan(uint32_t kind, std::vector<uint8_t>& records) override
    {
        if (kind == PLV_SELKIND_TEXT)
            return std::make_unique<TextSelection>(this, records);
        return std::make_unique<ItemSelection>(this, records);
    }
};

class RangeTest : public ::testing::Test, public TopicMap {
protected:
    RangeTest() { marker.root = &nerve; }
    CPlvTopicPos2 At(CPlvNeuron* topic, int32_t index = 0)
    {
        CPlvTopicPos2 pos;
        pos._GetNervePos()._Set(&nerve, topic, index);
        return pos;
    }
    // The names of the selected topics, base first.
    std::string Selected()
    {
        std::string out;
        CPlvNeuronSelMan<6>* topics = range._GetNeuronSelMan(false);
        for (int32_t i = 0; topics != nullptr && i < topics->_GetCount(); ++i)
            out += Name(topics->_GetNeuronSel(i)->m_neuron);
        return out;
    }

    RecordingMarker marker;
    TestableRange range{&marker};
};
