// The text filters' host messages: the import and export windows, the conversions of
// text in the encodings the engine's own table does not know, and the re-encoding of an
// exported file. Each answers 0 when done.
#pragma once

#include <QString>
#include <cstdint>
#include <optional>

struct PParamChar;

class HostTextMessages {
public:
    static constexpr int64_t kCancelled = 0x80004004;
    static constexpr int64_t kFailed = 0x80004005;

    // The answer of a message served here; none for any other code.
    static std::optional<int64_t> serve(uint32_t code, PParamChar* record, uint64_t word,
                                        const QString& temporaryFolder);

    // The window's edited settings go into the record's wide text; a cancelled window
    // leaves the record as it was. The path reaches the window as it came.
    static int64_t showTextWindow(PParamChar& record, const wchar_t* path, bool import);
    // Zero-terminated bytes to wide text; the text stays null when they do not convert.
    static int64_t narrowToWide(PParamChar& record, uint32_t encoding);
    // Wide text to bytes; a character the encoding lacks becomes "?".
    static int64_t wideToNarrow(PParamChar& record, uint32_t encoding);
    // Re-encodes the UTF-8 file at the record's path, which must lie inside the private
    // temporary folder, through a new file that replaces it only when written whole;
    // kFailed, the file unchanged, for any other path and any failure.
    static int64_t reencodeFile(const PParamChar& record, uint32_t encoding, const QString& temporaryFolder);
};
