// A document package of any bytes, previewed as the plug-in previews it: it must answer
// 0 or 5 and never crash, leak or read out of bounds.
#include "platform/quicklook/CPreviewRequest.h"
#include "preview/PdfPreview.h"

#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::string path = (std::filesystem::temp_directory_path() / "plv-fuzz-package-XXXXXX").string();
    const int file = mkstemp(path.data());
    if (file < 0)
        return 0;
    const bool written = write(file, data, size) == ssize_t(size);
    close(file);
    if (written) {
        CPreviewRequest request;
        const int32_t answer = GeneratePdfPreview(&request, path.c_str());
        if (answer != 0 && answer != kPreviewPackageUnreadable)
            std::abort();
    }
    unlink(path.c_str());
    return 0;
}
