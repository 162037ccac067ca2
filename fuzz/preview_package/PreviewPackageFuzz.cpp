// A document package of any bytes, previewed as the plug-in previews it. A package the
// zip reader opens and lists answers 0 with a flushed PDF of one page per sheet
// thumbnail, well-formed as readers need it: the header, every cross-reference offset
// pointing at the object it names, and a trailer; any other package answers 5. Never a
// crash, leak or read out of bounds.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "fuzz/support/FuzzCheck.h"
#include "fuzz/support/FuzzScratchFile.h"
#include "platform/quicklook/CPreviewRequest.h"
#include "platform/quicklook/PreviewPluginAbi.h"
#include "preview/CZipArchive.h"
#include "preview/PdfPreview.h"
#include "preview/SheetThumbnails.h"

namespace {

// The decimal number at at, or -1 when no digit is there.
long long NumberAt(const std::string& text, size_t at)
{
    long long value = -1;
    for (; at < text.size() && text[at] >= '0' && text[at] <= '9'; ++at)
        value = (value < 0 ? 0 : value * 10) + (text[at] - '0');
    return value;
}

// Whether the object number's definition ("N G obj") begins at offset.
bool ObjectAt(const std::string& text, long long offset, size_t number)
{
    const std::string head = std::to_string(number) + " ";
    return offset >= 0 && static_cast<size_t>(offset) < text.size() &&
           text.compare(static_cast<size_t>(offset), head.size(), head) == 0 &&
           text.find(" obj", static_cast<size_t>(offset)) < static_cast<size_t>(offset) + head.size() + 7;
}

// The classic cross-reference table at xref: "0 N", N entries of 20 bytes whose
// offsets of objects in use point at those objects, then the trailer naming N.
bool CrossReferenceTable(const std::string& text, size_t xref)
{
    size_t at = xref + 5;
    if (NumberAt(text, at) != 0 || text.compare(at, 2, "0 ") != 0)
        return false;
    const long long count = NumberAt(text, at + 2);
    at = text.find('\n', at);
    if (count <= 0 || at == std::string::npos)
        return false;
    ++at;
    for (long long number = 0; number < count; ++number, at += 20) {
        if (at + 20 > text.size() || text[at + 10] != ' ' || text[at + 16] != ' ')
            return false;
        if (text[at + 17] == 'n' && !ObjectAt(text, NumberAt(text, at), static_cast<size_t>(number)))
            return false;
        if (text[at + 17] != 'n' && text[at + 17] != 'f')
            return false;
    }
    return text.compare(at, 8, "trailer\n") == 0 &&
           text.find("/Size " + std::to_string(count), at) < text.find("startxref", at);
}

// Header, cross-reference (a table, or a stream object as newer writers make), trailer
// and end mark; the page tree counts the pages.
bool WellFormedPdf(const std::vector<uint8_t>& bytes, size_t pages)
{
    const std::string text(bytes.begin(), bytes.end());
    if (text.compare(0, 7, "%PDF-1.") != 0 || !text.ends_with("%%EOF\n"))
        return false;
    const size_t start = text.rfind("startxref\n");
    if (start == std::string::npos)
        return false;
    const long long xref = NumberAt(text, start + 10);
    if (xref <= 0 || static_cast<size_t>(xref) >= start)
        return false;
    const bool table = text.compare(static_cast<size_t>(xref), 5, "xref\n") == 0;
    if (table ? !CrossReferenceTable(text, static_cast<size_t>(xref))
              : !ObjectAt(text, xref, static_cast<size_t>(NumberAt(text, static_cast<size_t>(xref)))))
        return false;
    const size_t tree = text.find("/Type /Pages");
    const size_t count = tree == std::string::npos ? tree : text.find("/Count ", tree);
    return count != std::string::npos && NumberAt(text, count + 7) == static_cast<long long>(pages);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const FuzzScratchFile package;
    if (!package.Hold(data, size))
        return 0;
    CZipArchive archive;
    std::vector<CZipArchive::Entry> entries;
    const bool readable = archive.Open(package.Path()) && archive.ListEntries(entries);
    archive.Close();

    CPreviewRequest request;
    const int32_t answer = GeneratePdfPreview(&request, package.Path().c_str());
    if (!readable) {
        FuzzCheck(answer == kPreviewPackageUnreadable && !request.IsFlushed());
        return 0;
    }
    FuzzCheck(answer == kPreviewOk && request.IsFlushed());
    FuzzCheck(WellFormedPdf(request.PdfData(), SelectSheetThumbnails(entries).size()));
    return 0;
}
