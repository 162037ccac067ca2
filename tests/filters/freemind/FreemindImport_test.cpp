// The map importer through the real filter manager: each hand-written fixture opened as
// a new book, compared by its digest, saved as a document and read back the same.
#include "filters/freemind/FreemindImport.h"

#include <gtest/gtest.h>

#include <cwchar>
#include <string>
#include <vector>

#include "drawing/IPresentShape.h"
#include "engine/book/CPlvSheet.h"
#include "engine/model/nerve/CPlvRootNerve.h"
#include "engine/model/neuron/CPlvNeuron.h"
#include "engine/model/soma/CPlvSoma.h"
#include "engine/model/soma/CPlvSomaComponent.h"
#include "engine/model/soma/CPlvSomaField.h"
#include "engine/model/soma/CPlvSomaPicture.h"
#include "engine/model/soma/CPlvSomaRelationship.h"
#include "engine/shell/PlvLoadString.h"
#include "engine/shell/services/PlvBookServices.h"
#include "engine/text/char/CPlvCharShape.h"
#include "engine/text/char/CPlvCharShapeCtx.h"
#include "engine/text/ctrl/PlvCtrlKinds.h"
#include "engine/text/list/CPlvList.h"
#include "engine/text/para/CKwzPara.h"
#include "engine/text/para/CPlvParaShape.h"
#include "engine/text/para/CPlvParaShapeCtx.h"
#include "engine/undo/IPlvUndoManager.h"
#include "filters/library/CImportLimits.h"
#include "filters/library/PlvDocGroupTexts.h"
#include "foundation/CKwzRect.h"
#include "foundation/KwzPlatform.h"
#include "params/PlvHostIds.h"
#include "tests/filters/support/ImportWorld.h"
#include "tests/filters/support/MapDigest.h"
#include "tests/filters/support/SmallPicture.h"

namespace {

// The first topic of the book's first sheet whose text is the text.
CPlvNeuron* FindTopic(CPlvBook* book, const std::wstring& text)
{
    uint32_t cursor = book->_EnumSheet();
    CPlvSheet* sheet = book->_NextSheet(cursor);
    CPlvNeuronTreeT& tree = sheet->_GetRootNerve()->_GetTree();
    for (auto it = ++tree.pre_order_begin(); it != tree.pre_order_end(); ++it)
        if (TopicText(*it) == text)
            return *it;
    return nullptr;
}

// The character format stored for the character at the index of the paragraph of the
// topic's text, as "B" bold, "I" italic and "h" height, then "a" and the paragraph's
// alignment when it has one.
std::wstring FormatOf(CPlvBook* book, const std::wstring& text, int paragraph, uint32_t index)
{
    CPlvNeuron* topic = FindTopic(book, text);
    if (topic == nullptr)
        return L"(no topic)";
    CKwzPara* para = topic->_GetMainTextList()->_GetHeadPara();
    for (int i = 0; i < paragraph && para != nullptr; ++i)
        para = para->_GetNext();
    if (para == nullptr)
        return L"(no paragraph)";
    const auto* chars = static_cast<const CPlvCharShape*>(para->_GetCharShape(index));
    if (chars == nullptr)
        return L"(no shape)";
    std::wstring out;
    if (chars->_GetBold())
        out += L"B";
    if (chars->_GetItalic())
        out += L"I";
    out += L"h" + std::to_wstring(chars->_GetHeight());
    CKwzParameterSet shape(KwzCreateParameterSet(PLVSET_PARA_SHAPE), false);
    if (para->_GetParaShape() != nullptr)
        para->_GetParaShape()->_FillParameterSet(shape.GetInterface());
    if (shape.GetUInt(PLV_PSP_ALIGNTYPE) != 0)
        out += L"a" + std::to_wstring(shape.GetUInt(PLV_PSP_ALIGNTYPE));
    return out;
}

std::filesystem::path Fixture(const std::string& name)
{
    return PlvSourceTree() / "tests/filters/freemind/fixtures" / name;
}

// Where a colour of the map can land on a topic.
enum class Paint { TopicFill, TopicLine, BranchLine, CloudFill, CloudLine };
const wchar_t* const kPaintNames[] = {L"topic fill", L"topic line", L"branch line", L"cloud fill", L"cloud line"};

// The shape the part is drawn with: the topic's own (0), its branch line (1) or its
// first boundary's.
IPresentShape* ShapeOf(CPlvNeuron* topic, Paint part)
{
    if (part == Paint::TopicFill || part == Paint::TopicLine)
        return topic->_GetPresentShape(0);
    if (part == Paint::BranchLine)
        return topic->_GetPresentShape(1);
    CPlvSomaComponent* cloud = topic->_GetSoma(PLVCTRLID_BOUNDARY);
    CPlvSoma* item = cloud != nullptr ? cloud->_GetSoma() : nullptr;
    return item != nullptr ? item->_GetPresentShape() : nullptr;
}

// The part's fill as "kind:packed colour" in hex; "(none)" when the part is missing.
std::wstring PaintOf(CPlvNeuron* topic, Paint part)
{
    IPresentShape* shape = topic != nullptr ? ShapeOf(topic, part) : nullptr;
    IPresentFill* fill = nullptr;
    if (shape != nullptr && (part == Paint::TopicFill || part == Paint::CloudFill))
        fill = shape->GetFill();
    else if (shape != nullptr && shape->GetLine() != nullptr)
        fill = shape->GetLine()->GetFill();
    if (fill == nullptr)
        return L"(none)";
    wchar_t text[32] = {};
    std::swprintf(text, 32, L"%u:%016llX", static_cast<unsigned>(fill->GetFillType()),
                  static_cast<unsigned long long>(fill->GetColor()));
    return text;
}

class FreemindImportTest : public ::testing::Test {
protected:
    FreemindImportTest() { world.host.strings["PV_DOCGROUP_IDS_EMPTY_SHEET_NAME"] = L"Imported"; }
    ~FreemindImportTest() override
    {
        for (uint32_t id : opened)
            PlvCloseBook(id);
    }
    std::wstring Picture(const std::string& name) { return world.Write(name, SmallPng()); }

    CPlvBook* Book(uint32_t id) { return dynamic_cast<CPlvBook*>(world.world.books.GetBook(id)); }
    std::wstring Copy(const std::string& name) { return world.Write(name, PlvReadText(Fixture(name))); }
    // The book the file opens into as the host opens it; null when the open fails.
    CPlvBook* Open(const std::wstring& path)
    {
        uint32_t id = 0;
        if (PlvOpenBook(path.c_str(), &id, L"FREEMIND", false) != KWZ_S_OK)
            return nullptr;
        opened.push_back(id);
        return Book(id);
    }
    // The digest of the fixture's import, checked against the book saved and read back.
    std::wstring Imported(const std::string& name, CPlvBook** keep = nullptr) { return ImportedFrom(Copy(name), keep); }
    std::wstring ImportedFrom(const std::wstring& path, CPlvBook** keep = nullptr)
    {
        CPlvBook* book = Open(path);
        if (book == nullptr)
            return L"(not opened)";
        const std::wstring digest = MapDigest(book);
        uint32_t cursor = book->_EnumSheet();
        while (CPlvSheet* sheet = book->_NextSheet(cursor)) {
            EXPECT_EQ(sheet->GetUndoManager()->GetSuspendCount(), 0);
            EXPECT_TRUE(sheet->GetUndoManager()->IsUndoEmpty());
        }
        const std::wstring saved = world.Path("saved.qdm");
        EXPECT_TRUE(world.world.Save(book, saved));
        CPlvBook* reopened = world.NewBook(0);
        EXPECT_TRUE(world.world.Load(reopened, saved));
        EXPECT_EQ(MapDigest(reopened), digest) << std::filesystem::path(path).filename();
        if (keep != nullptr)
            *keep = reopened;
        else
            reopened->Release();
        return digest;
    }

    ImportWorld world;
    std::vector<uint32_t> opened;
};

TEST_F(FreemindImportTest, TheTreeOfTheFirstNodeWithItsTexts)
{
    world.host.strings["PV_DOCGROUP_IDS_FREEMIND_ENCRYPTEDNODE_DESC"] = L" [locked]";
    // The encrypted node's text follows its own, and its children are not read; the
    // second node of the map is not read.
    EXPECT_EQ(Imported("tree.mm"),
              L"sheet \"Imported\"\n0 \"Holiday\"\n  0 \"Travel\"\n    0 \"Train\"\n"
              L"    0 \"Ferry\"\n  0 \"Packing\"\n    0 \"Boots\"\n    0 \"Tent\"\n"
              L"  0 \"Secrets [locked]\"\n");
}

TEST_F(FreemindImportTest, NodeTextPlainFormattedAndRichWithNotes)
{
    // Rich text gives a paragraph per entry and no empty one after the last; a note
    // keeps its text and drops its picture; a list and a table give a line per item;
    // a "richcontent" whose type differs in case is not read.
    CPlvBook* back = nullptr;
    EXPECT_EQ(Imported("text.mm", &back),
              L"sheet \"Imported\"\n0 \"Styles\"\n  0 \"Big bold\"\n  0 \"Still italic\"\n"
              L"  0 \"First|Second slanted part|Twelve eleven twelve\"\n"
              L"  0 \"With a note\" [#so: \"Note text|line two\"]\n  0 \"one|two||cell\"\n"
              L"  0 \"kept\"\n");
    // Checked in the book read back from the document.
    EXPECT_EQ(FormatOf(back, L"Styles", 0, 0), L"h1000");
    EXPECT_EQ(FormatOf(back, L"Big bold", 0, 0), L"Bh1400");
    // Only the presence of "ITALIC" counts.
    EXPECT_EQ(FormatOf(back, L"Still italic", 0, 0), L"Ih1000");
    const std::wstring rich = L"First|Second slanted part|Twelve eleven twelve";
    struct Place {
        int paragraph;
        uint32_t index;
        const wchar_t* format;
    };
    for (const Place& place :
         {Place{0, 0, L"h1000"}, Place{1, 0, L"h1000a2"}, Place{1, 6, L"h1000a2"}, Place{1, 7, L"Ih1000a2"},
          Place{1, 15, L"h1000a2"}, Place{2, 0, L"h1200"}, Place{2, 7, L"h1100"}, Place{2, 14, L"h1200"}})
        EXPECT_EQ(FormatOf(back, rich, place.paragraph, place.index), place.format)
            << place.paragraph << ":" << place.index;
    back->Release();
}

}  // namespace

namespace {

// The description of the topic's hyperlink; empty without one.
std::wstring LinkOf(CPlvBook* book, const std::wstring& text)
{
    CPlvNeuron* topic = FindTopic(book, text);
    auto* field = topic != nullptr ? dynamic_cast<CPlvSomaField*>(topic->_GetSoma(PLVCTRLID_HYPERLINK)) : nullptr;
    return field != nullptr && field->_GetText() != nullptr ? field->_GetText() : L"";
}

bool Holds(const std::wstring& text, const std::wstring& part)
{
    return text.find(part) != std::wstring::npos;
}

TEST_F(FreemindImportTest, RichTextReadsAsItsAuthorWroteIt)
{
    // Pretty-printed XHTML keeps the blanks between words and shows no line breaks or
    // indentation; a link shows its words and becomes the topic's hyperlink unless the
    // node has its own; a title written as HTML is read as HTML.
    CPlvBook* back = nullptr;
    EXPECT_EQ(Imported("written.mm", &back),
              L"sheet \"Imported\"\n0 \"A formatted title\"\n"
              L"  0 \"note with links\" [#so9] [#so: \"Text with http://www.example.org in-line hyperlink(s)|"
              L"links to Tutorial and Documentation\"]\n"
              L"  0 \"own link kept\" [#so9]\n  0 \"upper case\"\n  0 \"<b>not html</b>\"\n  0 \"icons\"\n");
    EXPECT_EQ(FormatOf(back, L"A formatted title", 0, 0), L"h1000");
    EXPECT_EQ(FormatOf(back, L"A formatted title", 0, 2), L"Bh1000");
    EXPECT_EQ(FormatOf(back, L"A formatted title", 0, 12), L"h1000");
    const std::wstring noted = LinkOf(back, L"note with links");
    EXPECT_TRUE(Holds(noted, L"<type>web</type>") && Holds(noted, L"<link>http://www.example.org</link>")) << noted;
    const std::wstring own = LinkOf(back, L"own link kept");
    EXPECT_TRUE(Holds(own, L"<link>http://own.example.org/</link>")) << own;
    back->Release();
}

TEST_F(FreemindImportTest, RichTextKeepsTheWordsOfEveryElement)
{
    // The forms other editors write: every element's words reach the topic, each block
    // on its own line, and text written to keep its blanks keeps them.
    struct Case {
        const char* name;
        std::string html;
        std::wstring text;
    };
    const std::vector<Case> cases = {
        {"a paragraph in a list item", "<body><ul><li><p>p in li</p></li></ul></body>", L"p in li"},
        {"a link in a list item", "<body><ul><li><a href=\"#x\">link text</a> after</li></ul></body>",
         L"link text after"},
        {"a span in a paragraph", "<body><p>a <span>span text</span> b</p></body>", L"a span text b"},
        {"a div", "<body><div>in a div</div><div>and another</div></body>", L"in a div|and another"},
        {"names in capitals", "<BODY><P>upper <B>case</B></P></BODY>", L"upper case"},
        {"a pre", "<body><pre>\n  two  blanks\n\ta tab</pre></body>", L"  two  blanks|\\ta tab"},
        {"white-space pre", "<body><p style=\"white-space: pre\">a   b</p></body>", L"a   b"},
    };
    for (const Case& c : cases) {
        const std::string map = "<map version=\"1.0.1\"><node><richcontent TYPE=\"NODE\"><html><head/>" + c.html +
                                "</html></richcontent></node></map>";
        EXPECT_EQ(ImportedFrom(world.Write("rich.mm", map)), L"sheet \"Imported\"\n0 \"" + c.text + L"\"\n") << c.name;
    }
}

TEST_F(FreemindImportTest, LineEndsOfATitleWrittenAsHtmlEndItsLines)
{
    // The map's reader gives a title's "&#13;" as a CR; the HTML read from the title
    // takes it, alone or before a LF, for one line end, as a file's own are read.
    for (const std::string end : {"&#13;", "&#13;&#10;", "&#10;"}) {
        const std::string map = "<map version=\"1.0.1\"><node TEXT=\"&lt;html&gt;&lt;body&gt;&lt;pre&gt;one" + end +
                                "two&lt;/pre&gt;&lt;/body&gt;&lt;/html&gt;\"/></map>";
        EXPECT_EQ(ImportedFrom(world.Write("title.mm", map)), L"sheet \"Imported\"\n0 \"one|two\"\n") << end;
    }
}

TEST_F(FreemindImportTest, LinksResolveToTopicsPagesMailFilesAndFolders)
{
    world.Write("a.txt", "a");
    std::filesystem::create_directories(world.File("sub"));
    world.Write("sub/a.txt", "a");
    std::filesystem::create_directories(world.File("docs"));
    CPlvBook* back = nullptr;
    // Links to a missing topic, a missing file and a drive path that does not exist are
    // dropped; a path in a sub-folder is found with either separator.
    EXPECT_EQ(Imported("links.mm", &back),
              L"sheet \"Imported\"\n0 \"Links\"\n  0 \"  Target\\ttopic\"\n  0 \"to topic\" [#so9]\n"
              L"  0 \"to missing\"\n  0 \"web\" [#so9]\n  0 \"mail\" [#so9]\n  0 \"file\" [#so9]\n"
              L"  0 \"folder\" [#so9]\n  0 \"sub\" [#so9]\n  0 \"backslash\" [#so9]\n  0 \"drive\"\n"
              L"  0 \"missing file\"\n  0 \"arrows\" [#so=]\n");
    CPlvNeuron* target = FindTopic(back, L"  Target\\ttopic");
    ASSERT_NE(target, nullptr);
    wchar_t guid[64] = {};
    _IntStringFromGUID2(target->_GetInstUUID(), guid, 64);
    const std::wstring toTopic = LinkOf(back, L"to topic");
    EXPECT_TRUE(Holds(toTopic, L"<type>current</type>")) << toTopic;
    EXPECT_TRUE(Holds(toTopic, std::wstring(L"|") + guid + L"</link>")) << toTopic;
    // The display text: leading blanks dropped, a tab as one blank.
    EXPECT_TRUE(Holds(toTopic, L"<text>Target topic</text>")) << toTopic;
    const std::wstring web = LinkOf(back, L"web");
    EXPECT_TRUE(Holds(web, L"<type>web</type>") && Holds(web, L"<link>http://example.org/a b</link>")) << web;
    const std::wstring mail = LinkOf(back, L"mail");
    EXPECT_TRUE(Holds(mail, L"<type>email</type>") && Holds(mail, L"<link>mailto:someone@example.org</link>") &&
                Holds(mail, L"<subject>Hi there</subject>"))
        << mail;
    EXPECT_TRUE(Holds(LinkOf(back, L"file"), L"<type>file</type>")) << LinkOf(back, L"file");
    EXPECT_TRUE(Holds(LinkOf(back, L"folder"), L"<type>folder</type>")) << LinkOf(back, L"folder");
    EXPECT_TRUE(Holds(LinkOf(back, L"backslash"), L"<link>sub/a.txt</link>")) << LinkOf(back, L"backslash");
    // The arrow link to an existing node is drawn from its node, red, with an arrow head
    // at the far end; the one to a missing node and the one without a destination are
    // dropped.
    CPlvNeuron* arrows = FindTopic(back, L"arrows");
    auto* relationship = dynamic_cast<CPlvSomaRelationship*>(arrows->_GetSoma(PLVCTRLID_RELATIONSHIP));
    ASSERT_NE(relationship, nullptr);
    EXPECT_EQ(relationship->_GetEndNeuron(), target);
    back->Release();
}

TEST_F(FreemindImportTest, FoldingAndClouds)
{
    CPlvBook* back = nullptr;
    // A node without "ID" is entered by its number; an empty node keeps its text.
    EXPECT_EQ(Imported("style.mm", &back),
              L"sheet \"Imported\"\n0 \"Style\"\n  0 \"folded\"\n    0 \"inside\"\n  0 \"not folded\"\n"
              L"  0 \"blue edge\"\n    0 \"inherits blue\"\n    0 \"own green\"\n  0 \"plain cloud\" [#so?]\n"
              L"  0 \"coloured cloud\" [#so?]\n  0 \"\"\n    0 \"no id one\"\n");
    EXPECT_TRUE(FindTopic(back, L"folded")->_GetCollapse());
    EXPECT_FALSE(FindTopic(back, L"not folded")->_GetCollapse());
    EXPECT_NE(FindTopic(back, L"plain cloud")->_GetSoma(PLVCTRLID_BOUNDARY), nullptr);
    back->Release();
}

TEST_F(FreemindImportTest, ColoursReachTopicsBranchLinesAndClouds)
{
    const std::wstring red = L"1:00FF0000FFFF0000";
    const std::wstring green = L"1:00FF0000FF00FF00";
    const std::wstring blue = L"1:00FF0000FF0000FF";
    struct Case {
        const wchar_t* topic;
        Paint part;
        // Empty: not painted by the map, the same as an untouched topic.
        std::wstring paint;
    };
    const Case cases[] = {
        {L"Style", Paint::TopicFill, red},
        {L"Style", Paint::TopicLine, L""},
        {L"blue edge", Paint::TopicLine, blue},
        {L"blue edge", Paint::BranchLine, blue},
        {L"blue edge", Paint::TopicFill, L""},
        {L"inherits blue", Paint::TopicLine, blue},
        {L"inherits blue", Paint::BranchLine, blue},
        {L"own green", Paint::TopicLine, green},
        {L"own green", Paint::BranchLine, green},
        {L"folded", Paint::BranchLine, L""},
        {L"coloured cloud", Paint::CloudFill, green},
        {L"coloured cloud", Paint::CloudLine, green},
        {L"coloured cloud", Paint::BranchLine, L""},
    };
    CPlvBook* back = nullptr;
    Imported("style.mm", &back);
    for (CPlvBook* book : {Book(opened.back()), back}) {
        CPlvNeuron* untouched = FindTopic(book, L"not folded");
        for (const Case& row : cases) {
            const std::wstring expected = row.paint.empty() ? PaintOf(untouched, row.part) : row.paint;
            EXPECT_EQ(PaintOf(FindTopic(book, row.topic), row.part), expected)
                << row.topic << ", " << kPaintNames[static_cast<int>(row.part)] << (book == back ? ", read back" : "");
        }
        EXPECT_NE(PaintOf(untouched, Paint::TopicLine), blue);
        // A cloud without a colour keeps the boundary's own look.
        const std::wstring plain = PaintOf(FindTopic(book, L"plain cloud"), Paint::CloudFill);
        EXPECT_NE(plain, L"(none)");
        EXPECT_NE(plain, green);
    }
    back->Release();
}

TEST_F(FreemindImportTest, AttributesShareTheirSignsAndBadChildrenAreSkipped)
{
    world.host.strings["PV_DOCGROUP_IDS_FREEMIND_NONAME"] = L"(unnamed)";
    // The icons without a catalogue sign show nothing here; the icon without
    // "BUILTIN" and the attribute without "VALUE" are left out and their nodes go on.
    // Two occurrences of one name and value on a node give two signs of the name's group;
    // a blank name takes the unnamed text; a blank pair is left out.
    EXPECT_EQ(Imported("markers.mm"),
              L"sheet \"Imported\"\n0 \"Markers\"\n  0 \"two flags, two unknown, one broken\"\n"
              L"  0 \"attributes\" [#so4 \"owner : Ann, Ann(unnamed) : anonymous\"]\n"
              L"  0 \"same attribute again\" [#so4 \"owner : Ann\"]\n");
}

TEST_F(FreemindImportTest, DiscoveryTakesMapsByExtensionVersionAndNode)
{
    const std::string map = "<map version=\"1.0.1\"><node TEXT=\"x\"/></map>";
    struct Case {
        const char* name;
        std::string bytes;
        bool found;
    };
    const std::vector<Case> cases = {
        {"upper.MM", map, true},
        {"backup.mm.bak", map, false},
        {"other.mmap", map, false},
        {"nodot", map, false},
        {"empty.mm", "", false},
        {"notxml.mm", "just words", false},
        // The XML reader keeps what it read before an error: a cut map is still a map.
        {"cut.mm", "<map version=\"1\"><node>", true},
        {"noversion.mm", "<map><node TEXT=\"x\"/></map>", false},
        {"nonode.mm", "<map version=\"1\"/>", false},
        // The root's name is not looked at here; the import refuses it.
        {"otherroot.mm", "<mindmap version=\"1\"><node TEXT=\"x\"/></mindmap>", true},
    };
    for (const Case& c : cases) {
        FreemindImport importer;
        ASSERT_TRUE(importer.Init());
        EXPECT_EQ(importer.Discovery(world.Write(c.name, c.bytes).c_str()), c.found) << c.name;
    }
    // A map without "version" is not discovered but is read when opened as a map.
    CPlvBook* book = Open(world.Path("noversion.mm"));
    ASSERT_NE(book, nullptr);
    EXPECT_EQ(MapDigest(book), L"sheet \"Imported\"\n0 \"x\"\n");
    EXPECT_EQ(Open(world.Path("otherroot.mm")), nullptr);
    EXPECT_EQ(Open(world.Path("nonode.mm")), nullptr);
}

TEST_F(FreemindImportTest, AMapCutOffIsRefusedAsDamaged)
{
    std::string map = "<map version=\"1.0.1\">\n<node TEXT=\"centre\">\n";
    for (int i = 0; i < 6; ++i)
        map += "<node TEXT=\"topic " + std::to_string(i) + "\"/>\n";
    map += "</node>\n</map>\n";
    // Whole, the map opens; cut in the middle of an element, or with an element broken
    // partway, it is refused in words that say so rather than shown as its first topics.
    ASSERT_NE(Open(world.Write("whole.mm", map)), nullptr);
    std::string broken = map;
    broken.replace(broken.find("<node TEXT=\"topic 2\"/>"), 22, "<node TEXT=\"topic 2\"</node>");
    for (const std::string& damaged :
         {map.substr(0, map.find("topic 3") + 3), map.substr(0, map.find("</node>")), broken}) {
        PlvLastErrorMesgID() = PLVERRORMESGID{};
        EXPECT_EQ(Open(world.Write("damaged.mm", damaged)), nullptr) << damaged.size();
        EXPECT_EQ(PlvLastErrorMesgID().key, PV_DOCGROUP_IDS_DAMAGED_FILE) << damaged.size();
    }
}

TEST_F(FreemindImportTest, NodesWithoutIDAreNumberedInReadingOrder)
{
    // The central node is 0, "a" 1 and "b" 2: the arrow link of "b" ends at "a".
    CPlvBook* book = Open(world.Write("ids.mm",
                                      "<map version=\"1\"><node TEXT=\"r\"><node TEXT=\"a\"/><node TEXT=\"b\">"
                                      "<arrowlink DESTINATION=\"1\"/></node></node></map>"));
    ASSERT_NE(book, nullptr);
    auto* relationship = dynamic_cast<CPlvSomaRelationship*>(FindTopic(book, L"b")->_GetSoma(PLVCTRLID_RELATIONSHIP));
    ASSERT_NE(relationship, nullptr);
    EXPECT_EQ(relationship->_GetEndNeuron(), FindTopic(book, L"a"));
}

std::string Chain(int nodes)
{
    std::string xml = "<map version=\"1\">";
    for (int i = 0; i < nodes; ++i)
        xml += "<node TEXT=\"" + std::to_string(i) + "\">";
    for (int i = 0; i < nodes; ++i)
        xml += "</node>";
    return xml + "</map>";
}

TEST_F(FreemindImportTest, AChainAsDeepAsADocumentHoldsIsReadSavedAndOpenedAgain)
{
    // The first node is the central topic, at level 0.
    const int nodes = CImportLimits::kMaxTopicLevel + 1;
    CPlvBook* reopened = nullptr;
    const std::wstring path = world.Write("chain.mm", Chain(nodes));
    CPlvBook* book = Open(path);
    ASSERT_NE(book, nullptr);
    const std::wstring digest = MapDigest(book);
    const std::wstring saved = world.Path("chain.qdm");
    ASSERT_TRUE(world.world.Save(book, saved));
    reopened = world.NewBook(0);
    ASSERT_TRUE(world.world.Load(reopened, saved)) << "the deepest map an import makes opens again";
    EXPECT_EQ(MapDigest(reopened), digest);
    int depth = 0;
    for (CPlvNeuron* up = FindTopic(reopened, std::to_wstring(nodes - 1)); up != nullptr && up->_GetParentNeuron();
         up = up->_GetParentNeuron())
        ++depth;
    EXPECT_EQ(depth, CImportLimits::kMaxTopicLevel);
    reopened->Release();

    // One level more would save and never open again: the import refuses it.
    PlvSetErrorMesgID("", "");
    EXPECT_EQ(Open(world.Write("deeper.mm", Chain(nodes + 1))), nullptr);
    EXPECT_EQ(PlvLastErrorMesgID().table, PLV_TOPIC_TOO_DEEP_TABLE);
    EXPECT_EQ(PlvLastErrorMesgID().key, PLV_TOPIC_TOO_DEEP_KEY);
}

TEST_F(FreemindImportTest, PicturesComeOnlyFromFilesThePictureReaderTakes)
{
    std::filesystem::create_directories(world.File("pics"));
    Picture("pics/a pic.png");
    // A file that exists but is no picture is skipped; the entry's text still comes.
    world.Write("notes.txt", "words");
    world.host.strings["PV_DOCGROUP_IDS_UNKNOWN_ICON_PATH"] = Picture("unknown.png");
    world.host.strings["PV_DOCGROUP_IDS_FREEMIND_UNKNOWN_ICONMARKER_GROUPNAME"] = L"Other icons";
    // The first picture that exists, in a sub-folder, is the topic's one picture; two
    // icons the catalogue does not know both show the one fallback sign.
    EXPECT_EQ(Imported("pictures.mm"),
              L"sheet \"Imported\"\n0 \"Pictures\"\n  0 \"two pictures\" [#so2]\n"
              L"  0 \"not a picture\"\n  0 \"unknown icons\" [#so3] [#so3]\n");
    CPlvNeuron* icons = FindTopic(Book(opened.back()), L"unknown icons");
    int32_t cursor = icons->_GetSomaIndex(PLVCTRLID_ICONMARKER);
    CPlvSomaComponent* first = icons->_GetNextSoma(&cursor, PLVCTRLID_ICONMARKER);
    CPlvSomaComponent* second = icons->_GetNextSoma(&cursor, PLVCTRLID_ICONMARKER);
    ASSERT_TRUE(first != nullptr && second != nullptr);
    CKwzParameterSet a(KwzCreateParameterSet(PLVSET_ICON_MARKER), false);
    CKwzParameterSet b(KwzCreateParameterSet(PLVSET_ICON_MARKER), false);
    ASSERT_TRUE(first->_GetProperty(a) && second->_GetProperty(b));
    EXPECT_NE(a.GetGUID(0x4000), _GUID{});
    EXPECT_EQ(a.GetGUID(0x4000), b.GetGUID(0x4000));
}

// A node whose rich text is a line of words and a picture, written as the format writes
// it.
std::string PictureNode(const std::string& words, const std::string& source, const std::string& size)
{
    return "<node>\n<richcontent TYPE=\"NODE\"><html>\n  <head>\n  </head>\n  <body>\n    <p>\n      " + words +
           "\n    </p>\n    <img src=\"" + source + "\"" + size + "/>\n  </body>\n</html>\n</richcontent>\n</node>\n";
}

TEST_F(FreemindImportTest, PicturesComeOnlyFromTheMapsOwnFolder)
{
    namespace fs = std::filesystem;
    // The map in a folder of its own with a picture inside; a picture beside the folder,
    // one far from it and one reached through a link inside it. Only the one inside is
    // taken into the book; the others become links to their files.
    fs::create_directories(world.File("map/pics"));
    fs::create_directories(world.File("elsewhere"));
    Picture("map/pics/in.png");
    Picture("outside.png");
    Picture("elsewhere/far.png");
    fs::create_symlink(world.File("outside.png"), world.File("map/pics/linked.png"));
    const std::string far = fs::canonical(world.File("elsewhere/far.png")).string();
    const std::wstring map = world.Write(
        "map/pictures.mm",
        "<map version=\"1.0.1\">\n<node TEXT=\"Pictures\">\n" + PictureNode("inside", "pics/in.png", "") +
            PictureNode("sized", "pics/in.png", " width=\"264\" height=\"132\"") +
            PictureNode("half sized", "pics/in.png", " width=\"264\"") + PictureNode("beside", "../outside.png", "") +
            PictureNode("far", far, "") + PictureNode("linked", "pics/linked.png", "") + "</node>\n</map>\n");
    CPlvBook* back = nullptr;
    EXPECT_EQ(ImportedFrom(map, &back),
              L"sheet \"Imported\"\n0 \"Pictures\"\n  0 \"inside\" [#so2]\n  0 \"sized\" [#so2]\n"
              L"  0 \"half sized\" [#so2]\n  0 \"beside\" [#so9]\n  0 \"far\" [#so9]\n  0 \"linked\" [#so9]\n");
    const std::wstring beside = LinkOf(back, L"beside");
    EXPECT_TRUE(Holds(beside, L"<type>file</type>") && Holds(beside, L"<link>../outside.png</link>")) << beside;
    const std::wstring farLink = LinkOf(back, L"far");
    EXPECT_TRUE(Holds(farLink, L"<option>absolute</option>") &&
                Holds(farLink, L"<link>" + fs::path(far).wstring() + L"</link>"))
        << farLink;
    // Both sides given: the picture takes them; one side only: its own size.
    const auto sizeOf = [&](const wchar_t* topic) {
        CKwzParameterSet set(KwzCreateParameterSet(PLVSET_PICTURE), false);
        CPlvSomaComponent* picture = FindTopic(back, topic)->_GetSoma(PLVCTRLID_PICTURE);
        EXPECT_TRUE(picture != nullptr && picture->_GetProperty(set)) << topic;
        return std::pair(set.GetInt(PLVPICTURE_ITEM_CX), set.GetInt(PLVPICTURE_ITEM_CY));
    };
    EXPECT_EQ(sizeOf(L"sized"), std::pair(14400, 7200));
    EXPECT_EQ(sizeOf(L"half sized"), sizeOf(L"inside"));
    EXPECT_NE(sizeOf(L"inside"), std::pair(14400, 7200));
    back->Release();
}

TEST_F(FreemindImportTest, FilesNamedOutsideAsciiAreFoundWhateverTheLocale)
{
    // The map, its picture, a file it links and a picture beside its folder, each named
    // with letters outside ASCII: the names reach the file system as UTF-8 even where
    // the process locale cannot convert them. (The files are written and named here by
    // their bytes, as the process locale may not convert them either.)
    namespace fs = std::filesystem;
    fs::create_directories(world.File("k\u00e4rta/bilder"));
    PlvWriteText(world.File("k\u00e4rta/bilder/bl\u00e5 \u00f6.png"), SmallPng());
    PlvWriteText(world.File("f\u00e4rn.png"), SmallPng());
    PlvWriteText(world.File("k\u00e4rta/anteckning \u00fc.txt"), "words");
    PlvWriteText(world.File("k\u00e4rta/plan \u00f6.mm"),
                 "<map version=\"1.0.1\">\n<node TEXT=\"Root\">\n" +
                     PictureNode("inside", "bilder/bl\u00e5%20\u00f6.png", "") +
                     PictureNode("beside", "../f\u00e4rn.png", "") +
                     "<node TEXT=\"file\" LINK=\"anteckning%20\u00fc.txt\"/>\n</node>\n</map>\n");
    CPlvBook* back = nullptr;
    EXPECT_EQ(ImportedFrom(world.Path("") + L"k\u00e4rta/plan \u00f6.mm", &back),
              L"sheet \"Imported\"\n0 \"Root\"\n  0 \"inside\" [#so2]\n  0 \"beside\" [#so9]\n  0 \"file\" [#so9]\n");
    ASSERT_NE(back, nullptr);
    EXPECT_TRUE(Holds(LinkOf(back, L"file"), L"<link>anteckning \u00fc.txt</link>")) << LinkOf(back, L"file");
    EXPECT_TRUE(Holds(LinkOf(back, L"beside"), L"<link>../f\u00e4rn.png</link>")) << LinkOf(back, L"beside");
    back->Release();
}

}  // namespace
