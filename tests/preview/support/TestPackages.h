// Building document packages and thumbnails for the preview tests, and reading the previews
// back through poppler-utils.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "tests/support/PlvTempFolder.h"

struct Rgb {
    int r, g, b;
};

inline constexpr Rgb kRed{255, 0, 0};
inline constexpr Rgb kGreen{0, 255, 0};
inline constexpr Rgb kBlue{0, 0, 255};
inline constexpr Rgb kYellow{255, 255, 0};
inline constexpr Rgb kWhite{255, 255, 255};

// PNG of width x height pixels in four quadrants: red top left, green top right, blue
// bottom left, yellow bottom right, so any flip or turn shows.
std::vector<uint8_t> QuadrantPng(int width, int height);
// PNG of one colour.
std::vector<uint8_t> SolidPng(int width, int height, Rgb colour);

struct PackageEntry {
    std::string name;
    std::vector<uint8_t> data;
    // When set, the entry claims this uncompressed size whatever its data holds.
    std::optional<uint64_t> declaredSize = {};
    bool isLink = false;
    // Stored without compression instead of deflated.
    bool stored = false;
};

// A deflated entry of size zero bytes, which compresses to almost nothing.
PackageEntry ZeroFilledEntry(const std::string& name, size_t size, std::optional<uint64_t> declaredSize = {});

void WritePackage(const std::filesystem::path& path, const std::vector<PackageEntry>& entries);

// Runs a shell command line, answering its exit status (-1 when it did not exit normally).
int RunCommand(const std::string& commandLine);
std::string Quoted(const std::filesystem::path& path);

struct PdfFacts {
    bool readable = false;
    int pages = 0;
    // "W x H" of every page, in points.
    std::vector<std::string> pageSizes;
};
// What pdfinfo reports of a PDF file.
PdfFacts InspectPdf(const std::filesystem::path& pdf);

// One page rendered by pdftoppm at pixelsPerPoint, rows from the top.
struct RenderedPage {
    int width = 0;
    int height = 0;
    double pixelsPerPoint = 1;
    std::vector<uint8_t> rgb;

    Rgb PixelAt(int column, int row) const;
    // The pixel under page point (x, y), with y measured up from the bottom edge.
    Rgb AtPoint(double x, double y) const;
    bool IsBlank() const;
};
RenderedPage RenderPage(const std::filesystem::path& pdf, int page, double pixelsPerPoint);

bool Near(Rgb a, Rgb b, int tolerance = 40);
