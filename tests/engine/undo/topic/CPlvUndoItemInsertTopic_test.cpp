// Undoing and redoing topic insertions through the real controller and undo manager.
#include "engine/undo/topic/CPlvUndoItemInsertTopic.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "engine/shell/PlvLoadString.h"
#include "engine/text/list/CPlvList.h"
#include "tests/engine/undo/support/MapUndoFixture.h"

namespace {

using InsertTopicTest = MapUndoTest;

bool SameGUID(const _GUID& x, const _GUID& y)
{
    return x == y;
}

TEST_F(InsertTopicTest, UndoRemovesTheTopicAndRedoPutsTheSameOneBack)
{
    struct Case {
        const char* name;
        int kind;
    };
    const Case cases[] = {
        {"first child", PLV_INSERTTOPIC_FIRST_CHILD},
        {"last child", PLV_INSERTTOPIC_LAST_CHILD},
        {"next sibling", PLV_INSERTTOPIC_NEXT_SIBLING},
    };
    for (const Case& one : cases) {
        SCOPED_TRACE(one.name);
        Caret(a);
        const std::string before = Shape();
        ASSERT_TRUE(Command([&] { return marker->_InsertTopic(0, one.kind, nullptr); }));
        CPlvNeuron* topic = CaretTopic();
        ASSERT_NE(topic, a);
        const _GUID topicUUID = topic->_GetInstUUID();
        const _GUID listUUID = topic->_GetMainTextList()->_GetListUUID();
        const std::string after = Shape();

        ASSERT_TRUE(UndoStep());
        EXPECT_EQ(Shape(), before);
        EXPECT_FALSE(InMap(topic));
        EXPECT_NE(CaretTopic(), topic);
        // Redo and undo once more: the held topic is the one that comes back each time,
        // so a freed one would show under the address sanitizer.
        for (int round = 0; round < 2; ++round) {
            ASSERT_TRUE(RedoStep());
            EXPECT_EQ(Shape(), after);
            EXPECT_TRUE(InMap(topic));
            EXPECT_EQ(CaretTopic(), topic);
            EXPECT_TRUE(SameGUID(topic->_GetInstUUID(), topicUUID));
            EXPECT_TRUE(SameGUID(topic->_GetMainTextList()->_GetListUUID(), listUUID));
            ASSERT_TRUE(UndoStep());
            EXPECT_EQ(Shape(), before);
        }
    }
    // The sheet goes with three undone insertions: their topics are freed with them.
}

TEST_F(InsertTopicTest, AnInsertionThatLostItsTopicIsMadeAgainWithTheRecordedGUIDs)
{
    Caret(b);
    ASSERT_TRUE(Command([&] { return marker->_InsertTopic(0, PLV_INSERTTOPIC_FIRST_CHILD, nullptr); }));
    CPlvNeuron* topic = CaretTopic();
    const _GUID topicUUID = topic->_GetInstUUID();
    const _GUID listUUID = topic->_GetMainTextList()->_GetListUUID();
    const std::string after = Shape();
    // The topic goes without the item's undo, so the item holds nothing to put back.
    CPlvTopicPos2 at;
    at._GetNervePos()._Set(root, topic, 0);
    Undo().SuspendRecord(true);
    ASSERT_TRUE(marker->_DeleteTopicDirect(&at, 0, 1));
    Undo().SuspendRecord(false);
    root->_UpdateLink();
    ASSERT_EQ(Shape(), start);

    IPlvUndoItem* item = NewestItem();
    ASSERT_NE(item, nullptr);
    ASSERT_EQ(item->GetTypeCode(), PLVUNDO_INSERTTOPIC);
    Undo().SuspendRecord(true);
    EXPECT_TRUE(item->Redo(marker, 0));
    Undo().SuspendRecord(false);
    EXPECT_EQ(Shape(), after);
    CPlvNeuron* made = root->_GetNeuronWithInstID(topicUUID);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->_GetParentNeuron(), b);
    EXPECT_TRUE(SameGUID(made->_GetMainTextList()->_GetListUUID(), listUUID));
}

TEST_F(InsertTopicTest, UndoFailsWhenTheTopicIsGone)
{
    Caret(c);
    ASSERT_TRUE(Command([&] { return marker->_InsertTopic(0, PLV_INSERTTOPIC_LAST_CHILD, nullptr); }));
    CPlvNeuron* topic = CaretTopic();
    // A change behind the history's back: the topic is given another identity.
    topic->_SetInstUUID(_GUID{0x5EED, 1, 2, {3}});
    EXPECT_FALSE(UndoStep());
    EXPECT_TRUE(InMap(topic));
}

bool LoadName(const char*, const char* key, wchar_t* buffer, int capacity)
{
    const wchar_t* text = std::strcmp(key, "ENGINE_IDS_UNDO_ITEM_INSERT") == 0   ? L"Insert"
                          : std::strcmp(key, "ENGINE_IDS_UNDO_ITEM_DELETE") == 0 ? L"Delete"
                                                                                 : L"Topic";
    int k = 0;
    for (; k < capacity - 1 && text[k] != L'\0'; ++k)
        buffer[k] = text[k];
    buffer[k] = L'\0';
    return true;
}

TEST_F(InsertTopicTest, NamesJoinTheTopicAndTheActionWithinTheBuffer)
{
    PlvLoadStringProc::Scoped strings(&LoadName);
    Caret(a);
    ASSERT_TRUE(Command([&] { return marker->_InsertTopic(0, PLV_INSERTTOPIC_NEXT_SIBLING, nullptr); }));
    ASSERT_TRUE(Command([&] { return marker->_DeleteTopic(marker->_GetRange()->_GetTopicPos(), 1); }));
    IPlvUndoItem* deletion = NewestItem();
    ASSERT_TRUE(UndoStep());
    IPlvUndoItem* insertion = NewestItem();
    ASSERT_TRUE(UndoStep());
    struct Case {
        IPlvUndoItem* item;
        int32_t capacity;
        std::wstring expected;
    };
    const Case cases[] = {
        {insertion, 64, L"Topic Insert"},
        {deletion, 64, L"Topic Delete"},
        {insertion, 9, L"Topic In"},
        {deletion, 3, L"To"},
        {insertion, 1, L""},
    };
    for (const Case& one : cases) {
        SCOPED_TRACE(one.capacity);
        ASSERT_NE(one.item, nullptr);
        wchar_t buffer[64];
        std::fill(std::begin(buffer), std::end(buffer), L'#');
        EXPECT_TRUE(one.item->GetDisplayName(buffer, one.capacity));
        EXPECT_EQ(std::wstring(buffer), one.expected);
    }
}

// The map finds a list by id as a walk along its chain of lists does, while topics and
// their titles come in (linked alone or with the whole map), go, and come back by undo
// and redo, each change moving the ids of the lists after it.
TEST_F(InsertTopicTest, ListsFoundByIdAreThoseTheChainWalkFinds)
{
    const auto walk = [&](uint32_t id) -> CPlvList* {
        for (CPlvList* list = head->_GetMainTextList(); list != nullptr; list = list->_GetNextList())
            if (list->_GetListID() == id)
                return list;
        return nullptr;
    };
    // Every id of the chain and the two past its end; and C's title by its own id.
    const auto agree = [&](const char* after) {
        SCOPED_TRACE(after);
        root->_UpdateLink();
        uint32_t count = 0;
        for (CPlvList* list = head->_GetMainTextList(); list != nullptr; list = list->_GetNextList())
            ++count;
        ASSERT_GT(count, 0u);
        for (uint32_t id = 0; id < count + 2; ++id)
            EXPECT_EQ(root->_GetListWithID(id), walk(id)) << "id " << id;
        CPlvList* title = c->_GetMainTextList();
        EXPECT_EQ(root->_GetListWithID(title->_GetListID()), title);
    };
    agree("the first link");
    Caret(a);
    ASSERT_TRUE(Command([&] { return marker->_InsertTopic(0, PLV_INSERTTOPIC_FIRST_CHILD, nullptr); }));
    agree("a topic linked alone");
    Caret(b);
    ASSERT_TRUE(Command([&] {
        return marker->_InsertTopic(0, PLV_INSERTTOPIC_LAST_CHILD, nullptr) &&
               marker->_InsertTopic(0, PLV_INSERTTOPIC_NEXT_SIBLING, nullptr);
    }));
    agree("two topics linked with the map");
    Caret(a);
    ASSERT_TRUE(Command([&] { return marker->_DeleteTopic(marker->_GetRange()->_GetTopicPos(), 1); }));
    agree("a branch gone");
    ASSERT_TRUE(UndoStep());
    agree("the branch back by undo");
    ASSERT_TRUE(UndoStep());
    agree("two topics gone by undo");
    ASSERT_TRUE(RedoStep());
    agree("two topics back by redo");
    ASSERT_TRUE(RedoStep());
    agree("the branch gone again by redo");
}

}  // namespace
