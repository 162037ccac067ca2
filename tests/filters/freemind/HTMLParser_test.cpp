// The rich-text parser over small XHTML documents: entries, runs, alignment, colours,
// sizes, pictures, lists and tables, blocks and elements it does not know, and text that
// keeps its blanks.
#include "filters/freemind/HTMLParser.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/CKwzComPtr.h"
#include "storage/xml/IKWZXML.h"
#include "storage/xml/IKWZXMLDocument.h"
#include "storage/xml/IKWZXMLElement.h"

namespace {

// The entries of the "richcontent" element whose body is given.
std::vector<HTML::Contents> Parse(const std::string& body, HTML::MainFontInfo* main = nullptr)
{
    // The body goes in as written, with no check for a body element. Passing "<p>x</p>" therefore
    // gives a document without a body, which is a case of its own in the tests.
    const std::string xml = "<richcontent TYPE=\"NODE\"><html><head/>" + body + "</html></richcontent>";
    CKwzComPtr<IKWZXMLDocument> document(GetXMLFactory()->GetDOMImplementation()->parseDocument(xml.c_str()));
    CKwzComPtr<IKWZXMLElement> root(document->getDocumentElement());
    EXPECT_TRUE(root);
    HTML::HTMLParser parser;
    // EXPECT is used here and not ASSERT, because an ASSERT returns without a value and so
    // compiles only in functions that return void. A failure is reported, but the helper runs on.
    EXPECT_TRUE(parser.SetElement(root));
    // Parse needs the element set before it; without one it answers false, as the last test of the
    // file checks.
    EXPECT_TRUE(parser.Parse());
    if (main != nullptr)
        *main = parser.GetMainFontInfo();
    // The list is returned by value, so the entries outlive the parser and the document, both of
    // which end with this function.
    return parser.GetContentsList();
}

// Runs as "start-end:mask" in key order.
std::string Runs(const HTML::Contents& entry)
{
    std::string out;
    // Both ends of a run count as part of it: five bold letters from index 6 print as "6-10:1".
    // Line feeds belong to no run, so a text of 17 characters and a line feed ends its last run at
    // 16.
    for (const auto& [key, run] : entry.para.runs) {
        EXPECT_EQ(key, run.start);
        out += std::to_string(run.start) + "-" + std::to_string(run.end) + ":" + std::to_string(run.mask) + " ";
    }
    return out;
}

std::wstring Texts(const std::vector<HTML::Contents>& entries)
{
    // The bar closes each entry, so the result tells no entry at all (an empty string) from an
    // entry that holds only its line feed ("\n|").
    std::wstring out;
    for (const HTML::Contents& entry : entries)
        out += entry.text + L"|";
    return out;
}

TEST(HTMLParserTest, InlineElementsShapeOnlyTheirOwnContent)
{
    // The blanks between the words stay, each in the look of the words it follows.
    const auto entries = Parse("<body><p>Hello <b>world</b> again</p></body>");
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].text, L"Hello world again\n");
    EXPECT_EQ(entries[0].contentKinds, HTML::kContentText);
    // "Hello " with its blank takes 0 to 5, "world" 6 to 10 in bold, and " again" with its leading
    // blank 11 to 16. The mask falls back to 0 after the element, so bold does not leak into what
    // follows.
    EXPECT_EQ(Runs(entries[0]), "0-5:0 6-10:1 11-16:0 ");

    // The same holds where the formatted words come first in a list item: "bold" is 0 to 3 and
    // "plain" 4 to 8. The text ends in two line feeds, one for the item's line and one for the end
    // of the list.
    const auto item = Parse("<body><ul><li><b>bold</b>plain</li></ul></body>");
    ASSERT_EQ(item.size(), 1u);
    EXPECT_EQ(item[0].text, L"boldplain\n\n");
    EXPECT_EQ(Runs(item[0]), "0-3:1 4-8:0 ");

    // A blank inside the bold element is bold.
    EXPECT_EQ(Runs(Parse("<body><p>a<b> b</b></p></body>")[0]), "0-0:0 1-2:1 ");
}

TEST(HTMLParserTest, WhiteSpaceCollapsesAsInHTML)
{
    // The form a map's rich text is written in: every element on a line of its own,
    // indented.
    struct Case {
        const char* name;
        std::string body;
        std::wstring texts;
    };
    // A row compares the whole text of the body. Each entry ends in a line feed, and a list or
    // table that is a child of the body adds one more after its last line. A list inside an item
    // adds none of its own, so the nested case reads "a\nb\nc\n\n". Blanks are dropped at the
    // start and end of a line and shrink to one between words, even where the two blanks lie in
    // different elements.
    const std::vector<Case> cases = {
        {"words around a link",
         "<body>\n  <p>\n    Text with\n    <a href=\"http://www.example.org\">http://www.example.org</a>"
         "\n    in-line hyperlink(s)\n  </p>\n</body>",
         L"Text with http://www.example.org in-line hyperlink(s)\n|"},
        {"formatted words", "<body>\n<p>\nlinks to <b>Tutorial</b> and\n<i>Documentation</i>\n</p>\n</body>",
         L"links to Tutorial and Documentation\n|"},
        {"runs of blanks, tabs and line feeds", "<body><p>a \t\n\n  b</p></body>", L"a b\n|"},
        {"a blank between two elements", "<body><p><b>a</b> <i>b</i></p></body>", L"a b\n|"},
        {"no blank before or after a line break", "<body><p>a <br/> b</p></body>", L"a\nb\n|"},
        {"no blank at the start of a line", "<body><p> <b> a</b></p></body>", L"a\n|"},
        {"a no-break space is no blank", "<body><p>a&#160; b</p></body>", L"a\u00a0 b\n|"},
        {"list items written on lines",
         "<body>\n<ul>\n  <li>\n    one <b>two</b>\n  </li>\n  <li>three</li>\n</ul>\n</body>", L"one two\nthree\n\n|"},
        {"a list inside an item", "<body><ul><li>a<ul><li>b</li></ul></li><li>c</li></ul></body>", L"a\nb\nc\n\n|"},
        {"an empty item is an empty line", "<body><ul><li/><li>x</li></ul></body>", L"\nx\n\n|"},
        {"a cell written on lines",
         "<body><table>\n<tr>\n<td>\n  <p>\n    in   cell\n  </p>\n</td>\n</tr>\n</table></body>", L"in cell\n\n|"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Texts(Parse(c.body)), c.texts) << c.name;
}

TEST(HTMLParserTest, ALinkShowsItsWordsAndKeepsItsTarget)
{
    const auto entries = Parse("<body><p>see <a href=\"X\">link</a> or <a href=\"Y\">other</a></p><p>none</p></body>");
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].text, L"see link or other\n");
    // The 17 characters form a single run with mask 0: a link changes no font, so it does not
    // split the text around it.
    EXPECT_EQ(Runs(entries[0]), "0-16:0 ");
    // The first target of the entry.
    EXPECT_EQ(entries[0].link, L"X");
    // The target belongs to its own entry, and the second paragraph does not inherit it from the
    // first.
    EXPECT_EQ(entries[1].link, L"");
}

TEST(HTMLParserTest, EntriesFollowTheBodysChildren)
{
    struct Case {
        const char* name;
        std::string body;
        std::wstring texts;
        uint32_t kinds;
    };
    // Each paragraph is an entry, while a whole list or table is one entry with a line per item or
    // cell. An element that shows nothing, such as a script, still makes an entry; it holds only a
    // line feed and its kinds stay 0. Blank text between the blocks makes no entry.
    const std::vector<Case> cases = {
        {"no body", "<p>x</p>", L"", 0},
        {"a block is read for its text", "<body><div>x</div></body>", L"x\n|", HTML::kContentText},
        {"a script shows nothing", "<body><script>x()</script></body>", L"\n|", 0},
        {"text directly in body", "<body>\n  loose \n</body>", L"loose\n|", HTML::kContentText},
        {"blank text adds nothing", "<body>  <p>a</p>\n </body>", L"a\n|", HTML::kContentText},
        {"list items each a line", "<body><ul><li>one</li><li>two</li></ul></body>", L"one\ntwo\n\n|",
         HTML::kContentText},
        {"table cells each a line", "<body><table><tr><td>a</td><td><p>b</p></td></tr></table></body>", L"a\nb\n\n|",
         HTML::kContentText},
        {"rows wrapped in a table body", "<body><table><tbody><tr><td>a</td></tr></tbody></table></body>", L"a\n\n|",
         HTML::kContentText},
        {"a line break inside a paragraph", "<body><p>a<br/>b</p></body>", L"a\nb\n|", HTML::kContentText},
        {"a span inside a paragraph is read", "<body><p>a<span>b</span>c</p></body>", L"abc\n|", HTML::kContentText},
        {"two paragraphs two entries", "<body><p>a</p><p>b</p></body>", L"a\n|b\n|", HTML::kContentText},
    };
    for (const Case& c : cases) {
        const auto entries = Parse(c.body);
        EXPECT_EQ(Texts(entries), c.texts) << c.name;
        // The row without a body gives no entries, and back() on an empty vector is undefined. For
        // the other rows only the last entry's kinds are compared.
        if (!entries.empty()) {
            EXPECT_EQ(entries.back().contentKinds, c.kinds) << c.name;
        }
    }
}

// Elements without a meaning of their own still hand on their words, and blocks put theirs on
// separate lines. In kept text the runs count every blank: "a <b> b</b>\n c" has "a " at 0 to 1,
// the bold " b" at 2 to 3, the line feed at 4 in no run, and " c" at 5 to 6.
TEST(HTMLParserTest, EveryElementIsReadForItsWords)
{
    struct Case {
        const char* name;
        std::string body;
        std::wstring texts;
    };
    // A line break after a block adds an empty line, since the block has already ended its own:
    // "a\n\nb". In a pre, the line feed right after the opening tag is dropped, and the one before
    // the closing tag is not doubled by the entry's own. The style decides over the element:
    // white-space normal collapses "b   c" inside a pre, while the two blanks before the span
    // stay.
    const std::vector<Case> cases = {
        {"names in capitals", "<BODY><P>A <B>b</B></P></BODY>", L"A b\n|"},
        {"a paragraph in a list item", "<body><ul><li><p>p in li</p></li></ul></body>", L"p in li\n\n|"},
        {"a link in a list item", "<body><ul><li><a href=\"x\">link text</a> after</li></ul></body>",
         L"link text after\n\n|"},
        {"an element of no meaning here", "<body><p>a <foo>in <b>foo</b></foo> b</p></body>", L"a in foo b\n|"},
        {"blocks in a block are a line each", "<body><div><p>a</p><h1>b</h1></div></body>", L"a\nb\n|"},
        {"a block inside a paragraph", "<body><p>a <div>b</div> c</p></body>", L"a\nb\nc\n|"},
        {"an empty block breaks no line", "<body><p>a<div/>b</p></body>", L"a\nb\n|"},
        {"a list inside a paragraph", "<body><p>a<ul><li>b</li></ul>c</p></body>", L"a\nb\nc\n|"},
        {"a list directly in a list", "<body><ul><li>a</li><ul><li>b</li></ul></ul></body>", L"a\nb\n\n|"},
        {"a line break inside bold", "<body><p><b>a<br/>b</b></p></body>", L"a\nb\n|"},
        {"a line break after a block", "<body><p><div>a</div><br/>b</p></body>", L"a\n\nb\n|"},
        {"cells with formatted words, header cells",
         "<body><table><tr><th>h</th><td>a <i>b</i></td></tr></table></body>", L"h\na b\n\n|"},
        {"scripts and styles show nothing", "<body><p>a<script>x()</script><style>p{}</style>b</p></body>", L"ab\n|"},
        {"a pre keeps its blanks and lines", "<body><pre>\n  a  b\n\n\tc\n</pre></body>", L"  a  b\n\n\tc\n|"},
        {"a pre in a list item", "<body><ul><li>x<pre>a  b</pre>y</li></ul></body>", L"x\na  b\ny\n\n|"},
        {"white-space pre in a style", "<body><p style=\"color:red; WHITE-SPACE : pre\">a  b\nc</p></body>",
         L"a  b\nc\n|"},
        {"pre-wrap", "<body><p style=\"white-space:pre-wrap\">a  b</p></body>", L"a  b\n|"},
        {"white-space normal inside a pre",
         "<body><pre>a  <span style=\"white-space:normal\">b   c</span></pre></body>", L"a  b c\n|"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Texts(Parse(c.body)), c.texts) << c.name;

    // Kept blanks take the runs of their elements.
    EXPECT_EQ(Runs(Parse("<body><pre>a <b> b</b>\n c</pre></body>")[0]), "0-1:0 2-3:1 5-6:0 ");
}

TEST(HTMLParserTest, FontAttributesAndStyles)
{
    struct Case {
        const char* name;
        std::string body;
        uint32_t mask;
        uint64_t colour;
        int32_t height;
    };
    // The mask says which fields were set; a 0 under colour or height is a mere filler where its
    // bit is missing. Sizes outside the list fall back to 1200 and still set the height bit,
    // whereas an empty size sets no bit at all. In the colours, "#FF0000" appears as the low 24
    // bits, FF0000.
    const std::vector<Case> cases = {
        {"size 5", "<font size=\"5\">x</font>", HTML::kFontHeight, 0, 1800},
        {"size 7 is not listed", "<font size=\"7\">x</font>", HTML::kFontHeight, 0, 1200},
        {"size -1", "<font size=\"-1\">x</font>", HTML::kFontHeight, 0, 1200},
        {"empty size sets nothing", "<font size=\"\">x</font>", 0, 0, 0},
        {"colour by name", "<font color=\"Red\">x</font>", HTML::kFontColour, 0x00FF0000FFFF0000ULL, 0},
        {"colour by digits", "<font color=\"#FF0000\">x</font>", HTML::kFontColour, 0x00FF0000FFFF0000ULL, 0},
        {"only the leading digits", "<font color=\"#zz\">x</font>", HTML::kFontColour, 0x00FF0000FF0000FFULL, 0},
        {"an unknown colour is ignored", "<font color=\"rgb(1,2,3)\">x</font>", 0, 0, 0},
        {"italic", "<i>x</i>", HTML::kFontItalic, 0, 0},
        {"bold in capitals", "<B>x</B>", HTML::kFontBold, 0, 0},
        {"smaller", "<small>x</small>", HTML::kFontSmaller, 0, 0},
        {"superscript", "<SUP>x</SUP>", HTML::kFontSuperscript, 0, 0},
    };
    for (const Case& c : cases) {
        // The fragment is the paragraph's only content, so its attributes must show up in exactly
        // one run.
        const auto entries = Parse("<body><p>" + c.body + "</p></body>");
        ASSERT_EQ(entries.size(), 1u) << c.name;
        // This has to stop the test on failure, because the next line dereferences begin().
        ASSERT_EQ(entries[0].para.runs.size(), 1u) << c.name;
        const HTML::FontInfo& run = entries[0].para.runs.begin()->second;
        EXPECT_EQ(run.mask, c.mask) << c.name;
        // Colour and height are compared only when the row expects their bit, so a row says
        // nothing about fields that were not set.
        if ((c.mask & HTML::kFontColour) != 0) {
            EXPECT_EQ(run.colour, c.colour) << c.name;
        }
        if ((c.mask & HTML::kFontHeight) != 0) {
            EXPECT_EQ(run.height, c.height) << c.name;
        }
    }
    const auto face = Parse("<body><p><font face=\"Serif\">x</font></p></body>");
    EXPECT_EQ(face[0].para.runs.begin()->second.face, L"Serif");

    HTML::MainFontInfo main;
    // A colour on the body element is reported twice: in the main font info, and in the run of
    // text that has no colour of its own. The run is looked up by its start, 0.
    const auto body = Parse("<body color=\"blue\">t</body>", &main);
    EXPECT_EQ(main.mask, HTML::kFontColour);
    EXPECT_EQ(main.colour, 0x00FF0000FF0000FFULL);
    EXPECT_EQ(body[0].para.runs.at(0).colour, 0x00FF0000FF0000FFULL);
}

TEST(HTMLParserTest, AlignmentFromTheStyle)
{
    // The mask tells whether the style gave an alignment. It is needed because justify has the
    // value 0, the same value that stays when no alignment is given: "text-align:justify" gives 1
    // and 0, "color:red" gives 0 and 0.
    struct Case {
        const char* style;
        uint32_t mask;
        uint32_t alignment;
    };
    // The rows also cover a blank after the colon and a declaration that is not the first of its
    // style.
    for (const Case& c :
         {Case{"text-align:center", 1, 3}, Case{"text-align: right", 1, 2}, Case{"text-align:justify", 1, 0},
          Case{"margin-left:2px; text-align:center", 1, 3}, Case{"color:red", 0, 0}}) {
        const auto entries = Parse(std::string("<body><p style=\"") + c.style + "\">x</p></body>");
        EXPECT_EQ(entries[0].para.mask, c.mask) << c.style;
        EXPECT_EQ(entries[0].para.alignment, c.alignment) << c.style;
    }
}

TEST(HTMLParserTest, PicturesTakeTheirPathAndSize)
{
    const auto entries = Parse("<body><img src=\"my%20pic.png\" width=\"132\"/></body>");
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].contentKinds, HTML::kContentPicture);
    // The path is stored decoded: "%20" has become a blank.
    EXPECT_EQ(entries[0].image.path, L"my pic.png");
    // Sizes are scaled by 7200/132, so a width of 132 becomes 7200. A size that is not given stays
    // 0.
    EXPECT_EQ(entries[0].image.width, 7200u);
    EXPECT_EQ(entries[0].image.height, 0u);
    EXPECT_EQ(entries[0].text, L"\n");

    const auto inParagraph = Parse("<body><p>a<img src=\"x.png\" height=\"120px\"/></p></body>");
    // The kinds are bits that add up within one entry: the letter sets the text bit and the
    // picture its own.
    EXPECT_EQ(inParagraph[0].contentKinds, HTML::kContentText | HTML::kContentPicture);
    // The 66 is half the divisor and rounds to the nearest unit: (864000 + 66) / 132 is 6545. The
    // "px" after the number does not change the result.
    EXPECT_EQ(inParagraph[0].image.height, (120u * 7200 + 66) / 132);
    // Sizes without a source make no picture; huge sizes saturate.
    const auto noSource = Parse("<body><img width=\"99999999999999999999\"/></body>");
    EXPECT_EQ(noSource[0].contentKinds, 0u);
    // The twenty digits exceed 32 bits; the width stops at the largest uint32_t value and does not
    // wrap round.
    EXPECT_EQ(noSource[0].image.width, 4294967295u);
}

TEST(HTMLParserTest, ASecondElementStartsAFreshList)
{
    const std::string xml =
        "<n><richcontent><html><body><p>a</p></body></html></richcontent>"
        "<richcontent><html><body><p>b</p></body></html></richcontent></n>";
    CKwzComPtr<IKWZXMLDocument> document(GetXMLFactory()->GetDOMImplementation()->parseDocument(xml.c_str()));
    CKwzComPtr<IKWZXMLElement> root(document->getDocumentElement());
    // The two elements come in document order, so item 0 holds "a" and item 1 holds "b".
    CKwzComPtr<IKWZXMLNodeList> parts(root->getElementsByTagName(L"richcontent"));
    CKwzComPtr<IKWZXMLNode> first(parts->item(0));
    CKwzComPtr<IKWZXMLNode> second(parts->item(1));
    HTML::HTMLParser parser;
    // With no element set there is nothing to read, and Parse answers false. A null element is
    // refused as well.
    EXPECT_FALSE(parser.Parse());
    EXPECT_FALSE(parser.SetElement(nullptr));
    // The list hands out nodes, so each is cast to an element first. The static_cast takes the raw
    // pointer out of the smart one; the dynamic_cast gives null for a node of another kind, and
    // SetElement would then answer false and end the test here.
    ASSERT_TRUE(parser.SetElement(dynamic_cast<IKWZXMLElement*>(static_cast<IKWZXMLNode*>(first))));
    ASSERT_TRUE(parser.Parse());
    ASSERT_TRUE(parser.SetElement(dynamic_cast<IKWZXMLElement*>(static_cast<IKWZXMLNode*>(second))));
    ASSERT_TRUE(parser.Parse());
    // Only "b" is left: the second round replaces the list and does not append to it.
    EXPECT_EQ(Texts(parser.GetContentsList()), L"b\n|");
}

}  // namespace
