// The engine font list: faces per language slot and the default face standing in for
// unknown ids.
#include <gtest/gtest.h>

#include <string>

#include "engine/styles/CPlvFontList.h"

namespace {

// Faces are kept per language slot and numbered from 1. The test walks one slot from empty,
// through adding and matching, to removal of its default.
TEST(CPlvFontList, DefaultFaceStandsInForUnknownIds)
{
    CPlvFontList list;
    // An empty slot has no default to fall back on, so the item is null, while the name and type
    // lookups still give a fixed answer.
    EXPECT_EQ(list._GetFaceItem(0, 0), nullptr);
    EXPECT_STREQ(list._GetRealFaceName(1, 0), L"Noto Sans CJK SC");
    EXPECT_EQ(list._GetRealFaceType(0, 0), 1);
    ASSERT_EQ(list._AddFace(0, L"Alpha", 1), 1);
    ASSERT_EQ(list._AddFace(0, L"Beta", 2), 2);
    // Matching ignores letter case, so ALPHA finds Alpha and answers id 1.
    EXPECT_EQ(list._AddFace(0, L"ALPHA", 1), 1);
    EXPECT_EQ(list._AddFace(2, L"Alpha", 1), -1);
    EXPECT_EQ(list._AddFace(0, L"", 1), -1);
    for (uint32_t id : {0u, 1u, 3u, 0xFFFFu})
        EXPECT_EQ(list._GetFaceItem(0, id)->m_nID, 1) << id;
    EXPECT_EQ(list._GetFaceID(0, L"beta", 2), 2);
    // The type is part of the match: Beta was added with type 2.
    EXPECT_EQ(list._GetFaceID(0, L"beta", 1), -1);
    ASSERT_TRUE(list._RemoveFace(0, 1));
    EXPECT_EQ(list._GetFaceItem(0, 1)->m_nID, 2);
    EXPECT_EQ(list._GetFaceID(0, L"Alpha", 1), -1);
    EXPECT_FALSE(list._SetDefaultFaceID(0, 1));
}

TEST(CPlvFontList, LongNamesAreCutAndTerminated)
{
    CPlvFontList list;
    const std::wstring longName(100, L'n');
    ASSERT_EQ(list._AddFace(0, longName.c_str(), 1), 1);
    // One place of the name buffer is kept for the terminator.
    EXPECT_EQ(std::wstring(list._GetFaceItem(0, 1)->m_szName), longName.substr(0, PLV_FACE_NAME_LEN - 1));
}

TEST(CPlvFontList, MetricsAndCJKBelongToTheFace)
{
    const tagKWZTEXTMETRICS metrics = {1000, 2048, 800, 200};
    CPlvFontList list;
    list._AddFace(1, L"Plain", 1);
    list._AddFace(1, L"Wide", 1, &metrics, true);
    EXPECT_EQ(list._GetTextMetrics(1, 1), nullptr);
    EXPECT_FALSE(list._HasCJKSupport(1, 1));
    ASSERT_NE(list._GetTextMetrics(1, 2), nullptr);
    EXPECT_EQ(list._GetTextMetrics(1, 2)->emSquare, 2048);
    EXPECT_TRUE(list._HasCJKSupport(1, 2));
}

}  // namespace
