// The host's questions about a window's selection answered through the real editing
// controller and range: the selected relationship's and boundary's values as the range
// selects them and the controller's observer reads them.
#include <gtest/gtest.h>

#include "engine/book/CPlvBookContainer.h"
#include "engine/book/CPlvSheet.h"
#include "engine/book/CPlvSheetContainer.h"
#include "engine/edit/CPlvMarker.h"
#include "engine/edit/info/CPlvSomaInfoCtx.h"
#include "engine/model/nerve/CPlvRootNerve.h"
#include "engine/model/neuron/CPlvNeuron.h"
#include "engine/model/soma/CPlvSomaBoundary.h"
#include "engine/model/soma/CPlvSomaRelationship.h"
#include "engine/select/range/CPlvRange.h"
#include "engine/shell/services/PlvSelectionServices.h"
#include "tests/engine/shell/support/WindowSheets.h"
#include "tests/engine/support/PlvEngineDoubles.h"
#include "tests/engine/support/ScopedUndoLayer.h"
#include "tests/engine/support/ViewContainerSlot.h"

namespace {

constexpr int32_t kShownWindow = 7;

// A map of a real sheet whose controller is the one of the view of window 7; the central
// topic has the children A and B.
class ControllerWindow : public ::testing::Test {
protected:
    ControllerWindow()
    {
        engine.bookContainer = &books;
        engine.sheetContainer = &sheets;
        IPlvSheet* sheet = books.NewBook()->NewSheet(&sheets);
        marker = static_cast<CPlvMarker*>(sheet->CreateMarker());
        root = marker->_GetRootNerve();
        a = root->_InsertNewNeuron(root->_GetHeadNeuron(), 2, nullptr);
        b = root->_InsertNewNeuron(root->_GetHeadNeuron(), 2, nullptr);
        root->_UpdateLink();
        // The engine's sheets, as the services walk them, are the one that shows the window.
        view.marker = marker;
        shown.views.views.push_back(&view);
        windows.sheets.push_back(&shown);
        engine.sheetContainer = &windows;
        previous = g_pPlvEngine;
        g_pPlvEngine = &engine;
    }
    ~ControllerWindow() override
    {
        g_pPlvEngine = previous;
        engine.sheetContainer = &sheets;
        marker->Release();
        uint32_t cursor = books.EnumBook();
        while (IPlvBook* book = books.NextBook(cursor))
            book->DeleteSheet(-1);
    }
    template <class Item>
    Item* Attach(CPlvNeuron* topic)
    {
        auto* item = new Item;
        root->_InsertSubSoma(root->_GetRootNerveCtx(), topic, nullptr, item);
        return item;
    }

    ScopedUndoLayer undoLayer;
    PlvSomaInfoCtxMaker::Scoped contexts{PlvNewSomaInfoCtx};
    ViewContainerSlot containers;
    TestEngine engine;
    CPlvSheetContainer sheets{&engine};
    CPlvBookContainer books{&engine};
    WindowView view{kShownWindow};
    ViewSheet shown;
    SheetList windows;
    IPlvEngine* previous = nullptr;
    CPlvMarker* marker = nullptr;
    CPlvRootNerve* root = nullptr;
    CPlvNeuron* a = nullptr;
    CPlvNeuron* b = nullptr;
};

TEST_F(ControllerWindow, TheSelectedRelationshipAndBoundaryAreRead)
{
    auto* relationship = Attach<CPlvSomaRelationship>(a);
    relationship->_SetEndNeuronUUID(b->_GetInstUUID());
    relationship->_SetCatalog(3);
    auto* boundary = Attach<CPlvSomaBoundary>(b);
    boundary->_SetBoundary(2);
    boundary->_SetBoundaryCatalog(5);
    CPlvRange* range = marker->_GetRange();

    int32_t value = -1;
    EXPECT_EQ(PlvGetRelationshipProperty(kShownWindow, &value), KWZ_E_ABORT) << "nothing selected";
    ASSERT_TRUE(range->_SelectRelationship(relationship));
    ASSERT_EQ(PlvGetRelationshipProperty(kShownWindow, &value), KWZ_S_OK);
    EXPECT_EQ(value, 3);

    int32_t first = -1;
    int32_t second = -1;
    ASSERT_TRUE(range->_SelectBoundary(boundary));
    EXPECT_EQ(PlvGetRelationshipProperty(kShownWindow, &value), KWZ_E_ABORT) << "a boundary is selected";
    ASSERT_EQ(PlvGetBoundaryInfo(kShownWindow, &first, &second), KWZ_S_OK);
    EXPECT_EQ(first, 2);
    EXPECT_EQ(second, 5);
}

}  // namespace
