/*
 * Checks counted ownership of binary-data ids: a holder built from an id or from another holder
 * gets an id of its own for the same payload, and the payload lasts until the last of them is
 * released.
 */
#include "engine/model/sign/CPlvBinData.h"

#include <gtest/gtest.h>

#include "tests/engine/support/BinDataTestEnv.h"

TEST(BinDataHolderTest, EachHolderOwnsOneReference)
{
    BinDataTestEnv env;
    const uint32_t id = env.manager.AddEmbeddedFile(env.WriteFile("a.png", "a").c_str(), 0);
    {
        CPlvBinData first(id);
        EXPECT_NE(uint32_t{first}, id);
        EXPECT_TRUE(first.IsEquivalent(id));
        CPlvBinData copy(first);
        EXPECT_NE(uint32_t{copy}, uint32_t{first});
        // Gives back the caller's own id, so from here the two holders alone keep the payload.
        env.manager.ReleaseData(id);
        copy = first;  // assignment takes a new reference before dropping the old one
        EXPECT_TRUE(copy.IsEquivalent(first));
        EXPECT_EQ(env.LocalCopies().size(), 1u);
    }
    // The last holder gone, so is the payload.
    EXPECT_TRUE(env.LocalCopies().empty());

    CPlvBinData taken;
    EXPECT_TRUE(taken._AssignDirect(env.manager.AddLinkFile(L"/x.png")));
    EXPECT_EQ(env.manager.GetDataType(taken), PLVBINDATA_TYPE_LINK);
    const uint32_t held = taken;
    // Assigning 0 reports false but still gives up the held id.
    EXPECT_FALSE(taken._Assign(0));
    EXPECT_FALSE(env.manager._IsValidID(held));
}
