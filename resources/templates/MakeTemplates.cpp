// Writes the templates the build installs into the contents folder. Each section of the
// description becomes a book of one sheet, made the way the engine makes a new map, given
// the colour scheme and the catalogue's icon groups the section names, and saved through
// the engine's own native writer. A section with a keyword also gets the description
// the theme chooser reads: UTF-16 XML naming the template, its preview and the keyword.
//
// Usage: plv_make_templates <description> <contents folder> <temporary folder>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/book/CPlvBook.h"
#include "engine/book/CPlvSheet.h"
#include "engine/book/IPlvBookContainer.h"
#include "engine/shell/IPlvEngine.h"
#include "engine/shell/PlvEngineLocator.h"
#include "engine/shell/host/PlvEngineApi.h"
#include "engine/styles/IPlvFileSignManager.h"
#include "engine/styles/colors/CPlvThemeColorItem.h"
#include "engine/styles/colors/PlvThemeColorFiles.h"
#include "engine/styles/signs/CPlvSignGroup.h"
#include "engine/styles/signs/CPlvSignItem.h"
#include "engine/styles/signs/CPlvSignManager.h"
#include "engine/styles/signs/PlvBuiltInSigns.h"
#include "foundation/KwzPathVar.h"

namespace {

// One section of the description.
struct TemplateSpec {
    std::string file;
    std::string theme;
    std::vector<std::string> signs;
    std::string keyword;
    std::string id = "0";
};

std::wstring Wide(const std::string& text)
{
    return std::wstring(text.begin(), text.end());
}

std::string Trimmed(const std::string& text)
{
    const size_t first = text.find_first_not_of(" \t\r");
    const size_t last = text.find_last_not_of(" \t\r");
    return first == std::string::npos ? std::string() : text.substr(first, last - first + 1);
}

std::vector<std::string> Words(const std::string& text)
{
    std::istringstream in(text);
    std::vector<std::string> words;
    for (std::string word; in >> word;)
        words.push_back(word);
    return words;
}

// The sections in file order; false with a message for a line it cannot read.
bool ReadDescription(const char* path, std::vector<TemplateSpec>& specs)
{
    std::ifstream in(path);
    if (!in) {
        std::fprintf(stderr, "%s: cannot be read\n", path);
        return false;
    }
    int number = 0;
    for (std::string line; std::getline(in, line);) {
        ++number;
        line = Trimmed(line.substr(0, line.find('#')));
        if (line.empty())
            continue;
        if (line.front() == '[' && line.back() == ']') {
            specs.push_back({line.substr(1, line.size() - 2), {}, {}, {}});
            continue;
        }
        const size_t equals = line.find('=');
        const std::string key = Trimmed(line.substr(0, equals));
        if (equals == std::string::npos || specs.empty() ||
            (key != "theme" && key != "signs" && key != "keyword" && key != "id")) {
            std::fprintf(stderr, "%s:%d: cannot read this line\n", path, number);
            return false;
        }
        const std::string value = Trimmed(line.substr(equals + 1));
        if (key == "theme")
            specs.back().theme = value;
        else if (key == "signs")
            specs.back().signs = Words(value);
        else if (key == "keyword")
            specs.back().keyword = value;
        else
            specs.back().id = value;
    }
    return !specs.empty();
}

std::wstring Expanded(const std::wstring& path)
{
    wchar_t buffer[KWZ_EXPANDED_PATH_SIZE];
    return _IntExpandPath(path.c_str(), buffer) ? std::wstring(buffer) : std::wstring();
}

bool ApplyTheme(CPlvSheet& sheet, const std::string& theme)
{
    if (theme.empty())
        return true;
    const std::wstring path = Expanded(L"${Contents}/BuiltIn/Theme/Color/" + Wide(theme) + L".xml");
    CPlvThemeColorItem scheme;
    return PlvLoadThemeColorFile(path.c_str(), Wide(theme).c_str(), 0, scheme) && scheme._GetThemeColor() != nullptr &&
           sheet._SetThemeColor(*scheme._GetThemeColor());
}

// The sheet's group of the catalogue group's GUID, made like the catalogue's when the
// sheet has none (the task priorities and completion groups it has already).
CPlvSignGroup* SheetGroupFor(CPlvSignManager& signs, IPlvFileSignGroup& source)
{
    if (CPlvSignGroup* own = signs._FindSignGroup(*source.GetGUID(), nullptr, false))
        return own;
    CPlvSignGroup made;
    made._Set(*source.GetGUID(), source.GetType(), source.GetName());
    return signs._AddSignGroup(made) ? signs._FindSignGroup(*source.GetGUID(), nullptr, false) : nullptr;
}

// A sign of the sheet for every icon of the catalogue group, its picture read into the
// book's binary data.
bool CopySignGroup(CPlvSignManager& signs, IPlvFileSignManager& catalogue, const std::string& name)
{
    const PLVBUILTINSIGNINFO entry = PlvFindBuiltInSign(Wide(name).c_str());
    IPlvFileSignGroup* source = entry.name != nullptr ? catalogue.FindGroup(entry.guid) : nullptr;
    CPlvSignGroup* target = source != nullptr ? SheetGroupFor(signs, *source) : nullptr;
    if (target == nullptr) {
        std::fprintf(stderr, "%s: no such icon group in the catalogue\n", name.c_str());
        return false;
    }
    uint32_t cursor = source->EnumItem();
    while (IPlvFileSignItem* icon = cursor != 0 ? source->GetNextItem(cursor) : nullptr) {
        const uint32_t picture = PlvBinDataAddFile(Expanded(icon->GetPath()).c_str());
        if (picture == 0) {
            std::fprintf(stderr, "%ls: the picture cannot be read\n", icon->GetPath());
            return false;
        }
        CPlvSignItem sign;
        sign._Set(*icon->GetGUID(), icon->GetType(), icon->GetKeyword());
        sign._SetBinID(picture);
        const bool added = target->_AddSignItem(sign) != nullptr;
        PlvBinDataRelease(picture);
        if (!added)
            return false;
    }
    signs._SetDirty(true);
    return true;
}

bool WriteTemplate(IPlvEngine& engine, const TemplateSpec& spec, const std::string& folder)
{
    IPlvBook* book = engine._GetBookContainer()->NewBook();
    auto* sheet = book != nullptr ? dynamic_cast<CPlvSheet*>(book->NewSheet(engine._GetSheetContainer())) : nullptr;
    bool written = sheet != nullptr && ApplyTheme(*sheet, spec.theme);
    IPlvFileSignManager* catalogue = engine._GetIconFileManager();
    for (const std::string& group : spec.signs)
        written = written && catalogue != nullptr && CopySignGroup(*sheet->GetSignManager(), *catalogue, group);
    const std::wstring path = Wide(folder + "/" + spec.file);
    written = written && book->Save(path.c_str(), L"QDMT", L"");
    if (!written)
        std::fprintf(stderr, "%s: the template cannot be written\n", spec.file.c_str());
    if (book != nullptr)
        book->Release();
    return written;
}

// The template's file name without its extension.
std::string Stem(const std::string& file)
{
    return file.substr(0, file.rfind('.'));
}

// The description beside the template, in UTF-16 as the engine reads descriptions; its
// paths are relative to the contents folder.
bool WriteDescription(const TemplateSpec& spec, const std::string& folder)
{
    const std::string stem = Stem(spec.file);
    const std::string xml = "<Theme id=\"" + spec.id + "\"><FilePath>${Contents}\\" + spec.file +
                            "</FilePath><PreviewPath>${Contents}\\" + stem + ".png</PreviewPath><Keyword>" +
                            spec.keyword + "</Keyword></Theme>";
    std::u16string wide(xml.begin(), xml.end());
    std::ofstream out(folder + "/" + stem + ".xml", std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(wide.data()), static_cast<std::streamsize>(wide.size() * 2));
    if (!out) {
        std::fprintf(stderr, "%s: the description cannot be written\n", spec.file.c_str());
        return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv)
{
    std::vector<TemplateSpec> specs;
    if (argc != 4 || !ReadDescription(argv[1], specs)) {
        std::fprintf(stderr, "usage: plv_make_templates <description> <contents folder> <temporary folder>\n");
        return 2;
    }
    const std::wstring contents = Wide(argv[2]);
    const std::wstring temporary = Wide(argv[3]);
    VeroRareZorezezar host;
    host.contentsPath = contents.c_str();
    host.tmpPath = temporary.c_str();
    if (PlvEngineInit(&host) != KWZ_S_OK || PlvGetEngineInline() == nullptr)
        return 1;
    bool written = true;
    for (const TemplateSpec& spec : specs)
        written = written && WriteTemplate(*PlvGetEngineInline(), spec, argv[2]) &&
                  (spec.keyword.empty() || WriteDescription(spec, argv[2]));
    PlvEngineTerminate();
    return written ? 0 : 1;
}
