/*
 * Makes and removes temporary PNG copies of pictures, and tells a document's format from the
 * file's content. MakePictureCopy and RemovePictureCopy both take their folder from TempFolder, so
 * a copy can be removed only while "${Temp}" still expands to the folder it was made in.
 * GetDocumentType probes for a zip package first and a compound file second.
 */
#include "engine/shell/CPlvEngineMisc.h"

#include <array>
#include <cctype>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <cwchar>
#include <string_view>
#include <vector>

#include "drawing/IPresentDesigner.h"
#include "engine/model/PlvPresentFacade.h"
#include "engine/shell/IPlvEngineSite.h"
#include "foundation/KwzFile.h"
#include "foundation/KwzPath.h"
#include "foundation/KwzPathVar.h"
#include "foundation/KwzPlatform.h"
#include "storage/cfb/CKwzMainStorage.h"
#include "storage/cfb/CKwzStream.h"
#include "storage/zip/PVXMLStorage.h"

namespace {

// The drawing library's picture kind of a PNG file, and the largest copy it writes.
constexpr uint8_t kPngKind = 18;
constexpr int32_t kCopyMaxPixels = 1024;

// Opening a compound file's stream for reading.
constexpr uint32_t kStreamRead = 0x10;
// The signature at the start of a compound book's "DocumentCore": the text padded with
// zero bytes to its field's size.
constexpr size_t kSignatureSize = 32;
constexpr char kSignatureText[] = "QVT VavoDod Book";

// The expanded temporary folder with its trailing "/"; empty while "${Temp}" is unbound,
// so that nothing is written to or removed from the root folder.
std::wstring TempFolder()
{
    if (!_IntFindPathVar(L"Temp"))
        return {};
    wchar_t folder[KWZ_EXPANDED_PATH_SIZE];
    if (!_IntExpandPath(L"${Temp}\\", folder) || folder[0] == L'\0')
        return {};
    return folder;
}

bool FileExists(const std::wstring& path)
{
    return _IntWaccess(path.c_str(), 0) == 0;
}

bool IsPackage(const wchar_t* path)
{
    std::FILE* file = _IntWfopen(path, L"rb");
    if (file == nullptr)
        return false;
    unsigned char magic[4] = {};
    const size_t got = std::fread(magic, 1, sizeof magic, file);
    std::fclose(file);
    static constexpr unsigned char kLocalHeader[4] = {'P', 'K', 3, 4};
    // Rejects files shorter than four bytes and files that do not begin with a zip local header
    // before the costlier package open.
    if (got != sizeof magic || std::memcmp(magic, kLocalHeader, sizeof magic) != 0)
        return false;
    PVXMLStorage package;
    if (!package.Open(path))
        return false;
    wchar_t master[64];
    wchar_t map[64];
    std::swprintf(master, 64, L"map/maps/mapMaster%d.xml", 1);
    std::swprintf(map, 64, L"map/maps/map%d.xml", 1);
    // Being a zip is not enough: both map/maps/mapMaster1.xml and map/maps/map1.xml must be
    // present.
    const bool holdsMap = package.HasEntry(master) && package.HasEntry(map);
    package.Close();
    return holdsMap;
}

bool IsCompoundBook(const wchar_t* path)
{
    CKwzMainStorage storage;
    if (!storage.Open(path, kStreamRead, false))
        return false;
    bool signed_ = false;
    CKwzStream stream;
    if (storage.OpenStream(L"DocumentCore", stream, kStreamRead)) {
        std::array<unsigned char, CKwzMainStorage::kDocumentCoreSize> record{};
        const int64_t got = stream.Read(record.data(), static_cast<uint32_t>(record.size()));
        std::array<unsigned char, kSignatureSize> signature{};
        // Copies the 16 characters without their terminator; the zero-filled array supplies the
        // other 16 bytes of the field.
        std::memcpy(signature.data(), kSignatureText, sizeof kSignatureText - 1);
        signed_ = got >= 1;
        // Letter case is ignored. The record starts zeroed, so a stream that ends right after the
        // text still matches the padding. The loop needs kDocumentCoreSize to be at least
        // kSignatureSize.
        for (size_t i = 0; signed_ && i < kSignatureSize; ++i)
            signed_ = std::tolower(record[i]) == std::tolower(signature[i]);
        stream.Close();
    }
    storage.Close();
    return signed_;
}

}  // namespace

bool CPlvEngineMisc::MakePictureCopy(std::wstring& path)
{
    // Stays 0 when there is no site or the site does not know the option, which counts as
    // conversion off.
    int32_t convert = 0;
    if (IPlvEngineSite* site = PlvGetEngineSite())
        site->GetOption(PLVSITE_OPTION_CONVERT_PICTURES, &convert);
    if (convert == 0 || !FileExists(path))
        return false;
    const std::wstring folder = TempFolder();
    if (folder.empty())
        return false;
    // The name part cannot be longer than the path, so the path's length plus a terminator is
    // enough.
    std::vector<wchar_t> name(path.size() + 1);
    _IntSplitPath(path.c_str(), nullptr, nullptr, name.data(), nullptr);
    const std::wstring copy = folder + name.data() + L".png";
    if (FileExists(copy))
        _IntWremove(copy.c_str());
    IPresentDesigner* designer = PlvGetPresentDesigner();
    if (designer == nullptr ||
        !designer->ImageOperationF(path.c_str(), copy.c_str(), kPngKind, kCopyMaxPixels, kCopyMaxPixels, 0))
        return false;
    // Assigned only after the conversion succeeded, which keeps the caller's path intact on each
    // failure.
    path = copy;
    return true;
}

int CPlvEngineMisc::RemovePictureCopy(const std::wstring& path, bool remove)
{
    if (!remove)
        return 0;
    // Only what MakePictureCopy makes: a ".png" file right in the temporary folder.
    const std::wstring folder = TempFolder();
    static constexpr std::wstring_view kPng = L".png";
    // The length test requires at least one character before the extension. With the folder
    // "/tmp/", "/tmp/.png" has 9 characters and is refused, while "/tmp/a.png" has 10 and goes on.
    // It also keeps the subtraction in the suffix test below from wrapping.
    if (folder.empty() || path.size() <= folder.size() + kPng.size() || path.compare(0, folder.size(), folder) != 0)
        return -1;
    const std::wstring name = path.substr(folder.size());
    // A separator after the folder prefix means a subfolder or a path such as "/tmp/../a.png", not
    // a file directly in the folder.
    if (name.find(L'/') != std::wstring::npos || name.find(L'\\') != std::wstring::npos ||
        name.compare(name.size() - kPng.size(), kPng.size(), kPng) != 0)
        return -1;
    const int access = _IntWaccess(path.c_str(), 0);
    if (access != 0)
        return access;
    return _IntWremove(path.c_str());
}

int CPlvEngineMisc::GetDocumentType(const wchar_t* path, int wanted)
{
    if (path == nullptr)
        return PLV_DOCTYPE_NONE;
    // Naming one format in wanted skips the probe for the other; any other value tries both.
    if (wanted != PLV_DOCTYPE_COMPOUND && IsPackage(path))
        return PLV_DOCTYPE_PACKAGE;
    if (wanted != PLV_DOCTYPE_PACKAGE && IsCompoundBook(path))
        return PLV_DOCTYPE_COMPOUND;
    return PLV_DOCTYPE_NONE;
}
