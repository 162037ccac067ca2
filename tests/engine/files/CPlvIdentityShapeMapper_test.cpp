// The identity id mapper: ids pass unchanged both ways; counts and used ids are kept
// per table kind.
#include <gtest/gtest.h>

#include "engine/files/CPlvIdentityShapeMapper.h"

namespace {

TEST(CPlvIdentityShapeMapper, IdsPassUnchangedAndUseIsRecorded)
{
    CPlvIdentityShapeMapper mapper;
    for (uint32_t kind = KWZ_IDMAP_BINDATA; kind <= KWZ_IDMAP_PARASHAPE; ++kind) {
        EXPECT_EQ(mapper.GetIndex(kind, 41), 41u);
        EXPECT_EQ(mapper.GetID(kind, 0xFFFE), 0xFFFEu);
    }
    EXPECT_EQ(mapper.GetCtx(0), &mapper);
    EXPECT_EQ(mapper.GetCtx(1), &mapper);
    EXPECT_EQ(mapper.GetCtx(2), nullptr);
    mapper.SetIDMapCount(KWZ_IDMAP_CHARSHAPE, 7);
    mapper.SetIDMapCount(42, 9);
    EXPECT_EQ(mapper.GetIDMapCount(KWZ_IDMAP_CHARSHAPE), 7u);
    EXPECT_EQ(mapper.GetIDMapCount(42), 0u);
    mapper.AddID(KWZ_IDMAP_FONT_MAJOR, 3);
    EXPECT_TRUE(mapper._IsUsed(KWZ_IDMAP_FONT_MAJOR, 3));
    EXPECT_FALSE(mapper._IsUsed(KWZ_IDMAP_FONT_MINOR, 3));
}

}  // namespace
