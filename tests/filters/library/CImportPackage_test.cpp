// Package parts as the importers read them: XML from memory, binary parts through
// temporary files that go with their owner.
#include "filters/library/CImportPackage.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/shell/PlvLoadString.h"
#include "filters/library/CFilterTempFile.h"
#include "filters/library/PlvDocGroupTexts.h"
#include "storage/xml/IKWZXMLElement.h"
#include "storage/xml/TiXmlExPrepare.h"
#include "tests/filters/support/ImportWorld.h"
#include "tests/filters/support/PackageParts.h"
#include "tests/support/PlvTempFolder.h"

namespace {

namespace fs = std::filesystem;

class ImportPackageTest : public ::testing::Test {
protected:
    ImportPackageTest()
    {
        // One part is well formed, one is cut off inside a tag, one has no markup, and one is
        // binary. The length 8 is passed along with the PNG signature, and the extraction test
        // expects a file of just that size.
        EXPECT_TRUE(PackParts(path, {{L"content.xml", "<map><topic title=\"A\"/></map>"},
                                     {L"broken.xml", "<map><topic"},
                                     {L"text.xml", "no markup at all"},
                                     {L"pictures/p.png", std::string("\x89PNG\r\n\x1A\n", 8)}}));
    }
    size_t PartFiles() const
    {
        // Iterating a folder that does not exist would throw, so a missing folder counts as no
        // files.
        const fs::path dir = world.File("PloraVine1/XML");
        return fs::exists(dir) ? static_cast<size_t>(std::distance(fs::directory_iterator(dir), {})) : 0;
    }

    // The order of the members matters: the path is built from the world, and the package is
    // destroyed before the world whose file it opened.
    ImportWorld world;
    std::wstring path = world.Path("package.zip");
    CImportPackage package;
};

TEST_F(ImportPackageTest, ReadsXmlPartsFromMemory)
{
    ASSERT_TRUE(package.Open(path.c_str()));
    CKwzComPtr<IKWZXMLDocument> document = package.ReadXmlPart(L"content.xml");
    ASSERT_TRUE(document);
    IKWZXMLElement* root = document->getDocumentElement();
    ASSERT_NE(root, nullptr);
    EXPECT_STREQ(root->getTagName(), L"map");
    // getDocumentElement gives a raw pointer that the caller must release; no smart pointer holds
    // it here.
    root->Release();
    // Nothing went through a file.
    EXPECT_EQ(PartFiles(), 0u);
    // An absent part, a part without markup and a name in the wrong case all give a null document.
    // Part names are matched with their case.
    for (const wchar_t* name : {L"missing.xml", L"text.xml", L"CONTENT.XML"})
        EXPECT_FALSE(package.ReadXmlPart(name)) << std::wstring(name);
    EXPECT_TRUE(package.HasPart(L"content.xml"));
    EXPECT_FALSE(package.HasPart(L"Content.xml"));
}

TEST_F(ImportPackageTest, ExtractsBinaryPartsIntoFilesThatGoWithTheirOwner)
{
    ASSERT_TRUE(package.Open(path.c_str()));
    std::wstring extracted;
    {
        CFilterTempFile file;
        ASSERT_TRUE(package.ExtractPart(L"pictures/p.png", L"png", file));
        // The path is copied as a string, so the file can still be looked for once its owner has
        // let it go.
        extracted = file.Path();
        EXPECT_EQ(fs::path(extracted).parent_path(), world.File("PloraVine1/XML"));
        EXPECT_EQ(fs::path(extracted).extension(), ".png");
        EXPECT_EQ(fs::file_size(extracted), 8u);
        // A failed extraction into the same owner leaves it holding nothing.
        EXPECT_FALSE(package.ExtractPart(L"pictures/none.png", L"png", file));
        // The owner gives up its old file even when the new extraction fails, so Path() is null
        // and the earlier file is gone from the disk.
        EXPECT_EQ(file.Path(), nullptr);
        EXPECT_FALSE(fs::exists(extracted));
        ASSERT_TRUE(package.ExtractPart(L"pictures/p.png", L"png", file));
        extracted = file.Path();
    }
    // The end of the block destroyed the owner, and the file went with it.
    EXPECT_FALSE(fs::exists(extracted));
    EXPECT_EQ(PartFiles(), 0u);
}

TEST_F(ImportPackageTest, ASmallPackageExtractsNoMoreThanItsBudget)
{
    // Deflated blanks: a package of some kilobytes whose part inflates past the least
    // budget, and one whose part stays within it.
    const auto blanks = [](uint64_t bytes) { return "<map>" + std::string(bytes, ' ') + "</map>"; };
    const std::wstring beyond = world.Path("beyond.zip");
    // The tags add 11 bytes to the blanks, so the part is just 11 bytes larger than the least
    // budget.
    ASSERT_TRUE(PackParts(beyond, {{L"content.xml", blanks(CImportPackage::kMinExtractBudget)}}));
    // This makes sure that the least budget is the one that applies: the size of the package times
    // kExtractPerByte must stay below it, or the larger part could be allowed.
    ASSERT_LT(fs::file_size(world.File("beyond.zip")) * CImportPackage::kExtractPerByte,
              CImportPackage::kMinExtractBudget);
    ASSERT_TRUE(package.Open(beyond.c_str()));
    // The key of the last error stays until it is replaced. Clearing it first proves that the key
    // read below was set by this call.
    PlvSetErrorMesgID("", "");
    EXPECT_FALSE(package.ReadXmlPart(L"content.xml"));
    EXPECT_EQ(PlvLastErrorMesgID().key, PV_DOCGROUP_IDS_PACKAGE_TOO_LARGE);
    const std::wstring within = world.Path("within.zip");
    ASSERT_TRUE(PackParts(within, {{L"content.xml", blanks(CImportPackage::kMinExtractBudget / 2)}}));
    // The package is opened again without a Close, and the new file takes the place of the old
    // one.
    ASSERT_TRUE(package.Open(within.c_str()));
    EXPECT_TRUE(package.ReadXmlPart(L"content.xml"));
}

TEST_F(ImportPackageTest, AnXmlPartOfMoreElementsThanTheReaderTakesIsRefusedForItsSize)
{
    ASSERT_TRUE(package.Open(path.c_str()));
    // The limit is a setting outside the package object, so it is saved here and has to be put
    // back for whatever runs later.
    const size_t limit = TiXmlExMaxElements();
    // The map and its topic: at the limit, and past a limit lowered by one.
    for (const size_t lowered : {size_t{2}, size_t{1}}) {
        SCOPED_TRACE(lowered);
        TiXmlExSetMaxElements(lowered);
        PlvSetErrorMesgID("", "");
        const bool read = static_cast<bool>(package.ReadXmlPart(L"content.xml"));
        // The limit is restored right after the read, before any check, so the packages further
        // down meet the usual one.
        TiXmlExSetMaxElements(limit);
        EXPECT_EQ(read, lowered == 2);
        EXPECT_EQ(PlvLastErrorMesgID().key, lowered == 2 ? "" : PV_DOCGROUP_IDS_PACKAGE_TOO_LARGE);
    }
    // The fuzzer's packages of 16 KB whose document unpacks to 15.6 MB of empty elements.
    const struct {
        const char* file;
        const wchar_t* part;
    } bombs[] = {
        {"filters_mindmanager_package/corpus/document-of-15-mb-of-empty-elements.mmap", L"Document.xml"},
        {"filters_xmind_package/corpus/content-of-15-mb-of-empty-elements.xmind", L"content.xml"},
    };
    for (const auto& bomb : bombs) {
        SCOPED_TRACE(bomb.file);
        ASSERT_TRUE(package.Open((PlvSourceTree() / "fuzz" / bomb.file).wstring().c_str()));
        PlvSetErrorMesgID("", "");
        EXPECT_FALSE(package.ReadXmlPart(bomb.part));
        EXPECT_EQ(PlvLastErrorMesgID().key, PV_DOCGROUP_IDS_PACKAGE_TOO_LARGE);
    }
}

TEST_F(ImportPackageTest, RefusesWhatIsNoPackage)
{
    PlvSetErrorMesgID("", "");
    EXPECT_FALSE(package.Open(world.Write("plain.txt", "not a zip").c_str()));
    EXPECT_FALSE(package.Open(world.Path("missing.zip").c_str()));
    EXPECT_FALSE(package.Open(nullptr));
    // After a failed Open there is no package to read from, and the call returns an empty pointer.
    EXPECT_FALSE(package.ReadXmlPart(L"content.xml"));
    // Such a file is no map of this kind; it has no reason of its own.
    EXPECT_EQ(PlvLastErrorMesgID().key, "");
}

TEST_F(ImportPackageTest, EachRefusalOfThePackageGivesItsReason)
{
    const std::string map = "<map><topic title=\"A\"/></map>";
    const std::string picture(300, 'p');
    const std::wstring good = world.Path("good.zip");
    ASSERT_TRUE(PackParts(good, {{L"content.xml", map}, {L"pictures/p.png", picture}}));
    // The cases are altered copies of these bytes. Entry 0 is content.xml and entry 1 the picture,
    // in the order in which they were packed.
    const std::string bytes = PlvReadText(world.File("good.zip"));
    struct Case {
        const char* name;
        std::string bytes;
        // Whether the package opens; then the part read or extracted.
        bool opens;
        const wchar_t* part;
        const char* reason;
    };
    std::vector<Case> cases;
    std::string overlapping = bytes;
    // The arguments are the entry, the offset of a field in its directory record, and the new
    // value. In a ZIP directory record, offset 42 holds the position of the entry's data header,
    // 24 the unpacked size and 16 the CRC-32. With position 0 the picture points at the start of
    // the file, where content.xml lies.
    PatchDirectoryField(overlapping, 1, 42, 0);
    cases.push_back({"entries that share bytes", overlapping, false, nullptr, PV_DOCGROUP_IDS_PACKAGE_OVERLAP});
    std::string claim = bytes;
    // The false size does not keep the package from opening; the refusal comes when the part is
    // read.
    PatchDirectoryField(claim, 0, 24, 0xFFFFFFFF);
    cases.push_back({"an XML part claiming 4 GB", claim, true, L"content.xml", PV_DOCGROUP_IDS_PACKAGE_TOO_LARGE});
    std::string pictureClaim = bytes;
    PatchDirectoryField(pictureClaim, 1, 24, 0xFFFFFFFF);
    cases.push_back(
        {"a picture claiming 4 GB", pictureClaim, true, L"pictures/p.png", PV_DOCGROUP_IDS_PACKAGE_TOO_LARGE});
    std::string crc = bytes;
    PatchDirectoryField(crc, 0, 16, 0x12345678);
    cases.push_back({"a part not as written", crc, true, L"content.xml", PV_DOCGROUP_IDS_DAMAGED_FILE});
    // A ZIP keeps its directory at the end of the file, so losing the last 30 bytes is enough to
    // keep it from opening. Like a file that is no ZIP at all, it gives no reason.
    std::string cut = bytes.substr(0, bytes.size() - 30);
    cases.push_back({"a directory cut off", cut, false, nullptr, ""});
    // The unaltered bytes serve as the control: they open, the picture extracts, and no reason is
    // set.
    cases.push_back({"whole", bytes, true, L"pictures/p.png", ""});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PlvSetErrorMesgID("", "");
        // All cases use the same file name, so the package is closed at the end of each pass,
        // before the next case is written over it.
        const std::wstring written = world.Write("case.zip", c.bytes);
        ASSERT_EQ(package.Open(written.c_str()), c.opens);
        if (c.part != nullptr && std::wstring(c.part).ends_with(L".xml")) {
            EXPECT_FALSE(package.ReadXmlPart(c.part));
        } else if (c.part != nullptr) {
            CFilterTempFile file;
            // Extraction must succeed exactly when the case names no reason.
            EXPECT_EQ(package.ExtractPart(c.part, L"png", file), *c.reason == '\0');
        }
        EXPECT_EQ(PlvLastErrorMesgID().key, c.reason);
        package.Close();
    }
}

}  // namespace
