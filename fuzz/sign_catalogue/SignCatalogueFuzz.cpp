// Feeds arbitrary bytes as the built-in icon catalogue file. Every group and icon read
// must carry the GUID and type number of a table entry, and the catalogue, written back
// as a file and read again, must stay the same from the second reading on.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cwchar>
#include <filesystem>
#include <string>

#include "engine/styles/signs/CPlvFileSignManager.h"
#include "engine/styles/signs/PlvBuiltInSigns.h"
#include "foundation/KwzPathVar.h"
#include "fuzz/support/ScratchFolder.h"
#include "params/xml/XMLite.h"

namespace {

using CommonMain::XMLite::XMLNode;

void Check(bool ok)
{
    if (!ok)
        std::abort();
}

// The catalogue file inside a scratch folder bound as "${Contents}", reused by every
// input.
struct ScratchContents {
    ScratchContents() : file(scratch.Path() / "BuiltIn" / "IconMarker" / "DefaultIcon.xml")
    {
        std::filesystem::create_directories(file.parent_path());
        _IntAddPathVar(L"Contents", scratch.Path().wstring().c_str());
    }

    ScratchFolder scratch;
    std::filesystem::path file;
};

const std::filesystem::path& CatalogueFile()
{
    static const ScratchContents contents;
    return contents.file;
}

const wchar_t* TableName(const _GUID& guid, uint32_t type)
{
    for (const PLVBUILTINSIGNINFO* entry = PlvGetBuiltInSigns(); entry->name != nullptr; ++entry)
        if (entry->guid == guid && entry->number == type)
            return entry->name;
    return nullptr;
}

// The catalogue as a file of the same form; every element must name a table entry.
bool Write(CPlvFileSignManager& catalogue)
{
    XMLNode root;
    root.name = L"icons";
    uint32_t cursor = catalogue.EnumGroup();
    while (IPlvFileSignGroup* group = catalogue.GetNextGroup(cursor)) {
        const wchar_t* id = TableName(*group->GetGUID(), group->GetType());
        Check(id != nullptr);
        XMLNode* element = root.AppendChild(L"group");
        element->AppendAttr(L"id", id);
        element->AppendAttr(L"name", group->GetName());
        uint32_t item = group->EnumItem();
        while (IPlvFileSignItem* icon = group->GetNextItem(item)) {
            const wchar_t* iconId = TableName(*icon->GetGUID(), icon->GetType());
            Check(iconId != nullptr);
            XMLNode* child = element->AppendChild(L"icon");
            child->AppendAttr(L"id", iconId);
            child->AppendAttr(L"path", icon->GetPath());
            child->AppendAttr(L"keyword", icon->GetKeyword());
        }
    }
    return root.SaveFile(CatalogueFile().wstring().c_str());
}

bool Same(CPlvFileSignManager& a, CPlvFileSignManager& b)
{
    uint32_t ca = a.EnumGroup();
    uint32_t cb = b.EnumGroup();
    for (;;) {
        IPlvFileSignGroup* ga = a.GetNextGroup(ca);
        IPlvFileSignGroup* gb = b.GetNextGroup(cb);
        if (ga == nullptr || gb == nullptr)
            return ga == gb;
        if (*ga->GetGUID() != *gb->GetGUID() || std::wcscmp(ga->GetName(), gb->GetName()) != 0)
            return false;
        uint32_t ia = ga->EnumItem();
        uint32_t ib = gb->EnumItem();
        for (;;) {
            IPlvFileSignItem* xa = ga->GetNextItem(ia);
            IPlvFileSignItem* xb = gb->GetNextItem(ib);
            if (xa == nullptr || xb == nullptr) {
                if (xa != xb)
                    return false;
                break;
            }
            if (*xa->GetGUID() != *xb->GetGUID() || std::wcscmp(xa->GetPath(), xb->GetPath()) != 0 ||
                std::wcscmp(xa->GetKeyword(), xb->GetKeyword()) != 0)
                return false;
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::FILE* file = std::fopen(CatalogueFile().c_str(), "wb");
    if (file == nullptr)
        return 0;
    const bool written = size == 0 || std::fwrite(data, 1, size, file) == size;
    std::fclose(file);
    if (!written)
        return 0;
    CPlvFileSignManager first;
    Check(first.Load());
    if (!Write(first))
        return 0;
    CPlvFileSignManager second;
    second.Load();
    if (!Write(second))
        return 0;
    CPlvFileSignManager third;
    third.Load();
    Check(Same(second, third));
    return 0;
}
