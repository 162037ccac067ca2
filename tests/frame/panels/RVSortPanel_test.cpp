// The sort sheet over the real engine: it starts from the window's options with the first
// key items, sends the range, level and keys it shows, and sorts once when confirmed.
#include "frame/panels/RVSortPanel.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QButtonGroup>
#include <QComboBox>
#include <QRadioButton>
#include <QSpinBox>
#include <QTimer>
#include <functional>
#include <string>
#include <vector>

#include "frame/RVWindow.h"
#include "frame/command/RVAxonTable.h"
#include "tests/frame/support/MapWindowTest.h"
#include "tests/frame/support/TitleTopic.h"

namespace {

class RVSortPanelTest : public MapWindowTest {
protected:
    RVFrameController& Window() const { return *world.controller->windowControllerFromID(view->windowID()); }
    RVAxonTableItem* Row(const char* key) const { return Window().axonTable().item(QString::fromLatin1(key)); }
    // Runs the sheet; the step acts on it while it is shown.
    bool RunSheet(RVSortPanel& panel, const std::function<void()>& step)
    {
        QTimer::singleShot(0, &panel, step);
        return panel.beginSheet();
    }
    // The range choice of the tag: the sheet lists the choices in an order of its own.
    static QRadioButton* RangeChoice(const RVSortPanel& panel, int tag)
    {
        for (int index = 0; index < 3; ++index)
            if (panel.rangeButton(index)->property("tag").toInt() == tag)
                return panel.rangeButton(index);
        return nullptr;
    }
    std::vector<std::wstring> Titles(CPlvNeuron* parent) const
    {
        std::vector<std::wstring> titles;
        int32_t cursor = 1;
        while (CPlvNeuron* child = parent->GetNextChild(&cursor))
            titles.push_back(AppWorld::TopicTitle(child));
        return titles;
    }
};

// Each key pop-up's item sorts by the kind it names in the direction chosen beside it:
// three main topics titled as numbers sort apart as text and as numbers; a first key
// that ties every topic (the same text colour, the same fill) hands the order to the
// second and third; a third key counts only while the second names a kind.
TEST_F(RVSortPanelTest, EachKeyPopUpSortsByTheKindItShowsInTheDirectionChosen)
{
    CPlvNeuron* wood = marker->_GetRootNerve()->_GetHeadNeuron();
    ASSERT_NE(AddChild(wood), nullptr);
    constexpr int kText = 0, kNumber = 1, kTextColour = 4, kFillColour = 5, kNone = 0;
    constexpr int kUp = 0, kDown = 1;
    struct Key {
        int item;
        int direction;
    };
    struct Case {
        const char* name;
        std::vector<Key> keys;
        std::vector<std::wstring> sorted;
    };
    const Case cases[] = {
        {"text ascending", {{kText, kUp}}, {L"10", L"100", L"9"}},
        {"text descending", {{kText, kDown}}, {L"9", L"100", L"10"}},
        {"number ascending", {{kNumber, kUp}}, {L"9", L"10", L"100"}},
        {"number descending", {{kNumber, kDown}}, {L"100", L"10", L"9"}},
        {"a tie, then number descending", {{kTextColour, kUp}, {kNumber, kDown}}, {L"100", L"10", L"9"}},
        {"two ties, then number ascending",
         {{kTextColour, kUp}, {kFillColour, kDown}, {kNumber, kUp}},
         {L"9", L"10", L"100"}},
        {"a tie, no second key: the third is left out",
         {{kTextColour, kUp}, {kNone, kUp}, {kNumber, kDown}},
         {L"10", L"9", L"100"}},
    };
    const std::vector<std::wstring> unsorted = {L"10", L"9", L"100"};
    RVSortPanel panel(Window());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        int32_t cursor = 1;
        for (const std::wstring& title : unsorted)
            ASSERT_TRUE(
                TitleTopic(marker, view->windowID(), wood->GetNextChild(&cursor), QString::fromStdWString(title)));
        ASSERT_EQ(Titles(wood), unsorted);
        SelectOnly(wood);
        ASSERT_TRUE(RunSheet(panel, [&] {
            RangeChoice(panel, RVSortPanel::kRangeWholeMap)->click();
            for (size_t key = 0; key < c.keys.size(); ++key) {
                panel.condition(static_cast<int>(key))->setCurrentIndex(c.keys[key].item);
                panel.direction(static_cast<int>(key))->button(c.keys[key].direction)->click();
            }
            panel.onOk();
        }));
        EXPECT_EQ(Titles(wood), c.sorted);
    }
}

// The range the sheet shows is the range sorted: the levels down to the one set, the
// whole map, or below the selected topic only.
TEST_F(RVSortPanelTest, TheRangeShownIsTheRangeSorted)
{
    CPlvNeuron* wood = marker->_GetRootNerve()->_GetHeadNeuron();
    ASSERT_TRUE(AddChild(alder) && AddChild(alder));
    struct Case {
        const char* name;
        int range;
        int level;
        bool mainSorted;
        bool twigsSorted;
    };
    const Case cases[] = {
        {"levels down to the main topics", RVSortPanel::kRangeLevels, 1, true, false},
        {"levels down to the twigs", RVSortPanel::kRangeLevels, 2, true, true},
        {"the whole map", RVSortPanel::kRangeWholeMap, 1, true, true},
        {"below the selected Alder", RVSortPanel::kRangeSelection, 1, false, true},
    };
    const auto retitle = [&](CPlvNeuron* parent, const std::vector<std::wstring>& titles) {
        int32_t cursor = 1;
        for (const std::wstring& title : titles)
            if (!TitleTopic(marker, view->windowID(), parent->GetNextChild(&cursor), QString::fromStdWString(title)))
                return false;
        return true;
    };
    const std::vector<std::wstring> mains = {L"Oak", L"Elm"};
    const std::vector<std::wstring> twigs = {L"Twig2", L"Twig1"};
    RVSortPanel panel(Window());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(retitle(wood, mains) && retitle(alder, twigs));
        SelectOnly(c.range == RVSortPanel::kRangeSelection ? alder : wood);
        ASSERT_TRUE(RunSheet(panel, [&] {
            RangeChoice(panel, c.range)->click();
            panel.rangeControl()->setValue(c.level);
            panel.onOk();
        }));
        EXPECT_EQ(Titles(wood), c.mainSorted ? (std::vector<std::wstring>{L"Elm", L"Oak"}) : mains);
        EXPECT_EQ(Titles(alder), c.twigsSorted ? (std::vector<std::wstring>{L"Twig1", L"Twig2"}) : twigs);
    }
}

TEST_F(RVSortPanelTest, TheSheetStartsFromTheWindowsOptionsAndKeepsOnlyTheRange)
{
    RVSortPanel panel(Window());
    ASSERT_TRUE(RunSheet(panel, [&] {
        EXPECT_EQ(panel.condition(0)->currentIndex(), 0);
        EXPECT_FALSE(panel.condition(2)->isEnabled()) << "no second key: no third";
        EXPECT_EQ(panel.rangeControl()->value(), 1);
        panel.rangeButton(2)->click();
        EXPECT_TRUE(panel.rangeControl()->isEnabled());
        panel.rangeControl()->setValue(3);
        panel.condition(0)->setCurrentIndex(2);
        panel.direction(0)->button(1)->click();
        panel.condition(1)->setCurrentIndex(4);
        EXPECT_TRUE(panel.condition(2)->isEnabled());
        panel.condition(1)->setCurrentIndex(0);
        EXPECT_FALSE(panel.condition(2)->isEnabled());
        panel.onOk();
    }));

    ASSERT_FALSE(RunSheet(panel, [&] {
        EXPECT_TRUE(panel.rangeButton(2)->isChecked()) << "the engine kept the last sort's range";
        EXPECT_EQ(panel.rangeControl()->value(), 3) << "and its level";
        EXPECT_EQ(panel.condition(0)->currentIndex(), 0) << "the keys are not remembered";
        EXPECT_EQ(panel.direction(0)->checkedId(), 0);
        EXPECT_FALSE(panel.rangeButton(0)->isChecked());
        panel.onCancel();
    }));
}

TEST_F(RVSortPanelTest, OKSortsOnceAndCancelSendsNothing)
{
    CPlvNeuron* wood = marker->_GetRootNerve()->_GetHeadNeuron();
    ASSERT_TRUE(TitleTopic(marker, view->windowID(), alder, QStringLiteral("Alder")));
    ASSERT_TRUE(TitleTopic(marker, view->windowID(), birch, QStringLiteral("Birch")));
    const std::vector<std::wstring> before = Titles(wood);
    ASSERT_EQ(before, (std::vector<std::wstring>{L"Alder", L"Birch"}));
    RVSortPanel panel(Window());
    SelectOnly(wood);
    const auto descending = [&] {
        panel.rangeButton(0)->click();
        panel.direction(0)->button(1)->click();
    };
    EXPECT_FALSE(RunSheet(panel, [&] {
        descending();
        panel.onCancel();
    }));
    EXPECT_EQ(Titles(wood), before);
    EXPECT_TRUE(RunSheet(panel, [&] {
        descending();
        panel.onOk();
    }));
    EXPECT_EQ(Titles(wood), (std::vector<std::wstring>{L"Birch", L"Alder"}));
}

TEST_F(RVSortPanelTest, AStoredLevelBelowOneIsShownAndSentAsOne)
{
    RVSortPanel panel(Window());
    ASSERT_TRUE(RunSheet(panel, [&] {
        panel.rangeButton(2)->click();
        Row("ID_AXON_EDIT_SORT_RANGE_LEVEL")->setIntValue(0);
        panel.onOk();
    }));
    ASSERT_TRUE(RunSheet(panel, [&] {
        EXPECT_EQ(panel.rangeControl()->value(), 1);
        EXPECT_EQ(Row("ID_AXON_EDIT_SORT_RANGE_LEVEL")->intValue(), 1);
        panel.onOk();
    }));
}

// The sheet shows no delimiter: a delimiter type the window holds goes with the options
// it sends, and the engine keeps it for the next sheet.
TEST_F(RVSortPanelTest, TheDelimiterTypeGoesWithTheOptionsUntouched)
{
    constexpr int kComma = 1;
    RVSortPanel panel(Window());
    ASSERT_TRUE(RunSheet(panel, [&] {
        EXPECT_NE(Row("ID_AXON_EDIT_SORT_DELIMITERTYPE")->intValue(), kComma);
        Row("ID_AXON_EDIT_SORT_DELIMITERTYPE")->setIntValue(kComma);
        panel.onOk();
    }));
    Row("ID_AXON_EDIT_SORT_DELIMITERTYPE")->setValueInt(0);
    ASSERT_TRUE(RunSheet(panel, [&] {
        EXPECT_EQ(Row("ID_AXON_EDIT_SORT_DELIMITERTYPE")->intValue(), kComma) << "read back from the engine";
        panel.onOk();
    }));
    EXPECT_EQ(Row("ID_AXON_EDIT_SORT_DELIMITERTYPE")->intValue(), kComma);
}

}  // namespace
