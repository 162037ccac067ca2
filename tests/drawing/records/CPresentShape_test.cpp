// Shapes: equality (lines by look, the others by id), the ids they report and the
// order of their forms, their forms read back, and the shape context gathering a
// selection, applying to shapes and being created and copied.
#include <gtest/gtest.h>

#include <memory>

#include "drawing/records/CPresentShapeCtx.h"
#include "params/sets/IKwzParameterSet.h"
#include "tests/drawing/records/support/RecordFixtures.h"
#include "tests/drawing/records/support/RecordTest.h"

namespace {

// A shape of the line and fill samples with a shadow; it holds their references.
class ShapeTest : public RecordTest {
protected:
    void SetUp() override
    {
        // A fatal failure in the base SetUp returns from that function alone. This macro ends the
        // derived one too, so no record is stored on a setup that did not complete.
        ASSERT_NO_FATAL_FAILURE(RecordTest::SetUp());
        CPresentFill fill;
        fill._Init(1);
        fill.m_fields.color = 0x00FF0000FF336699ull;
        shape._Init(1);
        shape.m_fill._New(fill);
        // The line is built on the same fill record, so the shape and its line name one fill
        // entry. Later tests rely on this when they change the fill and expect the line to stay.
        shape.m_line._New(SampleLine(fill));
        shape.m_shadow._New(SampleShadow(0x00FF0000FF000000ull));
    }

    // Destroyed with the fixture object, which is after TearDown but before the members of
    // RecordTest, so its references are given back while those members still exist.
    CPresentShape shape;
};

// The (table, id) pairs of the collector that name these tables.
std::vector<std::pair<uint32_t, uint32_t>> Own(const TestRecordMapper& mapper)
{
    std::vector<std::pair<uint32_t, uint32_t>> own;
    for (const auto& [table, id] : mapper.collected) {
        // The range test relies on the table numbers from fill to 3D format being consecutive.
        // Order and repeated pairs are kept, because the collecting test compares both.
        if (table >= PRESENT_TBL_FILL && table <= PRESENT_TBL_3DFORMAT)
            own.emplace_back(table, id);
    }
    return own;
}

TEST_F(ShapeTest, EqualityComparesLinesByLookAndTheRestById)
{
    CPresentShape other(shape);
    CPresentFill green;
    green._Init(1);
    green.m_fields.color = 0x00FF0000FF00FF00ull;
    // The green fill gives the new line another table entry, while its width, dash and arrows stay
    // those of the sample.
    other.m_line._New(SampleLine(green));
    EXPECT_NE(static_cast<uint32_t>(other.m_line), static_cast<uint32_t>(shape.m_line));
    EXPECT_TRUE(shape.IsEqual(&other)) << "a line of the same look with another fill";
    EXPECT_FALSE(shape._IsEqual(other)) << "the table shares by ids";

    CPresentShape refill(shape);
    CPresentFill equal(*shape.m_fill._Get());
    // A copy of the stored record is changed and stored anew; the entry itself is shared and stays
    // as it is. Even one step of transparency gives another fill id, and fills, unlike lines, are
    // compared by id.
    equal.m_fields.transparency = 1;
    refill.m_fill._New(equal);
    EXPECT_FALSE(shape.IsEqual(&refill));
}

TEST_F(ShapeTest, CollectsItsRecordsAndThenItsOwnIds)
{
    CPresentShape empty;
    empty._CollectIds(mapper);
    EXPECT_TRUE(Own(mapper).empty()) << "the empty shape notes no id of its own";

    shape._CollectIds(mapper);
    // A sub-record reports what it refers to before the shape adds its own ids, so the line's fill
    // comes first. The same fill id appears twice, since the collector is handed repeats as well.
    const std::vector<std::pair<uint32_t, uint32_t>> expected = {
        {PRESENT_TBL_FILL, shape.m_line._Get()->m_fill},  // the line's fill
        {PRESENT_TBL_FILL, shape.m_fill},
        {PRESENT_TBL_LINE, shape.m_line},
        {PRESENT_TBL_SHADOW, shape.m_shadow},
    };
    EXPECT_EQ(Own(mapper), expected);
}

TEST_F(ShapeTest, FormsWriteTheirIdsInTheirOrder)
{
    // With no picture, the binary form must write 0xFFFFFFFF and the XML form the word none.
    shape.m_picture = 0;
    // 11, 12 and 13 are the outside numbers for the three table ids. They differ from one another,
    // so the order of the fields can be read off the output.
    mapper.Name(PRESENT_TBL_FILL, 11, shape.m_fill);
    mapper.Name(PRESENT_TBL_LINE, 12, shape.m_line);
    mapper.Name(PRESENT_TBL_SHADOW, 13, shape.m_shadow);
    const Bytes bytes = WriteRecord(&mapper, [&](CKwzDataBlock& b) { EXPECT_TRUE(shape._Serialize(b)); });
    BlockReader reader(bytes);
    ASSERT_EQ(reader->ReadRecord(PRESENT_TAG_SHAPE), PRESENT_TAG_SHAPE);
    const uint32_t order[] = {11, 12, 13, 0xFFFFFFFF, 0xFFFFFFFF};  // fill, line, shadow, 3D, picture
    for (uint32_t expected : order)
        EXPECT_EQ(reader->_ReadDWord(), expected);

    XmlTestDoc out;
    out.block.SetShapeMapperCtx(&mapper);
    shape._SerializePLVX(out.block, 0);
    const std::string text = out.Out();
    const size_t fill = text.find("m:fillID=\"11\"");
    const size_t line = text.find("m:lineID=\"12\"");
    const size_t shadow = text.find("m:shadowID=\"13\"");
    const size_t picture = text.find("m:pictureID=\"none\"");
    const size_t format = text.find("m:format3DID=\"none\"");
    // The XML form puts the picture before the 3D format, while the binary record above has them
    // the other way round. Keep both orders when a sub-record is added.
    EXPECT_TRUE(fill < line && line < shadow && shadow < picture && picture < format) << text;

    XmlTestDoc in(text.c_str());
    in.block.SetShapeMapperCtx(&mapper);
    CPresentShape read;
    read._SerializePLVX(in.block, 0);
    EXPECT_TRUE(read._IsEqual(shape));

    CPresentShape full;
    // No mapper is given, since the self-contained form carries the records themselves instead of
    // numbers. Reading stores them again, and the tables return the ids already in use, which
    // makes the shapes equal by id.
    const Bytes self = WriteRecord(nullptr, [&](CKwzDataBlock& b) { EXPECT_TRUE(shape._SerializeFull(b)); });
    ReadRecord(self, nullptr, [&](CKwzDataBlock& b) { EXPECT_TRUE(full._SerializeFull(b)); });
    EXPECT_TRUE(full._IsEqual(shape)) << "the records found again in their tables";
}

TEST_F(ShapeTest, XmlIdsFromOutside)
{
    struct Row {
        const char* name;
        const char* fillID;
        uint32_t fill;
    };
    mapper.Name(PRESENT_TBL_FILL, 5, shape.m_fill);
    const Row rows[] = {
        {"none in capitals", "NONE", 0}, {"capital first letter", "None", 0}, {"zero", "0", 0},
        {"unknown number", "7", 0},      {"known number", "5", shape.m_fill},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const std::string xml = std::string(R"(<m:root><m:presentShape m:fillID=")") + row.fillID + R"("/></m:root>)";
        XmlTestDoc doc(xml.c_str());
        doc.block.SetShapeMapperCtx(&mapper);
        // The copy starts with a fill and a line, so each 0 below was put there by the reader and
        // is not a default.
        CPresentShape read(shape);
        read._SerializePLVX(doc.block, 0);
        EXPECT_EQ(static_cast<uint32_t>(read.m_fill), row.fill);
        EXPECT_EQ(static_cast<uint32_t>(read.m_line), 0u) << "missing attribute";
        // Index 1 asks for a second m:presentShape element. There is none, so the shape must keep
        // the result of the first read instead of being reset.
        read._SerializePLVX(doc.block, 1);
        EXPECT_EQ(static_cast<uint32_t>(read.m_fill), row.fill) << "no second element: unchanged";
    }
}

TEST_F(ShapeTest, ContextGathersSelectionAndAppliesToShapes)
{
    CPresentShapeCtx ctx;
    ctx._Merge(shape);
    ctx._Merge(shape);
    for (size_t k = 0; k < 5; ++k)
        EXPECT_EQ(ctx._GetState(k), PRESENT_STATE_SPECIFIED) << k;
    CPresentShape shadowed(shape);
    CPresentShadow other = SampleShadow(0x00FF0000FF000000ull);
    // The other distance makes this a separate shadow entry, so the shadow is the one property in
    // which the third shape differs from the first two.
    other.m_fields.distance = 7200;
    shadowed.m_shadow._New(other);
    ctx._Merge(shadowed);
    EXPECT_EQ(ctx._GetState(CPresentShapeCtx::kShadow), PRESENT_STATE_MIXED);
    EXPECT_EQ(ctx._GetState(CPresentShapeCtx::kLine), PRESENT_STATE_SPECIFIED);
    EXPECT_EQ(static_cast<uint32_t>(ctx.m_shadow), static_cast<uint32_t>(shape.m_shadow))
        << "the first shape gathered is the one compared with";

    // A mixed fill still applies the fill context's specified values only.
    CPresentShapeCtx edit;
    edit.SetPropertyState(0x7001, PRESENT_STATE_MIXED);
    edit._GetFillCtx()._SetState(CPresentFillCtx::kTransparency, PRESENT_STATE_SPECIFIED);
    // Set inside the fill context while the fill itself is mixed: the shape context must pass the
    // target's fill through this sub-context and not replace it by a whole fill.
    edit._GetFillCtx().m_fields.transparency = 400;
    edit.SetPropertyState(0x7009, PRESENT_STATE_SPECIFIED);  // no such property: nothing
    CPresentShape target(shape);
    edit.ApplyTo(&target);
    EXPECT_EQ(target.m_fill._Get()->GetTransparency(), 400);
    EXPECT_EQ(target.m_fill._Get()->GetColor(), shape.m_fill._Get()->GetColor());
    // The line names the same fill entry that the shape did. Its unchanged id shows that the edit
    // reached the shape's own fill and not the line.
    EXPECT_EQ(static_cast<uint32_t>(target.m_line), static_cast<uint32_t>(shape.m_line)) << "unset line";
    EXPECT_TRUE(edit.IsMatch(&target));
}

TEST_F(ShapeTest, ContextParameterSets)
{
    TestParamSet set(0x4008);
    CPresentShapeCtx empty;
    EXPECT_TRUE(empty.GetParameterSet(set.set));
    EXPECT_EQ(set->GetItemCount(), 0) << "nothing specified, nothing written";
    // Preset to false so that the true checked below must come from the call; the later read has
    // to turn it back to false.
    bool nothing = false;
    EXPECT_TRUE(empty.SetParameterSet(set.set, &nothing));
    EXPECT_TRUE(nothing);

    ASSERT_TRUE(shape.GetParameterSet(set.set));
    CPresentShapeCtx read;
    ASSERT_TRUE(read.SetParameterSet(set.set, &nothing));
    EXPECT_FALSE(nothing);
    // Equality here goes by ids, so the records read from the nested data must have been found
    // again in their tables.
    EXPECT_TRUE(read._IsEqual(shape));
}

TEST_F(ShapeTest, CreatedAndCopiedContexts)
{
    // A context from PresentCreateShapeCtx goes back through PresentFreeShapeCtx, so that function
    // is the deleter in place of a plain delete.
    std::unique_ptr<IPresentShapeCtx, void (*)(IPresentShapeCtx*)> empty(PresentCreateShapeCtx(nullptr),
                                                                         PresentFreeShapeCtx);
    auto& ctx = dynamic_cast<CPresentShapeCtx&>(*empty);
    for (size_t k = 0; k < 5; ++k)
        EXPECT_EQ(ctx._GetState(k), PRESENT_STATE_UNSET);
    // The unset state must reach two levels down, to the fill context inside the line context.
    // Otherwise an empty context would apply a colour nobody chose.
    EXPECT_EQ(ctx._GetLineCtx()._GetFillCtx()._GetState(CPresentFillCtx::kColor), PRESENT_STATE_UNSET);
    EXPECT_EQ(PresentCopyShapeCtx(nullptr), nullptr);

    const int32_t line = static_cast<int32_t>(static_cast<uint32_t>(shape.m_line));
    const int32_t before = GetPresentLineTbl()->_Get(line)->m_nRefCnt;
    IPresentShapeCtx* of = PresentCreateShapeCtx(&shape);
    of->SetPropertyState(0x7002, PRESENT_STATE_MIXED);
    IPresentShapeCtx* copy = PresentCopyShapeCtx(of);
    ASSERT_NE(copy, nullptr);
    // The original context and its copy each hold one reference to the line entry, hence two more
    // than before. Freeing both must bring the count back exactly.
    EXPECT_EQ(GetPresentLineTbl()->_Get(line)->m_nRefCnt, before + 2);
    auto& copied = dynamic_cast<CPresentShapeCtx&>(*copy);
    EXPECT_TRUE(copied._IsEqual(shape));
    // The mixed state was set after creation, so finding it here shows that a copy takes the
    // current states and does not start again from the shape.
    EXPECT_EQ(copied._GetState(CPresentShapeCtx::kShadow), PRESENT_STATE_MIXED);
    EXPECT_TRUE(copied._GetLineCtx()._IsEqual(*shape.m_line._Get()));
    PresentFreeShapeCtx(copy);
    PresentFreeShapeCtx(of);
    EXPECT_EQ(GetPresentLineTbl()->_Get(line)->m_nRefCnt, before);
}

TEST_F(ShapeTest, ContextRecordRebuildsItsSubContexts)
{
    CPresentShapeCtx written(shape);
    // One property is left unset so that the comparison of states below tells a stored state list
    // from one that is simply set to specified on reading.
    written.SetPropertyState(0x7003, PRESENT_STATE_UNSET);
    CPresentShapeCtx read;
    const Bytes bytes = WriteRecord(nullptr, [&](CKwzDataBlock& b) { EXPECT_TRUE(written.Serialize(&b)); });
    ReadRecord(bytes, nullptr, [&](CKwzDataBlock& b) { EXPECT_TRUE(read.Serialize(&b)); });
    EXPECT_TRUE(read._IsEqual(shape));
    EXPECT_EQ(read._GetStates(), written._GetStates());
    // After reading, the fill context must hold the values and states of the fill as well.
    // Restoring the fill id alone would leave the sub-context empty, and later matching or
    // applying would go by unset properties.
    EXPECT_TRUE(read._GetFillCtx()._IsEqual(*shape.m_fill._Get()));
    EXPECT_EQ(read._GetFillCtx()._GetState(CPresentFillCtx::kColor), PRESENT_STATE_SPECIFIED);
}

}  // namespace
