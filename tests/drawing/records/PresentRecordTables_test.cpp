// The record tables as the library sets them up: reserved entries 0 and 1 in every
// table, sharing of the reserved records without counting, and the ids a record reports
// for saving, sub-records before their own id.
#include <gtest/gtest.h>

#include "drawing/records/CPresentForms.h"
#include "tests/drawing/records/support/RecordFixtures.h"
#include "tests/drawing/records/support/RecordTest.h"

namespace {

template <class T>
void ExpectReservedEntries(CKwzShapeTbl<T>* table)
{
    // Stops here on a table that was not seeded, before entry 1 is looked up below.
    ASSERT_GE(table->GetSize(), 2);
    // The number serves as both the table id and the argument of _Init, so entry 0 must equal
    // _Init(0) and entry 1 _Init(1).
    for (int kind : {0, 1}) {
        T reserved;
        reserved._Init(kind);
        EXPECT_TRUE(table->_Get(kind)->_IsEqual(reserved)) << kind;
        const int32_t before = table->_Get(kind)->m_nRefCnt;
        EXPECT_EQ(table->_New(reserved), kind);
        EXPECT_EQ(table->_Get(kind)->m_nRefCnt, before);
        // _Dec on a reserved entry must change nothing. Code that releases every id it holds can
        // then do so without checking for 0 and 1.
        table->_Dec(kind);
        EXPECT_EQ(table->_Get(kind)->m_nRefCnt, before);
    }
    EXPECT_EQ(table->IsTypePresent(), true);
}

TEST_F(RecordTest, EveryTableHoldsItsReservedEntries)
{
    ExpectReservedEntries(GetPresentGradientTbl());
    ExpectReservedEntries(GetPresentTextureTbl());
    ExpectReservedEntries(GetPresentHatchTbl());
    ExpectReservedEntries(GetPresentShadowTbl());
    ExpectReservedEntries(GetPresentPictureTbl());
    ExpectReservedEntries(GetPresent3DFormatTbl());
    ExpectReservedEntries(GetPresentColorTbl());
    // Seeding again leaves seeded tables alone.
    EXPECT_TRUE(PresentInitRecordTables());
}

// Checks the order in which ids reach the mapper: the picture's image and colour come before the
// picture itself, so a sub-record is already known when its owner is handled.
TEST_F(RecordTest, CollectedIdsNameSubRecordsBeforeTheirOwner)
{
    const uint32_t color = NewColorRecord(808);
    const uint32_t payload = binData.NewPayload();
    const int32_t picture = GetPresentPictureTbl()->_New(SamplePicture(payload, ColorNaming(color)));
    binData.ReleaseData(payload);
    {
        CPresentTexture texture = SampleTexture(static_cast<uint32_t>(picture));
        texture._CollectIds(mapper);
        // The image id is asked of the entry, since the test has already given back the id it made
        // the picture with.
        const uint32_t image = GetPresentPictureTbl()->_Get(picture)->GetBinDataID();
        const std::vector<std::pair<uint32_t, uint32_t>> expected = {
            {PRESENT_TBL_BINDATA, image},
            {PRESENT_TBL_COLOR, color},
            {PRESENT_TBL_PICTURE, static_cast<uint32_t>(picture)}};
        EXPECT_EQ(mapper.collected, expected);
    }
    mapper.collected.clear();
    SampleGradient(ColorNaming(color))._CollectIds(mapper);
    SampleShadow(0)._CollectIds(mapper);
    // The gradient reports its colour record but no id of its own, and a shadow whose colour names
    // no record adds nothing.
    EXPECT_EQ(mapper.collected, (std::vector<std::pair<uint32_t, uint32_t>>{{PRESENT_TBL_COLOR, color}}));
    GetPresentPictureTbl()->_Dec(picture);
    GetPresentColorTbl()->_Dec(static_cast<int32_t>(color));
}

TEST_F(RecordTest, ReleasedEntryGivesItsDrawingObjectBack)
{
    const int32_t id = GetPresentShadowTbl()->_New(SampleShadow(0));
    // Stands in for a drawing object cached for this entry, which the host has to be told about
    // when the entry goes.
    GetPresentShadowTbl()->_Get(id)->m_nCacheIndex = 12;
    GetPresentShadowTbl()->_Dec(id);
    EXPECT_EQ(host.released, std::vector<int32_t>{12});
    // Back to -1, so a later record in this slot does not start with the index of an object
    // already released.
    EXPECT_EQ(GetPresentShadowTbl()->_Get(id)->m_nCacheIndex, -1);
}

TEST_F(RecordTest, TablePassReadsThroughTheNodeList)
{
    XmlTestDoc out;
    // Three elements with different sizes show which one a read ends on: 300 means the last.
    for (int16_t size : {100, 200, 300}) {
        CPresentShadow shadow = SampleShadow(0);
        shadow.m_fields.size = size;
        shadow._SerializePLVX(out.block, 1);
    }
    XmlTestDoc in(out.Out().c_str());
    // The second name matches no element in the document, so that list is empty, and the read must
    // still arrive at 300.
    for (const wchar_t* listed : {L"m:presentShadow", L"m:other"}) {
        CKwzComPtr<IKWZXMLNodeList> list(in.root->getElementsByTagName(listed));
        in.block._SetNodeList(list);
        CPresentShadow read;
        read._SerializePLVX(in.block, 2);
        EXPECT_EQ(read.GetSize(), 300) << "a list of other elements is passed over";
        // Takes the list off the block before the smart pointer holding it goes out of scope.
        in.block._SetNodeList(nullptr);
    }
}

TEST(PresentForms, AnswerNothing)
{
    CPresentFigureForm figure;
    CPresentPictureForm picture;
    // Starts as a non-null pointer, so the check below proves that QueryInterface cleared it.
    void* object = &figure;
    EXPECT_EQ(figure.QueryInterface(_GUID{}, &object), KWZ_E_NOINTERFACE);
    EXPECT_EQ(object, nullptr);
    // AddRef and Release both answer 1 whatever was called before: the forms are not counted, and
    // here they live on the stack.
    EXPECT_EQ(figure.AddRef(), 1u);
    EXPECT_EQ(figure._QueryFigure(&picture), 0);
    // The combined value is 0 only if each of the answers is 0.
    EXPECT_EQ(figure._QueryOutline() | figure._QueryBounds() | figure._QueryTextArea(), 0);
    EXPECT_EQ(picture._QueryPicture(nullptr), 0);
    EXPECT_EQ(picture._QueryImage() | picture._QuerySize() | picture._QueryRecolor(), 0);
    EXPECT_EQ(picture.Release(), 1u);
}

}  // namespace
