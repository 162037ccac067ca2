// Which entries of a document package are sheet thumbnails, their order, and where each is
// drawn on its preview page.
#pragma once

#include "platform/graphics/GraphicsGeometry.h"
#include "preview/CZipArchive.h"

#include <cstddef>
#include <string_view>
#include <vector>

// Every preview page is a square of this many points.
inline constexpr double kPreviewPageSide = 480;

// A thumbnail entry larger than this is not read (its page stays blank).
inline constexpr size_t kMaxThumbnailBytes = size_t(32) << 20;

// The thumbnails among a package's entries, one per page, in sheet order. A thumbnail is a
// file directly inside "docProps" whose name ends in ".png" exactly ("\" counts as "/");
// links and names reaching anywhere else are never taken. When a name is stored twice the
// later entry counts.
std::vector<CZipArchive::Entry> SelectSheetThumbnails(const std::vector<CZipArchive::Entry>& entries);

// Sheet order of two thumbnail file names: "thumbnail.png" first, then "thumbnailN.png" by
// increasing N, then every other name in byte order.
bool IsBeforeInSheetOrder(std::string_view a, std::string_view b);

// The rectangle, in page points, that a width x height pixel thumbnail is drawn into:
// centred, one pixel per point, shrunk to fit when a side exceeds 479 pixels, never enlarged.
GRect ThumbnailPlacement(int width, int height);
