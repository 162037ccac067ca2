// Drawing a document package's sheet thumbnails as the pages of a PDF preview.
#pragma once

#include "platform/quicklook/IPreviewRequest.h"

#include <cstdint>

// Answer when the document cannot be read as a package.
inline constexpr int32_t kPreviewPackageUnreadable = 5;

// Reads the package at path and, when it is readable, asks preview for a 480 x 480 point
// PDF context, draws one page per sheet thumbnail in sheet order and flushes it. Answers 0
// (also when preview gives no context, then nothing is drawn) or kPreviewPackageUnreadable
// when path is missing, is no zip package or its directory is broken. A thumbnail that
// cannot be read or decoded keeps its page, blank.
int32_t GeneratePdfPreview(IPreviewRequest* preview, const char* path);
