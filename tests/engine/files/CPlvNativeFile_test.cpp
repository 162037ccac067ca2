// The open-or-save run of the compound-storage form: header, signature and version
// checks, the error key of each cause, busy marks and the stream layer's throw mode.
#include "engine/files/CPlvNativeFile.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include <fstream>
#include <ios>

#include "engine/shell/PlvLoadString.h"
#include "storage/cfb/StorageT.h"
#include "storage/stream/KwzThrowMode.h"
#include "tests/engine/files/support/DocumentWorld.h"
#include "tests/engine/support/ViewContainerSlot.h"
#include "tests/storage/support/CfbTestFile.h"

namespace {

// The text fills bytes 0 to 17 and the rest are zero, so all 32 bytes have known values to
// compare.
constexpr uint8_t kSignature[32] = "Test Compound Book";

// A compound form that writes only its header, into a file that already holds a
// "DocumentCore" stream (the storage layer writes into existing streams); its body
// records what the views' busy marks were and fails when told to.
class CompoundFile : public CPlvNativeFile {
public:
    CompoundFile(CPlvBook* book, bool storing) : CPlvNativeFile(book, true) { _SetStateBit(PLVFILE_STORING, storing); }
    uint32_t GetFormatVersion() override { return 0x10000033; }
    uint32_t GetMaxEncryptVersion() override { return 0; }
    const uint8_t* GetSignature() override { return kSignature; }
    void Prepare() override
    {
        // Loading opens the path directly. Saving attaches a storage that m_writable owns, which
        // must stay alive as long as the attachment is used.
        if (!_IsStoring()) {
            Open(_GetPath(), 0, true);
            return;
        }
        m_writable =
            std::make_unique<CKwzStorage>(new POLE::StorageT<void>(_GetPath(), std::ios_base::out, false), true);
        Attach(m_writable->_GetIStorage(), true);
    }
    void ProcessBody() override
    {
        uint32_t cursor = _GetBook()->_EnumSheet();
        while (CPlvSheet* sheet = _GetBook()->_NextSheet(cursor))
            busyInBody.push_back(sheet->_GetViewContainer()->_GetBusyState());
        // Sampled here because the mode is expected to be on only while the run lasts; afterwards
        // the tests find it off again.
        throwingInBody = KwzGetThrowMode();
        if (failBody)
            KwzRaiseError(10);
    }
    // Closes while m_writable still exists; a derived member is destroyed before the base part
    // that holds the attachment.
    void Finish(bool) override { Close(); }
    bool HasContentEntry(const wchar_t*) override { return false; }
    bool AddContentFile(const wchar_t*, const wchar_t*) override { return false; }
    bool ExtractContentEntry(const wchar_t*, const wchar_t*) override { return false; }

    // One entry per sheet, in the order the book enumerates them.
    std::vector<uint32_t> busyInBody;
    bool throwingInBody = false;
    bool failBody = false;

private:
    std::unique_ptr<CKwzStorage> m_writable;
};

struct CompoundRunTest : ::testing::Test {
    ViewContainerSlot views;
    DocumentWorld world;
    // Initialized from world, so it has to be declared after it.
    const std::wstring path = world.Path("book.cfb");

    // Writes a compound file whose "DocumentCore" stream holds the header.
    void WriteHeader(const PLVDOCHEADER& header)
    {
        CfbTestFile cfb;
        const auto* bytes = reinterpret_cast<const uint8_t*>(&header);
        cfb.addStream(L"DocumentCore", std::vector<uint8_t>(bytes, bytes + sizeof(header)));
        const std::vector<uint8_t> file = cfb.build();
        // The temporary stream is flushed and closed at the end of this statement, so the file is
        // complete before anything opens it.
        std::ofstream(std::filesystem::path(path), std::ios::binary)
            .write(reinterpret_cast<const char*>(file.data()), static_cast<std::streamsize>(file.size()));
    }
    PLVDOCHEADER GoodHeader()
    {
        // Zeroes the fields that are not set below.
        PLVDOCHEADER header{};
        std::memcpy(header.signature, kSignature, sizeof(header.signature));
        header.version = 0x10000033;
        return header;
    }
    bool Load(const wchar_t* options = L"")
    {
        // Clears the last error first; a successful load leaves the key empty, and a key from an
        // earlier run would otherwise be mistaken for this one's.
        PlvSetErrorMesgID("", "");
        CompoundFile file(world.NewBook(1), false);
        return file.Process(path.c_str(), options);
    }
};

}  // namespace

TEST_F(CompoundRunTest, SaveWritesTheHeaderAndMarksViewsBusyMeanwhile)
{
    // Starts from a zeroed header, so the signature and version read back later must come from the
    // save.
    WriteHeader(PLVDOCHEADER{});
    CPlvBook* book = world.NewBook(2);
    CompoundFile file(book, true);
    ASSERT_TRUE(file.Process(path.c_str(), L""));
    // Two sheets, each with a view container that was marked once during the body.
    EXPECT_EQ(file.busyInBody, (std::vector<uint32_t>{1, 1}));
    EXPECT_TRUE(file.throwingInBody);
    EXPECT_FALSE(KwzGetThrowMode());
    for (ViewContainerSlot::Container* container : views.made)
        EXPECT_EQ(container->busy, 0u);

    // Reads the header through a separate storage object, independent of the class that wrote it.
    CKwzMainStorage written;
    ASSERT_TRUE(written.Open(path.c_str(), 0, false));
    PLVDOCHEADER header{};
    ASSERT_TRUE(written.ReadDocumentCore(&header));
    EXPECT_EQ(std::memcmp(header.signature, kSignature, 32), 0);
    EXPECT_EQ(header.version, 0x10000033u);
    EXPECT_TRUE(Load());
}

TEST_F(CompoundRunTest, SignatureAndVersionAreChecked)
{
    const struct {
        const char* name;
        // Indexes 0, 17 and 31 cover the start, the final letter and the zero padding, showing
        // that the comparison does not stop at the end of the text.
        int byte;  // signature byte changed, or -1
        // Against 0x10000033, a lower last digit still loads, but a different top digit is refused
        // unless the clipboard option is given.
        uint32_t version;
        const wchar_t* options;
        bool loads;
        const char* key;
    } cases[] = {
        {"first byte", 0, 0x10000033, L"", false, "ENGINE_IDS_FILE_ERROR_SIGN"},
        {"last text byte", 17, 0x10000033, L"", false, "ENGINE_IDS_FILE_ERROR_SIGN"},
        {"padding byte", 31, 0x10000033, L"", false, "ENGINE_IDS_FILE_ERROR_SIGN"},
        {"older minor version", -1, 0x10000030, L"", true, ""},
        {"top version nibble 2", -1, 0x20000033, L"", false, "ENGINE_IDS_FILE_ERROR_VERSION"},
        {"clipboard skips the version", -1, 0x20000033, L"clipboard", true, ""},
    };
    for (const auto& c : cases) {
        PLVDOCHEADER header = GoodHeader();
        // Flipping one bit is enough for a mismatch: 'T' becomes 't', and a padding zero becomes
        // 0x20.
        if (c.byte >= 0)
            header.signature[c.byte] ^= 0x20;
        header.version = c.version;
        WriteHeader(header);
        EXPECT_EQ(Load(c.options), c.loads) << c.name;
        EXPECT_EQ(PlvLastErrorMesgID().key, c.key) << c.name;
        EXPECT_FALSE(KwzGetThrowMode()) << c.name;
    }
}

TEST_F(CompoundRunTest, FailuresReportTheirDirectionAndClearTheBusyMarks)
{
    CPlvBook* book = world.NewBook(1);
    WriteHeader(PLVDOCHEADER{});
    {
        CompoundFile file(book, true);
        // The body raises an error after recording the marks, so the run has to undo them on its
        // failure path.
        file.failBody = true;
        PlvSetErrorMesgID("", "");
        EXPECT_FALSE(file.Process(path.c_str(), L""));
        EXPECT_EQ(PlvLastErrorMesgID().key, "ENGINE_IDS_FILE_WRITE_ERROR");
        EXPECT_EQ(file.busyInBody, (std::vector<uint32_t>{1}));
    }
    // A valid header lets the load pass the signature and version checks and reach the failing
    // body.
    WriteHeader(GoodHeader());
    CompoundFile file(book, false);
    file.failBody = true;
    EXPECT_FALSE(file.Process(path.c_str(), L""));
    // The key was not cleared after the failed save, so this also shows that the read error
    // replaces the write error.
    EXPECT_EQ(PlvLastErrorMesgID().key, "ENGINE_IDS_FILE_READ_ERROR");
    for (ViewContainerSlot::Container* container : views.made)
        EXPECT_EQ(container->busy, 0u);
    EXPECT_FALSE(KwzGetThrowMode());

    // A storage without the header fails the signature comparison.
    CfbTestFile empty;
    // The storage itself is well formed and merely lacks "DocumentCore", so the failure is
    // reported as a wrong signature, not as a read error.
    empty.addStream(L"Other", std::vector<uint8_t>(16, 0));
    const std::vector<uint8_t> bytes = empty.build();
    std::ofstream(std::filesystem::path(path), std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    EXPECT_FALSE(Load());
    EXPECT_EQ(PlvLastErrorMesgID().key, "ENGINE_IDS_FILE_ERROR_SIGN");
}
