// Choosing and applying the master of topics in a real map, the item defaults, masters
// on moves, and rebuilding the masters from a style map.
#include "engine/styles/masters/CPlvMapMasterManager.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/model/nerve/CPlvNerve.h"
#include "engine/model/nerve/CPlvRootNerve.h"
#include "engine/model/neuron/CPlvNeuron.h"
#include "engine/model/soma/CPlvSomaRelationship.h"
#include "engine/text/char/CPlvCharShapeCtx.h"
#include "engine/text/ctrl/PlvCtrlKinds.h"
#include "engine/text/list/CPlvList.h"
#include "engine/text/para/CKwzPara.h"
#include "foundation/CKwzStringW.h"
#include "params/PlvHostIds.h"
#include "params/sets/CKwzParameterSet.h"
#include "params/sets/IKwzParameterSet.h"
#include "tests/engine/model/support/PresentDoubles.h"
#include "tests/engine/model/support/TopicMapFixture.h"
#include "tests/engine/support/MarkerViews.h"
#include "tests/engine/support/PlvEngineDoubles.h"
#include "tests/engine/text/support/ParaShapeEnv.h"

namespace {

// Growth directions as topics store them. The tests also use 0, which means automatic and counts
// as a choice, and PLVNEURON_GROWTH_UNSET, which leaves the direction to the master.
constexpr uint32_t kMapAuto = 0x100;
constexpr uint32_t kTreeRight = 0x202;
constexpr uint32_t kOrgChart = 0x405;

// Ties a manager to the sheet of a small topic map. Once attached, inserting and moving topics
// styles them through the manager, so most tests prepare the master levels first and then build
// the topics.
class MasterManagerTest : public ::testing::Test, public TopicMap {
protected:
    MasterManagerTest()
    {
        EXPECT_TRUE(manager._Init(Ctx()));
        sheet._SetMapMasterManager(&manager);
    }
    // The sheet belongs to a base class and outlives the manager, which is a member here; without
    // this it would keep a pointer to a destroyed manager.
    ~MasterManagerTest() override { sheet._SetMapMasterManager(nullptr); }

    CPlvMapMaster& Masters() { return manager._GetMapMaster(); }
    // Gives the type levels up to count, each as wide as 1000 + its level.
    void Levels(uint32_t type, uint32_t count)
    {
        // The topic type already has level 0 after _Init, and that one keeps its own width.
        // Levels(PLVMASTER_TOPIC, 3) therefore adds two levels, 1001 and 1002 wide, and a topic's
        // width then tells which level styled it.
        while (Masters()._GetLevelCount(type) < count) {
            auto level = std::make_unique<CPlvTopicMaster>();
            level->_GetNeuronForm()._SetWidth(1000 + static_cast<int32_t>(Masters()._GetLevelCount(type)));
            Masters()._AddTopicMaster(type, level);
        }
    }
    // A topic inserted as the map inserts one, styled on the way in.
    CPlvNeuron* Insert(CPlvNeuron* base, int type, const std::string& name)
    {
        CPlvNeuron* topic = nerve._InsertNewNeuron(base, type, nullptr);
        EXPECT_NE(topic, nullptr) << name;
        names[topic] = name;
        return topic;
    }
    static void SetText(CPlvNeuron* topic, const wchar_t* text)
    {
        CKwzPara* head = topic->_GetMainTextList()->_GetHeadPara();
        head->_InsertText(0, -1, text, false);
    }
    // Reads the first paragraph only, so text after a split would not show up.
    static std::wstring Text(CPlvNeuron* topic)
    {
        CKwzStringW text;
        topic->_GetMainTextList()->_GetHeadPara()->_GetText(text, 1);
        return std::wstring(text);
    }

    // Members are built in this order and destroyed in reverse, so the engine double and the shape
    // tables are there for the manager's whole life.
    ScopedPresentEngine present;
    ParaShapeEnv tables;
    CPlvMapMasterManager manager;
};

}  // namespace

TEST_F(MasterManagerTest, ChoiceFollowsKindFamilyAndDepth)
{
    // Level 1 has to exist, because a topic deeper than the table takes the last level and the
    // main topic would then report level 0.
    Levels(PLVMASTER_TOPIC, 2);
    head->_SetGrowthDir(kMapAuto);
    CPlvNeuron* main = Insert(head, 2, "M");
    CPlvNeuron* callout = Insert(main, 5, "C");

    // Each row asks for a topic that is not in the map, so the choice depends on the arguments and
    // the parent alone. The node level can run ahead of the master level: below the callout it is
    // 3 (H 0, M 1, C 2), while the level stays 0.
    const struct {
        const char* name;
        CPlvNeuron* parent;
        uint32_t kind;
        uint32_t growth;
        PLVMASTERCHOICE expected;
    } rows[] = {
        {"main topic of a map", head, PLVNEURON_KIND_TOPIC, PLVNEURON_GROWTH_UNSET, {PLVMASTER_TOPIC, 1, 1}},
        {"org-chart child of a map", head, PLVNEURON_KIND_TOPIC, kOrgChart, {PLVMASTER_ORGCHART, 0, 0}},
        {"callout anywhere", main, PLVNEURON_KIND_CALLOUT, 0, {PLVMASTER_CALLOUT, 0, 0}},
        // The tree gave the callout its parent's node level plus one.
        {"below a callout", callout, PLVNEURON_KIND_TOPIC, PLVNEURON_GROWTH_UNSET, {PLVMASTER_CALLOUT, 0, 3}},
        {"floating", head, PLVNEURON_KIND_FLOATING, kTreeRight, {PLVMASTER_FLOATING, 0, 0}},
        {"no parent", nullptr, PLVNEURON_KIND_TOPIC, 0, {PLVMASTER_TOPIC, 0, 0}},
    };
    for (const auto& row : rows) {
        const PLVMASTERCHOICE choice =
            manager._GetMasterTypeAndLevel(row.parent, row.kind, row.growth, PLVMASTERAPPLY_DERIVE);
        EXPECT_EQ(choice.type, row.expected.type) << row.name;
        EXPECT_EQ(choice.level, row.expected.level) << row.name;
        EXPECT_EQ(choice.nodeLevel, row.expected.nodeLevel) << row.name;
    }

    // The same arguments gave PLVMASTER_FLOATING in the table above; the map's default now
    // redirects them.
    Masters()._SetDefaultFloatingMasterType(PLVMASTER_FLOATING_ORGCHART);
    EXPECT_EQ(manager._DeriveMasterType(head, PLVNEURON_KIND_FLOATING, kTreeRight).type, PLVMASTER_FLOATING_ORGCHART);

    // An org-chart central topic keeps its children at its node level until applied.
    head->_SetGrowthDir(kOrgChart);
    CPlvNeuron* org = Insert(head, 2, "O");
    // The master info packs two numbers: the type in the upper 16 bits and the level in the lower
    // 16.
    EXPECT_EQ(org->_GetTopicMasterInfo() >> 16, PLVMASTER_ORGCHART);
    // Under a head with another direction the same question gave node level 1.
    EXPECT_EQ(manager._DeriveMasterType(head, PLVNEURON_KIND_TOPIC, PLVNEURON_GROWTH_UNSET).nodeLevel, 0u);
}

// The recorded type follows the new direction first and the parent second: an org-chart direction
// changes the type under the central topic, while a tree direction below a floating topic stays
// with the floating masters.
TEST_F(MasterManagerTest, AGrowthDirectionRecordsTheMasterTheMapMasterGives)
{
    head->_SetGrowthDir(kMapAuto);
    CPlvNeuron* main = Insert(head, 2, "M");
    CPlvNeuron* floating = Insert(head, 4, "F");
    CPlvNeuron* underFloating = Insert(floating, 2, "U");
    const struct {
        const char* name;
        CPlvNeuron* topic;
        uint32_t growth;
        uint32_t type;
    } rows[] = {
        {"org-chart direction", main, kOrgChart, PLVMASTER_ORGCHART},
        {"plain topic under a floating one", underFloating, kTreeRight, PLVMASTER_FLOATING},
    };
    for (const auto& row : rows) {
        CKwzParameterSet set(KwzCreateParameterSet(1), false);
        // Here 0x4008 is the item that carries the growth direction, so the change runs through
        // the property path and not through _SetGrowthDir.
        set.SetUInt(0x4008, 9, row.growth);
        ASSERT_TRUE(row.topic->_SetProperty(set)) << row.name;
        // Comparing the whole word also checks that the level in the lower half is 0.
        EXPECT_EQ(row.topic->_GetTopicMasterInfo(), row.type << 16) << row.name;
    }
}

// Six levels number 0 to 5. T5 is the last topic with a level of its own; T6 to T9 share level 5
// and its width of 1005, while the node level goes on counting to 9.
TEST_F(MasterManagerTest, DeepTopicsTakeTheLastLevel)
{
    Levels(PLVMASTER_TOPIC, 6);
    CPlvNeuron* at = head;
    for (int depth = 1; depth <= 9; ++depth)
        at = Insert(at, 2, "T" + std::to_string(depth));
    EXPECT_EQ(at->_GetTopicMasterInfo() & 0xFFFF, 5u);
    EXPECT_EQ(at->_GetWidth(), 1005);
    EXPECT_EQ(at->_GetNodeLevel(), 9u);
}

// Without the derive flag a topic's form is compared with the master it had before, and is
// replaced only if it still matches. The form is kept or replaced as a whole, and the shape is
// judged apart from it.
TEST_F(MasterManagerTest, ApplyingKeepsWhatTheUserChanged)
{
    Levels(PLVMASTER_TOPIC, 3);
    // The shape table turns a shape value into an id; a distinct id shows later whether level 2's
    // shape arrived.
    const uint32_t hatched = present.table.Find(ShapeValue{PRESENT_FILL_SOLID, 25, PRESENT_FILL_HATCH, 0});
    CPlvTopicMaster& level2 = *Masters()._GetTopicMaster(PLVMASTER_TOPIC, 2, false);
    level2._GetNeuronShape()._SetNeuronShapeID(hatched);
    level2._GetNeuronForm()._SetSpacingParent(1234);
    CPlvNeuron* a = Insert(head, 2, "A");
    CPlvNeuron* b = Insert(head, 2, "B");
    EXPECT_EQ(b->_GetWidth(), 1001);
    EXPECT_EQ(b->_GetInsideMargin(0), 500);

    // The user widens B's margin; B then moves a level down.
    b->_SetInsideMargins(0, 900);
    // The first topic is the new parent and the second the one moved: B goes below A and so from
    // level 1 to level 2.
    ASSERT_TRUE(nerve._MoveNeuron(Ctx(), a, b, 1, false));
    EXPECT_EQ(b->_GetInsideMargin(0), 900) << "a deviating form stays";
    // Only the margin was changed by hand, yet the new master's spacing is held back too, because
    // one deviation keeps the whole form.
    EXPECT_NE(b->_GetSpacingToParent(), 1234);
    EXPECT_EQ(b->_GetPresentShapeID(PLVNEURON_SHAPE_TOPIC), hatched) << "the shape did not deviate";
    // The plain topic type is 0, so the info is just the level.
    EXPECT_EQ(b->_GetTopicMasterInfo(), 2u);

    // Derived again, everything is overwritten.
    ASSERT_TRUE(manager._ApplyTopicMaster(a, b, PLVMASTERAPPLY_DERIVE));
    EXPECT_EQ(b->_GetInsideMargin(0), 500);
    EXPECT_EQ(b->_GetSpacingToParent(), 1234);
}

TEST_F(MasterManagerTest, NarrowApplyLeavesOutTheDefaultText)
{
    Levels(PLVMASTER_TOPIC, 2);
    Masters()._SetLevelSubtext(PLVMASTER_TOPIC, 1, L"Main Topic");
    CPlvNeuron* styled = Insert(head, 2, "A");
    EXPECT_EQ(Text(styled), L"Main Topic");

    // Inserting gave A its default text, and B goes in the same way, so the empty text below is
    // the work of the narrow apply.
    CPlvNeuron* narrow = Insert(head, 2, "B");
    ASSERT_TRUE(manager._ApplyTopicMaster(head, narrow, PLVMASTERAPPLY_DERIVE | PLVMASTERAPPLY_NARROW));
    EXPECT_EQ(Text(narrow), L"");
    auto* title = narrow->_GetMainSoma()->_GetSoma();
    EXPECT_EQ(title->_GetWidth(), 500);
}

TEST_F(MasterManagerTest, GrowthAndCatalogRules)
{
    Levels(PLVMASTER_TOPIC, 2);
    CPlvTopicMaster& level1 = *Masters()._GetTopicMaster(PLVMASTER_TOPIC, 1, false);
    level1._GetNeuronForm()._SetGrowthDir(kTreeRight);
    CPlvNeuron* unset = Insert(head, 2, "U");
    EXPECT_EQ(unset->_GetGrowthDir(), kTreeRight);
    // Zero has to be set by hand, as U took kTreeRight from its master on insertion. The derive
    // flag overwrites the rest of the form but leaves this 0 alone.
    unset->_SetGrowthDir(0);
    manager._ApplyTopicMaster(head, unset, PLVMASTERAPPLY_DERIVE);
    EXPECT_EQ(unset->_GetGrowthDir(), 0u) << "automatic is a choice, not unset";

    // A plain topic with a callout outline and a deviating form takes the master's
    // outline, unless its own master's info says to keep it.
    const struct {
        const char* name;
        uint32_t flags;
        uint32_t catalog;
    } rows[] = {{"re-styled", 0, 1}, {"own master kept", PLVMASTERAPPLY_OWN, 8}};
    // Every row gets a new topic, since the first apply would otherwise change what the second one
    // starts from.
    for (const auto& row : rows) {
        CPlvNeuron* topic = Insert(head, 2, row.name);
        // The margin makes the form deviate, so that it is kept; the outline is then decided by
        // its own rule, and the margin has to be 777 in both rows.
        topic->_SetInsideMargins(1, 777);
        topic->_SetNeuronCatalog(8);
        manager._ApplyTopicMaster(head, topic, row.flags);
        EXPECT_EQ(topic->_GetNeuronCatalog(), row.catalog) << row.name;
        EXPECT_EQ(topic->_GetInsideMargin(1), 777) << row.name;
    }
}

// Each apply method checks the kind of item it is given and answers false for a foreign kind or a
// null pointer, so the relationship is untouched until its own method runs.
TEST_F(MasterManagerTest, ItemDefaultsGoOnlyToTheirKinds)
{
    const uint32_t hatched = present.table.Find(ShapeValue{PRESENT_FILL_SOLID, 25, PRESENT_FILL_HATCH, 0});
    Masters()._SetRelationshipShapeID(hatched);
    Masters()._SetRelationshipCatalog(0x102);
    Masters()._SetRelationshipZorder(2);
    CPlvSomaRelationship relationship;
    EXPECT_FALSE(manager._ApplyTextMarkerMaster(&relationship));
    EXPECT_FALSE(manager._ApplyBoundaryMaster(&relationship));
    ASSERT_TRUE(manager._ApplyRelationshipMaster(&relationship));
    EXPECT_EQ(relationship._GetPresentShapeID(), hatched);
    // The master's 0x102 arrives in the item as 2.
    EXPECT_EQ(relationship._GetCatalog(), 2u);
    EXPECT_EQ(relationship._GetZorder(), 1u) << "the high z-order reaches the item";
    EXPECT_FALSE(manager._ApplyNoteTextShape(nullptr));
    relationship._SetPresentShapeID(0, false);
}

// Moving a branch restyles the topics below it as well. B goes from level 1 to 2 and B1 from 2 to
// 3, so each becomes one unit wider. Neither was changed by hand, so nothing holds the new masters
// back.
TEST_F(MasterManagerTest, MovedBranchesTakeTheMastersOfTheirNewPlace)
{
    // Four levels are needed: with three, B1 would stay on the last level after the move and its
    // width would prove nothing.
    Levels(PLVMASTER_TOPIC, 4);
    CPlvNeuron* a = Insert(head, 2, "A");
    CPlvNeuron* b = Insert(head, 2, "B");
    CPlvNeuron* b1 = Insert(b, 2, "B1");
    EXPECT_EQ(b1->_GetWidth(), 1002);
    ASSERT_TRUE(nerve._MoveNeuron(Ctx(), a, b, 1, false));
    EXPECT_EQ(Shape(), "H(A(B(B1)))");
    EXPECT_EQ(b->_GetWidth(), 1002);
    EXPECT_EQ(b1->_GetWidth(), 1003);
    EXPECT_EQ(b1->_GetTopicMasterInfo() & 0xFFFF, 3u);
}

// Restyling a whole map differs from applying one master after a move: changes made by hand do not
// protect a topic here. M was set to 4000 and falls back to the 1001 of level 1.
TEST_F(MasterManagerTest, RestylingAMapBringsEveryTopicToItsMaster)
{
    Levels(PLVMASTER_TOPIC, 3);
    CPlvNeuron* main = Insert(head, 2, "M");
    CPlvNeuron* sub = Insert(main, 2, "S");
    main->_SetSize(4000, 900);
    // The level changes after S was styled from it, so S holds the old 1002 until the map is
    // restyled.
    Masters()._GetTopicMaster(PLVMASTER_TOPIC, 2, false)->_GetNeuronForm()._SetWidth(2500);
    ASSERT_TRUE(manager._ApplyToMap(nullptr));
    EXPECT_EQ(main->_GetWidth(), 1001) << "the form is measured against nothing: the user's width goes";
    EXPECT_EQ(sub->_GetWidth(), 2500) << "a changed level reaches its topics";
}

// The background travels from the source sheet's controller to this sheet's, each found
// through its sheet's view.
TEST_F(MasterManagerTest, RestylingAMapCarriesTheSourceBackground)
{
    // This second sheet is the source of the background; the fixture's own sheet receives it.
    BaseComObject<CPlvSheet> source;
    TestMarker fromMarker;
    TestMarker toMarker;
    MarkerViews fromViews;
    MarkerViews toViews;
    fromViews.view.marker = &fromMarker;
    toViews.view.marker = &toMarker;
    fromMarker.background.SetUInt(1, KWZ_PARAM_UINT32, 0xFF00FF);
    // The cast relies on both sheets having the test container, whose target each row can swap to
    // add or remove the controller.
    auto views = [](CPlvSheet& of) { return static_cast<ViewContainerSlot::Container*>(of._GetViewContainer()); };
    struct Row {
        const char* name;
        bool hasSource;
        bool sourceViews;
        bool ownViews;
        bool takes;
        bool answer;
        int changes;
    };
    // A missing source, or a missing controller on either side, counts as nothing to carry and the
    // answer stays true. Only a controller that refuses the background makes the whole call fail.
    for (const Row& row : {Row{"both controllers", true, true, true, true, true, 1},
                           Row{"no source sheet", false, true, true, true, true, 0},
                           Row{"source without a controller", true, false, true, true, true, 0},
                           Row{"sheet without a controller", true, true, false, true, true, 0},
                           Row{"the background refused", true, true, true, false, false, 0}}) {
        SCOPED_TRACE(row.name);
        views(source)->target = row.sourceViews ? &fromViews : nullptr;
        views(sheet)->target = row.ownViews ? &toViews : nullptr;
        toMarker.takesBackground = row.takes;
        toMarker.backgroundChanges = 0;
        // A fresh set for every row, or the colour carried over in the first row would still be
        // there in the later ones.
        toMarker.background = KwzCreateParameterSet(PLVSET_SHAPE);
        EXPECT_EQ(manager._ApplyToMap(row.hasSource ? &source : nullptr), row.answer);
        EXPECT_EQ(toMarker.backgroundChanges, row.changes);
        EXPECT_EQ(toMarker.background.GetUInt(1), row.changes != 0 ? 0xFF00FFu : 0u);
    }
    // The view doubles are destroyed before both sheets, so the containers have to let go of them
    // first.
    views(source)->target = nullptr;
    views(sheet)->target = nullptr;
}

// A style map is an ordinary map whose topics serve as samples, one for each master. Rebuilding
// reads the masters from where the samples stand and how they grow: the chain H, M, S, SS gives
// four topic levels, and O with O1 gives two org-chart levels.
TEST_F(MasterManagerTest, StyleMapsRebuildTheTables)
{
    head->_SetGrowthDir(kMapAuto);
    CPlvNeuron* main = Insert(head, 2, "M");
    CPlvNeuron* sub = Insert(main, 2, "S");
    Insert(sub, 2, "SS");
    CPlvNeuron* callouted = Insert(head, 2, "K");
    Insert(callouted, 5, "C");
    CPlvNeuron* org = Insert(head, 2, "O");
    // The direction is set before O1 goes in, so that O1 is inserted below an org chart from the
    // start.
    org->_SetGrowthDir(kOrgChart);
    Insert(org, 2, "O1")->_SetGrowthDir(kOrgChart);
    CPlvNeuron* floating = Insert(head, 4, "F");
    floating->_SetGrowthDir(kTreeRight);
    CPlvNeuron* note = Insert(head, 2, "N");
    SetText(note, L"NOTE");

    // Without an org-chart floating sample the map is no style map.
    EXPECT_FALSE(manager.DeriveFromStyleMap(false, nullptr));
    EXPECT_EQ(Masters()._GetLevelCount(PLVMASTER_TOPIC), 1u);
    // The second floating sample differs from F in its direction alone, and that is what makes it
    // the org-chart floating sample.
    CPlvNeuron* orgFloating = Insert(head, 4, "G");
    orgFloating->_SetGrowthDir(kOrgChart);

    EXPECT_TRUE(manager.DeriveFromStyleMap(true, nullptr));
    EXPECT_EQ(Masters()._GetLevelCount(PLVMASTER_TOPIC), 1u) << "test only changes nothing";

    ASSERT_TRUE(manager.DeriveFromStyleMap(false, nullptr));
    EXPECT_EQ(Masters()._GetLevelCount(PLVMASTER_TOPIC), 4u) << "central, main, sub, sub-sub";
    EXPECT_EQ(Masters()._GetLevelCount(PLVMASTER_CALLOUT), 1u);
    // This check has to stop the test, because the next lines use both levels through pointers.
    ASSERT_EQ(Masters()._GetLevelCount(PLVMASTER_ORGCHART), 2u);
    // The first org-chart level comes out with direction 0 although O and O1 were both set to
    // kOrgChart; the second level keeps it.
    EXPECT_EQ(Masters()._GetTopicMaster(PLVMASTER_ORGCHART, 0, false)->_GetNeuronForm()._GetGrowthDir(), 0u);
    EXPECT_EQ(Masters()._GetTopicMaster(PLVMASTER_ORGCHART, 1, false)->_GetNeuronForm()._GetGrowthDir(), kOrgChart);
    EXPECT_EQ(Masters()._GetLevelCount(PLVMASTER_FLOATING), 1u);
    EXPECT_EQ(Masters()._GetLevelCount(PLVMASTER_FLOATING_ORGCHART), 1u);
}

// The questions compare a topic with the master it was styled from, so right after insertion the
// answers are false.
TEST_F(MasterManagerTest, DeviationQuestionsLookAtTheTopicsOwnMaster)
{
    Levels(PLVMASTER_TOPIC, 2);
    Masters()._SetLevelSubtext(PLVMASTER_TOPIC, 1, L"Topic");
    CPlvNeuron* topic = Insert(head, 2, "A");
    CPlvMapMaster& masters = Masters();
    EXPECT_FALSE(masters._IsNeuronOverridden(topic));
    EXPECT_FALSE(masters._IsNeuronSubtextOverridden(topic));

    // Only the text differs in letter case: the subtext question sees it, the single
    // question does not.
    CKwzPara* head1 = topic->_GetMainTextList()->_GetHeadPara();
    // One character is overwritten in place, turning "Topic" into "topic", so neither length nor
    // paragraph count can explain the difference.
    head1->_FillTextBuf(0, 1, uint32_t{'t'});
    EXPECT_TRUE(masters._IsNeuronSubtextOverridden(topic));
    EXPECT_FALSE(masters._IsNeuronOverridden(topic));

    // Two paragraphs always differ from a default text.
    head1->_FillTextBuf(0, 1, uint32_t{'T'});
    ASSERT_TRUE(topic->_GetMainTextList()->_SplitPara(head1, 2));
    EXPECT_TRUE(masters._IsNeuronSubtextOverridden(topic));

    topic->_SetInsideMargins(3, 1);
    EXPECT_TRUE(masters._IsNeuronOverridden(topic));
    // A topic without a boundary has nothing that could deviate, so the answer is false and not an
    // error.
    EXPECT_FALSE(masters._IsBoundaryOverridden(topic)) << "no boundary";
    EXPECT_TRUE(manager._IsCentralMasterOverridden(topic));
    // The central topic has no parent, so null is passed, which selects topic level 0; once it is
    // derived from that master nothing deviates.
    ASSERT_TRUE(manager._ApplyTopicMaster(nullptr, head, PLVMASTERAPPLY_DERIVE));
    EXPECT_FALSE(manager._IsCentralMasterOverridden(head));
}

// With type -1 the master is worked out from the parent, as for a new child: below the central
// topic that is topic level 1, whose height was set to 2400. A type of 0 or more names the master
// directly and needs no parent.
TEST_F(MasterManagerTest, NewTextTakesTheShapesOfTheMasterAChildWouldGet)
{
    Levels(PLVMASTER_TOPIC, 2);
    CKwzParameterSet tall(KwzCreateParameterSet(PLVSET_CHAR_SHAPE), false);
    tall.SetInt(PLV_CSP_HEIGHT, KWZ_PARAM_INT32, 2400);
    // Level 1 has to be there before it can be given a character shape, hence the call to Levels
    // first.
    ASSERT_TRUE(Masters().SetCharShapeSet(PLVMASTER_TOPIC, 1, tall.GetInterface()));

    CKwzParameterSet chars(KwzCreateParameterSet(PLVSET_CHAR_SHAPE), false);
    CKwzParameterSet paras(KwzCreateParameterSet(PLVSET_PARA_SHAPE), false);
    ASSERT_TRUE(manager._GetMasterTextShapeSets(head, -1, chars, paras));
    EXPECT_EQ(chars.GetInt(PLV_CSP_HEIGHT), 2400);
    ASSERT_TRUE(manager._GetMasterTextShapeSets(nullptr, PLVMASTER_CALLOUT, chars, paras));
    // The same sets are filled again, so a height other than 2400 shows that the old value was
    // replaced and not left over.
    EXPECT_NE(chars.GetInt(PLV_CSP_HEIGHT), 2400);
    // With neither a parent nor a type there is nothing to choose a master from, and 7 is no known
    // type; both fail.
    EXPECT_FALSE(manager._GetMasterTextShapeSets(nullptr, -1, chars, paras));
    EXPECT_FALSE(manager._GetMasterTextShapeSets(nullptr, 7, chars, paras));
}
