// Writes the templates and maps the build installs into the contents folder. Each section
// of the description becomes a book of one sheet, made the way the engine makes a new map,
// given the colour scheme, the style of its boundaries, the catalogue's icon groups, the
// sheet's title, the central title and the main topics the section names, and saved
// through the engine's own native writer (as a map when the file's name ends in ".qdm",
// else as a template). A section with a keyword also gets the description the theme
// chooser reads (UTF-16 XML naming the template, its preview and the keyword) and that
// preview: the map of a new book from the template, drawn by the engine's own picture
// export into a bitmap and written as PNG.
//
// Usage: plv_make_templates <description> <contents folder> <temporary folder>
#include <algorithm>
#include <cstdio>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "drawing/IPresentShape.h"
#include "engine/book/CPlvBook.h"
#include "engine/book/CPlvSheet.h"
#include "engine/book/IPlvBookContainer.h"
#include "engine/edit/IPlvMarker.h"
#include "engine/model/nerve/CPlvRootNerve.h"
#include "engine/model/neuron/CPlvNeuron.h"
#include "engine/shell/IPlvEngine.h"
#include "engine/shell/PlvEngineLocator.h"
#include "engine/shell/host/PlvEngineApi.h"
#include "engine/shell/host/PlvMapOutputCalls.h"
#include "engine/shell/services/PlvBookServices.h"
#include "engine/styles/IPlvFileSignManager.h"
#include "engine/styles/colors/CPlvThemeColorItem.h"
#include "engine/styles/colors/PlvThemeColorFiles.h"
#include "engine/styles/masters/CPlvMapMasterManager.h"
#include "engine/styles/signs/CPlvSignGroup.h"
#include "engine/styles/signs/CPlvSignItem.h"
#include "engine/styles/signs/CPlvSignManager.h"
#include "engine/styles/signs/PlvBuiltInSigns.h"
#include "engine/text/list/CPlvList.h"
#include "engine/text/para/CKwzPara.h"
#include "foundation/KwzPathVar.h"
#include "params/PlvHostIds.h"
#include "params/sets/CKwzParameterSet.h"
#include "platform/graphics/BitmapPng.h"
#include "platform/graphics/CBitmapContext.h"

namespace {

// One section of the description.
// The window the preview's view is made for and its size; the preview is the chooser's
// cell at twice its size, so that a high-resolution screen draws it sharp: the map drawn
// at that resolution within the cell and centred on white.
constexpr int32_t kPreviewWindow = 1;
constexpr int32_t kWindowWidth = 800;
constexpr int32_t kWindowHeight = 600;
constexpr int32_t kCellWidth = 205;
constexpr int32_t kCellHeight = 138;
constexpr int32_t kResolution = 2;

struct TemplateSpec {
    std::string file;
    std::string theme;
    std::vector<std::string> signs;
    std::string sheet;
    std::string central;
    std::vector<std::string> topics;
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

const char* const kKeys[] = {"theme", "signs", "sheet", "central", "topic", "keyword", "id"};

bool KnownKey(const std::string& key)
{
    for (const char* known : kKeys)
        if (key == known)
            return true;
    return false;
}

void SetValue(TemplateSpec& spec, const std::string& key, const std::string& value)
{
    if (key == "theme")
        spec.theme = value;
    else if (key == "signs")
        spec.signs = Words(value);
    else if (key == "sheet")
        spec.sheet = value;
    else if (key == "central")
        spec.central = value;
    else if (key == "topic")
        spec.topics.push_back(value);
    else if (key == "keyword")
        spec.keyword = value;
    else
        spec.id = value;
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
            specs.push_back({});
            specs.back().file = line.substr(1, line.size() - 2);
            continue;
        }
        const size_t equals = line.find('=');
        const std::string key = Trimmed(line.substr(0, equals));
        if (equals == std::string::npos || specs.empty() || !KnownKey(key)) {
            std::fprintf(stderr, "%s:%d: cannot read this line\n", path, number);
            return false;
        }
        SetValue(specs.back(), key, Trimmed(line.substr(equals + 1)));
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

// Boundaries are filled with a light wash of the first accent colour and lined with it:
// the topics they enclose, filled and lined with that colour at full strength, keep their
// boxes and branch lines in front of it.
bool StyleBoundaries(CPlvSheet& sheet)
{
    constexpr uint32_t kShapeFill = 0x7001;
    constexpr uint32_t kFillKind = 0x7000;
    constexpr uint32_t kFillTransparency = 0x7002;
    // In thousandths: a fifth of the colour's strength.
    constexpr int32_t kWash = 800;
    auto* masters = dynamic_cast<CPlvMapMasterManager*>(sheet._GetMapMasterManager());
    CKwzParameterSet shape(KwzCreateParameterSet(PLVSET_SHAPE), false);
    CKwzParameterSet fill;
    return masters != nullptr && !shape.IsEmpty() && shape.CreateItemSet(kShapeFill, PLVSET_FILL, fill) &&
           fill.SetUInt(kFillKind, KWZ_PARAM_UINT8, PRESENT_FILL_SOLID) &&
           fill.SetInt(kFillTransparency, KWZ_PARAM_INT16, kWash) &&
           masters->_GetMapMaster().SetBoundaryShapeSet(shape.GetInterface());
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

void SetTitle(CPlvRootNerve& root, CPlvNeuron& topic, const std::string& title)
{
    CPlvList* text = topic._GetMainTextList();
    if (text->_GetHeadPara() == nullptr)
        text->_Init(root._GetRootNerveCtx(), topic._GetMainSoma());
    const std::wstring wide = Wide(title);
    text->_GetHeadPara()->_InsertText(0, static_cast<int64_t>(wide.size()), wide.c_str(), false);
}

// The central topic's title and the main topics, in the description's order.
bool AddTopics(CPlvSheet& sheet, const TemplateSpec& spec)
{
    CPlvRootNerve* root = sheet._GetRootNerve();
    if (root == nullptr)
        return spec.central.empty() && spec.topics.empty();
    if (!spec.central.empty())
        SetTitle(*root, *root->_GetHeadNeuron(), spec.central);
    for (const std::string& title : spec.topics) {
        CPlvNeuron* topic = root->_InsertNewNeuron(root->_GetHeadNeuron(), PLV_INSERTTOPIC_LAST_CHILD, nullptr);
        if (topic == nullptr)
            return false;
        SetTitle(*root, *topic, title);
    }
    root->_UpdateLink();
    return true;
}

const wchar_t* FormatOf(const std::string& file)
{
    const std::string map = ".qdm";
    return file.size() > map.size() && file.compare(file.size() - map.size(), map.size(), map) == 0 ? L"QDM" : L"QDMT";
}

bool WriteTemplate(IPlvEngine& engine, const TemplateSpec& spec, const std::string& folder)
{
    IPlvBook* book = engine._GetBookContainer()->NewBook();
    auto* sheet = book != nullptr ? dynamic_cast<CPlvSheet*>(book->NewSheet(engine._GetSheetContainer())) : nullptr;
    bool written = sheet != nullptr && ApplyTheme(*sheet, spec.theme) && StyleBoundaries(*sheet) &&
                   AddTopics(*sheet, spec) && sheet->_SetTitle(Wide(spec.sheet).c_str(), false);
    IPlvFileSignManager* catalogue = engine._GetIconFileManager();
    for (const std::string& group : spec.signs)
        written = written && catalogue != nullptr && CopySignGroup(*sheet->GetSignManager(), *catalogue, group);
    const std::wstring path = Wide(folder + "/" + spec.file);
    written = written && book->Save(path.c_str(), FormatOf(spec.file), L"");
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

// The one bitmap the engine draws a preview into; the engine gives it back before it asks
// for another.
std::unique_ptr<CBitmapContext>& PreviewBitmap()
{
    static std::unique_ptr<CBitmapContext> bitmap;
    return bitmap;
}

// The box of the pixels of the bitmap's crop that are not white: the drawn map, which the
// engine places in its picture with room around it.
struct Box {
    int left, top, right, bottom;
};

std::optional<Box> DrawnBox(const CBitmapContext& bitmap, const Box& crop)
{
    std::optional<Box> box;
    for (int y = crop.top; y < crop.bottom; ++y)
        for (int x = crop.left; x < crop.right; ++x) {
            const uint8_t* pixel =
                bitmap.Data() + static_cast<size_t>(y) * bitmap.Stride() + static_cast<size_t>(x) * 4;
            if (pixel[0] == 0xFF && pixel[1] == 0xFF && pixel[2] == 0xFF)
                continue;
            if (!box)
                box = Box{x, y, x + 1, y + 1};
            box = Box{std::min(box->left, x), std::min(box->top, y), std::max(box->right, x + 1),
                      std::max(box->bottom, y + 1)};
        }
    return box;
}

// The drawn map of the crop {x, y, width, height} of the bitmap (in the engine's pixels),
// centred on a white cell at the preview's resolution and written as a PNG file (rows of
// four bytes a pixel).
bool WritePng(CGraphicsContext* context, const wchar_t* path, int64_t length, const int32_t* crop)
{
    auto* bitmap = dynamic_cast<CBitmapContext*>(context);
    if (bitmap == nullptr)
        return false;
    const int cellWidth = kCellWidth * kResolution;
    const int cellHeight = kCellHeight * kResolution;
    const Box area{std::max(0, crop[0] * kResolution), std::max(0, crop[1] * kResolution),
                   std::min(bitmap->Width(), (crop[0] + crop[2]) * kResolution),
                   std::min(bitmap->Height(), (crop[1] + crop[3]) * kResolution)};
    const std::optional<Box> drawn = DrawnBox(*bitmap, area);
    if (!drawn)
        return false;
    const int width = std::min(drawn->right - drawn->left, cellWidth);
    const int height = std::min(drawn->bottom - drawn->top, cellHeight);
    const int x = (cellWidth - width) / 2;
    const int y = (cellHeight - height) / 2;
    std::vector<uint8_t> cell(static_cast<size_t>(cellWidth) * cellHeight * 4, 0xFF);
    for (int row = 0; row < height; ++row)
        std::copy_n(bitmap->Data() + static_cast<size_t>(drawn->top + row) * bitmap->Stride() +
                        static_cast<size_t>(drawn->left) * 4,
                    static_cast<size_t>(width) * 4, cell.data() + (static_cast<size_t>(y + row) * cellWidth + x) * 4);
    const std::unique_ptr<CBitmapContext> written =
        CBitmapContext::CreateWithData(cell.data(), cellWidth, cellHeight, cellWidth * 4);
    const int32_t whole[] = {0, 0, cellWidth, cellHeight};
    return written != nullptr && PlvWriteBitmapPng(*written, std::string(path, path + length), whole);
}

// The host's drawing calls: bitmaps in memory, a window of a fixed size, and pictures
// written as PNG files.
void FillDrawingHost(VeroRareZorezezar& host)
{
    host.getDPI = [] { return 72; };
    host.getCGContext = []() -> CGraphicsContext* {
        // Only measured with, never drawn on where a later measurement could see it.
        static const std::unique_ptr<CBitmapContext> measuring = CBitmapContext::Create(16, 16);
        return measuring.get();
    };
    // As the program's own host makes them: white, drawn with y growing downwards, at the
    // engine's scale in percent, here at the preview's resolution.
    host.getCGContextWithSize = [](const int32_t* size, int64_t percent) -> CGraphicsContext* {
        PreviewBitmap() = CBitmapContext::Create(size[0] * kResolution, size[1] * kResolution);
        CBitmapContext* bitmap = PreviewBitmap().get();
        if (bitmap == nullptr)
            return nullptr;
        bitmap->SetRGBFillColor(1, 1, 1, 1);
        bitmap->BeginPath();
        bitmap->AddRect(GRect{0, 0, static_cast<double>(bitmap->Width()), static_cast<double>(bitmap->Height())});
        bitmap->FillPath();
        bitmap->TranslateBy(0, bitmap->Height());
        bitmap->ScaleBy(1, -1);
        const double scale = static_cast<double>(kResolution) * static_cast<double>(percent) / 100.0;
        bitmap->ScaleBy(scale, scale);
        return bitmap;
    };
    host.writeImageContext = &WritePng;
    host.releaseCGContext = [](CGraphicsContext*) {};
    host.releaseAndClearCGContext = [](CGraphicsContext*) { PreviewBitmap().reset(); };
    host.getClientRect = [](int32_t, int32_t* rect) {
        rect[0] = 0;
        rect[1] = 0;
        rect[2] = kWindowWidth;
        rect[3] = kWindowHeight;
        return true;
    };
}

// The preview beside the template: a new book from it, shown in a view of its first
// sheet and exported as a picture the way the map window exports one.
bool WritePreview(const TemplateSpec& spec, const std::string& folder)
{
    const std::wstring templatePath = Wide(folder + "/" + spec.file);
    const std::wstring previewPath = Wide(folder + "/" + Stem(spec.file) + ".png");
    uint32_t book = 0;
    if (PlvNewBookFromTheme(&book, templatePath.c_str()) != KWZ_S_OK) {
        std::fprintf(stderr, "%s: no book opens from the template\n", spec.file.c_str());
        return false;
    }
    uint32_t cursor = PlvEnumSheet(book);
    const uint32_t sheet = PlvNextSheetID(book, cursor);
    int32_t view = 0;
    bool written = PlvCreateView(book, sheet, kPreviewWindow, 0, 0, kWindowWidth, kWindowHeight, &view) == KWZ_S_OK;
    written = written && PlvApiWriteMapImage(PlvGetEngineInline(), kPreviewWindow, previewPath.c_str(), kCellWidth,
                                             kCellHeight) == KWZ_S_OK;
    if (view != 0)
        PlvDestroyView(book, sheet, view);
    PlvCloseBook(book);
    if (!written)
        std::fprintf(stderr, "%s: the preview cannot be drawn\n", spec.file.c_str());
    return written;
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
    FillDrawingHost(host);
    if (PlvEngineInit(&host) != KWZ_S_OK || PlvGetEngineInline() == nullptr)
        return 1;
    bool written = true;
    for (const TemplateSpec& spec : specs)
        written = written && WriteTemplate(*PlvGetEngineInline(), spec, argv[2]) &&
                  (spec.keyword.empty() || (WriteDescription(spec, argv[2]) && WritePreview(spec, argv[2])));
    PlvEngineTerminate();
    return written ? 0 : 1;
}
