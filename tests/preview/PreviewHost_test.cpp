// The plug-in driven the way users drive it: through the host program, with the PDF it
// writes read back by poppler-utils.
#include "platform/graphics/GraphicsGeometry.h"
#include "support/TestPackages.h"

#include <gtest/gtest.h>

#include <string>

namespace fs = std::filesystem;

namespace {

// Exit status for a document that cannot be read as a package. A package without thumbnails is not
// such a case and exits with 0.
constexpr int kExitUnreadable = 5;
constexpr int kHostUsage = 64;
constexpr int kHostPluginUnusable = 69;
constexpr int kHostCannotWrite = 74;

// The arguments reach the shell as they are, so callers quote their paths and may append
// redirections.
std::string HostCommand(const std::string& arguments)
{
    return Quoted(PLV_PREVIEW_HOST) + " " + arguments;
}

class PreviewHostTest : public ::testing::Test {
protected:
    // Runs the host on document, writing to output; answers the host's exit status.
    int Preview(const fs::path& document, const fs::path& output)
    {
        // The host's messages are dropped because several tests provoke failures on purpose; only
        // the exit status counts.
        return RunCommand(
            HostCommand(Quoted(PLV_PREVIEW_PLUGIN) + " " + Quoted(document) + " " + Quoted(output) + " 2>/dev/null"));
    }

    // Writes entries as a package, previews it and answers what pdfinfo sees of the output.
    PdfFacts PreviewPackage(const std::vector<PackageEntry>& entries)
    {
        WritePackage(m_book, entries);
        EXPECT_EQ(Preview(m_book, m_pdf), 0);
        return InspectPdf(m_pdf);
    }

    // Must stay ahead of the two paths: members are initialised in declaration order, and both
    // paths are built from this folder.
    PlvTempFolder m_folder;
    fs::path m_book = m_folder / "book.qdm";
    fs::path m_pdf = m_folder / "preview.pdf";
};

// The quadrant picture drawn into rect (page points, y up): each quadrant's colour at its
// centre and half a point inside the outer edges, white half a point outside them.
void ExpectQuadrantsAt(const RenderedPage& page, const GRect& rect)
{
    // At 4 pixels per point this is two pixels, and at 1 pixel per point it still puts the probes
    // in the pixels on either side of an edge that lies on a whole point.
    constexpr double kMargin = 0.5;
    const double left = rect.x, right = rect.x + rect.width, bottom = rect.y, top = rect.y + rect.height;
    const double quarterW = rect.width / 4, quarterH = rect.height / 4;
    struct Probe {
        double x, y;
        Rgb colour;
    };
    // For a rect of {90, 140, 300, 200} the red centre is probed at (165, 290), the left edge at x
    // = 90.5 and the white beside it at x = 89.5.
    const Probe probes[] = {
        {left + quarterW, top - quarterH, kRed},       {right - quarterW, top - quarterH, kGreen},
        {left + quarterW, bottom + quarterH, kBlue},   {right - quarterW, bottom + quarterH, kYellow},
        {left + kMargin, top - quarterH, kRed},        {left + quarterW, top - kMargin, kRed},
        {right - kMargin, top - quarterH, kGreen},     {left + quarterW, bottom + kMargin, kBlue},
        {right - kMargin, bottom + quarterH, kYellow}, {left - kMargin, top - quarterH, kWhite},
        {left + quarterW, top + kMargin, kWhite},      {right + kMargin, bottom + quarterH, kWhite},
        {left + quarterW, bottom - kMargin, kWhite},
    };
    for (const Probe& probe : probes) {
        // A picture as wide as the page has its outside probes at x = -0.5 and 480.5. AtPoint
        // clamps to the page, so without this skip they would read the picture's edge and not
        // white.
        if (probe.x < 0 || probe.y < 0 || probe.x > 480 || probe.y > 480)
            continue;
        const Rgb seen = page.AtPoint(probe.x, probe.y);
        EXPECT_TRUE(Near(seen, probe.colour))
            << "at (" << probe.x << ", " << probe.y << ") seen " << seen.r << "," << seen.g << "," << seen.b;
    }
}

TEST_F(PreviewHostTest, EachThumbnailIsCentredOnItsOwnPageAndShrunkOnlyWhenLarge)
{
    // The XML entry is there to show that it adds no page: five entries must give four pages.
    const PdfFacts facts = PreviewPackage({
        {"docProps/thumbnail.png", QuadrantPng(1024, 600)},
        {"docProps/thumbnail1.png", QuadrantPng(300, 200)},
        {"docProps/thumbnail2.png", QuadrantPng(2000, 500)},
        {"docProps/thumbnail3.png", QuadrantPng(500, 2000)},
        {"[Content_Types].xml", {'<', 'x', '/', '>'}},
    });
    ASSERT_TRUE(facts.readable);
    ASSERT_EQ(facts.pages, 4);
    for (const std::string& size : facts.pageSizes)
        EXPECT_EQ(size, "480 x 480");

    // The scale is 480 over the longer side when the picture is larger than the page. For 1024 x
    // 600 it is 0.46875, giving 480 x 281.25 and a lower margin of (480 - 281.25) / 2 = 99.375.
    // The 300 x 200 picture keeps its size and is only centred.
    const GRect expected[] = {{0, 99.375, 480, 281.25}, {90, 140, 300, 200}, {0, 180, 480, 120}, {180, 0, 120, 480}};
    for (int page = 1; page <= 4; ++page) {
        SCOPED_TRACE("page " + std::to_string(page));
        // 4 pixels per point make the 480 point page 1920 pixels wide, fine enough for probes half
        // a point from an edge.
        const RenderedPage rendered = RenderPage(m_pdf, page, 4);
        ASSERT_EQ(rendered.width, 1920);
        ExpectQuadrantsAt(rendered, expected[page - 1]);
    }
}

TEST_F(PreviewHostTest, TwelveSheetsComeOutInSheetOrderAndStrayPngsGiveNoPage)
{
    // Sheets in a row differ by 20 in red and in green, more than the tolerance of 8 used below,
    // so a swap of neighbours is noticed. Sheet 0 is (0, 255, 255) and sheet 1 is (20, 235, 0).
    auto colourOf = [](int sheet) { return Rgb{sheet * 20, 255 - sheet * 20, sheet % 2 ? 0 : 255}; };
    std::vector<PackageEntry> entries;
    // Stored in reverse byte order, so neither the stored nor the byte order is the answer.
    for (int sheet : {9, 8, 7, 6, 5, 4, 3, 2, 11, 10, 1, 0})
        entries.push_back({"docProps/thumbnail" + (sheet ? std::to_string(sheet) : std::string()) + ".png",
                           SolidPng(100, 60, colourOf(sheet))});
    // The next three give no page: an extension in capitals, a different folder and no folder at
    // all. They are red, which is not the colour expected on any page.
    entries.push_back({"docProps/thumbnail12.PNG", SolidPng(100, 60, kRed)});
    entries.push_back({"map/content/picture.png", SolidPng(100, 60, kRed)});
    entries.push_back({"thumbnail13.png", SolidPng(100, 60, kRed)});
    // A PNG directly in docProps without the sheet name pattern does count, but after the twelve
    // sheets, as page 13.
    entries.push_back({"docProps/sheet-extra.png", SolidPng(100, 60, kBlue)});

    const PdfFacts facts = PreviewPackage(entries);
    ASSERT_EQ(facts.pages, 13);
    for (int page = 1; page <= 13; ++page) {
        const Rgb expected = page <= 12 ? colourOf(page - 1) : kBlue;
        // Only the page centre is read, which the 100 x 60 picture covers, so a quarter pixel per
        // point is enough.
        const Rgb seen = RenderPage(m_pdf, page, 0.25).AtPoint(240, 240);
        EXPECT_TRUE(Near(seen, expected, 8)) << "page " << page;
    }
}

TEST_F(PreviewHostTest, AThumbnailThatCannotBeReadGivesABlankPage)
{
    const std::vector<uint8_t> png = QuadrantPng(200, 100);
    // The first half keeps the PNG signature and header, so the failure comes from the missing
    // picture data and not from an unknown format.
    const std::vector<uint8_t> truncated(png.begin(), png.begin() + std::ptrdiff_t(png.size() / 2));
    const PdfFacts facts = PreviewPackage({
        {"docProps/thumbnail.png", png},
        {"docProps/thumbnail1.png", truncated},
        {"docProps/thumbnail2.png", png, png.size() - 7},                          // claims to be smaller
        {"docProps/thumbnail3.png", std::vector<uint8_t>(300, 'x')},               // no PNG at all
        ZeroFilledEntry("docProps/thumbnail4.png", size_t(40) << 20),              // beyond the size limit
        ZeroFilledEntry("docProps/thumbnail5.png", size_t(40) << 20, png.size()),  // inflates past its claim
        {"docProps/thumbnail6.png", png},
    });
    // An unreadable thumbnail still takes its page, which keeps later sheets in place: thumbnail6
    // stays on page 7.
    ASSERT_EQ(facts.pages, 7);
    for (int page = 1; page <= 7; ++page) {
        const bool drawn = page == 1 || page == 7;
        EXPECT_EQ(RenderPage(m_pdf, page, 0.25).IsBlank(), !drawn) << "page " << page;
    }
}

TEST_F(PreviewHostTest, AnythingButAReadableZipPackageAnswersFiveAndWritesNothing)
{
    PlvWriteFile(m_folder / "text.qdm", std::vector<uint8_t>(5000, 'q'));
    WritePackage(m_folder / "broken.qdm", {{"docProps/thumbnail.png", QuadrantPng(20, 20)}, {"b", {'b'}}});
    std::vector<uint8_t> broken = PlvReadFile(m_folder / "broken.qdm");
    const uint8_t centralHeader[] = {'P', 'K', 1, 2};
    auto first = std::search(broken.begin(), broken.end(), std::begin(centralHeader), std::end(centralHeader));
    auto second = std::search(first + 1, broken.end(), std::begin(centralHeader), std::end(centralHeader));
    ASSERT_NE(second, broken.end());
    // Only the second directory record is spoiled. The first, with a good thumbnail, could still
    // be read, yet the whole document must be refused rather than previewed in part.
    second[3] = 7;
    PlvWriteFile(m_folder / "broken.qdm", broken);

    for (const char* name : {"text.qdm", "broken.qdm", "missing.qdm"}) {
        EXPECT_EQ(Preview(m_folder / name, m_pdf), kExitUnreadable) << name;
        // The output path is shared by the rounds and not cleared between them, so a file left by
        // one name would also fail the names after it.
        EXPECT_FALSE(fs::exists(m_pdf)) << name;
    }
    // A folder is a path that exists and still is no package.
    EXPECT_EQ(Preview(m_folder.Path(), m_pdf), kExitUnreadable);
}

TEST_F(PreviewHostTest, DamagedEntriesBesideTheThumbnailsLeaveThePreviewWhole)
{
    // Only the thumbnails are read: entries that could not be extracted elsewhere in the
    // package cost nothing.
    const std::vector<uint8_t> xml(2000, 'm');
    WritePackage(m_book, {
                             {"map/maps/map0.xml", xml, xml.size() / 2},  // inflates past its claim
                             {"docProps/thumbnail.png", QuadrantPng(200, 100)},
                             {"map/content/picture.png", SolidPng(20, 20, kBlue)},
                         });
    std::vector<uint8_t> bytes = PlvReadFile(m_book);
    const std::string picture = "map/content/picture.png";
    // The first match is the name in the local header, since the central directory with its own
    // copy of the name stands at the end of the file.
    const auto name = std::search(bytes.begin(), bytes.end(), picture.begin(), picture.end());
    // A local header has 30 fixed bytes before the name. This guards the step back of 30 bytes
    // below.
    ASSERT_GE(name - bytes.begin(), 30);
    std::fill(name - 30, name - 26, uint8_t{0});  // its local header's signature
    PlvWriteFile(m_book, bytes);

    ASSERT_EQ(Preview(m_book, m_pdf), 0);
    ASSERT_EQ(InspectPdf(m_pdf).pages, 1);
    // A 200 x 100 picture fits the page, so it is only centred: (480 - 200) / 2 = 140 and (480 -
    // 100) / 2 = 190.
    ExpectQuadrantsAt(RenderPage(m_pdf, 1, 1), {140, 190, 200, 100});
}

TEST_F(PreviewHostTest, APackageWithoutThumbnailsGivesAPdfOfNoPages)
{
    WritePackage(m_book, {{"map/maps/map0.xml", {'<', 'm', '/', '>'}}, {"docProps/core.xml", {'<', 'c', '/', '>'}}});
    ASSERT_EQ(Preview(m_book, m_pdf), 0);
    const std::vector<uint8_t> pdf = PlvReadFile(m_pdf);
    const std::string text(pdf.begin(), pdf.end());
    // The bytes are checked directly: a PDF header, a page tree that counts no pages, and the end
    // marker as the last line.
    EXPECT_TRUE(text.starts_with("%PDF-"));
    EXPECT_NE(text.find("/Count 0"), std::string::npos);
    EXPECT_TRUE(text.ends_with("%%EOF\n"));
}

TEST_F(PreviewHostTest, HostileEntriesReachNothingOutsideTheRequest)
{
    // Run from an empty folder with an empty temporary folder: afterwards both must still be
    // empty, whatever the entry names tried.
    PlvTempFolder work, temporary;
    // Only the first entry is a thumbnail to draw. The others climb out of the folder with either
    // kind of separator, name an absolute path, or are a link whose data is its target.
    WritePackage(m_book,
                 {
                     {"docProps/thumbnail.png", QuadrantPng(50, 50)},
                     {"../escape.png", QuadrantPng(50, 50)},
                     {"docProps/../../escape.png", QuadrantPng(50, 50)},
                     {"docProps\\..\\..\\escape.png", QuadrantPng(50, 50)},
                     {(work / "absolute.png").string(), QuadrantPng(50, 50)},
                     {"docProps/thumbnail1.png", {'/', 'e', 't', 'c', '/', 'p', 'a', 's', 's', 'w', 'd'}, {}, true},
                 });
    // The cd makes relative names resolve in the empty folder, so the paths on this line must not
    // depend on where the test was started. TMPDIR is set for the host alone.
    const int status = RunCommand("cd " + Quoted(work.Path()) + " && TMPDIR=" + Quoted(temporary.Path()) + " " +
                                  HostCommand(Quoted(PLV_PREVIEW_PLUGIN) + " " + Quoted(m_book) + " " + Quoted(m_pdf)));
    EXPECT_EQ(status, 0);
    EXPECT_EQ(InspectPdf(m_pdf).pages, 1);
    EXPECT_TRUE(fs::is_empty(work.Path()));
    EXPECT_TRUE(fs::is_empty(temporary.Path()));
    // The folder of the package is watched too: it may hold the package and the PDF and nothing
    // else.
    for (const auto& item : fs::directory_iterator(m_folder.Path()))
        EXPECT_TRUE(item.path() == m_book || item.path() == m_pdf) << item.path();
}

TEST_F(PreviewHostTest, WritesToStandardOutputAndReportsItsOwnFailures)
{
    WritePackage(m_book, {{"docProps/thumbnail.png", QuadrantPng(30, 30)}});
    const fs::path piped = m_folder / "piped.pdf";
    // Without an output path the host writes the PDF to standard output, which the shell sends to
    // the file. Messages are not mixed in, or pdfinfo would find a different page count.
    ASSERT_EQ(RunCommand(HostCommand(Quoted(PLV_PREVIEW_PLUGIN) + " " + Quoted(m_book) + " > " + Quoted(piped))), 0);
    EXPECT_EQ(InspectPdf(piped).pages, 1);

    // The three failures in turn: no arguments at all, a plug-in library that does not exist, and
    // an output path in a folder that does not exist.
    EXPECT_EQ(RunCommand(HostCommand("2>/dev/null")), kHostUsage);
    EXPECT_EQ(RunCommand(HostCommand(Quoted(m_folder / "none.so") + " " + Quoted(m_book) + " 2>/dev/null")),
              kHostPluginUnusable);
    EXPECT_EQ(Preview(m_book, m_folder / "no-such-folder" / "out.pdf"), kHostCannotWrite);
}

}  // namespace
