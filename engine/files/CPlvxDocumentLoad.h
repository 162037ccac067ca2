// Reads a book from a document package. A load constructs the loader, attaches the XML
// factory, opens the package (_OpenPackage) and runs Process. Parts are inflated one at
// a time into memory and parsed from there; the package opens only when it holds the
// first master and the first map. What it takes is bounded by PlvxLimits: a part larger
// than a part may be, or more than the package's size allows in all, fails the load
// instead of being inflated, as does a part of more elements than the XML reader takes.
#pragma once

#include <cstdint>

#include "engine/files/CPlvxDocumentFile.h"

class IKWZXMLElement;

// Load flags.
inline constexpr uint8_t PLVX_LOAD_TEMPLATE = 0x1;
inline constexpr uint8_t PLVX_LOAD_PRINTINFO = 0x2;

class CPlvxDocumentLoad : public CPlvxDocumentFile {
public:
    explicit CPlvxDocumentLoad(CPlvBook* book);
    // Closes the package.
    ~CPlvxDocumentLoad() override;

    // Opens the package at the path; false when it is not a readable package, with the
    // reason the package was refused for reported.
    bool _OpenPackage(const wchar_t* path);

    void ReadOptions() override;
    void Prepare() override;
    void ProcessBody() override;
    void Finish(bool result) override;

    bool HasContentEntry(const wchar_t* name) override;
    bool AddContentFile(const wchar_t* /*name*/, const wchar_t* /*path*/) override { return false; }
    bool ExtractContentEntry(const wchar_t* name, const wchar_t* path) override;

    void _SetPrintInfoSerialize(bool on) { _SetLoadFlag(PLVX_LOAD_PRINTINFO, on); }
    bool _IsPrintInfoSerialize() const { return (m_loadFlags & PLVX_LOAD_PRINTINFO) != 0; }
    // The 0-based index of the sheet made active.
    int32_t _GetActiveIndex() const { return m_active; }

private:
    void _SetLoadFlag(uint8_t flag, bool on) { m_loadFlags = on ? (m_loadFlags | flag) : (m_loadFlags & ~flag); }
    // Loads a part into the block (its root the parent element). False when the package
    // has no such entry; an entry that cannot be extracted or parsed, or has no root,
    // throws the archive error, one the package refused with the reason. A map's part
    // nested deeper than the reader reads reports the message of a map whose topics nest
    // too deep, a part of more elements than it reads that of a part too large.
    bool _LoadPart(const wchar_t* name, bool mapPart = false);
    // Reports why the package refused the last open or extraction, if it refused one.
    void _ReportRefusal();
    bool _IsRoot(const wchar_t* name) const;
    void _ReadCore(IKWZXMLElement* root);
    void _ReadApp(IKWZXMLElement* root);
    void _ReadMaps();

    CKwzComPtr<IKWZXMLElement> m_root;
    uint8_t m_loadFlags = 0;
    int32_t m_active = 0;
};
