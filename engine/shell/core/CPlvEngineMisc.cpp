#include "engine/shell/core/CPlvEngineMisc.h"

#include <cstdint>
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

namespace {

// The drawing library's picture kind of a PNG file, and the largest copy it writes.
constexpr uint8_t kPngKind = 18;
constexpr int32_t kCopyMaxPixels = 1024;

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

}  // namespace

bool CPlvEngineMisc::MakePictureCopy(std::wstring& path)
{
    int32_t convert = 0;
    if (IPlvEngineSite* site = PlvGetEngineSite())
        site->GetOption(PLVSITE_OPTION_CONVERT_PICTURES, &convert);
    if (convert == 0 || !FileExists(path))
        return false;
    const std::wstring folder = TempFolder();
    if (folder.empty())
        return false;
    std::vector<wchar_t> name(path.size() + 1);
    _IntSplitPath(path.c_str(), nullptr, nullptr, name.data(), nullptr);
    const std::wstring copy = folder + name.data() + L".png";
    // A PNG already in the temporary folder would be its own copy: removing the older
    // copy would remove the picture itself.
    if (copy == path)
        return false;
    if (FileExists(copy))
        _IntWremove(copy.c_str());
    if (!ImageOperationF(path.c_str(), copy.c_str(), kPngKind, kCopyMaxPixels, kCopyMaxPixels, 0))
        return false;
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
    if (folder.empty() || path.size() <= folder.size() + kPng.size() || path.compare(0, folder.size(), folder) != 0)
        return -1;
    const std::wstring name = path.substr(folder.size());
    if (name.find(L'/') != std::wstring::npos || name.find(L'\\') != std::wstring::npos ||
        name.compare(name.size() - kPng.size(), kPng.size(), kPng) != 0)
        return -1;
    const int access = _IntWaccess(path.c_str(), 0);
    if (access != 0)
        return access;
    return _IntWremove(path.c_str());
}

bool CPlvEngineMisc::ImageOperationF(const void* a, const void* b, uint8_t value, int32_t first, int32_t second,
                                     uint8_t index) const
{
    IPresentDesigner* designer = PlvGetPresentDesigner();
    return designer != nullptr && designer->ImageOperationF(a, b, value, first, second, index);
}

bool CPlvEngineMisc::ImageOperationH(const void* picture) const
{
    IPresentDesigner* designer = PlvGetPresentDesigner();
    return designer != nullptr && designer->ImageOperationH(picture, 0);
}

IPresentObject* CPlvEngineMisc::ImageOperationB(const wchar_t* path, int32_t a, int32_t b, uint32_t color) const
{
    IPresentDesigner* designer = PlvGetPresentDesigner();
    return designer != nullptr ? designer->ImageOperationB(path, a, b, color) : nullptr;
}

IPresentObject* CPlvEngineMisc::ImageOperationA(const void* picture, uint32_t color) const
{
    IPresentDesigner* designer = PlvGetPresentDesigner();
    return designer != nullptr ? designer->ImageOperationA(picture, color) : nullptr;
}
