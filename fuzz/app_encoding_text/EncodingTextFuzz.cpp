// Feeds arbitrary bytes, as the text filters hand them over, to the host's conversions
// from each encoding of the table to wide text and back. The bytes lie in a buffer of
// exactly their size and its terminator, so a read past them is caught. A text that
// converts comes back unchanged (but for a leading byte-order mark), or, in an encoding
// that shifts its state by codes among the text, is refused whole; in the encodings
// whose written form is the read form, the bytes come back byte for byte.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "app/host/HostTextMessages.h"
#include "engine/shell/FrameApiDispatcher.h"
#include "foundation/KwzStringEncoding.h"

namespace {

// Encodings that write a text exactly as they read it: no byte-order mark read or
// chosen, no shift states, no character with two encoded forms. (iconv's explicit
// UTF-16 forms take a leading mark as a mark, so they are not among them.)
bool WritesAsRead(uint32_t number)
{
    switch (number) {
        case KWZ_STRENC_UTF8:
        case KWZ_STRENC_ASCII:
        case KWZ_STRENC_LATIN1: return true;
        default: return false;
    }
}

// iconv's explicit UTF-16 forms read a leading U+FEFF as a byte-order mark but write it
// as a character, so a leading one is not part of the text compared.
std::wstring_view WithoutMark(const std::wstring& text)
{
    std::wstring_view view(text);
    if (!view.empty() && view.front() == L'\uFEFF')
        view.remove_prefix(1);
    return view;
}

// The wide text of the bytes; null when they do not convert.
std::unique_ptr<std::wstring> Read(const char* bytes, uint32_t number)
{
    PParamChar record;
    record.bytes = bytes;
    HostTextMessages::narrowToWide(record, number);
    if (record.text == nullptr)
        return nullptr;
    return std::make_unique<std::wstring>(record.text, record.length);
}

// The ISO 2022 forms, whose shift codes a text may hold itself: such a text would not
// read back, and is refused.
bool ShiftsState(const KWZSTRINGENCODING& encoding)
{
    return std::strncmp(encoding.iconvName, "ISO-2022-", 9) == 0;
}

// The bytes of the text; none when the encoding refuses it.
std::optional<std::string> Write(const std::wstring& text, const KWZSTRINGENCODING& encoding)
{
    PParamChar record;
    record.text = text.c_str();
    record.length = static_cast<uint32_t>(text.size());
    HostTextMessages::wideToNarrow(record, encoding.number);
    if (record.bytes == nullptr && !ShiftsState(encoding))
        std::abort();
    if (record.bytes == nullptr)
        return std::nullopt;
    return std::string(record.bytes, record.length);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // The messages take zero-terminated bytes: the input up to its first zero.
    const size_t length = strnlen(reinterpret_cast<const char*>(data), size);
    const auto bytes = std::make_unique<char[]>(length + 1);
    std::memcpy(bytes.get(), data, length);
    bytes[length] = '\0';
    for (const KWZSTRINGENCODING& encoding : KwzStringEncodings()) {
        const std::unique_ptr<std::wstring> text = Read(bytes.get(), encoding.number);
        if (!text)
            continue;
        const std::optional<std::string> bytesWritten = Write(*text, encoding);
        if (!bytesWritten)
            continue;
        const std::string& written = *bytesWritten;
        if (WritesAsRead(encoding.number) && written != std::string(bytes.get(), length))
            std::abort();
        const std::unique_ptr<std::wstring> again = Read(written.c_str(), encoding.number);
        if (written.find('\0') == std::string::npos && (!again || WithoutMark(*again) != WithoutMark(*text)))
            std::abort();
    }
    return 0;
}
