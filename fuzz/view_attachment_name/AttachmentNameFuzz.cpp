// Attachment file names as documents carry them (every byte but zero one wide
// character): the kept name is the text after its last separator, never empty, "." or
// "..", and a copy written under it lies directly in a numbered folder of the
// attachment folder, under exactly that name, or nothing is written at all.
#include <sys/stat.h>

#include <climits>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/view/attach/CPlvOpenAttachmentFileManager.h"
#include "foundation/KwzFile.h"
#include "foundation/KwzPathVar.h"
#include "fuzz/support/FuzzCheck.h"
#include "fuzz/support/ScratchFolder.h"

namespace {

namespace fs = std::filesystem;

struct World {
    World()
    {
        FuzzCheck(_IntAddPathVar(L"Temp", scratch.Path().wstring().c_str()));
        std::ofstream(source) << "data";
    }
    ScratchFolder scratch;
    fs::path source = scratch.Path() / "source.bin";
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static World world;
    std::wstring name;
    for (size_t i = 0; i < size; ++i)
        if (data[i] != 0)
            name += static_cast<wchar_t>(data[i]);

    const std::wstring kept = CPlvOpenAttachmentFileManager::_SafeFileName(name.c_str());
    const size_t cut = name.find_last_of(L"/\\");
    const std::wstring last = cut == std::wstring::npos ? name : name.substr(cut + 1);
    if (last.empty() || last == L"." || last == L"..")
        FuzzCheck(kept.empty());
    else
        FuzzCheck(kept == last);

    CPlvOpenAttachmentFileManager opener;
    const wchar_t* written =
        opener.WriteAttachmentFile(1, _GUID{1, 0, 0, {}}, world.source.wstring().c_str(), name.c_str());
    if (written != nullptr) {
        FuzzCheck(!kept.empty());
        const std::wstring path(written);
        const size_t slash = path.rfind(L'/');
        FuzzCheck(slash != std::wstring::npos && path.substr(slash + 1) == kept);
        // The copy's folder is a numbered child of the attachment folder itself.
        const std::wstring folder(opener._GetAttachmentFolder());
        const std::wstring numbered = path.substr(0, slash);
        FuzzCheck(numbered.rfind(folder + L"Temp", 0) == 0);
        char narrowFolder[4096];
        char narrowNumbered[4096];
        FuzzCheck(KwzPathToMultiByte(folder.c_str(), narrowFolder, sizeof(narrowFolder)));
        FuzzCheck(KwzPathToMultiByte(numbered.c_str(), narrowNumbered, sizeof(narrowNumbered)));
        char resolvedFolder[PATH_MAX];
        char resolvedParent[PATH_MAX];
        const std::string parent = std::string(narrowNumbered) + "/..";
        FuzzCheck(realpath(narrowFolder, resolvedFolder) != nullptr);
        FuzzCheck(realpath(parent.c_str(), resolvedParent) != nullptr);
        FuzzCheck(std::string(resolvedFolder) == resolvedParent);
        char narrowPath[4096];
        FuzzCheck(KwzPathToMultiByte(written, narrowPath, sizeof(narrowPath)));
        struct stat status {};
        FuzzCheck(lstat(narrowPath, &status) == 0 && S_ISREG(status.st_mode));
    }
    opener.DeleteAllFiles();
    return 0;
}
