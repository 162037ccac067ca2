/*
 * Answers questions about fonts by asking the drawing library. The Fps functions fetch the
 * typography anew on each call, and those that return a name pass it through a NameBuffer, so the
 * caller's string changes only when there is an answer. Questions about a face build a FaceProbe,
 * a short-lived set of context, font and calligraphy, and write the result into the CKwzFaceItem.
 * PlvHasCJKSupport uses the answer kept in that item and probes only when there is none yet.
 */
#include "engine/text/measure/PlvFontServices.h"

#include <algorithm>
#include <cstring>
#include <cwchar>

#include "drawing/IPresentCalligraphy.h"
#include "drawing/IPresentTypography.h"
#include "drawing/PresentFontRecord.h"
#include "drawing/PresentTextRun.h"
#include "engine/model/PlvPresentFacade.h"
#include "engine/styles/IKwzFontList.h"
#include "engine/text/measure/PlvCharWidths.h"
#include "foundation/CKwzStringW.h"

namespace {

// A name answer of the typography: buffers of PRESENT_FONT_NAME_CAPACITY characters,
// terminated here whatever the typography wrote.
class NameBuffer {
public:
    wchar_t* Get() { return m_text; }
    // An answer of 0 leaves out as it was. The last character is overwritten before the buffer is
    // read as a string, so the copy cannot run past its end.
    bool TakeInto(int32_t answer, CKwzStringW& out)
    {
        m_text[PRESENT_FONT_NAME_CAPACITY - 1] = L'\0';
        if (answer == 0)
            return false;
        out = m_text;
        return true;
    }

private:
    wchar_t m_text[PRESENT_FONT_NAME_CAPACITY] = {};
};

// The drawing library's font for a face of the list: both entries hold the face at a
// character height of 1024 units. Null without a typography or when it cannot be made.
PresentFontRecord* CreateFaceFont(IPresentTypography& typography, const CKwzFaceItem& item)
{
    // All entries of the record get the same face, so whichever entry the library picks for a
    // character, it is this face that gets measured.
    PresentFontRecord desc;
    for (PresentFontEntry& entry : desc.entries) {
        entry.fontValue = item.m_face.nFlags;
        entry.height = -1024;
        entry.widthRatio = 100;
        PlvSetPresentFaceName(entry, item.m_face.szName);
    }
    return typography.CreateFontRecord(&desc);
}

// What a face question needs of the drawing library, made for one question and freed.
class FaceProbe {
public:
    // Each step needs the one before it, and the first failure leaves the later pointers null. A
    // non-null Calligraphy() therefore means that context and font exist as well, and it is the
    // only test the callers need.
    explicit FaceProbe(const CKwzFaceItem& item)
        : m_designer(PlvGetPresentDesigner()), m_typography(PlvGetPresentTypography())
    {
        if (!m_designer || !m_typography)
            return;
        m_context = PlvCreatePresentContext();
        if (!m_context)
            return;
        m_font = CreateFaceFont(*m_typography, item);
        if (m_font)
            m_calligraphy = m_designer->CreateContextCalligraphy(m_context);
        m_run.font = m_font;
    }
    // Frees in the reverse order of making, since the calligraphy was made on the context. A probe
    // that stopped halfway is handled too: null members are skipped, and PlvReleasePresentContext
    // accepts null.
    ~FaceProbe()
    {
        if (m_calligraphy)
            m_designer->FreeCalligraphy(m_calligraphy);
        if (m_font)
            m_typography->ReleaseFontRecord(m_font);
        PlvReleasePresentContext(m_context);
    }
    // A copy would free the same context, font and calligraphy a second time.
    FaceProbe(const FaceProbe&) = delete;
    FaceProbe& operator=(const FaceProbe&) = delete;

    IPresentCalligraphy* Calligraphy() const { return m_calligraphy; }
    const PresentTextRun& Run() const { return m_run; }

private:
    IPresentDesigner* m_designer;
    IPresentTypography* m_typography;
    IPresentContext* m_context = nullptr;
    PresentFontRecord* m_font = nullptr;
    IPresentCalligraphy* m_calligraphy = nullptr;
    PresentTextRun m_run;
};

void SetDesignMetrics(KWZTEXTMETRICS& metrics)
{
    metrics = KWZTEXTMETRICS{};
    metrics.nSize = KWZ_METRICS_SIZE;
    metrics.nHeight = 1024;
    // In whole numbers 1024 * 85 / 100 gives 870. The descent is taken as the remainder, 154, so
    // that the two add up to the height exactly.
    metrics.nAscent = 1024 * 85 / 100;
    metrics.nDescent = metrics.nHeight - metrics.nAscent;
}

}  // namespace

bool FpsGetDefaultFontName(uint32_t lang, CKwzStringW& name, uint32_t& flags)
{
    // Set before anything can fail, so the caller finds 1 here even when the answer is false.
    flags = 1;
    IPresentTypography* typography = PlvGetPresentTypography();
    if (!typography)
        return false;
    NameBuffer buffer;
    typography->GetDefaultFontName(static_cast<uint8_t>(lang), buffer.Get(), PRESENT_FONT_NAME_CAPACITY);
    // The call's own result is not used: the buffer starts out zeroed, so a first character still
    // 0 means that no name was written.
    return buffer.TakeInto(buffer.Get()[0] != L'\0', name);
}

uint32_t FpsFontExist(uint32_t lang, const wchar_t* name)
{
    // The typography's answer is reduced to 1 or 0, and a null name counts as a font that does not
    // exist.
    IPresentTypography* typography = PlvGetPresentTypography();
    return typography && name && typography->FontExist(static_cast<uint8_t>(lang), name) ? 1u : 0u;
}

bool FpsGetSystemFontName(uint32_t, const wchar_t* name, uint32_t, CKwzStringW& systemName)
{
    IPresentTypography* typography = PlvGetPresentTypography();
    if (!typography || !name)
        return false;
    NameBuffer buffer;
    return buffer.TakeInto(typography->GetSystemFontName(name, buffer.Get()), systemName);
}

bool FpsGetSubstFontNameSimple(uint32_t, const wchar_t* name, CKwzStringW& substitute)
{
    IPresentTypography* typography = PlvGetPresentTypography();
    if (!typography || !name)
        return false;
    NameBuffer buffer;
    return buffer.TakeInto(typography->GetSubstFontNameSimple(name, buffer.Get()), substitute);
}

bool FpsGetSubstClassFontNameSimple(uint32_t lang, const wchar_t* name, CKwzStringW& candidate, uint32_t& first,
                                    uint32_t& second)
{
    IPresentTypography* typography = PlvGetPresentTypography();
    if (!typography || !name)
        return false;
    NameBuffer buffer;
    // The two search values go to the typography by address, so it can change them in place. A
    // caller walking through the candidates keeps both between calls. They stay untouched when
    // there is no typography or no name.
    return buffer.TakeInto(
        typography->GetSubstClassFontNameSimple(static_cast<uint8_t>(lang), name, buffer.Get(), &first, &second),
        candidate);
}

bool FpsGetBaseFontName(uint32_t, const wchar_t* name, uint32_t, CKwzStringW& baseName, uint16_t& value)
{
    IPresentTypography* typography = PlvGetPresentTypography();
    if (!typography || !name)
        return false;
    NameBuffer buffer;
    return buffer.TakeInto(typography->GetBaseFontName(name, buffer.Get(), &value), baseName);
}

uint32_t FpsGetCharLang(uint32_t character)
{
    IPresentTypography* typography = PlvGetPresentTypography();
    // Only character class 1 gives 1. Every other class gives 0, and so does a missing typography.
    return typography && typography->GetCharClass(character) == 1 ? 1u : 0u;
}

void PlvSetPresentFaceName(PresentFontEntry& entry, const wchar_t* name)
{
    // A null name is written as an empty one. A name of five characters gets its terminator at
    // index 5; one that fills the field gets none, so readers of faceName must stop at
    // PRESENT_FACE_NAME_LEN.
    const size_t length = name ? std::min<size_t>(std::wcslen(name), PRESENT_FACE_NAME_LEN) : 0;
    std::wmemcpy(entry.faceName, name ? name : L"", length);
    if (length < PRESENT_FACE_NAME_LEN)
        entry.faceName[length] = L'\0';
}

void PlvMeasureFace(uint32_t lang, CKwzFaceItem& item)
{
    const FaceProbe probe(item);
    PresentFontMetrics measured;
    // The run is only passed on when the calligraphy exists, which also guarantees that it carries
    // a font. If either the probe or the measurement fails, control falls through to the design
    // proportions below.
    if (probe.Calligraphy() &&
        probe.Calligraphy()->GetFontMetrics(probe.Run(), static_cast<uint8_t>(lang), &measured)) {
        // A PANOSE read from a document stays with the measured values.
        uint8_t panose[KWZ_PANOSE_LEN];
        // Saved first because the reset on the next line clears the whole record, the PANOSE bytes
        // included.
        std::memcpy(panose, item.m_metrics.panose, sizeof panose);
        item.m_metrics = KWZTEXTMETRICS{};
        item.m_metrics.nSize = KWZ_METRICS_SIZE;
        item.m_metrics.nHeight = measured.height;
        item.m_metrics.nAscent = measured.ascent;
        item.m_metrics.nDescent = measured.descent;
        std::memcpy(item.m_metrics.panose, panose, sizeof panose);
        return;
    }
    SetDesignMetrics(item.m_metrics);
}

bool PlvQueryFaceCJK(uint32_t lang, CKwzFaceItem& item)
{
    const FaceProbe probe(item);
    // Leaves m_nCJK as it is, so a face that could not be probed can be asked about again.
    if (!probe.Calligraphy())
        return false;
    uint8_t supported = 0;
    // A query that fails counts as no support, and whatever it may have put in supported is
    // dropped. This 0 is kept in the item like a real answer, so PlvHasCJKSupport does not ask
    // again.
    if (!probe.Calligraphy()->QueryCJKSupport(probe.Run(), static_cast<uint8_t>(lang), &supported))
        supported = 0;
    item.m_nCJK = supported;
    return supported != 0;
}

bool PlvHasCJKSupport(IKwzFontList& list, uint32_t lang, uint32_t faceId)
{
    CKwzFaceItem* item = list._GetRealFaceItem(lang, faceId);
    if (!item)
        return false;
    // -1 marks a face not asked about yet. Once the probe has stored 1, for example, later calls
    // return true from here without making a context or a font.
    if (item->m_nCJK != -1)
        return item->m_nCJK != 0;
    return PlvQueryFaceCJK(lang, *item);
}
