// The text part of a real map window over the real engine: the window's refresh reads
// the selected topic's format into the part, and a choice made there reaches the topic
// as one step that undoes whole.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QButtonGroup>
#include <QFontDialog>
#include <QMenu>
#include <QToolButton>

#include "app/bridge/PlvResult.h"
#include "app/bridge/PortalManager.h"
#include "app/document/RVUndoManager.h"
#include "frame/properties/topic/RVCharFormat.h"
#include "frame/properties/topic/RVTopicStyleTextProperty.h"
#include "frame/window/RVFontPanel.h"
#include "tests/frame/support/MapWindowTest.h"
#include "tests/frame/support/TopicStyleWindowTest.h"
#include "tests/support/qt/PlvWaitUntil.h"

namespace {

class TextSectionEngineTest : public MapWindowTest {
protected:
    void SetUp() override
    {
        MapWindowTest::SetUp();
        section = qobject_cast<RVTopicStyleTextProperty*>(TopicStyleOf(view->frameController())->topicStyleText());
        ASSERT_NE(section, nullptr);
        undo = view->frameController()->documentX()->undoManager();
        ASSERT_NE(undo, nullptr);
    }
    void TearDown() override
    {
        if (RVFontPanel* fonts = RVFontPanel::sharedFontPanel())
            fonts->hide();
    }

    // The selected topic's format item as the engine holds it; -1 when absent.
    int64_t Selected(uint32_t item) const
    {
        CKwzParameterSet format;
        if (PlvFailed(PortalManager::openAxonOnInitialize(RVCharFormat::kAxon, view->windowID(), format)) ||
            format.IsEmpty())
            return -2;
        const int64_t value = format.ItemExist(item) ? format.GetInt(item) : -1;
        PortalManager::openAxonOnFinalize(RVCharFormat::kAxon, view->windowID(), format);
        return value;
    }
    void SelectAndRefresh(CPlvNeuron* topic)
    {
        ASSERT_TRUE(SelectOnly(topic));
        view->frameController()->updateUI_();
        // The map laid out and drawn, and the section refreshed from it.
        DrawingStops();
    }

    RVTopicStyleTextProperty* section = nullptr;
    RVUndoManager* undo = nullptr;
};

TEST_F(TextSectionEngineTest, AnUnderlineChosenInThePartReachesTheTopicAndUndoesInOneStep)
{
    SelectAndRefresh(alder);
    ASSERT_FALSE(section->charSet().IsEmpty()) << "the refresh read the topic's format";
    EXPECT_EQ(section->fontSize(), Selected(RVCharFormat::kHeight) / 100);
    const int64_t before = Selected(RVCharFormat::kUnderline);
    const int64_t birchBefore = [&] {
        SelectOnly(birch);
        return Selected(RVCharFormat::kUnderline);
    }();
    SelectAndRefresh(alder);
    const bool couldUndo = undo->canUndo();

    section->textUnderlinePopUpButton()->menu()->actions().at(1)->trigger();
    EXPECT_EQ(Selected(RVCharFormat::kUnderline), 1);
    ASSERT_TRUE(undo->canUndo());
    undo->undo();
    EXPECT_EQ(Selected(RVCharFormat::kUnderline), before);
    EXPECT_EQ(undo->canUndo(), couldUndo) << "the choice was one step";
    SelectOnly(birch);
    EXPECT_EQ(Selected(RVCharFormat::kUnderline), birchBefore) << "only the selection changed";
}

TEST_F(TextSectionEngineTest, AFontChosenInTheFontPanelSizesTheSelectedTopic)
{
    SelectAndRefresh(birch);
    const int64_t before = Selected(RVCharFormat::kHeight);
    section->openFontPanel();
    RVFontPanel* fonts = RVFontPanel::sharedFontPanel();
    ASSERT_NE(fonts, nullptr);
    QFont chosen = fonts->chooser()->currentFont();
    chosen.setPointSize(31);
    fonts->chooser()->setCurrentFont(chosen);
    PlvWaitUntil([&] { return Selected(RVCharFormat::kHeight) == 3100; });
    EXPECT_EQ(Selected(RVCharFormat::kHeight), 3100);
    view->frameController()->updateUI_();
    PlvWaitUntil([&] { return section->fontSize() == 31; });
    EXPECT_EQ(section->fontSize(), 31) << "the next refresh reads the new size back";
    undo->undo();
    EXPECT_EQ(Selected(RVCharFormat::kHeight), before);
}

TEST_F(TextSectionEngineTest, AnAlignmentSegmentAlignsTheTopicsParagraphsInOneStep)
{
    constexpr uint64_t kParagraphAxon = 40550;
    constexpr uint32_t kAlignment = 0x4007;
    const auto alignment = [this] {
        CKwzParameterSet set;
        if (PlvFailed(PortalManager::openAxonOnInitialize(kParagraphAxon, view->windowID(), set)) || set.IsEmpty())
            return int64_t{-2};
        const int64_t value = set.ItemExist(kAlignment) ? set.GetInt(kAlignment) : -1;
        PortalManager::openAxonOnFinalize(kParagraphAxon, view->windowID(), set);
        return value;
    };
    SelectAndRefresh(alder);
    const int64_t before = alignment();
    // The segments take the click once the window's refresh has read the topic's
    // paragraph format into them, which a loaded machine may finish after the settle time.
    QTRY_COMPARE(section->paraAlignButton()->checkedId(), static_cast<int>(before));
    const int chosen = before == 2 ? 1 : 2;
    section->paraAlignButton()->button(chosen)->click();
    EXPECT_EQ(alignment(), chosen);
    undo->undo();
    EXPECT_EQ(alignment(), before);
}

}  // namespace
