// A controller on a small sheet map with recording undo whose items replay, for the tests
// of the controller's topic and item operations.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/book/CPlvSheet.h"
#include "engine/edit/CPlvMarker.h"
#include "engine/model/nerve/CPlvRootNerve.h"
#include "engine/model/nerve/CPlvTopicPos2.h"
#include "engine/model/neuron/CPlvNeuron.h"
#include "engine/model/soma/CPlvSomaCallout.h"
#include "engine/model/soma/CPlvSomaRelationship.h"
#include "engine/text/ctrl/PlvCtrlIDs.h"
#include "engine/undo/PlvUndoManagerFactory.h"
#include "foundation/KwzCharClass.h"
#include "tests/engine/edit/support/MarkerTestKit.h"
#include "tests/engine/edit/support/UndoReplayKit.h"

inline IPlvUndoManager* NewStepUndo(CPlvSheet*)
{
    return new StepUndoManager();
}

inline constexpr uint32_t kInto = 0x696E746F;
inline constexpr uint32_t kTidu = 0x74696475;
inline constexpr uint32_t kMtot = 0x6D746F74;
inline constexpr uint32_t kSwto = 0x7377746F;
inline constexpr uint32_t kInss = 0x696E7373;
inline constexpr uint32_t kDels = 0x64656C73;
inline constexpr uint32_t kTids = 0x74696473;
inline constexpr uint32_t kNepr = 0x6E657072;

// A central topic H with a floating topic F and the children A, B, C (floating topics
// stand first); A has the children A1 and A2. The controller edits the sheet without a
// view, with recording undo.
class MarkerMapTest : public ::testing::Test {
public:
    MarkerMapTest()
    {
        replay::s_initAnswer = true;
        EXPECT_TRUE(sheet._Init(nullptr));
        root = sheet._GetRootNerve();
        head = root->_GetHeadNeuron();
        a = Add(head, 2);
        b = Add(head, 2);
        c = Add(head, 2);
        a1 = Add(a, 2);
        a2 = Add(a, 2);
        floating = root->_InsertNewNeuron(head, PLV_INSERTTOPIC_FLOATING, nullptr);
        root->_UpdateLink();
        marker = Make(PLV_MARKER_SHEET);
        start = replay::Shape(root);
    }
    ~MarkerMapTest() override
    {
        for (IPlvMarker* made : std::vector<IPlvMarker*>(engine.markers))
            made->Release();
        replay::s_initAnswer = true;
    }

    CPlvNeuron* Add(CPlvNeuron* parent, int place)
    {
        CPlvNeuron* topic = root->_InsertNewNeuron(parent, place, nullptr);
        EXPECT_NE(topic, nullptr);
        return topic;
    }
    CPlvMarker* Make(int kind, IPlvView* view = nullptr, CPlvSheet* on = nullptr)
    {
        return static_cast<CPlvMarker*>(engine._NewMarker(on != nullptr ? on : &sheet, view, kind, nullptr));
    }
    void Caret(CPlvMarker* on, CPlvNeuron* topic)
    {
        CPlvTopicPos2 caret;
        caret._GetNervePos()._Set(root, topic, 0);
        caret._SetCaretBeginList();
        on->_GetRange()->_SetTopicPos(&caret, 1);
    }
    StepUndoManager& Undo() { return *static_cast<StepUndoManager*>(sheet.GetUndoManager()); }
    std::vector<uint32_t> Codes()
    {
        std::vector<uint32_t> codes;
        for (IPlvUndoItem* item : Undo().items)
            codes.push_back(item->GetTypeCode());
        return codes;
    }
    // Undoes the whole history, newest first.
    bool UndoAll()
    {
        bool all = true;
        for (auto it = Undo().items.rbegin(); it != Undo().items.rend(); ++it)
            all = (*it)->Undo(marker) && all;
        root->_UpdateLink();
        return all;
    }
    // A relationship item of from ending at to.
    CPlvSomaRelationship* Relate(CPlvNeuron* from, CPlvNeuron* to)
    {
        auto* relationship = new CPlvSomaRelationship;
        root->_InsertSubSoma(root->_GetRootNerveCtx(), from, LastItem(from), relationship);
        relationship->_SetEndNeuronUUID(to->_GetInstUUID());
        relationship->_SetItemID(PlvGenerateID() & PLVCTRL_ID_MASK);
        return relationship;
    }
    // A callout item of owner naming the callout topic, connected to the owner's boundary
    // (type 0) or to its relationship of the id (type 1).
    CPlvSomaCallout* Callout(CPlvNeuron* owner, CPlvNeuron* calloutTopic, uint32_t type, uint32_t relationshipID)
    {
        auto* callout = new CPlvSomaCallout;
        root->_InsertSubSoma(root->_GetRootNerveCtx(), owner, LastItem(owner), callout);
        callout->_SetCalloutUUID(calloutTopic->_GetInstUUID());
        callout->_SetConnectType(type);
        callout->_SetConnectSomaInstID(relationshipID);
        return callout;
    }
    // A callout topic of the central topic.
    CPlvNeuron* AddCalloutTopic()
    {
        CPlvNeuron* topic = root->_InsertNewNeuron(head, PLV_INSERTTOPIC_CALLOUT, nullptr);
        root->_UpdateLink();
        return topic;
    }
    static CPlvSomaComponent* LastItem(CPlvNeuron* topic)
    {
        const int32_t count = topic->_GetSomaCount(0);
        return count > 1 ? topic->_GetSomaAt(count - 1) : nullptr;
    }
    // The control ids of the topic's items after its title.
    static std::vector<uint32_t> Items(CPlvNeuron* topic)
    {
        std::vector<uint32_t> ids;
        for (int32_t index = 1; index < topic->_GetSomaCount(0); ++index)
            ids.push_back(topic->_GetSomaAt(index) != nullptr ? topic->_GetSomaAt(index)->_GetCtrlID() : 0);
        return ids;
    }
    bool InMap(CPlvNeuron* topic) { return root->_GetTree()._FindNode(topic) != nullptr; }
    void ClearHistory(CPlvSheet* of = nullptr)
    {
        auto& undo = *static_cast<StepUndoManager*>((of != nullptr ? of : &sheet)->GetUndoManager());
        for (IPlvUndoItem* item : undo.items)
            item->Release();
        undo.items.clear();
    }
    std::vector<CPlvNeuron*> Children(CPlvNeuron* parent)
    {
        std::vector<CPlvNeuron*> children;
        for (CPlvNeuron* child = root->_GetChildNeuron(parent, 0, 0); child != nullptr;
             child = child->_GetSiblingNextNeuron())
            children.push_back(child);
        return children;
    }

    PlvUndoManagerFactory::Scoped undoFactory{NewStepUndo};
    PlvMarkerMaker::Scoped markerMaker{PlvNewMarker};
    PlvTopicUndoMaker::Scoped topicMaker{replay::kMaker};
    PlvSomaUndoMaker::Scoped somaMaker{replay::kSomaMaker};
    PlvCtrlUndoMaker::Scoped propertyMaker{MapPropertyMakers()};
    TestEngine engine;
    BaseComObject<CPlvSheet> sheet;
    CPlvRootNerve* root = nullptr;
    CPlvNeuron* head = nullptr;
    CPlvNeuron *a = nullptr, *b = nullptr, *c = nullptr, *a1 = nullptr, *a2 = nullptr, *floating = nullptr;
    CPlvMarker* marker = nullptr;
    std::string start;
};
