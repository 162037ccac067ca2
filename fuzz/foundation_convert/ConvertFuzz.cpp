// Feeds arbitrary bytes to Base64 decoding, the UTF-16 and UTF-32 conversions in
// both directions and modes, the code-page conversions and the number parsers, and
// checks the round trips that must hold.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "foundation/KwzConvert.h"
#include "fuzz/support/FuzzCheck.h"

namespace {

void FuzzBase64(const uint8_t* data, size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);  // stops at the first 0 for the decoder
    uint8_t* decoded = nullptr;
    const size_t n = _IntBase64Decode(text.c_str(), &decoded);
    const size_t bound = _IntBase64DecodedSize(text.c_str());
    FuzzCheck(n <= bound);
    FuzzCheck((decoded == nullptr) == (bound == 0));
    if (bound > 0) {
        std::vector<uint8_t> exact(bound);
        uint8_t* into = exact.data();
        FuzzCheck(_IntBase64Decode(text.c_str(), &into, bound) == n);
        FuzzCheck(std::memcmp(exact.data(), decoded, n) == 0);
    }
    std::free(decoded);

    // Any bytes survive encoding and decoding.
    char* encoded = nullptr;
    const long length = _IntBase64Encode(data, size, &encoded);
    FuzzCheck(length >= 0 && encoded != nullptr && std::strlen(encoded) == static_cast<size_t>(length));
    uint8_t* back = nullptr;
    const size_t backSize = _IntBase64Decode(encoded, &back);
    FuzzCheck(backSize == size && (size == 0 || std::memcmp(back, data, size) == 0));
    std::free(back);
    std::free(encoded);
}

void FuzzUtf(const uint8_t* data, size_t size)
{
    std::vector<uint16_t> units(size / 2);
    if (!units.empty())
        std::memcpy(units.data(), data, units.size() * 2);
    std::vector<wchar_t> wide(units.size() + 1);
    for (const int mode : {KWZ_UTF_STRICT, KWZ_UTF_LENIENT}) {
        const uint16_t* source = units.data();
        wchar_t* target = wide.data();
        size_t written = 0;
        const int result =
            _IntUTF16ToUTF32(&source, source + units.size(), &target, target + wide.size(), mode, &written);
        FuzzCheck(written <= units.size());
        // A target one unit short must report that it is full, never overrun.
        if (written > 0 && result == KWZ_UTF_OK) {
            size_t shortWritten = 0;
            FuzzCheck(_IntUTF16ToUTF32(&source, source + units.size(), &target, target + written - 1, mode,
                                       &shortWritten) == KWZ_UTF_TARGET_FULL);
        }
        // Lenient mode copies lone surrogates both ways, so its round trip is exact; text
        // strict mode accepts holds none, so it converts back in strict mode as well.
        if (mode == KWZ_UTF_LENIENT)
            FuzzCheck(result == KWZ_UTF_OK);
        if (result == KWZ_UTF_OK) {
            std::vector<uint16_t> again(units.size() + 1);
            const wchar_t* from = wide.data();
            uint16_t* to = again.data();
            size_t againWritten = 0;
            FuzzCheck(_IntUTF32ToUTF16(&from, from + written, &to, to + again.size(), mode, &againWritten) ==
                      KWZ_UTF_OK);
            FuzzCheck(againWritten == units.size() && std::equal(units.begin(), units.end(), again.begin()));
        }
    }

    std::vector<wchar_t> points(size / 4);
    if (!points.empty())
        std::memcpy(points.data(), data, points.size() * 4);
    std::vector<uint16_t> narrow(points.size() * 2 + 1);
    for (const int mode : {KWZ_UTF_STRICT, KWZ_UTF_LENIENT}) {
        const wchar_t* source = points.data();
        uint16_t* target = narrow.data();
        size_t written = 0;
        _IntUTF32ToUTF16(&source, source + points.size(), &target, target + narrow.size(), mode, &written);
        FuzzCheck(written <= narrow.size());
        size_t small = 0;
        _IntUTF32ToUTF16(&source, source + points.size(), &target, target + narrow.size() / 3, mode, &small);
        FuzzCheck(small <= narrow.size() / 3);
    }
}

void FuzzCodePages(const uint8_t* data, size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    for (const uint32_t codePage : {KWZ_CP_UTF8, 1252u, 932u}) {
        std::vector<wchar_t> wide(text.size() + 1);
        const int n = _IntMultiByteToWideChar(0, codePage, text.data(), static_cast<int>(text.size()), wide.data(),
                                              static_cast<int>(wide.size()));
        FuzzCheck(n >= 0 && static_cast<size_t>(n) < wide.size() && wide[static_cast<size_t>(n)] == 0);
        std::vector<char> bytes(text.size() + 1);
        const int m =
            _IntWideCharToMultiByte(0, codePage, wide.data(), n, bytes.data(), static_cast<int>(bytes.size()));
        FuzzCheck(m >= 0 && static_cast<size_t>(m) < bytes.size() && bytes[static_cast<size_t>(m)] == 0);
        // UTF-8 that decodes at all encodes back to the same bytes.
        if (codePage == KWZ_CP_UTF8 && n > 0 && text.find('\0') == std::string::npos)
            FuzzCheck(static_cast<size_t>(m) == text.size() && std::equal(text.begin(), text.end(), bytes.begin()));
    }
}

void FuzzNumbers(const uint8_t* data, size_t size)
{
    std::wstring text;
    for (size_t i = 0; i < size; ++i)
        text.push_back(static_cast<wchar_t>(data[i]));
    const wchar_t* p = text.c_str();
    volatile double sink = _IntParseDouble(p) + _IntWtof(p);
    (void)sink;
    // Summed without sign, so the fuzzer's extreme values cannot overflow the harness.
    volatile uint64_t total = uint64_t(_IntParseInt(p)) + uint64_t(_IntParseLong(p)) + uint64_t(_IntWtoi(p)) +
                              uint64_t(_IntWtol(p)) + uint64_t(_IntWtoi64(p)) + uint64_t(_IntWcstoll(p, nullptr, 16)) +
                              uint64_t(_IntWcstoull(p, nullptr, 0)) + uint64_t(_IntWcstoul(p));
    (void)total;
    // The own integer parser reads back what the number-to-text calls write.
    const int64_t value = _IntParseLong(p);
    wchar_t buffer[70];
    FuzzCheck(_IntParseLong(_IntI64tow(value, buffer, 10)) == value);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzBase64(data, size);
    FuzzUtf(data, size);
    FuzzCodePages(data, size);
    FuzzNumbers(data, size);
    return 0;
}
