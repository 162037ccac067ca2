#include "engine/edit/find/CPlvSearchPass.h"

#include <algorithm>
#include <deque>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "engine/edit/CPlvMarker.h"
#include "engine/edit/regexp/CKwzRegExp.h"
#include "engine/model/nerve/CPlvRootNerve.h"
#include "engine/model/nerve/CPlvTopicPos2.h"
#include "engine/model/neuron/CPlvNeuron.h"
#include "engine/select/position/PlvPositionMoves.h"
#include "engine/select/range/CPlvRange.h"
#include "engine/select/scan/CPlvScan.h"
#include "engine/text/list/CPlvListIdsHold.h"
#include "engine/text/para/CKwzPara.h"
#include "engine/text/para/PlvParaPosOrder.h"

namespace {

constexpr wchar_t kParaEnd = 13;
// The last part of a find text that ends with a paragraph end: it matches at once at the
// start of the next paragraph.
constexpr wchar_t kNextParaStart = 29;
constexpr uint32_t kTab = 9;
// Codes below 32 whose cell begins an eight-cell control.
constexpr uint32_t kExtendedCtrls = 0xFFDBFE;
constexpr uint32_t kCtrlCells = 8;
constexpr uint32_t kStartModeMask = 0xFF00;
constexpr uint32_t kStartHead = 0x0700;
constexpr uint32_t kScanLastPosText = 0x40000000;
constexpr uint32_t kAnyItem = 0xFFFFFFFF;

// A whole word stands between characters that are a space or a control (0 for none).
bool AtWordEdges(uint32_t before, uint32_t after)
{
    return before <= 32 && after <= 32;
}

// The position when it names an item with a field text; else none.
CPlvNervePos FieldItemAt(const CPlvNervePos& pos)
{
    const CPlvNeuron* topic = pos._IsNull() ? nullptr : pos._GetNeuron();
    return topic != nullptr && PlvHasFieldText(topic->_GetSomaAt(pos._GetIndex())) ? pos : CPlvNervePos();
}

bool IsExtended(uint32_t cell)
{
    return cell < 32 && (kExtendedCtrls & (1u << cell)) != 0;
}

// Text positions by their text parts: list id, then paragraph number, then index.
int CompareTextPos(const tagPLVTEXTPOS& a, const tagPLVTEXTPOS& b)
{
    if (a.m_listID != b.m_listID)
        return a.m_listID < b.m_listID ? -1 : 1;
    if (a.m_paraNum != b.m_paraNum)
        return a.m_paraNum < b.m_paraNum ? -1 : 1;
    if (a.m_index != b.m_index)
        return a.m_index < b.m_index ? -1 : 1;
    return 0;
}

// The record of a position in text the pass has seen: the map's links were brought up to
// date when the pass began and a replacement creates no list, so the list's id stands
// and only its paragraph numbers are brought up to date (the whole map's links after
// every replacement would make a replace-all grow with the square of its matches).
tagPLVTEXTPOS ToRecord(const CPlvListPos& pos)
{
    tagPLVTEXTPOS record;
    if (!pos._IsNull())
        pos._GetList()->_UpdateParaInfo();
    pos._ToTextPos(record);
    return record;
}

CPlvRange* RangeOf(IPlvMarker* marker)
{
    return marker != nullptr ? dynamic_cast<CPlvRange*>(marker->_GetRange()) : nullptr;
}

// The match as the range's text selection: the caret at first, the selection drawn to
// second.
void SelectText(CPlvRange& range, const CPlvListPos& first, const CPlvListPos& second)
{
    CPlvListPos2 at;
    at._Set(first);
    range._SetListPosEx(false, &at, 1);
    range._BeginTextSelection(PLV_SELKIND_TEXT);
    at._Set(second);
    range._SetListPosEx(true, &at, 1);
}

}  // namespace

// The context of one pass: the parts of the find text, the window of texts they are
// matched in, the search copy and the positions of the match.
struct CPlvSearchPass::Pass {
    struct Part {
        std::wstring pattern;
        bool nextParaStart = false;
        std::unique_ptr<CKwzRegExpW> re;
    };
    // A text the parts are matched in: its cells, their count, and where they stand (the
    // paragraph, and the cell index of the first).
    struct Text {
        const uint32_t* cells = nullptr;
        uint32_t count = 0;
        CPlvListPos para;
        uint32_t runStart = 0;
        // Where the scan stood in the paragraph when it was fetched.
        uint32_t scanFrom = 0;
        // Tells the texts of the pass apart, also two fetched from the same cells.
        uint64_t serial = 0;
        // The item whose field text this is (no paragraph then); null for text of a list.
        CPlvNervePos item;
    };
    enum Check { kAccepted, kRejected, kReplaced, kBeyond, kFailed };

    explicit Pass(CPlvSearchPass& owner) : pass(owner), request(owner.m_request), backward(owner.m_request.backward) {}

    bool Prepare();
    bool Run();
    bool Fetch(Text& text);
    // Takes the field text the scan stopped at as the text.
    bool FetchField(Text& text);
    // Whether the text just fetched is to be passed over.
    bool PassedOver() const;
    bool Refill(size_t count);
    // A fresh window of n + 1 texts from where the scan stands.
    bool Fill();
    bool MoveOn();
    bool MatchPart(size_t k, const Text& text, uint32_t from, uint32_t to, bool fromEnd, uint32_t& begin,
                   uint32_t& end);
    bool MatchExpression(size_t k, size_t lo, size_t hi, bool fromEnd, uint32_t& begin, uint32_t& end);
    bool MatchLiteral(size_t k, size_t lo, size_t hi, bool fromEnd, uint32_t& begin, uint32_t& end) const;
    void MakeCopy(const Text& text);
    size_t CopyIndex(uint32_t cell) const;
    bool IsWhole(size_t at, size_t hi) const { return at >= hi || inner[at] == 0; }
    bool Consecutive() const;
    // Whether the text just fetched lies after where a backward scan began. A forward scan
    // reads the caret's text from the caret on, but a backward stretch ends one item past
    // the caret's and reads the caret's text whole: such text is passed over.
    bool OutsideStretch() const;
    void SetOrigin(const CPlvListPos& at);
    Check CheckMatch();
    Check CheckFieldMatch(const Text& text);
    bool IsWholeWord(const CPlvListPos& begin, const CPlvListPos& end) const;
    bool OutsideBounds(const CPlvListPos& begin, const CPlvListPos& end) const;

    CPlvSearchPass& pass;
    const PlvSearchRequest& request;
    const bool backward;
    std::vector<Part> parts;
    size_t n = 0;
    std::deque<Text> window;
    // Where the scan last stopped (backward: the end of the last run).
    CPlvListPos cur;
    // Where the scan began (the caret, or the place after the last replacement), and its
    // topic and item; empty for a scan from the map's head.
    CPlvListPos origin;
    CPlvNervePos originItem;
    // The item the caret stands on when it keeps its text without a list (a field match
    // selected last), whose field text the search passes over.
    CPlvNervePos caretItem;
    int64_t searchOffset = 0;
    uint32_t matchBeginOffset = 0;
    uint32_t matchEndOffset = 0;
    // The search copy of one whole text, made once however many times the text is
    // searched (a text searched again from each rejected match would otherwise be copied
    // again each time): characters, folded for a search without case, the cell each
    // stands for, and whether it is a companion copy inside an eight-cell control.
    std::vector<wchar_t> copy;
    std::vector<uint32_t> cellOf;
    std::vector<uint8_t> inner;
    uint64_t copied = 0;
    uint64_t fetched = 0;
    // The match ran out of its budget or stack, or memory: the pass stops.
    bool stopped = false;
};

bool CPlvSearchPass::Pass::Prepare()
{
    const wchar_t* text = request.findText;
    const size_t length = request.findLength;
    size_t from = 0;
    for (size_t i = 0; i <= length; ++i) {
        if (i < length && text[i] != kParaEnd)
            continue;
        Part part;
        if (i == length && from == length && length > 0 && text[length - 1] == kParaEnd) {
            part.pattern.assign(1, kNextParaStart);
            part.nextParaStart = true;
        } else {
            part.pattern.assign(text + from, text + i);
        }
        parts.push_back(std::move(part));
        from = i + 1;
    }
    n = parts.size() - 1;
    if (!request.regExp)
        return true;
    for (size_t k = 0; k < parts.size(); ++k) {
        Part& part = parts[k];
        if (part.nextParaStart)
            continue;
        // Every part but the last must end at the end of its paragraph.
        std::wstring pattern = part.pattern;
        if (k < n)
            pattern.push_back(kParaEnd);
        part.re.reset(new (std::nothrow) CKwzRegExpW());
        if (part.re == nullptr)
            return false;
        const KwzREParseError error = part.re->Parse(pattern.c_str(), request.matchCase);
        if (error == KWZ_REPARSE_TOO_COMPLEX)
            pass.m_result.tooComplex = true;
        if (error != KWZ_REPARSE_OK)
            return false;
    }
    return true;
}

bool CPlvSearchPass::Pass::Fetch(Text& text)
{
    CPlvScan& scan = pass.m_scan;
    text = Text();
    if (n > 0) {
        do
            text.cells = scan._NextPara(&text.count);
        while (text.cells != nullptr && OutsideStretch());
        if (text.cells == nullptr)
            return false;
        const CPlvListPos2& ret = scan._GetRetPos();
        text.para._Set(ret._GetList(), ret._GetPara(), 0);
        text.scanFrom = ret._GetPos();
        text.serial = ++fetched;
        cur = ret;
        return ret._GetPara() != nullptr;
    }
    bool found = false;
    do {
        if (request.somaField) {
            found = scan._NextTextRun(&text.cells, &text.count);
        } else {
            int32_t count = 0;
            found = scan._NextText(&text.cells, &count);
            text.count = count > 0 ? static_cast<uint32_t>(count) : 0;
        }
    } while (found && PassedOver());
    if (found && scan._GetFieldSoma() != nullptr)
        return FetchField(text);
    const CPlvListPos2& ret = scan._GetRetPos();
    if (!found || ret._GetPara() == nullptr)
        return false;
    text.runStart = ret._GetPos();
    text.para._Set(ret._GetList(), ret._GetPara(), 0);
    text.serial = ++fetched;
    const bool samePara = cur._GetList() == ret._GetList() && cur._GetPara() == ret._GetPara();
    // The search never goes back before where it stands in the same paragraph (forward)
    // or beyond it (backward).
    if (!backward) {
        searchOffset = samePara ? std::max<int64_t>(searchOffset, text.runStart) : text.runStart;
        cur = ret;
    } else {
        const int64_t runEnd = int64_t{text.runStart} + text.count;
        searchOffset = samePara ? std::min<int64_t>(searchOffset, runEnd) : runEnd;
        cur._Set(ret._GetList(), ret._GetPara(), static_cast<uint32_t>(runEnd));
    }
    return true;
}

bool CPlvSearchPass::Pass::FetchField(Text& text)
{
    // The field text is searched whole; the place in list text where the scan stood stays.
    text.item = pass.m_scan._GetTopicPosInfo()->_GetPos();
    text.serial = ++fetched;
    searchOffset = backward ? int64_t{text.count} : 0;
    return true;
}

bool CPlvSearchPass::Pass::PassedOver() const
{
    if (pass.m_scan._GetFieldSoma() != nullptr && !caretItem._IsNull() &&
        pass.m_scan._GetTopicPosInfo()->_GetPos() == caretItem)
        return true;
    return OutsideStretch();
}

// Adds count texts to the window (forward behind, backward in front), dropping as many of
// the oldest when it is full; false when the scan has no more.
bool CPlvSearchPass::Pass::Refill(size_t count)
{
    for (size_t i = 0; i < count; ++i) {
        Text text;
        if (!Fetch(text))
            return false;
        if (backward)
            window.push_front(text);
        else
            window.push_back(text);
        if (window.size() > n + 1) {
            if (backward)
                window.pop_back();
            else
                window.pop_front();
        }
    }
    return true;
}

bool CPlvSearchPass::Pass::MoveOn()
{
    if (!Refill(1))
        return false;
    if (n > 0)
        searchOffset = 0;
    return true;
}

bool CPlvSearchPass::Pass::OutsideStretch() const
{
    if (!backward)
        return false;
    const CPlvListPos2& ret = pass.m_scan._GetRetPos();
    if (!origin._IsNull() && ret._GetList() == origin._GetList() && ret._GetPara() != nullptr)
        return PlvCompareParaPos(CKwzParaPos(ret._GetPara(), 0), CKwzParaPos(origin._GetPara(), 0)) > 0;
    if (originItem._IsNull())
        return false;
    const CPlvNervePos& at = pass.m_scan._GetTopicPosInfo()->_GetPos();
    return at._GetNerve() == originItem._GetNerve() && at > originItem;
}

void CPlvSearchPass::Pass::SetOrigin(const CPlvListPos& at)
{
    origin = at;
    CPlvTopicPos2 item;
    item._GetListPos()._Set(at);
    PlvTopicPos2AdjustNervePos(item);
    originItem = item._GetNervePos();
}

bool CPlvSearchPass::Pass::Consecutive() const
{
    for (size_t k = 0; k + 1 < window.size(); ++k) {
        CPlvListPos next = window[k].para;
        if (next._GetList() != window[k + 1].para._GetList() || !next._NextPara() ||
            next._GetPara() != window[k + 1].para._GetPara())
            return false;
    }
    return window.size() == n + 1;
}

void CPlvSearchPass::Pass::MakeCopy(const Text& text)
{
    if (copied == text.serial)
        return;
    copied = text.serial;
    copy.clear();
    cellOf.clear();
    inner.clear();
    const uint32_t to = text.count;
    for (uint32_t at = 0; at < to;) {
        const uint32_t cell = text.cells[at];
        if (cell == kTab || !IsExtended(cell)) {
            // A tab is one character to the pattern; its companion cells are skipped.
            copy.push_back(static_cast<wchar_t>(cell));
            cellOf.push_back(at);
            inner.push_back(0);
            at += cell == kTab ? std::min(kCtrlCells, to - at) : 1;
            continue;
        }
        // Any other control is eight copies of its code, which no literal text spells.
        const uint32_t cells = std::min(kCtrlCells, to - at);
        for (uint32_t k = 0; k < cells; ++k) {
            copy.push_back(static_cast<wchar_t>(cell));
            cellOf.push_back(at + k);
            inner.push_back(k > 0 ? 1 : 0);
        }
        at += cells;
    }
    cellOf.push_back(to);
    inner.push_back(0);
    copy.push_back(0);
    // The expressions of a pass share their case rule: the copy is folded once for all.
    for (const Part& part : parts)
        if (part.re != nullptr) {
            part.re->FoldText(copy.data());
            break;
        }
}

// The copy position of a cell: the first whole character at or after it.
size_t CPlvSearchPass::Pass::CopyIndex(uint32_t cell) const
{
    size_t at = static_cast<size_t>(std::lower_bound(cellOf.begin(), cellOf.end(), cell) - cellOf.begin());
    while (at + 1 < cellOf.size() && inner[at] != 0)
        ++at;
    return at;
}

bool CPlvSearchPass::Pass::MatchPart(size_t k, const Text& text, uint32_t from, uint32_t to, bool fromEnd,
                                     uint32_t& begin, uint32_t& end)
{
    if (parts[k].nextParaStart) {
        begin = end = 0;
        return true;
    }
    MakeCopy(text);
    const size_t lo = CopyIndex(from);
    const size_t hi = std::max(lo, CopyIndex(to));
    return parts[k].re != nullptr ? MatchExpression(k, lo, hi, fromEnd, begin, end)
                                  : MatchLiteral(k, lo, hi, fromEnd, begin, end);
}

bool CPlvSearchPass::Pass::MatchExpression(size_t k, size_t lo, size_t hi, bool fromEnd, uint32_t& begin, uint32_t& end)
{
    // The expression sees the copy up to hi: the character there stands aside for the
    // terminating 0 while the part is matched.
    struct Cut {
        wchar_t& at;
        const wchar_t kept;
        ~Cut() { at = kept; }
    } cut{copy[hi], copy[hi]};
    cut.at = 0;
    const Part& part = parts[k];
    CKwzREMatchContextW& context = KwzREGetSharedContext();
    bool found = false;
    for (size_t at = lo; at <= hi;) {
        const bool matched = part.re->MatchFolded(copy.data(), hi, at, &context);
        if (context.GetStop() != KWZ_RE_STOP_NONE) {
            stopped = true;
            pass.m_result.tooComplex = context.GetStop() != KWZ_RE_STOP_MEMORY;
            return false;
        }
        if (!matched)
            break;
        const auto b = static_cast<size_t>(context.GetMatchStart() - copy.data());
        auto e = static_cast<size_t>(context.GetMatchEnd() - copy.data());
        if (b >= hi)
            break;
        // The last part never takes the paragraph end with it.
        if (k == n && e > b && copy[e - 1] == kParaEnd)
            --e;
        const bool usable = IsWhole(b, hi) && IsWhole(e, hi) && (k == 0 || b == lo);
        if (usable) {
            found = true;
            begin = cellOf[b];
            end = cellOf[e];
            if (!fromEnd)
                return true;
        }
        // A later part must match at the start of its paragraph.
        if (k > 0)
            break;
        // Backwards the match that begins last is wanted; forwards the next try begins
        // after the rejected match.
        at = fromEnd ? b + 1 : std::max(e, b + 1);
    }
    return found;
}

bool CPlvSearchPass::Pass::MatchLiteral(size_t k, size_t lo, size_t hi, bool fromEnd, uint32_t& begin,
                                        uint32_t& end) const
{
    // The part, and for all parts but the last the paragraph end after it.
    std::wstring pattern = parts[k].pattern;
    if (k < n)
        pattern.push_back(kParaEnd);
    const size_t size = pattern.size();
    if (size > hi - lo)
        return false;
    auto matchesAt = [&](size_t b) {
        if (!IsWhole(b, hi) || !IsWhole(b + size, hi) ||
            !std::equal(pattern.begin(), pattern.end(), copy.begin() + static_cast<ptrdiff_t>(b)))
            return false;
        begin = cellOf[b];
        end = cellOf[b + size];
        return true;
    };
    if (k > 0)
        return matchesAt(lo);
    if (fromEnd) {
        for (size_t b = hi - size + 1; b-- > lo;)
            if (matchesAt(b))
                return true;
        return false;
    }
    for (size_t b = lo; b + size <= hi; ++b)
        if (matchesAt(b))
            return true;
    return false;
}

bool CPlvSearchPass::Pass::IsWholeWord(const CPlvListPos& begin, const CPlvListPos& end) const
{
    const uint32_t before = begin._GetPos() > 0 ? begin._GetPara()->_GetChar(begin._GetPos() - 1) : 0;
    const uint32_t after = end._GetPos() < end._GetCaretEnd() ? end._GetPara()->_GetChar(end._GetPos()) : 0;
    return AtWordEdges(before, after);
}

bool CPlvSearchPass::Pass::OutsideBounds(const CPlvListPos& begin, const CPlvListPos& end) const
{
    if (request.beginBound == nullptr && request.endBound == nullptr)
        return false;
    const tagPLVTEXTPOS first = ToRecord(begin);
    const tagPLVTEXTPOS last = ToRecord(end);
    const tagPLVTEXTPOS* upper = request.endBound != nullptr ? &request.endBound->m_text : nullptr;
    const tagPLVTEXTPOS* lower = request.beginBound != nullptr ? &request.beginBound->m_text : nullptr;
    if (upper != nullptr && upper->m_listID == first.m_listID && CompareTextPos(first, *upper) > 0)
        return true;
    return lower != nullptr && lower->m_listID == last.m_listID && CompareTextPos(last, *lower) < 0;
}

CPlvSearchPass::Pass::Check CPlvSearchPass::Pass::CheckFieldMatch(const Text& text)
{
    if (matchEndOffset <= matchBeginOffset) {
        searchOffset = backward ? int64_t{matchBeginOffset} : int64_t{matchEndOffset} + 1;
        return kRejected;
    }
    const uint32_t before = matchBeginOffset > 0 ? text.cells[matchBeginOffset - 1] : 0;
    const uint32_t after = matchEndOffset < text.count ? text.cells[matchEndOffset] : 0;
    if (request.wholeWord && !AtWordEdges(before, after)) {
        searchOffset = backward ? matchBeginOffset : matchEndOffset;
        return kRejected;
    }
    return pass._SelectItem(text.item) ? kAccepted : kFailed;
}

CPlvSearchPass::Pass::Check CPlvSearchPass::Pass::CheckMatch()
{
    const Text& first = window.front();
    // Field texts are single texts: a find text with paragraph ends never reaches them.
    if (!first.item._IsNull())
        return CheckFieldMatch(first);
    const Text& last = window.back();
    CPlvListPos begin(first.para._GetList(), first.para._GetPara(), matchBeginOffset);
    CPlvListPos end(last.para._GetList(), last.para._GetPara(), matchEndOffset);
    // Outside the caret's reach in its paragraph, or nothing at all: never shown or
    // replaced.
    auto outside = [](const CPlvListPos& pos) {
        return pos._GetPos() < pos._GetCaretBegin(false) || pos._GetPos() > pos._GetCaretEnd();
    };
    if (outside(begin) || outside(end) || begin == end) {
        searchOffset = backward ? int64_t{matchBeginOffset} : int64_t{matchEndOffset} + 1;
        return kRejected;
    }
    if (request.wholeWord && !IsWholeWord(begin, end)) {
        searchOffset = backward ? matchBeginOffset : matchEndOffset;
        return kRejected;
    }
    if (OutsideBounds(begin, end))
        return kBeyond;
    if (!request.replaceAll)
        return pass._SelectMatch(begin, end) ? kAccepted : kFailed;
    if (!pass._ReplaceMatch(begin, end))
        return kFailed;
    searchOffset = backward ? int64_t{matchBeginOffset} : int64_t{cur._GetPos()};
    return kReplaced;
}

bool CPlvSearchPass::Pass::Fill()
{
    window.clear();
    if (!Refill(n + 1))
        return false;
    // Paragraph by paragraph the first part is matched from where the scan began.
    if (n > 0 && !backward)
        searchOffset = window.front().scanFrom;
    return true;
}

bool CPlvSearchPass::Pass::Run()
{
    CPlvRange* range = RangeOf(pass.m_scan._GetMarker());
    if (range != nullptr) {
        cur = range->_GetTopicPos()->_GetListPos();
        caretItem = FieldItemAt(range->_GetTopicPos()->_GetNervePos());
    }
    const bool fromHead = request.repFirst && request.wrapped && !backward;
    searchOffset = fromHead ? 0 : cur._GetPos();
    if (!fromHead)
        SetOrigin(cur);
    if (!Fill())
        return false;
    for (;;) {
        bool matched = n == 0 || Consecutive();
        for (size_t k = 0; matched && k <= n; ++k) {
            const Text& text = window[k];
            const bool fromEnd = backward && k == 0;
            uint32_t from = 0;
            uint32_t to = text.count;
            if (k == 0 && n == 0) {
                const int64_t offset = std::clamp<int64_t>(searchOffset - text.runStart, 0, text.count);
                (fromEnd ? to : from) = static_cast<uint32_t>(offset);
            } else if (k == 0 && !backward) {
                from = static_cast<uint32_t>(std::clamp<int64_t>(searchOffset, 0, text.count));
            }
            uint32_t begin = 0;
            uint32_t end = 0;
            matched = MatchPart(k, text, from, to, fromEnd, begin, end);
            if (stopped)
                return false;
            if (matched && k == 0)
                matchBeginOffset = text.runStart + begin;
            if (matched && k == n)
                matchEndOffset = text.runStart + end;
        }
        if (!matched) {
            if (!MoveOn())
                return false;
            continue;
        }
        switch (CheckMatch()) {
            case kAccepted: return true;
            case kFailed: pass.m_result.exitReplaceAll = request.replaceAll; return false;
            case kBeyond:
                if (request.replaceAll || !MoveOn())
                    return false;
                break;
            case kReplaced:
                if (!Fill())
                    return false;
                break;
            case kRejected:
                // The next try begins in the paragraph where the rejected match ended
                // (forward) or before where it began (backward).
                if (n > 0 && !Refill(backward ? 1 : n))
                    return false;
                break;
        }
    }
}

CPlvSearchPass::CPlvSearchPass(CPlvScan& scan, IPlvSearchHost& host, const PlvSearchRequest& request)
    : m_scan(scan), m_host(host), m_request(request)
{
    m_result.scanFlags = request.scanFlags;
}

CPlvSearchPass::~CPlvSearchPass() = default;

bool CPlvSearchPass::_SearchPass()
{
    m_result.found = false;
    if (m_request.findText == nullptr || m_request.findLength == 0)
        return false;
    Pass pass(*this);
    if (!pass.Prepare())
        return false;
    // The records the pass compares are made from the map's links as they stand now.
    if (IPlvMarker* marker = m_scan._GetMarker()) {
        if (CPlvRootNerve* root = marker->_GetRootNerve())
            root->_UpdateLink();
    }
    // Replacements go through a controller of their own, without a view.
    if (m_request.replaceAll) {
        if (IPlvMarker* marker = m_scan._GetMarker())
            m_child = marker->_CreateChildMarker();
    }
    m_pass = &pass;
    const bool accepted = pass.Run();
    m_pass = nullptr;
    // A replace-all pass has found what it replaced.
    m_result.found = m_request.replaceAll ? m_result.replacements > 0 : accepted;
    if (m_child != nullptr) {
        m_child->Release();
        m_child = nullptr;
    }
    return m_result.found;
}

bool CPlvSearchPass::_SelectMatch(const CPlvListPos& begin, const CPlvListPos& end)
{
    if (CPlvRange* range = RangeOf(m_scan._GetMarker()))
        range->_CancelSelection(true);
    if (!m_host._PrepareSelectView(begin, end))
        return false;
    // The host may have made the controller of another view the scan's.
    auto* marker = dynamic_cast<CPlvMarker*>(m_scan._GetMarker());
    CPlvRange* range = RangeOf(marker);
    if (range == nullptr)
        return false;
    m_result.matchBegin = begin;
    m_result.matchEnd = end;
    const CPlvListPos& shown = m_request.backward ? end : begin;
    if (!m_request.ignoreCollapse) {
        CPlvTopicPos2 topic;
        topic._GetListPos()._Set(shown);
        PlvTopicPos2AdjustNervePos(topic);
        marker->_RevealTopic(&topic);
    }
    if (range->_GetEditMode() != PLV_EDITMODE_TEXT)
        range->_SetEditMode(PLV_EDITMODE_TEXT);
    SelectText(*range, shown, m_request.backward ? begin : end);
    return true;
}

bool CPlvSearchPass::_SelectItem(const CPlvNervePos& item)
{
    auto* marker = dynamic_cast<CPlvMarker*>(m_scan._GetMarker());
    CPlvRange* range = RangeOf(marker);
    if (range == nullptr)
        return false;
    range->_CancelSelection(true);
    m_result.matchBegin = CPlvListPos();
    m_result.matchEnd = CPlvListPos();
    CPlvTopicPos2 at;
    at._GetNervePos() = item;
    if (!m_request.ignoreCollapse)
        marker->_RevealTopic(&at);
    if (range->_GetEditMode() != PLV_EDITMODE_TOPIC)
        range->_SetEditMode(PLV_EDITMODE_TOPIC);
    range->_SetTopicPos(&at, 1);
    return true;
}

bool CPlvSearchPass::_ReplaceMatch(const CPlvListPos& begin, const CPlvListPos& end)
{
    if (begin._GetPara() == end._GetPara() && begin._GetPos() == end._GetPos())
        return true;
    auto* editor = dynamic_cast<CPlvMarker*>(m_child != nullptr ? m_child : m_scan._GetMarker());
    CPlvRange* range = RangeOf(editor);
    CPlvRange* scanRange = RangeOf(m_scan._GetMarker());
    if (range == nullptr || scanRange == nullptr)
        return false;
    // In the wrapped pass the replacing stops where the search began.
    if (m_request.wrapped && m_request.orgTextPos != nullptr) {
        const tagPLVTEXTPOS& org = m_request.orgTextPos->m_text;
        if (m_request.backward ? CompareTextPos(ToRecord(end), org) <= 0 : CompareTextPos(ToRecord(begin), org) >= 0)
            return false;
    }
    CPlvListPos2 at;
    at._Set(begin);
    if (range->_GetEditMode() != PLV_EDITMODE_TEXT)
        range->_SetEditMode(PLV_EDITMODE_TEXT);
    range->_SetListPos(&at, 1);
    CPlvListPos pos = begin;
    bool done = false;
    if (m_request.replaceLength > 0) {
        // Writing over a match adds and removes no list: the records of the replacement
        // keep the list ids of the link pass this pass began with, instead of running
        // the whole map's link pass once per replacement.
        const CPlvListIdsHold hold;
        // The match's characters, as many as a selection of it would give.
        done = editor->_ReplaceTextEx(&pos, m_request.replaceText, static_cast<int64_t>(m_request.replaceLength),
                                      PlvCountListChars(begin, end), begin._GetPara() != end._GetPara());
    } else {
        done = editor->_DeleteText(&pos, end._GetPara(), std::min(end._GetPos(), end._GetCaretEnd()));
    }
    if (!done)
        return false;
    ++m_result.replacements;
    tagPLVTOPICPOS edited;
    edited.m_text = ToRecord(pos);
    m_host._KeepOrgPos(edited);
    CPlvListPos next = pos;
    if (m_request.backward)
        next = begin;
    else if (m_request.wrapped && (m_result.scanFlags & kStartModeMask) == kStartHead)
        // Later scans of the pass start from the caret, no longer from the map's head.
        m_result.scanFlags &= ~kStartModeMask;
    m_pass->cur = next;
    m_pass->SetOrigin(next);
    at._Set(next);
    scanRange->_SetListPos(&at, 1);
    return m_scan._SetTopicRange(m_result.scanFlags | kScanLastPosText, m_request.beginBound, m_request.endBound) &&
           m_scan._BeginTopicScan(m_request.scanMask, kAnyItem, 0, PLVSEARCH_RUN_CTRLS);
}
