// What the import makes of a map's package parts and the passes around the tree:
// pictures, attached files, boundaries with their label topics, the background and the
// marker sets. Each map is opened through the real filter manager as a new book.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/book/CPlvBinDataItem.h"
#include "engine/model/soma/CPlvSomaAttachment.h"
#include "engine/model/soma/CPlvSomaPicture.h"
#include "engine/model/soma/IPlvSomaPicture.h"
#include "engine/text/ctrl/PlvCtrlKinds.h"
#include "params/PlvHostIds.h"
#include "params/sets/CKwzParam.h"
#include "params/sets/CKwzParameterArray.h"
#include "params/sets/CKwzParameterSet.h"
#include "tests/filters/mindmanager/support/MindManagerItemChecks.h"
#include "tests/filters/mindmanager/support/MindManagerPackages.h"
#include "tests/filters/mindmanager/support/MindManagerTest.h"
#include "tests/filters/support/NamesOutsideAscii.h"

namespace {

// Adds nothing to MindManagerTest; it gives these tests a suite of their own and is the base of
// the two parameterised fixtures below.
class MindManagerFiles : public MindManagerTest {};

// A topic "T" holding the XML given, below a central topic.
std::string OneTopic(const std::string& content)
{
    // The content follows the topic's own text, and the tests find the topic again by that text,
    // so content that adds a second "T" would make the lookup ambiguous.
    return MmDocument("<ap:Text PlainText=\"C\"/><ap:SubTopics><ap:Topic><ap:Text PlainText=\"T\"/>" + content +
                      "</ap:Topic></ap:SubTopics>");
}

// The bookmark behind the picture is a probe: it becomes a label item on the topic, so a test can
// tell that reading went on after the picture, even where the picture itself was left out. An
// empty size gives a picture without a written size.
std::string Image(const std::string& size, const std::string& uri)
{
    return "<ap:OneImage>\n  <ap:Image>" + size + "<ap:ImageData><cor:Uri>" + uri +
           "</cor:Uri></ap:ImageData></ap:Image></ap:OneImage><ap:Bookmark Name=\"After\"/>";
}

// ---- Pictures

TEST_F(MindManagerFiles, APictureTakesItsWrittenSizeOrItsOwnCappedInProportion)
{
    struct Case {
        const wchar_t* topic;
        int32_t width, height;
    };
    // The wide picture is halved to the largest width, its height following.
    const Case cases[] = {{L"Sized", 2834, 1417}, {L"Wide", 12545, 2727}};
    // "Sized" is written as 10 by 5 millimetres, which at about 283 units a millimetre gives the
    // 2834 by 1417 expected, whatever the picture's own size is. The other two topics write no
    // size and so fall back on the picture's own; "Sized" and "Natural" share one part.
    auto parts =
        MmParts(MmDocument("<ap:Text PlainText=\"C\"/><ap:SubTopics>"
                           "<ap:Topic><ap:Text PlainText=\"Sized\"/>" +
                           Image("<ap:ImageSize Width=\"10\" Height=\"5\"/>", "mmarch://bin/p.png") +
                           "</ap:Topic><ap:Topic><ap:Text PlainText=\"Natural\"/>" + Image("", "mmarch://bin/p.png") +
                           "</ap:Topic><ap:Topic><ap:Text PlainText=\"Wide\"/>" + Image("", "mmarch://bin/wide.png") +
                           "</ap:Topic></ap:SubTopics>"));
    parts.push_back(MmPicture(L"bin/p.png"));
    parts.push_back(MmWidePicture(L"bin/wide.png"));
    CPlvBook* book = Open(parts);
    ASSERT_NE(book, nullptr);
    for (const Case& c : cases) {
        // The item is asked for its properties only once exactly one picture is known to be there,
        // since the next lines index the list without a further check.
        const std::vector<CPlvSomaComponent*> pictures = MmItems(MmTopic(book, c.topic), PLVCTRLID_PICTURE);
        ASSERT_EQ(pictures.size(), 1u) << c.topic;
        const CKwzParameterSet set = MmPropertiesOf(pictures[0], PLVSET_PICTURE);
        EXPECT_EQ(set.GetInt(PLVPICTURE_ITEM_CX), c.width) << c.topic;
        EXPECT_EQ(set.GetInt(PLVPICTURE_ITEM_CY), c.height) << c.topic;
    }
    const std::vector<CPlvSomaComponent*> natural = MmItems(MmTopic(book, L"Natural"), PLVCTRLID_PICTURE);
    ASSERT_EQ(natural.size(), 1u);
    // Without a written size the width comes from the picture itself; the check asks only that
    // some width was found and does not tie the test to a number.
    EXPECT_GT(MmPropertiesOf(natural[0], PLVSET_PICTURE).GetInt(PLVPICTURE_ITEM_CX), 0);
    // Counts what the import left in the temporary folder; a picture's part written out for
    // reading must be gone again once the map is open.
    EXPECT_EQ(LeftInTemp(), 0u);
}

TEST_F(MindManagerFiles, APictureWithoutItsPartIsLeftOutAndTheTopicReadOn)
{
    // The three addresses fail in different ways: a part the package lacks, a folder other than
    // bin, and no address. The second ends in p.png, which the package does hold under bin, so a
    // lookup by the bare file name would wrongly find a picture.
    for (const char* uri : {"mmarch://bin/missing.png", "mmarch://elsewhere/p.png", ""}) {
        auto parts = MmParts(OneTopic(Image("", uri)));
        parts.push_back(MmPicture(L"bin/p.png"));
        CPlvBook* book = Open(parts, "p.mmap");
        ASSERT_NE(book, nullptr) << uri;
        CPlvNeuron* topic = MmTopic(book, L"T");
        EXPECT_TRUE(MmItems(topic, PLVCTRLID_PICTURE).empty()) << uri;
        // This label comes from the bookmark Image() puts behind the picture: a missing part must
        // cost the topic its picture and nothing that follows it.
        EXPECT_EQ(MmItems(topic, PLVCTRLID_LABEL).size(), 1u) << uri;
        EXPECT_EQ(LeftInTemp(), 0u);
        // Every round opens a book of its own, so the book is closed here by its id and the id
        // cleared before the next Open.
        PlvCloseBook(id);
        id = 0;
    }
}

// ---- Attached files

std::string Attachment(const std::string& name, const std::string& part, const std::string& declared = "1")
{
    // The declared size defaults to 1, far from the real size of the parts used below, so a test
    // that passes with it shows that the declared number was not the one counted.
    return "<ap:Attachment FileName=\"" + name + "\" FileSize=\"" + declared + "\"><cor:Uri>mmarch://" + part +
           "</cor:Uri></ap:Attachment>";
}

// Parts named in Latin, Greek, CJK and emoji letters: each picture is in the map with
// its part's extension as its format, each attached file under its own name, and both
// survive a save and an open.
TEST_F(MindManagerFiles, PicturesAndFilesNamedOutsideAsciiAreKeptUnderTheirNames)
{
    for (const NameOutsideAscii& c : kNamesOutsideAscii) {
        const std::string part = std::string("bin/") + c.picture;
        const std::string attachedPart = std::string("bin/") + c.attached;
        // The document names each part by its narrow text while the package gets the wide one, so
        // the part is found only if the import brings both spellings to the same name.
        auto parts = MmParts(OneTopic(Image("", "mmarch://" + part) + "<ap:AttachmentGroup>" +
                                      Attachment(c.attached, attachedPart) + "</ap:AttachmentGroup>"));
        parts.push_back(MmPicture((std::wstring(L"bin/") + c.widePicture).c_str()));
        parts.emplace_back(std::wstring(L"bin/") + c.wideAttached, "attached bytes");
        CPlvBook* book = Open(parts);
        ASSERT_NE(book, nullptr) << part;
        const std::wstring saved = world.Path("named.qdm");
        ASSERT_TRUE(world.world.Save(book, saved)) << part;
        // The second book is filled from the saved file alone, so the checks below, run on both
        // books, separate a name lost by the import from one lost by saving or loading.
        CPlvBook* reopened = world.NewBook(0);
        ASSERT_TRUE(world.world.Load(reopened, saved)) << part;
        for (CPlvBook* map : {book, reopened}) {
            CPlvNeuron* topic = MmTopic(map, L"T");
            const std::vector<CPlvSomaComponent*> pictures = MmItems(topic, PLVCTRLID_PICTURE);
            ASSERT_EQ(pictures.size(), 1u) << part;
            auto* picture = dynamic_cast<IPlvSomaPicture*>(pictures[0]);
            ASSERT_NE(picture, nullptr);
            // The picture item holds only the id of its data; the format is kept with the data in
            // the manager, so a picture whose data was not registered is found out here.
            const CPlvBinDataItem* data = world.world.manager.GetBinDataItem(picture->_GetImageBinDataID());
            ASSERT_NE(data, nullptr) << part;
            EXPECT_EQ(std::wstring(data->_GetFormat()), c.format);
            const CKwzParameterArray names = MmArrayOf(topic, PLVCTRLID_ATTACHMENT, 555, PLVSOMAATTACHMENT_ITEM_PATHS);
            // The count is asked only of an array that is not empty, and the assertion on it
            // guards the read of the first name below.
            ASSERT_EQ(names.IsEmpty() ? 0 : names.GetCount(), 1) << part;
            EXPECT_EQ(std::wstring(names.GetString(0)), c.wideAttached);
        }
        // The reopened book was made by this test and is given up with Release, while the imported
        // one is closed by its id.
        reopened->Release();
        EXPECT_EQ(LeftInTemp(), 0u);
        PlvCloseBook(id);
        id = 0;
    }
}

// One row: the XML put inside the topic's attachment group, and the names expected to be kept, in
// the order of the document.
struct AttachmentCase {
    const char* name;
    std::string group;
    std::vector<std::wstring> names;
};

class MindManagerAttachments : public MindManagerFiles, public testing::WithParamInterface<AttachmentCase> {};

TEST_P(MindManagerAttachments, FilesUpToTheLimitAreKeptUnderPlainNames)
{
    const AttachmentCase& c = GetParam();
    // The limit is read from a host string, set here before the map is opened. It holds for the
    // running total of the files: 400 and 500 make 900 and stay, a further 200 would make 1100 and
    // is left out.
    world.host.strings["PV_DOCGROUP_IDS_ATTACHMAXSIZE"] = L"1000";
    auto parts = MmParts(OneTopic("<ap:AttachmentGroup>" + c.group + "</ap:AttachmentGroup><ap:Bookmark Name=\"B\"/>"));
    // Each part is named after its size in bytes, so the total of a row can be added up from the
    // addresses it uses.
    for (const auto& [part, size] : {std::pair{L"bin/400", 400}, std::pair{L"bin/500", 500}, std::pair{L"bin/200", 200},
                                     std::pair{L"bin/1200", 1200}})
        parts.emplace_back(part, std::string(static_cast<size_t>(size), 'x'));
    CPlvBook* book = Open(parts);
    ASSERT_NE(book, nullptr);
    CPlvNeuron* topic = MmTopic(book, L"T");
    const CKwzParameterArray names = MmArrayOf(topic, PLVCTRLID_ATTACHMENT, 555, PLVSOMAATTACHMENT_ITEM_PATHS);
    std::vector<std::wstring> kept;
    // An empty array is not asked for its count; it leaves the list of kept names empty, which is
    // what the row "FirstOverTheLimit" expects.
    for (int64_t i = 0; !names.IsEmpty() && i < names.GetCount(); ++i)
        kept.emplace_back(names.GetString(i));
    EXPECT_EQ(kept, c.names);
    // The bookmark stands behind the whole group, so its label shows that the topic was read on
    // after files were left out.
    EXPECT_EQ(MmItems(topic, PLVCTRLID_LABEL).size(), 1u);
    EXPECT_EQ(LeftInTemp(), 0u);
}

// In "FirstOverTheLimit" the file of 1200 ends the list: a.txt is left out as well, though its 400
// would fit. In "ADeclaredSizeThatWouldWrap" the two declared sizes are the largest 32-bit number,
// whose sum wraps in 32 bits; both files stay because 400 and 500 count. A file without a part or
// without a name is passed over and does not end the list, whereas a name of which nothing usable
// remains becomes "attachment".
INSTANTIATE_TEST_SUITE_P(
    Cases, MindManagerAttachments,
    testing::Values(
        // The sizes the package records count, whatever the document declares.
        AttachmentCase{"UpToTheLimit",
                       Attachment("a.txt", "bin/400") + Attachment("b.txt", "bin/500") + Attachment("c.txt", "bin/200"),
                       {L"a.txt", L"b.txt"}},
        AttachmentCase{"FirstOverTheLimit", Attachment("big.txt", "bin/1200") + Attachment("a.txt", "bin/400"), {}},
        AttachmentCase{"NoDeclaredSize",
                       "<ap:Attachment FileName=\"a.txt\"><cor:Uri>mmarch://bin/400</cor:Uri></ap:Attachment>",
                       {L"a.txt"}},
        AttachmentCase{"ADeclaredSizeThatWouldWrap",
                       Attachment("a.txt", "bin/400", "4294967295") + Attachment("b.txt", "bin/500", "4294967295"),
                       {L"a.txt", L"b.txt"}},
        AttachmentCase{"PathsLoseAllButTheirName",
                       Attachment("../../x.pdf", "bin/400") + Attachment("C:\\docs\\y.doc", "bin/200"),
                       {L"x.pdf", L"y.doc"}},
        AttachmentCase{"NoPlainName",
                       Attachment("..", "bin/400") + Attachment("a/", "bin/200") + Attachment("&#1;.txt", "bin/200"),
                       {L"attachment", L"attachment", L"attachment"}},
        AttachmentCase{"NoPartOrNoName",
                       Attachment("gone.txt", "bin/none") + Attachment("elsewhere.txt", "other/400") +
                           "<ap:Attachment><cor:Uri>mmarch://bin/200</cor:Uri></ap:Attachment>" +
                           Attachment("a.txt", "bin/400"),
                       {L"a.txt"}}),
    [](const testing::TestParamInfo<AttachmentCase>& shown) { return std::string(shown.param.name); });

// ---- Boundaries

struct BoundaryCase {
    // Becomes the last part of the test's name, so it must be unique in the suite and made of
    // letters, digits and underscores.
    const char* name;
    std::string boundary;
    // Compared with item 0x4000 of the boundary's property set; the shape below is compared with
    // item 0x4001.
    uint32_t type;
    uint32_t shape;
};

class MindManagerBoundaries : public MindManagerFiles, public testing::WithParamInterface<BoundaryCase> {};

TEST_P(MindManagerBoundaries, TheShapeGivesTypeAndShape)
{
    const BoundaryCase& c = GetParam();
    CPlvBook* book = Open(MmParts(OneTopic("<ap:OneBoundary>" + c.boundary + "</ap:OneBoundary>")));
    ASSERT_NE(book, nullptr);
    // Item kinds other than boundaries are filtered out, so the single entry asserted next is the
    // one made from the row's XML.
    const std::vector<CPlvSomaComponent*> boundaries = MmItems(MmTopic(book, L"T"), PLVCTRLID_BOUNDARY);
    ASSERT_EQ(boundaries.size(), 1u);
    const CKwzParameterSet set = MmPropertiesOf(boundaries[0], PLVSET_BOUNDARY);
    EXPECT_EQ(set.GetUInt(0x4000), c.type);
    EXPECT_EQ(set.GetUInt(0x4001), c.shape);
}

// Gives a boundary with a shape and no colour, line or label, so the result depends on the shape's
// name alone.
std::string Shape(const std::string& name)
{
    return "<ap:Boundary><ap:BoundaryShape BoundaryShape=\"" + name + "\"/></ap:Boundary>";
}

// The two rectangles share type 3 and differ in the shape number. The last two rows are separate
// fallbacks: a name that is not known gives type 1 with shape 0, while a boundary that names no
// shape gives type 1 with shape 4.
INSTANTIATE_TEST_SUITE_P(Cases, MindManagerBoundaries,
                         testing::Values(BoundaryCase{"Rectangle", Shape("urn:mindjet:Rectangle"), 3, 0},
                                         BoundaryCase{"CurvedRectangle", Shape("urn:mindjet:CurvedRectangle"), 3, 4},
                                         BoundaryCase{"Mapped", Shape("urn:mindjet:Waves"), 1, 3},
                                         BoundaryCase{"MappedSummary", Shape("urn:mindjet:SummaryArc"), 4, 7},
                                         BoundaryCase{"Unknown", Shape("urn:test:Blob"), 1, 0},
                                         BoundaryCase{"NoShape", "<ap:Boundary/>", 1, 4}),
                         [](const testing::TestParamInfo<BoundaryCase>& shown) {
                             return std::string(shown.param.name);
                         });

TEST_F(MindManagerFiles, EachBoundaryTakesItsOwnFormatAndItsLabelTopic)
{
    // The first boundary sets nothing but its shape, the second a fill, a line and a label topic.
    // The bookmark comes after both and belongs to "T", so it lands there only if the label topic
    // has not kept the caret.
    CPlvBook* book = Open(MmParts(
        OneTopic("<ap:OneBoundary>" + Shape("urn:mindjet:Rectangle") +
                 "</ap:OneBoundary><ap:OneBoundary><ap:Boundary><ap:Color FillColor=\"8000ff00\"/>"
                 "<ap:LineStyle LineWidth=\"2\" LineDashStyle=\"urn:mindjet:Dash\"/></ap:Boundary>"
                 "<ap:Topic><ap:Text PlainText=\"Label\"/></ap:Topic></ap:OneBoundary><ap:Bookmark Name=\"B\"/>")));
    ASSERT_NE(book, nullptr);
    CPlvNeuron* topic = MmTopic(book, L"T");
    const std::vector<CPlvSomaComponent*> boundaries = MmItems(topic, PLVCTRLID_BOUNDARY);
    ASSERT_EQ(boundaries.size(), 2u);
    // The format reaches the second boundary, not the first, which keeps the engine's.
    EXPECT_NE(boundaries[1]->_GetSoma()->_GetPresentShape(), boundaries[0]->_GetSoma()->_GetPresentShape());
    // The label is a callout topic of the central topic; the caret came back for the
    // topic's later content.
    CPlvNeuron* label = MmTopic(book, L"Label");
    // Must hold before the parent is asked for below, which would otherwise go through a null
    // pointer.
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(TopicText(label->_GetParentNeuron()), L"C");
    EXPECT_EQ(MmItems(topic, PLVCTRLID_LABEL).size(), 1u);
}

// ---- Background

// The test world cannot read a sheet's background back: what is checked is that every
// background, read or not, leaves no temporary file and the map is still read.
TEST_F(MindManagerFiles, BackgroundsLeaveNoFileAndTheMapIsRead)
{
    // The styles are, in turn, a fill with a tiled and partly transparent picture, a transparency
    // at the largest 32-bit signed number, an address without a part, an element with neither
    // address nor settings, and an unknown tiling with a part of no bytes.
    for (const char* style :
         {"<ap:BackgroundFill FillColor=\"ff336699\"/><ap:BackgroundImageData ImageTileOption=\"urn:mindjet:FlipX\" "
          "Transparency=\"35\"><cor:Uri>mmarch://bin/back.png</cor:Uri></ap:BackgroundImageData>",
          "<ap:BackgroundImageData Transparency=\"2147483647\" ImageTileOption=\"urn:mindjet:NoFlip\">"
          "<cor:Uri>mmarch://bin/back.png</cor:Uri></ap:BackgroundImageData>",
          "<ap:BackgroundImageData><cor:Uri>mmarch://bin/none.png</cor:Uri></ap:BackgroundImageData>",
          "<ap:BackgroundImageData/>",
          "<ap:BackgroundImageData ImageTileOption=\"urn:test:Odd\"><cor:Uri>mmarch://bin/empty.png</cor:Uri>"
          "</ap:BackgroundImageData>"}) {
        // The map is written out in full because the style group stands beside OneTopic, directly
        // under Map, where the content handed to MmDocument does not reach.
        auto parts = MmParts("<?xml version=\"1.0\"?><ap:Map><ap:StyleGroup>" + std::string(style) +
                             "</ap:StyleGroup><ap:OneTopic><ap:Topic><ap:Text PlainText=\"C\"/></ap:Topic>"
                             "</ap:OneTopic></ap:Map>");
        parts.emplace_back(L"bin/empty.png", "");
        parts.push_back(MmPicture(L"bin/back.png"));
        CPlvBook* book = Open(parts, "b.mmap");
        ASSERT_NE(book, nullptr) << style;
        // The digest must be the same for every style: a background that cannot be used may not
        // cost the sheet or its central topic.
        EXPECT_EQ(MapDigest(book), L"sheet \"Imported\"\n0 \"C\"\n");
        EXPECT_EQ(LeftInTemp(), 0u);
        PlvCloseBook(id);
        id = 0;
    }
}

}  // namespace
