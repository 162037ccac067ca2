/*
 * Follows a preview request through its life: it hands out one PDF context, the caller draws pages
 * on it, and flushing that context completes the document and makes its bytes available. The tests
 * also try each step out of turn or with the wrong context and check that the request's state
 * doesn't change.
 */
#include "platform/quicklook/CPreviewRequest.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(CPreviewRequest, KeepsTheFlushedDocument)
{
    CPreviewRequest request;
    CPdfContext* pdf = request.CreatePdfContext({0, 0, 480, 480});
    ASSERT_NE(pdf, nullptr);
    EXPECT_EQ(request.CreatePdfContext({0, 0, 480, 480}), nullptr);
    pdf->BeginPage();
    pdf->EndPage();
    EXPECT_FALSE(request.IsFlushed());
    EXPECT_TRUE(request.PdfData().empty());

    ASSERT_TRUE(request.FlushContext(pdf));
    EXPECT_TRUE(request.IsFlushed());
    const std::string text(request.PdfData().begin(), request.PdfData().end());
    EXPECT_TRUE(text.starts_with("%PDF-"));
    EXPECT_NE(text.find("/Count 1"), std::string::npos);
    // The context is gone with the flush: neither it nor a new one is accepted now.
    EXPECT_FALSE(request.FlushContext(pdf));
    EXPECT_EQ(request.CreatePdfContext({0, 0, 480, 480}), nullptr);
}

TEST(CPreviewRequest, RefusesContextsThatAreNotItsOwn)
{
    CPreviewRequest request;
    auto foreign = CPdfContext::Create({0, 0, 100, 100});
    EXPECT_FALSE(request.FlushContext(foreign.get()));
    EXPECT_FALSE(request.FlushContext(nullptr));
    EXPECT_FALSE(request.IsFlushed());
    // An empty rectangle is refused without using up the request, so the next call still gets a
    // context.
    EXPECT_EQ(request.CreatePdfContext({0, 0, 0, 0}), nullptr);
    EXPECT_NE(request.CreatePdfContext({0, 0, 10, 10}), nullptr);
}

TEST(CPreviewRequest, ADocumentThatCannotBeCompletedIsNotFlushed)
{
    CPreviewRequest request;
    CPdfContext* pdf = request.CreatePdfContext({0, 0, 480, 480});
    pdf->BeginPage();
    // With the scale at zero and the page still open, the flush must fail and leave no partial
    // bytes behind.
    pdf->ScaleBy(0, 0);
    EXPECT_FALSE(request.FlushContext(pdf));
    EXPECT_FALSE(request.IsFlushed());
    EXPECT_TRUE(request.PdfData().empty());
}

}  // namespace
