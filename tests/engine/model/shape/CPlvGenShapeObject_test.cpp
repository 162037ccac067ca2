/*
 * Exercises the shape object that sits in text and holds one root component: its single placement,
 * stored form, caption, commands, geometry, caret entry and placement queries. Most tests build a
 * Generic, which initialises the object, may hand it a root of a chosen kind and releases it at
 * the end. The storage tests pass the object through Write and ReadFails, which must make the same
 * two _Archive calls in the same order. Objects that are read back stand outside Generic, so each
 * test releases them itself.
 */
#include "engine/model/shape/CPlvGenShapeObject.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/model/shape/CPlvShapeComponent.h"
#include "engine/text/ctrl/CPlvCtrlCh.h"
#include "engine/text/ctrl/PLVCTRLLINKINFO.h"
#include "engine/text/ctrl/PlvCtrlKinds.h"
#include "engine/text/list/CPlvCaption.h"
#include "engine/text/list/CPlvListPos.h"
#include "foundation/KwzPlatform.h"
#include "params/sets/CKwzParam.h"
#include "params/sets/IKwzParameterSet.h"
#include "storage/stream/KwzThrowMode.h"
#include "tests/engine/model/support/ShapeTestKinds.h"
#include "tests/engine/support/PlvEngineDoubles.h"
#include "tests/engine/text/support/ParaShapeEnv.h"
#include "tests/engine/text/support/PlvListDoubles.h"
#include "tests/storage/support/RecordBlockBytes.h"

namespace {

constexpr uint32_t kTagCtrl = 40;

// Sets the throw mode for one scope and puts the earlier mode back in the destructor, so a read
// that leaves by an exception does not change the mode for later tests.
class ThrowMode {
public:
    explicit ThrowMode(bool on) : m_previous(KwzSetThrowMode(on)) {}
    ~ThrowMode() { KwzSetThrowMode(m_previous); }

private:
    bool m_previous;
};

// A generic object with the defaults and, when asked, a root component of the kind.
struct Generic {
    // With kind 0 the object stays without a root. Otherwise the root is initialised and given its
    // size before the object receives it, and from then on the tests reach it through the object.
    explicit Generic(uint32_t rootKind = 0)
    {
        EXPECT_TRUE(object._InitCtrl(nullptr, nullptr));
        if (rootKind == 0)
            return;
        auto* root = new TestShapeComponent(rootKind);
        root->_InitCtrl(nullptr, nullptr);
        root->_InitSize(1000, 500);
        object._SetRootComponent(root);
    }
    ~Generic() { object._ReleaseCtrl(nullptr); }
    CPlvShapeComponent* Root() { return object._GetRootComponent(); }
    CPlvGenShapeObject object;
};

// Stores the object in two steps: the call with true fills the object's own record, and the call
// with false writes what follows one level deeper. A reader has to follow the same steps.
Bytes Write(CPlvGenShapeObject& object)
{
    return WrittenBlock([&](CKwzDataBlock& block) {
        block.BeginRecord(kTagCtrl);
        object._Archive(block, true);
        block.EndRecord();
        block.IncLevel();
        object._Archive(block, false);
        block.DecLevel();
    });
}

// Reads an object back the way a document load does; answers whether the read failed.
bool ReadFails(const Bytes& bytes, CPlvGenShapeObject& object)
{
    // Throw mode makes a failed read arrive here as a uint32_t, which becomes the answer true. The
    // object keeps whatever was read up to that point, and the caller still has to release it.
    ThrowMode mode(true);
    BlockReader reader(bytes);
    try {
        EXPECT_EQ(reader->ReadRecord(kTagCtrl), kTagCtrl);
        object._Archive(*reader, true);
        reader->EndRecord();
        reader->IncLevel();
        object._Archive(*reader, false);
        reader->DecLevel();
    } catch (uint32_t) {
        return true;
    }
    return false;
}

TEST(CPlvGenShapeObject, IsRegisteredAsTheShapeObjectKind)
{
    const PLVCTRLINFO* info = PLVCTRLINFO::_Lookup(PLVCTRLID_GENSHAPEOBJECT);
    ASSERT_EQ(info, CPlvGenShapeObject::_ClassInfo());
    EXPECT_EQ(info->_GetCtrlCh(), 11u);
    EXPECT_EQ(info->_GetPropertyFlag(), PLVCTRL_PROP_SNAPSHOT);
    std::unique_ptr<CPlvCtrl> made(info->_Create());
    EXPECT_NE(dynamic_cast<CPlvGenShapeObject*>(made.get()), nullptr);
}

TEST(CPlvGenShapeObject, HasOnePlacementOnceItExists)
{
    Generic g;
    EXPECT_EQ(g.object._GetPlacementCount(), 0);
    EXPECT_EQ(g.object._GetRootComponent(), nullptr);
    // Asking for 3 still gives 1, and index 7 leads to the same placement as index 0. A count of 0
    // takes the placement away again.
    ASSERT_TRUE(g.object._SetPlacementCount(3));
    EXPECT_EQ(g.object._GetPlacementCount(), 1);
    EXPECT_EQ(g.object._GetPlacementAt(0), g.object._GetPlacementAt(7));
    ASSERT_TRUE(g.object._SetPlacementCount(0));
    EXPECT_EQ(g.object._GetPlacementCount(), 0);
}

TEST(CPlvGenShapeObject, BinaryFormKeepsSettingsAndRoot)
{
    ScopedTestShapeKind kind;
    Generic source(kTestShapeKind);
    source.object._SetZOrder(6);
    source.object._SetItemID(44);
    source.object._SetTextWrap(PLVSO_WRAP_FRONT);
    source.Root()->_MoveTo(300, 400);
    const Bytes bytes = Write(source.object);
    EXPECT_FALSE(source.object._GetCaptionSaved());

    CPlvGenShapeObject read;
    ASSERT_FALSE(ReadFails(bytes, read));
    EXPECT_EQ(read._GetZOrder(), 6);
    EXPECT_EQ(read._GetItemID(), 44u);
    EXPECT_EQ(read._GetTextWrap(), PLVSO_WRAP_FRONT);
    EXPECT_TRUE(read._GetHasInvalidPlacement());
    ASSERT_NE(read._GetRootComponent(), nullptr);
    EXPECT_EQ(read._GetRootComponent()->_GetShapeObject(), &read);
    EXPECT_EQ(read._GetRootComponent()->_GetPosition().x, 300);
    EXPECT_EQ(read.GetRootCtrlID(), kTestShapeKind);
    read._ReleaseCtrl(nullptr);
}

TEST(CPlvGenShapeObject, ObjectWithoutRootAndWithCaptionRoundTrips)
{
    ParaShapeEnv env;
    Generic source;
    ASSERT_TRUE(source.object._CreateList(false, PLVSO_SUBLIST_CAPTION, true, nullptr));
    source.object._GetCaption()->_SetSide(PLVCAPTION_TOP);
    const Bytes bytes = Write(source.object);
    EXPECT_TRUE(source.object._GetCaptionSaved());

    CPlvGenShapeObject read;
    ASSERT_FALSE(ReadFails(bytes, read));
    EXPECT_EQ(read._GetRootComponent(), nullptr);
    ASSERT_TRUE(read._HasCaption());
    EXPECT_EQ(read._GetCaption()->_GetSide(), PLVCAPTION_TOP);
    read._ReleaseCtrl(nullptr);
}

struct RootCase {
    const char* name;
    uint32_t id;
    bool registerTestKind;
    bool fails;
};

class RootKind : public ::testing::TestWithParam<RootCase> {};

// Generic puts the given id on a test component, so even a kind that may not be a root gets into
// the bytes and the refusal happens on reading. A refused read must also leave the object without
// a root.
TEST_P(RootKind, OnlyDrawingComponentsBecomeTheRoot)
{
    const RootCase& c = GetParam();
    std::unique_ptr<ScopedTestShapeKind> kind;
    if (c.registerTestKind)
        kind = std::make_unique<ScopedTestShapeKind>();
    Generic source(c.id);
    const Bytes bytes = Write(source.object);
    CPlvGenShapeObject read;
    EXPECT_EQ(ReadFails(bytes, read), c.fails);
    EXPECT_EQ(read._GetRootComponent() != nullptr, !c.fails);
    read._ReleaseCtrl(nullptr);
}

// TestKind is the one row that reads well. TestKindGone stores the same id without registering it,
// which shows that the reader needs the registered kind and not just a suitable id.
INSTANTIATE_TEST_SUITE_P(Cases, RootKind,
                         ::testing::Values(RootCase{"TestKind", kTestShapeKind, true, false},
                                           RootCase{"Picture", PLVGSO_ROOT_PICTURE, true, true},
                                           RootCase{"Ole", PLVGSO_ROOT_OLE, true, true},
                                           RootCase{"Unregistered", PlvMakeCtrlID("$xyz"), true, true},
                                           RootCase{"TopicKind", PLVCTRLID_NEURON, true, true},
                                           RootCase{"ShapeObjectItself", PLVCTRLID_GENSHAPEOBJECT, true, true},
                                           RootCase{"TestKindGone", kTestShapeKind, false, true}),
                         [](const auto& row) { return std::string(row.param.name); });

TEST(CPlvGenShapeObject, ColumnRootIsNeverInline)
{
    Generic g(PLVGSO_ROOT_COLUMN);
    CKwzParameterSet set(KwzCreateParameterSet(1), false);
    set.SetUInt(PLVSO_ITEM_TREAT_AS_CHAR, KWZ_PARAM_UINT8, 1);
    // _SetProperty writes back into the set: the column root refuses to be inline and turns the
    // item from 1 to 0.
    g.object._SetProperty(set);
    EXPECT_FALSE(g.object._IsInline());
    EXPECT_EQ(set.GetUInt(PLVSO_ITEM_TREAT_AS_CHAR), 0u);

    Generic plain(kTestShapeKind);
    plain.object._SetProperty(set);
    // The item is 0 after the column root, so it is set to 1 again before the ordinary root can
    // become inline.
    set.SetUInt(PLVSO_ITEM_TREAT_AS_CHAR, KWZ_PARAM_UINT8, 1);
    plain.object._SetProperty(set);
    EXPECT_TRUE(plain.object._IsInline());
}

TEST(CPlvGenShapeObject, CommandsAndRotationByRootKind)
{
    struct Case {
        const char* name;
        uint32_t root;
        int angle;
        bool editPoints;
        bool resetRotation;
        bool canRotate;
    };
    const Case cases[] = {{"Picture", PLVGSO_ROOT_PICTURE, 0, false, false, true},
                          {"Canvas", PLVGSO_ROOT_CANVAS, 0, true, false, false},
                          {"Rotated", kTestShapeKind, 90, true, true, true},
                          {"None", 0, 0, false, false, false}};
    for (const Case& c : cases) {
        Generic g(c.root);
        // The turn goes onto a matrix added for it, and the merge folds the matrices into one,
        // from which the angle of 90 is taken.
        if (c.angle != 0) {
            g.Root()->_AddRenderMatrix();
            g.Root()->_Rotate(0, 0, c.angle);
            g.Root()->_MergeRenderMatrix();
        }
        EXPECT_EQ(g.object.IsCommandApplicable(PLVGSO_CMD_EDIT_POINTS), c.editPoints) << c.name;
        EXPECT_EQ(g.object.IsCommandApplicable(PLVGSO_CMD_RESET_ROTATION), c.resetRotation) << c.name;
        EXPECT_FALSE(g.object.IsCommandApplicable(1)) << c.name;
        EXPECT_EQ(g.object.CanRotate(), c.canRotate) << c.name;
    }
    // The root is of the kind that rotates in the table above, so the refusal comes from the item
    // set here, which also stops resizing.
    Generic locked(kTestShapeKind);
    CKwzParameterSet set(KwzCreateParameterSet(1), false);
    set.SetUInt(0x400E, KWZ_PARAM_UINT8, 1);
    locked.object._SetProperty(set);
    EXPECT_FALSE(locked.object.CanRotate());
    EXPECT_FALSE(locked.object._IsResizable());
}

TEST(CPlvGenShapeObject, RotatedRectLeavesTheRootAsItWas)
{
    Generic g(kTestShapeKind);
    const CPlvMatrix before = g.Root()->_GetRenderMatrix();
    CKwzRect rect;
    // A quarter turn swaps the sides of the 1000 by 500 root. With 3 as the second argument the
    // same call is refused.
    ASSERT_TRUE(g.object.CalcRotatedRect(nullptr, 2, 90, &rect));
    EXPECT_EQ(rect.Width(), 500);
    EXPECT_EQ(rect.Height(), 1000);
    EXPECT_EQ(rect.left, 0);
    EXPECT_TRUE(g.Root()->_GetRenderMatrix() == before);
    EXPECT_FALSE(g.Root()->_GetHasRenInfoBckup());
    EXPECT_FALSE(g.object.CalcRotatedRect(nullptr, 3, 90, &rect));

    // The tangent of 45 degrees is 1, so the height of 500 pushes the far edge out by 500: 1000 +
    // 500 = 1500.
    ASSERT_TRUE(g.object.CalcSkewedRect(nullptr, 45, 0, &rect));
    EXPECT_EQ(rect.Width(), 1500);
    EXPECT_TRUE(g.Root()->_GetRenderMatrix() == before);
}

TEST(CPlvGenShapeObject, FittingScalesTheRootToTheSize)
{
    Generic g(kTestShapeKind);
    ASSERT_NE(g.object._PreparePlacement(0), nullptr);
    CKwzSize size(2000, 250);
    ASSERT_TRUE(g.object._FitPlacement(g.object._GetPlacementAt(0), -1, &size, false, 0));
    EXPECT_EQ(size.cx, 2000);
    EXPECT_EQ(size.cy, 250);
    EXPECT_FALSE(g.object._GetHasInvalidPlacement());
    CKwzRect bounds;
    // The placement is given other sizes on purpose: the bounds still come out as 2000 by 250, so
    // they are taken from the root and not from these fields.
    g.object._GetPlacementAt(0)->_SetSizeX(100);
    g.object._GetPlacementAt(0)->_SetSizeY(100);
    g.object._GetPlacementBounds(g.object._GetPlacementAt(0), &bounds);
    EXPECT_EQ(bounds.right, 2000);
    EXPECT_EQ(bounds.bottom, 250);
}

TEST(CPlvGenShapeObject, CaptionTextAndSubListOrder)
{
    ParaShapeEnv env;
    Generic g(kTestShapeKind);
    // No caption gives a null text, while the empty caption further down gives an empty string
    // that the caller must free with delete[].
    EXPECT_EQ(g.object.GetCaptionText(0), nullptr);
    EXPECT_EQ(g.object._GetFirstList(0), nullptr);
    ASSERT_TRUE(g.object._CreateList(false, PLVSO_SUBLIST_CAPTION, true, nullptr));
    CPlvList* caption = g.object._GetCaption();
    EXPECT_EQ(g.object._GetFirstList(0), caption);
    EXPECT_EQ(g.object._GetLastList(0), caption);
    EXPECT_EQ(g.object._GetNextList(caption, 0), nullptr);
    EXPECT_EQ(g.object._GetPrevList(caption, 0), nullptr);
    std::unique_ptr<wchar_t[]> text(g.object.GetCaptionText(1));
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(std::wstring(text.get()), L"");
}

TEST(CPlvGenShapeObject, InsertingADrawingKindMakesAShapeObjectInText)
{
    ParaShapeEnv env;
    ScopedTestShapeKind kind;
    TestOwner owner;
    TestList list;
    FillList(list, &owner, L"ab");
    CPlvPara* para = list.Para(0);
    // The id names the root kind, but the text receives a CPlvGenShapeObject around it. The text
    // ab becomes a, object, b, so the object is found at 1.
    ASSERT_TRUE(list._InsertCtrl(para, 1, kTestShapeKind, nullptr, nullptr, 0));
    EXPECT_EQ(para->_GetChar(1), KWZ_CH_SHAPEOBJ);
    auto* object = dynamic_cast<CPlvGenShapeObject*>(para->_GetCtrl(1));
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(object->GetRootCtrlID(), kTestShapeKind);
    EXPECT_EQ(object->_GetRootComponent()->_GetShapeObject(), object);
    EXPECT_EQ(object->_GetRootComponent()->_GetRenderInfo()._GetCount(), 1);
    EXPECT_EQ(object->_GetWidth(), 7200);
    EXPECT_FALSE(list._InsertCtrl(para, 0, PlvMakeCtrlID("$zzz"), nullptr, nullptr, 0));
}

// A root component whose text is a list the test holds.
class TextComponent : public TestShapeComponent {
public:
    // The list is borrowed from the test and must outlive the component.
    explicit TextComponent(CPlvList* text) : m_text(text) { m_hasText = true; }
    CPlvList* _GetFirstList(int) override { return m_text; }

private:
    CPlvList* m_text;
};

TEST(CPlvGenShapeObject, EnteringTextTakesTheCaretToAnEndByDirection)
{
    ParaShapeEnv env;
    TestList text;
    // The bar splits the text into two paragraphs, ab and cd. The end is therefore paragraph 1 at
    // index 2, and the start is paragraph 0 at index 0.
    FillList(text, nullptr, L"ab|cd");
    Generic g;
    g.object._SetRootComponent(new TextComponent(&text));
    CPlvListPos pos;
    EXPECT_FALSE(g.object._EnterText(2, &pos)) << "a floating object takes no caret";
    g.object._SetTreatAsChar(true);
    EXPECT_TRUE(g.object._EnterText(2, nullptr));
    struct Case {
        int direction;
        uint32_t para;
        uint32_t index;
    };
    // Directions 2 and 0 lead to the end of the text, 3 and 1 to its start.
    const Case cases[] = {{2, 1, 2}, {3, 0, 0}, {0, 1, 2}, {1, 0, 0}};
    for (const Case& row : cases) {
        pos._Clear();
        ASSERT_TRUE(g.object._EnterText(row.direction, &pos)) << row.direction;
        EXPECT_EQ(pos._GetList(), &text) << row.direction;
        EXPECT_EQ(pos._GetPara(), text.Para(row.para)) << row.direction;
        EXPECT_EQ(pos._GetPos(), row.index) << row.direction;
    }
    // A component without text takes none either.
    static_cast<TextComponent*>(g.Root())->m_hasText = false;
    EXPECT_FALSE(g.object._EnterText(2, &pos));
}

TEST(CPlvGenShapeObject, TextOfACanvasKnowsItsKind)
{
    ParaShapeEnv env;
    Generic canvas(PLVGSO_ROOT_CANVAS);
    Generic picture(PLVGSO_ROOT_PICTURE);
    TestList inCanvas;
    TestList inPicture;
    // The list answers by the root kind of its parent object: under a canvas it returns itself as
    // a canvas, under a picture it returns null there and itself as a text box.
    inCanvas._SetParentCtrl(&canvas.object);
    inPicture._SetParentCtrl(&picture.object);
    EXPECT_EQ(inCanvas._AsCanvas(), &inCanvas);
    EXPECT_EQ(inPicture._AsCanvas(), nullptr);
    EXPECT_EQ(inPicture._AsTextBox(), &inPicture);
}

}  // namespace

TEST(CPlvGenShapeObject, PlacementInfoTellsWhereAPlacedObjectStands)
{
    ParaShapeEnv env;
    TestList text;
    ASSERT_TRUE(text._Init(nullptr, nullptr));
    PLVCTRLLINKINFO pass;
    // The list takes 7 from the pass as its id, which is why all three list ids below are expected
    // to be 7.
    pass.m_nNextListID = 7;
    text._UpdateCtrlLink(&pass);
    Generic g;
    g.object._SetAnchor(nullptr, &text, text.Para(0), 0, PLVANCHOR_ATTACH);
    IPlvGenShapeObject& host = g.object;
    TestMarker marker;
    marker.topLevel = &text;
    PLVSOPLACEMENTINFO info;
    EXPECT_FALSE(host.GetPlacementInfo(&marker, 0, 1, &info)) << "no placement yet";

    CPlvShapePlacement* placement = g.object._PreparePlacement(0);
    ASSERT_NE(placement, nullptr);
    placement->_SetPageShown(2);
    // The content size and the whole size differ so that the kind argument shows in the result:
    // kind 1 gives 100 by 50, kind 0 gives a width of 300.
    placement->_SetConSize(100, 50);
    placement->_SetSizeX(300);
    placement->_SetSizeY(200);
    placement->_SetHasMore(true);
    ASSERT_TRUE(host.GetPlacementInfo(&marker, 0, 1, &info));
    EXPECT_EQ(info.page, 2);
    EXPECT_EQ(info.rect.Width(), 100) << "kind 1: the content";
    EXPECT_EQ(info.rect.Height(), 50);
    EXPECT_EQ(info.placedListID, 7u);
    EXPECT_EQ(info.anchorListID, 7u);
    EXPECT_EQ(info.topListID, 7u);
    EXPECT_EQ(info.pageShown, 2);
    EXPECT_EQ(info.index, 0);
    EXPECT_EQ(info.pageAnchored, 0xFFFF);
    EXPECT_TRUE(info.hasMore);
    ASSERT_TRUE(host.GetPlacementInfo(&marker, 0, 0, &info));
    EXPECT_EQ(info.rect.Width(), 300) << "other kinds: the whole placement";

    // These calls report that nothing was done and must change nothing: the width is still 300
    // afterwards and not 10.
    const CKwzRect moved(0, 0, 10, 10);
    EXPECT_FALSE(host.SetPlacementRect(&marker, &moved));
    EXPECT_FALSE(host.SetPlacementRectEx(nullptr, &marker, &moved));
    EXPECT_FALSE(host.NotifyChange(1));
    EXPECT_EQ(host.ReservedA(), nullptr);
    EXPECT_EQ(host.ReservedB(), nullptr);
    EXPECT_EQ(host.ReservedC(), -1);
    EXPECT_EQ(host.ReservedD(), -1);
    EXPECT_EQ(host.ReservedE(0), -1);
    ASSERT_TRUE(host.GetPlacementInfo(&marker, 0, 0, &info));
    EXPECT_EQ(info.rect.Width(), 300) << "the placement stays";
    // The anchor refers to the list, so it is taken off while both the list and the object still
    // exist.
    g.object._SetAnchor(nullptr, nullptr, nullptr, 0, PLVANCHOR_DETACH);
}
