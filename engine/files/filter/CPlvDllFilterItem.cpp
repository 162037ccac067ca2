/*
 * Forwards the registry's calls for a library filter to the library its type key selects, passing
 * the filter's name so that the library knows which of its formats is meant. A direct filter goes
 * between book and file in one call. Other filters take two steps through a temporary file: on
 * import the library writes the working format and the manager reads it back, on export the
 * reverse. When no library belongs to the key, the calls return false.
 */
#include "engine/files/filter/CPlvDllFilterItem.h"

#include <cwchar>

#include "engine/book/CPlvBook.h"
#include "engine/files/filter/CPlvFilterManager.h"
#include "engine/files/filter/IPlvFilterLibrary.h"
#include "foundation/KwzFile.h"

IPlvFilterLibrary* PlvFilterLibraryOf(uint32_t typeKey)
{
    // The key is tested as the library supplied it, because registration raises the order and
    // group keys but not this one: 0x1000010D selects the map library, 0x10D none.
    if (typeKey >= 0x1000010C && typeKey <= 0x1000010E)
        return PlvMapFilterLibrary::Get();
    if (typeKey == 0x10000110 || typeKey == 0x10000111)
        return PlvTextFilterLibrary::Get();
    return nullptr;
}

IPlvFilterLibrary* CPlvDllFilterItem::_Library() const
{
    return PlvFilterLibraryOf(m_info.typeKey);
}

bool CPlvDllFilterItem::Discovery(const wchar_t* path)
{
    IPlvFilterLibrary* library = _Library();
    return library != nullptr && library->_DiscoveryFilter(path, m_info.name);
}

bool CPlvDllFilterItem::Setup(uint32_t flags, const wchar_t* path, CPlvBook* book, wchar_t* options)
{
    IPlvFilterLibrary* library = _Library();
    return library != nullptr && library->_Setup(flags, path, m_info.name, book, options);
}

namespace {

constexpr size_t kPathSize = 1024;

// Removes the temporary file of a conversion whatever the conversion did.
class TempFile {
public:
    explicit TempFile(const wchar_t* prefix, const wchar_t* extension)
    {
        // An empty path marks a failure: Path() then gives null and the destructor removes
        // nothing.
        if (_IntGetTempFileName(nullptr, prefix, 0, extension, m_path) == 0)
            m_path[0] = L'\0';
    }
    ~TempFile()
    {
        if (m_path[0] != L'\0')
            _IntWremove(m_path);
    }
    TempFile(const TempFile&) = delete;
    TempFile& operator=(const TempFile&) = delete;
    const wchar_t* Path() const { return m_path[0] != L'\0' ? m_path : nullptr; }

private:
    wchar_t m_path[kPathSize] = {};
};

}  // namespace

bool CPlvDllFilterItem::Import(CPlvBook* book, const wchar_t* path, const wchar_t* options)
{
    IPlvFilterLibrary* library = _Library();
    if (library == nullptr)
        return false;
    if ((m_info.flags & KWZFILTER_DIRECT) != 0)
        return library->_ImportDirect(book, path, m_info.name, options);
    if (m_manager == nullptr)
        return false;
    wchar_t extension[KWZFILTER_EXT_SIZE] = {};
    m_manager->GetTempExtension(m_info.workFormat, extension);
    // The extension carries its dot, so ".qdm" is passed on as "qdm"; an empty one has no dot to
    // step over.
    const TempFile temp(L"IMP", extension[0] != L'\0' ? extension + 1 : extension);
    return temp.Path() != nullptr && library->_Import(path, temp.Path(), m_info.name, options) &&
           m_manager->Import(book, temp.Path(), m_info.workFormat, options);
}

bool CPlvDllFilterItem::Export(CPlvBook* book, const wchar_t* path, const wchar_t* options)
{
    IPlvFilterLibrary* library = _Library();
    if (library == nullptr)
        return false;
    if ((m_info.flags & KWZFILTER_DIRECT) != 0)
        return library->_ExportDirect(book, path, m_info.name, options);
    if (m_manager == nullptr)
        return false;
    // The manager has to fill this file before the library converts it; if that fails, the library
    // is not called.
    const TempFile temp(L"EXP", L"TMP");
    return temp.Path() != nullptr && m_manager->Export(book, temp.Path(), m_info.workFormat, options) &&
           library->_Export(temp.Path(), path, m_info.name, options);
}
