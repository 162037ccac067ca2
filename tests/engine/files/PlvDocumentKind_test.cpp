// Which native form a file holds, told by its content.
#include "engine/files/PlvDocumentKind.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "storage/zip/PVXMLStorage.h"
#include "tests/storage/support/CfbTestFile.h"
#include "tests/support/PlvTempFolder.h"

namespace {

// Writes small packages, compound files and raw bytes into a temporary folder and asks which
// document kind each one is. DocumentCore makes the record for the compound ones: the text at the
// start of 128 zero bytes, so the text may not be longer than that. The fixture's helpers write a
// file and return its full path, which the tests pass on with a mode: 0 tests for both kinds, 1
// for compound books, 2 for packages.
std::vector<uint8_t> DocumentCore(const char* text)
{
    std::vector<uint8_t> record(128, 0);
    std::memcpy(record.data(), text, std::strlen(text));
    return record;
}

class DocumentType : public testing::Test {
protected:
    std::wstring Package(const char* file, std::vector<const wchar_t*> entries)
    {
        // The entries get a four-byte stub as content, so a package is recognised here by its
        // entry names alone.
        PVXMLStorage package;
        for (const wchar_t* entry : entries)
            package.AddMemoryItem(entry, "<m/>", 4);
        const std::wstring path = (m_folder / file).wstring();
        EXPECT_TRUE(package.Save(path.c_str()));
        return path;
    }
    std::wstring Compound(const char* file, const std::vector<uint8_t>& core)
    {
        CfbTestFile cfb;
        cfb.addStream(L"DocumentCore", core);
        PlvWriteFile(m_folder / file, cfb.build());
        return (m_folder / file).wstring();
    }
    std::wstring Raw(const char* file, const std::vector<uint8_t>& bytes)
    {
        PlvWriteFile(m_folder / file, bytes);
        return (m_folder / file).wstring();
    }

    PlvTempFolder m_folder;
};

TEST_F(DocumentType, APackageNeedsTheFirstMapAndItsMaster)
{
    const std::wstring book = Package("book.qdm", {L"map/maps/mapMaster1.xml", L"map/maps/map1.xml"});
    // This one has the master but starts at map2, so the second half of the condition is what
    // fails.
    const std::wstring noMap = Package("nomap.qdm", {L"map/maps/mapMaster1.xml", L"map/maps/map2.xml"});
    EXPECT_EQ(PlvGetDocumentType(book.c_str(), 0), PLV_DOCTYPE_PACKAGE);
    EXPECT_EQ(PlvGetDocumentType(book.c_str(), 2), PLV_DOCTYPE_PACKAGE);
    // Asked for a compound book, a package is tested only as one.
    EXPECT_EQ(PlvGetDocumentType(book.c_str(), 1), PLV_DOCTYPE_NONE);
    EXPECT_EQ(PlvGetDocumentType(noMap.c_str(), 0), PLV_DOCTYPE_NONE);
}

TEST_F(DocumentType, ACompoundBookIsKnownByItsSignature)
{
    struct Case {
        const char* name;
        std::vector<uint8_t> core;
        int kind;
    };
    // The signature fills bytes 0 to 15. A stray byte at 20 spoils the match and one at 40
    // doesn't, so the compared field reaches past the text but ends before 40. Letter case is
    // ignored.
    std::vector<uint8_t> trailing = DocumentCore("QVT VavoDod Book");
    trailing[20] = 1;
    std::vector<uint8_t> beyond = DocumentCore("QVT VavoDod Book");
    beyond[40] = 1;
    const Case cases[] = {
        {"exact.qdm", DocumentCore("QVT VavoDod Book"), PLV_DOCTYPE_COMPOUND},
        {"case.qdm", DocumentCore("qvt vAVODOD bOOK"), PLV_DOCTYPE_COMPOUND},
        {"beyond.qdm", beyond, PLV_DOCTYPE_COMPOUND},
        {"trailing.qdm", trailing, PLV_DOCTYPE_NONE},
        {"other.qdm", DocumentCore("QVT VavoDod Bool"), PLV_DOCTYPE_NONE},
        {"empty.qdm", {}, PLV_DOCTYPE_NONE},
    };
    for (const Case& c : cases) {
        const std::wstring path = Compound(c.name, c.core);
        EXPECT_EQ(PlvGetDocumentType(path.c_str(), 0), c.kind) << c.name;
        // Asked for a package only, even a valid compound book is no document.
        EXPECT_EQ(PlvGetDocumentType(path.c_str(), 2), PLV_DOCTYPE_NONE) << c.name;
    }
}

TEST_F(DocumentType, AnythingElseIsNoDocument)
{
    const std::wstring missing = (m_folder / "missing.qdm").wstring();
    EXPECT_EQ(PlvGetDocumentType(missing.c_str(), 0), PLV_DOCTYPE_NONE);
    EXPECT_EQ(PlvGetDocumentType(Raw("short.qdm", {'P', 'K'}).c_str(), 0), PLV_DOCTYPE_NONE);
    // The bytes start like a zip's first entry, but no archive follows, so the opening bytes alone
    // aren't enough.
    EXPECT_EQ(PlvGetDocumentType(Raw("fake.qdm", {'P', 'K', 3, 4, 0, 0}).c_str(), 0), PLV_DOCTYPE_NONE);
    EXPECT_EQ(PlvGetDocumentType(Raw("empty.qdm", {}).c_str(), 0), PLV_DOCTYPE_NONE);
    EXPECT_EQ(PlvGetDocumentType(m_folder.Path().wstring().c_str(), 0), PLV_DOCTYPE_NONE);
    EXPECT_EQ(PlvGetDocumentType(nullptr, 0), PLV_DOCTYPE_NONE);
}

}  // namespace
