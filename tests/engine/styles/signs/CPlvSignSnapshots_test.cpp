/*
 * Saves groups and signs into an archive in memory and loads them into objects that already hold
 * other values. ThroughSnapshot runs both halves over the same bytes, so loading must consume the
 * fields in the order saving wrote them. For a sign the picture needs extra care: the snapshot
 * holds its own reference, which the caller receives as an ID and must release.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/styles/signs/CPlvSignGroup.h"
#include "storage/archive/CKwzArchive.h"
#include "storage/stream/CKwzMemFile.h"
#include "tests/engine/support/SignTestKit.h"

namespace {

// Writes with save into a growing memory file, then reads the bytes back with load.
template <class Save, class Load>
void ThroughSnapshot(Save save, Load load)
{
    CKwzMemFile written;
    written.Create(KWZ_ACCESS_WRITE);
    {
        CKwzArchive archive(&written, 10240);
        save(archive);
        // The archive is closed before the bytes are detached, so that nothing it still buffers is
        // missing from them.
        archive.Close();
    }
    uint32_t size = 0;
    void* bytes = written.Detach(&size);
    CKwzMemFile read(bytes, size);
    CKwzArchive archive(&read, 10240);
    load(archive);
}

}  // namespace

TEST(SignSnapshotTest, GroupsComeBackWithTypeGuidAndName)
{
    CPlvSignGroup group;
    group._Set(TestGuid(0x500), PLVSIGN_TYPE_TEXT, std::wstring(60, L'n').c_str());
    CPlvSignGroup back;
    // The target differs in GUID, type and name, so a check can pass only if loading replaced that
    // value.
    back._Set(TestGuid(1), PLVSIGN_TYPE_ICON, L"old name that is longer");
    ThroughSnapshot([&](CKwzArchive& archive) { group._SaveSnapshot(archive); },
                    [&](CKwzArchive& archive) { back._LoadSnapshot(archive); });
    EXPECT_EQ(back._GetGUID(), TestGuid(0x500));
    EXPECT_EQ(back._GetType(), PLVSIGN_TYPE_TEXT);
    EXPECT_EQ(std::wstring(back._GetName()), std::wstring(60, L'n'));
}

TEST(SignSnapshotTest, SignsComeBackWithTheirPictureHeldByTheSnapshot)
{
    BinDataTestEnv env;
    const uint32_t picture = env.manager.AddEmbeddedFile(env.WriteFile("p.png", "P").c_str(), 0);
    CPlvSignItem back;
    uint32_t held = 0;
    {
        CPlvSignItem sign;
        sign._Set(TestGuid(3), PLVSIGN_TYPE_ICON, L"star");
        sign._SetBinID(picture);
        sign._SetImagePath(L"/p.png");
        back._SetImagePath(L"/old.png");
        // The returned ID is the snapshot's reference. It keeps the payload alive when sign is
        // destroyed at the end of the block and the test releases its own.
        ThroughSnapshot([&](CKwzArchive& archive) { held = sign._SaveSnapshot(archive); },
                        [&](CKwzArchive& archive) { back._LoadSnapshot(archive); });
    }
    env.manager.ReleaseData(picture);
    ASSERT_NE(held, 0u);
    EXPECT_TRUE(env.manager.IsEquivalent(held, back._GetBinID()));
    // Loading takes another reference instead of taking over the snapshot's, so each can be
    // released separately.
    EXPECT_NE(held, back._GetBinID());
    EXPECT_EQ(back._GetGUID(), TestGuid(3));
    EXPECT_EQ(back._GetType(), PLVSIGN_TYPE_ICON);
    EXPECT_EQ(std::wstring(back._GetKeyword()), L"star");
    EXPECT_EQ(std::wstring(back._GetImagePath()), L"/p.png");
    // The snapshot's own reference goes with the undo item; the sign keeps the picture.
    env.manager.ReleaseData(held);
    EXPECT_EQ(env.manager.GetDataType(back._GetBinID()), PLVBINDATA_TYPE_EMBED);

    // A sign without a picture or path reads back without them.
    CPlvSignItem plain;
    plain._Set(TestGuid(4), PLVSIGN_TYPE_TEXT, L"text");
    // Without a picture there is nothing to hold and saving returns 0. The target still has the
    // star's picture and path, which loading must clear.
    ThroughSnapshot([&](CKwzArchive& archive) { EXPECT_EQ(plain._SaveSnapshot(archive), 0u); },
                    [&](CKwzArchive& archive) { back._LoadSnapshot(archive); });
    EXPECT_EQ(back._GetBinID(), 0u);
    EXPECT_TRUE(back._GetImagePath().IsEmpty());
}
