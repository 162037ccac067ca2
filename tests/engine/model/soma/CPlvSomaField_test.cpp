/*
 * Saves, loads and edits small field items that carry one command text, and checks that the text
 * comes back unchanged from binary records, XML, parameter sets and clones. The binary helpers run
 * _Archive twice on an item: first inside record 74, then again after that record has ended, and
 * the loader has to repeat the order of the saver. Blocks that are given a document as main
 * context also count a save under the kind's statistics number. The last test runs the registered
 * kinds through both forms from one table.
 */
#include "engine/model/soma/CPlvSomaField.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/model/nerve/CPlvDataBlock.h"
#include "engine/model/nerve/CPlvXMLBlock.h"
#include "engine/model/soma/IPlvSomaComment.h"
#include "engine/model/soma/IPlvSomaHyperlink.h"
#include "engine/model/soma/IPlvSomaLabel.h"
#include "engine/text/ctrl/PlvCtrlIDs.h"
#include "engine/text/ctrl/PlvCtrlKinds.h"
#include "params/PlvHostIds.h"
#include "storage/stream/CKwzMemFile.h"
#include "storage/xml/CKWZXML.h"
#include "tests/engine/model/support/DocumentRun.h"
#include "tests/engine/model/support/ModelTestKinds.h"
#include "tests/engine/model/support/TopicMapFixture.h"
#include "tests/storage/support/RecordBlockBytes.h"
#include "tests/storage/support/ThrowModeGuard.h"
#include "tests/support/XmlTestDoc.h"

namespace {

using Document = DocumentRun;

// A bookmark with its defaults and a command.
std::unique_ptr<TestFieldItem> Bookmark(const wchar_t* command)
{
    auto field = std::make_unique<TestFieldItem>(PLVCTRLID_BOOKMARK);
    field->_SetDefault(nullptr, nullptr);
    field->_SetText(command);
    return field;
}

// The item's two binary passes, as the branch writer frames them, into a document block.
Bytes SavedBinary(CKwzDataBlock& block, CKwzMemFile& file, CPlvSomaField& field)
{
    // The caller owns the block and the file. The bytes are copied out after Close, once the block
    // has finished writing, so the result no longer depends on either of them.
    file.Create(KWZ_ACCESS_WRITE);
    block.Attach(&file, CKwzDataBlock::kReadAheadSize);
    block.BeginRecord(74);
    field._Archive(block, true);
    block.EndRecord();
    field._Archive(block, false);
    block.Close();
    return Bytes(file.GetData(), file.GetData() + file.GetLength());
}

// Mirrors SavedBinary: the first pass reads inside record 74, EndRecord leaves it, and the second
// pass reads what was written after it. Swapping the passes or leaving out EndRecord would put the
// reader at the wrong place in the stream.
void LoadBinary(const Bytes& bytes, CPlvSomaField& field)
{
    BlockReader reader(bytes);
    reader->ReadRecord(74);
    field._Archive(*reader, true);
    reader->EndRecord();
    field._Archive(*reader, false);
}

TEST(CPlvSomaField, RecordEightyThreeKeepsTheCommandAndCountsTheSave)
{
    Document document;
    CPlvDataBlock block;
    block._SetMainCtx(&document);
    block._SetCurrentSheet(&document.sheet);
    CKwzMemFile file;
    auto field = Bookmark(L"chapter two");
    // Neither 5000 nor 9 is the icon size, so the size checks after loading can hold only if the
    // load sets the size itself.
    field->_SetWidth(5000);
    field->_SetHeight(9);
    const Bytes bytes = SavedBinary(block, file, *field);
    EXPECT_EQ(document.Saved(8), 1u);
    // A copy inside the process counts nothing.
    CPlvDataBlock clipboard;
    // This block gets the sheet but no main context. That is its one difference from the block
    // above, and the count stays at 1.
    clipboard._SetCurrentSheet(&document.sheet);
    CKwzMemFile copied;
    SavedBinary(clipboard, copied, *field);
    EXPECT_EQ(document.Saved(8), 1u);

    TestFieldItem read(PLVCTRLID_BOOKMARK);
    LoadBinary(bytes, read);
    EXPECT_EQ(std::wstring(read._GetText()), L"chapter two");
    // Whatever record 77 held, the icon comes back at its own size.
    EXPECT_EQ(read._GetWidth(), PLVSOMAMINI_SIZE);
    EXPECT_EQ(read._GetHeight(), PLVSOMAMINI_SIZE);
    EXPECT_EQ(read._GetRect(0), CKwzRect(0, 0, 1400, 1400));
}

TEST(CPlvSomaField, CommandTooLongForTheRecordFailsTheBinarySaveOnly)
{
    // One character more than the 65535 that the last part of this test saves and reads back.
    const std::wstring longText(65536, L'x');
    auto field = Bookmark(longText.c_str());
    {
        // The guard lives in this inner scope, so throw mode covers the failing save alone. The
        // failure arrives as a thrown uint32_t.
        ThrowModeGuard on(true);
        CPlvDataBlock block;
        CKwzMemFile file;
        EXPECT_THROW(SavedBinary(block, file, *field), uint32_t);
    }

    // The XML form has no such limit: the same field, after its failed binary save, writes all
    // 65536 characters and they are read back in full.
    XmlTestDoc out;
    field->_XMLArchive(out.block);
    XmlTestDoc in(out.Out().c_str());
    TestFieldItem read(PLVCTRLID_BOOKMARK);
    read._XMLArchive(in.block);
    EXPECT_EQ(std::wstring(read._GetText()), longText);

    // The longest text that fits still goes through.
    auto fits = Bookmark(std::wstring(65535, L'y').c_str());
    CPlvDataBlock block;
    CKwzMemFile file;
    TestFieldItem back(PLVCTRLID_BOOKMARK);
    LoadBinary(SavedBinary(block, file, *fits), back);
    EXPECT_EQ(std::wstring(back._GetText()).size(), 65535u);
}

// Writes into a DOM built by hand, so that the elements can be inspected directly, then reads a
// second document in which the command is present but empty.
TEST(CPlvSomaField, XmlFieldCarriesTheCommandEvenWhenEmpty)
{
    Document document;
    CPlvXMLBlock block;
    block._SetMainCtx(&document);
    block._SetCurrentSheet(&document.sheet);
    CKwzComPtr<IKWZXMLDocument> xml(GetXMLFactory()->GetDOMImplementation()->createDocument(nullptr, nullptr, nullptr));
    CKwzComPtr<IKWZXMLElement> root(xml->createElement(L"m:root"));
    xml->appendChild(root);
    block._SetXMLDoc(xml);
    // With access mode 2 the _XMLArchive call writes. The same method is used for reading, so the
    // mode has to be set before the call.
    block.SetAccessMode(2);
    block._SetParentElement(root);
    auto field = Bookmark(L"");
    field->_XMLArchive(block);
    EXPECT_EQ(document.Saved(8), 1u);
    CKwzComPtr<IKWZXMLElement> element(CKwzXMLBlock::_FindChildElement(root, L"m:field"));
    ASSERT_TRUE(element);
    // The test asks for the attribute itself and not for its value, because a missing command and
    // an empty one would look alike as text.
    EXPECT_TRUE(element->hasAttribute(L"m:command"));
    CKwzComPtr<IKWZXMLElement> inner(CKwzXMLBlock::_FindChildElement(element, L"m:element"));
    EXPECT_TRUE(inner);

    XmlTestDoc in("<m:root><m:field m:command=\"\"><m:element m:width=\"50mm\"/></m:field></m:root>");
    TestFieldItem read(PLVCTRLID_BOOKMARK);
    // The old text has to be replaced by the empty one. A reader that skipped empty attributes
    // would leave "old" behind. The 50mm width in the element must likewise give way to the icon
    // size.
    read._SetText(L"old");
    read._XMLArchive(in.block);
    EXPECT_EQ(std::wstring(read._GetText()), L"");
    EXPECT_EQ(read._GetWidth(), PLVSOMAMINI_SIZE);
}

class FieldMapTest : public ::testing::Test, public TopicMap {};

TEST_F(FieldMapTest, CommandChangeMarksTheTopicAndTheSheetsComments)
{
    // The field is handed to the nerve below and is not deleted by the test.
    auto* field = new TestFieldItem(PLVCTRLID_COMMENT);
    ASSERT_TRUE(field->_InitCtrl(Ctx(), nullptr));
    EXPECT_EQ(field->_GetRect(0), CKwzRect(0, 0, 1400, 1400));
    nerve._InsertSubSoma(Ctx(), head, nullptr, field);
    Settle();
    // Inserting and settling may leave marks on the topic. They are cleared here so that the flags
    // checked below come from _SetProperty.
    head->_SetInvalidFlags(0, false);

    CKwzParameterSet set(KwzCreateParameterSet(PLVSET_CTRL_PROPERTY), false);
    set.SetString(PLVSOMAFIELD_ITEM_COMMAND, L"a remark");
    ASSERT_TRUE(field->_SetProperty(set));
    EXPECT_EQ(std::wstring(field->_GetText()), L"a remark");
    // An exact comparison: a command change sets the 0x100 mark and no other one, besides making
    // the sheet's comments dirty.
    EXPECT_EQ(head->_GetInvalidFlags(), 0x100u);
    EXPECT_TRUE(sheet._IsDirtyComment());

    CKwzParameterSet out(KwzCreateParameterSet(PLVSET_CTRL_PROPERTY), false);
    ASSERT_TRUE(field->_GetProperty(out));
    EXPECT_EQ(std::wstring(out.GetString(PLVSOMAFIELD_ITEM_COMMAND)), L"a remark");

    std::unique_ptr<CPlvCtrl> copy(field->_Clone(Ctx()));
    ASSERT_TRUE(copy);
    EXPECT_EQ(std::wstring(copy->_GetText()), L"a remark");
    // The clone was never inserted in a topic, so the test ends its life itself: _ReleaseCtrl
    // first, then deletion by the unique_ptr.
    copy->_ReleaseCtrl(Ctx());

    field->_Reset(Ctx());
    EXPECT_EQ(std::wstring(field->_GetText()), L"");
}

TEST(CPlvSomaField, CreationSetIsAppliedAfterTheDefaults)
{
    CKwzParameterSet set(KwzCreateParameterSet(PLVSET_CTRL_PROPERTY), false);
    set.SetString(PLVSOMAFIELD_ITEM_COMMAND, L"label text");
    TestFieldItem label(PLVCTRLID_LABEL);
    // Text and size are both checked afterwards. The text shows that the defaults did not wipe
    // what the set brought, and the size shows that the defaults were still applied.
    ASSERT_TRUE(label._InitCtrl(nullptr, set.GetInterface()));
    EXPECT_EQ(std::wstring(label._GetText()), L"label text");
    EXPECT_EQ(label._GetWidth(), PLVSOMAMINI_SIZE);
}

// The registered field kinds: what each constructor sets, the interface the kind offers
// its command through, and the statistics kind each written form counts once.
TEST(CPlvSomaField, RegisteredKindsKeepTheirCommandThroughBothForms)
{
    // The sign is compared with Data1 of the icon GUID, and statistics is the index given to
    // Saved. Where commandIsText is false, GetText must not give the command and GetKindInterface
    // must return null.
    struct Case {
        const char* name;
        uint32_t ctrlID;
        uint32_t itemID;
        uint32_t sign;
        int statistics;
        bool commandIsText;
    };
    // In these rows the statistics number is the item ID plus one, for example 6 and 7 for the
    // label.
    const Case cases[] = {
        {"label", PLVCTRLID_LABEL, 6, 0x03, 7, true},
        {"bookmark", PLVCTRLID_BOOKMARK, 7, 0x09, 8, false},
        {"comment", PLVCTRLID_COMMENT, 8, 0x04, 9, true},
        {"hyperlink", PLVCTRLID_HYPERLINK, 9, 0x02, 10, true},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        const PLVCTRLINFO* info = PLVCTRLINFO::_Lookup(row.ctrlID);
        ASSERT_NE(info, nullptr);
        std::unique_ptr<CPlvCtrl> made(info->_Create());
        ASSERT_TRUE(made);
        auto* field = dynamic_cast<CPlvSomaField*>(made.get());
        ASSERT_NE(field, nullptr);
        EXPECT_EQ(field->_GetItemID(), row.itemID);
        EXPECT_EQ(field->_GetIconGUID().Data1, row.sign);
        ASSERT_TRUE(field->_SetText(L"saved text"));
        // Both sides are truth values, so the bookmark row passes just when its text is not
        // offered. The null test comes first because a std::wstring must not be built from a null
        // pointer.
        EXPECT_EQ(field->GetText() != nullptr && std::wstring(field->GetText()) == L"saved text", row.commandIsText);
        void* kind = field->GetKindInterface();
        EXPECT_EQ(kind != nullptr, row.commandIsText);
        const wchar_t* command = nullptr;
        // GetKindInterface returns a void pointer, so the cast has to name the very interface the
        // kind handed out. The bookmark has no branch here and its command stays null.
        if (row.ctrlID == PLVCTRLID_LABEL)
            command = static_cast<IPlvSomaLabel*>(kind)->GetCommand();
        else if (row.ctrlID == PLVCTRLID_COMMENT)
            command = static_cast<IPlvSomaComment*>(kind)->GetCommand();
        else if (row.ctrlID == PLVCTRLID_HYPERLINK)
            command = static_cast<IPlvSomaHyperlink*>(kind)->GetCommand();
        EXPECT_EQ(command != nullptr && std::wstring(command) == L"saved text", row.commandIsText);

        Document document;
        CPlvDataBlock block;
        block._SetMainCtx(&document);
        block._SetCurrentSheet(&document.sheet);
        CKwzMemFile file;
        const Bytes bytes = SavedBinary(block, file, *field);
        EXPECT_EQ(document.Saved(row.statistics), 1u);
        std::unique_ptr<CPlvCtrl> binary(info->_Create());
        auto* fromRecord = dynamic_cast<CPlvSomaField*>(binary.get());
        LoadBinary(bytes, *fromRecord);
        EXPECT_EQ(std::wstring(fromRecord->_GetText()), L"saved text");

        // A second document starts counting from zero, so the 1 expected below comes from the XML
        // save and not from the binary one.
        Document xmlDocument;
        // The writer needs the block type that takes a main context and a sheet, while the plain
        // XmlTestDoc is enough for reading back.
        XmlTestDocT<CPlvXMLBlock> out;
        out.block._SetMainCtx(&xmlDocument);
        out.block._SetCurrentSheet(&xmlDocument.sheet);
        field->_XMLArchive(out.block);
        EXPECT_EQ(xmlDocument.Saved(row.statistics), 1u);
        XmlTestDoc in(out.Out().c_str());
        std::unique_ptr<CPlvCtrl> xml(info->_Create());
        auto* fromElement = dynamic_cast<CPlvSomaField*>(xml.get());
        fromElement->_XMLArchive(in.block);
        EXPECT_EQ(std::wstring(fromElement->_GetText()), L"saved text");
    }
}

}  // namespace
