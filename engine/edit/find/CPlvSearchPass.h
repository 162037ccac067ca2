// One pass of a text search: the find text is matched, literally or as a regular
// expression, in the text a scan yields, from where the scan was set up to its end or to
// the first accepted match. A find pass shows that match as the text selection and ends;
// a replace-all pass replaces every accepted match and goes on after each replacement.
//
// The find text is split at its paragraph ends (13) into parts that must match in
// consecutive paragraphs. Text is searched in a private copy in which a tab is one
// character and any other eight-cell control eight copies of its code; matches are handed
// back as cell positions.
#pragma once

#include <cstddef>
#include <cstdint>

#include "engine/model/nerve/CPlvNervePos.h"
#include "engine/text/list/CPlvListPos.h"

class CPlvScan;
class IPlvMarker;
struct tagPLVTOPICPOS;

// The control filter a search scan begins with: runs of text hold every control but the
// paragraph end, so tabs, line breaks, fields and inline objects stand in the text the
// pattern sees and runs end only at paragraph ends and entered controls.
inline constexpr uint32_t PLVSEARCH_RUN_CTRLS = 0xFFFFDFFF;

// What one pass does: set by the find-and-replace object before the pass, read only.
struct PlvSearchRequest {
    // The prepared find text (special characters converted, escaped or translated for the
    // engine when regExp is set) and the replacement, each with its length in characters.
    const wchar_t* findText = nullptr;
    size_t findLength = 0;
    const wchar_t* replaceText = nullptr;
    size_t replaceLength = 0;
    // Match with the regular-expression engine (else literally, case-sensitively).
    bool regExp = false;
    bool matchCase = false;
    bool wholeWord = false;
    bool backward = false;
    // Collapsed branches are searched and not expanded to show a match.
    bool ignoreCollapse = false;
    // The first scan of a pass, and the search has wrapped: a forward wrapped pass then
    // starts at the head of its first text.
    bool repFirst = false;
    bool wrapped = false;
    // A replace-all pass (else a find pass).
    bool replaceAll = false;
    // Item field texts (hyperlinks, resources, text markers, comments) are searched.
    bool somaField = false;
    // The bounds the scan was set up with (null: none); a match beyond one is not taken.
    const tagPLVTOPICPOS* beginBound = nullptr;
    const tagPLVTOPICPOS* endBound = nullptr;
    // Where a wrapped replace-all pass stops replacing (null: nowhere).
    const tagPLVTOPICPOS* orgTextPos = nullptr;
    // The scan's flag word, bounds and mask, with which the scan restarts after each
    // replacement.
    uint32_t scanFlags = 0;
    uint32_t scanMask = 0;
};

// How a pass ended.
struct PlvSearchResult {
    // A match was accepted (a find pass: selected).
    bool found = false;
    // Replacements a replace-all pass made.
    uint32_t replacements = 0;
    // A replacement failed, or a wrapped replace-all pass reached the org text position.
    bool exitReplaceAll = false;
    // The pattern was refused as too complex, or a match ran out of its step budget or
    // backtracking stack: the user is to be told; nothing more was selected or replaced.
    bool tooComplex = false;
    // The scan's flag word to restart with from now on (a wrapped forward replace-all
    // drops its head-of-map start after the first replacement).
    uint32_t scanFlags = 0;
    // The last match selected by a find pass.
    CPlvListPos matchBegin;
    CPlvListPos matchEnd;
};

// What a pass asks of the find-and-replace object that runs it.
class IPlvSearchHost {
public:
    // Before a match is selected: the rules for notes and note views, which may make the
    // controller of another view the scan's controller. False leaves it unselected.
    virtual bool _PrepareSelectView(const CPlvListPos& begin, const CPlvListPos& end) = 0;
    // After a replacement: keeps the org text position in step with the edit at the
    // record (the position after the new text).
    virtual void _KeepOrgPos(const tagPLVTOPICPOS& edited) = 0;

protected:
    virtual ~IPlvSearchHost() = default;
};

class CPlvSearchPass {
public:
    // The scan must have been set up (range and begin) for this pass, begun with the
    // control filter PLVSEARCH_RUN_CTRLS.
    CPlvSearchPass(CPlvScan& scan, IPlvSearchHost& host, const PlvSearchRequest& request);
    CPlvSearchPass(const CPlvSearchPass&) = delete;
    CPlvSearchPass& operator=(const CPlvSearchPass&) = delete;
    ~CPlvSearchPass();

    // Runs the pass; true when a match was accepted. The details are in _GetResult.
    bool _SearchPass();
    const PlvSearchResult& _GetResult() const { return m_result; }

    // The match as the text selection of the scan's controller, its caret at the end
    // (the begin when backward); kept as the last match.
    bool _SelectMatch(const CPlvListPos& begin, const CPlvListPos& end);
    // A match in an item's field text (a hyperlink's, a comment's), which has no text
    // place to select: the item itself becomes the caret's, in topic editing, its topic
    // revealed. A later search goes on after it.
    bool _SelectItem(const CPlvNervePos& item);
    // Replaces the match with the replacement and restarts the scan after it (before it
    // when backward); false when the replacement failed or, wrapped, the match lies at or
    // beyond the org text position.
    bool _ReplaceMatch(const CPlvListPos& begin, const CPlvListPos& end);

private:
    struct Pass;

    CPlvScan& m_scan;
    IPlvSearchHost& m_host;
    const PlvSearchRequest& m_request;
    PlvSearchResult m_result;
    // While a pass runs: its context, and the controller a replace-all pass edits through.
    Pass* m_pass = nullptr;
    IPlvMarker* m_child = nullptr;
};
