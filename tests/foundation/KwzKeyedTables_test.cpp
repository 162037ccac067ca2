/*
 * Looks up paths and texts by number in small tables, where the first entry with a matching key
 * wins and an unknown key gives null.
 */
#include <gtest/gtest.h>

#include "foundation/KwzKeyedTables.h"
#include "foundation/KwzPathVar.h"

TEST(KwzKeyedTables, PathsExpandOnceAndTextsAreFoundByKey)
{
    if (!_IntFindPathVar(L"KeyedRoot")) {
        ASSERT_TRUE(_IntAddPathVar(L"KeyedRoot", L"/srv/root"));
    }
    // Not const, because a lookup keeps its expanded path in the table; asking again returns the
    // same pointer.
    static KwzKeyedPath paths[] = {{1, L"${KeyedRoot}/a", {}}, {2, L"${NoSuchVariable}", {}}, {1, L"/other", {}}};
    const wchar_t* first = KwzGetKeyedPath(1, paths, 3);
    ASSERT_NE(first, nullptr);
    EXPECT_STREQ(first, L"/srv/root/a");
    EXPECT_EQ(KwzGetKeyedPath(1, paths, 3), first) << "answered from the cache";
    EXPECT_EQ(KwzGetKeyedPath(2, paths, 3), nullptr);
    EXPECT_EQ(KwzGetKeyedPath(3, paths, 3), nullptr);

    static const KwzKeyedText texts[] = {{5, L"five"}, {6, L"six"}, {5, L"again"}};
    EXPECT_STREQ(KwzGetKeyedText(5, texts, 3), L"five");
    EXPECT_EQ(KwzGetKeyedText(7, texts, 3), nullptr);
}
