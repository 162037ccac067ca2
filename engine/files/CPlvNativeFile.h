// The common base of a book's native document files: one object serves one save or one
// load of one book and is destroyed afterwards. It holds the book, the options of the
// run, the record archive and the XML block every persistent class writes itself into,
// the two id mappers, the path, the 128-byte header of the compound-storage form and
// the run's state flags. The base is itself the compound storage that form reads and
// writes, and runs an open or a save over it with the signature, version and password
// checks; the package form replaces the run with its own.
#pragma once

#include <cstdint>
#include <memory>

#include "engine/files/CPlvBinDataMapper.h"
#include "engine/files/CPlvFileShapeMapper.h"
#include "engine/files/IPlvNativeFile.h"
#include "engine/model/nerve/CPlvDataBlock.h"
#include "engine/model/nerve/CPlvXMLBlock.h"
#include "storage/cfb/CKwzMainStorage.h"
#include "storage/cfb/CKwzStream.h"
#include "storage/options/CKwzFileArg.h"

class CKwzArchive;
class CKwzBufIO;
class CPlvBook;

// The body of the compound-storage stream "DocumentCore", little-endian.
struct PLVDOCHEADER {
    uint8_t signature[32];
    uint32_t version;
    uint32_t flags;  // bit 0 compressed, bit 1 encrypted, bit 3 kept in state bit 4
    uint32_t reserved;
    uint32_t encryptVersion;
    uint8_t reserved2[80];
};
static_assert(sizeof(PLVDOCHEADER) == CKwzMainStorage::kDocumentCoreSize);

// State flags of a run.
inline constexpr uint8_t PLVFILE_STORING = 0x01;
inline constexpr uint8_t PLVFILE_ASCOPY = 0x02;
inline constexpr uint8_t PLVFILE_COMPRESSING = 0x04;
inline constexpr uint8_t PLVFILE_ENCRYPTING = 0x08;
inline constexpr uint8_t PLVFILE_HEADERBIT3 = 0x10;
inline constexpr uint8_t PLVFILE_CLIPBOARD = 0x20;
inline constexpr uint8_t PLVFILE_ONLINESUBLIST = 0x40;
inline constexpr uint8_t PLVFILE_ONLINECLIPBOARD = 0x80;

// The buffer the current stream gives its archive.
inline constexpr int32_t PLVFILE_STREAM_BUFFER = 10240;

class CPlvNativeFile : public CKwzMainStorage, public IPlvNativeFile {
public:
    // compound: the compound-storage form (the record archive carries the file and the
    // shape mapper), else the package form (the XML block carries them).
    CPlvNativeFile(CPlvBook* book, bool compound);
    // Unbinds the document from the binary-data manager, then the members go.
    ~CPlvNativeFile() override;
    CPlvNativeFile(const CPlvNativeFile&) = delete;
    CPlvNativeFile& operator=(const CPlvNativeFile&) = delete;

    // Closes the record archive (compound form), then, unless the run carries only part
    // of a book, the run's stream and the compound storage.
    void Close() override;

    // The open-or-save run over the compound storage; true on success. No exception
    // leaves it; the stream layer's throw mode is off afterwards.
    virtual bool Process(const wchar_t* path, const wchar_t* options);
    // The same run over a caller's byte stream (the run carries part of a book).
    virtual bool ProcessStream(CKwzBufIO* stream, const wchar_t* options);
    virtual uint32_t GetFormatVersion() = 0;
    virtual uint32_t GetMaxEncryptVersion() = 0;
    // 32 bytes, or null.
    virtual const uint8_t* GetSignature() = 0;
    // Fills (saving) or takes over (loading) the header's flags area.
    virtual void ExchangeHeader(PLVDOCHEADER& /*header*/) {}
    // Writes or reads every stream or part of the form.
    virtual void ProcessBody() = 0;
    virtual void ReadOptions() {}
    // Opens or creates the target.
    virtual void Prepare() = 0;
    virtual void Finish(bool result) = 0;
    virtual bool HasSavedPassword() { return false; }
    virtual const wchar_t* GetSavedPassword() { return nullptr; }
    virtual void SetSavedPassword(const wchar_t* /*password*/) {}
    virtual uint32_t GetSavedEncryptVersion() { return 0; }
    virtual void SetSavedEncryptVersion(uint32_t /*version*/) {}

    // ---- IPlvNativeFile ------------------------------------------------------------------
    const wchar_t* _GetPathName() override { return m_path; }
    bool _IsOnlineSubList() override { return (m_state & PLVFILE_ONLINESUBLIST) != 0; }
    bool _IsClipboard() override { return (m_state & PLVFILE_CLIPBOARD) != 0; }
    uint32_t GetFileVersion() override { return m_header.version; }

    // ---- Accessors -------------------------------------------------------------------------
    CPlvBook* _GetBook() const { return m_book; }
    bool _IsStoring() const { return (m_state & PLVFILE_STORING) != 0; }
    bool _AsCopy() const { return (m_state & PLVFILE_ASCOPY) != 0; }
    bool _IsCompressing() const { return (m_state & PLVFILE_COMPRESSING) != 0; }
    bool _IsEncrypting() const { return (m_state & PLVFILE_ENCRYPTING) != 0; }
    uint8_t _GetState() const { return m_state; }
    uint32_t _GetEncryptVer() const { return m_encryptVersion; }
    const wchar_t* _GetPath() const { return m_path; }
    CPlvBinDataMapper* _GetBinDataMapper() const { return m_binData.get(); }
    CPlvFileShapeMapper& _GetShapeMapper() { return m_shapes; }
    CPlvDataBlock& _GetDataBlock() { return m_dataBlock; }
    CPlvXMLBlock& _GetXMLBlock() { return m_xmlBlock; }
    const PLVDOCHEADER& _GetHeader() const { return m_header; }
    const CKwzFileArg& _GetArgs() const { return m_args; }

    // ---- Streams of the compound form --------------------------------------------------
    // Binds the archive to the current stream over a new (replacing) or existing stream
    // of the storage (this file's own when null), with the run's compression and, when
    // encrypting with a password, its encryption. False, the stream closed, when the
    // stream cannot be had.
    bool _CreateStream(const wchar_t* name, CKwzStorage* storage, CKwzArchive& archive);
    bool _OpenStream(const wchar_t* name, CKwzStorage* storage, CKwzArchive& archive);
    // Closes the archive, then its byte stream (finishing its codec).
    void _CloseStream(CKwzArchive& archive);

    // Before a save writes anything: everything that names shared-table ids or payloads
    // registers them with the shape mapper, which then numbers them.
    void _PrepareIDMaps();

protected:
    void _SetStateBit(uint8_t bit, bool on) { m_state = on ? (m_state | bit) : (m_state & ~bit); }
    void _SetEncryptVer(uint32_t version) { m_encryptVersion = version; }
    void _SetFileVersion(uint32_t version) { m_header.version = version; }
    // Keeps the run's path and a copy of its option text.
    void _SetRun(const wchar_t* path, const wchar_t* options);
    // Every sheet's map brings its links up to date.
    void _UpdateLinks();
    // Sets or clears bit 0 of every sheet's view container state word.
    void _MarkViewsBusy(bool busy);
    // Reports the key of the run's failure, unless a cause was reported already.
    void _ReportError(const char* key);
    // Forgets what the previous run reported.
    void _ResetReport() { m_reported = false; }
    bool _HasReported() const { return m_reported; }

private:
    bool _RunCompound();
    // The stream just had takes the run's direction (KWZ_ACCESS_), compression and
    // protection.
    void _StartArchive(CKwzArchive& archive, int access);
    // Loading an encrypted file: false when no password can be had ("suspendpassword",
    // or the user refused the book's request).
    bool _PasswordStep();

    CPlvBook* m_book;
    wchar_t m_options[CKwzFileArg::kBufferSize] = {};
    CKwzFileArg m_args{m_options};
    uint8_t m_form;
    CPlvDataBlock m_dataBlock;
    CPlvXMLBlock m_xmlBlock;
    CKwzStream m_stream;
    std::unique_ptr<CPlvBinDataMapper> m_binData;
    CPlvFileShapeMapper m_shapes{this};
    const wchar_t* m_path = nullptr;
    PLVDOCHEADER m_header{};
    uint8_t m_state = 0;
    uint32_t m_encryptVersion = 0;
    bool m_reported = false;
};
