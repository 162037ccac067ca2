// Find and replace of one editing controller: the options and state of the running
// search, the positions it keeps between calls so that repeated finds step from match
// to match, the wrapping at the end of the map and the messages the host shows.
//
// Options word: bits 0-3 the direction (PLVFNR_FORWARD ...), 5 match case, 6 wildcards,
// 7 whole words, 10 topic text, 11 notes, 12 hyperlinks, 13 resources, 14 text markers,
// 15 comments, 20 ignore collapse, 21 silent, 22 regular expression.
#pragma once

#include <cstdint>

#include "engine/edit/find/CPlvSearchPass.h"
#include "engine/edit/find/IPlvFindnReplace.h"
#include "engine/model/nerve/CPlvTopicPos2.h"
#include "engine/text/list/CPlvListPos.h"
#include "foundation/CKwzStringW.h"
#include "params/sets/CKwzParameterSet.h"

class CPlvMarker;
class CPlvRange;
class CPlvScan;

// Bits of the options word.
inline constexpr uint32_t PLVFNR_OPT_DIRECTION = 0xF;
inline constexpr uint32_t PLVFNR_OPT_MATCHCASE = 1u << 5;
inline constexpr uint32_t PLVFNR_OPT_WILDCARDS = 1u << 6;
inline constexpr uint32_t PLVFNR_OPT_WHOLEWORD = 1u << 7;
inline constexpr uint32_t PLVFNR_OPT_TOPIC = 1u << 10;
inline constexpr uint32_t PLVFNR_OPT_NOTE = 1u << 11;
inline constexpr uint32_t PLVFNR_OPT_HYPERLINK = 1u << 12;
inline constexpr uint32_t PLVFNR_OPT_RESOURCE = 1u << 13;
inline constexpr uint32_t PLVFNR_OPT_TEXTMARKER = 1u << 14;
inline constexpr uint32_t PLVFNR_OPT_COMMENT = 1u << 15;
inline constexpr uint32_t PLVFNR_OPT_IGNORECOLLAPSE = 1u << 20;
inline constexpr uint32_t PLVFNR_OPT_IGNOREMESSAGE = 1u << 21;
inline constexpr uint32_t PLVFNR_OPT_REGEXP = 1u << 22;

// Operation modes (_GetFindReplaceMode) and pass modes (_GetFindReplaceInternalMode).
inline constexpr uint32_t PLVFNR_MODE_FIND = 0;
inline constexpr uint32_t PLVFNR_MODE_REPLACE = 1;
inline constexpr uint32_t PLVFNR_MODE_REPLACEALL = 2;

// The string table and keys of the messages.
inline constexpr const char* PLVFNR_STRING_TABLE = "engine";
inline constexpr const char* PLVFNR_IDS_NOTFOUND = "ENGINE_IDS_FNR_NOTFOUND";
inline constexpr const char* PLVFNR_IDS_FINDEND = "ENGINE_IDS_FNR_FINDEND";
inline constexpr const char* PLVFNR_IDS_COUNT_FORMAT = "ENGINE_IDS_FNR_COUNT_FORMAT";
inline constexpr const char* PLVFNR_IDS_PATTERN_TOO_COMPLEX = "ENGINE_IDS_FNR_PATTERN_TOO_COMPLEX";
// Shown when the host's table has no text for PLVFNR_IDS_PATTERN_TOO_COMPLEX.
inline constexpr const wchar_t* PLVFNR_TEXT_PATTERN_TOO_COMPLEX = L"Pattern too complex";

// What the last run of any controller's search used; a run whose options or find text
// differ starts afresh. One per process, made at first use, destroyed at exit; not
// re-entrant, as the one search of the main thread needs no more.
struct PLVFNRLASTSEARCH {
    // All bits set until the first run, so that the first run always counts as changed.
    uint32_t options = 0xFFFFFFFF;
    CKwzStringW findText;
};
PLVFNRLASTSEARCH& PlvFnrLastSearch();

// The count put into a message text. The one integer directive (%d, %i or %u with flags
// and a width up to 255) takes the count and "%%" stands for a percent sign; a text
// with any other directive, or with more than one, is answered as it stands, since a
// translated text is no format to trust.
bool PlvFnrFormatCount(const wchar_t* format, uint32_t count, CKwzStringW& out);

class CPlvFindnReplace : public IPlvFindnReplace, private IPlvSearchHost {
public:
    // Bound to the controller, which keeps the object; the controller's scan is taken.
    explicit CPlvFindnReplace(CPlvMarker* owner);
    ~CPlvFindnReplace() override = default;
    CPlvFindnReplace(const CPlvFindnReplace&) = delete;
    CPlvFindnReplace& operator=(const CPlvFindnReplace&) = delete;

    // Lives exactly as long as its controller: no reference counting.
    PRESULT QueryInterface(const _GUID& iid, void** object) override;
    uint64_t AddRef() override { return 1; }
    uint64_t Release() override { return 1; }

    // Every operation runs for the controller the scan works for; without a scan (the
    // controller could not make one) each answers false.
    bool Find(IKwzParameterSet* options) override;
    bool Replace(IKwzParameterSet* options) override;
    bool ReplaceAll(IKwzParameterSet* options) override;
    bool BeginCount(IKwzParameterSet* options) override;
    bool CountNext(tagPLVTOPICPOS* out) override;
    void ResetCount() override { m_count = 0; }
    void Reserved9() override {}

    // ---- Binding ----------------------------------------------------------------------
    // The controller asks for the object again: a held scan is retargeted to it; without
    // one (the controller could not make it before) the object takes the controller's
    // scan, puts the caret at the start of the central topic's text (unless searching
    // backward) and resets itself.
    void _Rebind(CPlvMarker* marker);
    // Options and state cleared, positions cleared, no scan bounds; the texts, the count
    // and the counting set stay.
    void _Reset();
    CPlvMarker* _GetCurrentMarker() const { return m_current; }
    CPlvScan* _GetScan() const { return m_scan; }
    uint32_t _GetCount() const { return m_count; }

    // ---- Options ----------------------------------------------------------------------
    // Reads the set (find text 0x4001 and replace text 0x4002 only when present, the
    // option items into a cleared word) and compares with the last search; false for a
    // failed read or an empty find text.
    bool _LoadOptions(CKwzParameterSet& set);
    // Special characters (^t ^l ^s ^r ^n) into their codes; for the engine the literal
    // characters escaped and the wildcards turned into classes.
    bool _PrepareFindText();
    bool _PrepareReplaceText();
    const CKwzStringW& _GetFindText() const { return m_opt.findText; }
    const CKwzStringW& _GetReplaceText() const { return m_opt.replaceText; }
    uint32_t _GetOptions() const { return m_opt.word; }
    uint32_t _GetDirection() const { return m_opt.word & PLVFNR_OPT_DIRECTION; }
    bool _IsForward() const { return _GetDirection() == PLVFNR_FORWARD; }
    bool _IsBackward() const { return _GetDirection() == PLVFNR_BACKWARD; }
    bool _IsChildTopic() const { return _GetDirection() == PLVFNR_CHILDTOPIC; }
    bool _IsAllMap() const { return _GetDirection() == PLVFNR_ALLMAP; }
    bool _GetMatchCase() const { return (m_opt.word & PLVFNR_OPT_MATCHCASE) != 0; }
    bool _GetUseWildcards() const { return (m_opt.word & PLVFNR_OPT_WILDCARDS) != 0; }
    bool _GetWholewordOnly() const { return (m_opt.word & PLVFNR_OPT_WHOLEWORD) != 0; }
    bool _GetTopic() const { return (m_opt.word & PLVFNR_OPT_TOPIC) != 0; }
    bool _GetNote() const { return (m_opt.word & PLVFNR_OPT_NOTE) != 0; }
    bool _GetHyperlink() const { return (m_opt.word & PLVFNR_OPT_HYPERLINK) != 0; }
    bool _GetResource() const { return (m_opt.word & PLVFNR_OPT_RESOURCE) != 0; }
    bool _GetTextMarker() const { return (m_opt.word & PLVFNR_OPT_TEXTMARKER) != 0; }
    bool _GetComment() const { return (m_opt.word & PLVFNR_OPT_COMMENT) != 0; }
    bool _GetIgnoreCollapse() const { return (m_opt.word & PLVFNR_OPT_IGNORECOLLAPSE) != 0; }
    bool _GetIgnoreMessage() const { return (m_opt.word & PLVFNR_OPT_IGNOREMESSAGE) != 0; }
    bool _GetUseRegExp() const { return (m_opt.word & PLVFNR_OPT_REGEXP) != 0; }
    bool _IsFindSomaField() const { return _GetHyperlink() || _GetResource() || _GetTextMarker() || _GetComment(); }

    // ---- State ------------------------------------------------------------------------
    uint32_t _GetState() const { return m_state; }
    bool _GetOptionChange() const { return _StateBit(kOptionChange); }
    bool _GetRegExp() const { return _StateBit(kRegExp); }
    bool _GetValidStartTextPos() const { return _StateBit(kValidStart); }
    bool _GetValidOrgTextPos() const { return _StateBit(kValidOrg); }
    bool _GetFindResult() const { return _StateBit(kFindResult); }
    bool _GetOldFoundPosResult() const { return _StateBit(kOldFoundPos); }
    // Never set: when a search would need one more find is not settled.
    bool _GetFindOneMore() const { return _StateBit(kFindOneMore); }
    bool _GetStateRepFirst() const { return _StateBit(kRepFirst); }
    bool _GetExitReplaceAll() const { return _StateBit(kExitReplaceAll); }
    bool _GetFindStateChanged() const { return _StateBit(kFindStateChanged); }
    uint32_t _GetFindState() const { return (m_state >> 12) & 0xFF; }
    bool _IsFindStateReposition() const { return (_GetFindState() & 1) != 0; }
    bool _IsFindStateNone() const { return _GetFindState() == 0; }
    uint32_t _GetFindReplaceMode() const { return (m_state >> 20) & 0xF; }
    bool __IsReplaceAll() const { return _GetFindReplaceMode() == PLVFNR_MODE_REPLACEALL; }
    uint32_t _GetFindReplaceInternalMode() const { return (m_state >> 24) & 0xF; }
    bool __IsFind() const { return _GetFindReplaceInternalMode() == PLVFNR_MODE_FIND; }

    void _SetOptionChange(bool on) { _SetStateBit(kOptionChange, on); }
    void _SetRegExp(bool on) { _SetStateBit(kRegExp, on); }
    void _SetFindResult(bool on) { _SetStateBit(kFindResult, on); }
    void _SetOldFoundPosResult(bool on) { _SetStateBit(kOldFoundPos, on); }
    void _SetFindOneMore(bool on) { _SetStateBit(kFindOneMore, on); }
    void _SetStateRepFirst(bool on) { _SetStateBit(kRepFirst, on); }
    void _SetExitReplaceAll(bool on) { _SetStateBit(kExitReplaceAll, on); }
    void _SetFindStateChanged(bool on) { _SetStateBit(kFindStateChanged, on); }
    void _SetValidOrgTextPos(bool on) { _SetStateBit(kValidOrg, on); }
    void _SetFindState(uint32_t state) { m_state = (m_state & ~(0xFFu << 12)) | ((state & 0xFF) << 12); }
    void _SetFindReplaceMode(uint32_t mode) { m_state = (m_state & ~(0xFu << 20)) | ((mode & 0xF) << 20); }
    void _SetFindReplaceInternalMode(uint32_t mode) { m_state = (m_state & ~(0xFu << 24)) | ((mode & 0xF) << 24); }
    void _SetIgnoreMessage(bool on)
    {
        m_opt.word = on ? m_opt.word | PLVFNR_OPT_IGNOREMESSAGE : m_opt.word & ~PLVFNR_OPT_IGNOREMESSAGE;
    }

    // ---- Positions --------------------------------------------------------------------
    // Compares nerve id, topic id, item index, list id, paragraph number and character
    // index in turn: the difference of the first pair that differs, 0 when all agree.
    static int32_t _ComparePos(const tagPLVTOPICPOS& a, const tagPLVTOPICPOS& b);
    // Null clears the start position and its valid mark.
    void _SetStartTextPos(const tagPLVTOPICPOS* pos);
    void _SetOrgTextPos(const tagPLVTOPICPOS& pos) { m_orgTextPos = pos; }
    void _SetLastTextPos(const tagPLVTOPICPOS& pos) { m_lastTextPos = pos; }
    // Null writes none: all zero with nerve id -1.
    void _SetFindSel(const tagPLVTOPICPOS* begin, const tagPLVTOPICPOS* end);
    void _SetOrgSel(const tagPLVTOPICPOS* begin, const tagPLVTOPICPOS* end);
    // The last match's begin (its end when searching backward), and the other end.
    const tagPLVTOPICPOS& _GetFindSelBeginPos() const { return _IsBackward() ? m_findSelEnd : m_findSelBegin; }
    const tagPLVTOPICPOS& _GetFindSelEndPos() const { return _IsBackward() ? m_findSelBegin : m_findSelEnd; }
    const tagPLVTOPICPOS& _GetStartTextPos() const { return m_startTextPos; }
    const tagPLVTOPICPOS& _GetOrgTextPos() const { return m_orgTextPos; }
    const tagPLVTOPICPOS& _GetLastTextPos() const { return m_lastTextPos; }
    // The scan's bounds: null, or one of the positions above.
    const tagPLVTOPICPOS* _GetScanBeginBound() const { return m_scanBegin; }
    const tagPLVTOPICPOS* _GetScanEndBound() const { return m_scanEnd; }

    // ---- Messages ---------------------------------------------------------------------
    // The text goes to the host as an on-screen message for the current controller's
    // view; without a view, or without a host, nothing is shown.
    void _ShowMessage(const wchar_t* text, uint64_t length);
    // At the end of the map going forward: the not-found text unless silent or replacing
    // all; the search goes on from the start.
    bool _AskWrapAtEnd();
    // At the head of the map going backward: only a silent search wraps.
    bool _AskWrapAtBegin() { return _GetIgnoreMessage(); }
    // The end of a wrapped pass: the range leaves text editing and, unless silent, the
    // count of a replace all or the not-found text is shown.
    void _ShowEndMessage();
    // A pattern the engine refused as too complex, or a match it stopped at its step
    // budget: the user is told, even in a silent search, since nothing else says why the
    // search ended.
    void _ShowPatternTooComplex();

    // ---- Runs -------------------------------------------------------------------------
    // Cycles of start, scan, pass and end of pass until the run is over; the answer is
    // whether the last pass found something.
    bool _FindLoop(CKwzParameterSet& set);
    // Where a find continues (from the last match) or starts afresh (the selection or
    // the caret).
    void _PrepareStart();
    void _PrepareReplaceAll();
    // Sets up and begins the scan of a pass; false, the pass then skipped, for an empty
    // scope or a stretch the scan refuses.
    bool _StartScan(bool wrapped);
    // One search pass over the scan _StartScan began (none when it failed: a stale scan
    // is never searched), in the pass mode given. A pattern too complex for the engine
    // is told to the user and stops the run.
    PlvSearchResult _RunPass(bool started, uint32_t internalMode);
    // The end of a find pass: true when the run is over.
    bool _AfterPass(CKwzParameterSet& set);
    // True when a wrap was prepared and another cycle follows.
    bool _EndOfPass();
    bool _PrepareWrap();
    // The selected match, still the last one found, replaced by the replace text.
    bool _ReplaceSelected();
    // The text selection's first piece with the caret's tree part; false without one.
    bool _GetTextSel(tagPLVTOPICPOS* begin, tagPLVTOPICPOS* end) const;
    // The selection (or, without one, the caret) is the last match found.
    bool _IsSelLastMatch() const;
    // Keeps the org text position in step with an edit before it (the position after the
    // new text).
    void _KeepOrgPos(const tagPLVTOPICPOS& edited) override;

private:
    enum StateBit : uint32_t {
        kOptionChange = 0,
        kRegExp = 1,
        kValidStart = 2,
        kValidOrg = 3,
        kFindResult = 4,
        kOldFoundPos = 6,
        kFindOneMore = 7,
        kRepFirst = 8,
        kExitReplaceAll = 10,
        kFindStateChanged = 11,
    };
    bool _StateBit(StateBit bit) const { return (m_state & (1u << bit)) != 0; }
    void _SetStateBit(StateBit bit, bool on) { m_state = on ? m_state | (1u << bit) : m_state & ~(1u << bit); }
    // The message key's text from the host's table, at most capacity characters.
    static bool _LoadText(const char* key, int capacity, CKwzStringW& out);
    // Before a match is selected: the note and map view rules.
    bool _PrepareSelectView(const CPlvListPos& begin, const CPlvListPos& end) override;
    CPlvRange* _Range() const;
    tagPLVTOPICPOS _CaretPos() const;
    // The caret onto the record's text position, then one character on (back when
    // searching backward).
    void _CaretStep(const tagPLVTOPICPOS& at);
    // The same from the last match, which the selection (or the caret) still is.
    void _CaretStepFromLastMatch();
    // Writes the silent item of the caller's set.
    static void _SetSilent(CKwzParameterSet& set, uint32_t on);

    // The options word and the texts as the set exchange fills them.
    struct Options {
        uint32_t word = 0;
        CKwzStringW findText;
        CKwzStringW replaceText;
        bool ExchangeText(bool store, CKwzParameterSet& set, uint32_t id);
    };

    Options m_opt;
    uint32_t m_state = 0;
    uint32_t m_count = 0;
    tagPLVTOPICPOS m_orgSelBegin{};
    tagPLVTOPICPOS m_orgSelEnd{};
    tagPLVTOPICPOS m_findSelBegin{};
    tagPLVTOPICPOS m_findSelEnd{};
    // Whether the find selection holds a match (or the caret a wrap left): "none" and the
    // cleared records are also what a caret at the start of the central topic's text
    // reads as, which must never pass for the last match.
    bool m_hasFindSel = false;
    tagPLVTOPICPOS m_startTextPos{};
    tagPLVTOPICPOS m_orgTextPos{};
    tagPLVTOPICPOS m_lastTextPos{};
    CPlvMarker* m_current;
    CPlvScan* m_scan;
    uint32_t m_scanFlags = 0;
    uint32_t m_scanMask = 0;
    const tagPLVTOPICPOS* m_scanBegin = nullptr;
    const tagPLVTOPICPOS* m_scanEnd = nullptr;
    CKwzParameterSet m_countSet;
};
