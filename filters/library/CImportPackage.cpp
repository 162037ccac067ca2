/*
 * Opens a zip package and hands out its parts in two ways: XML goes through memory into a parsed
 * document, anything else into a temporary file the caller owns. Open has to succeed first,
 * because it also sets the budget that extractions draw on. When the storage turns a step down,
 * _ReportRefusal turns its reason into the import's error message; a part that is simply absent
 * sets none.
 */
#include "filters/library/CImportPackage.h"

#include <sys/stat.h>

#include <algorithm>
#include <new>
#include <vector>

#include "engine/shell/IPlvEngine.h"
#include "engine/shell/PlvEngineLocator.h"
#include "engine/shell/PlvLoadString.h"
#include "filters/library/CFilterTempFile.h"
#include "filters/library/PlvDocGroupTexts.h"
#include "foundation/KwzFile.h"
#include "storage/xml/CKWZXMLDocument.h"
#include "storage/xml/IKWZXML.h"

bool CImportPackage::Open(const wchar_t* path)
{
    // Closed before any test, so a failed or null open does not leave the previous package
    // readable.
    m_storage.Close();
    if (path == nullptr)
        return false;
    if (!m_storage.Open(path)) {
        _ReportRefusal();
        return false;
    }
    struct stat status {};
    const uint64_t bytes = _IntWstat(path, &status) == 0 && status.st_size > 0 ? uint64_t(status.st_size) : 0;
    // A package of 10,000 bytes would get 2,000,000 and is raised to 4 MB; one of 100,000 gets
    // 20,000,000; from about 5.4 MB on, the 1 GB cap holds. An unreadable size counts as 0 and
    // gets the minimum.
    m_storage.SetExtractLimit(std::clamp(bytes * kExtractPerByte, kMinExtractBudget, kExtractBudget));
    return true;
}

CKwzComPtr<IKWZXMLDocument> CImportPackage::ReadXmlPart(const wchar_t* name)
{
    const uint32_t size = GetPartSize(name);
    IPlvEngine* engine = PlvGetEngineInline();
    IKWZXML* xml = engine != nullptr ? engine->GetXML() : nullptr;
    if (size == 0 || xml == nullptr)
        return {};
    // Checked before the buffer is made, so a huge recorded size costs no memory.
    if (size > kMaxXmlPart) {
        PlvSetErrorMesgID(PLV_DOCGROUPS_TABLE, PV_DOCGROUP_IDS_PACKAGE_TOO_LARGE);
        return {};
    }
    // One byte more for the terminator the parser reads up to.
    std::vector<uint8_t> bytes;
    try {
        bytes.assign(size_t{size} + 1, 0);
    } catch (const std::bad_alloc&) {
        PlvSetErrorMesgID(PLV_DOCGROUPS_TABLE, PV_DOCGROUP_IDS_PACKAGE_TOO_LARGE);
        return {};
    }
    if (m_storage.ReadEntry(name, bytes.data(), size) != size) {
        _ReportRefusal();
        return {};
    }
    CKwzComPtr<IKWZXMLDocument> document(
        xml->GetDOMImplementation()->parseDocument(reinterpret_cast<const char*>(bytes.data())));
    const auto* parsed = dynamic_cast<const CKWZXMLDocument*>(static_cast<IKWZXMLDocument*>(document));
    // Asked before the completeness test, so that too many elements are reported as too large. A
    // null document gives a null cast and falls through to that test.
    if (parsed != nullptr && parsed->_HasTooManyElements()) {
        PlvSetErrorMesgID(PLV_DOCGROUPS_TABLE, PV_DOCGROUP_IDS_PACKAGE_TOO_LARGE);
        return {};
    }
    if (!PlvDocGroupReadWhole(document))
        return {};
    return document;
}

bool CImportPackage::ExtractPart(const wchar_t* name, const wchar_t* extension, CFilterTempFile& file)
{
    if (!HasPart(name)) {
        // The caller may pass a file still holding an earlier part, which must not pass for this
        // one.
        file.Remove();
        return false;
    }
    if (!file.Make(extension))
        return false;
    if (m_storage.ExtractEntry(name, file.Path()))
        return true;
    _ReportRefusal();
    // A failed extraction may have written some of the bytes, so the file is dropped with them.
    file.Remove();
    return false;
}

bool CImportPackage::ExtractAnyPart(const wchar_t* name, const wchar_t* extension, CFilterTempFile& file)
{
    file.Remove();
    // Asks for the entry itself and not its size, since HasPart takes a size of 0 for a missing
    // part.
    if (name == nullptr || !m_storage.HasEntry(name) || !file.Make(extension))
        return false;
    if (m_storage.ExtractEntry(name, file.Path()))
        return true;
    _ReportRefusal();
    file.Remove();
    return false;
}

void CImportPackage::_ReportRefusal() const
{
    switch (m_storage.LastRefusal()) {
        case ZipRefusal::kDamaged: PlvSetErrorMesgID(PLV_DOCGROUPS_TABLE, PV_DOCGROUP_IDS_DAMAGED_FILE); break;
        case ZipRefusal::kEntriesOverlap:
            PlvSetErrorMesgID(PLV_DOCGROUPS_TABLE, PV_DOCGROUP_IDS_PACKAGE_OVERLAP);
            break;
        case ZipRefusal::kTooLarge: PlvSetErrorMesgID(PLV_DOCGROUPS_TABLE, PV_DOCGROUP_IDS_PACKAGE_TOO_LARGE); break;
        // Neither sets a message, so an error set earlier stays as it was.
        case ZipRefusal::kNone:
        case ZipRefusal::kNoPackage: break;
    }
}
