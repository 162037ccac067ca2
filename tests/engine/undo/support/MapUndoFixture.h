// A real controller on a small sheet map with the sheet's real undo manager and the map
// undo items installed, so a test runs a command, undoes and redoes it as the engine
// does, and compares the map.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/book/CPlvSheet.h"
#include "engine/book/CPlvSheetContainer.h"
#include "engine/edit/CPlvMarker.h"
#include "engine/model/nerve/CPlvRootNerve.h"
#include "engine/model/nerve/CPlvTopicPos2.h"
#include "engine/model/neuron/CPlvNeuron.h"
#include "engine/undo/CPlvUndoManager.h"
#include "engine/undo/PlvMappingUndoItems.h"
#include "engine/undo/PlvSomaUndoItems.h"
#include "engine/undo/PlvTextShapeUndoItems.h"
#include "engine/undo/PlvTopicUndoItems.h"
#include "engine/undo/PlvUndoManagerFactory.h"
#include "engine/undo/topic/PlvTopicUndoInstall.h"
#include "tests/engine/support/PlvEngineDoubles.h"

// The central topic H with the children A, B, C; A has the children A1 and A2.
class MapUndoTest : public ::testing::Test {
public:
    MapUndoTest()
    {
        PlvTopicUndoInstall();
        EXPECT_TRUE(sheet._Init(nullptr));
        // Through its container the sheet finds the engine's controllers on its map.
        sheet._SetSheetContainer(&sheets);
        root = sheet._GetRootNerve();
        head = root->_GetHeadNeuron();
        a = Add(head);
        b = Add(head);
        c = Add(head);
        a1 = Add(a);
        a2 = Add(a);
        root->_UpdateLink();
        // A new sheet records once its builder resumes recording.
        Undo().SuspendRecord(false);
        marker = static_cast<CPlvMarker*>(engine._NewMarker(&sheet, nullptr, PLV_MARKER_SHEET, nullptr));
        start = Shape();
    }
    ~MapUndoTest() override
    {
        for (IPlvMarker* made : std::vector<IPlvMarker*>(engine.markers))
            made->Release();
    }

    // A new last child of the parent.
    CPlvNeuron* Add(CPlvNeuron* parent)
    {
        CPlvNeuron* topic = root->_InsertNewNeuron(parent, 2, nullptr);
        EXPECT_NE(topic, nullptr);
        return topic;
    }
    CPlvUndoManager& Undo() { return *static_cast<CPlvUndoManager*>(sheet.GetUndoManager()); }
    void Caret(CPlvNeuron* topic)
    {
        CPlvTopicPos2 caret;
        caret._GetNervePos()._Set(root, topic, 0);
        caret._SetCaretBeginList();
        marker->_GetRange()->_SetTopicPos(&caret, 1);
    }
    CPlvNeuron* CaretTopic() { return marker->_GetRange()->_GetTopicPos()->_GetNervePos()._GetNeuron(); }
    // One command: one undo step.
    bool Command(const std::function<bool()>& run)
    {
        Undo().BeginRecord();
        const bool done = run();
        Undo().EndRecord();
        return done;
    }
    // The head item of the newest undoable step; null without one.
    IPlvUndoItem* NewestItem()
    {
        uint64_t token = Undo().GetFirstUndoPos();
        return Undo().GetPrevUndoItem(token);
    }
    // The item recorded last, in the newest step.
    IPlvUndoItem* LastItem()
    {
        return Undo()._GetPosition() > 0 ? Undo().ElementAt(Undo()._GetPosition() - 1).GetUndoItem() : nullptr;
    }
    // A command whose step opens with an item of its own (as a selection item opens a
    // command on selected topics): the items the command records then stand in the
    // step's group, where consecutive ones of one kind merge.
    bool GroupCommand(const std::function<bool()>& run)
    {
        return Command([&] { return Undo().AddNullItem() && run(); });
    }
    bool UndoStep() { return Undo().UndoSteps(marker, 1); }
    bool RedoStep() { return Undo().RedoSteps(marker, 1); }
    std::vector<CPlvNeuron*> Children(CPlvNeuron* parent)
    {
        std::vector<CPlvNeuron*> children;
        for (CPlvNeuron* child = root->_GetChildNeuron(parent, 0, 0); child != nullptr;
             child = child->_GetSiblingNextNeuron())
            children.push_back(child);
        return children;
    }
    bool InMap(const CPlvNeuron* topic) { return root->_GetTree()._FindNode(topic) != nullptr; }
    // The map in pre-order: each topic's depth, kind and the first word of its instance
    // GUID, so a topic replaced by another shows.
    std::string Shape()
    {
        std::string out;
        for (auto it = root->_GetConstPreOrderScanHead(); it != root->_GetConstPreOrderScanEnd(); ++it) {
            int depth = 0;
            for (const CPlvNeuron* up = (*it)->_GetParentNeuron(); up != nullptr; up = up->_GetParentNeuron())
                ++depth;
            out += std::to_string(depth) + ":" + std::to_string((*it)->_GetKindNeuron()) + ":" +
                   std::to_string((*it)->_GetInstUUID().Data1) + " ";
        }
        return out;
    }

    static IPlvUndoManager* NewUndo(CPlvSheet* of) { return new CPlvUndoManager(of); }

    // The makers this layer installs, put back as they were after the test.
    PlvTopicUndoMaker::Scoped topicMaker{PLVTOPICUNDOMAKER{}};
    PlvSomaUndoMaker::Scoped somaMaker{PLVSOMAUNDOMAKER{}};
    PlvTextShapeUndoMaker::Scoped textShapeMaker{PLVTEXTSHAPEUNDOMAKER{}};
    PlvMappingUndoMaker::Scoped mappingMaker{PLVMAPPINGUNDOMAKER{}};
    PlvUndoManagerFactory::Scoped undoFactory{NewUndo};
    PlvMarkerMaker::Scoped markerMaker{PlvNewMarker};
    TestEngine engine;
    CPlvSheetContainer sheets{&engine};
    BaseComObject<CPlvSheet> sheet;
    CPlvRootNerve* root = nullptr;
    CPlvNeuron* head = nullptr;
    CPlvNeuron *a = nullptr, *b = nullptr, *c = nullptr, *a1 = nullptr, *a2 = nullptr;
    CPlvMarker* marker = nullptr;
    std::string start;
};
