// The filter library's protocol over a list of test items: what each library object
// enumerates, how a request finds its item by id, and how the real filter manager
// registers the library's filters.
#include "filters/library/CFilterLibraryApp.h"

#include <gtest/gtest.h>

#include <cwchar>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/files/filter/CPlvFilterManager.h"
#include "filters/library/CFilterLibraryItem.h"
#include "filters/library/CPVDocGroupApp.h"
#include "filters/library/CPlvDefaultDocGroupApp.h"

namespace {

// The item list of a test: empty at the start, the process's list back afterwards.
struct ScopedItemList {
    ScopedItemList() : previous(std::exchange(CFilterLibraryItem::s_pRoot, nullptr)) {}
    ~ScopedItemList() { CFilterLibraryItem::s_pRoot = previous; }
    CFilterLibraryItem* previous;
};

// Describes itself by its id and type key and records what it is asked.
class TestItem : public CFilterLibraryItem {
public:
    TestItem(const wchar_t* id, uint32_t typeKey) : m_id(id), m_typeKey(typeKey) {}
    void GetInfo(tagKWZFILTERINFO* info) override
    {
        if (info->size < KWZFILTERINFO_SIZE)
            return;
        info->typeKey = m_typeKey;
        info->flags = KWZFILTER_IMPORT | KWZFILTER_EXPORT | KWZFILTER_DIRECT;
        info->orderKey = m_typeKey;
        std::wcsncpy(info->name, m_id, KWZFILTER_NAME_SIZE - 1);
        std::wcsncpy(info->displayName, m_id, KWZFILTER_DISPLAY_SIZE - 1);
    }
    bool Discovery(const wchar_t*) override { return Record("discovery"); }
    bool ImportDirect(CPlvBook*, const wchar_t*, const wchar_t* options) override
    {
        return Record("import " + std::string(options, options + std::wcslen(options)));
    }
    bool ExportDirect(CPlvBook*, const wchar_t*, const wchar_t*) override { return Record("export"); }
    bool Setup(uint32_t flags, const wchar_t*, CPlvBook*, wchar_t*) override
    {
        return Record("setup " + std::to_string(flags));
    }
    bool IsFilter(const wchar_t* id) override { return std::wcscmp(id, m_id) == 0; }

    std::vector<std::string> calls;

private:
    bool Record(const std::string& call)
    {
        calls.push_back(call);
        return true;
    }
    const wchar_t* m_id;
    uint32_t m_typeKey;
};

class FilterLibraryTest : public ::testing::Test {
protected:
    FilterLibraryTest()
    {
        // Linked at the head one after the other: the list reads text, unicode, other,
        // xmind, mind.
        for (TestItem* item : {&mind, &xmind, &other, &unicode, &text})
            EXPECT_TRUE(item->_Link());
    }
    static std::vector<std::wstring> Names(IPlvFilterLibrary& library)
    {
        std::vector<std::wstring> names;
        void* cursor = library._EnumFilter();
        while (cursor != nullptr) {
            tagKWZFILTERINFO info{};
            info.size = KWZFILTERINFO_SIZE;
            library._NextFilter(cursor, info);
            names.emplace_back(info.name);
        }
        return names;
    }

    ScopedItemList list;
    TestItem mind{L"MIND", 0x1000010C};
    TestItem xmind{L"XM", 0x1000010E};
    TestItem other{L"OTHER", 0x10000200};
    TestItem unicode{L"UNI", 0x10000110};
    TestItem text{L"TXT", 0x10000111};
    CPVDocGroupApp maps;
    CPlvDefaultDocGroupApp texts;
};

TEST_F(FilterLibraryTest, EachObjectEnumeratesTheItemsOfItsTypeKeysInListOrder)
{
    EXPECT_EQ(Names(maps), (std::vector<std::wstring>{L"XM", L"MIND"}));
    EXPECT_EQ(Names(texts), (std::vector<std::wstring>{L"TXT", L"UNI"}));
    // Linking again changes nothing.
    EXPECT_FALSE(text._Link());
    EXPECT_EQ(Names(texts), (std::vector<std::wstring>{L"TXT", L"UNI"}));
}

TEST_F(FilterLibraryTest, ACursorThatIsNoItemEndsTheWalkUntouched)
{
    int stranger = 0;
    void* cursor = &stranger;
    tagKWZFILTERINFO info{};
    info.size = KWZFILTERINFO_SIZE;
    maps._NextFilter(cursor, info);
    EXPECT_EQ(cursor, nullptr);
    EXPECT_EQ(info.name[0], L'\0');
    // A null cursor stays null.
    maps._NextFilter(cursor, info);
    EXPECT_EQ(cursor, nullptr);
    EXPECT_EQ(CFilterLibraryApp::__GetFilterItem(&stranger), nullptr);
    EXPECT_EQ(CFilterLibraryApp::__GetFilterItem(&text), &text);
}

TEST_F(FilterLibraryTest, RequestsReachTheItemOfTheIdWhicheverObjectTakesThem)
{
    wchar_t options[1024] = L";a:1";
    // Lookups walk the whole list: the text object reaches a foreign item too.
    EXPECT_TRUE(texts._ImportDirect(nullptr, L"p", L"MIND", L";o:1"));
    EXPECT_TRUE(maps._ExportDirect(nullptr, L"p", L"TXT", L""));
    EXPECT_TRUE(maps._DiscoveryFilter(L"p", L"UNI"));
    EXPECT_TRUE(maps._Setup(2, L"p", L"UNI", nullptr, options));
    EXPECT_EQ(mind.calls, (std::vector<std::string>{"import ;o:1"}));
    EXPECT_EQ(text.calls, (std::vector<std::string>{"export"}));
    EXPECT_EQ(unicode.calls, (std::vector<std::string>{"discovery", "setup 2"}));
    // Conversions through a working-format file are no item's.
    EXPECT_FALSE(maps._Import(L"a", L"b", L"MIND", L""));
    EXPECT_FALSE(maps._Export(L"a", L"b", L"MIND", L""));
}

TEST_F(FilterLibraryTest, AnUnknownIdAnswersFalseEverywhere)
{
    wchar_t options[1024] = L"";
    for (const wchar_t* id : {L"NONE", L"mind", L"", static_cast<const wchar_t*>(nullptr)}) {
        EXPECT_EQ(CFilterLibraryApp::__FindItem(id), nullptr);
        EXPECT_FALSE(maps._DiscoveryFilter(L"p", id));
        EXPECT_FALSE(maps._Import(L"a", L"b", id, L""));
        EXPECT_FALSE(maps._Export(L"a", L"b", id, L""));
        EXPECT_FALSE(texts._ImportDirect(nullptr, L"p", id, L""));
        EXPECT_FALSE(texts._ExportDirect(nullptr, L"p", id, L""));
        EXPECT_FALSE(texts._Setup(1, L"p", id, nullptr, options));
    }
    for (TestItem* item : {&mind, &xmind, &other, &unicode, &text})
        EXPECT_TRUE(item->calls.empty());
}

TEST_F(FilterLibraryTest, TheManagerRegistersEachFilterOnce)
{
    PlvMapFilterLibrary::Scoped mapSlot{&maps};
    PlvTextFilterLibrary::Scoped textSlot{&texts};
    CPlvFilterManager manager;
    manager._InitTable(false);
    std::map<std::wstring, int> seen;
    for (size_t i = 0; i < manager._GetFilterSize(PLVFILTER_TABLE_FILE); ++i)
        ++seen[manager._GetFilterItem(PLVFILTER_TABLE_FILE, i)->_GetInfo()->name];
    for (const wchar_t* id : {L"MIND", L"XM", L"UNI", L"TXT"})
        EXPECT_EQ(seen[id], 1) << std::wstring(id);
    // No object serves the type key of the fifth item.
    EXPECT_EQ(seen.count(L"OTHER"), 0u);
}

}  // namespace
