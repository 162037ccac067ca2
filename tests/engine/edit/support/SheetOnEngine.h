// A sheet bound to an engine that makes and lists real controllers, through a sheet
// container as a document's sheets are: the sheet makes its own controller through the
// engine and finds the controllers of its map in the engine's list.
#pragma once

#include <gtest/gtest.h>

#include <vector>

#include "engine/book/CPlvSheet.h"
#include "engine/book/CPlvSheetContainer.h"
#include "engine/edit/CPlvMarker.h"
#include "engine/model/nerve/CPlvRootNerve.h"
#include "engine/model/neuron/CPlvNeuron.h"
#include "tests/engine/support/PlvEngineDoubles.h"

class SheetOnEngineTest : public ::testing::Test {
protected:
    SheetOnEngineTest()
    {
        sheet._SetSheetContainer(&sheets);
        EXPECT_TRUE(sheet._Init(nullptr));
        root = sheet._GetRootNerve();
        head = root->_GetHeadNeuron();
    }
    ~SheetOnEngineTest() override
    {
        for (IPlvMarker* marker : std::vector<IPlvMarker*>(engine.markers))
            marker->Release();
    }

    // A last child of the parent.
    CPlvNeuron* Add(CPlvNeuron* parent)
    {
        CPlvNeuron* topic = root->_CreateNeuron();
        EXPECT_TRUE(root->_GetTree()._Insert(root->_GetRootNerveCtx(), parent, topic, 2));
        root->_UpdateLink();
        return topic;
    }

    PlvMarkerMaker::Scoped markerMaker{PlvNewMarker};
    TestEngine engine;
    // The sheet leaves its container when it goes, so the container outlives it.
    CPlvSheetContainer sheets{&engine};
    BaseComObject<CPlvSheet> sheet;
    CPlvRootNerve* root = nullptr;
    CPlvNeuron* head = nullptr;
};
