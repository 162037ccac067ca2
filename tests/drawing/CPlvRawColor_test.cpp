// Packed colours in their document forms and their colour-table references, through
// the engine's drawing facade, and without one.
#include "drawing/CPlvRawColor.h"

#include <gtest/gtest.h>

#include "tests/drawing/support/PresentColorDoubles.h"
#include "tests/storage/support/RecordBlockBytes.h"

namespace {

constexpr uint64_t kPlain = 0x00FF000000123456ull;
// Differs from the plain colour in bits 32 to 47, which hold 0x2A here and zero there; the tests
// expect references for this value only.
constexpr uint64_t kRecord = 0x00FF002A00000000ull;

}  // namespace

TEST(CPlvRawColor, BothFormsTravelThroughTheColourContext)
{
    KeepingColorCtx ctx;
    ScopedColorCtx scope(&ctx);
    CPlvRawColor color;
    // With false the assignment takes no reference, so the one counted after reading can only come
    // from the read.
    color.Assign(kRecord, false);
    const Bytes written = WrittenBlock([&](CKwzDataBlock& block) { color._Serialize(block); });
    EXPECT_EQ(ctx.stored, std::vector<uint64_t>{kRecord});
    CPlvRawColor back;
    BlockReader reader(written);
    back._Serialize(*reader);
    EXPECT_EQ(static_cast<uint64_t>(back), kRecord);
    // The read value takes its colour-table reference.
    EXPECT_EQ(ctx.added, std::vector<uint64_t>{kRecord});

    CPlvRawColor named(kPlain);
    CKwzXMLBlock out;
    // Mode 2 makes the call store the attribute and mode 1, below, makes it read. The second block
    // is a new one: the value travels through the context's attributes, not from block to block.
    out.SetAccessMode(2);
    named._SerializePLVX(out, L"m:color");
    EXPECT_EQ(ctx.attributes[L"m:color"], kPlain);
    CPlvRawColor readNamed;
    CKwzXMLBlock in;
    in.SetAccessMode(1);
    readNamed._SerializePLVX(in, L"m:color");
    EXPECT_EQ(static_cast<uint64_t>(readNamed), kPlain);
    // Plain colours name no record and take no reference.
    EXPECT_EQ(ctx.added.size(), 1u);
}

TEST(CPlvRawColor, SelfContainedFormAssignsOnlyWhatTheContextRead)
{
    KeepingColorCtx ctx;
    ScopedColorCtx scope(&ctx);
    CPlvRawColor color;
    color.Assign(kRecord, false);
    const Bytes written = WrittenBlock([&](CKwzDataBlock& block) { EXPECT_TRUE(color._Serialize2(block)); });
    CPlvRawColor read;
    BlockReader reader(written);
    EXPECT_TRUE(read._Serialize2(*reader));
    EXPECT_EQ(static_cast<uint64_t>(read), kRecord);

    // The context now refuses the read, so the call must return false and leave the value assigned
    // before untouched.
    ctx.selfReads = false;
    CPlvRawColor kept;
    kept.Assign(kPlain, false);
    BlockReader again(written);
    EXPECT_FALSE(kept._Serialize2(*again));
    EXPECT_EQ(static_cast<uint64_t>(kept), kPlain);
}

TEST(CPlvRawColor, WithoutAnEngineColoursArePlainValues)
{
    // No colour context is set up in this test, so the value must pass through the block by
    // itself.
    constexpr uint32_t kTag = 7;
    CPlvRawColor color(kRecord);
    const Bytes written = WrittenBlock([&](CKwzDataBlock& block) {
        block.BeginRecord(kTag);
        color._Serialize(block);
        // Called inside the open record so that any byte it wrote would show in the size checked
        // below: 4 for the header plus 8 for the value.
        EXPECT_FALSE(color._Serialize2(block));
        block.EndRecord();
    });
    // A record header and the value, nothing of the self-contained form.
    EXPECT_EQ(written.size(), 4 + sizeof(uint64_t));
    CPlvRawColor back;
    BlockReader reader(written);
    ASSERT_EQ(reader->ReadRecord(kTag), kTag);
    back._Serialize(*reader);
    EXPECT_EQ(static_cast<uint64_t>(back), kRecord);

    // A request that answers no facade behaves the same.
    PlvPresentEngineProc::Scoped withoutFacade([]() -> IPresentEngine* { return nullptr; });
    // Constructing from a record colour would take a reference; without a facade it must simply
    // keep the value.
    CPlvRawColor counted(kRecord);
    EXPECT_FALSE(counted._Serialize2(*reader));
}

TEST(CPlvRawColor, ReferencesAreTakenButNeverGivenBack)
{
    KeepingColorCtx ctx;
    ScopedColorCtx scope(&ctx);
    {
        // The inner scope destroys both colours before the checks, so a release made by a
        // destructor would be seen too.
        CPlvRawColor color(kRecord);
        // Adding 1 at bit 32 names the next record, 0x2B, which makes the two references
        // distinguishable. The copy and the plain colour that follow must add none.
        color.Assign(kRecord + (1ull << 32), true);
        CPlvRawColor copy;
        copy = color;
        color.Assign(kPlain, true);
    }
    EXPECT_EQ(ctx.added, (std::vector<uint64_t>{kRecord, kRecord + (1ull << 32)}));
    EXPECT_TRUE(ctx.released.empty());
}
