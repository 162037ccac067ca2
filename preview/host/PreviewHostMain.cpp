// ploravineql-host: plays the file browser for a preview generator plug-in. It loads the
// plug-in, sends one preview request for a document and writes the PDF it gets back.
//
//   ploravineql-host <plug-in> <document> [<output.pdf> | -]
//
// Without an output, or with "-", the PDF goes to standard output. The exit status is the
// generator's answer (0 preview produced, 5 the document is no readable package); the
// host's own failures use the codes below.

#include "platform/quicklook/CPreviewGeneratorPlugin.h"
#include "platform/quicklook/CPreviewRequest.h"

#include <cstdio>
#include <string>

namespace {

constexpr int kExitUsage = 64;
constexpr int kExitPluginUnusable = 69;
constexpr int kExitOddAnswer = 70;
constexpr int kExitCannotWrite = 74;
// Answers from 0 up to this are passed on as the exit status as they are.
constexpr int32_t kLargestPlainAnswer = 63;

bool WriteAll(std::FILE* file, const std::vector<uint8_t>& data)
{
    return std::fwrite(data.data(), 1, data.size(), file) == data.size() && std::fflush(file) == 0;
}

bool WritePdf(const std::string& output, const std::vector<uint8_t>& data)
{
    if (output == "-")
        return WriteAll(stdout, data);
    std::FILE* file = std::fopen(output.c_str(), "wb");
    if (!file)
        return false;
    const bool written = WriteAll(file, data);
    return std::fclose(file) == 0 && written;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 3 || argc > 4) {
        std::fprintf(stderr, "usage: %s <plug-in> <document> [<output.pdf> | -]\n", argv[0]);
        return kExitUsage;
    }
    const std::string output = argc == 4 ? argv[3] : "-";

    CPreviewGeneratorPlugin plugin;
    if (!plugin.Load(argv[1])) {
        std::fprintf(stderr, "ploravineql-host: %s\n", plugin.Error().c_str());
        return kExitPluginUnusable;
    }
    CPreviewRequest request;
    const int32_t answer = plugin.GeneratePreview(&request, argv[2]);
    if (answer != kPreviewOk) {
        std::fprintf(stderr, "ploravineql-host: the generator answered %d for %s\n", answer, argv[2]);
        return answer > 0 && answer <= kLargestPlainAnswer ? answer : kExitOddAnswer;
    }
    if (!request.IsFlushed()) {
        std::fprintf(stderr, "ploravineql-host: the generator produced no preview for %s\n", argv[2]);
        return kPreviewOk;
    }
    if (!WritePdf(output, request.PdfData())) {
        std::fprintf(stderr, "ploravineql-host: cannot write %s\n", output.c_str());
        return kExitCannotWrite;
    }
    return kPreviewOk;
}
