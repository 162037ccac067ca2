/*
 * Tests a registry kept in an XML file, from the splitting of key paths to the exact UTF-16 text
 * on disk. Open walks or creates the key's elements in memory, the setters and deletions change
 * that tree, and Save or the destructor writes it out if something is pending. Many tests
 * therefore put a registry in an inner block and look at the file after it closes. The file's
 * folder comes from the ProgramInfo path variable, which the fixture points at a temporary folder.
 * A file that could not be read properly is never replaced.
 */
#include "params/registry/XMLRegistry.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "foundation/KwzPathVar.h"
#include "tests/params/support/ParamsTempFolder.h"
#include "tests/support/PlvTempFolder.h"

using CommonMain::XMLRegistry;
namespace fs = std::filesystem;

namespace {

// Keys carry IsKey="TRUE" and values do not, which is how the two are told apart. The text starts
// with a line break and has none at its end, and the comparisons are exact.
const std::wstring kFontsFile =
    L"\n<XMLRegistry>"
    L"\n\t<PLV IsKey=\"TRUE\" >"
    L"\n\t\t<PLVFonts IsKey=\"TRUE\" >"
    L"\n\t\t\t<PLVFontsMRU IsKey=\"TRUE\" >"
    L"\n\t\t\t\t<Name>A&amp;B</Name>"
    L"\n\t\t\t</PLVFontsMRU>"
    L"\n\t\t</PLVFonts>"
    L"\n\t</PLV>"
    L"\n</XMLRegistry>";

// The path variable outlives a registry object, so it is released before each test, to drop an
// earlier binding, and again afterwards, so that later code does not find a folder that has been
// removed.
class XMLRegistryTest : public ParamsTempFolder {
protected:
    void SetUp() override
    {
        m_file = m_temp / "XMLRegistry.xml";
        _IntSystemReleasePath();
        ASSERT_TRUE(_IntAddPathVar(L"ProgramInfo", m_temp.Path().wstring().c_str()));
    }
    void TearDown() override { _IntSystemReleasePath(); }

    fs::path m_file;
};

}  // namespace

// An element's name is the joined text of all path parts down to it, without the separators. An
// empty part adds no letters but still makes a level: a trailing backslash repeats the last name,
// and a leading one gives an empty first name.
TEST(XMLRegistryKeyPath, ElementNamesAccumulate)
{
    struct Case {
        const wchar_t* path;
        std::vector<std::wstring> names;
    };
    const Case cases[] = {
        {L"PLV\\Fonts\\MRU", {L"PLV", L"PLVFonts", L"PLVFontsMRU"}},
        {L"A\\B\\", {L"A", L"AB", L"AB"}},
        {L"A\\\\B", {L"A", L"A", L"AB"}},
        {L"\\A", {L"", L"A"}},
        {L"", {}},
        {nullptr, {}},
    };
    for (const Case& c : cases) {
        std::vector<std::wstring> names;
        for (const CKwzStringW& name : XMLRegistry::SplitKeyPath(c.path))
            names.emplace_back(name);
        EXPECT_EQ(names, c.names) << (c.path != nullptr ? c.path : L"(null)");
    }
    const std::wstring longPath = std::wstring(300, L'x') + L"\\y";
    const auto names = XMLRegistry::SplitKeyPath(longPath.c_str());
    ASSERT_EQ(names.size(), 2u);
    // The full name would have 301 letters, 300 from the first part and one from the second. Names
    // are cut at 256.
    EXPECT_EQ(names[1].GetLength(), 256);
}

TEST_F(XMLRegistryTest, NewFileHasTheKeyElementsAndReadsBack)
{
    {
        // There is no call to Save here. The file compared below is written when the registry goes
        // out of scope.
        XMLRegistry registry(L"PLV\\Fonts\\MRU", XMLRegistry::kSystem);
        EXPECT_TRUE(registry.SetString(L"Name", L"A&B"));
    }
    EXPECT_EQ(PlvReadFile(m_file), Utf16(kFontsFile));
    {
        XMLRegistry registry;
        ASSERT_TRUE(registry.Open(L"PLV\\Fonts\\MRU", XMLRegistry::kSystem));
        std::wstring name;
        EXPECT_TRUE(registry.QueryString(L"Name", name));
        EXPECT_EQ(name, L"A&B");
        // Adding key elements on opening does not count as a change, so the destructor leaves the
        // file as it is.
        ASSERT_TRUE(registry.Open(L"PLV\\Other", XMLRegistry::kSystem));  // creates a key in memory only
    }
    EXPECT_EQ(PlvReadFile(m_file), Utf16(kFontsFile));
    // One more change and save after another: no blank lines gather before end tags.
    for (int cycle = 0; cycle < 2; ++cycle) {
        // Each round reads the file the round before it wrote, so any whitespace added by one save
        // would pile up. The second round also replaces the value 0 with 1 in place.
        XMLRegistry registry(L"PLV\\Fonts\\MRU", XMLRegistry::kSystem);
        EXPECT_TRUE(registry.SetInt(L"Count", cycle));
        EXPECT_TRUE(registry.Save());
    }
    std::wstring expected = kFontsFile;
    // The new value goes behind the existing Name, right before the end tag of its key.
    expected.insert(expected.find(L"\n\t\t\t</PLVFontsMRU>"), L"\n\t\t\t\t<Count>1</Count>");
    EXPECT_EQ(PlvReadFile(m_file), Utf16(expected));
}

TEST_F(XMLRegistryTest, OpeningWithoutChangesWritesNothing)
{
    {
        XMLRegistry registry(L"PLV\\HyperLink\\Setting", XMLRegistry::kSystem);
        // The 7 shows that a failed query leaves the caller's default alone.
        int type = 7;
        EXPECT_FALSE(registry.QueryInt(L"fonttype", type));
        EXPECT_EQ(type, 7);
    }
    EXPECT_FALSE(fs::exists(m_file));
}

// Values are stored as text whatever type they were set with, so they can be read back as another
// type, and each query decides how to convert.
TEST_F(XMLRegistryTest, TypedValues)
{
    XMLRegistry registry(L"PLV\\HyperLink\\Setting", XMLRegistry::kSystem);
    ASSERT_TRUE(registry.SetInt(L"fonttype", -5));
    ASSERT_TRUE(registry.SetShort(L"short", -2));
    // This number has bits above the low 32 and so needs an unsigned long of 64 bits.
    ASSERT_TRUE(registry.SetULong(L"openedcolor", 0xff0000ff800080UL));
    ASSERT_TRUE(registry.SetString(L"fontname", L"Dejavu <Sans>"));
    ASSERT_TRUE(registry.SetString(L"empty", L""));
    ASSERT_TRUE(registry.SetString(L"digits", L"12abc"));
    ASSERT_TRUE(registry.SetString(L"letters", L"abc"));
    ASSERT_TRUE(registry.SetInt(L"fonttype", 3));  // replaces

    int number = 0;
    EXPECT_TRUE(registry.QueryInt(L"fonttype", number));
    EXPECT_EQ(number, 3);
    EXPECT_TRUE(registry.QueryInt(L"digits", number));
    EXPECT_EQ(number, 12);
    // Text without a leading number still counts as found and gives 0. A false result from
    // QueryInt means there is no such value, not that it is malformed.
    EXPECT_TRUE(registry.QueryInt(L"letters", number));
    EXPECT_EQ(number, 0);
    short small = 0;
    EXPECT_TRUE(registry.QueryShort(L"short", small));
    EXPECT_EQ(small, -2);
    std::wstring text;
    EXPECT_TRUE(registry.QueryString(L"short", text));
    // -2 is stored as 65536 - 2, and QueryShort turns it back into -2.
    EXPECT_EQ(text, L"65534");  // stored as unsigned 16 bits
    unsigned long colour = 0;
    EXPECT_TRUE(registry.QueryULong(L"openedcolor", colour));
    EXPECT_EQ(colour, 0xff0000ff800080UL);

    text = L"kept";
    // This overload gives the same answer for an empty text and for a missing value, and both keep
    // the caller's string. The buffer overload tells them apart: it succeeds for the empty one, as
    // the end of this test shows.
    EXPECT_FALSE(registry.QueryString(L"empty", text));
    EXPECT_FALSE(registry.QueryString(L"missing", text));
    EXPECT_EQ(text, L"kept");
    wchar_t five[5] = L"old";
    // The capacity includes the terminator. "3" does not fit 1 place, and "12345" does not fit 5,
    // while "1234" just does.
    EXPECT_FALSE(registry.QueryString(L"fonttype", five, 1));
    EXPECT_TRUE(registry.QueryString(L"letters", five, 5));
    EXPECT_STREQ(five, L"abc");
    ASSERT_TRUE(registry.SetString(L"five", L"12345"));
    EXPECT_FALSE(registry.QueryString(L"five", five, 5));
    ASSERT_TRUE(registry.SetString(L"four", L"1234"));
    EXPECT_TRUE(registry.QueryString(L"four", five, 5));
    EXPECT_STREQ(five, L"1234");
    // The first registry is still alive when the second opens the file, so the changes have to be
    // saved by hand first.
    EXPECT_TRUE(registry.Save());

    XMLRegistry again(L"PLV\\HyperLink\\Setting", XMLRegistry::kSystem);
    EXPECT_TRUE(again.QueryString(L"fontname", text));
    EXPECT_EQ(text, L"Dejavu <Sans>");
    EXPECT_TRUE(again.QueryString(L"empty", five, 5));  // present, with an empty text
    EXPECT_STREQ(five, L"");
}

TEST_F(XMLRegistryTest, BinaryValuesAreBase64)
{
    std::vector<uint8_t> bytes(100);
    // The factor is odd, so no byte repeats within the 100 and a shifted or lost block would be
    // noticed.
    for (size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<uint8_t>(i * 37 + 11);
    {
        XMLRegistry registry(L"PLV\\Fonts\\MRU", XMLRegistry::kSystem);
        ASSERT_TRUE(registry.SetBinary(L"Font0001:0", bytes.data(), 100));
        std::wstring text;
        ASSERT_TRUE(registry.QueryString(L"Font0001:0", text));
        // 100 bytes make 34 groups of three, the last one padded, and 34 * 4 = 136 characters. The
        // lines hold 72 and 64 of them.
        EXPECT_EQ(text.size(), 137u);  // 136 characters and a line feed after the 72nd
        EXPECT_EQ(text.find(L'\n'), 72u);
    }
    XMLRegistry registry(L"PLV\\Fonts\\MRU", XMLRegistry::kSystem);
    std::vector<uint8_t> out(100);
    int count = -1;
    EXPECT_TRUE(registry.QueryBinary(L"Font0001:0", out.data(), 100, count));
    EXPECT_EQ(count, 100);
    EXPECT_EQ(out, bytes);

    std::vector<uint8_t> small(99, 0xAA);
    EXPECT_FALSE(registry.QueryBinary(L"Font0001:0", small.data(), 99, count));  // does not fit
    EXPECT_EQ(count, 0);
    // Nothing is written to a buffer that is too small, not even the part that would fit.
    EXPECT_EQ(small, std::vector<uint8_t>(99, 0xAA));

    uint8_t* allocated = nullptr;
    // This overload allocates the buffer itself. The caller owns it and has to release it with
    // free.
    EXPECT_TRUE(registry.QueryBinary(L"Font0001:0", &allocated, count));
    ASSERT_NE(allocated, nullptr);
    EXPECT_EQ(std::vector<uint8_t>(allocated, allocated + count), bytes);
    std::free(allocated);

    ASSERT_TRUE(registry.SetString(L"text", L"not base64 \u00e9"));
    count = -1;
    EXPECT_FALSE(registry.QueryBinary(L"text", out.data(), 100, count));
    EXPECT_EQ(count, 0);
    // The count separates two kinds of failure: it is set to 0 when the value exists but cannot be
    // decoded, and keeps its -1 when there is no such value.
    count = -1;
    EXPECT_FALSE(registry.QueryBinary(L"missing", out.data(), 100, count));
    EXPECT_EQ(count, -1);
}

// Path K\V and value KV under K lead to elements of the same name and parent. The test shows that
// they stay two elements and that opening a path follows the key.
TEST_F(XMLRegistryTest, KeysAndValuesOfTheSameName)
{
    XMLRegistry registry;
    ASSERT_TRUE(registry.Open(L"K\\V", XMLRegistry::kSystem));  // key elements "K", "KV"
    ASSERT_TRUE(registry.Open(L"K", XMLRegistry::kSystem));
    ASSERT_TRUE(registry.SetString(L"KV", L"value"));  // a set never takes the key
    wchar_t text[16] = L"x";
    EXPECT_TRUE(registry.QueryString(L"KV", text, 16));  // a query takes the first child
    // The key element comes first and has no text, so the query succeeds with an empty string and
    // hides the "value" behind it.
    EXPECT_STREQ(text, L"");
    ASSERT_TRUE(registry.Open(L"K\\V", XMLRegistry::kSystem));  // the value is not walked into
    ASSERT_TRUE(registry.SetInt(L"inner", 1));
    ASSERT_TRUE(registry.Save());

    XMLRegistry again(L"K\\V", XMLRegistry::kSystem);
    int inner = 0;
    EXPECT_TRUE(again.QueryInt(L"inner", inner));
    EXPECT_EQ(inner, 1);
}

TEST_F(XMLRegistryTest, UnusableOpens)
{
    XMLRegistry registry;
    // The second argument selects the file, and numbers outside the known choices are refused. No
    // key is open afterwards, so setting, querying and deleting all fail.
    EXPECT_FALSE(registry.Open(L"PLV", 3));
    EXPECT_FALSE(registry.Open(L"PLV", -1));
    int value = 0;
    EXPECT_FALSE(registry.SetInt(L"a", 1));
    EXPECT_FALSE(registry.QueryInt(L"a", value));
    EXPECT_FALSE(registry.DeleteValue(L"a"));

    ASSERT_TRUE(registry.Open(L"PLV", XMLRegistry::kSystem));
    ASSERT_TRUE(registry.SetInt(L"a", 1));
    // The tree read from one file is never written to another.
    EXPECT_FALSE(registry.Open(L"PLV", XMLRegistry::kUser));
    // The refused open also gives up the key that was open before. The change made to "a" is still
    // pending and goes to the first file on Save.
    EXPECT_FALSE(registry.SetInt(L"b", 2));
    EXPECT_TRUE(registry.Save());
    EXPECT_FALSE(fs::exists(m_temp / "XMLUserRegistry.xml"));
    EXPECT_TRUE(fs::exists(m_file));

    // Without the path variable there is no folder for the file, and opening fails.
    _IntSystemReleasePath();
    XMLRegistry unbound;
    EXPECT_FALSE(unbound.Open(L"PLV", XMLRegistry::kSystem));
}

// Deletes values and keys, first through the open key and then by full path. A deletion that finds
// nothing returns false.
TEST_F(XMLRegistryTest, Deletions)
{
    XMLRegistry registry(L"PLV\\UserInfo", XMLRegistry::kSystem);
    ASSERT_TRUE(registry.SetString(L"$UserName", L"me"));
    ASSERT_TRUE(registry.SetString(L"$Company", L"us"));
    EXPECT_TRUE(registry.DeleteValue(L"$UserName"));
    EXPECT_FALSE(registry.DeleteValue(L"$UserName"));
    EXPECT_FALSE(registry.DeleteKey(L"PLV\\Missing"));  // creates nothing
    EXPECT_FALSE(registry.DeleteKey(L""));              // the root stays
    EXPECT_FALSE(registry.DeleteKeyValue(L"PLV\\UserInfo", L"$Nobody"));
    EXPECT_TRUE(registry.DeleteKeyValue(L"PLV\\UserInfo", L"$Company"));
    std::wstring text;
    EXPECT_FALSE(registry.QueryString(L"$Company", text));
    // Deleting an ancestor of the open key closes the key.
    EXPECT_TRUE(registry.DeleteKey(L"PLV"));
    EXPECT_FALSE(registry.QueryString(L"$Company", text));
    EXPECT_FALSE(registry.SetString(L"$Company", L"again"));
    EXPECT_TRUE(registry.Save());
    // The root element remains when its last key is gone, so the file is still a valid registry.
    EXPECT_EQ(PlvReadFile(m_file), Utf16(L"\n<XMLRegistry/>"));
}

// A file that does not parse can be opened and changed in memory, but Save refuses. The bytes are
// compared after the block, so the destructor's attempt to save is covered too.
TEST_F(XMLRegistryTest, BrokenFileIsNeverOverwritten)
{
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
    };
    // The second case is well-formed markup, but stored with one byte per character where the file
    // is expected in UTF-16. The third is proper UTF-16 without any element.
    const Case cases[] = {
        {"mismatched end tag",
         Utf16(L"\n<XMLRegistry>\n\t<PLV IsKey=\"TRUE\" >\n\t\t<A>1</A>\n\t</B>\n</XMLRegistry>")},
        {"utf-8", {'<', 'X', '>', '<', '/', 'X', '>'}},
        {"no markup", Utf16(L"settings")},
        {"cut between the halves of a pair", ParamsData("registry-cut-after-high-surrogate.xml")},
    };
    for (const Case& c : cases) {
        PlvWriteFile(m_file, c.bytes);
        {
            XMLRegistry registry(L"PLV", XMLRegistry::kSystem);
            EXPECT_TRUE(registry.SetInt(L"B", 2)) << c.name;
            EXPECT_FALSE(registry.Save()) << c.name;
        }
        EXPECT_EQ(PlvReadFile(m_file), c.bytes) << c.name;
    }
    // What did parse can still be read.
    PlvWriteFile(m_file, cases[0].bytes);
    XMLRegistry registry(L"PLV", XMLRegistry::kSystem);
    int a = 0;
    EXPECT_TRUE(registry.QueryInt(L"A", a));
    EXPECT_EQ(a, 1);
}

// A comment before the root is followed by text that opens like a CDATA section: the
// root read is the element behind it, and what is saved opens again.
TEST_F(XMLRegistryTest, FileWithTextBehindALeadingCommentSavesAndOpensAgain)
{
    PlvWriteFile(m_file, ParamsData("registry-comment-then-bang-name.xml"));
    {
        XMLRegistry registry(L"PLV", XMLRegistry::kSystem);
        ASSERT_TRUE(registry.SetInt(L"B", 2));
        ASSERT_TRUE(registry.Save());
    }
    XMLRegistry registry(L"PLV", XMLRegistry::kSystem);
    int b = 0;
    EXPECT_TRUE(registry.QueryInt(L"B", b));
    EXPECT_EQ(b, 2);
    // The root is accepted whatever its name, and it does not count as the key. The path PLV is
    // looked up below it, which is why a second PLV element appears inside the first.
    EXPECT_EQ(PlvReadFile(m_file), Utf16(L"\n<PLV IsKey=\"TRUE\" >\n\t<v>1</v>\n\t<PLV IsKey=\"TRUE\" >"
                                         L"\n\t\t<B>2</B>\n\t</PLV>\n</PLV>"));
}

// A file of zero bytes holds nothing that could be lost, so it is treated as new and not as
// broken.
TEST_F(XMLRegistryTest, EmptyFileIsReplaced)
{
    PlvWriteFile(m_file, {});
    {
        XMLRegistry registry(L"PLV", XMLRegistry::kSystem);
        EXPECT_TRUE(registry.SetInt(L"B", 2));
    }
    EXPECT_EQ(PlvReadFile(m_file),
              Utf16(L"\n<XMLRegistry>\n\t<PLV IsKey=\"TRUE\" >\n\t\t<B>2</B>\n\t</PLV>\n</XMLRegistry>"));
}

TEST_F(XMLRegistryTest, WriteFailureIsReportedAndKeepsTheChange)
{
    _IntSystemReleasePath();
    ASSERT_TRUE(_IntAddPathVar(L"ProgramInfo", (m_temp / "missing").wstring().c_str()));
    // Opening succeeds although the folder does not exist, because no file is needed until
    // something is saved. Save does not create the folder.
    XMLRegistry registry(L"PLV", XMLRegistry::kSystem);
    ASSERT_TRUE(registry.SetInt(L"B", 2));
    EXPECT_FALSE(registry.Save());
    fs::create_directory(m_temp / "missing");
    EXPECT_TRUE(registry.Save());  // still pending, so a later save writes it
    EXPECT_TRUE(fs::exists(m_temp / "missing" / "XMLRegistry.xml"));
}
