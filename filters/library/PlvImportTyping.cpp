#include "filters/library/PlvImportTyping.h"

#include <algorithm>
#include <array>
#include <set>
#include <utility>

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

// The places where the format may change: the text's start and every run edge inside
// it, in increasing order, each once.
std::vector<size_t> Switches(size_t length, const std::vector<PLVIMPORTRUN>& runs)
{
    std::vector<size_t> places{0};
    places.reserve(2 * runs.size() + 1);
    for (const PLVIMPORTRUN& run : runs) {
        if (run.begin < length)
            places.push_back(run.begin);
        if (run.end < length)
            places.push_back(run.end);
    }
    std::sort(places.begin(), places.end());
    places.erase(std::unique(places.begin(), places.end()), places.end());
    return places;
}

// The items a run's format may set; each comes from the last listed run that sets it.
enum Item { kBold, kItalic, kUnderline, kStrikeout, kSubscript, kSuperscript, kColor, kHeight, kFace, kItemCount };

bool Sets(const PLVIMPORTFONT& font, int item)
{
    switch (item) {
        case kBold: return font.bold >= 0;
        case kItalic: return font.italic >= 0;
        case kUnderline: return font.underline >= 0;
        case kStrikeout: return font.strikeout >= 0;
        case kSubscript: return font.subscript >= 0;
        case kSuperscript: return font.superscript >= 0;
        case kColor: return font.hasColor;
        case kHeight: return font.height > 0;
        default: return !font.face.empty();
    }
}

void Take(PLVIMPORTFONT& to, const PLVIMPORTFONT& from, int item)
{
    switch (item) {
        case kBold: to.bold = from.bold; break;
        case kItalic: to.italic = from.italic; break;
        case kUnderline: to.underline = from.underline; break;
        case kStrikeout: to.strikeout = from.strikeout; break;
        case kSubscript: to.subscript = from.subscript; break;
        case kSuperscript: to.superscript = from.superscript; break;
        case kColor:
            to.hasColor = true;
            to.color = from.color;
            break;
        case kHeight: to.height = from.height; break;
        default: to.face = from.face; break;
    }
}

// The runs over each place in turn, places asked in increasing order: the runs that
// start are taken in and those that end let go as the places pass, and each item keeps
// the runs that set it ordered as listed, so a place costs as much as the runs that
// start or end there, not a walk of every run.
class RunsOver {
public:
    explicit RunsOver(const std::vector<PLVIMPORTRUN>& runs) : m_runs(runs)
    {
        for (size_t i = 0; i < runs.size(); ++i)
            if (runs[i].begin < runs[i].end)
                m_starting.push_back(i);
        m_ending = m_starting;
        std::sort(m_starting.begin(), m_starting.end(),
                  [&runs](size_t a, size_t b) { return runs[a].begin < runs[b].begin; });
        std::sort(m_ending.begin(), m_ending.end(), [&runs](size_t a, size_t b) { return runs[a].end < runs[b].end; });
    }

    // The merged format of the runs that cover the character at the place.
    PLVIMPORTFONT At(size_t place)
    {
        for (; m_started < m_starting.size() && m_runs[m_starting[m_started]].begin <= place; ++m_started)
            for (int item = 0; item < kItemCount; ++item)
                if (Sets(m_runs[m_starting[m_started]].font, item))
                    m_setting[item].insert(m_starting[m_started]);
        for (; m_ended < m_ending.size() && m_runs[m_ending[m_ended]].end <= place; ++m_ended)
            for (std::set<size_t>& setting : m_setting)
                setting.erase(m_ending[m_ended]);
        PLVIMPORTFONT font;
        for (int item = 0; item < kItemCount; ++item)
            if (!m_setting[item].empty())
                Take(font, m_runs[*m_setting[item].rbegin()].font, item);
        return font;
    }

private:
    const std::vector<PLVIMPORTRUN>& m_runs;
    // The runs that cover anything, by start and by end.
    std::vector<size_t> m_starting;
    std::vector<size_t> m_ending;
    size_t m_started = 0;
    size_t m_ended = 0;
    std::array<std::set<size_t>, kItemCount> m_setting;
};

// The base with the font merged over it.
bool MergedFormat(const CKwzParameterSet& base, const PLVIMPORTFONT& font, CKwzParameterSet& format)
{
    format = KwzCreateParameterSet(PLVSET_CHAR_SHAPE);
    return !format.IsEmpty() && (base.IsEmpty() || format.Merge(base)) && PlvImportFontToSet(font, format);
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
    RunsOver over(runs);
    // Runs of one format side by side (a line each) share the set made for the first.
    PLVIMPORTFONT merged;
    CKwzParameterSet format;
    for (size_t k = 0; k < switches.size(); ++k) {
        const size_t from = switches[k];
        const size_t to = k + 1 < switches.size() ? switches[k + 1] : text.size();
        PLVIMPORTFONT font = over.At(from);
        if (format.IsEmpty() || font != merged) {
            merged = std::move(font);
            if (!MergedFormat(base, merged, format))
                return false;
        }
        if (!shapes->_SetProperties(format.GetInterface()) || !PlvImportTypeText(marker, text.substr(from, to - from)))
            return false;
    }
    return true;
}
