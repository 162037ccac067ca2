// The relationship section on a real map window: its shape pop-up swaps tags 2 and 3
// against the engine's shapes, reads the selected relationship's shape back from the
// engine, gives the line the dash each dash item draws, and offers the arrow menus.
#include "frame/properties/relationship/RVRelationshipStyleProperty.h"

#include <gtest/gtest.h>

#include <QTest>

#include <QComboBox>

#include "app/bridge/PlvResult.h"
#include "app/bridge/PortalManager.h"
#include "commands/core/PlvTopicItems.h"
#include "engine/select/range/CPlvRange.h"
#include "engine/shell/host/PlvFastCall.h"
#include "engine/text/ctrl/PlvCtrlKinds.h"
#include "frame/command/RVAxonTable.h"
#include "params/axon/PlvAxonIDs.h"
#include "tests/frame/support/MapWindowTest.h"
#include "tests/support/qt/PlvWaitUntil.h"

namespace {

// Shapes 2 and 3 trade places in the pop-up while the commands stay in shape order: the command is
// 34129 plus the shape, so shape 2 gives tag 3, and tag 3 gives 34131. A shape outside 0 to 3
// falls back to tag 0, but a tag outside the pop-up gives 0 instead of a command.
TEST(RVRelationshipShapeTable, TagsAndShapes)
{
    struct Case {
        const char* name;
        int64_t shape;
        int tag;
        uint64_t axonID;
    };
    const Case cases[] = {{"shape 0", 0, 0, 34129},          {"shape 1", 1, 1, 34130},
                          {"shape 2 is tag 3", 2, 3, 34131}, {"shape 3 is tag 2", 3, 2, 34132},
                          {"unknown shape", 7, 0, 34129},    {"negative", -1, 0, 34129}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(RVRelationshipStyleProperty::tagForShape(c.shape), c.tag);
        EXPECT_EQ(RVRelationshipStyleProperty::axonForTag(c.tag), c.axonID);
    }
    EXPECT_EQ(RVRelationshipStyleProperty::axonForTag(4), 0u) << "no command outside the pop-up";
}

class RVRelationshipStylePropertyTest : public MapWindowTest {
protected:
    // The section under test is the fixture's own, tied to the real window's controller. That tie
    // has to come after the base has opened the window.
    void SetUp() override
    {
        MapWindowTest::SetUp();
        frame = world.controller->windowControllerFromID(view->windowID());
        section.initilizeWithMainFrame(frame);
    }

    // A relationship from Alder to Birch made as the command does it, then selected alone.
    void SelectNewRelationship()
    {
        // Alder is selected alone and Birch is added to it, so that the command finds exactly the
        // two ends.
        ASSERT_TRUE(SelectOnly(alder));
        ASSERT_TRUE(marker->_GetRange()->_SelectNeuron(false, birch));
        ASSERT_TRUE(PlvSucceeded(frame->axonTable().openAxon(PLVAXON_DIRECT_INSERT_RELATIONSHIP)));
        // The wait's result is not looked at; if neither topic has the relationship by then, the
        // assertion on the pointer below fails.
        PlvWaitUntil([&] {
            return PlvGetTopicSoma(alder, PLVCTRLID_RELATIONSHIP) != nullptr ||
                   PlvGetTopicSoma(birch, PLVCTRLID_RELATIONSHIP) != nullptr;
        });
        auto* range = dynamic_cast<CPlvRange*>(marker->_GetRange());
        // The relationship sits on whichever topic the selection lists first.
        CPlvCtrl* relationship = PlvGetTopicSoma(alder, PLVCTRLID_RELATIONSHIP);
        if (relationship == nullptr)
            relationship = PlvGetTopicSoma(birch, PLVCTRLID_RELATIONSHIP);
        ASSERT_TRUE(range && relationship);
        // The two topics may still be selected from making the relationship; left in, they would
        // share the selection with it.
        range->_CancelSelection();
        ASSERT_TRUE(range->_SelectRelationship(relationship));
        // Asks the engine itself rather than trusting the selection call. The kind of selection is
        // in the low four bits, so the mask lets other bits be set: 0x19 would pass as well as 9.
        PLVMODES modes{};
        ASSERT_TRUE(PlvSucceeded(PortalManager::onFastCall(PLVFAST_MODES, view->windowID(), 0, &modes)));
        ASSERT_EQ(modes.selectionMode & 0xF, 9u) << "the new relationship is selected";
    }

    RVFrameController* frame = nullptr;
    RVRelationshipStyleProperty section;
};

// The items show pictures without text, so the tag is what identifies a style. Each tag equals its
// row, 0 to 5.
TEST_F(RVRelationshipStylePropertyTest, TheArrowMenusHoldEveryStyleTagged)
{
    struct Case {
        const char* name;
        QComboBox* popUp;
        int count;
    };
    const Case cases[] = {{"begin arrow", section.lineBeginArrowButton(), 6},
                          {"end arrow", section.lineEndArrowButton(), 6}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Fatal on purpose: a missing row's data would read as 0, and the loop below would report
        // misleading values.
        ASSERT_EQ(c.popUp->count(), c.count);
        for (int i = 0; i < c.count; ++i) {
            EXPECT_EQ(c.popUp->itemData(i).toInt(), i);
            EXPECT_TRUE(c.popUp->itemText(i).isEmpty());
            EXPECT_FALSE(c.popUp->itemIcon(i).isNull());
        }
    }
}

TEST_F(RVRelationshipStylePropertyTest, EveryDashItemGivesTheRelationshipTheDashItsPictureDraws)
{
    // The dash goes to the selected relationship, so one must be selected before the items are
    // tried.
    SelectNewRelationship();
    ExpectEachDashItemGivesItsPicturesDash(section.lineDashButton(), PLVAXON_RELATIONSHIP_DLG);
}

TEST_F(RVRelationshipStylePropertyTest, AChosenShapeComesBackAsItsTag)
{
    SelectNewRelationship();
    // Counts down through all four, so the swapped pair 3 and 2 is tried in both directions and
    // each choice differs from the one before.
    for (const int tag : {3, 2, 1, 0}) {
        SCOPED_TRACE(tag);
        QComboBox* shapes = section.relationshipShapeButton();
        shapes->setCurrentIndex(shapes->findData(tag));
        // Called by hand, since setting the index from code is not a user's choice in the pop-up.
        section.relationshipShapeChanged();
        // Moves the pop-up to a wrong item without sending it: tag 3 goes to 0, tag 0 to 1. The
        // refresh then has to fetch the shape from the engine; without this step the check would
        // pass on the item already showing.
        shapes->setCurrentIndex(shapes->findData((tag + 1) % 4));
        section.updateUI();
        EXPECT_EQ(shapes->currentData().toInt(), tag);
    }
}

}  // namespace
