#include "filters/library/CImportPackage.h"

#include <sys/stat.h>

#include <algorithm>
#include <new>
#include <vector>

#include "engine/shell/IPlvEngine.h"
#include "engine/shell/PlvEngineLocator.h"
#include "filters/library/CFilterTempFile.h"
#include "filters/library/PlvDocGroupTexts.h"
#include "foundation/KwzFile.h"
#include "storage/xml/IKWZXML.h"

bool CImportPackage::Open(const wchar_t* path)
{
    m_storage.Close();
    if (path == nullptr || !m_storage.Open(path))
        return false;
    struct stat status {};
    const uint64_t bytes = _IntWstat(path, &status) == 0 && status.st_size > 0 ? uint64_t(status.st_size) : 0;
    m_storage.SetExtractLimit(std::clamp(bytes * kExtractPerByte, kMinExtractBudget, kExtractBudget));
    return true;
}

CKwzComPtr<IKWZXMLDocument> CImportPackage::ReadXmlPart(const wchar_t* name)
{
    const uint32_t size = GetPartSize(name);
    IPlvEngine* engine = PlvGetEngineInline();
    IKWZXML* xml = engine != nullptr ? engine->GetXML() : nullptr;
    if (size == 0 || size > kMaxXmlPart || xml == nullptr)
        return {};
    // One byte more for the terminator the parser reads up to.
    std::vector<uint8_t> bytes;
    try {
        bytes.assign(size_t{size} + 1, 0);
    } catch (const std::bad_alloc&) {
        return {};
    }
    if (m_storage.ReadEntry(name, bytes.data(), size) != size)
        return {};
    CKwzComPtr<IKWZXMLDocument> document(
        xml->GetDOMImplementation()->parseDocument(reinterpret_cast<const char*>(bytes.data())));
    if (!PlvDocGroupReadWhole(document))
        return {};
    return document;
}

bool CImportPackage::ExtractPart(const wchar_t* name, const wchar_t* extension, CFilterTempFile& file)
{
    if (!HasPart(name)) {
        file.Remove();
        return false;
    }
    if (!file.Make(extension))
        return false;
    if (m_storage.ExtractEntry(name, file.Path()))
        return true;
    file.Remove();
    return false;
}

bool CImportPackage::ExtractAnyPart(const wchar_t* name, const wchar_t* extension, CFilterTempFile& file)
{
    file.Remove();
    if (name == nullptr || !m_storage.HasEntry(name) || !file.Make(extension))
        return false;
    if (m_storage.ExtractEntry(name, file.Path()))
        return true;
    file.Remove();
    return false;
}
