// The collapse button end to end: QTest's clicks on the map window's sheet view reach the
// real engine, whose hit test finds the button where the layout drew it, and the default
// motion folds and unfolds the branch.
#include "engine/model/neuron/PLVMAPPINGDATANEURON.h"
#include "tests/frame/support/MapWindowTest.h"

namespace {

// Alder holds one subtopic; all laid out and painted.
class CollapseButton : public MapWindowTest {
protected:
    void SetUp() override
    {
        MapWindowTest::SetUp();
        ASSERT_FALSE(HasFatalFailure());
        ASSERT_NE(AddChild(alder), nullptr);
        DrawingStops();
    }

    // The button's centre on the canvas: the end of the line the layout draws it on.
    QPoint ButtonOf(CPlvNeuron* topic) const
    {
        const PLVMAPPINGDATANEURON* layout = topic->_GetMappingData(0);
        EXPECT_NE(layout, nullptr);
        if (layout == nullptr)
            return {};
        return ToCanvas(layout->GetCollapsePt(1).x, layout->GetCollapsePt(1).y);
    }
};

TEST_F(CollapseButton, AClickFoldsTheBranchAndASecondUnfoldsIt)
{
    ASSERT_FALSE(alder->_GetCollapse());
    Click(ButtonOf(alder));
    EXPECT_TRUE(alder->_GetCollapse()) << "a click on the button folds Alder";
    EXPECT_EQ(marker->_GetRange()->_GetNeuron(), alder) << "the caret goes to the topic";
    EXPECT_FALSE(birch->_GetCollapse());

    Click(ButtonOf(alder));
    EXPECT_FALSE(alder->_GetCollapse()) << "a second click unfolds it";
}

}  // namespace
