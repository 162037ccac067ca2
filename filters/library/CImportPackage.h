// A foreign package (a zip of parts) as the importers read it: an XML part is read into
// memory and parsed there, so no temporary file is made for XML; a binary part (a
// picture, an icon, an attachment) is extracted into a temporary file that its owner
// deletes. Everything extracted from one package counts against the import's budget,
// which grows with the package's size: parts deflated far beyond what maps and pictures
// ever compress to are not extracted. A package whose entries share bytes never opens.
// Whatever the package refuses (its entries overlapping, a part past the budget or the
// size read, a part or directory damaged) is reported as the reason of the import that
// fails by it.
#pragma once

#include <cstdint>

#include "foundation/CKwzComPtr.h"
#include "storage/xml/IKWZXMLDocument.h"
#include "storage/zip/PVXMLStorage.h"

class CFilterTempFile;

// The error keys (in the "docgroups" table) of a package refused.
inline constexpr char PV_DOCGROUP_IDS_PACKAGE_OVERLAP[] = "PV_DOCGROUP_IDS_PACKAGE_OVERLAP";
inline constexpr char PV_DOCGROUP_IDS_PACKAGE_TOO_LARGE[] = "PV_DOCGROUP_IDS_PACKAGE_TOO_LARGE";

class CImportPackage {
public:
    // The largest XML part that is read.
    static constexpr uint32_t kMaxXmlPart = 128u << 20;
    // What all extractions from one package may produce together: kExtractPerByte times
    // its size, at least kMinExtractBudget and at most kExtractBudget. Maps compress
    // some ten to thirty times; a small package unpacks to no more than 4 MB, which
    // holds at most a million elements (a tree of some 200 MB).
    static constexpr uint64_t kExtractBudget = uint64_t{1} << 30;
    static constexpr uint64_t kMinExtractBudget = uint64_t{4} << 20;
    static constexpr uint64_t kExtractPerByte = 200;

    CImportPackage() = default;
    CImportPackage(const CImportPackage&) = delete;
    CImportPackage& operator=(const CImportPackage&) = delete;

    // Opens the zip package with the import's extraction budget; false when the file
    // cannot be opened or is no zip package (or one whose entries share bytes).
    bool Open(const wchar_t* path);
    void Close() { m_storage.Close(); }

    // Whether a part of exactly that name exists (its size as the directory records it
    // is not zero).
    bool HasPart(const wchar_t* name) { return GetPartSize(name) != 0; }
    uint32_t GetPartSize(const wchar_t* name) { return name != nullptr ? m_storage.GetEntrySize(name) : 0; }
    // The part parsed as an XML document with a root element; empty when the part is
    // missing, empty, larger than kMaxXmlPart, cannot be extracted or holds no document.
    // A part that breaks off or is broken partway, or holds more elements than the
    // reader takes, is refused too, and reported so.
    CKwzComPtr<IKWZXMLDocument> ReadXmlPart(const wchar_t* name);
    // Extracts the part into a new temporary file of the extension that file then
    // holds; false, file holding nothing, when the part is missing or cannot be
    // extracted within the budget.
    bool ExtractPart(const wchar_t* name, const wchar_t* extension, CFilterTempFile& file);
    // The same for a part that may be empty (a map's attached file that was empty).
    bool ExtractAnyPart(const wchar_t* name, const wchar_t* extension, CFilterTempFile& file);

private:
    // Sets the reason of the refusal the package's last failure was, if it was one.
    void _ReportRefusal() const;

    PVXMLStorage m_storage;
};
