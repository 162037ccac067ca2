#include "preview/PdfPreview.h"

#include "platform/image/CImageSource.h"
#include "platform/quicklook/PreviewPluginAbi.h"
#include "preview/CZipArchive.h"
#include "preview/SheetThumbnails.h"

// Everything is read from the package in memory, so a request touches no folder on disk
// and overlapping requests cannot see each other's files.
int32_t GeneratePdfPreview(IPreviewRequest* preview, const char* path)
{
    if (!path || !*path)
        return kPreviewPackageUnreadable;
    CZipArchive package;
    std::vector<CZipArchive::Entry> entries;
    if (!package.Open(path) || !package.ListEntries(entries))
        return kPreviewPackageUnreadable;
    const std::vector<CZipArchive::Entry> thumbnails = SelectSheetThumbnails(entries);

    CPdfContext* pdf = preview ? preview->CreatePdfContext({0, 0, kPreviewPageSide, kPreviewPageSide}) : nullptr;
    if (!pdf)
        return kPreviewOk;
    for (const CZipArchive::Entry& thumbnail : thumbnails) {
        std::vector<uint8_t> data;
        CImageSource source;
        if (package.ReadEntry(thumbnail, kMaxThumbnailBytes, data))
            source = CImageSource::CreateWithData(data);
        data = {};
        pdf->BeginPage();
        pdf->DrawImage(ThumbnailPlacement(source.Width(), source.Height()), source.Image());
        pdf->EndPage();
    }
    preview->FlushContext(pdf);
    return kPreviewOk;
}
