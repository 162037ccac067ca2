// The plug-in loaded in this process, through the same loader the host uses.
#include "platform/quicklook/CPreviewGeneratorPlugin.h"
#include "platform/quicklook/CPreviewRequest.h"
#include "platform/quicklook/IThumbnailRequest.h"
#include "support/TestPackages.h"

#include <dlfcn.h>
#include <gtest/gtest.h>

#include <thread>

namespace {

// What the generator call returns for a document it cannot read; the host passes the same number
// on as its exit status.
constexpr int32_t kAnswerUnreadable = 5;

// Counts context requests and flushes in one number, because the test wants neither to happen. It
// offers no context, so it cannot be drawn on.
class RecordingThumbnailRequest final : public IThumbnailRequest {
public:
    CBitmapContext* CreateBitmapContext(const GSize&) override
    {
        ++calls;
        return nullptr;
    }
    bool FlushContext(CBitmapContext*) override
    {
        ++calls;
        return false;
    }
    int calls = 0;
};

// A request that cannot give a context, like a browser short of memory.
class RefusingPreviewRequest final : public IPreviewRequest {
public:
    CPdfContext* CreatePdfContext(const GRect&) override
    {
        // Counted apart from the flushes, to tell a request that was asked once and then left
        // alone from one that was flushed without a context.
        ++created;
        return nullptr;
    }
    bool FlushContext(CPdfContext*) override
    {
        ++flushed;
        return false;
    }
    int created = 0;
    int flushed = 0;
};

class PreviewPluginTest : public ::testing::Test {
protected:
    // GoogleTest skips the test body after a fatal failure here, so the tests may use the plug-in
    // without checking that it loaded.
    void SetUp() override { ASSERT_TRUE(m_plugin.Load(PLV_PREVIEW_PLUGIN)) << m_plugin.Error(); }

    CPreviewGeneratorPlugin m_plugin;
    PlvTempFolder m_folder;
};

TEST_F(PreviewPluginTest, ExportsTheEntryPointsAndAFactoryForTheGeneratorTypeOnly)
{
    for (const char* name : {"GeneratePreviewForURL", "GenerateThumbnailForURL", "CancelPreviewGeneration",
                             "CancelThumbnailGeneration", kPreviewFactoryName})
        EXPECT_NE(dlsym(m_plugin.Library(), name), nullptr) << name;

    auto factory = reinterpret_cast<PreviewFactoryFunction>(dlsym(m_plugin.Library(), kPreviewFactoryName));
    ASSERT_NE(factory, nullptr);
    // The factory is asked for a type, not an interface. The interface identifier is therefore an
    // unknown type and gives null, as a null identifier does.
    EXPECT_EQ(factory(nullptr, &kPreviewGeneratorInterfaceId), nullptr);
    EXPECT_EQ(factory(nullptr, nullptr), nullptr);
}

TEST_F(PreviewPluginTest, QueryInterfaceAnswersTheGeneratorInterfaceOnlyAndCountsReferences)
{
    auto factory = reinterpret_cast<PreviewFactoryFunction>(dlsym(m_plugin.Library(), kPreviewFactoryName));
    // The instance is a pointer to a pointer to a function table, so each call goes through
    // (*instance) and passes the instance again. The factory hands over one reference.
    auto** instance = static_cast<PreviewGeneratorInterface**>(factory(nullptr, &kPreviewGeneratorTypeId));
    ASSERT_NE(instance, nullptr);
    // The table has no generator functions yet; they are there once the query for the generator
    // interface has succeeded.
    EXPECT_EQ((*instance)->GeneratePreviewForURL, nullptr);

    // Starts non-null, so the check below proves that a refused query clears the result.
    void* object = instance;
    EXPECT_EQ((*instance)->QueryInterface(instance, kPreviewGeneratorTypeId, &object), kPreviewNoInterface);
    EXPECT_EQ(object, nullptr);

    ASSERT_EQ((*instance)->QueryInterface(instance, kPreviewGeneratorInterfaceId, &object), kPreviewOk);
    // The query answers with the same instance and not a second object, so both references share
    // one count.
    EXPECT_EQ(object, instance);
    EXPECT_EQ((*instance)->GeneratePreviewForURL,
              reinterpret_cast<GeneratePreviewFunction>(dlsym(m_plugin.Library(), "GeneratePreviewForURL")));
    EXPECT_NE((*instance)->CancelThumbnailGeneration, nullptr);

    // One reference came from the factory, one from the successful query and this is the third;
    // the refused query added none. Three releases must balance them.
    EXPECT_EQ((*instance)->AddRef(instance), 3u);
    EXPECT_EQ((*instance)->Release(instance), 2u);
    EXPECT_EQ((*instance)->Release(instance), 1u);
    // The last release frees the instance; leak and use-after-free checks watch it.
    EXPECT_EQ((*instance)->Release(instance), 0u);
}

TEST_F(PreviewPluginTest, TheThumbnailRequestAndTheCancelCallsDoNothing)
{
    WritePackage(m_folder / "book.qdm", {{"docProps/thumbnail.png", QuadrantPng(64, 64)}});
    const std::string book = (m_folder / "book.qdm").string();
    RecordingThumbnailRequest thumbnail;
    EXPECT_EQ(m_plugin.GenerateThumbnail(&thumbnail, book.c_str(), GSize{128, 128}), kPreviewOk);
    // Cancelling comes after the thumbnail call has returned, and the request must still not have
    // been touched.
    m_plugin.CancelThumbnail(&thumbnail);
    EXPECT_EQ(thumbnail.calls, 0);

    CPreviewRequest preview;
    // Cancelling before the preview starts leaves no mark on the request: the same object is
    // generated and flushed afterwards.
    m_plugin.CancelPreview(&preview);
    EXPECT_FALSE(preview.IsFlushed());
    EXPECT_EQ(m_plugin.GeneratePreview(&preview, book.c_str()), kPreviewOk);
    EXPECT_TRUE(preview.IsFlushed());
}

TEST_F(PreviewPluginTest, WithoutAContextNothingIsDrawnAndTheAnswerIsStillZero)
{
    WritePackage(m_folder / "book.qdm", {{"docProps/thumbnail.png", QuadrantPng(64, 64)}});
    RefusingPreviewRequest refusing;
    // A refused context is not an error to the caller: it is asked for once, nothing is flushed
    // and the answer is still the success code.
    EXPECT_EQ(m_plugin.GeneratePreview(&refusing, (m_folder / "book.qdm").c_str()), kPreviewOk);
    EXPECT_EQ(refusing.created, 1);
    EXPECT_EQ(refusing.flushed, 0);

    // An unreadable document is answered before any context is asked for.
    RefusingPreviewRequest unasked;
    // One request serves all three calls, a missing file, a null path and an empty path, so a
    // single count of zero covers them.
    EXPECT_EQ(m_plugin.GeneratePreview(&unasked, (m_folder / "missing.qdm").c_str()), kAnswerUnreadable);
    EXPECT_EQ(m_plugin.GeneratePreview(&unasked, nullptr), kAnswerUnreadable);
    EXPECT_EQ(m_plugin.GeneratePreview(&unasked, ""), kAnswerUnreadable);
    EXPECT_EQ(unasked.created, 0);
}

TEST_F(PreviewPluginTest, OverlappingRequestsEachSeeOnlyTheirOwnDocument)
{
    // Document n holds n + 1 thumbnails, from 1 page for book0 to 6 for book5. The page count thus
    // identifies the document, and state mixed between requests would show as a wrong count.
    constexpr int kDocuments = 6;
    for (int document = 0; document < kDocuments; ++document) {
        std::vector<PackageEntry> entries;
        for (int sheet = 0; sheet <= document; ++sheet)
            entries.push_back({"docProps/thumbnail" + (sheet ? std::to_string(sheet) : std::string()) + ".png",
                               SolidPng(50 + document, 40, kBlue)});
        WritePackage(m_folder / ("book" + std::to_string(document) + ".qdm"), entries);
    }
    std::vector<std::thread> threads;
    // The loop variable is captured by value because it changes while the threads run. The plug-in
    // and the folder are shared by reference and outlive the threads, which are joined below.
    for (int document = 0; document < kDocuments; ++document)
        threads.emplace_back([&, document] {
            const std::string name = std::to_string(document);
            for (int round = 0; round < 4; ++round) {
                CPreviewRequest request;
                // Nothing is asserted inside the thread. A failed request writes no file, and the
                // page counts taken after the join judge it. File names carry document and round,
                // so no two writes meet.
                if (m_plugin.GeneratePreview(&request, (m_folder / ("book" + name + ".qdm")).c_str()) == kPreviewOk)
                    PlvWriteFile(m_folder / ("preview" + name + "-" + std::to_string(round) + ".pdf"),
                                 request.PdfData());
            }
        });
    for (std::thread& thread : threads)
        thread.join();
    for (int document = 0; document < kDocuments; ++document)
        for (int round = 0; round < 4; ++round)
            EXPECT_EQ(
                InspectPdf(m_folder / ("preview" + std::to_string(document) + "-" + std::to_string(round) + ".pdf"))
                    .pages,
                document + 1);
}

}  // namespace
