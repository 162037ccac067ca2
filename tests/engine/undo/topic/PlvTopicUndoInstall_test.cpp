// The map kinds' install step: its kinds in the registry's order, and only its own
// members of the makers that other layers' kinds share.
#include "engine/undo/topic/PlvTopicUndoInstall.h"

#include <gtest/gtest.h>

#include "engine/undo/PLVUNDOITEMINFO.h"
#include "engine/undo/PlvMappingUndoItems.h"
#include "engine/undo/PlvSomaUndoItems.h"
#include "engine/undo/PlvTextShapeUndoItems.h"
#include "engine/undo/PlvTopicUndoItems.h"

namespace {

// Checks what the install step adds to the undo item registry and to the shared tables of maker
// functions. The tables are first replaced by known ones, two of them holding a stub for a kind
// the step does not own. After the install, the test walks the registry, builds an item of each
// expected kind, and looks for new makers beside the untouched stubs. The stubs matter only by
// their address.
IPlvUndoItemCtrlPresentShape* OtherShape()
{
    return nullptr;
}
IPlvUndoItemCharShape* OtherCharShape()
{
    return nullptr;
}

TEST(TopicUndoInstallTest, RegistersTheMapKindsInOrderAndSetsOnlyItsOwnMakers)
{
    PLVSOMAUNDOMAKER somas;
    somas.newCtrlPresentShape = &OtherShape;
    PLVTEXTSHAPEUNDOMAKER textShapes;
    textShapes.newCharShape = &OtherCharShape;
    PlvSomaUndoMaker::Scoped somaMaker{somas};
    PlvTextShapeUndoMaker::Scoped textShapeMaker{textShapes};
    // Empty tables, so a maker found in them later was put there by the install.
    PlvTopicUndoMaker::Scoped topicMaker{PLVTOPICUNDOMAKER{}};
    PlvMappingUndoMaker::Scoped mappingMaker{PLVMAPPINGUNDOMAKER{}};
    PlvTopicUndoInstall();

    // The list runs from the last kind registered to the first.
    const uint32_t order[] = {PlvUndoTypeCode("pgna"), PlvUndoTypeCode("swto"), PlvUndoTypeCode("swtn"),
                              PlvUndoTypeCode("mapt"), PlvUndoTypeCode("mtot"), PlvUndoTypeCode("dels"),
                              PlvUndoTypeCode("tids"), PlvUndoTypeCode("inss"), PlvUndoTypeCode("tidu"),
                              PlvUndoTypeCode("into")};
    // The walk enters the list at the kind registered last by this step, found by its code, so it
    // does not depend on that kind being the head.
    PLVUNDOITEMINFO* info = PlvFindUndoItemInfo(order[0]);
    for (uint32_t code : order) {
        SCOPED_TRACE(code);
        ASSERT_NE(info, nullptr);
        EXPECT_EQ(info->_GetType(), code);
        // The code in the registry entry and the code the built item reports must agree.
        IPlvUndoItem* item = info->factory();
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->GetTypeCode(), code);
        // The factory hands the item over with a reference that the caller has to release.
        item->Release();
        info = info->_GetNext();
    }

    const PLVTOPICUNDOMAKER& topics = PlvTopicUndoMaker::Get();
    EXPECT_TRUE(topics.newInsertTopic && topics.newInsertDeleteTopic && topics.newMoveTopic && topics.newSwapTopic);
    const PLVSOMAUNDOMAKER& installed = PlvSomaUndoMaker::Get();
    EXPECT_TRUE(installed.newInsertSoma && installed.newDeleteSoma && installed.newInsertDeleteSoma &&
                installed.newSwitchingNote);
    // The install must fill in its own members one by one. Assigning a whole new table would lose
    // this pointer.
    EXPECT_EQ(installed.newCtrlPresentShape, &OtherShape);
    EXPECT_NE(PlvTextShapeUndoMaker::Get().newPaginateAll, nullptr);
    EXPECT_EQ(PlvTextShapeUndoMaker::Get().newCharShape, &OtherCharShape);
    EXPECT_NE(PlvMappingUndoMaker::Get().newMappingTopic, nullptr);
}

}  // namespace
