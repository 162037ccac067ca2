#include "filters/library/PlvImportTyping.h"

#include <set>

#include "engine/edit/CPlvCharShapeHandler.h"
#include "engine/edit/IPlvCharShapeHandler.h"
#include "engine/edit/IPlvMarker.h"
#include "engine/text/char/CPlvCharShapeCtx.h"
#include "params/PlvHostIds.h"
#include "params/sets/CKwzParam.h"
#include "params/sets/CKwzParameterSet.h"
#include "params/sets/IKwzParameterSet.h"

namespace {

// The face flags of a face named in a character set.
constexpr uint32_t kFaceFlags = 1;

bool SetFlag(CKwzParameterSet& set, uint32_t id, int8_t value)
{
    return value < 0 || set.SetInt(id, KWZ_PARAM_UINT8, value != 0 ? 1 : 0);
}

// The places where the format may change: the text's start and every run edge inside it.
std::vector<size_t> Switches(size_t length, const std::vector<PLVIMPORTRUN>& runs)
{
    std::set<size_t> places{0};
    for (const PLVIMPORTRUN& run : runs) {
        if (run.begin < length)
            places.insert(run.begin);
        if (run.end < length)
            places.insert(run.end);
    }
    return {places.begin(), places.end()};
}

// The base with the formats of the runs that cover the character at the place.
bool FormatAt(size_t place, const CKwzParameterSet& base, const std::vector<PLVIMPORTRUN>& runs,
              CKwzParameterSet& format)
{
    format = KwzCreateParameterSet(PLVSET_CHAR_SHAPE);
    if (format.IsEmpty() || (!base.IsEmpty() && !format.Merge(base)))
        return false;
    for (const PLVIMPORTRUN& run : runs)
        if (run.begin <= place && place < run.end && !PlvImportFontToSet(run.font, format))
            return false;
    return true;
}

}  // namespace

bool PlvImportFontToSet(const PLVIMPORTFONT& font, CKwzParameterSet& set)
{
    if (set.IsEmpty())
        return false;
    bool ok = SetFlag(set, PLV_CSP_BOLD, font.bold) && SetFlag(set, PLV_CSP_ITALIC, font.italic) &&
              SetFlag(set, PLV_CSP_UNDERLINE, font.underline) && SetFlag(set, PLV_CSP_STRIKEOUT, font.strikeout) &&
              SetFlag(set, PLV_CSP_SUBSCRIPT, font.subscript) && SetFlag(set, PLV_CSP_SUPERSCRIPT, font.superscript);
    if (ok && font.hasColor)
        ok = set.SetUInt64(PLV_CSP_TEXTCOLOR, KWZ_PARAM_UINT64, font.color);
    if (ok && font.height > 0)
        ok = set.SetInt(PLV_CSP_HEIGHT, KWZ_PARAM_INT32, font.height);
    for (uint32_t slot = 0; ok && slot < 2 && !font.face.empty(); ++slot)
        ok = set.SetString(PLV_CSP_FACENAME + slot, font.face.c_str()) &&
             set.SetUInt(PLV_CSP_FACETYPE + slot, KWZ_PARAM_UINT8, kFaceFlags);
    return ok;
}

bool PlvImportTypeText(IPlvMarker* marker, std::wstring_view text, wchar_t paragraphMark)
{
    if (marker == nullptr)
        return false;
    size_t runStart = 0;
    for (size_t i = 0; i <= text.size(); ++i) {
        const wchar_t c = i < text.size() ? text[i] : L'\0';
        if (i < text.size() && static_cast<uint32_t>(c) >= 32)
            continue;
        if (i > runStart && !marker->_InputText(false, text.data() + runStart, static_cast<int64_t>(i - runStart)))
            return false;
        runStart = i + 1;
        if (c == L'\t' && !marker->_InsertCtrl(false, uint32_t{L'\t'}, nullptr))
            return false;
        if (c == paragraphMark && i < text.size() && !marker->_InsertBreak(false, 0, nullptr))
            return false;
    }
    return true;
}

bool PlvImportTypeRuns(IPlvMarker* marker, std::wstring_view text, const CKwzParameterSet& base,
                       const std::vector<PLVIMPORTRUN>& runs)
{
    IPlvCharShapeHandler* shapes = marker != nullptr ? marker->_GetCharShapeHandler() : nullptr;
    if (shapes == nullptr)
        return false;
    const std::vector<size_t> switches = Switches(text.size(), runs);
    for (size_t k = 0; k < switches.size(); ++k) {
        const size_t from = switches[k];
        const size_t to = k + 1 < switches.size() ? switches[k + 1] : text.size();
        CKwzParameterSet format;
        if (!FormatAt(from, base, runs, format) || !shapes->_SetProperties(format.GetInterface()) ||
            !PlvImportTypeText(marker, text.substr(from, to - from)))
            return false;
    }
    return true;
}
