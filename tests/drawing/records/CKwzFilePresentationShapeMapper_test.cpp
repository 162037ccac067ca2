// The presentation mapper of a save and a load: the ids collected and numbered, the part
// written and read back (with its padding, bounds and repeated lists), the compound
// form's counts and tables, and the references it gives back.
#include "drawing/records/CKwzFilePresentationShapeMapper.h"

#include <gtest/gtest.h>

#include "drawing/records/CPresentShape.h"
#include "tests/drawing/records/support/RecordFixtures.h"
#include "tests/drawing/records/support/RecordTest.h"

namespace {

// The document's main mapper: binary data ids and shape ids as they are, level 1 the
// presentation mapper it owns.
class MainMapper : public PresentUncounted<IKwzShapeMapperCtx> {
public:
    MainMapper() : sub(this) {}
    IKwzShapeMapperCtx* GetCtx(uint32_t level) override
    {
        if (level == 1)
            return &sub;
        return level == 0 ? this : nullptr;
    }
    uint32_t GetIDMapCount(uint32_t) override { return 0; }
    void SetIDMapCount(uint32_t, uint32_t) override {}
    uint32_t GetID(uint32_t, uint32_t number) override { return number; }
    uint32_t GetIndex(uint32_t, uint32_t id) override { return id; }
    void OnParagraph(uint32_t, CPlvPara*) override {}
    void AddID(uint32_t table, uint32_t id) override { noted.emplace_back(table, id); }

    CKwzFilePresentationShapeMapper sub;
    std::vector<std::pair<uint32_t, uint32_t>> noted;
};

class PartTest : public RecordTest {
protected:
    // The part written by a save of the shapes.
    std::string Save(std::initializer_list<CPresentShape*> shapes)
    {
        MainMapper save;
        for (CPresentShape* shape : shapes)
            shape->_CollectIds(save.sub);
        save.sub.EndCollect();
        XmlTestDoc out;
        out.block.SetShapeMapperCtx(&save);
        save.sub.SerializeTablesPLVX(&out.block);
        return out.Out();
    }
    static int32_t Count(CKwzShapeTbl<CPresentFill>* table, uint32_t id)
    {
        return table->_Get(static_cast<int32_t>(id))->m_nRefCnt;
    }
};

// Fills 3 and 7 of a fresh table, each naming a stored hatch.
TEST_F(PartTest, SavesUsedRecordsNumberedInIdOrder)
{
    CPresentFill a;
    a._Init(0);
    a.m_fields.type = PRESENT_FILL_SOLID;
    a.m_fields.color = 0x00FF0000FF000001ull;
    CPresentFill b(a);
    b.m_fields.color = 0x00FF0000FF000002ull;
    b.m_hatch._New(SampleHatch(0));
    const int32_t low = GetPresentFillTbl()->_New(a);
    const int32_t high = GetPresentFillTbl()->_New(b);
    ASSERT_LT(low, high);
    CPresentShape first;
    first.m_fill = static_cast<uint32_t>(high);
    CPresentShape second;
    second.m_fill = static_cast<uint32_t>(low);

    MainMapper save;
    first._CollectIds(save.sub);
    second._CollectIds(save.sub);
    first._CollectIds(save.sub);
    save.sub.EndCollect();
    EXPECT_EQ(save.sub.GetIDMapCount(3), 2u) << "noted twice, kept once";
    EXPECT_EQ(save.sub.GetIndex(PRESENT_TBL_FILL, static_cast<uint32_t>(low)), 1u);
    EXPECT_EQ(save.sub.GetIndex(PRESENT_TBL_FILL, static_cast<uint32_t>(high)), 2u);
    EXPECT_EQ(save.sub.GetIndex(PRESENT_TBL_FILL, 0), 0u);
    EXPECT_EQ(save.sub.GetIndex(PRESENT_TBL_FILL, 0xFFF0), 0u) << "not noted";
    EXPECT_EQ(save.sub.GetIDMapCount(2), 1u) << "the fill noted its hatch";
    EXPECT_EQ(save.sub.GetIDMapCount(0), 0u) << "no gradient";

    XmlTestDoc out;
    out.block.SetShapeMapperCtx(&save);
    save.sub.SerializeTablesPLVX(&out.block);
    first._SerializePLVX(out.block, 0);
    const std::string text = out.Out();
    EXPECT_NE(text.find(R"(<m:presentFillShapeList m:count="2">)"), std::string::npos) << text;
    EXPECT_NE(text.find(R"(m:fillID="2")"), std::string::npos) << text;
    EXPECT_EQ(text.find("m:presentGradientShapeList"), std::string::npos) << "empty lists are left out";
    GetPresentFillTbl()->_Dec(low);
    GetPresentFillTbl()->_Dec(high);
}

TEST_F(PartTest, ReadsListsPaddedBoundedAndNumberedOn)
{
    struct Row {
        const char* name;
        const char* lists;
        size_t entries;
        int32_t secondWidth;
    };
    const Row rows[] = {
        {"count above the elements",
         R"(<m:presentLineShapeList m:count="3"><m:presentLine m:width="1pt"/>)"
         R"(<m:presentLine m:width="2pt"/></m:presentLineShapeList>)",
         3, 200},
        {"no count", R"(<m:presentLineShapeList><m:presentLine/></m:presentLineShapeList>)", 0, 0},
        {"negative count", R"(<m:presentLineShapeList m:count="-1"><m:presentLine/></m:presentLineShapeList>)", 0, 0},
        {"oversized count", R"(<m:presentLineShapeList m:count="70000"/>)", 65535, 0},
        {"two lists",
         R"(<m:presentLineShapeList m:count="1"><m:presentLine m:width="1pt"/></m:presentLineShapeList>)"
         R"(<m:presentLineShapeList m:count="1"><m:presentLine m:width="3pt"/></m:presentLineShapeList>)",
         2, 300},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const int32_t lines = GetPresentLineTbl()->GetSize();
        {
            MainMapper load;
            XmlTestDoc in((std::string("<m:presentShapeInfo>") + row.lists + "</m:presentShapeInfo>").c_str());
            in.block.SetShapeMapperCtx(&load);
            load.sub.SerializeTablesPLVX(&in.block);
            EXPECT_EQ(load.sub._GetList(4).size(), row.entries);
            EXPECT_EQ(load.sub.GetID(PRESENT_TBL_LINE, 0), 0u);
            EXPECT_EQ(load.sub.GetID(PRESENT_TBL_LINE, static_cast<uint32_t>(row.entries) + 1), 0u);
            if (row.entries >= 2) {
                const uint32_t second = load.sub.GetID(PRESENT_TBL_LINE, 2);
                EXPECT_EQ(GetPresentLineTbl()->_Get(static_cast<int32_t>(second))->GetWidth(), row.secondWidth);
            }
        }
        EXPECT_LE(GetPresentLineTbl()->GetSize(), lines + 3) << "default records are shared, not stored 65535 times";
    }
}

TEST_F(PartTest, LoadingKeepsRecordsOnlyWhileSomethingHoldsThem)
{
    const uint32_t payload = binData.NewPayload();
    const uint32_t picture = static_cast<uint32_t>(GetPresentPictureTbl()->_New(SamplePicture(payload, 0)));
    binData.ReleaseData(payload);
    const uint32_t color = NewColorRecord(250);
    CPresentShape shape;
    {
        CPresentFill fill = SampleFill(ColorNaming(color), picture);
        shape.m_fill._New(fill);
        shape.m_line._New(SampleLine(fill));
        shape.m_shadow._New(SampleShadow(ColorNaming(color)));
        shape.m_3dFormat._New(Sample3D(0));
        shape.m_picture = picture;
    }
    const std::string part = Save({&shape});
    EXPECT_NE(part.find("m:presentColorShapeList"), std::string::npos) << "the modulated colour is kept";
    const int32_t fillCount = GetPresentFillTbl()->_Get(static_cast<int32_t>(shape.m_fill))->m_nRefCnt;
    const int32_t colorCount = GetPresentColorTbl()->_Get(static_cast<int32_t>(color))->m_nRefCnt;

    CPresentShape read;
    {
        MainMapper load;
        XmlTestDoc in(part.c_str());
        in.block.SetShapeMapperCtx(&load);
        load.sub.SerializeTablesPLVX(&in.block);
        const std::string shapes = [&] {
            XmlTestDoc out;
            MainMapper save;
            shape._CollectIds(save.sub);
            save.sub.EndCollect();
            out.block.SetShapeMapperCtx(&save);
            shape._SerializePLVX(out.block, 0);
            return out.Out();
        }();
        XmlTestDoc shapeDoc(shapes.c_str());
        shapeDoc.block.SetShapeMapperCtx(&load);
        read._SerializePLVX(shapeDoc.block, 0);
        EXPECT_TRUE(read._IsEqual(shape)) << "equal records found again";
        EXPECT_GT(GetPresentFillTbl()->_Get(static_cast<int32_t>(shape.m_fill))->m_nRefCnt, fillCount);
    }
    EXPECT_EQ(GetPresentFillTbl()->_Get(static_cast<int32_t>(shape.m_fill))->m_nRefCnt, fillCount + 1)
        << "the mapper gave its references back; the read shape holds one";
    read = CPresentShape();
    EXPECT_EQ(GetPresentColorTbl()->_Get(static_cast<int32_t>(color))->m_nRefCnt, colorCount);
    shape = CPresentShape();
    GetPresentPictureTbl()->_Dec(static_cast<int32_t>(picture));
    GetPresentColorTbl()->_Dec(static_cast<int32_t>(color));
    EXPECT_EQ(binData.Held(), 0u);
}

TEST_F(PartTest, CompoundFormRoundTrip)
{
    const uint32_t color = NewColorRecord(125);
    CPresentShape shape;
    {
        CPresentFill fill = SampleFill(ColorNaming(color), 0);
        shape.m_fill._New(fill);
        shape.m_line._New(SampleLine(fill));
    }
    MainMapper save;
    shape._CollectIds(save.sub);
    save.sub.EndCollect();
    // The counts go into the main mapper's record.
    constexpr uint32_t kCounts = 18;
    const Bytes bytes = WriteRecord(&save, [&](CKwzDataBlock& b) {
        b.BeginRecord(kCounts);
        save.sub.SerializeCounts(&b);
        b.EndRecord();
        save.sub.SerializeTables(&b);
        EXPECT_TRUE(shape._Serialize(b));
    });
    CPresentShape read;
    {
        MainMapper load;
        ReadRecord(bytes, &load, [&](CKwzDataBlock& b) {
            ASSERT_EQ(b.ReadRecord(kCounts), kCounts);
            load.sub.SerializeCounts(&b);
            b.EndRecord();
            load.sub.SerializeTables(&b);
            EXPECT_TRUE(read._Serialize(b));
        });
        EXPECT_EQ(load.sub.GetIDMapCount(9), 1u) << "one colour record";
    }
    EXPECT_TRUE(read._IsEqual(shape));
    read = CPresentShape();
    shape = CPresentShape();
    EXPECT_EQ(GetPresentColorTbl()->_Get(static_cast<int32_t>(color))->m_nRefCnt, 1);
    GetPresentColorTbl()->_Dec(static_cast<int32_t>(color));
}

}  // namespace
