/*
 * Prepares a search and reports its outcome. Options are read from the caller's parameter set into
 * one option word and two texts, compared with the last search of the whole program, and the find
 * text is then rewritten into what the engine expects. Loading must come before preparing, since
 * preparing changes the loaded text in place. The rest keeps the positions that delimit a search
 * and shows the messages at its end, the replace count being put into a loaded format under strict
 * checks.
 */
#include "engine/edit/find/CPlvFindnReplace.h"

#include <cstddef>
#include <cwchar>
#include <string>
#include <string_view>
#include <utility>

#include "engine/edit/CPlvMarker.h"
#include "engine/select/range/CPlvRange.h"
#include "engine/select/scan/CPlvScan.h"
#include "engine/shell/FrameApiDispatcher.h"
#include "engine/shell/PlvLoadString.h"
#include "engine/view/IPlvMapView.h"
#include "engine/view/IPlvView.h"
#include "params/sets/KwzParamExchange.h"

namespace {

// The fields compared with the last search: every option but the silent bit.
constexpr uint32_t kComparedOptions = PLVFNR_OPT_DIRECTION | PLVFNR_OPT_MATCHCASE | PLVFNR_OPT_WILDCARDS |
                                      PLVFNR_OPT_WHOLEWORD | PLVFNR_OPT_TOPIC | PLVFNR_OPT_NOTE | PLVFNR_OPT_HYPERLINK |
                                      PLVFNR_OPT_RESOURCE | PLVFNR_OPT_TEXTMARKER | PLVFNR_OPT_COMMENT |
                                      PLVFNR_OPT_IGNORECOLLAPSE | PLVFNR_OPT_REGEXP;

// Message buffers: the texts of the end of the map and of the end of a search.
constexpr int kWrapTextCapacity = 256;
constexpr int kEndTextCapacity = 1024;
// The widest count field a message text may ask for.
constexpr unsigned kMaxCountWidth = 255;

// Special characters of find and replace texts: '^' and the letter, in this order.
constexpr struct {
    wchar_t letter;
    wchar_t code;
} kSpecialChars[] = {{L't', 9}, {L'l', 10}, {L's', 31}, {L'r', 30}, {L'n', 13}};

// The characters a literal text escapes for the engine; the wildcards only when they are
// not wildcards.
constexpr std::wstring_view kEscaped = L"\\.[]^-+(){}$|!";
// With wildcards on, these three pass unescaped; the question mark and the asterisk are expanded
// later, and the at sign reaches the engine as typed.
constexpr std::wstring_view kEscapedWildcards = L"?*@";

// Builds the text anew, each character written by put(character, out); false when out
// of memory, the text then unchanged.
template <class Put>
bool Rewrite(CKwzStringW& text, Put put)
{
    CKwzStringW out;
    for (long i = 0; i < text.GetLength(); ++i) {
        if (!put(text.GetAt(i), out))
            return false;
    }
    return text = std::move(out);
}

// The special characters of a find or replace text turned into their codes.
bool ConvertSpecialChars(CKwzStringW& text)
{
    // One pass over the text for each letter. The codes written are control characters, so a pass
    // cannot create a new pair for a later one: "^^t" becomes a caret and a tab. A caret before
    // another letter stays as it is.
    for (const auto& special : kSpecialChars) {
        CKwzStringW out;
        for (long i = 0; i < text.GetLength(); ++i) {
            const bool pair = text.GetAt(i) == L'^' && i + 1 < text.GetLength() && text.GetAt(i + 1) == special.letter;
            if (!(out += pair ? special.code : text.GetAt(i)))
                return false;
            if (pair)
                ++i;
        }
        if (!(text = std::move(out)))
            return false;
    }
    return true;
}

// One "%[flags][width](d|i|u)" directive at format[i] ('%' included): its length, 0 when
// it is no integer directive the count may fill.
size_t IntegerDirective(std::wstring_view format, size_t i)
{
    // For "%05d" the flag loop takes the zero, the width loop the 5, and the answer is 4. A
    // precision or a length modifier, as in "%.2d" or "%ld", gives 0.
    size_t j = i + 1;
    while (j < format.size() && std::wstring_view(L"-+ 0#").find(format[j]) != std::wstring_view::npos)
        ++j;
    unsigned width = 0;
    while (j < format.size() && format[j] >= L'0' && format[j] <= L'9') {
        width = width * 10 + static_cast<unsigned>(format[j] - L'0');
        // Tested after each digit, so a long run of digits is refused before the width can
        // overflow.
        if (width > kMaxCountWidth)
            return 0;
        ++j;
    }
    if (j >= format.size() || (format[j] != L'd' && format[j] != L'i' && format[j] != L'u'))
        return 0;
    return j + 1 - i;
}

}  // namespace

// One record serves the whole program, so every finder compares its options with the same last
// search, whichever finder made it.
PLVFNRLASTSEARCH& PlvFnrLastSearch()
{
    static PLVFNRLASTSEARCH last;
    return last;
}

// Fills the count into the format's single integer directive: "%d items" with 3 gives "3 items". A
// text without a directive is copied with each "%%" reduced to one percent sign.
bool PlvFnrFormatCount(const wchar_t* format, uint32_t count, CKwzStringW& out)
{
    const std::wstring_view text(format != nullptr ? format : L"");
    CKwzStringW formatted;
    bool filled = false;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != L'%') {
            if (!(formatted += text[i]))
                return false;
            continue;
        }
        if (i + 1 < text.size() && text[i + 1] == L'%') {
            if (!(formatted += L'%'))
                return false;
            ++i;
            continue;
        }
        const size_t length = IntegerDirective(text, i);
        // An unsupported directive, a lone percent sign or a second count makes the whole format
        // go out unchanged, dropping what was built so far.
        if (length == 0 || filled)
            return out = format != nullptr ? format : L"";
        // The directive is rebuilt from checked characters, so the formatter sees
        // nothing but flags, a bounded width and one number.
        std::wstring directive(text.substr(i, length - 1));
        // The original conversion letter is replaced to match the long long argument, so "%05d"
        // becomes "%05lld" and a count above the signed 32-bit range still prints as positive.
        directive += L"lld";
        wchar_t number[kMaxCountWidth + 32];
        if (std::swprintf(number, std::size(number), directive.c_str(), static_cast<long long>(count)) < 0 ||
            !(formatted += number))
            return false;
        filled = true;
        // The loop's own increment takes the last character of the directive.
        i += length - 1;
    }
    return out = std::move(formatted);
}

// ---- Construction and binding ------------------------------------------------------------

CPlvFindnReplace::CPlvFindnReplace(CPlvMarker* owner)
    : m_current(owner), m_scan(owner != nullptr ? static_cast<CPlvScan*>(owner->_GetScan()) : nullptr)
{
    _Reset();
}

void CPlvFindnReplace::_Rebind(CPlvMarker* marker)
{
    // A finder that already has a scan only points it at the new marker and keeps its search
    // state. Without one it takes the marker's scan, which needs a marker that is not null, and
    // starts anew.
    if (m_scan != nullptr) {
        m_scan->_SetMarker(marker);
        return;
    }
    m_scan = static_cast<CPlvScan*>(marker->_GetScan());
    // The direction is asked before _Reset zeroes the option word. A forward search starts at the
    // beginning of the first topic's text; a backward one leaves the caret where it is.
    if (!_IsBackward()) {
        CPlvRange* range = marker->_GetRange();
        range->_MoveTopicCaret(0, PLV_TOPICCARET_FIRST);
        range->_MoveTextCaret(0, PLV_TEXTCARET_LIST_BEGIN);
    }
    _Reset();
}

void CPlvFindnReplace::_Reset()
{
    // Only the option word is cleared here; the find and replace texts and the replace count keep
    // their values.
    m_opt.word = 0;
    m_state = 0;
    m_scanBegin = nullptr;
    m_scanEnd = nullptr;
    m_scanFlags = 0;
    constexpr tagPLVTOPICPOS zero{{0, 0, 0, 0}, {0, 0, 0, 0}};
    m_orgSelBegin = m_orgSelEnd = zero;
    m_findSelBegin = m_findSelEnd = zero;
    m_hasFindSel = false;
    m_startTextPos = m_orgTextPos = m_lastTextPos = zero;
}

// ---- Options -------------------------------------------------------------------------------

bool CPlvFindnReplace::Options::ExchangeText(bool store, CKwzParameterSet& set, uint32_t id)
{
    // The options are only ever read from the caller's set.
    if (store)
        return false;
    // A missing text is no failure: _LoadOptions empties both texts before the exchange, so it
    // simply stays empty.
    if (!set.ItemExist(id))
        return true;
    CKwzStringW& text = id == PLVFNR_ITEM_FINDTEXT ? findText : replaceText;
    return text = set.GetString(id);
}

bool CPlvFindnReplace::_LoadOptions(CKwzParameterSet& set)
{
    using Opt = Options;
    // The options share one word, each row giving the first bit and the number of bits: the
    // direction takes bits 0 to 3, the match-case option bit 5. The two texts have no place in the
    // word and go through ExchangeText.
    static const KWZPARAMFIELD kTable[] = {
        {PLVFNR_ITEM_DIRECTION, KWZ_PF_NONE, offsetof(Opt, word), KWZ_PF_NONE, KWZ_PF_UINT32, 0, 4, nullptr, nullptr},
        {PLVFNR_ITEM_MATCHCASE, KWZ_PF_NONE, offsetof(Opt, word), KWZ_PF_NONE, KWZ_PF_UINT32, 5, 1, nullptr, nullptr},
        {PLVFNR_ITEM_WILDCARDS, KWZ_PF_NONE, offsetof(Opt, word), KWZ_PF_NONE, KWZ_PF_UINT32, 6, 1, nullptr, nullptr},
        {PLVFNR_ITEM_WHOLEWORD, KWZ_PF_NONE, offsetof(Opt, word), KWZ_PF_NONE, KWZ_PF_UINT32, 7, 1, nullptr, nullptr},
        {PLVFNR_ITEM_TOPIC, KWZ_PF_NONE, offsetof(Opt, word), KWZ_PF_NONE, KWZ_PF_UINT32, 10, 1, nullptr, nullptr},
        {PLVFNR_ITEM_NOTE, KWZ_PF_NONE, offsetof(Opt, word), KWZ_PF_NONE, KWZ_PF_UINT32, 11, 1, nullptr, nullptr},
        {PLVFNR_ITEM_HYPERLINK, KWZ_PF_NONE, offsetof(Opt, word), KWZ_PF_NONE, KWZ_PF_UINT32, 12, 1, nullptr, nullptr},
        {PLVFNR_ITEM_RESOURCE, KWZ_PF_NONE, offsetof(Opt, word), KWZ_PF_NONE, KWZ_PF_UINT32, 13, 1, nullptr, nullptr},
        {PLVFNR_ITEM_TEXTMARKER, KWZ_PF_NONE, offsetof(Opt, word), KWZ_PF_NONE, KWZ_PF_UINT32, 14, 1, nullptr, nullptr},
        {PLVFNR_ITEM_COMMENT, KWZ_PF_NONE, offsetof(Opt, word), KWZ_PF_NONE, KWZ_PF_UINT32, 15, 1, nullptr, nullptr},
        {PLVFNR_ITEM_IGNORECOLLAPSE, KWZ_PF_NONE, offsetof(Opt, word), KWZ_PF_NONE, KWZ_PF_UINT32, 20, 1, nullptr,
         nullptr},
        {PLVFNR_ITEM_IGNOREMESSAGE, KWZ_PF_NONE, offsetof(Opt, word), KWZ_PF_NONE, KWZ_PF_UINT32, 21, 1, nullptr,
         nullptr},
        {PLVFNR_ITEM_REGEXP, KWZ_PF_NONE, offsetof(Opt, word), KWZ_PF_NONE, KWZ_PF_UINT32, 22, 1, nullptr, nullptr},
        {PLVFNR_ITEM_FINDTEXT, KWZ_PF_NONE, KWZ_PF_NO_OFFSET, KWZ_PF_NONE, KWZ_PF_HANDLER, KWZ_PF_NOBIT, 0,
         KwzParamHandler<Opt, &Opt::ExchangeText>, nullptr},
        {PLVFNR_ITEM_REPLACETEXT, KWZ_PF_NONE, KWZ_PF_NO_OFFSET, KWZ_PF_NONE, KWZ_PF_HANDLER, KWZ_PF_NOBIT, 0,
         KwzParamHandler<Opt, &Opt::ExchangeText>, nullptr},
        {0, 0, 0, 0, KWZ_PF_END, 0, 0, nullptr, nullptr},
    };

    _SetOptionChange(false);
    m_opt.word = 0;
    m_opt.findText.Empty();
    m_opt.replaceText.Empty();
    if (!KwzParamExchange(set, &m_opt, kTable, false))
        return false;
    PLVFNRLASTSEARCH& last = PlvFnrLastSearch();
    // With no earlier find text there is nothing to differ from, so the first search does not
    // count as changed on account of its text.
    if (m_opt.findText != last.findText && !last.findText.IsEmpty())
        _SetOptionChange(true);
    // Leaving here keeps the last search as it was, so an empty request does not disturb the next
    // comparison.
    if (m_opt.findText.IsEmpty())
        return false;
    if (((m_opt.word ^ last.options) & kComparedOptions) != 0)
        _SetOptionChange(true);
    last.options = m_opt.word;
    // The text is kept as the user gave it, before _PrepareFindText rewrites it; otherwise the
    // same request would look changed the next time.
    if (!(last.findText = m_opt.findText))
        return false;
    // Only a case-sensitive search without wildcards, whole words or a regular expression goes
    // without the expression engine.
    _SetRegExp(_GetUseRegExp() || !_GetMatchCase() || _GetUseWildcards() || _GetWholewordOnly());
    return true;
}

// Run this once for each _LoadOptions, because the rewriting is not repeatable: a dot becomes "\."
// the first time, and a second run would escape that backslash as well.
bool CPlvFindnReplace::_PrepareFindText()
{
    CKwzStringW& text = m_opt.findText;
    if (!ConvertSpecialChars(text))
        return false;
    if (!_GetRegExp())
        return true;
    const bool wildcards = _GetUseWildcards();
    // Escaping comes before the wildcards are expanded, or the brackets of the expansion would be
    // escaped too. With wildcards "a.?" first becomes "a\.?" and then "a\.[^ \t]". The user's own
    // regular expression is not escaped.
    if (!_GetUseRegExp()) {
        const bool escaped = Rewrite(text, [wildcards](wchar_t c, CKwzStringW& out) {
            const bool escape = kEscaped.find(c) != std::wstring_view::npos ||
                                (!wildcards && kEscapedWildcards.find(c) != std::wstring_view::npos);
            return (!escape || (out += L'\\')) && (out += c);
        });
        if (!escaped)
            return false;
    }
    if (!wildcards)
        return true;
    // A wildcard never stands for a space or a tab ("\t" is the class syntax's tab).
    return Rewrite(text, [](wchar_t c, CKwzStringW& out) {
        if (c == L'?')
            return out += L"[^ \\t]";
        return c == L'*' ? (out += L"[^ \\t]*") : (out += c);
    });
}

bool CPlvFindnReplace::_PrepareReplaceText()
{
    // The replace text gets its special characters only; nothing is escaped in it.
    return ConvertSpecialChars(m_opt.replaceText);
}

// ---- Positions -----------------------------------------------------------------------------

int32_t CPlvFindnReplace::_ComparePos(const tagPLVTOPICPOS& a, const tagPLVTOPICPOS& b)
{
    // The pairs run from the coarsest part to the finest and the first difference decides: in the
    // same list, paragraph 3 against paragraph 5 gives -2 whatever the cells are.
    const int32_t pairs[6][2] = {
        {a.m_nerve.m_nerveID, b.m_nerve.m_nerveID},
        {a.m_nerve.m_neuronID, b.m_nerve.m_neuronID},
        {a.m_nerve.m_index, b.m_nerve.m_index},
        {a.m_text.m_listID, b.m_text.m_listID},
        {static_cast<int32_t>(a.m_text.m_paraNum), static_cast<int32_t>(b.m_text.m_paraNum)},
        {static_cast<int32_t>(a.m_text.m_index), static_cast<int32_t>(b.m_text.m_index)},
    };
    for (const auto& pair : pairs) {
        // The subtraction is done unsigned so that values far apart cannot cause signed overflow.
        // The result may then wrap, but it is never 0 for different values.
        if (pair[0] != pair[1])
            return static_cast<int32_t>(static_cast<uint32_t>(pair[0]) - static_cast<uint32_t>(pair[1]));
    }
    return 0;
}

void CPlvFindnReplace::_SetStartTextPos(const tagPLVTOPICPOS* pos)
{
    m_startTextPos = pos != nullptr ? *pos : tagPLVTOPICPOS{{0, 0, 0, 0}, {0, 0, 0, 0}};
    // The state bit, not the position, tells whether a start is set, since null stores a zeroed
    // position.
    _SetStateBit(kValidStart, pos != nullptr);
}

void CPlvFindnReplace::_SetFindSel(const tagPLVTOPICPOS* begin, const tagPLVTOPICPOS* end)
{
    // A missing end is stored with -1 in its first field. Both ends are needed for a found
    // selection, so a single one is stored but leaves m_hasFindSel false.
    constexpr tagPLVTOPICPOS none{{-1, 0, 0, 0}, {0, 0, 0, 0}};
    m_findSelBegin = begin != nullptr ? *begin : none;
    m_findSelEnd = end != nullptr ? *end : none;
    m_hasFindSel = begin != nullptr && end != nullptr;
}

void CPlvFindnReplace::_SetOrgSel(const tagPLVTOPICPOS* begin, const tagPLVTOPICPOS* end)
{
    constexpr tagPLVTOPICPOS zero{{0, 0, 0, 0}, {0, 0, 0, 0}};
    m_orgSelBegin = begin != nullptr ? *begin : zero;
    m_orgSelEnd = end != nullptr ? *end : zero;
}

// ---- Messages ------------------------------------------------------------------------------

bool CPlvFindnReplace::_LoadText(const char* key, int capacity, CKwzStringW& out)
{
    wchar_t* buffer = out.GetBuffer(capacity);
    if (buffer == nullptr)
        return false;
    // The loader's answer is not examined, so true means only that the buffer was available; a
    // caller that must show something has to test for an empty text. ReleaseBuffer takes the
    // length from the terminator.
    PlvLoadString(PLVFNR_STRING_TABLE, key, buffer, capacity);
    out.ReleaseBuffer();
    return true;
}

void CPlvFindnReplace::_ShowMessage(const wchar_t* text, uint64_t length)
{
    IPlvView* view = m_current != nullptr ? m_current->_GetView() : nullptr;
    if (view == nullptr)
        return;
    auto* mapView = dynamic_cast<IPlvMapView*>(view);
    // A view that is not a map view sends the message with window 0.
    const int32_t window = mapView != nullptr ? mapView->_GetWndID() : 0;
    PLVONSCREENTEXT message;
    message.text = text;
    message.length = length;
    // Going through uint32_t keeps the window's upper half zero: an id of -1 is passed as
    // 0xFFFFFFFF rather than sign-extended to 64 bits.
    FrameApiDispatcher(PLV_FRAMEAPI_SHOW_MESSAGE, &message, static_cast<uint64_t>(static_cast<uint32_t>(window)));
}

// No question is put to the user: every path answers true, even when the message text cannot be
// loaded.
bool CPlvFindnReplace::_AskWrapAtEnd()
{
    // A replace all goes on from the start without a word: its end tells what the whole
    // run replaced, and a "nothing found" at the wrap would read as a failure.
    if (_GetIgnoreMessage() || __IsReplaceAll())
        return true;
    CKwzStringW text;
    if (_LoadText(PLVFNR_IDS_NOTFOUND, kWrapTextCapacity, text))
        _ShowMessage(text, static_cast<uint64_t>(text.GetLength()));
    return true;
}

void CPlvFindnReplace::_ShowEndMessage()
{
    CKwzStringW text;
    bool made;
    // A replace all that changed nothing falls through to the plain texts, so a count of 0 is
    // never shown.
    if (__IsReplaceAll() && m_count > 0) {
        CKwzStringW format;
        made = _LoadText(PLVFNR_IDS_COUNT_FORMAT, kEndTextCapacity, format) && PlvFnrFormatCount(format, m_count, text);
    } else {
        made = _LoadText(_GetFindOneMore() ? PLVFNR_IDS_FINDEND : PLVFNR_IDS_NOTFOUND, kEndTextCapacity, text);
    }
    // The return to topic editing happens in any case, also when messages are ignored or the text
    // could not be made. It needs a bound marker.
    m_current->_GetRange()->_SetEditMode(PLV_EDITMODE_TOPIC);
    if (made && !_GetIgnoreMessage())
        _ShowMessage(text, static_cast<uint64_t>(text.GetLength()));
}

void CPlvFindnReplace::_ShowPatternTooComplex()
{
    CKwzStringW text;
    if (!_LoadText(PLVFNR_IDS_PATTERN_TOO_COMPLEX, kWrapTextCapacity, text))
        return;
    // An empty text from the string table is replaced by the built-in one. Unlike the end
    // messages, this one is shown even when messages are ignored.
    if (text.IsEmpty() && !(text = PLVFNR_TEXT_PATTERN_TOO_COMPLEX))
        return;
    _ShowMessage(text, static_cast<uint64_t>(text.GetLength()));
}
