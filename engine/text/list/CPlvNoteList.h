// The text of a note item, with its own page form: width, height and margins. The note
// grows in height with its text; its width is the caller's.
#pragma once

#include <cstdint>
#include <memory>

#include "engine/text/coldef/CPlvSomaNoteTextColDes.h"
#include "engine/text/list/CPlvRectPgnCtx.h"
#include "engine/text/list/CPlvScMpList.h"
#include "foundation/CKwzRect.h"

// Kind bits: a paginated note of a top-level list.
inline constexpr uint32_t PLVLISTABLE_NOTELIST = 0x112;

// The form that InitForm gives a note: 1 mm margins, about 210 mm wide.
inline constexpr int16_t PLVNOTE_DEFAULT_MARGIN = 283;
inline constexpr int32_t PLVNOTE_DEFAULT_WIDTH = 59529;
inline constexpr int32_t PLVNOTE_DEFAULT_HEIGHT = 3200;
// The narrowest a note is laid out at.
inline constexpr int32_t PLVNOTE_MIN_WIDTH = 1000;
// The widest line of a note laid out at its own width (11200 mm), and the height of
// the one page a note is laid out on (5,600,000 mm).
inline constexpr int32_t PLVNOTE_MAX_LINE = 3174808;
inline constexpr int32_t PLVNOTE_PAGE_HEIGHT = 1587404000;

class CPlvNoteList : public CPlvScMpList<CPlvSomaNoteTextColDes> {
public:
    CPlvNoteList() { InitForm(); }

    uint32_t _GetListAbleMask() const override { return PLVLISTABLE_NOTELIST; }
    // The default form, text wrapped automatically.
    bool _Init(CPlvRootNerveCtx* ctx, CPlvCtrl* parentCtrl) override;
    // The note's width, height and margins.
    bool _GetPaperInfo(int32_t page, int32_t* width, int32_t* height, int32_t* margins) override;
    // The note context of the last _Formatting; none before one, or after the page
    // formatter laid the note out on its pages.
    std::unique_ptr<CPlvUserPgnCtx> _MakeOwnerPgnCtx() const override;
    bool _IsOwnerExtentChanged() const override;
    // Empties the paragraph as a soma text does, then restores the default form.
    virtual void _ResetPara(CKwzPara* para);

    // Default width, height and margins; the next layout runs again.
    void InitForm();
    // A note attached to a topic again: its owner and the default form, keeping its
    // paragraphs.
    void _InitWithoutPara(CPlvRootNerveCtx* ctx, CPlvCtrl* parentCtrl);

    int16_t _GetMargin(uint32_t i) const { return i < 4 ? m_margins[i] : int16_t{0}; }
    void _GetMargins(int32_t* margins) const;
    int32_t _CalcHorzMargin() const { return int32_t{m_margins[0]} + m_margins[1]; }
    int32_t _CalcVertMargin() const { return int32_t{m_margins[2]} + m_margins[3]; }
    int32_t _GetTextYS() const;
    // Width of the laid-out text with the left and right margins.
    int32_t _GetTextXS() const { return _GetContentWidth(0) + _CalcHorzMargin(); }
    int32_t _GetWidth() const { return m_nWidth; }
    int32_t _GetHeight() const { return m_nHeight; }

    // Lays the note out at its own width, or at the given size's width (at least
    // PLVNOTE_MIN_WIDTH), which then becomes its width; its height follows the text.
    void _Formatting(bool force, const CKwzSize* size);

private:
    int16_t m_margins[4] = {};
    int32_t m_nWidth = 0;
    int32_t m_nHeight = 0;
    int32_t m_nLastWidth = -1;
    int32_t m_nLastHeight = -1;
    PLVOWNERLAYOUT m_ownerLayout;

    friend int32_t PlvFormatSomaNoteTextPage(CPlvNoteList*, bool, int32_t, int32_t, int32_t&);
};

// Lays out one page of a note's text for the page formatter: the text area's width, the
// free height left on the page and the page index kept for the note (-1 when the note
// ends on this page, the next index when it continues). Answers the height the page's
// text takes, 0 when nothing was placed, -1 on failure.
int32_t PlvFormatSomaNoteTextPage(CPlvNoteList* list, bool continued, int32_t width, int32_t height, int32_t& page);
