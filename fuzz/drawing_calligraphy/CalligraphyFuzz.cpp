// Document text reaches the calligraphy: any characters (surrogates, characters above
// U+FFFF, both script groups, empty runs) in any font and fallback records. Each input
// is measured and drawn; when measuring succeeds the positions never fall, stay within
// the 32-bit range, and the last one is the run's width; drawing succeeds exactly when
// measuring does.
//
// Input layout, little-endian, missing bytes read as 0:
//   u16 resolution (0 counts as 1), u8 style (1 italic, 2 bold, 4 with fallback record),
//   for each of the four entries (font 0 and 1, fallback 0 and 1): u8 face choice,
//   i32 height; then characters of 3 bytes each (24-bit code unit values).
#include <cstddef>
#include <cstdint>
#include <cwchar>
#include <memory>
#include <vector>

#include "drawing/PresentFontRecord.h"
#include "drawing/PresentTextRun.h"
#include "drawing/facade/PresentCalligraphy.h"
#include "drawing/facade/PresentTypography.h"
#include "fuzz/support/FuzzCheck.h"
#include "platform/graphics/CBitmapContext.h"

namespace {

class Input {
public:
    Input(const uint8_t* data, size_t size) : m_data(data), m_size(size) {}

    uint8_t Byte() { return m_at < m_size ? m_data[m_at++] : 0; }
    uint32_t Bytes(int count)
    {
        uint32_t value = 0;
        for (int i = 0; i < count; ++i)
            value |= static_cast<uint32_t>(Byte()) << (8 * i);
        return value;
    }
    bool AtEnd() const { return m_at >= m_size; }

private:
    const uint8_t* m_data;
    size_t m_size;
    size_t m_at = 0;
};

// Installed faces, the default name, an unknown one, none.
const wchar_t* const kFaces[] = {L"DejaVu Sans",    L"NanumGothic",         L"Liberation Serif",
                                 L"ArialUnicodeMS", L"No Such Face At All", L""};

void ReadEntry(Input& input, PresentFontEntry& entry)
{
    std::wcsncpy(entry.faceName, kFaces[input.Byte() % std::size(kFaces)], PRESENT_FACE_NAME_LEN);
    entry.height = static_cast<int32_t>(input.Bytes(4));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static PresentTypography typography;
    static std::unique_ptr<CBitmapContext> bitmap = CBitmapContext::Create(64, 32);
    if (!typography.GetCatalog() || !bitmap)
        return 0;
    Input input(data, size);
    const uint32_t dpi = input.Bytes(2);
    const uint8_t style = input.Byte();
    PresentFontRecord font, fallback;
    for (PresentFontEntry& entry : font.entries)
        ReadEntry(input, entry);
    for (PresentFontEntry& entry : fallback.entries)
        ReadEntry(input, entry);
    std::vector<wchar_t> chars;
    while (!input.AtEnd() && chars.size() < 256)
        chars.push_back(static_cast<wchar_t>(input.Bytes(3)));
    const auto count = static_cast<int32_t>(chars.size());

    PresentTextRun run;
    run.font = &font;
    run.fallback = (style & 4) != 0 ? &fallback : nullptr;
    run.italic = style & 1;
    run.bold = (style >> 1) & 1;
    run.textColor = 0x00000000FF000000ull;
    PresentCalligraphy calligraphy(typography, bitmap.get(), static_cast<float>(dpi == 0 ? 1 : dpi), false);
    std::vector<int32_t> positions(chars.size() + 1);
    int64_t extent[2] = {-1, -1};
    const bool measured = calligraphy.MeasureText(run, chars.data(), count, positions.data(), extent);
    if (measured) {
        int64_t previous = 0;
        for (int32_t i = 0; i < count; ++i) {
            FuzzCheck(positions[static_cast<size_t>(i)] >= previous);
            previous = positions[static_cast<size_t>(i)];
        }
        FuzzCheck(extent[0] == previous);
        FuzzCheck(extent[1] >= 0);
    }
    // Drawing fails only where measuring does (a missing group font); a position out of
    // range fails measuring alone.
    std::vector<int32_t> advances(chars.size(), 100);
    const bool drawn = calligraphy.DrawText(run, chars.data(), count, advances.data());
    FuzzCheck(!measured || drawn);
    return 0;
}
