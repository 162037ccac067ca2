// The generator entry points of the preview plug-in, exported for the file browser.
#pragma once

#include "platform/quicklook/PreviewPluginAbi.h"

#define PLV_PREVIEW_EXPORT __attribute__((visibility("default")))

extern "C" {

// One 480 x 480 point PDF page per sheet thumbnail of the package at url, in sheet order.
// Answers 0 when a preview was produced (possibly without pages), or 5 when url names no
// readable zip package.
PLV_PREVIEW_EXPORT int32_t GeneratePreviewForURL(void* thisInterface, IPreviewRequest* preview, const char* url,
                                                 const char* contentType, const void* options);
// The preview is produced in one pass before GeneratePreviewForURL returns: nothing to cancel.
PLV_PREVIEW_EXPORT void CancelPreviewGeneration(void* thisInterface, IPreviewRequest* preview);

// The browser keeps its own icon for documents: answers 0 and draws nothing.
PLV_PREVIEW_EXPORT int32_t GenerateThumbnailForURL(void* thisInterface, IThumbnailRequest* thumbnail, const char* url,
                                                   const char* contentType, const void* options, GSize maxSize);
PLV_PREVIEW_EXPORT void CancelThumbnailGeneration(void* thisInterface, IThumbnailRequest* thumbnail);
}
