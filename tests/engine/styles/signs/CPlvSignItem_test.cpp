/*
 * Checks how one sign passes its values through a parameter set and how it copies itself, with
 * attention to who holds the reference to its picture. The first test sends values in and out of a
 * sign without a picture. The second gives a sign a picture from the binary data manager, copies
 * it twice and then drops all holders, so a payload file left behind would reveal a reference that
 * was not given back.
 */
#include "engine/styles/signs/CPlvSignItem.h"

#include <gtest/gtest.h>

#include <string>

#include "params/PlvHostIds.h"
#include "tests/engine/support/SignTestKit.h"

TEST(SignItemTest, PropertiesGoBothWaysAndKeywordsKeepSixtyCharacters)
{
    const std::wstring seventy(70, L'x');
    CPlvSignItem sign;
    CKwzParameterSet in = NewSignSet(TestGuid(0x66), seventy.c_str(), PLVSIGN_TYPE_TEXT);
    ASSERT_TRUE(sign._SetProperty(in));
    EXPECT_EQ(sign._GetGUID(), TestGuid(0x66));
    EXPECT_EQ(sign._GetType(), PLVSIGN_TYPE_TEXT);
    EXPECT_EQ(std::wstring(sign._GetKeyword()), seventy.substr(0, 60));

    CKwzParameterSet out(KwzCreateParameterSet(PLVSET_SIGN), false);
    ASSERT_TRUE(sign.GetProperty(out.GetInterface()));
    EXPECT_EQ(out.GetGUID(PLVSIGN_ITEM_GUID), TestGuid(0x66));
    EXPECT_EQ(std::wstring(out.GetString(PLVSIGN_ITEM_TEXT)), seventy.substr(0, 60));
    EXPECT_EQ(out.GetUInt(PLVSIGN_ITEM_TYPE), PLVSIGN_TYPE_TEXT);
    // Having no picture, the sign leaves the image item out of the set instead of writing an ID of
    // 0.
    EXPECT_FALSE(out.ItemExist(PLVSIGN_ITEM_IMAGE));
    EXPECT_FALSE(sign.GetProperty(nullptr));

    // Only the items a set holds change the sign.
    CKwzParameterSet keywordOnly(KwzCreateParameterSet(PLVSET_SIGN), false);
    keywordOnly.SetString(PLVSIGN_ITEM_TEXT, L"new");
    ASSERT_TRUE(sign._SetProperty(keywordOnly));
    EXPECT_EQ(sign._GetGUID(), TestGuid(0x66));
    EXPECT_EQ(std::wstring(sign._GetKeyword()), L"new");
}

TEST(SignItemTest, PicturesAreTakenByReferenceWithTheManagersPath)
{
    BinDataTestEnv env;
    const std::wstring file = env.WriteFile("p.png", "p");
    const uint32_t id = env.manager.AddEmbeddedFile(file.c_str(), 0);
    {
        CKwzParameterSet set = NewSignSet(TestGuid(1), L"icon", PLVSIGN_TYPE_ICON);
        set.SetBinData(PLVSIGN_ITEM_IMAGE, id, &env.manager);
        CPlvSignItem sign;
        ASSERT_TRUE(sign._SetProperty(set));
        EXPECT_NE(sign._GetBinID(), 0u);
        // A different ID with an equivalent payload shows that the sign took its own reference and
        // does not depend on id.
        EXPECT_NE(sign._GetBinID(), id);
        EXPECT_TRUE(env.manager.IsEquivalent(sign._GetBinID(), id));
        EXPECT_EQ(std::wstring(sign._GetImagePath()), file);

        // A count of 1 and a delete mark make the second argument of _CopyTo visible: with false
        // the copy stays at 0 and unmarked, with true the count of 1 goes along.
        sign._AddRefer();
        sign._SetDeleteState(true);
        CPlvSignItem copy;
        copy._SetDeleteState(false);
        ASSERT_TRUE(sign._CopyTo(copy, false));
        EXPECT_NE(copy._GetBinID(), sign._GetBinID());
        EXPECT_TRUE(env.manager.IsEquivalent(copy._GetBinID(), id));
        EXPECT_EQ(std::wstring(copy._GetImagePath()), file);
        EXPECT_EQ(std::wstring(copy._GetKeyword()), L"icon");
        EXPECT_EQ(copy._GetReferCount(), 0u);
        EXPECT_FALSE(copy._GetDeleteState());
        CPlvSignItem kept;
        ASSERT_TRUE(sign._CopyTo(kept, true));
        EXPECT_EQ(kept._GetReferCount(), 1u);
    }
    env.manager.ReleaseData(id);
    // Every copy released its own reference with it: the payload is gone.
    EXPECT_TRUE(env.LocalCopies().empty());

    // Without a manager a sign with a picture cannot be copied.
    CPlvSignItem orphan;
    {
        CPlvSignItem withImage;
        const uint32_t other = env.manager.AddLinkFile(L"/x.png");
        withImage._SetBinID(other);
        // Taking a reference for the copied picture needs the engine's manager, which is put back
        // before withImage is destroyed.
        env.engine.binData = nullptr;
        EXPECT_FALSE(withImage._CopyTo(orphan, false));
        env.engine.binData = &env.manager;
        env.manager.ReleaseData(other);
    }
}
