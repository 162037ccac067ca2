/*
 * Turns theme colour scheme files into list items and back. Loading parses the XML into a
 * parameter set and builds a fresh item from it, while writing puts an item's colours under the
 * same element names, so a written file can be loaded again. Both directions share kElements,
 * whose order is the colour index, and a pair of colour functions that must stay inverse for the
 * low 24 bits.
 */
#include "engine/styles/colors/PlvThemeColorFiles.h"

#include <cwchar>
#include <filesystem>
#include <string>
#include <system_error>

#include "engine/styles/colors/CPlvThemeColorItem.h"
#include "foundation/KwzConvert.h"
#include "foundation/KwzFile.h"
#include "foundation/KwzPathVar.h"
#include "params/PlvHostIds.h"
#include "params/sets/CKwzParameterSet.h"
#include "params/xml/XMLite.h"

namespace {

using CommonMain::XMLite::XMLNode;

// Ends in a separator because PlvWriteThemeColorFile appends the file name to it directly.
const wchar_t kUserFolder[] = L"${UserData}\\Theme\\Color\\";

// The element of each colour in index order.
constexpr const wchar_t* kElements[PLV_THEME_COLOR_COUNT] = {
    L"dk1",     L"lt1",     L"dk2",     L"lt2",     L"accent1", L"accent2",
    L"accent3", L"accent4", L"accent5", L"accent6", L"hlink",   L"folHlink",
};

int ColorIndexOf(const wchar_t* element)
{
    for (uint32_t i = 0; i < PLV_THEME_COLOR_COUNT; ++i) {
        if (std::wcscmp(kElements[i], element) == 0)
            return static_cast<int>(i);
    }
    return -1;
}

// The item parameter set a file describes: flags, name and the colours it names.
bool FillItemSet(const XMLNode& root, const wchar_t* name, uint32_t flags, CKwzParameterSet& set)
{
    // This set is nested inside the item's set, so what the loop writes to it travels with that
    // set into the item.
    CKwzParameterSet colors;
    if (set.IsEmpty() || !set.CreateItemSet(PLV_THEMECOLORITEM_COLORS, PLVSET_THEME_COLOR, colors))
        return false;
    set.SetUInt(PLV_THEMECOLORITEM_FLAGS, KWZ_PARAM_UINT8, flags);
    set.SetString(PLV_THEMECOLORITEM_NAME, name);
    for (const XMLNode* child : root.childs) {
        // Text nodes, unknown elements and elements without "val" are skipped and their colour is
        // not set. An accent1 element has index 4 and goes to item 16389.
        const int index = child->type == CommonMain::XMLite::XNODE_ELEMENT ? ColorIndexOf(child->name) : -1;
        const wchar_t* value = index >= 0 ? child->GetAttrValue(L"val") : nullptr;
        if (value != nullptr)
            colors.SetUInt64(PLV_THEMECOLOR_ITEM_FIRST + static_cast<uint32_t>(index), KWZ_PARAM_UINT64,
                             PlvParseSchemeColor(value));
    }
    return true;
}

CKwzStringW Utf8ToWide(const std::string& text)
{
    // A UTF-8 byte never yields more than one wide character, so the byte count plus one is room
    // enough.
    std::wstring wide(text.size() + 1, L'\0');
    const int count = _IntMultiByteToWideChar(0, KWZ_CP_UTF8, text.c_str(), static_cast<int>(text.size()), wide.data(),
                                              static_cast<int>(wide.size()));
    CKwzStringW result;
    result.Assign(wide.c_str(), count);
    return result;
}

}  // namespace

uint64_t PlvParseSchemeColor(const wchar_t* text)
{
    // The scan of a "%x" conversion: a number too large for 64 bits saturates, and only
    // the low 32 bits are kept.
    wchar_t* end = nullptr;
    const unsigned long long scanned = text != nullptr ? std::wcstoull(text, &end, 16) : 0;
    // Without digits end equals text, also when both are null, and the value is 0. "-10000" wraps
    // to a number whose low 32 bits are 0xFFFF0000, of which the mask below keeps 0xFF0000.
    const auto value = static_cast<uint32_t>(end != text ? scanned : 0);
    return (value & 0xFFFFFFu) | 0x00FF0000FF000000ull;
}

CKwzStringW PlvFormatSchemeColor(uint64_t color)
{
    const auto value = static_cast<int32_t>(static_cast<uint32_t>(color));
    // Widened before negating, since the lowest 32-bit value has no positive counterpart.
    // 0xFFFF0000 is -65536 here and becomes "-10000".
    const int64_t magnitude = value < 0 ? -int64_t{value} : value;
    CKwzStringW digits;
    digits.Format(L"%llx", static_cast<unsigned long long>(magnitude));
    CKwzStringW text(value < 0 ? L"-" : L"");
    text += digits;
    return text;
}

bool PlvLoadThemeColorFile(const wchar_t* path, const wchar_t* entryName, uint32_t flags, CPlvThemeColorItem& item)
{
    XMLNode root;
    if (path == nullptr || !root.LoadFile(path))
        return false;
    // Filled separately so that a failure at a later step leaves the caller's item as it was.
    CPlvThemeColorItem loaded;
    if (!loaded._SetXMLPath(path))
        return false;
    const wchar_t* free = root.GetAttrValue(L"free");
    if (free != nullptr && std::wcscmp(free, L"true") == 0)
        flags |= PLV_THEMECOLOR_FREE;
    const wchar_t* name = root.GetAttrValue(L"name");
    CKwzParameterSet set(KwzCreateParameterSet(PLVSET_THEME_COLOR_ITEM), false);
    if (!FillItemSet(root, name != nullptr ? name : entryName, flags, set) || !loaded._SetProperties(set))
        return false;
    item = loaded;
    return true;
}

CKwzStringW PlvThemeColorFileName(const wchar_t* name)
{
    CKwzStringW file;
    // Escaping "%" itself keeps names apart: "a/b" gives "a%2Fb.xml", while "a%2Fb" gives
    // "a%252Fb.xml".
    for (const wchar_t* c = name; c != nullptr && *c != L'\0'; ++c) {
        if (*c == L'%')
            file += L"%25";
        else if (*c == L'/')
            file += L"%2F";
        else if (*c == L'\\')
            file += L"%5C";
        else if (*c == L'.' && c == name)
            file += L"%2E";
        else
            file += *c;
    }
    file += L".xml";
    return file;
}

bool PlvWriteThemeColorFile(CPlvThemeColorItem& item)
{
    const CPlvThemeColor* scheme = item._GetThemeColor();
    wchar_t folder[KWZ_EXPANDED_PATH_SIZE];
    if (scheme == nullptr || !_IntExpandPath(kUserFolder, folder) || !_IntCreateDirectories(folder))
        return false;
    CKwzStringW path(folder);
    if (!(path += PlvThemeColorFileName(item._GetName())))
        return false;
    XMLNode root;
    root.name = L"themeColor";
    root.AppendAttr(L"name", item._GetName());
    // PlvLoadThemeColorFile turns this into PLV_THEMECOLOR_FREE when the file is read back.
    root.AppendAttr(L"free", L"true");
    for (uint32_t i = 0; i < PLV_THEME_COLOR_COUNT; ++i)
        root.AppendChild(kElements[i])->AppendAttr(L"val", PlvFormatSchemeColor(scheme->_GetRawColor(i)));
    if (!root.SaveFile(path))
        return false;
    // Set only once the file is saved, so a failed write leaves the item's earlier path.
    item._SetXMLPath(path);
    return true;
}

std::vector<PLVFOLDERFILE> PlvListFolderFiles(const wchar_t* folder)
{
    std::vector<PLVFOLDERFILE> files;
    wchar_t expanded[KWZ_EXPANDED_PATH_SIZE];
    char bytes[KWZ_EXPANDED_PATH_SIZE * 4];
    if (folder == nullptr || !_IntExpandPath(folder, expanded) || !KwzPathToMultiByte(expanded, bytes, sizeof bytes))
        return files;
    std::error_code error;
    std::filesystem::directory_iterator entries(bytes, error);
    // Errors land in a code instead of an exception: a folder that cannot be opened lists nothing,
    // and a failure midway ends the loop with the entries gathered so far.
    for (; !error && entries != std::filesystem::directory_iterator(); entries.increment(error)) {
        // Only plain files are schemes: links and folders are passed over.
        std::error_code status;
        if (entries->symlink_status(status).type() != std::filesystem::file_type::regular)
            continue;
        PLVFOLDERFILE file{Utf8ToWide(entries->path().string()), Utf8ToWide(entries->path().filename().string())};
        if (!file.path.IsEmpty() && !file.name.IsEmpty())
            files.push_back(file);
    }
    return files;
}
