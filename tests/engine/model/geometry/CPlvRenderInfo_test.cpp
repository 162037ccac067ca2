/*
 * Checks how a render info carries its translation and its list of render matrices through the
 * binary record, the XML elements, the raw state and assignment. Fill builds one sample with every
 * part set, so a part lost on the way shows in the composition. Stored turns a render info into
 * record bytes, which the tests read back or patch first. The forms differ in what they keep, and
 * in whether loading makes new matrices or fills the ones already in the list.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <memory>

#include "engine/model/geometry/CPlvRenderInfo.h"
#include "storage/stream/CKwzMemFile.h"
#include "tests/storage/support/RecordBlockBytes.h"
#include "tests/storage/support/ThrowModeGuard.h"
#include "tests/support/XmlTestDoc.h"

namespace {

constexpr uint32_t kTag = 5;

// Two render matrices with every part set, and a translation.
void Fill(CPlvRenderInfo& info)
{
    info._GetTranslation() = CPlvMatrix::_Translation(1500, -800);
    auto head = std::make_unique<CPlvRenderMatrix>();
    head->_GetScale() = CPlvMatrix::_Scaling(2.0, 0.5);
    head->_GetSkew()._SetElement(0, 1, 0.5);
    head->_GetRotation() = CPlvMatrix::_Rotation(30);
    auto tail = std::make_unique<CPlvRenderMatrix>();
    tail->_GetRotation() = CPlvMatrix::_Rotation(-45);
    // The tail goes in first and the head is then put before it, so the list reads head, tail. The
    // composition depends on that order because the matrices scale, skew and rotate.
    ASSERT_TRUE(info._AddTail(std::move(tail)));
    ASSERT_TRUE(info._AddHead(std::move(head)));
}

Bytes Stored(CPlvRenderInfo& info)
{
    return WrittenBlock([&](CKwzDataBlock& block) {
        block.BeginRecord(kTag);
        info._Archive(block);
        block.EndRecord();
    });
}

TEST(CPlvRenderInfo, BinaryFormRebuildsTheTransformation)
{
    CPlvRenderInfo info;
    Fill(info);
    const Bytes bytes = Stored(info);
    // Record header 4, count 4, translation 48 (six doubles) and 96 for each of two matrices make
    // 248 bytes.
    EXPECT_EQ(bytes.size(), 4u + 4u + 48u + 2u * 96u);

    BlockReader reader(bytes);
    ASSERT_EQ(reader->ReadRecord(kTag), kTag);
    CPlvRenderInfo read;
    ASSERT_TRUE(read._Archive(*reader));
    ASSERT_EQ(read._GetCount(), 2);
    // The 96 bytes of a render matrix hold two matrices of 48, not three, so the skew has to be
    // recovered on reading.
    EXPECT_TRUE(read._GetHead()->_GetSkew() == info._GetHead()->_GetSkew());
    EXPECT_TRUE(read._GetComposition() == info._GetComposition());
}

TEST(CPlvRenderInfo, CountOfZeroReadsAnEmptyList)
{
    CPlvRenderInfo empty;
    const Bytes bytes = Stored(empty);
    BlockReader reader(bytes);
    reader->ReadRecord(kTag);
    CPlvRenderInfo read;
    // The target starts with two matrices, so a final count of 0 shows that reading empties the
    // list.
    Fill(read);
    ASSERT_TRUE(read._Archive(*reader));
    EXPECT_EQ(read._GetCount(), 0);
}

// A count the record cannot hold fails before anything is made for it.
TEST(CPlvRenderInfo, CountBeyondTheRecordIsBadData)
{
    CPlvRenderInfo info;
    Fill(info);
    Bytes bytes = Stored(info);
    // After the count the body has 240 bytes: 48 for the translation and 192 for two matrices.
    // Three matrices would need 48 + 288 = 336.
    for (const uint32_t count : {3u, 0xFFFFFFFFu}) {
        SCOPED_TRACE(count);
        // The count sits right behind the 4-byte record header.
        std::memcpy(&bytes[4], &count, 4);
        BlockReader reader(bytes);
        reader->ReadRecord(kTag);
        CPlvRenderInfo read;
        Fill(read);
        EXPECT_FALSE(read._Archive(*reader));
        // The two matrices from before the failed read are still in the list.
        EXPECT_EQ(read._GetCount(), 2);
    }
    // Under the throw mode of a document load the failure is thrown.
    std::memcpy(&bytes[4], "\xFF\xFF\xFF\x7F", 4);
    BlockReader reader(bytes);
    reader->ReadRecord(kTag);
    CPlvRenderInfo read;
    ThrowModeGuard on(true);
    EXPECT_THROW(read._Archive(*reader), uint32_t);
}

TEST(CPlvRenderInfo, XmlKeepsOnlyTheScaleOfEachMatrix)
{
    CPlvRenderInfo info;
    Fill(info);
    XmlTestDoc out;
    ASSERT_TRUE(info._XMLArchive(out.block));
    EXPECT_NE(out.Out().find("<m:root><m:renderingInfo m:e1=\"2.00000\" m:e5=\"0.50000\" />"
                             "<m:renderingInfo m:e1=\"1.00000\" m:e5=\"1.00000\" /></m:root>"),
              std::string::npos)
        << out.Out();

    // An attribute that is left out reads as 1.0, and elements of another name are skipped. The
    // two matrices become (3, 1) and (1, 4), whose product scales by (3, 4).
    XmlTestDoc in("<m:root><m:renderingInfo m:e1=\"3\"/><m:other/><m:renderingInfo m:e5=\"4\"/></m:root>");
    CPlvRenderInfo read;
    Fill(read);
    ASSERT_TRUE(read._XMLArchive(in.block));
    ASSERT_EQ(read._GetCount(), 2);
    // Fill had set a translation. The read puts it back to identity, since the XML form does not
    // carry it.
    EXPECT_TRUE(read._GetTranslation() == CPlvMatrix());
    EXPECT_TRUE(read._GetHead()->_GetComposition() == CPlvMatrix::_Scaling(3.0, 1.0));
    EXPECT_TRUE(read._GetComposition() == CPlvMatrix::_Scaling(3.0, 4.0));

    // With no matching element the read still succeeds, but it leaves the list as it was instead
    // of emptying it.
    XmlTestDoc none("<m:root><m:other/></m:root>");
    ASSERT_TRUE(read._XMLArchive(none.block));
    EXPECT_EQ(read._GetCount(), 2);
}

TEST(CPlvRenderInfo, RawStateFillsTheMatricesAlreadyThere)
{
    CPlvRenderInfo info;
    Fill(info);
    // The frame matrix is set here because Fill leaves it alone, and the raw state has to carry it
    // too.
    info._GetFrameMatrix() = CPlvMatrix::_Rotation(30);
    CKwzMemFile file;
    file.Create(KWZ_ACCESS_WRITE);
    {
        CKwzArchive archive(&file);
        ASSERT_TRUE(info._SaveState(archive));
    }
    const Bytes bytes(file.GetData(), file.GetData() + file.GetLength());

    // Each load works on its own heap copy of the saved bytes, so the same state can be read into
    // several targets.
    auto load = [&](CPlvRenderInfo& target) {
        void* data = std::malloc(bytes.size());
        std::memcpy(data, bytes.data(), bytes.size());
        CKwzMemFile input(data, static_cast<uint32_t>(bytes.size()));
        CKwzArchive archive(&input);
        return target._LoadState(archive);
    };
    // The raw state does not make matrices, so the target must already hold as many as were saved.
    CPlvRenderInfo two;
    two._AddTail(std::make_unique<CPlvRenderMatrix>());
    two._AddTail(std::make_unique<CPlvRenderMatrix>());
    ASSERT_TRUE(load(two));
    EXPECT_TRUE(two._GetComposition() == info._GetComposition());
    EXPECT_TRUE(two._GetFrameMatrix() == info._GetFrameMatrix());

    // Too few matrices: refused before anything is read into them.
    CPlvRenderInfo one;
    one._AddTail(std::make_unique<CPlvRenderMatrix>());
    EXPECT_FALSE(load(one));
    EXPECT_TRUE(one._GetComposition() == CPlvMatrix());
}

TEST(CPlvRenderInfo, AssignmentMatchesLengthsAndCopiesEverything)
{
    CPlvRenderInfo source;
    Fill(source);
    CPlvRenderInfo target;
    // One matrix against two in the source: the assignment has to add the missing one.
    target._AddTail(std::make_unique<CPlvRenderMatrix>());
    target = source;
    ASSERT_EQ(target._GetCount(), 2);
    EXPECT_TRUE(target._GetComposition() == source._GetComposition());
    // Equal compositions with different head pointers show a deep copy, so neither list refers to
    // the other's matrices.
    EXPECT_NE(target._GetHead(), source._GetHead());

    CPlvRenderInfoBackup backup(&source);
    EXPECT_EQ(backup._GetCount(), 2);
    EXPECT_TRUE(backup._GetComposition() == source._GetComposition());
    // The removed head passes to the caller, and the backup's count drops from 2 to 1.
    std::unique_ptr<CPlvRenderMatrix> head = backup._RemoveHead();
    EXPECT_TRUE(head->_GetSkew() == source._GetHead()->_GetSkew());
    EXPECT_EQ(backup._GetCount(), 1);
}

}  // namespace
