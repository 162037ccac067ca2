// The controller's sort manager on a real map: the sort runs on a child controller.
#include "engine/edit/sort/CPlvSortManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "drawing/IPresentShape.h"
#include "drawing/RawColorUtil.h"
#include "engine/edit/sort/CSortHandler.h"
#include "engine/model/soma/CPlvSomaResource.h"
#include "engine/select/IPlvRange.h"
#include "engine/select/range/CPlvRange.h"
#include "engine/text/char/CPlvCharShape.h"
#include "engine/text/char/CPlvCharShapeTbl.h"
#include "engine/text/para/CKwzPara.h"
#include "engine/undo/PlvSelectionUndoItems.h"
#include "params/PlvHostIds.h"
#include "params/sets/CKwzParam.h"
#include "params/sets/CKwzParameterArray.h"
#include "params/sets/CKwzParameterSet.h"
#include "tests/drawing/records/support/PresentRecordDoubles.h"
#include "tests/engine/edit/support/MarkerMapFixture.h"
#include "tests/engine/styles/support/StylesTestEnv.h"
#include "tests/engine/support/ScopedDrawing.h"
#include "tests/engine/text/support/ListTextFixture.h"

namespace {

// The selection the sort records first, so that its undo gives the selection back.
constexpr uint32_t kSelt = 0x73656C74;

class SortManagerTest : public MarkerMapTest {
protected:
    void Rate(CPlvNeuron* topic, int32_t rate)
    {
        CKwzParameterSet set(KwzCreateParameterSet(0), false);
        CKwzParameterSet task;
        ASSERT_TRUE(set.CreateItemSet(PLVSOMARESOURCE_ITEM_TASK, PLVSET_TASK, task));
        task.SetInt(PLVTASK_ITEM_RATE, KWZ_PARAM_INT32, rate);
        auto* item = new CPlvSomaResource;
        root->_InsertSubSoma(root->_GetRootNerveCtx(), topic, nullptr, item);
        ASSERT_TRUE(item->_InitCtrl(root->_GetRootNerveCtx(), set.GetInterface()));
    }
    static CKwzParameterSet Options(std::vector<uint32_t> kinds)
    {
        CKwzParameterSet set(KwzCreateParameterSet(PLVSET_SORT), false);
        if (!kinds.empty()) {
            CKwzParameterArray array;
            EXPECT_TRUE(set.CreateItemArray(PLVSORT_ITEM_KEYS, static_cast<int64_t>(kinds.size()), array));
            for (size_t k = 0; k < kinds.size(); ++k)
                array.SetUInt(static_cast<int64_t>(k), KWZ_PARAM_UINT32, kinds[k]);
        }
        set.SetUInt(PLVSORT_ITEM_RANGE, KWZ_PARAM_UINT32, 1);
        return set;
    }

    PlvSelectionUndoMaker::Scoped selectionMaker{
        PLVSELECTIONUNDOMAKER{[]() -> IPlvUndoItemSelection* { return new SelectionItem(); }}};
};

TEST_F(SortManagerTest, SortsBelowTheSelectionAndKeepsIt)
{
    Rate(a1, 2);
    Rate(a2, 1);
    root->_UpdateLink();
    Caret(marker, a);
    CPlvRange* range = marker->_GetRange();
    ASSERT_TRUE(range->_SetNeuronSelect(true, a, false));
    const uint32_t mode = range->_GetSelectionMode();
    const int32_t selected = range->_GetSelCount();

    IPlvSortManager* manager = marker->_GetSortManager();
    EXPECT_TRUE(manager->SortTopics(Options({18}).GetInterface()));
    EXPECT_EQ(Children(a), (std::vector<CPlvNeuron*>{a2, a1}));
    EXPECT_EQ(range->_GetSelectionMode(), mode);
    EXPECT_EQ(range->_GetSelCount(), selected);
    EXPECT_EQ(range->_GetSelectedNeuron(0), a);
    EXPECT_EQ(range->_GetNeuron(), a);
    EXPECT_EQ(Codes(), (std::vector<uint32_t>{kSelt, kSwto}));
}

// The texts the children of B are made with in order ('|' ends a paragraph) and the
// order they end in after a sort by the kinds, as indices into the texts.
struct TextSortCase {
    std::vector<uint32_t> kinds;
    std::vector<std::wstring> titles;
    std::vector<size_t> sorted;
};

TEST_F(SortManagerTest, TextKeysReadTheFirstParagraphOfTheTitle)
{
    const TextSortCase cases[] = {
        // Hyphens are passed over: 'b-c' equals 'bc' and keeps its place.
        {{0}, {L"b-c", L"a", L"bc"}, {1, 0, 2}},
        // Only the first paragraph counts; an empty title goes last both ways.
        {{0}, {L"", L"b|a", L"a|z"}, {2, 1, 0}},
        {{1}, {L"", L"b|a", L"a|z"}, {1, 2, 0}},
        // A tab stays in the text and is passed over: 'a<tab>c' is 'ac', after 'ab'.
        {{0}, {L"a\tc", L"ab"}, {1, 0}},
        // Numbers first in their order, then the other texts.
        {{2}, {L"10", L"9", L"x", L"2.5"}, {3, 1, 0, 2}},
        {{4}, {L"2023-1-5", L"2022/12/31"}, {1, 0}},
        // Code units: upper case before lower case.
        {{6}, {L"b", L"B", L"a"}, {1, 2, 0}},
        // Texts equal but for hyphens ordered by descending number.
        {{0, 3}, {L"-3", L"3", L"-5"}, {1, 0, 2}},
    };
    for (const TextSortCase& sort : cases) {
        CPlvNeuron* parent = Add(head, 2);
        std::vector<CPlvNeuron*> made;
        for (const std::wstring& title : sort.titles) {
            made.push_back(Add(parent, 2));
            WriteListText(made.back()->_GetMainTextList(), title);
        }
        root->_UpdateLink();
        Caret(marker, parent);
        EXPECT_TRUE(marker->_GetSortManager()->SortTopics(Options(sort.kinds).GetInterface()));
        std::vector<CPlvNeuron*> expected;
        for (size_t index : sort.sorted)
            expected.push_back(made[index]);
        EXPECT_EQ(Children(parent), expected) << sort.kinds.front() << " " << sort.titles.size();
    }
}

// Children of B given text and fill colours: plain ones, a colour of the sheet's theme,
// and a title of two colours or a shape without a solid fill, which have no colour.
class ColorSortTest : public SortManagerTest {
protected:
    ColorSortTest() : m_installed(g_pPlvEngine)
    {
        engine.presentEngine = drawing.engine;
        drawing.engine->SetHost(&binData);
        g_pPlvEngine = &engine;
    }
    // The sheet outlives this fixture's drawing library: it must not reach the library
    // when it lets go of its shapes.
    ~ColorSortTest() override
    {
        engine.presentEngine = nullptr;
        g_pPlvEngine = m_installed;
    }

    // The colour of the title's text, or one colour on its first character and another
    // on the rest.
    static void TextColor(CPlvNeuron* topic, uint64_t color, uint64_t rest)
    {
        CKwzPara* para = topic->_GetMainTextList()->_GetHeadPara();
        const auto end = static_cast<uint32_t>(para->_GetCharCount());
        ASSERT_TRUE(para->_SetCharShapeID(0, end, CharShape(rest), false, false));
        ASSERT_TRUE(para->_SetCharShapeID(0, 1, CharShape(color), false, false));
    }
    static uint32_t CharShape(uint64_t color)
    {
        CPlvCharShape shape;
        shape._Init(0);
        shape._SetTextColor(color);
        return static_cast<uint32_t>(GetPlvCharShapeTbl()->_New(shape));
    }
    // The topic shape's fill: solid in the colour, or none.
    static void Fill(CPlvNeuron* topic, uint8_t type, uint64_t color)
    {
        CKwzParameterSet shape(KwzCreateParameterSet(PLVSET_SHAPE), false);
        CKwzParameterSet fill;
        ASSERT_TRUE(shape.CreateItemSet(0x7001, PLVSET_FILL, fill));
        fill.SetInt(0x7000, KWZ_PARAM_UINT8, type);
        fill.SetUInt64(0x7001, KWZ_PARAM_UINT64, color);
        ASSERT_TRUE(topic->_SetPresentShapeProperty(shape, PLVNEURON_SHAPE_TOPIC));
    }

    ThemeColorTableScope table;
    ScopedDrawing drawing;
    TestRecordBinData binData;
    IPlvEngine* m_installed;
};

TEST_F(ColorSortTest, ColourKeysSortByTheResolvedColourAndPutNoColourLast)
{
    ASSERT_TRUE(drawing.started);
    // As 0x00BBGGRR: red 0x0000FF, the default theme's first accent 0x00B7F4 (it stays
    // black, 0, unless resolved through the theme), blue 0xFF0000.
    const uint64_t red = 0x00FF0000FFFF0000ull;
    const uint64_t blue = 0x00FF0000FF0000FFull;
    const uint64_t accent1 = Present::Util::RawColorUtil::FromScheme(4, 0, 0xFF, 0);
    struct Case {
        const char* name;
        uint32_t kind;
        std::vector<size_t> sorted;
    };
    const Case cases[] = {
        {"text colour ascending", 8, {2, 1, 0, 3}},
        {"text colour descending", 9, {0, 1, 2, 3}},
        {"fill colour ascending", 10, {2, 1, 0, 3}},
        {"fill colour descending", 11, {0, 1, 2, 3}},
    };
    for (const Case& sort : cases) {
        CPlvNeuron* parent = Add(head, 2);
        std::vector<CPlvNeuron*> made;
        for (int k = 0; k < 4; ++k) {
            made.push_back(Add(parent, 2));
            WriteListText(made.back()->_GetMainTextList(), L"ab");
        }
        // Child 3 has no colour of either kind: two text colours, no solid fill.
        TextColor(made[0], blue, blue);
        TextColor(made[1], accent1, accent1);
        TextColor(made[2], red, red);
        TextColor(made[3], red, blue);
        Fill(made[0], PRESENT_FILL_SOLID, blue);
        Fill(made[1], PRESENT_FILL_SOLID, accent1);
        Fill(made[2], PRESENT_FILL_SOLID, red);
        Fill(made[3], PRESENT_FILL_NONE, red);
        root->_UpdateLink();
        Caret(marker, parent);
        EXPECT_TRUE(marker->_GetSortManager()->SortTopics(Options({sort.kind}).GetInterface())) << sort.name;
        std::vector<CPlvNeuron*> expected;
        for (size_t index : sort.sorted)
            expected.push_back(made[index]);
        EXPECT_EQ(Children(parent), expected) << sort.name;
    }
}

TEST_F(SortManagerTest, WithoutKeysNothingMoves)
{
    Caret(marker, head);
    const auto before = replay::Shape(root);
    EXPECT_TRUE(marker->_GetSortManager()->SortTopics(Options({}).GetInterface()));
    EXPECT_EQ(replay::Shape(root), before);
    // The selection alone, which changes nothing: the sheet's undo manager keeps no step of it.
    EXPECT_EQ(Codes(), (std::vector<uint32_t>{kSelt}));
    EXPECT_FALSE(marker->_GetSortManager()->SortTopics(nullptr));
}

TEST_F(SortManagerTest, OwnedByTheController)
{
    IPlvSortManager* manager = marker->_GetSortManager();
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(marker->_GetSortManager(), manager) << "made once, kept";
    EXPECT_EQ(manager->AddRef(), 1u);
    EXPECT_EQ(manager->Release(), 1u);
    void* object = &manager;
    EXPECT_EQ(manager->QueryInterface(_GUID{}, &object), KWZ_E_NOINTERFACE);
    EXPECT_EQ(object, nullptr);
}

}  // namespace
