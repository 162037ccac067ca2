// Feeds arbitrary bytes to the reader of theme colour scheme files. A scheme it reads,
// written as a user scheme file, reads back with the same name and colours, and the
// file stays inside the user's scheme folder.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/styles/colors/CPlvThemeColorItem.h"
#include "engine/styles/colors/PlvThemeColorFiles.h"
#include "foundation/KwzFile.h"
#include "foundation/KwzPathVar.h"
#include "fuzz/support/ScratchFolder.h"

namespace {

// The scratch folder of the run, bound to "${UserData}".
struct Folder {
    Folder()
    {
        if (!_IntAddPathVar(L"UserData", scratch.Path().wstring().c_str()))
            std::abort();
    }
    const std::filesystem::path& Path() const { return scratch.Path(); }

    ScratchFolder scratch;
};

void Check(bool ok)
{
    if (!ok)
        std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static Folder folder;
    const std::filesystem::path input = folder.Path() / "input.xml";
    {
        std::ofstream out(input, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    CPlvThemeColorItem read;
    if (!PlvLoadThemeColorFile(input.wstring().c_str(), L"input.xml", PLV_THEMECOLOR_BUILTIN, read))
        return 0;
    if (read._GetName()[0] == L'\0' || !PlvWriteThemeColorFile(read))
        return 0;
    const std::wstring written(read._GetXMLPath().operator const wchar_t*());
    const std::wstring inside = (folder.Path() / "Theme" / "Color").wstring() + L"/";
    Check(written.compare(0, inside.size(), inside) == 0 && written.find(L'/', inside.size()) == std::wstring::npos);
    CPlvThemeColorItem again;
    Check(PlvLoadThemeColorFile(read._GetXMLPath(), L"other", PLV_THEMECOLOR_CUSTOM, again));
    Check(std::wstring(again._GetName()) == read._GetName());
    // Files keep each colour as opaque RGB.
    for (uint32_t i = 0; i < PLV_THEME_COLOR_COUNT; ++i)
        Check(again._GetThemeColor()->_GetRawColor(i) ==
              ((read._GetThemeColor()->_GetRawColor(i) & 0xFFFFFF) | 0x00FF0000FF000000ull));
    Check(_IntDeleteFile(written.c_str()) == 0);
    return 0;
}
