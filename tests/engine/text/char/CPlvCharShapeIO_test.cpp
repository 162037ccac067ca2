// The stored forms of a character shape: record 22 with mapped face ids, the
// self-contained record with face names and colour-table entries, and "m:charshape".
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "foundation/CKwzComPtr.h"
#include "foundation/KwzPlatform.h"
#include "storage/archive/CKwzXMLBlock.h"
#include "storage/stream/KwzThrowMode.h"
#include "tests/drawing/support/PresentColorDoubles.h"
#include "tests/engine/text/support/CharShapeFixtures.h"
#include "tests/engine/text/support/OffsetIdMapper.h"
#include "tests/support/XmlTestDoc.h"

namespace {

// Face ids of slot 0 are stored plus 10, of slot 1 plus 20.
uint32_t FaceOffset(uint32_t kind)
{
    // Any kind other than the major font gets 20, so a swap of the two slots shows up in the
    // stored ids.
    return kind == KWZ_IDMAP_FONT_MAJOR ? 10 : 20;
}

// Colour-table records travel as one 32-bit word: their new id on reading is 0x77.
class RecordingColorCtx : public PlvUncounted<IPresentColorCtx> {
public:
    // The colours handed over for self-contained storing, in order; reading adds nothing here.
    std::vector<uint64_t> written;
    int references = 0;
    bool ColorFromParameterSet(uint32_t&, IKwzParameterSet*) override { return false; }
    bool ColorToParameterSet(uint32_t, IKwzParameterSet*) override { return false; }
    IPresentColor* GetColor(uint32_t) override { return nullptr; }
    void CollectColor(IKwzShapeMapperCtx&, uint64_t) override {}
    void SerializeColor(CKwzArchive& archive, uint64_t& color) override
    {
        // Writes the full 64 bits, matching the _ReadQWord below, so a colour keeps its table id
        // unchanged in this form.
        if (archive.IsStoring())
            archive << static_cast<unsigned long long>(color);
        else
            color = archive._ReadQWord();
    }
    void SerializeColorXml(CKwzXMLBlock&, const wchar_t*, uint64_t&) override {}
    bool SerializeColorSelf(CKwzArchive& archive, uint64_t& color) override
    {
        if (archive.IsStoring()) {
            written.push_back(color);
            archive << 0xC0104u;
            return true;
        }
        // The word must be the one written above; on a mismatch the colour is left as it was and
        // the caller gets false.
        if (archive._ReadDWord() != 0xC0104u)
            return false;
        // Replaces bits 32 to 47, where the table id sits, and keeps the rest: 0x00FF0005FF000000
        // becomes 0x00FF0077FF000000.
        color = (color & ~0x0000FFFF00000000ull) | (0x77ull << 32);
        return true;
    }
    // Counts references without telling colours apart, so tests compare totals.
    void AddColorRef(uint64_t) override { ++references; }
    void ReleaseColorRef(uint64_t) override {}
};

struct CharShapeIO : ::testing::Test {
    CharShapeEnv env;
    // Gives most fields distinct values away from the defaults, so a field that is skipped or read
    // out of order breaks the comparison.
    CPlvCharShape Sample()
    {
        CPlvCharShape s;
        s._Init(0);
        s._SetFaceID(0, CharShapeEnv::kSerif);
        s._SetFaceID(1, CharShapeEnv::kPlainOther);
        s._SetRatio(90);
        s._SetSpacing(-5);
        s._SetOffset(7);
        s._SetHeight(1250);
        s._SetBold(1);
        s._SetUnderlineShape(3);
        s._SetStrikeoutType(2);
        s._SetTextColor(0x00FF0000FF112233ull);
        return s;
    }
};

template <class T>
T At(const Bytes& bytes, size_t offset)
{
    // Copies the bytes out because the record's fields are packed: the 32-bit height, for one,
    // starts at offset 7 and can't be read through an aligned pointer.
    T value;
    std::memcpy(&value, bytes.data() + offset, sizeof value);
    return value;
}

TEST_F(CharShapeIO, Record22FieldOrderAndRoundTrip)
{
    OffsetIdMapper mapper(FaceOffset);
    CPlvCharShape s = Sample();
    s._SetOutlineType(3);
    const Bytes bytes = WrittenBlock([&](CKwzDataBlock& block) {
        block.SetShapeMapperCtx(&mapper);
        s._Serialize(block);
    });
    // 4 bytes of header, then 59 of fields: two 16-bit face ids, three single bytes, two 32-bit
    // words, two more bytes, four 64-bit colours, a 16-bit word and the last colour.
    ASSERT_EQ(bytes.size(), 4u + 59u);
    EXPECT_EQ(At<uint32_t>(bytes, 0) & 0x3FF, PLV_TAG_CHARSHAPE);
    const size_t b = 4;
    // Face 2 is stored as 2 + 10 = 12 and face 4 as 4 + 20 = 24, so each slot went through the
    // mapper under its own kind.
    EXPECT_EQ(At<uint16_t>(bytes, b + 0), 12);
    EXPECT_EQ(At<uint16_t>(bytes, b + 2), 24);
    EXPECT_EQ(bytes[b + 4], 90);
    EXPECT_EQ(static_cast<int8_t>(bytes[b + 5]), -5);
    EXPECT_EQ(bytes[b + 6], 7);
    EXPECT_EQ(At<uint32_t>(bytes, b + 7), 1250u);
    EXPECT_EQ(At<uint32_t>(bytes, b + 11), s._GetAttributes());
    EXPECT_EQ(bytes[b + 15], 4);
    EXPECT_EQ(bytes[b + 16], 4);
    EXPECT_EQ(At<uint64_t>(bytes, b + 17), 0x00FF0000FF112233ull);
    EXPECT_EQ(At<uint64_t>(bytes, b + 25), PLV_CS_AUTO);
    EXPECT_EQ(At<uint64_t>(bytes, b + 33), PLV_CS_NONE);
    EXPECT_EQ(At<uint64_t>(bytes, b + 41), PLV_CS_SHADOW_GREY);
    EXPECT_EQ(At<uint16_t>(bytes, b + 49), 0);
    EXPECT_EQ(At<uint64_t>(bytes, b + 51), PLV_CS_BLACK);

    BlockReader reader(bytes);
    reader->SetShapeMapperCtx(&mapper);
    CPlvCharShape back;
    back._Serialize(*reader);
    EXPECT_EQ(back._GetFaceID(0), CharShapeEnv::kSerif);
    EXPECT_EQ(back._GetFaceID(1), CharShapeEnv::kPlainOther);
    // Outline type 3 comes back as 1. It is put back to 3 below so that the comparison covers the
    // remaining fields.
    EXPECT_EQ(back._GetOutlineType(), 1u);
    back._SetOutlineType(3);
    EXPECT_TRUE(back == s);
}

TEST_F(CharShapeIO, WrongTagRaisesTheArchiveErrorAndKeepsTheShape)
{
    const Bytes bytes = WrittenBlock([](CKwzDataBlock& block) {
        // Tag 27 instead of the 22 the shape expects, with a small valid body.
        block.BeginRecord(27);
        block << 1u;
        block.EndRecord();
    });
    CPlvCharShape s = Sample();
    const CPlvCharShape before(s);
    // The mode outlives this test, so the earlier value is kept and put back at the end.
    const bool previous = KwzSetThrowMode(true);
    BlockReader reader(bytes);
    EXPECT_THROW(s._Serialize(*reader), uint32_t);
    KwzSetThrowMode(false);
    // A new reader is needed, as the failed attempt may have moved the first one. With throwing
    // off, the same record must return quietly and change nothing.
    BlockReader quiet(bytes);
    s._Serialize(*quiet);
    KwzSetThrowMode(previous);
    EXPECT_TRUE(s == before);
    // Checked apart from the comparison above, since == does not tell face ids apart.
    EXPECT_EQ(s._GetFaceID(0), 2u);
}

TEST_F(CharShapeIO, SelfContainedRecordCarriesFaceNames)
{
    CPlvCharShape s = Sample();
    s._SetShadowType(2);
    const Bytes bytes = WrittenBlock([&](CKwzDataBlock& block) { EXPECT_TRUE(s._SerializeWithFaces(block)); });
    // Each of the two faces takes 257 bytes, one leading byte and 256 for the name. The remaining
    // 55 are the 59 of record 22 less its two 16-bit face ids.
    ASSERT_EQ(bytes.size(), 4u + 2 * 257u + 55u);
    EXPECT_EQ(bytes[4], 1);
    EXPECT_EQ(At<wchar_t>(bytes, 5), L'S');

    // Another process numbers the faces differently.
    CPlvCharShape back;
    // Fills the ids with a value neither face has, so the ids checked below must come from the
    // names in the record.
    back._SetFaceIDs(9);
    {
        // The host lists the faces in another order, so Serif Two is 1 here and not 2, and Plain
        // Other is 3 and not 4. The inner scope ends before the checks, which puts the fixture's
        // font list back.
        ScopedHostFontList host({L"Serif Two", L"DejaVu Sans"},
                                ScopedHostFontList::Names{L"Plain Other", L"Noto Sans CJK SC"});
        CPlvFontList other;
        ScopedEngineFontList installed(&other);
        BlockReader reader(bytes);
        EXPECT_TRUE(back._SerializeWithFaces(*reader));
    }
    EXPECT_EQ(back._GetFaceID(0), 1u);
    EXPECT_EQ(back._GetFaceID(1), 3u);
    EXPECT_EQ(back._GetShadowType(), 1u);
    back._SetShadowType(2);
    // The shapes compare equal although their face ids differ, 1 and 3 against 2 and 4, which is
    // why the ids have their own checks above. The shadow type is put back first because 2 was
    // read as 1.
    EXPECT_TRUE(back == s);
}

TEST_F(CharShapeIO, UnterminatedFaceNameIsBounded)
{
    Bytes bytes = WrittenBlock([&](CKwzDataBlock& block) { Sample()._SerializeWithFaces(block); });
    // Fill the first name buffer with 'X' up to its last character.
    for (size_t i = 0; i < PLV_FACE_NAME_LEN; ++i) {
        const wchar_t x = L'X';
        std::memcpy(bytes.data() + 5 + i * sizeof(wchar_t), &x, sizeof x);
    }
    CPlvCharShape back;
    {
        // The host has a face one character shorter than the buffer. Finding it as id 1 shows that
        // the reader cuts the name at the last character and does not run on into the next field.
        ScopedHostFontList host({std::wstring(PLV_FACE_NAME_LEN - 1, L'X'), L"DejaVu Sans"},
                                ScopedHostFontList::Names{L"Plain Other"});
        CPlvFontList list;
        ScopedEngineFontList installed(&list);
        BlockReader reader(bytes);
        EXPECT_TRUE(back._SerializeWithFaces(*reader));
    }
    EXPECT_EQ(back._GetFaceID(0), 1u);
    // The ratio comes after both names, so a correct 90 shows that reading went on at the right
    // offset.
    EXPECT_EQ(back._GetRatio(), 90u);
}

TEST_F(CharShapeIO, RecordHeightsStopAtTheLargestHeight)
{
    // A hostile height near 2^31 would overflow the layout's 32-bit arithmetic; 0 (no
    // height of its own) and an ordinary height come back as they were.
    for (const uint32_t stored : {0u, 1250u, 409600u, 409601u, 0x7FFFFFFBu, 0xFFFFFFFFu}) {
        CPlvCharShape s = Sample();
        s._SetHeight(stored);
        // 409601 and the larger values come back as 409600, while 0 stays 0 and isn't raised to a
        // minimum.
        const uint32_t expected = std::min(stored, 409600u);
        const Bytes plain = WrittenBlock([&](CKwzDataBlock& block) { s._Serialize(block); });
        CPlvCharShape back;
        BlockReader reader(plain);
        back._Serialize(*reader);
        EXPECT_EQ(back._GetHeight(), expected) << stored;

        // The self-contained form is read by a separate call, so it has to prove the same limit
        // for itself.
        const Bytes named = WrittenBlock([&](CKwzDataBlock& block) { s._SerializeWithFaces(block); });
        CPlvCharShape again;
        BlockReader namedReader(named);
        EXPECT_TRUE(again._SerializeWithFaces(*namedReader));
        EXPECT_EQ(again._GetHeight(), expected) << stored;
    }
}

TEST_F(CharShapeIO, ColourTableEntriesFollowTheStrikeoutColour)
{
    RecordingColorCtx ctx;
    // Must be in place before the shape is written, as the colour entries go through the installed
    // context.
    ScopedColorCtx scope(&ctx);
    CPlvCharShape s = Sample();
    s._SetShadowColor(0x00FF0005FF000000ull);
    const Bytes bytes = WrittenBlock([&](CKwzDataBlock& block) { s._SerializeWithFaces(block); });
    // Of the shape's colours just the shadow has a table id, the 5 in bits 32 to 47, so one entry
    // is written. Plain colours such as the text colour add none.
    EXPECT_EQ(ctx.written, (std::vector<uint64_t>{0x00FF0005FF000000ull}));
    // The entry closes the record, after the strikeout colour.
    EXPECT_EQ(At<uint32_t>(bytes, bytes.size() - 4), 0xC0104u);
    CPlvCharShape back;
    BlockReader reader(bytes);
    back._SerializeWithFaces(*reader);
    // The id 5 belongs to the writer's table; reading replaces it with the 0x77 the context hands
    // out.
    EXPECT_EQ(back._GetShadowColor(), 0x00FF0077FF000000ull);
    EXPECT_EQ(ctx.references, 1);
    // Record 22 reads each colour with a reference.
    const Bytes record = WrittenBlock([&](CKwzDataBlock& block) { s._Serialize(block); });
    BlockReader recordReader(record);
    back._Serialize(*recordReader);
    // Record 22 carries no table entries, so the id 5 comes back as stored. The count rises from 1
    // to 2, one more reference for the one colour with a table id.
    EXPECT_EQ(back._GetShadowColor(), 0x00FF0005FF000000ull);
    EXPECT_EQ(ctx.references, 2);
}

// ---- "m:charshape" ---------------------------------------------------------------------

struct CharShapeXML : CharShapeIO {
    // Held as optional so that each Start replaces the document, which lets one test go through
    // several texts.
    std::optional<XmlTestDoc> xml;

    // Null gives a document to write into; a text gives one to read from.
    void Start(const char* text) { xml.emplace(text); }
    CPlvCharShape Read(const std::string& inner)
    {
        Start(("<m:charshape>" + inner + "</m:charshape>").c_str());
        CPlvCharShape s;
        // Starts from the defaults, so what the text leaves out keeps its default value and not
        // that of an empty shape.
        s._Init(0);
        s._SerializePLVX(xml->block, 0);
        return s;
    }
};

TEST_F(CharShapeXML, DefaultShapeWritesItsPlainForm)
{
    Start(nullptr);
    CPlvCharShape s;
    s._Init(0);
    // The second argument becomes the m:id attribute when writing; the reading calls pass 0.
    s._SerializePLVX(xml->block, 3);
    const std::string out = xml->Out();
    // Heights are in hundredths of a point, so 1000 is written as 10pt, and 1050 in the next test
    // as 10.50pt.
    EXPECT_NE(out.find("<m:charshape m:id=\"3\" m:size=\"10pt\">"), std::string::npos) << out;
    EXPECT_NE(out.find("<m:ratio m:value=\"100\" />"), std::string::npos) << out;
    EXPECT_NE(out.find("<m:spacing m:value=\"0\" />"), std::string::npos) << out;
    EXPECT_NE(out.find("<m:offset m:value=\"0\" />"), std::string::npos) << out;
    EXPECT_NE(out.find("<m:fontID m:main=\"0\" m:sub=\"0\" />"), std::string::npos) << out;
    // Properties at their default get no element, so their absence has to read back as the
    // default.
    for (const char* absent : {"m:italic", "m:bold", "m:underline", "m:strikeout", "m:outline", "m:shadow"})
        EXPECT_EQ(out.find(absent), std::string::npos) << absent;
    // Writing moves the block into the new element and must come back out, or whatever is written
    // next would land inside the shape.
    EXPECT_EQ(xml->block._GetParentElement(), static_cast<IKWZXMLElement*>(xml->root));
}

TEST_F(CharShapeXML, WrittenShapeReadsBack)
{
    CPlvCharShape s = Sample();
    s._SetHeight(1050);
    s._SetShadowType(1);
    s._SetOutlineType(1);
    s._SetEmboss(1);
    s._SetSubscript(1);
    s._SetItalic(1);
    Start(nullptr);
    s._SerializePLVX(xml->block, 1);
    const std::string out = xml->Out();
    EXPECT_NE(out.find("m:size=\"10.50pt\""), std::string::npos) << out;
    EXPECT_NE(out.find("<m:underline m:shape=\"thicksolid\">"), std::string::npos) << out;
    EXPECT_NE(out.find("<m:strikeout m:type=\"double\">"), std::string::npos) << out;
    EXPECT_NE(out.find("m:shdowColor"), std::string::npos) << out;
    CKwzComPtr<IKWZXMLElement> element(CKwzXMLBlock::_FindChildElement(xml->root, L"m:charshape"));
    ASSERT_TRUE(element);
    CKwzXMLBlock reader;
    reader._SetXMLDoc(xml->document);
    // The same method reads or writes by the block's access mode; 1 makes it read. The mode and
    // parent element must be set before the call.
    reader.SetAccessMode(1);
    reader._SetParentElement(element);
    CPlvCharShape back;
    back._SerializePLVX(reader, 0);
    EXPECT_TRUE(back == s);
    // Face ids are not part of ==, so the face is checked on its own.
    EXPECT_EQ(back._GetFaceID(0), 2u);
}

TEST_F(CharShapeXML, ReadingClampsAndStopsAtAShadowWithoutType)
{
    // 0.5pt would be 50 and is raised to 100; 5000pt would be 500000 and is lowered to 409600. The
    // other two rows lie inside the range and pass unchanged.
    const struct {
        const char* size;
        uint32_t height;
    } cases[] = {{"2pt", 200}, {"0.5pt", 100}, {"5000pt", 409600}, {"10.5pt", 1050}};
    for (const auto& c : cases) {
        Start((std::string("<m:charshape m:size=\"") + c.size + "\"/>").c_str());
        CPlvCharShape s;
        s._SerializePLVX(xml->block, 0);
        EXPECT_EQ(s._GetHeight(), c.height) << c.size;
    }
    // Ratio, spacing and offset are pulled to the nearest limit: 300 to 200, -80 to -50 and -101
    // to -100. The shadow without a type ends the reading, so the outline before it is taken and
    // the emboss after it is not.
    CPlvCharShape s = Read(
        "<m:ratio m:value=\"300\"/><m:spacing m:value=\"-80\"/><m:offset m:value=\"-101\"/>"
        "<m:outline m:type=\"show\"/><m:shadow/><m:emboss/>");
    EXPECT_EQ(s._GetHeight(), 1000u);
    EXPECT_EQ(s._GetRatio(), 200u);
    EXPECT_EQ(s._GetSpacing(), -50);
    EXPECT_EQ(s._GetOffset(), -100);
    EXPECT_EQ(s._GetOutlineType(), 1u);
    EXPECT_EQ(s._GetEmboss(), 0u);
    EXPECT_EQ(s._GetTextColor(), 0u);
    // With its type given, the shadow no longer stops the reading and the emboss after it is
    // taken. An underline shape that isn't known leaves 0, and an unknown element does no harm.
    s = Read("<m:shadow m:type=\"show\"/><m:emboss/><m:underline m:shape=\"wavy\"/><m:unknown/>");
    EXPECT_EQ(s._GetShadowType(), 1u);
    EXPECT_EQ(s._GetEmboss(), 1u);
    EXPECT_EQ(s._GetUnderlineShape(), 0u);
}

}  // namespace
