// The package form of a native document: a zip package of XML parts ("docProps/...",
// "[Content_Types].xml", the shape parts and one master and one map part per sheet),
// the book's embedded files under "map/content/" and one thumbnail per sheet. The
// saver and the loader derive from it; one object serves one run.
#pragma once

#include <cstdint>
#include <string>

#include "engine/files/CPlvNativeFile.h"
#include "foundation/CKwzComPtr.h"
#include "storage/zip/PVXMLStorage.h"

class IKWZXML;
class IKWZXMLDocument;

// The one namespace URI of the package's prefixes; readers match prefixed names and
// never compare it.
inline constexpr const wchar_t* PLVX_NAMESPACE_URI = L"urn:ploravine:map:1";
// The format version this writer writes and a reader assumes when a file names none.
inline constexpr uint32_t PLVX_FORMAT_VERSION = 0x10000033;

inline constexpr const wchar_t* PLVX_PART_CORE = L"docProps/core.xml";
inline constexpr const wchar_t* PLVX_PART_APP = L"docProps/app.xml";
inline constexpr const wchar_t* PLVX_PART_CONTENT = L"[Content_Types].xml";
inline constexpr const wchar_t* PLVX_PART_PRESENTSHAPE = L"map/shape/presentShape.xml";
inline constexpr const wchar_t* PLVX_PART_SHAPE = L"map/shape/shape.xml";
// Folders under "${Temp}/" of the part files and the thumbnails.
inline constexpr const wchar_t* PLVX_TEMP_PARTS = L"PloraVine1/XML/";
inline constexpr const wchar_t* PLVX_TEMP_THUMBNAILS = L"PloraVine1/";

// File flags.
inline constexpr uint8_t PLVX_FILE_LOCK = 0x1;
inline constexpr uint8_t PLVX_FILE_AUTOSAVE = 0x2;
inline constexpr uint8_t PLVX_FILE_FITINDEFAULT = 0x4;

// "MapVersion": "%d.%d.%d.%d.%d" of the version's bits 28-31, 20-27, 12-15, 4-11, 0-3,
// and back; a missing text or fewer than five numbers read as PLVX_FORMAT_VERSION.
std::wstring PlvxFormatMapVersion(uint32_t version);
uint32_t PlvxParseMapVersion(const wchar_t* text);
// "map/maps/mapMaster%d.xml" and "map/maps/map%d.xml" of sheet n (from 1).
std::wstring PlvxMasterPartName(uint32_t n);
std::wstring PlvxMapPartName(uint32_t n);

class CPlvxDocumentFile : public CPlvNativeFile {
public:
    CPlvxDocumentFile(CPlvBook* book, bool storing);
    // Releases the current part, then the package goes.
    ~CPlvxDocumentFile() override;

    // Takes the engine's XML factory; false when there is none.
    virtual bool AttachXMLFactory();

    // The package run: links, options, then Prepare and ProcessBody with the stream
    // layer throwing, busy marks cleared, Finish. True on success; no exception leaves.
    bool Process(const wchar_t* path, const wchar_t* options) override;
    bool ProcessStream(CKwzBufIO* /*stream*/, const wchar_t* /*options*/) override { return false; }
    uint32_t GetFormatVersion() override { return 0; }
    uint32_t GetMaxEncryptVersion() override { return 0; }
    const uint8_t* GetSignature() override { return nullptr; }
    // "lock" (default true), "autosave", "fitindefault", "clipboard", "onlinesublist",
    // "onlineclipboard".
    void ReadOptions() override;

    uint8_t _GetFileFlags() const { return m_fileFlags; }
    bool _IsLocking() const { return (m_fileFlags & PLVX_FILE_LOCK) != 0; }
    IKWZXML* _GetXMLFactory() const { return m_factory; }
    PVXMLStorage& _GetPackage() { return m_package; }
    int32_t _GetProgStart() const { return m_progStart; }
    int32_t _GetProgEnd() const { return m_progEnd; }

protected:
    void _SetFileFlag(uint8_t flag, bool on) { m_fileFlags = on ? (m_fileFlags | flag) : (m_fileFlags & ~flag); }
    // The part document goes, with the block's hold on it.
    void _ReleaseDocument();

    IKWZXML* m_factory = nullptr;
    CKwzComPtr<IKWZXMLDocument> m_document;
    PVXMLStorage m_package;

private:
    int32_t m_progStart = 0;
    int32_t m_progEnd = 0;
    uint8_t m_fileFlags = 0;
};
