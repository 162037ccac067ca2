/*
 * Checks which maps are marked for formatting again when the open maps are walked. The fixture
 * clears the update flags of every sheet's main text, the call under test runs, and Reformatted()
 * then reads which texts ask for an update, in sheet order. Books and controllers are separate
 * sources, and each test passes null for the other.
 */
#include "engine/styles/PlvOpenMaps.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/model/nerve/CPlvRootNerve.h"
#include "engine/model/neuron/CPlvNeuron.h"
#include "engine/text/list/CPlvList.h"
#include "tests/engine/book/support/BookWorld.h"
#include "tests/engine/support/ViewContainerSlot.h"

namespace {

// Three sheets in two open books, each map formatted before the walk.
class OpenMaps : public testing::Test {
protected:
    OpenMaps()
    {
        // Sheets 0 and 1 come from the first book, sheet 2 from the second.
        for (CPlvBook* book : {world.NewBook(2), world.NewBook(1)}) {
            uint32_t cursor = book->EnumSheet();
            while (IPlvSheet* sheet = cursor != 0 ? book->NextSheet(cursor) : nullptr)
                sheets.push_back(dynamic_cast<CPlvSheet*>(sheet));
        }
        for (CPlvSheet* sheet : sheets) {
            CPlvList* text = Text(sheet);
            text->_SetUpdateFlags(0);
            text->_SetInvalidPage(false);
        }
    }
    // The markers are locals of a test body and are gone by now, so the engine's pointers to them
    // are dropped before the world is destroyed.
    ~OpenMaps() override { world.engine.markers.clear(); }

    static CPlvList* Text(CPlvSheet* sheet) { return sheet->_GetRootNerve()->_GetHeadNeuron()->_GetMainTextList(); }
    std::vector<bool> Reformatted() const
    {
        std::vector<bool> answers;
        for (CPlvSheet* sheet : sheets)
            answers.push_back(Text(sheet)->_UpdateRequired());
        return answers;
    }

    ViewContainerSlot views;
    BookWorld world;
    std::vector<CPlvSheet*> sheets;
};

}  // namespace

TEST_F(OpenMaps, EverySheetOfEveryOpenBookIsFormattedAgain)
{
    PlvReformatOpenMaps(&world.books, nullptr);
    EXPECT_EQ(Reformatted(), (std::vector<bool>{true, true, true}));
}

TEST_F(OpenMaps, AmongTheControllersOnlyThoseWithoutAViewHaveTheirMapFormatted)
{
    TestMarker viewless;
    viewless.kind = PLV_MARKER_NOVIEW;
    viewless.root = sheets[0]->_GetRootNerve();
    TestMarker ofView;
    ofView.root = sheets[2]->_GetRootNerve();
    TestMarker withoutMap;
    withoutMap.kind = PLV_MARKER_NOVIEW;
    // The third marker has no map, so the walk must pass over a null root.
    world.engine.markers = {&viewless, &ofView, &withoutMap};
    PlvReformatOpenMaps(nullptr, &world.engine);
    EXPECT_EQ(Reformatted(), (std::vector<bool>{true, false, false}));
}
