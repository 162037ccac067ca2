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
    std::vector<std::wstring> Titles(CPlvNeuron* parent) const
    {
        std::vector<std::wstring> titles;
        int32_t cursor = 1;
        while (CPlvNeuron* child = parent->GetNextChild(&cursor))
            titles.push_back(AppWorld::TopicTitle(child));
        return titles;
    }
};

TEST(RVSortPanelKeyTest, KeyValues)
{
    struct Case {
        const char* name;
        int index;
        int direction;
        int value;
    };
    const Case cases[] = {{"text ascending", 0, 0, 0},
                          {"third item descending", 2, 1, 5},
                          {"last item descending", RVSortPanel::kKeyKinds - 1, 1, 21}};
    for (const Case& c : cases)
        EXPECT_EQ(RVSortPanel::sortKeyValue(c.index, c.direction), c.value) << c.name;
}

TEST_F(RVSortPanelTest, TheSheetStartsFromTheWindowsOptionsAndSendsWhatItShows)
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
        panel.condition(2)->setCurrentIndex(6);
        EXPECT_TRUE(panel.condition(2)->isEnabled());
        panel.condition(1)->setCurrentIndex(0);
        EXPECT_FALSE(panel.condition(2)->isEnabled());
        panel.onOk();
    }));
    EXPECT_EQ(Row("ID_AXON_EDIT_SORT_KEY_OPTION")->array(), QVariantList{5})
        << "the third key is left out once the second is at its first item";
    EXPECT_EQ(Row("ID_AXON_EDIT_SORT_RANGE")->intValue(), RVSortPanel::kRangeLevels);
    EXPECT_EQ(Row("ID_AXON_EDIT_SORT_RANGE_LEVEL")->intValue(), 3);

    ASSERT_FALSE(RunSheet(panel, [&] {
        EXPECT_TRUE(panel.rangeButton(2)->isChecked()) << "the engine kept the last sort's range";
        EXPECT_EQ(panel.condition(0)->currentIndex(), 0) << "the keys are not remembered";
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
