// Arbitrary bytes as the files of the two theme colour scheme folders the manager walks:
// the input, cut at each run of four 0xFF bytes, gives the files, in turn of the user's
// and of the built-in folder; each folder also holds a folder and a link with a
// scheme's name. Whatever the manager lists comes from a regular file of its folder
// that reads back with the same name, the schemes of each folder are in name order, and
// no user scheme repeats a name listed before it.
#include <cstdint>
#include <cstdlib>
#include <cwchar>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/styles/colors/CPlvThemeColorItem.h"
#include "engine/styles/colors/CPlvThemeColorManager.h"
#include "engine/styles/colors/PlvThemeColorFiles.h"
#include "foundation/KwzPathVar.h"
#include "fuzz/support/FuzzCheck.h"
#include "fuzz/support/ScratchFolder.h"

namespace fs = std::filesystem;

namespace {

// The scratch folder of the run, bound to "${UserData}" and "${Contents}".
struct Folders {
    Folders()
    {
        FuzzCheck(_IntAddPathVar(L"UserData", (scratch.Path() / "user").wstring().c_str()) &&
                  _IntAddPathVar(L"Contents", (scratch.Path() / "contents").wstring().c_str()));
    }
    fs::path User() const { return scratch.Path() / "user" / "Theme" / "Color"; }
    fs::path BuiltIn() const { return scratch.Path() / "contents" / "BuiltIn" / "Theme" / "Color"; }

    ScratchFolder scratch;
};

std::vector<std::string> Pieces(const uint8_t* data, size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    const std::string cut(4, '\xFF');
    std::vector<std::string> pieces;
    for (size_t at = 0;;) {
        const size_t next = text.find(cut, at);
        pieces.push_back(text.substr(at, next == std::string::npos ? std::string::npos : next - at));
        if (next == std::string::npos || pieces.size() == 16)
            return pieces;
        at = next + cut.size();
    }
}

void Fill(const fs::path& folder, const std::vector<std::string>& pieces, size_t first)
{
    std::error_code error;
    fs::remove_all(folder, error);
    FuzzCheck(fs::create_directories(folder / "folder.xml"));
    for (size_t i = first; i < pieces.size(); i += 2) {
        std::ofstream out(folder / ("s" + std::to_string(i) + ".xml"), std::ios::binary);
        out.write(pieces[i].data(), static_cast<std::streamsize>(pieces[i].size()));
    }
    fs::create_symlink(folder / ("s" + std::to_string(first) + ".xml"), folder / "link.xml", error);
}

// Items first to end of the manager, listed from folder: regular files of it that read
// back with their names, in name order.
void CheckListed(CPlvThemeColorManager& manager, int32_t first, int32_t end, const fs::path& folder)
{
    for (int32_t i = first; i < end; ++i) {
        CPlvThemeColorItem* item = manager._GetItem(i);
        FuzzCheck(item != nullptr);
        const fs::path path(std::wstring(static_cast<const wchar_t*>(item->_GetXMLPath())));
        FuzzCheck(path.parent_path() == folder && fs::is_regular_file(fs::symlink_status(path)));
        CPlvThemeColorItem again;
        FuzzCheck(
            PlvLoadThemeColorFile(item->_GetXMLPath(), path.filename().wstring().c_str(), item->_GetFlag(), again) &&
            std::wcscmp(again._GetName(), item->_GetName()) == 0);
        if (i > first)
            FuzzCheck(std::wcscmp(manager._GetItem(i - 1)->_GetName(), item->_GetName()) <= 0);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static Folders folders;
    const std::vector<std::string> pieces = Pieces(data, size);
    Fill(folders.User(), pieces, 0);
    Fill(folders.BuiltIn(), pieces, 1);

    CPlvThemeColorManager manager;
    FuzzCheck(manager.Load());
    const int32_t count = manager.GetCount();
    const int32_t custom = manager.GetCustomCount();
    FuzzCheck(custom >= 0 && count >= 1 + custom && static_cast<size_t>(count) <= 1 + pieces.size());
    CheckListed(manager, 1, count - custom, folders.BuiltIn());
    CheckListed(manager, count - custom, count, folders.User());
    for (int32_t i = count - custom; i < count; ++i)
        for (int32_t j = 0; j < i; ++j)
            FuzzCheck(manager._GetItem(j)->_GetName()[0] == L'\0' ||
                      std::wcscmp(manager._GetItem(j)->_GetName(), manager._GetItem(i)->_GetName()) != 0);
    return 0;
}
