// Throughput of the stream codec on map-like XML, side by side with zlib's raw
// deflate and inflate on the same bytes.
#include <benchmark/benchmark.h>
#include <zlib.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "storage/deflate/CodecStream.h"

namespace {

using Bytes = std::vector<uint8_t>;

// The text is built on the first call and kept in a function-local static, so the benchmarks all
// work on the same 10 MiB and the cost of making it is paid once, before their timed loops.
const Bytes& MapXml()
{
    static const Bytes xml = [] {
        std::string text =
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?><xmap-content><sheet id=\"s1\"><topic id=\"root\">";
        // The fixed seed gives the same random sequence on every run, which keeps timings and
        // ratios comparable between runs.
        std::mt19937 random(42);
        const char* words[] = {"Plan",   "Budget", "Review", "Launch", "Team",
                               "Design", "Market", "Risk",   "Goal",   "Task"};
        for (int id = 0; text.size() < (10u << 20); ++id) {
            // The product is unsigned and wraps at 32 bits, which scatters the ids instead of
            // counting up: id 0 gives "t0", id 1 gives "t427799" and id 2 gives "t901187".
            // Strictly rising ids would be easier to compress.
            text += "<topic id=\"t" + std::to_string(id * 2654435761u % 1000003) + "\" structure-class=\"org.map" +
                    std::to_string(random() % 4) + "\"><title>" + words[random() % 10] + " " + words[random() % 10] +
                    " " + std::to_string(random() % 500) + "</title><position svg:x=\"" +
                    std::to_string(random() % 3000) + "\" svg:y=\"" + std::to_string(random() % 3000) +
                    "\"/><marker-refs><marker-ref marker-id=\"priority-" + std::to_string(random() % 9) +
                    "\"/></marker-refs></topic>";
        }
        // The last topic is cut wherever 10 MiB falls and no end tags follow. That does not matter
        // here, since both compressors treat the text as plain bytes.
        text.resize(10u << 20);
        return Bytes(text.begin(), text.end());
    }();
    return xml;
}

// The context is the output vector that CodecCompress hands over. Returning the full count reports
// that every byte was taken.
int32_t AppendSink(CodecStream*, void* context, const uint8_t* bytes, int32_t count)
{
    auto* out = static_cast<Bytes*>(context);
    out->insert(out->end(), bytes, bytes + count);
    return count;
}

struct Source {
    const Bytes* bytes;
    size_t pos;
};

// Copies whatever fits, then moves pos on so the next call continues from there. With 100 bytes
// left and room for 65536 it returns 100, and the call after that returns 0 for the end of the
// data.
int32_t ReadSource(CodecStream*, void* context, uint8_t* buffer, int32_t room)
{
    auto* source = static_cast<Source*>(context);
    const size_t n = std::min(static_cast<size_t>(room), source->bytes->size() - source->pos);
    std::memcpy(buffer, source->bytes->data() + source->pos, n);
    source->pos += n;
    return static_cast<int32_t>(n);
}

// Feeds the data in 64 KiB pieces, so 10 MiB takes 160 writes, and a shorter last piece is covered
// by the min. The codec holds a pointer to out, so it must be closed before out is returned;
// whatever the close still writes then lands in the result.
Bytes CodecCompress(const Bytes& data)
{
    Bytes out;
    out.reserve(data.size() / 2);
    CodecStream* codec = CodecOpenWriter(AppendSink, &out, 0);
    for (size_t at = 0; at < data.size(); at += 65536)
        CodecWrite(codec, data.data() + at, static_cast<int32_t>(std::min<size_t>(65536, data.size() - at)));
    CodecCloseWriter(codec);
    return out;
}

// Compresses in a single deflate call. The window bits of -15 ask for raw deflate with a 32 KiB
// window and no zlib header or checksum.
Bytes ZlibCompress(const Bytes& data, int level)
{
    z_stream z{};
    deflateInit2(&z, level, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY);
    // The bound depends on the stream's settings, so it is asked for after the init. A buffer of
    // that size lets one Z_FINISH call complete the stream.
    Bytes out(deflateBound(&z, static_cast<uLong>(data.size())));
    z.next_in = const_cast<Bytef*>(data.data());
    z.avail_in = static_cast<uInt>(data.size());
    z.next_out = out.data();
    z.avail_out = static_cast<uInt>(out.size());
    deflate(&z, Z_FINISH);
    out.resize(z.total_out);
    deflateEnd(&z);
    return out;
}

void BM_CodecCompress(benchmark::State& state)
{
    const Bytes& xml = MapXml();
    size_t packed = 0;
    for (auto _ : state)
        packed = CodecCompress(xml).size();
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * xml.size()));
    // The compressed size divided by the original size, taken from the last pass; smaller is
    // better.
    state.counters["ratio"] = static_cast<double>(packed) / static_cast<double>(xml.size());
}
BENCHMARK(BM_CodecCompress)->Unit(benchmark::kMillisecond);

void BM_ZlibRawDeflate(benchmark::State& state)
{
    const Bytes& xml = MapXml();
    size_t packed = 0;
    for (auto _ : state)
        packed = ZlibCompress(xml, static_cast<int>(state.range(0))).size();
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * xml.size()));
    state.counters["ratio"] = static_cast<double>(packed) / static_cast<double>(xml.size());
}
BENCHMARK(BM_ZlibRawDeflate)->Arg(1)->Arg(5)->Unit(benchmark::kMillisecond);

void BM_CodecDecompress(benchmark::State& state)
{
    // Packing happens before the loop, so only decompression is timed.
    const Bytes& xml = MapXml();
    const Bytes packed = CodecCompress(xml);
    Bytes buffer(65536);
    for (auto _ : state) {
        // Both the source position and the reader are used up by a pass, so each pass starts with
        // new ones.
        Source source{&packed, 0};
        CodecStream* codec = CodecOpenReader(ReadSource, &source, 0);
        size_t total = 0;
        int32_t n = 0;
        while ((n = CodecRead(codec, buffer.data(), static_cast<int32_t>(buffer.size()))) > 0)
            total += static_cast<size_t>(n);
        if (CodecCloseReader(codec) != 0 || total != xml.size())
            state.SkipWithError("round trip failed");
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * xml.size()));
}
BENCHMARK(BM_CodecDecompress)->Unit(benchmark::kMillisecond);

// Inflates the codec's own output rather than zlib's, so both decompression benchmarks read
// identical packed bytes.
void BM_ZlibRawInflate(benchmark::State& state)
{
    const Bytes& xml = MapXml();
    const Bytes packed = CodecCompress(xml);
    Bytes buffer(65536);
    for (auto _ : state) {
        z_stream z{};
        inflateInit2(&z, -15);
        z.next_in = const_cast<Bytef*>(packed.data());
        z.avail_in = static_cast<uInt>(packed.size());
        int status = Z_OK;
        // Each turn overwrites the same 64 KiB buffer, because only the running total_out is
        // checked afterwards. Input that ends too early makes inflate return an error instead of
        // Z_OK, so the loop still stops.
        while (status == Z_OK) {
            z.next_out = buffer.data();
            z.avail_out = static_cast<uInt>(buffer.size());
            status = inflate(&z, Z_NO_FLUSH);
        }
        if (status != Z_STREAM_END || z.total_out != xml.size())
            state.SkipWithError("inflate failed");
        inflateEnd(&z);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * xml.size()));
}
BENCHMARK(BM_ZlibRawInflate)->Unit(benchmark::kMillisecond);

}  // namespace
