// Any bytes as a clip-art keyword file: the keyword text it holds, when it holds one,
// stores as parts joined by "," with no ";" and no part with white space at either end,
// and normalising the stored text again changes nothing.
#include <cstddef>
#include <cstdint>

#include "frame/media/RVClipArtKeywords.h"
#include "fuzz/support/FuzzCheck.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::optional<QString> text =
        RVClipArtKeywords::keywordText(QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)));
    if (!text)
        return 0;
    const QString stored = RVClipArtKeywords::stored(*text);
    FuzzCheck(!stored.contains(QLatin1Char(';')));
    for (const QString& part : stored.split(QLatin1Char(',')))
        FuzzCheck(part == part.trimmed());
    FuzzCheck(RVClipArtKeywords::stored(stored) == stored);
    return 0;
}
