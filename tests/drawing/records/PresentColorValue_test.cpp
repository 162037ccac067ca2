// Packed colour values in the records: holders counting the colour record they name,
// the colour element forms read from outside text, kinds without an element of their
// own, and the table form translating colour-record ids.
#include <gtest/gtest.h>

#include "drawing/RawColorUtil.h"
#include "drawing/records/PresentColorValue.h"
#include "tests/drawing/records/support/RecordFixtures.h"
#include "tests/drawing/records/support/RecordTest.h"

namespace {

// Moves one holder across two counted records and reserved record 1. Each real record starts with
// the test's single reference, so a count of 2 means the holder has it too.
TEST_F(RecordTest, HolderCountsTheRecordItNames)
{
    const uint32_t nine = NewColorRecord(901);
    const uint32_t seven = NewColorRecord(701);
    {
        CPresentColorHolder holder;
        holder.Assign(ColorNaming(nine));
        EXPECT_EQ(ColorRefCount(nine), 2);
        holder.Assign(ColorNaming(seven));
        EXPECT_EQ(ColorRefCount(nine), 1);
        EXPECT_EQ(ColorRefCount(seven), 2);
        // Assigning the record already held must leave its count at 2, neither leaking a reference
        // nor losing one.
        holder.Assign(ColorNaming(seven));
        EXPECT_EQ(ColorRefCount(seven), 2);
        // The reserved record 1 and plain colours count nothing.
        holder.Assign(ColorNaming(1));
        EXPECT_EQ(ColorRefCount(seven), 1);
        EXPECT_EQ(ColorRefCount(1), 1);
    }
    // The holder's destructor ran with record 1 assigned, and must not take a reference off an
    // entry it never counted.
    EXPECT_EQ(ColorRefCount(1), 1);
    GetPresentColorTbl()->_Dec(static_cast<int32_t>(nine));
    GetPresentColorTbl()->_Dec(static_cast<int32_t>(seven));
    EXPECT_EQ(ColorRefCount(seven), 0);
}

TEST_F(RecordTest, ColorElementsReadFromText)
{
    struct Row {
        const char* name;
        const char* xml;
        uint64_t value;
    };
    // The top byte is the kind and the next the opacity, FF when absent. For accent1, tint -2500
    // is F63C in 16 bits, above the scheme index 04. An rgb val has red in its low byte, so
    // 16711680 (FF0000) is blue and is stored as 0000FF, with opacity 128 appearing twice as 80.
    const Row rows[] = {
        {"scheme without opacity", R"(<m:schemeClr m:val="accent1" m:tint="-2500"/>)", 0x05FF000000F63C04ull},
        {"scheme of unknown name", R"(<m:schemeClr m:val="accent9" m:opacity="7"/>)", 0x0507000000000000ull},
        {"red without opacity", R"(<m:srgbClr m:val="255"/>)", 0x00FF0000FFFF0000ull},
        {"blue", R"(<m:srgbClr m:val="16711680" m:opacity="128"/>)", 0x00800000800000FFull},
        {"rgb without value", R"(<m:srgbClr m:opacity="255"/>)", 0x00FF0000FF000000ull},
        {"none", R"(<m:noneClr/>)", PRESENT_COLOR_NONE},
        {"automatic", R"(<m:autoClr/>)", PRESENT_COLOR_AUTO},
        {"don't care", R"(<m:dontcareClr/>)", PRESENT_COLOR_DONTCARE},
        {"no colour element", R"(<m:other/>)", 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const std::string text = std::string("<m:root><m:c>") + row.xml + "</m:c></m:root>";
        XmlTestDoc doc(text.c_str());
        // A value no row expects, so a read that leaves the variable alone is caught, also where 0
        // is the right answer.
        uint64_t value = 0x1234;
        PresentSerializeColorXml(doc.block, value, L"m:c");
        EXPECT_EQ(value, row.value);
    }
    XmlTestDoc missing("<m:root/>");
    uint64_t value = 0x1234;
    PresentSerializeColorXml(missing.block, value, L"m:c");
    // A missing parent element resets the value to 0, just like a parent without a known colour
    // element.
    EXPECT_EQ(value, 0u);
}

TEST_F(RecordTest, KindsWithoutElementSurviveAsTheirRgb)
{
    const uint32_t id = NewColorRecord(333);
    for (uint64_t kind : {1ull, 2ull, 4ull}) {
        SCOPED_TRACE(kind);
        const uint64_t color = (kind << 56) | 0x00C8000000204060ull | static_cast<uint64_t>(id) << 32;
        // The expected colour is worked out with the record id cleared, from the packed value
        // alone.
        const uint32_t colorRef = Present::Util::RawColorUtil::ToCOLORREF(PresentWithColorRecordID(color, 0), nullptr);
        XmlTestDoc out;
        out.block.SetShapeMapperCtx(&mapper);
        uint64_t written = color;
        PresentSerializeColorXml(out.block, written, L"m:c");
        XmlTestDoc in(out.Out().c_str());
        in.block.SetShapeMapperCtx(&mapper);
        uint64_t read = 0;
        PresentSerializeColorXml(in.block, read, L"m:c");
        // A COLORREF has red in the low byte and the packed form has blue there, so the outer
        // bytes swap: 0x00112233 becomes 0x332211.
        const uint64_t rgb = ((colorRef & 0xFFull) << 16) | (colorRef & 0xFF00ull) | ((colorRef >> 16) & 0xFFull);
        // The kind byte comes back as 0, so the original kind is not restored. Opacity C8 and the
        // record id survive.
        EXPECT_EQ(read, 0x00C80000C8000000ull | static_cast<uint64_t>(id) << 32 | rgb);
    }
    GetPresentColorTbl()->_Dec(static_cast<int32_t>(id));
}

TEST_F(RecordTest, TableFormTranslatesTheRecordID)
{
    const uint32_t id = NewColorRecord(444);
    uint64_t written = ColorNaming(id);
    const Bytes bytes = WriteRecord(&mapper, [&](CKwzDataBlock& b) {
        b.BeginRecord(1);
        PresentSerializeColorTable(b, written);
        b.EndRecord();
    });
    const uint32_t stored = mapper.GetIndex(PRESENT_TBL_COLOR, id);
    // If both numbers were the same, the check of the stored bytes below could not show that a
    // translation took place.
    ASSERT_NE(stored, id);
    uint64_t onFile = 0;
    // The colour starts after the four bytes of the record header.
    std::memcpy(&onFile, bytes.data() + 4, 8);
    EXPECT_EQ(onFile, ColorNaming(stored));
    uint64_t read = 0;
    ReadRecord(bytes, &mapper, [&](CKwzDataBlock& b) {
        b.ReadRecord(1);
        PresentSerializeColorTable(b, read);
        b.EndRecord();
    });
    EXPECT_EQ(read, written);
    // Reading into a plain integer takes no reference; only holders count.
    EXPECT_EQ(ColorRefCount(id), 1);
    GetPresentColorTbl()->_Dec(static_cast<int32_t>(id));
}

}  // namespace
