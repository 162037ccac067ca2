// A document package of any bytes, previewed as the plug-in previews it: it must answer
// 0 or 5 and never crash, leak or read out of bounds.
#include <cstdint>
#include <cstdlib>

#include "fuzz/support/FuzzScratchFile.h"
#include "platform/quicklook/CPreviewRequest.h"
#include "preview/PdfPreview.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const FuzzScratchFile package;
    if (!package.Hold(data, size))
        return 0;
    CPreviewRequest request;
    const int32_t answer = GeneratePdfPreview(&request, package.Path().c_str());
    if (answer != 0 && answer != kPreviewPackageUnreadable)
        std::abort();
    return 0;
}
