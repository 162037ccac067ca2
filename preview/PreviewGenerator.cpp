#include "preview/PreviewGenerator.h"

#include "preview/PdfPreview.h"

#include <new>

int32_t GeneratePreviewForURL(void*, IPreviewRequest* preview, const char* url, const char*, const void*)
{
    // Nothing may unwind into the browser: running out of memory means no preview.
    try {
        return GeneratePdfPreview(preview, url);
    } catch (const std::bad_alloc&) {
        return kPreviewPackageUnreadable;
    }
}

void CancelPreviewGeneration(void*, IPreviewRequest*) {}

int32_t GenerateThumbnailForURL(void*, IThumbnailRequest*, const char*, const char*, const void*, GSize)
{
    return kPreviewOk;
}

void CancelThumbnailGeneration(void*, IThumbnailRequest*) {}
