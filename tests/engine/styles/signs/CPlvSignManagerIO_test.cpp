/*
 * Writes sign managers as binary records and as XML, reads them back and compares the results.
 * Both forms use one serialize method per form for both directions, and the data block it is given
 * decides whether it writes or reads. Fill and ExpectSameGroups provide the full round trip, while
 * StoredBytes builds the expected record bytes independently of the writer. Other tests hand the
 * reader texts that are too long, counts that do not match the content, or no ID mapper. Picture
 * references are followed throughout, since a manager that was read must hold its own.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/styles/signs/CPlvSignManager.h"
#include "storage/stream/KwzThrowMode.h"
#include "tests/engine/support/PlvBlockTestDocs.h"
#include "tests/engine/support/SignTestKit.h"
#include "tests/support/PlvTempFolder.h"

namespace {

// Two groups of three signs; the first sign carries a picture and a delete mark, the
// second is referenced.
void Fill(CPlvSignManager& manager, uint32_t picture)
{
    CPlvSignGroup* icons = AddUserGroup(manager, 0x500, PLVSIGN_TYPE_ICON | PLVSIGN_TYPE_DEFAULT, {1, 2, 3});
    AddUserGroup(manager, 0x600, PLVSIGN_TYPE_TEXT, {4, 5, 6});
    // The picture, path, delete mark and reference go to two signs of the first group, which
    // leaves the other four as plain signs for comparison.
    icons->_GetSign(0)->_SetBinID(picture);
    icons->_GetSign(0)->_SetImagePath(L"/pictures/one.png");
    icons->_GetSign(0)->_SetDeleteState(true);
    icons->_GetSign(1)->_AddRefer();
}

void ExpectSameGroups(const CPlvSignManager& read, const CPlvSignManager& written)
{
    // A failed ASSERT leaves only this function. It protects the index loops below from groups or
    // signs that are not there, and callers wrap the call in ASSERT_NO_FATAL_FAILURE so that they
    // stop as well.
    ASSERT_EQ(GroupOrder(read), GroupOrder(written));
    for (uint32_t g = 0; g < written._GetCount(); ++g) {
        const CPlvSignGroup& a = *read._GetGroup(g);
        const CPlvSignGroup& b = *written._GetGroup(g);
        EXPECT_EQ(a._GetType(), b._GetType());
        EXPECT_EQ(std::wstring(a._GetName()), b._GetName());
        ASSERT_EQ(SignOrder(a), SignOrder(b));
        for (uint32_t s = 0; s < b._GetCount(); ++s) {
            EXPECT_EQ(a._GetSign(s)->_GetType(), b._GetSign(s)->_GetType());
            EXPECT_EQ(std::wstring(a._GetSign(s)->_GetKeyword()), b._GetSign(s)->_GetKeyword());
            EXPECT_EQ(std::wstring(a._GetSign(s)->_GetImagePath()), std::wstring(b._GetSign(s)->_GetImagePath()));
            // Reference counts and delete marks are not part of either stored form. Fill gives the
            // written signs a count of 1 and a mark, yet the signs read must show 0 and false.
            EXPECT_EQ(a._GetSign(s)->_GetReferCount(), 0u);
            EXPECT_FALSE(a._GetSign(s)->_GetDeleteState());
        }
    }
}

// The element "m:signManager" a manager writes, as text.
std::string WrittenXml(CPlvSignManager& manager, IKwzShapeMapperCtx* mapper)
{
    PlvXmlDoc doc;
    doc.block.SetShapeMapperCtx(mapper);
    manager._SerializePLVX(doc.block);
    return doc.Out();
}

void ReadXml(CPlvSignManager& manager, const std::string& xml, IKwzShapeMapperCtx* mapper)
{
    // Building the document from text is what turns the _SerializePLVX call below into a read;
    // WrittenXml starts from an empty document and makes the same call to write.
    PlvXmlDoc doc(xml.c_str());
    doc.block.SetShapeMapperCtx(mapper);
    manager._SerializePLVX(doc.block);
}

// Stored bytes composed field by field: little-endian words, GUIDs as their 32-, 16-, 16-bit
// fields and eight bytes, record headers as tag, level and body size in one word.
class StoredBytes {
public:
    // Returns the object itself, as the other methods do, so a chain of calls lists the fields in
    // the order of their bytes.
    StoredBytes& Word(uint32_t value)
    {
        // The low byte goes first whatever the byte order of the machine: 0x500 becomes 00 05 00
        // 00.
        for (int shift = 0; shift < 32; shift += 8)
            bytes.push_back(static_cast<uint8_t>(value >> shift));
        return *this;
    }
    // The tag fills the bits below 10, the level starts at bit 10 and the size at bit 20. For tag
    // 67, level 1 and size 4 the word is 0x00400443. A size must stay below 4096 to fit the twelve
    // bits left for it.
    StoredBytes& Header(uint32_t tag, uint32_t level, uint32_t size) { return Word(tag | level << 10 | size << 20); }
    StoredBytes& Guid(const _GUID& guid)
    {
        Word(guid.Data1);
        for (uint16_t half : {guid.Data2, guid.Data3}) {
            bytes.push_back(static_cast<uint8_t>(half));
            bytes.push_back(static_cast<uint8_t>(half >> 8));
        }
        // The last eight bytes are an array, not a number, so they are copied in their own order.
        bytes.insert(bytes.end(), guid.Data4, guid.Data4 + 8);
        return *this;
    }
    // A text buffer: its length, 60, and 60 characters padded with zeros.
    StoredBytes& Text(const std::wstring& text)
    {
        Word(PLVSIGN_TEXT_MAX);
        // A character takes a whole word, so the buffer has 4 + 4 * 60 = 244 bytes however short
        // the text is.
        for (size_t i = 0; i < PLVSIGN_TEXT_MAX; ++i)
            Word(i < text.size() ? static_cast<uint32_t>(text[i]) : 0);
        return *this;
    }

    RecordBytes bytes;
};

class SignFormsTest : public ::testing::Test {
protected:
    BinDataTestEnv env;
    // Declared after env because it is built from env.manager; members are constructed in this
    // order and destroyed in reverse.
    RefMapper mapper{env.manager};
};

}  // namespace

TEST_F(SignFormsTest, GroupsAndSignsComeBackInBothForms)
{
    const uint32_t picture = env.manager.AddLinkFile(L"/pictures/one.png");
    CPlvSignManager written;
    Fill(written, picture);

    CPlvSignManager fromRecords;
    // The target starts with the three default groups while written has two, so equal group orders
    // also prove that the surplus group is removed.
    fromRecords._ResetDefault();
    // _ResetDefault raises the dirty flag. It is cleared here so that the later check shows what
    // reading did: records set the flag, XML leaves it alone.
    fromRecords._SetDirty(false);
    const RecordBytes bytes =
        WritePlvRecords([&](CPlvDataBlock& block) { written._Serialize(block, nullptr); }, &mapper);
    ReadPlvRecords(
        bytes, [&](CPlvDataBlock& block) { fromRecords._Serialize(block, nullptr); }, &mapper);
    ASSERT_NO_FATAL_FAILURE(ExpectSameGroups(fromRecords, written));
    EXPECT_TRUE(fromRecords._GetDirty());

    CPlvSignManager fromXml;
    fromXml._ResetDefault();
    fromXml._SetDirty(false);
    ReadXml(fromXml, WrittenXml(written, &mapper), &mapper);
    ASSERT_NO_FATAL_FAILURE(ExpectSameGroups(fromXml, written));
    EXPECT_FALSE(fromXml._GetDirty());

    // The pictures were read with references of their own, and their payload now shows
    // the sign as its resource.
    for (CPlvSignManager* read : {&fromRecords, &fromXml}) {
        const uint32_t id = read->_GetSignItem(TestGuid(1))->_GetBinID();
        EXPECT_NE(id, picture);
        EXPECT_TRUE(env.manager.IsEquivalent(id, picture));
    }
    EXPECT_EQ(env.Item(picture)._GetResourceGUID(), TestGuid(1));
    // Neither writing nor reading reports the picture to the mapper as used. That happens in
    // _CollectBinData, with the ID the manager itself holds and not the one passed to Fill.
    EXPECT_EQ(mapper.used.size(), 0u);
    written._CollectBinData(&mapper);
    const uint32_t held = written._GetSignItem(TestGuid(1))->_GetBinID();
    EXPECT_EQ(mapper.used, (std::vector<std::pair<uint32_t, uint32_t>>{{KWZ_IDMAP_BINDATA, held}}));
}

// Records 67, 68 and 69, one level below each other, byte for byte.
TEST_F(SignFormsTest, RecordsKeepTheirStoredLayout)
{
    CPlvSignManager manager;
    CPlvSignGroup* group = AddUserGroup(manager, 0x500, PLVSIGN_TYPE_TEXT, {7});
    const CPlvSignItem& sign = *group->_GetSign(0);
    // The length word and 60 characters of four bytes each: 4 + 240 = 244.
    constexpr uint32_t kTextBytes = 4 + 4 * PLVSIGN_TEXT_MAX;
    StoredBytes expected;
    expected.Header(67, 1, 4).Word(1);
    // The body has 4 + 16 + 4 + 244 = 268 bytes: sign count, GUID, type and name. The sign count
    // comes first, before the group's own values.
    expected.Header(68, 2, 4 + 16 + 4 + kTextBytes).Word(1).Guid(TestGuid(0x500)).Word(group->_GetType());
    expected.Text(group->_GetName());
    // The body has 16 + 4 + 4 + 244 + 4 = 272 bytes. The word after the type is the picture ID, 0
    // here, and the zero after the keyword closes a record without an image path.
    expected.Header(69, 3, 16 + 4 + 4 + kTextBytes + 4).Guid(TestGuid(7)).Word(sign._GetType()).Word(0);
    expected.Text(L"k7").Word(0);
    EXPECT_EQ(WritePlvRecords([&](CPlvDataBlock& block) { manager._Serialize(block, nullptr); }, &mapper),
              expected.bytes);
}

TEST_F(SignFormsTest, SixtyCharacterNamesAndKeywordsSurviveBothForms)
{
    // Sixty is the longest text that is kept, so these names fill the buffer completely and must
    // come back without losing their last character to a terminator.
    const std::wstring sixty(60, L'n');
    CPlvSignManager written;
    CPlvSignGroup* group = AddUserGroup(written, 0x500, PLVSIGN_TYPE_TEXT, {1});
    group->_SetName(sixty.c_str());
    group->_GetSign(0)->_SetKeyword(sixty.c_str());

    CPlvSignManager fromRecords;
    ReadPlvRecords(
        WritePlvRecords([&](CPlvDataBlock& block) { written._Serialize(block, nullptr); }, &mapper),
        [&](CPlvDataBlock& block) { fromRecords._Serialize(block, nullptr); }, &mapper);
    CPlvSignManager fromXml;
    ReadXml(fromXml, WrittenXml(written, &mapper), &mapper);
    for (CPlvSignManager* read : {&fromRecords, &fromXml}) {
        EXPECT_EQ(std::wstring(read->_GetGroup(0)->_GetName()), sixty);
        EXPECT_EQ(std::wstring(read->_GetSignItem(TestGuid(1))->_GetKeyword()), sixty);
    }
}

TEST_F(SignFormsTest, LongerStoredTextsKeepSixtyAndTheRestOfTheRecordStillReads)
{
    // A group record with a 70-character name, then a sign whose keyword claims 70
    // characters and whose image path follows them.
    const RecordBytes bytes = WritePlvRecords([](CPlvDataBlock& block) {
        block.BeginRecord(67);
        block << 1u;
        block.EndRecord();
        block.BeginRecord(68);
        // The length says 70 and 70 characters follow, where the manager's own writer stores 60.
        // The reader has to keep the first 60 and step over the other ten.
        block << 1u << TestGuid(0x500) << PLVSIGN_TYPE_TEXT << 70u;
        for (int i = 0; i < 70; ++i)
            block << L'g';
        block.EndRecord();
        block.BeginRecord(69);
        block << TestGuid(1) << PLVSIGN_TYPE_TEXT << 0u << 70u;
        for (int i = 0; i < 70; ++i)
            block << L'k';
        // These values stand directly behind the long keyword. If the ten surplus characters were
        // left unread, they would be taken for the start of the path, so the path check below
        // proves that the reader stands at the right place.
        block << 4;
        block.WriteString(L"/p.png", -1);
        block.EndRecord();
    });
    CPlvSignManager read;
    ReadPlvRecords(bytes, [&](CPlvDataBlock& block) { read._Serialize(block, nullptr); });
    ASSERT_EQ(read._GetCount(), 1u);
    EXPECT_EQ(std::wstring(read._GetGroup(0)->_GetName()), std::wstring(60, L'g'));
    const CPlvSignItem* sign = read._GetSignItem(TestGuid(1));
    ASSERT_NE(sign, nullptr);
    EXPECT_EQ(std::wstring(sign->_GetKeyword()), std::wstring(60, L'k'));
    EXPECT_EQ(std::wstring(sign->_GetImagePath()), L"/p.png");
}

TEST_F(SignFormsTest, HugeCountsInASmallDocumentReadOnlyWhatIsThere)
{
    const RecordBytes bytes = WritePlvRecords([](CPlvDataBlock& block) {
        block.BeginRecord(67);
        // The group count and the sign count below both claim the largest 32-bit value, although
        // one group record and one sign record follow.
        block << 0xFFFFFFFFu;
        block.EndRecord();
        block.BeginRecord(68);
        block << 0xFFFFFFFFu << TestGuid(0x500) << PLVSIGN_TYPE_TEXT << 0u;
        block.EndRecord();
        block.BeginRecord(69);
        block << TestGuid(1) << PLVSIGN_TYPE_TEXT << 0u << 0u << 0;
        block.EndRecord();
    });
    // The counts only bound the loops: reading stops at the end of the records.
    CPlvSignManager read;
    ReadPlvRecords(bytes, [&](CPlvDataBlock& block) { read._Serialize(block, nullptr); });
    ASSERT_EQ(GroupOrder(read), std::vector<uint32_t>{0x500});
    EXPECT_EQ(SignOrder(*read._GetGroup(0)), std::vector<uint32_t>{1});
    // In throw mode the missing record fails the load, as a cut document does.
    const bool previous = KwzSetThrowMode(true);
    bool threw = false;
    try {
        ReadPlvRecords(bytes, [&](CPlvDataBlock& block) { read._Serialize(block, nullptr); });
    } catch (uint32_t) {
        // In this mode the failed read arrives as a thrown uint32_t.
        threw = true;
    }
    KwzSetThrowMode(previous);
    EXPECT_TRUE(threw);

    CPlvSignManager fromXml;
    // The XML form follows the same rule: an item count of 65535 with two sign elements gives two
    // signs.
    ReadXml(
        fromXml,
        R"(<m:root><m:signManager m:groupCount="1"><m:signGroup m:itemCount="65535" m:uuid="{00000500-0000-0000-0000-000000000000}">)"
        R"(<m:signItem m:uuid="{00000001-0000-0000-0000-000000000000}"/><m:signItem m:uuid="{00000002-0000-0000-0000-000000000000}"/>)"
        R"(</m:signGroup></m:signManager></m:root>)",
        &mapper);
    ASSERT_EQ(fromXml._GetCount(), 1u);
    EXPECT_EQ(SignOrder(*fromXml._GetGroup(0)), (std::vector<uint32_t>{1, 2}));
}

TEST_F(SignFormsTest, XmlCountsBeyondTheElementsAddNoGroupsAndMissingOnesKeepTheirContent)
{
    CPlvSignManager manager;
    manager._ResetDefault();
    ReadXml(
        manager,
        R"(<m:root><m:signManager m:groupCount="5"><m:signGroup m:itemCount="0" m:name="first")"
        R"( m:uuid="{00000700-0000-0000-0000-000000000000}"><m:signTypeIcon/></m:signGroup></m:signManager></m:root>)",
        &mapper);
    // The one element overwrites the first default group in place. The count of 5 is not below the
    // three groups present, so the other two are kept and no empty groups are added to reach five.
    EXPECT_EQ(GroupOrder(manager), (std::vector<uint32_t>{0x700, PLVSIGNGROUP_TASK_COMPLETE, PLVSIGNGROUP_RESOURCES}));
    EXPECT_EQ(manager._GetGroup(0)->_GetType(), PLVSIGN_TYPE_ICON);
    EXPECT_EQ(std::wstring(manager._GetGroup(0)->_GetName()), L"first");

    // A negative count wraps to the largest one: with no group element, nothing is added.
    const std::string negative =
        PlvReadText(PlvSourceTree() / "tests" / "engine" / "styles" / "data" / "negative-group-count.xml");
    // An unreadable file must stop the test here: with empty text the default groups would also
    // stay untouched, and the check below would pass without having tested the count.
    ASSERT_FALSE(negative.empty());
    CPlvSignManager fromNegative;
    fromNegative._ResetDefault();
    ReadXml(fromNegative, negative, &mapper);
    EXPECT_EQ(GroupOrder(fromNegative), (std::vector<uint32_t>{PLVSIGNGROUP_TASK_PRIORITIES, PLVSIGNGROUP_TASK_COMPLETE,
                                                               PLVSIGNGROUP_RESOURCES}));
}

TEST_F(SignFormsTest, ASignWithoutPictureReadsBackWithoutPictureAndPath)
{
    CPlvSignManager written;
    AddUserGroup(written, 0x500, PLVSIGN_TYPE_ICON, {1});
    const std::string xml = WrittenXml(written, &mapper);
    // A missing picture is written as an ID of 0, whereas a missing path leaves out its attribute
    // altogether.
    EXPECT_NE(xml.find(R"(m:contentID="0")"), std::string::npos) << xml;
    EXPECT_EQ(xml.find("m:imagePath"), std::string::npos) << xml;

    CPlvSignManager read;
    CPlvSignGroup* old = AddUserGroup(read, 0x999, PLVSIGN_TYPE_ICON, {9});
    // The target already has a picture and a path in the same position, so the empty values
    // expected below must come from reading and not from a manager that never had any.
    old->_GetSign(0)->_SetBinID(env.manager.AddLinkFile(L"/old.png"));
    old->_GetSign(0)->_SetImagePath(L"/old.png");
    ReadXml(read, xml, &mapper);
    EXPECT_EQ(read._GetSignItem(TestGuid(1))->_GetBinID(), 0u);
    EXPECT_TRUE(read._GetSignItem(TestGuid(1))->_GetImagePath().IsEmpty());
}

TEST_F(SignFormsTest, WithoutAnIdMapperNoSignElementsAreWrittenAndNothingIsRead)
{
    CPlvSignManager written;
    AddUserGroup(written, 0x500, PLVSIGN_TYPE_ICON, {1, 2});
    const std::string xml = WrittenXml(written, nullptr);
    // The item count is still written as 2 although the sign elements are left out, so the count
    // alone does not show that signs are present.
    EXPECT_NE(xml.find(R"(m:itemCount="2")"), std::string::npos) << xml;
    EXPECT_EQ(xml.find("m:signItem"), std::string::npos) << xml;

    CPlvSignManager read;
    read._ResetDefault();
    // The text is written with a mapper and is therefore complete; only the reading side lacks
    // one. The three default groups staying in place shows that nothing was taken over.
    ReadXml(read, WrittenXml(written, &mapper), nullptr);
    EXPECT_EQ(read._GetCount(), 3u);
}

TEST_F(SignFormsTest, RecordsCopiedInsideTheProcessTakeTheirOwnPictureReferences)
{
    const uint32_t picture = env.manager.AddEmbeddedFile(env.WriteFile("p.png", "P").c_str(), 0);
    CPlvSignManager read;
    {
        CPlvSignManager written;
        Fill(written, picture);
        // The sign took its own reference in Fill, so after this release the written manager keeps
        // the picture alive.
        env.manager.ReleaseData(picture);
        const RecordBytes bytes = WritePlvRecords([&](CPlvDataBlock& block) { written._Serialize(block, nullptr); });
        // Reading takes place inside the block because the new reference has to be taken while
        // written still holds the payload.
        ReadPlvRecords(bytes, [&](CPlvDataBlock& block) { read._Serialize(block, nullptr); });
    }
    // The written manager and its reference are gone; the copy still holds the picture.
    const uint32_t id = read._GetSignItem(TestGuid(1))->_GetBinID();
    ASSERT_NE(id, 0u);
    EXPECT_EQ(env.manager.GetDataType(id), PLVBINDATA_TYPE_EMBED);
    // One local file remains, so the payload was neither removed with the written manager nor left
    // behind twice.
    EXPECT_EQ(env.LocalCopies().size(), 1u);
}
