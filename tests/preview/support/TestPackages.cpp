/*
 * Supplies the preview tests with input and with eyes: it paints PNG pictures, writes them into
 * zip packages, and reads finished PDFs back through pdfinfo and pdftoppm. Entries with a claimed
 * size are written raw, which lets a package state a size its data does not have. Commands go
 * through the shell, so paths pass through Quoted first. A PDF that cannot be rendered gives a
 * page without pixels, which the callers can tell from a blank one.
 */
#include "TestPackages.h"

#include <cairo.h>
#include <minizip/zip.h>
#include <sys/wait.h>
#include <unistd.h>
#include <zlib.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <stdexcept>

namespace fs = std::filesystem;

namespace {

// Cairo hands over the PNG in pieces, so each call appends to the vector passed as closure.
cairo_status_t AppendPng(void* closure, const unsigned char* data, unsigned int length)
{
    auto* out = static_cast<std::vector<uint8_t>*>(closure);
    out->insert(out->end(), data, data + length);
    return CAIRO_STATUS_SUCCESS;
}

void FillRect(cairo_t* cr, Rgb colour, double x, double y, double w, double h)
{
    cairo_set_source_rgb(cr, colour.r / 255.0, colour.g / 255.0, colour.b / 255.0);
    cairo_rectangle(cr, x, y, w, h);
    cairo_fill(cr);
}

template <class Paint>
std::vector<uint8_t> PaintPng(int width, int height, Paint paint)
{
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
    cairo_t* cr = cairo_create(surface);
    // Without smoothing, an edge that falls inside a pixel gives that pixel wholly to one colour
    // instead of a blend.
    cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
    paint(cr);
    cairo_destroy(cr);
    std::vector<uint8_t> png;
    cairo_surface_write_to_png_stream(surface, AppendPng, &png);
    cairo_surface_destroy(surface);
    return png;
}

std::vector<uint8_t> RawDeflate(const std::vector<uint8_t>& data)
{
    z_stream stream{};
    // Negative window bits give a bare deflate stream without the zlib header and trailer, the
    // form a zip entry holds.
    deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY);
    // Sized for the worst case, so the single deflate call with Z_FINISH below can complete.
    std::vector<uint8_t> out(deflateBound(&stream, uLong(data.size())));
    stream.next_in = const_cast<Bytef*>(data.data());
    stream.avail_in = uInt(data.size());
    stream.next_out = out.data();
    stream.avail_out = uInt(out.size());
    deflate(&stream, Z_FINISH);
    out.resize(stream.total_out);
    deflateEnd(&stream);
    return out;
}

}  // namespace

std::vector<uint8_t> QuadrantPng(int width, int height)
{
    return PaintPng(width, height, [&](cairo_t* cr) {
        // Halves are kept as fractions: a width of 51 splits at 25.5, and the right side takes the
        // remaining 25.5, so no strip stays unpainted. Image rows run downwards, so red and green
        // are the top pair.
        const double halfW = width / 2.0, halfH = height / 2.0;
        FillRect(cr, kRed, 0, 0, halfW, halfH);
        FillRect(cr, kGreen, halfW, 0, width - halfW, halfH);
        FillRect(cr, kBlue, 0, halfH, halfW, height - halfH);
        FillRect(cr, kYellow, halfW, halfH, width - halfW, height - halfH);
    });
}

std::vector<uint8_t> SolidPng(int width, int height, Rgb colour)
{
    return PaintPng(width, height, [&](cairo_t* cr) { FillRect(cr, colour, 0, 0, width, height); });
}

PackageEntry ZeroFilledEntry(const std::string& name, size_t size, std::optional<uint64_t> declaredSize)
{
    // Zeros deflate to a small fraction of their length, so a small package can hold an entry that
    // inflates to many megabytes. Without a declared size the entry is truthful.
    return PackageEntry{name, std::vector<uint8_t>(size, 0), declaredSize};
}

void WritePackage(const fs::path& path, const std::vector<PackageEntry>& entries)
{
    zipFile zip = zipOpen64(path.c_str(), APPEND_STATUS_CREATE);
    if (!zip)
        throw std::runtime_error("cannot create " + path.string());
    // The high byte 3 marks the entry as made on Unix, which tells readers that the upper half of
    // the external attributes holds a Unix file mode; the low byte stands for zip version 2.0.
    constexpr uLong kMadeOnUnix = (3 << 8) | 20;
    for (const PackageEntry& entry : entries) {
        zip_fileinfo info{};
        // The mode goes into the upper 16 bits: 0120777 is a symbolic link, whose data is its
        // target, and 0100644 a regular file.
        info.external_fa = entry.isLink ? (0120777ul << 16) : (0100644ul << 16);
        const int method = entry.stored ? 0 : Z_DEFLATED;
        // In raw mode minizip neither compresses nor counts, so the size and checksum are the ones
        // given at closing.
        const bool raw = entry.declaredSize.has_value();
        // The last argument asks for the zip64 form, needed when the claim does not fit in 32
        // bits: a claim of 2^40 sets it, one of 2000 does not.
        zipOpenNewFileInZip4_64(zip, entry.name.c_str(), &info, nullptr, 0, nullptr, 0, nullptr, method, Z_BEST_SPEED,
                                raw, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY, nullptr, 0, kMadeOnUnix, 0,
                                entry.declaredSize.value_or(0) >= 0xffffffffu);
        if (raw) {
            // Written as is, with the checksum of the real data and the claimed size.
            const std::vector<uint8_t> body = entry.stored ? entry.data : RawDeflate(entry.data);
            zipWriteInFileInZip(zip, body.data(), unsigned(body.size()));
            // Taken over the data before compression, so the claimed size is the only thing wrong
            // with such an entry.
            const uLong crc = crc32(0, entry.data.data(), uInt(entry.data.size()));
            zipCloseFileInZipRaw64(zip, *entry.declaredSize, crc);
        } else {
            zipWriteInFileInZip(zip, entry.data.data(), unsigned(entry.data.size()));
            zipCloseFileInZip(zip);
        }
    }
    // Writes the central directory; until then the file is not a complete package.
    zipClose(zip, nullptr);
}

int RunCommand(const std::string& commandLine)
{
    const int status = std::system(commandLine.c_str());
    // system returns a wait status, not an exit status. The -1 stands for a shell that could not
    // be started or was ended by a signal.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string Quoted(const fs::path& path)
{
    // Inside single quotes the shell takes each character literally except the quote itself. That
    // one closes the string, adds an escaped quote and opens it again: it's becomes 'it'\''s'.
    std::string quoted = "'";
    for (char c : path.string())
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

PdfFacts InspectPdf(const fs::path& pdf)
{
    PdfFacts facts;
    // The page range makes pdfinfo print one size line for each page; a last page beyond the end
    // is cut to the real count.
    const std::string command = "pdfinfo -f 1 -l 100000 " + Quoted(pdf) + " 2>/dev/null";
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe)
        return facts;
    std::string text;
    char buffer[4096];
    while (size_t got = fread(buffer, 1, sizeof buffer, pipe))
        text.append(buffer, got);
    facts.readable = pclose(pipe) == 0;
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line)) {
        if (line.starts_with("Pages:"))
            facts.pages = std::stoi(line.substr(6));
        // From "Page    1 size: 480 x 480 pts" the text after the blanks is taken and cut before "
        // pts", which leaves "480 x 480".
        const size_t size = line.find(" size: ");
        if (line.starts_with("Page ") && size != std::string::npos) {
            std::string value = line.substr(line.find_first_not_of(' ', size + 6));
            facts.pageSizes.push_back(value.substr(0, value.find(" pts")));
        }
    }
    return facts;
}

RenderedPage RenderPage(const fs::path& pdf, int page, double pixelsPerPoint)
{
    RenderedPage rendered;
    rendered.pixelsPerPoint = pixelsPerPoint;
    // A point is 1/72 inch, so 4 pixels per point ask for 288 dpi and 0.25 for 18. Without an
    // output name pdftoppm writes the picture to standard output.
    const std::string command = "pdftoppm -r " + std::to_string(pixelsPerPoint * 72) + " -f " + std::to_string(page) +
                                " -l " + std::to_string(page) + " " + Quoted(pdf) + " 2>/dev/null";
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe)
        return rendered;
    std::vector<uint8_t> ppm;
    char buffer[65536];
    while (size_t got = fread(buffer, 1, sizeof buffer, pipe))
        ppm.insert(ppm.end(), buffer, buffer + got);
    if (pclose(pipe) != 0)
        return rendered;
    // "P6 <width> <height> 255" and one whitespace byte, then the RGB rows.
    std::string header(ppm.begin(), ppm.begin() + std::min<size_t>(ppm.size(), 64));
    std::istringstream fields(header);
    std::string magic;
    int maxValue = 0;
    fields >> magic >> rendered.width >> rendered.height >> maxValue;
    if (magic != "P6" || maxValue != 255)
        return RenderedPage{};
    // The stream stands just after the 255, so one more byte skips the whitespace. Skipping more
    // could swallow pixel bytes that happen to look like blanks.
    const size_t start = size_t(fields.tellg()) + 1;
    rendered.rgb.assign(ppm.begin() + std::ptrdiff_t(start), ppm.end());
    // Exactly three bytes per pixel must be there; PixelAt relies on this and does not check its
    // index.
    if (rendered.rgb.size() != size_t(rendered.width) * rendered.height * 3)
        return RenderedPage{};
    return rendered;
}

Rgb RenderedPage::PixelAt(int column, int row) const
{
    // Rows are stored from the top without padding. In a page 120 pixels wide, column 5 of row 2
    // starts at byte (2 * 120 + 5) * 3 = 735.
    const size_t at = (size_t(row) * width + column) * 3;
    return {rgb[at], rgb[at + 1], rgb[at + 2]};
}

Rgb RenderedPage::AtPoint(double x, double y) const
{
    const int column = std::clamp(int(x * pixelsPerPoint), 0, width - 1);
    // Page points count upwards and rows downwards, so y is taken from the page height first. At
    // 0.25 pixels per point a 480 point page has 120 rows, and y = 240 gives row 60. The clamp
    // brings y = 0 from row 120 back to 119.
    const int row = std::clamp(int((height / pixelsPerPoint - y) * pixelsPerPoint), 0, height - 1);
    return PixelAt(column, row);
}

bool RenderedPage::IsBlank() const
{
    for (uint8_t value : rgb)
        if (value != 255)
            return false;
    // A page that failed to render has no pixels and must not pass for a blank one.
    return !rgb.empty();
}

bool Near(Rgb a, Rgb b, int tolerance)
{
    // Each channel is compared on its own and the limit is inclusive: with a tolerance of 8, 100
    // matches 108 but not 109.
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
}
