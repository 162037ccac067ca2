// Keys typed on a map window over the real engine before the title editor they asked for
// has opened: a click on the map meanwhile gives the edit up with its keys, so that no
// editor opens later over the topic the click chose, nothing is left waiting and the next
// letter begins an edit of its own.
#include <gtest/gtest.h>

#include <QTest>
#include <string>

#include "app/bridge/PlvResult.h"
#include "app/bridge/PortalManager.h"
#include "engine/shell/host/PlvFastCall.h"
#include "frame/sheet/RVTopicTextView.h"
#include "tests/frame/support/MapWindowTest.h"

namespace {

class TypedBeforeTheEditorOpens : public MapWindowTest {
protected:
    void SetUp() override
    {
        MapWindowTest::SetUp();
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(SelectOnly(alder));
        LaidOut();
        DrawingStops();
        view->setFocus();
    }
    bool EditPending() const
    {
        uint32_t pending = 0;
        return PlvSucceeded(PortalManager::onFastCall(PLVFAST_TEXT_EDIT_PENDING, view->windowID(), 0, &pending)) &&
               pending != 0;
    }
};

TEST_F(TypedBeforeTheEditorOpens, AClickOnTheMapGivesTheEditUpWithItsKeys)
{
    const std::wstring alderTitle = AppWorld::TopicTitle(alder);
    const std::wstring birchTitle = AppWorld::TopicTitle(birch);
    QTest::keyClick(view, Qt::Key_K);
    ASSERT_TRUE(EditPending()) << "the editor opens at the next paint";
    ASSERT_FALSE(view->isShowTextInputBox());

    Click(TopicCentre(birch));
    PlvWaitQueuedCalls();
    EXPECT_EQ(marker->_GetRange()->_GetNeuron(), birch) << "the click chose Birch";
    EXPECT_FALSE(EditPending()) << "nothing left waiting";
    EXPECT_FALSE(view->isShowTextInputBox()) << "no editor over the topic the click chose";
    EXPECT_EQ(AppWorld::TopicTitle(alder), alderTitle);
    EXPECT_EQ(AppWorld::TopicTitle(birch), birchTitle);

    QTest::keyClick(view, Qt::Key_O);
    PlvWaitUntil([this] { return view->isShowTextInputBox(); }, kPatienceMillis);
    ASSERT_TRUE(view->isShowTextInputBox()) << "the engine opened no box";
    RVTopicTextView* editor = view->textInputView();
    EXPECT_EQ(editor->toPlainText(), "o") << "the keys after the click are a new edit's";
    QTest::keyClick(editor, Qt::Key_Return);
    EXPECT_EQ(AppWorld::TopicTitle(birch), L"o");
    EXPECT_EQ(AppWorld::TopicTitle(alder), alderTitle);
}

}  // namespace
