/*
 * Builds the ordered list of encodings that this system can convert and fills a combo box from the
 * enabled ones. Each box entry shows the display name and carries the encoding's number as its
 * data, which is how the selection is found again.
 */
#include "frame/panels/EncodingManager.h"

#include <QComboBox>
#include <QSignalBlocker>
#include <algorithm>
#include <array>
#include <string>
#include <string_view>

#include "foundation/KwzStringEncoding.h"

namespace {

// The groups after the Unicode forms, by the script or region a display name starts with.
constexpr std::array<std::string_view, 18> kFamilies = {
    "Western",    "Japanese", "Traditional Chinese", "Korean",           "Arabic", "Hebrew",  "Greek",  "Cyrillic",
    "Ukrainian",  "Thai",     "Simplified Chinese",  "Central European", "Baltic", "Turkish", "Nordic", "Celtic",
    "Vietnamese", "Latin-US"};

bool IsUnicode(const KWZSTRINGENCODING& encoding)
{
    return std::string_view(encoding.iconvName).starts_with("UTF");
}

size_t Family(const KWZSTRINGENCODING& encoding)
{
    const std::string_view name(encoding.displayName);
    // "Greek (X)" gives "Greek"; a name without a bracket is taken whole. The match is exact, and
    // a script missing from kFamilies gets the index 18, behind all the listed ones.
    const std::string_view script = name.substr(0, name.find(" ("));
    return static_cast<size_t>(std::find(kFamilies.begin(), kFamilies.end(), script) - kFamilies.begin());
}

bool ListedBefore(const KWZSTRINGENCODING& a, const KWZSTRINGENCODING& b)
{
    // Unicode forms come first, then the families in table order, and within either group the
    // lower number leads.
    if (IsUnicode(a) != IsUnicode(b))
        return IsUnicode(a);
    if (!IsUnicode(a) && Family(a) != Family(b))
        return Family(a) < Family(b);
    return a.number < b.number;
}

// An encoding is offered only when this system's converter knows it.
bool Converts(const KWZSTRINGENCODING& encoding)
{
    std::string bytes;
    // Encoding a single letter serves as the test; success with no bytes counts as unsupported.
    return KwzStringEncodingEncode(encoding.number, L"A", false, bytes) && !bytes.empty();
}

std::vector<uint32_t> BuildList()
{
    std::vector<KWZSTRINGENCODING> table(KwzStringEncodings().begin(), KwzStringEncodings().end());
    std::stable_sort(table.begin(), table.end(), ListedBefore);
    std::vector<uint32_t> numbers;
    for (const KWZSTRINGENCODING& encoding : table)
        if (Converts(encoding))
            numbers.push_back(encoding.number);
    return numbers;
}

}  // namespace

EncodingManager& EncodingManager::sharedInstance()
{
    static EncodingManager manager;
    return manager;
}

const std::vector<uint32_t>& EncodingManager::allAvailableStringEncodings()
{
    // Built at the first call and kept, so the conversion tests run once.
    static const std::vector<uint32_t> encodings = BuildList();
    return encodings;
}

void EncodingManager::setupPopUpCell(QComboBox& cell, uint32_t selectedEncoding) const
{
    {
        // Refilling would otherwise report selection changes that nobody made.
        const QSignalBlocker quiet(cell);
        cell.clear();
        for (uint32_t number : enabledEncodings())
            cell.addItem(QString::fromUtf8(KwzFindStringEncoding(number)->displayName), number);
        // A combo box selects its first entry by itself as it is filled. Clearing that while
        // signals are blocked lets the final selection below count as a change and be announced,
        // even when it is entry 0.
        cell.setCurrentIndex(-1);
    }
    const int index = cell.findData(selectedEncoding);
    // An encoding that is not enabled falls back to the first entry; in an empty box nothing gets
    // selected.
    cell.setCurrentIndex(index >= 0 ? index : 0);
}
