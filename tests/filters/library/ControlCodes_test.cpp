// Control codes in the names, titles, notes and labels of foreign maps and of books: each
// code of a control that carries an object, where a paragraph would take the characters
// after it for that object's address. Imported, they are dropped; in a book made by hand,
// the shown text leaves them out. Either way the book opens, saves, opens again and
// closes whole. Strings that are no paragraph text (a link's address, a sheet's title)
// keep their codes, and come back from the saved book as they went.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/book/CPlvBook.h"
#include "engine/book/CPlvSheet.h"
#include "engine/model/nerve/CPlvRootNerve.h"
#include "engine/model/soma/CPlvSomaField.h"
#include "engine/shell/services/PlvBookServices.h"
#include "engine/text/ctrl/CPlvCtrlCh.h"
#include "engine/text/ctrl/PlvCtrlKinds.h"
#include "engine/text/field/CPlvFieldParser.h"
#include "foundation/KwzPlatform.h"
#include "tests/filters/mindmanager/support/MindManagerItemChecks.h"
#include "tests/filters/mindmanager/support/MindManagerPackages.h"
#include "tests/filters/support/ImportWorld.h"
#include "tests/filters/support/MapDigest.h"
#include "tests/filters/support/PackageParts.h"
#include "tests/support/PlvTempFolder.h"

namespace {

// The codes of the controls that carry an object (bits of KWZ_CTRLMASK_OBJECT).
std::vector<uint32_t> CodesCarryingObjects()
{
    std::vector<uint32_t> codes;
    for (uint32_t code = 0; code < 32; ++code)
        if (KwzIsCtrlInMask(code, KWZ_CTRLMASK_OBJECT))
            codes.push_back(code);
    return codes;
}

// A FreeMind map of one node: its title, its note and an attribute whose name and value
// each hold the text between two of its characters.
std::string CodesFreemindMap(const std::string& code)
{
    return "<map version=\"1.0.1\"><node TEXT=\"T" + code + "itle\"><richcontent TYPE=\"NOTE\"><html><body><p>N" +
           code + "ote</p></body></html></richcontent><attribute NAME=\"o" + code + "ner\" VALUE=\"A" + code +
           "nn\"/></node></map>";
}

// An XMind package of one topic with a label.
std::string CodesXMindContent(const std::string& code)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?><xmap-content "
           "xmlns=\"urn:xmind:xmap:xmlns:content:2.0\"><sheet id=\"s1\"><topic id=\"root\"><title>Signs</title>"
           "<labels><label>r" +
           code + "ed</label></labels></topic><title>One</title></sheet></xmap-content>";
}

// A FreeMind map of one node whose hyperlink's address holds the code.
std::string CodeInLinkMap(const std::string& code)
{
    return "<map version=\"1.0.1\"><node TEXT=\"Link\" LINK=\"http://example.org/a" + code + "b\"/></map>";
}

// An XMind package's content of one sheet whose title holds the code.
std::string CodeInSheetTitle(const std::string& code)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?><xmap-content "
           "xmlns=\"urn:xmind:xmap:xmlns:content:2.0\"><sheet id=\"s1\"><topic id=\"root\"><title>Root</title>"
           "</topic><title>On" +
           code + "e</title></sheet></xmap-content>";
}

// A MindManager document whose central topic's task names a resource holding the code.
std::string CodeInTaskResource(const std::string& code)
{
    return MmDocument("<ap:Text PlainText=\"Task\"/><ap:Task Resources=\"An" + code + "n\"/>");
}

// The address of the hyperlink of each topic of the book, the first sheet's title before
// them.
std::wstring TitleAndAddresses(CPlvBook* book)
{
    uint32_t cursor = book->_EnumSheet();
    CPlvSheet* sheet = book->_NextSheet(cursor);
    if (sheet == nullptr)
        return {};
    std::wstring found = sheet->_GetTitle();
    CPlvNeuronTreeT& tree = sheet->_GetRootNerve()->_GetTree();
    for (auto it = ++tree.pre_order_begin(); it != tree.pre_order_end(); ++it) {
        auto* link = dynamic_cast<CPlvSomaField*>((*it)->_GetSoma(PLVCTRLID_HYPERLINK));
        uint32_t type = 0;
        int32_t absolute = 0;
        CKwzStringW address;
        CKwzStringW subject;
        CKwzStringW text;
        if (link != nullptr && link->_GetText() != nullptr &&
            CPlvFieldParser::_ParseHyperlink(link->_GetText(), type, absolute, address, subject, text))
            found += L"|" + std::wstring(static_cast<const wchar_t*>(address));
    }
    return found;
}

std::string Replaced(std::string text, const std::string& from, const std::string& to)
{
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

class ControlCodesTest : public ::testing::Test {
protected:
    ControlCodesTest()
    {
        world.host.strings["PV_DOCGROUP_IDS_EMPTY_SHEET_NAME"] = L"Imported";
        world.host.strings["PV_DOCGROUP_IDS_XMIND_UNKNOWN_TEXTMARKER_GROUPNAME"] = L"Labels";
    }
    ~ControlCodesTest() override
    {
        for (uint32_t id : m_opened)
            EXPECT_EQ(PlvCloseBook(id), KWZ_S_OK);
    }

    // The file opened through the filter as the host opens it; null when refused.
    CPlvBook* Open(const std::wstring& path, const wchar_t* filter)
    {
        uint32_t id = 0;
        if (PlvOpenBook(path.c_str(), &id, filter, false) != KWZ_S_OK)
            return nullptr;
        m_opened.push_back(id);
        return dynamic_cast<CPlvBook*>(world.world.books.GetBook(id));
    }
    // The book's digest, after checking that its saved form opens again with the same
    // digest, and closes.
    std::wstring Digest(CPlvBook* book)
    {
        const std::wstring digest = MapDigest(book);
        const std::wstring saved = world.Path("saved.qdm");
        EXPECT_TRUE(world.world.Save(book, saved));
        CPlvBook* again = Open(saved, L"QDM");
        EXPECT_NE(again, nullptr);
        if (again != nullptr) {
            EXPECT_EQ(MapDigest(again), digest);
        }
        return digest;
    }

    ImportWorld world;

private:
    std::vector<uint32_t> m_opened;
};

TEST_F(ControlCodesTest, ImportersDropThemFromNamesTitlesNotesAndLabels)
{
    for (const uint32_t code : CodesCarryingObjects()) {
        SCOPED_TRACE("code " + std::to_string(code));
        const std::string raw(1, static_cast<char>(code));
        CPlvBook* map = Open(world.Write("codes.mm", CodesFreemindMap(raw)), L"FREEMIND");
        ASSERT_NE(map, nullptr);
        // The note is HTML, where a form feed is white space.
        const std::wstring note = code == 12 ? L"N ote" : L"Note";
        EXPECT_EQ(Digest(map), L"sheet \"Imported\"\n0 \"Title\" [#so4 \"oner : Ann\"] [#so: \"" + note + L"\"]\n");

        const std::wstring package = world.Path("codes.xmind");
        ASSERT_TRUE(PackParts(package, {{L"content.xml", CodesXMindContent(raw)}}));
        CPlvBook* labelled = Open(package, L"XMIND");
        ASSERT_NE(labelled, nullptr);
        EXPECT_EQ(Digest(labelled), L"sheet \"One\"\n0 \"Signs\" [#so4 \"Labels : red\"]\n");
    }
}

TEST_F(ControlCodesTest, ABookMadeByHandShowsItsNamesWithoutThem)
{
    // A book the program wrote, its texts then given the code where it never writes one:
    // in the names of a sign group and its sign, which a topic shows, in a title and in a
    // note.
    const std::string mark = "@@";
    CPlvBook* clean = Open(world.Write("clean.mm", CodesFreemindMap(mark)), L"FREEMIND");
    ASSERT_NE(clean, nullptr);
    const std::wstring written = world.Path("clean.qdm");
    ASSERT_TRUE(world.world.Save(clean, written));
    const std::string part = DocumentWorld::Entry(written, L"map/maps/map1.xml");
    for (const char* text : {"m:name=\"o@@ner\"", "m:name=\"A@@nn\"", ">T@@itle<", ">N@@ote<"})
        ASSERT_NE(part.find(text), std::string::npos) << text;
    for (const uint32_t code : CodesCarryingObjects()) {
        SCOPED_TRACE("code " + std::to_string(code));
        const std::string crafted = Replaced(part, mark, "&#" + std::to_string(code) + ";");
        const std::wstring path = world.Path("crafted.qdm");
        ASSERT_TRUE(DocumentWorld::Rewrite(written, path, {}, {{L"map/maps/map1.xml", crafted}}));
        CPlvBook* book = Open(path, L"QDM");
        ASSERT_NE(book, nullptr);
        EXPECT_EQ(Digest(book), L"sheet \"Imported\"\n0 \"Title\" [#so4 \"oner : Ann\"] [#so: \"Note\"]\n");
    }
}

TEST_F(ControlCodesTest, AddressesTitlesAndTaskNamesComeBackFromTheSavedBook)
{
    // A link's address and a sheet's title keep the code; a task's resource is a sign,
    // whose name drops it. Each comes back from the saved book as the import made it.
    MmThemeWithBuiltInGroups(world);
    struct Case {
        const char* name;
        std::wstring file;
        const wchar_t* filter;
        std::wstring titleAndAddresses;
        std::wstring digest;
    };
    for (const uint32_t code : CodesCarryingObjects()) {
        SCOPED_TRACE("code " + std::to_string(code));
        const std::string raw(1, static_cast<char>(code));
        const std::wstring kept(1, static_cast<wchar_t>(code));
        const std::wstring xmind = world.Path("title.xmind");
        ASSERT_TRUE(PackParts(xmind, {{L"content.xml", CodeInSheetTitle(raw)}}));
        const std::wstring mindManager = world.Path("task.mmap");
        ASSERT_TRUE(PackParts(mindManager, MmParts(CodeInTaskResource(raw))));
        const Case cases[] = {
            {"FreeMind link", world.Write("link.mm", CodeInLinkMap(raw)), L"FREEMIND",
             L"Imported|http://example.org/a" + kept + L"b", L"sheet \"Imported\"\n0 \"Link\" [#so9]\n"},
            {"XMind sheet title", xmind, L"XMIND", L"On" + kept + L"e", L"sheet \"On" + kept + L"e\"\n0 \"Root\"\n"},
            {"MindManager task resource", mindManager, L"MINDMANAGER", L"Imported",
             L"sheet \"Imported\"\n0 \"Task\" [#so5 \"Built in : Ann\"]\n"},
        };
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name);
            CPlvBook* book = Open(c.file, c.filter);
            ASSERT_NE(book, nullptr);
            EXPECT_EQ(TitleAndAddresses(book), c.titleAndAddresses);
            EXPECT_EQ(Digest(book), c.digest);
            CPlvBook* again = Open(world.Path("saved.qdm"), L"QDM");
            ASSERT_NE(again, nullptr);
            EXPECT_EQ(TitleAndAddresses(again), c.titleAndAddresses);
        }
    }
}

TEST_F(ControlCodesTest, TheFilesThatOnceChoseAPointerOpenAndClose)
{
    // A FreeMind map whose attribute name holds a form feed, and the book it made: the
    // book stores the name and showed it, code and all, at every open.
    const std::filesystem::path corpora = PlvSourceTree() / "fuzz";
    const std::string map =
        PlvReadText(corpora / "filters_freemind_map/corpus/attribute-name-holding-a-control-code.mm");
    CPlvBook* imported = Open(world.Write("found.mm", map), L"FREEMIND");
    ASSERT_NE(imported, nullptr);
    EXPECT_EQ(Digest(imported), L"sheet \"Imported\"\n0 \"\" [#so4 \"oner : Ann\"]\n");
    const std::string book = PlvReadText(corpora / "files_package/corpus/sign-group-name-holding-a-control-code.qdm");
    CPlvBook* opened = Open(world.Write("found.qdm", book), L"QDM");
    ASSERT_NE(opened, nullptr);
    EXPECT_EQ(Digest(opened), L"sheet \"T\"\n0 \"\" [#so4 \"oner : Ann\"]\n");
}

}  // namespace
