/*
 * Drives PDF contexts through their pages and checks the finished bytes as text. A document is
 * created with a media box, takes pages between BeginPage and EndPage, and is settled by Close,
 * which reports whether all went well. The bytes then come from Data, or have gone to a sink piece
 * by piece when streaming. Failures on the way are kept and surface when closing.
 */
#include "platform/graphics/CPdfContext.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Built from the whole range, so zero bytes in the binary parts of a PDF do not cut the string
// short.
std::string Text(const std::vector<uint8_t>& data)
{
    return {data.begin(), data.end()};
}

CGraphicsImage OnePixel()
{
    return CGraphicsImage::AdoptPixels(1, 1, {0, 0, 0xff, 0xff});
}

TEST(CPdfContext, WritesOnePageForEachBeginEndPairWithTheMediaBox)
{
    auto pdf = CPdfContext::Create({0, 0, 300, 200});
    ASSERT_TRUE(pdf);
    for (int page = 0; page < 3; ++page) {
        ASSERT_TRUE(pdf->BeginPage());
        // Pages do not nest: a second begin is refused while one is open, and the open page stays
        // usable.
        EXPECT_FALSE(pdf->BeginPage());
        pdf->DrawImage({10, 10, 50, 50}, OnePixel());
        pdf->EndPage();
    }
    ASSERT_TRUE(pdf->Close());
    EXPECT_EQ(pdf->PageCount(), 3);
    const std::string text = Text(pdf->Data());
    EXPECT_TRUE(text.starts_with("%PDF-"));
    EXPECT_NE(text.find("/Count 3"), std::string::npos);
    EXPECT_NE(text.find("/MediaBox [ 0 0 300 200 ]"), std::string::npos);
    // Closing is final: neither a second close nor a new page is accepted.
    EXPECT_FALSE(pdf->Close());
    EXPECT_FALSE(pdf->BeginPage());
}

TEST(CPdfContext, ClosingEndsAnOpenPageAndStateLeftSavedByAPageIsDropped)
{
    auto pdf = CPdfContext::Create({0, 0, 100, 100});
    pdf->BeginPage();
    pdf->SaveState();
    pdf->ScaleBy(2, 2);
    pdf->EndPage();
    pdf->BeginPage();
    // The second page was never ended; closing ends it, and it still counts.
    EXPECT_TRUE(pdf->Close());
    EXPECT_EQ(pdf->PageCount(), 2);
}

// A document without pages: every cross-reference entry and the start of the table must
// point at what they name, or readers reject the file.
TEST(CPdfContext, ADocumentWithoutPagesIsAWellFormedPdfOfNoPages)
{
    auto pdf = CPdfContext::Create({0, 0, 480, 480});
    ASSERT_TRUE(pdf->Close());
    const std::string text = Text(pdf->Data());
    EXPECT_TRUE(text.starts_with("%PDF-1."));
    EXPECT_NE(text.find("/Type /Pages /Kids [] /Count 0 /MediaBox [0 0 480 480]"), std::string::npos);

    const size_t startxref = text.rfind("startxref\n");
    ASSERT_NE(startxref, std::string::npos);
    EXPECT_TRUE(text.ends_with("\n%%EOF\n"));
    // The marker and its line feed take 10 characters; the number after them is the byte offset of
    // the table.
    const size_t xref = std::stoul(text.substr(startxref + 10));
    ASSERT_EQ(text.compare(xref, 5, "xref\n"), 0);
    // "0 3", the free entry, then one 20-byte entry per object.
    const size_t firstEntry = text.find("65535 f \n", xref) + 9;
    int object = 1;
    // An entry is a 10-digit offset, then " 00000 n " and a line end, 20 bytes in all. The loop
    // stops at the first text of another shape, which is the trailer.
    for (size_t at = firstEntry; text.compare(at + 10, 9, " 00000 n ") == 0; at += 20, ++object) {
        const size_t offset = std::stoul(text.substr(at, 10));
        EXPECT_EQ(text.compare(offset, 8, std::to_string(object) + " 0 obj\n"), 0) << "object " << object;
    }
    // The count starts at 1, so 3 means that two objects were checked; with the free entry 0 they
    // make up the trailer's size of 3.
    EXPECT_EQ(object, 3);
    EXPECT_NE(text.find("trailer\n<< /Size 3 /Root 1 0 R >>"), std::string::npos);
}

TEST(CPdfContext, RefusesAMediaBoxWithoutArea)
{
    EXPECT_FALSE(CPdfContext::Create({0, 0, 0, 100}));
    EXPECT_FALSE(CPdfContext::Create({0, 0, 100, -5}));
    // An infinite width would pass a plain check for being above zero.
    EXPECT_FALSE(CPdfContext::Create({0, 0, 1.0 / 0.0, 100}));
}

TEST(CPdfContext, ADrawingFailureMakesClosingFail)
{
    auto pdf = CPdfContext::Create({0, 0, 100, 100});
    pdf->BeginPage();
    // A scale of zero cannot be inverted. Ending the page does not clear the failure, so no bytes
    // are handed out.
    pdf->ScaleBy(0, 0);
    pdf->EndPage();
    EXPECT_FALSE(pdf->Close());
    EXPECT_TRUE(pdf->Data().empty());
}

// Streaming hands over the same document piece by piece and keeps nothing itself; a sink
// that refuses (a full disk) fails the document, and so does one without pages, which
// cairo would otherwise write as a blank page.
TEST(CPdfContext, StreamingWritesTheDocumentToTheSinkAndFailsWhenTheSinkRefuses)
{
    std::vector<uint8_t> streamed;
    // The pieces arrive in order, so appending them rebuilds the document. The sink writes to the
    // vector by reference, so the vector must outlive the context.
    auto pdf = CPdfContext::CreateStreaming({0, 0, 200, 100}, [&](const uint8_t* data, size_t length) {
        streamed.insert(streamed.end(), data, data + length);
        return true;
    });
    ASSERT_TRUE(pdf);
    pdf->BeginPage();
    pdf->DrawImage({10, 10, 50, 50}, OnePixel());
    ASSERT_TRUE(pdf->Close());
    EXPECT_TRUE(pdf->Data().empty());
    const std::string text = Text(streamed);
    EXPECT_TRUE(text.starts_with("%PDF-"));
    EXPECT_NE(text.find("/Count 1"), std::string::npos);
    EXPECT_NE(text.find("%%EOF"), std::string::npos);

    auto refused = CPdfContext::CreateStreaming({0, 0, 200, 100}, [](const uint8_t*, size_t) { return false; });
    refused->BeginPage();
    EXPECT_FALSE(refused->Close());

    // This sink accepts everything, so the missing page alone makes closing fail.
    auto empty = CPdfContext::CreateStreaming({0, 0, 200, 100}, [](const uint8_t*, size_t) { return true; });
    EXPECT_FALSE(empty->Close());
    EXPECT_FALSE(CPdfContext::CreateStreaming({0, 0, 200, 100}, nullptr));
}

}  // namespace
