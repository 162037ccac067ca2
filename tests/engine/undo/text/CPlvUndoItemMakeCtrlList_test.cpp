// A control's text list made and removed through the real controller, undone and
// redone; a removed list comes back with its properties.
#include "engine/undo/text/CPlvUndoItemMakeCtrlList.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/model/shape/CPlvShapeObject.h"
#include "engine/shell/PlvLoadString.h"
#include "engine/text/ctrl/PLVCTRLINFO.h"
#include "engine/text/ctrl/PlvCtrlKinds.h"
#include "params/sets/CKwzParam.h"
#include "tests/engine/text/support/PlvListDoubles.h"
#include "tests/engine/undo/support/TextUndoFixture.h"

namespace {

constexpr uint32_t kWidthItem = 1;

// A list whose one property is a width.
class WidthList : public TestList {
public:
    bool _GetProperty(CKwzParameterSet* set) override
    {
        return set != nullptr && set->SetUInt(kWidthItem, KWZ_PARAM_UINT32, width);
    }
    bool _SetProperty(CKwzParameterSet& set) override
    {
        if (set.ItemExist(kWidthItem))
            width = set.GetUInt(kWidthItem);
        return true;
    }
    uint32_t width = 0;
};

// An inline control that makes and removes its one list on request.
class ListOwner : public TestOwner {
public:
    ListOwner() : TestOwner(&s_shapeInfo) {}
    ~ListOwner() override { Drop(nullptr); }
    bool _CreateList(bool testOnly, int kind, bool create, CPlvRootNerveCtx* ctx) override
    {
        if (kind != 0 || create != m_lists.empty())
            return false;
        if (testOnly)
            return true;
        if (!create) {
            Drop(ctx);
            return true;
        }
        list = std::make_unique<WidthList>();
        if (!list->_Init(ctx, this))
            return false;
        m_lists.push_back(list.get());
        return true;
    }
    void Drop(CPlvRootNerveCtx* ctx)
    {
        if (list != nullptr)
            list->_ReleaseList(ctx);
        list.reset();
        m_lists.clear();
    }
    std::unique_ptr<WidthList> list;
};

// The control at the second cell of the second paragraph.
class MakeCtrlListTest : public TextUndoTest {
protected:
    MakeCtrlListTest()
    {
        EXPECT_TRUE(list->_InsertCtrlEx(Para(1), 1, owner));
        root->_UpdateLink();
    }
    bool Make(bool create)
    {
        return Step([&] { return marker->_MakeCtrlList(false, owner, 0, create); });
    }
    ListOwner* owner = new ListOwner;
};

TEST_F(MakeCtrlListTest, AMadeListGoesOnUndoAndComesBackOnRedo)
{
    ASSERT_TRUE(Make(true));
    ASSERT_NE(owner->list, nullptr);
    EXPECT_EQ(Codes(), "mkcl");
    {
        // The control's name (an unregistered kind here) and the action after one space.
        PlvLoadStringProc::Scoped strings(&KeyAsText);
        wchar_t name[128];
        ASSERT_TRUE(Item(0)->GetDisplayName(name, 128));
        EXPECT_EQ(std::wstring(name),
                  L"ENGINE_IDS_SHAPE_COMP_NAME_UNKNOWN ENGINE_IDS_UNDO_ITEM_INSERT_SUBLIST_IN_CTRL");
    }
    ASSERT_TRUE(UndoStep());
    EXPECT_EQ(owner->list, nullptr);
    EXPECT_EQ(Where(), "1:1") << "the caret goes to the control";
    ASSERT_TRUE(RedoStep());
    ASSERT_NE(owner->list, nullptr);
    EXPECT_EQ(marker->_GetPos()->_GetList(), owner->list.get()) << "the caret stays in the new list";
}

TEST_F(MakeCtrlListTest, ARemovedListComesBackWithItsProperties)
{
    ASSERT_TRUE(Make(true));
    owner->list->width = 720;
    ASSERT_TRUE(Make(false));
    EXPECT_EQ(owner->list, nullptr);
    EXPECT_EQ(Codes(), "mkcl mkcl");
    ASSERT_TRUE(UndoStep());
    ASSERT_NE(owner->list, nullptr);
    EXPECT_EQ(owner->list->width, 720u);
    ASSERT_TRUE(RedoStep());
    EXPECT_EQ(owner->list, nullptr);
    EXPECT_EQ(Where(), "1:1");
}

TEST_F(MakeCtrlListTest, AControlNoLongerAtTheSavedPlaceFailsTheStep)
{
    ASSERT_TRUE(Make(true));
    // Unrecorded: a character now stands where the control stood.
    const uint32_t before = 'Q';
    ASSERT_TRUE(Para(1)->_InsertText(1, 1, &before, false));
    EXPECT_FALSE(UndoStep());
    EXPECT_NE(owner->list, nullptr);
}

}  // namespace

namespace {

// The same through a real shape object's caption: undo makes the caption again and the
// deletion of its text, undone after, finds the new caption by the old one's place.
TEST_F(TextUndoTest, ARemovedCaptionComesBackWithItsText)
{
    const PLVCTRLINFO* info = PLVCTRLINFO::_Lookup(PLVCTRLID_GENSHAPEOBJECT);
    Undo().SuspendRecord(true);
    ASSERT_TRUE(list->_InsertCtrl(Para(1), 1, PLVCTRLID_GENSHAPEOBJECT, info, nullptr, 0));
    Undo().SuspendRecord(false);
    CPlvCtrl* object = Para(1)->_GetCtrl(1);
    ASSERT_NE(object, nullptr);
    auto caption = [&] { return object->_GetSubList(PLVSO_SUBLIST_CAPTION); };
    ASSERT_TRUE(Step([&] { return marker->_MakeCtrlList(false, object, PLVSO_SUBLIST_CAPTION, true); }));
    ASSERT_TRUE(Step([&] {
        CPlvListPos at(caption(), caption()->_GetHeadPara(), 0);
        return marker->_InsertTextEx(&at, L"xy", 2);
    }));
    ASSERT_TRUE(Step([&] { return marker->_MakeCtrlList(false, object, PLVSO_SUBLIST_CAPTION, false); }));
    EXPECT_EQ(caption(), nullptr);
    ASSERT_TRUE(UndoStep());
    ASSERT_NE(caption(), nullptr);
    EXPECT_EQ(caption()->_GetHeadPara()->_GetCharCount(), 3u) << "x, y and the paragraph end";
    EXPECT_EQ(Text(), L"abc|d#ef|ghi") << "nothing went into another list";
    ASSERT_TRUE(RedoStep());
    EXPECT_EQ(caption(), nullptr);
    EXPECT_EQ(Text(), L"abc|d#ef|ghi");
}

}  // namespace
