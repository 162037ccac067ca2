// A view over a small laid-out map whose editing controller and undo manager are the real
// ones, with every undo kind installed, for the topic dragger's drops: the central topic
// H with the children A, B and C in a column to its right. The dragger is bound to a
// scripted gesture that holds the command and shift keys the test sets. Shared by the
// drop tests and benchmarks.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/edit/CPlvMarker.h"
#include "engine/model/PlvPresentFacade.h"
#include "engine/model/nerve/CPlvRootNerve.h"
#include "engine/model/nerve/CPlvTopicPos2.h"
#include "engine/model/neuron/CPlvNeuron.h"
#include "engine/model/neuron/PLVMAPPINGDATANEURON.h"
#include "engine/styles/grid/CPlvGridInfo.h"
#include "engine/undo/CPlvUndoManager.h"
#include "engine/view/motion/CPlvMotionHelper.h"
#include "engine/view/motion/CPlvTopicDraggerMotion.h"
#include "engine/view/platform/CPlvViewiOS.h"
#include "params/axon/CKwzAxonManager.h"
#include "params/axon/IKwzAxon.h"
#include "tests/engine/support/ScopedUndoLayer.h"
#include "tests/engine/view/support/MotionDoubles.h"
#include "tests/engine/view/support/TopicPlaces.h"
#include "tests/engine/view/support/ViewWorld.h"

// Runs the insert commands through the controller as the command layer does: the caret
// topic gets a new sibling after it (33025), before it (33026) or a last child (33029),
// taking the set. Records the ids and keeps a copy of each set.
class InsertingAxons : public CKwzAxonManager {
public:
    int32_t ExecuteEx(const tagAxonCtx* ctx, uint32_t, IKwzParameterSet* set) override
    {
        ran.push_back(ctx->uID);
        CKwzParameterSet copy;
        CKwzParameterSet(set, true).Clone(copy);
        sets.push_back(copy);
        auto* marker = static_cast<IPlvMarker*>(ctx->pMarker);
        CPlvNeuron* caret = marker->_GetRange()->_GetNeuron();
        int kind = PLV_INSERTTOPIC_NEXT_SIBLING;
        if (ctx->uID == 33029) {
            kind = PLV_INSERTTOPIC_LAST_CHILD;
        } else if (ctx->uID == 33026) {
            // Before the caret topic: after its previous sibling, else first under its parent.
            CPlvNeuron* previous = caret != nullptr ? caret->_GetSiblingPrevNeuron() : nullptr;
            CPlvTopicPos2 at;
            CPlvNeuron* place = previous != nullptr ? previous : caret->_GetParentNeuron();
            at._GetNervePos()._Set(place->_GetParentNerve(), place, 0);
            at._SetCaretBeginList();
            marker->_GetRange()->_SetTopicPos(&at, 1);
            kind = previous != nullptr ? PLV_INSERTTOPIC_NEXT_SIBLING : PLV_INSERTTOPIC_FIRST_CHILD;
        }
        return marker->_InsertTopic(0, kind, set) ? 1 : 0;
    }

    std::vector<uint32_t> ran;
    std::vector<CKwzParameterSet> sets;
};

class TopicDropWorld {
public:
    TopicDropWorld()
    {
        world.engine.madeMarker = nullptr;
        world.engine.manager = &axons;
        present.designer = &designer;
        world.engine.presentEngine = &present;
        Undo().SuspendRecord(false);
        view = world.NewView(1);
        marker = static_cast<CPlvMarker*>(view->_GetMarker());
        CPlvMotionHelper::_Get()._Clear();
        dragger._BindPresentMotion(PLVMOTION_HANDLER_GENERAL);
        dragger._SetPresentView(view);
        keys = static_cast<ScriptedMotion*>(dragger.GetPresentMotion());
        CPlvGridInfo* grid = view->_GetPlvViewHandle()->GetGridInfo();
        grid->_SetShow(0);
        grid->_SetNeuronAlign(0);
        root = world.Root();
        head = root->_GetHeadNeuron();
        head->_SetGrowthDir(0x0102);
        Place(head, 0, 0);
    }
    ~TopicDropWorld()
    {
        CPlvMotionHelper::_Get()._Clear();
        PlvReleasePresentMotions();
        world.engine.presentEngine = world.drawing.engine;
    }
    TopicDropWorld(const TopicDropWorld&) = delete;
    TopicDropWorld& operator=(const TopicDropWorld&) = delete;

    CPlvUndoManager& Undo() { return *static_cast<CPlvUndoManager*>(world.sheet->GetUndoManager()); }

    // A new last child of the parent with a box of 4000 × 2000 at (x, y), its branch
    // line ending at the middle of its left edge.
    CPlvNeuron* Add(CPlvNeuron* parent, int32_t x, int32_t y)
    {
        CPlvNeuron* topic = root->_InsertNewNeuron(parent, 2, nullptr);
        root->_UpdateLink();
        Place(topic, x, y);
        topic->_SetMappingGrowthSide(2);
        return topic;
    }
    void Place(CPlvNeuron* topic, int32_t x, int32_t y)
    {
        topic->_SetInternalZoneSize(4000, 2000);
        topic->_CalcBoundRects(0);
        PLVMAPPINGDATANEURON* layout = topic->_GetMappingData(0);
        layout->m_horzOffset = x;
        layout->m_vertOffset = y;
        const CKwzPoint fiber[4] = {{x, y + 1000}, {x, y + 1000}, {x, y + 1000}, {x, y + 1000}};
        layout->SetFiberPt(fiber);
    }
    void Caret(CPlvNeuron* topic) { PlvPutCaretOn(*marker->_GetRange(), topic); }
    // The pixel point of a map point, and back as the dragger tracks it.
    tagPOINT Pixel(int64_t x, int64_t y)
    {
        tagPOINT point{x, y};
        view->PagePosToPixel(point);
        return point;
    }
    CKwzPoint Tracked(const tagPOINT& pixel)
    {
        tagPOINT point = pixel;
        view->PixelToPagePos(point);
        return CKwzPoint(point.x, point.y);
    }
    // The dragger as a drag move over the target with the side leaves it: the topics
    // dragged from the press point, and the first draw behind.
    void Dragging(std::vector<CPlvNeuron*> topics, CPlvNeuron* target, int32_t side, uint8_t moveMode = 1)
    {
        Caret(topics.front());
        dragger._SetMoveMode(moveMode);
        dragger._SetStartTarget(topics.front());
        dragger._SetTarget(target);
        dragger._SetDragSide(side);
        dragger._SetPreviewDuplicateTarget(0);
        dragger._SetPressPoint(topics.front()->_GetMappingOffset(0));
        dragger._GetTopicPoints().assign(topics.size(), dragger._GetPressPoint());
        dragger._SetDragTopics(std::move(topics));
        dragger._SetFirstDraw(0);
        CPlvMotionHelper::_Get().SetGestureMotion(&dragger, false);
    }
    std::vector<CPlvNeuron*> Children(CPlvNeuron* parent)
    {
        std::vector<CPlvNeuron*> children;
        for (CPlvNeuron* child = root->_GetChildNeuron(parent, 0, 0); child != nullptr;
             child = child->_GetSiblingNextNeuron())
            children.push_back(child);
        return children;
    }
    // The map in pre-order: each topic's depth, kind, local offsets and the first word
    // of its instance GUID.
    std::string Shape()
    {
        std::string out;
        for (auto it = root->_GetConstPreOrderScanHead(); it != root->_GetConstPreOrderScanEnd(); ++it) {
            int depth = 0;
            for (const CPlvNeuron* up = (*it)->_GetParentNeuron(); up != nullptr; up = up->_GetParentNeuron())
                ++depth;
            out += std::to_string(depth) + ":" + std::to_string((*it)->_GetKindNeuron()) + ":" +
                   std::to_string((*it)->_GetHorzLocalOffset()) + "," + std::to_string((*it)->_GetVertLocalOffset()) +
                   ":" + std::to_string((*it)->_GetInstUUID().Data1) + " ";
        }
        return out;
    }

    // The undo kinds are installed before the world makes its sheet's undo manager.
    ScopedUndoLayer installs;
    InsertingAxons axons;
    ViewWorld world;
    ScriptedDesigner designer{PlvGetPresentDesigner()};
    PresentEngineDouble present;
    CPlvView* view = nullptr;
    CPlvMarker* marker = nullptr;
    CPlvTopicDraggerMotion dragger;
    ScriptedMotion* keys = nullptr;
    CPlvRootNerve* root = nullptr;
    CPlvNeuron* head = nullptr;
};
