// The text part of a real map window over the real engine: the window's refresh reads
// the selected topic's format into the part, and a choice made there reaches the topic
// as one step that undoes whole; on topics of different fonts it changes only what was
// chosen.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QButtonGroup>
#include <QFontDialog>
#include <QListView>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>
#include <functional>
#include <map>
#include <string>

#include "app/bridge/PlvResult.h"
#include "app/bridge/PortalManager.h"
#include "app/document/RVUndoManager.h"
#include "frame/properties/colour/RVTextColorWell.h"
#include "frame/properties/topic/RVCharFormat.h"
#include "frame/properties/topic/RVTopicStyleTextProperty.h"
#include "frame/window/RVFontPanel.h"
#include "tests/frame/support/MapWindowTest.h"
#include "tests/frame/support/TopicStyleWindowTest.h"
#include "tests/support/qt/PlvWaitUntil.h"

namespace {

// The face name item of the first script: a topic's family.
constexpr uint32_t kFamily = RVCharFormat::kFontName;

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

// A font picked in the font panel was written whole: on topics of two fonts, the one font
// the panel can show (neither of theirs) gave them all one family, face and size, where
// the person had changed only one of them.
TEST_F(TextSectionEngineTest, AChoiceOnTopicsOfTwoFontsChangesOnlyWhatWasChosen)
{
    using Items = std::map<uint32_t, int64_t>;
    // The family reads as a number: the index of its name in the list.
    const QStringList families = {QStringLiteral("DejaVu Serif"), QStringLiteral("Liberation Sans"),
                                  QStringLiteral("DejaVu Sans Mono")};
    const auto own = [this, &families](CPlvNeuron* topic) {
        Items items;
        EXPECT_TRUE(SelectOnly(topic));
        for (const uint32_t item :
             {RVCharFormat::kHeight, RVCharFormat::kBold, RVCharFormat::kItalic, RVCharFormat::kUnderline})
            items[item] = Selected(item);
        CKwzParameterSet format;
        if (PlvSucceeded(PortalManager::openAxonOnInitialize(RVCharFormat::kAxon, view->windowID(), format)) &&
            !format.IsEmpty()) {
            if (format.ItemExist(kFamily))
                items[kFamily] = families.indexOf(QString::fromWCharArray(format.GetString(kFamily)));
            if (format.ItemExist(RVCharFormat::kTextColor))
                items[RVCharFormat::kTextColor] = static_cast<int64_t>(format.GetUInt64(RVCharFormat::kTextColor));
        }
        return items;
    };
    const auto give = [this, &families](CPlvNeuron* topic, const Items& items) {
        ASSERT_TRUE(SelectOnly(topic));
        CKwzParameterSet format;
        ASSERT_TRUE(PlvSucceeded(PortalManager::openAxonOnInitialize(RVCharFormat::kAxon, view->windowID(), format)));
        for (const auto& [item, value] : items) {
            if (item == kFamily) {
                format.SetString(kFamily, families[static_cast<int>(value)].toStdWString().c_str());
                format.SetUInt(RVCharFormat::kFontNameSet, KWZ_PARAM_UINT8, 1);
            } else if (item == RVCharFormat::kTextColor) {
                format.SetUInt64(item, KWZ_PARAM_UINT64, static_cast<uint64_t>(value));
            } else if (item == RVCharFormat::kHeight) {
                format.SetInt(item, KWZ_PARAM_INT32, static_cast<int32_t>(value));
            } else {
                format.SetUInt(item, KWZ_PARAM_UINT8, static_cast<uint32_t>(value));
            }
        }
        ASSERT_TRUE(PlvSucceeded(PortalManager::openAxonOnApply(RVCharFormat::kAxon, view->windowID(), format)));
    };
    const int64_t black = own(alder).at(RVCharFormat::kTextColor);
    const Items alderOwn = {{kFamily, 0},
                            {RVCharFormat::kHeight, 2400},
                            {RVCharFormat::kBold, 1},
                            {RVCharFormat::kItalic, 1},
                            {RVCharFormat::kUnderline, 1},
                            {RVCharFormat::kTextColor, black}};
    const Items birchOwn = {{kFamily, 1},
                            {RVCharFormat::kHeight, 1200},
                            {RVCharFormat::kBold, 0},
                            {RVCharFormat::kItalic, 0},
                            {RVCharFormat::kUnderline, 0},
                            {RVCharFormat::kTextColor, black}};
    const QColor green(Qt::darkGreen);
    // A click on an entry of one of the font panel's lists (0 families, 1 faces, 2 sizes)
    // as a person picks it, the panel opened from the part.
    const auto pick = [this](int which, const QString& entry) {
        section->openFontPanel();
        const QList<QListView*> lists = RVFontPanel::sharedFontPanel()->chooser()->findChildren<QListView*>();
        ASSERT_GT(lists.size(), which);
        QListView* list = lists[which];
        const QModelIndexList found =
            list->model()->match(list->model()->index(0, 0), Qt::DisplayRole, entry, 1, Qt::MatchExactly);
        ASSERT_EQ(found.size(), 1) << entry.toStdString();
        list->scrollTo(found[0]);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(found[0]).center());
    };
    const struct {
        const char* name;
        std::function<void()> choose;
        uint32_t item;
        int64_t value;
    } cases[] = {
        {"a text colour",
         [&] {
             section->textColorButton()->setColor(
                 RVColor::fromRawColor(RVColor::rawColorFromColor(green), 0, RVColor::kSolid, view->windowID()));
         },
         RVCharFormat::kTextColor, static_cast<int64_t>(RVColor::rawColorFromColor(green))},
        {"an underline", [&] { section->textUnderlinePopUpButton()->menu()->actions().at(2)->trigger(); },
         RVCharFormat::kUnderline, 2},
        {"a size in the font panel", [&] { pick(2, QStringLiteral("36")); }, RVCharFormat::kHeight, 3600},
        {"a bold face in the font panel", [&] { pick(1, QStringLiteral("Bold")); }, RVCharFormat::kBold, 1},
        {"a family in the font panel", [&] { pick(0, families[2]); }, kFamily, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        give(alder, alderOwn);
        give(birch, birchOwn);
        ASSERT_TRUE(SelectOnly(alder) && marker->_GetRange()->_SelectNeuron(false, birch));
        view->frameController()->updateUI_();
        DrawingStops();
        c.choose();
        // The font panel delivers a choice once the chooser's pass is over.
        PlvWaitQueuedCalls();
        for (const auto& [topic, before] : {std::pair{alder, alderOwn}, std::pair{birch, birchOwn}}) {
            Items wanted = before;
            wanted[c.item] = c.value;
            EXPECT_EQ(own(topic), wanted) << (topic == alder ? "alder" : "birch");
        }
        if (RVFontPanel* fonts = RVFontPanel::sharedFontPanel())
            fonts->hide();
    }
}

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

// The font button on topics of different fonts names what they share: the family of
// topics of one face, the size of topics of one size, nothing of either otherwise.
TEST_F(TextSectionEngineTest, TheFontButtonNamesWhatTheSelectedTopicsShare)
{
    const auto give = [this](CPlvNeuron* topic, const wchar_t* family, int32_t height) {
        ASSERT_TRUE(SelectOnly(topic));
        CKwzParameterSet format;
        ASSERT_TRUE(PlvSucceeded(PortalManager::openAxonOnInitialize(RVCharFormat::kAxon, view->windowID(), format)));
        format.SetString(kFamily, family);
        format.SetUInt(RVCharFormat::kFontNameSet, KWZ_PARAM_UINT8, 1);
        format.SetInt(RVCharFormat::kHeight, KWZ_PARAM_INT32, height);
        ASSERT_TRUE(PlvSucceeded(PortalManager::openAxonOnApply(RVCharFormat::kAxon, view->windowID(), format)));
    };
    struct Case {
        const wchar_t* birchFamily;
        int32_t birchHeight;
        std::string shown;
    };
    const Case cases[] = {
        {L"DejaVu Serif", 2400, "DejaVu Serif 24"},
        {L"DejaVu Serif", 1200, "DejaVu Serif"},
        {L"Liberation Sans", 2400, "24"},
        {L"Liberation Sans", 1200, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown);
        give(alder, L"DejaVu Serif", 2400);
        give(birch, c.birchFamily, c.birchHeight);
        ASSERT_TRUE(SelectOnly(alder));
        ASSERT_TRUE(marker->_GetRange()->_SelectNeuron(false, birch));
        view->frameController()->updateUI_();
        DrawingStops();
        EXPECT_EQ(section->fontButton()->text().toStdString(), c.shown);
    }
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
