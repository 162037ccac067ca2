#include "preview/SheetThumbnails.h"

#include <algorithm>
#include <map>
#include <string>

namespace {

constexpr std::string_view kThumbnailFolder = "docProps/";
constexpr std::string_view kPngExtension = ".png";
constexpr std::string_view kFirstSheet = "thumbnail.png";
constexpr std::string_view kSheetPrefix = "thumbnail";
// Sides up to this many pixels are drawn at their own size.
constexpr int kLargestUnscaledSide = 479;

// The file name inside "docProps" that stored name denotes, or empty when it denotes no PNG
// file directly in that folder.
std::string ThumbnailFileName(const std::string& storedName)
{
    std::string name = storedName;
    std::replace(name.begin(), name.end(), '\\', '/');
    if (!name.starts_with(kThumbnailFolder))
        return {};
    std::string file = name.substr(kThumbnailFolder.size());
    if (file.size() <= kPngExtension.size() || !file.ends_with(kPngExtension) ||
        file.find_first_of(std::string_view("/\0", 2)) != std::string::npos)
        return {};
    return file;
}

// The digits N of "thumbnailN.png" without leading zeros, or false for any other name.
bool SheetNumber(std::string_view name, std::string_view& digits)
{
    if (!name.starts_with(kSheetPrefix) || !name.ends_with(kPngExtension))
        return false;
    std::string_view number =
        name.substr(kSheetPrefix.size(), name.size() - kSheetPrefix.size() - kPngExtension.size());
    if (number.empty() || !std::all_of(number.begin(), number.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return false;
    const size_t first = number.find_first_not_of('0');
    digits = first == std::string_view::npos ? std::string_view() : number.substr(first);
    return true;
}

int Rank(std::string_view name, std::string_view& digits)
{
    if (name == kFirstSheet)
        return 0;
    return SheetNumber(name, digits) ? 1 : 2;
}

}  // namespace

bool IsBeforeInSheetOrder(std::string_view a, std::string_view b)
{
    std::string_view digitsA, digitsB;
    const int rankA = Rank(a, digitsA);
    const int rankB = Rank(b, digitsB);
    if (rankA != rankB)
        return rankA < rankB;
    // Numbers of any length compare exactly as digit strings: the shorter is smaller.
    if (rankA == 1 && digitsA != digitsB) {
        if (digitsA.size() != digitsB.size())
            return digitsA.size() < digitsB.size();
        return digitsA < digitsB;
    }
    return a < b;
}

std::vector<CZipArchive::Entry> SelectSheetThumbnails(const std::vector<CZipArchive::Entry>& entries)
{
    std::map<std::string, const CZipArchive::Entry*> byName;
    for (const CZipArchive::Entry& entry : entries) {
        std::string file = ThumbnailFileName(entry.name);
        if (file.empty())
            continue;
        if (entry.isLink)
            byName.erase(file);
        else
            byName[file] = &entry;
    }
    std::vector<std::pair<std::string, const CZipArchive::Entry*>> named(byName.begin(), byName.end());
    std::sort(named.begin(), named.end(),
              [](const auto& a, const auto& b) { return IsBeforeInSheetOrder(a.first, b.first); });
    std::vector<CZipArchive::Entry> thumbnails;
    thumbnails.reserve(named.size());
    for (const auto& [file, entry] : named)
        thumbnails.push_back(*entry);
    return thumbnails;
}

GRect ThumbnailPlacement(int width, int height)
{
    double scale = 1;
    if (width > kLargestUnscaledSide || height > kLargestUnscaledSide)
        scale = std::min(kPreviewPageSide / width, kPreviewPageSide / height);
    const double drawnWidth = width * scale;
    const double drawnHeight = height * scale;
    return {(kPreviewPageSide - drawnWidth) * 0.5, (kPreviewPageSide - drawnHeight) * 0.5, drawnWidth, drawnHeight};
}
