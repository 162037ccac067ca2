// The note of a topic ('#so:'): a small item shown as the note sign beside the title,
// holding a free rich text of any length in its own note list. A topic may show the
// note's text inside its box below the title; the note then supplies that text's size
// and place. A note opened for editing and not yet committed is temporary: it is
// neither drawn, saved nor numbered.
#pragma once

#include <cstdint>

#include "engine/model/soma/CPlvSomaKind.h"
#include "engine/model/soma/CPlvSomaMini.h"
#include "engine/model/soma/IPlvSomaNote.h"
#include "engine/text/list/CPlvNoteList.h"

struct TextData;

// Parameter item of the temporary flag, and the nested set of the note list.
inline constexpr uint32_t PLVSOMANOTE_ITEM_TEMPORARY = 0x4001;
// The placed page of a text column that no bundle page shows.
inline constexpr uint32_t PLVSOMANOTE_UNPLACED = 0xFFFFFFFF;

struct PLVSOMANOTEPROPS {
    int32_t m_nTemporary = 0;
};

class CPlvSomaNote : public CPlvSomaKind<CPlvSomaMini, IPlvSomaNote> {
public:
    // The kind's class record, made on first use (the topic model registers it when it
    // registers the topic's own).
    static const PLVCTRLINFO* _ClassInfo();

    // The note sign, item id 10, an empty note list in its default form.
    CPlvSomaNote();
    ~CPlvSomaNote() override;

    // ---- The kind interface IPlvSomaNote ---------------------------------------
    bool IsTextItem() override { return false; }
    bool IsTemporary() override { return m_props.m_nTemporary != 0; }
    bool IsEmpty() override { return _IsEmptyNote(); }

    // ---- The control ----------------------------------------------------------------------
    const PLVCTRLINFO* _GetCtrlInfo() const override { return _ClassInfo(); }
    // A new note: its list with one empty paragraph and a list GUID, the small item's
    // defaults, the map master's note style, then the creation set.
    bool _InitCtrl(CPlvRootNerveCtx* ctx, IKwzParameterSet* set) override;
    // The note list loses its pages and every paragraph.
    void _ReleaseCtrl(CPlvRootNerveCtx* ctx) override;
    // A copy of the text; the copy is committed, unnumbered and not laid out.
    CPlvCtrl* _Clone(CPlvRootNerveCtx* ctx) override;
    // The note list's properties as nested set 562, the temporary flag as item 0x4001.
    bool _SetProperty(CKwzParameterSet& set) override;
    bool _GetProperty(CKwzParameterSet& set) override;
    CPlvList* _GetFirstList(int) override { return &m_list; }
    CPlvList* _GetLastList(int) override { return &m_list; }
    CPlvList* _GetSubList(int index) override;
    // The small item's records, then the note list's record 122 one level deeper.
    void _Archive(CKwzDataBlock& block, bool header) override;
    // "m:note" holding "m:element" and the note list's "m:paraList". A note read
    // without "m:note" gets the one empty paragraph a new note has.
    void _XMLArchive(CKwzXMLBlock& block) override;
    // The item's id check; a committed note then takes the pass's next note number.
    bool _ValidateID(PLVCTRLLINKINFO* info) override;
    CPlvList* _CalcPlacement(CPlvList* list, int view, IPlvMarkerCore* marker, int* level, int64_t* dx,
                             int64_t* dy) override;
    CPlvNerve* _CalcPlacementAt(CPlvNerve* nerve, IPlvMarkerCore* marker, int64_t* dx, int64_t* dy) override;
    // Where the shown text lies below the title; (0, 0) while the topic rolls its
    // note up.
    void _OnPlacementChanged(int view, int64_t* dx, int64_t* dy) override;
    // The text emptied down to its head paragraph in the default form.
    void _Reset(CPlvRootNerveCtx* ctx) override;
    bool _HasText() override { return true; }
    // Lays the text out for the shown note at the size's width (the topic's inside
    // margins added); the size and the note's text size take the result. Without a
    // topic nothing is laid out and the answer is keepSize.
    bool _FormatText(int32_t width, CKwzSize* size, bool keepSize) override;
    bool _LayoutText(int32_t height, int32_t limit, CKwzSize* size) override;
    bool _Layout(CPlvSomaPlacement*, int32_t, int32_t, CKwzSize*, bool, void*) override { return true; }

    // ---- The note's own --------------------------------------------------------------------
    // A note inserted into a topic again: its list is bound to it without losing its
    // paragraphs, then initialised as a new note from the defaults on.
    bool _Reinit(CPlvRootNerveCtx* ctx, IKwzParameterSet* set);
    // No text, and the head paragraph carries no shapes or the map master's note style.
    bool _IsEmptyNote();
    bool _IsTemporaryNote() { return IsTemporary(); }
    bool _GetTemporary() const { return m_props.m_nTemporary != 0; }
    void _SetTemporary(bool temporary) { m_props.m_nTemporary = temporary ? 1 : 0; }
    uint32_t _GetNoteID() const { return m_nNoteID; }
    void _SetNoteID(uint32_t id) { m_nNoteID = id; }
    // The size of the text as last laid out for the shown note.
    CKwzSize _GetTextListSize() const { return CKwzSize(m_nTextWidth, m_nTextHeight); }
    // The bundle page that shows text column `column`.
    void _MakePlaced(uint32_t column, uint32_t page);
    // Text columns from `first` on are shown by no bundle page.
    void _MakeUnplaced(uint32_t first, uint32_t);
    uint32_t _GetPlacedPage(uint32_t column) const;
    // The record the topic draws the shown note from.
    void _GetTextData(TextData& record, int32_t x, int32_t y);
    CPlvNoteList& _GetNoteList() { return m_list; }
    const CPlvNoteList& _GetNoteList() const { return m_list; }

private:
    // Steps of a new and of a re-inserted note after their list is bound.
    bool _InitFromDefaults(CPlvRootNerveCtx* ctx, IKwzParameterSet* set);
    // The map master's note style of the context's sheet on every paragraph.
    void _ApplyNoteTextShape(CPlvRootNerveCtx* ctx);
    // Lays the list out for the note's width within its topic; the width it was given.
    int64_t _FormatForTopic(CPlvNeuron* topic, const CKwzSize& size);
    // Half the topic's line width, where the shown text starts inside the figure.
    static int32_t _HalfLine(CPlvNeuron* topic);

    CPlvNoteList m_list;
    PLVSOMANOTEPROPS m_props;
    uint32_t m_nNoteID = 0;
    int64_t m_nTextWidth = 0;
    int64_t m_nTextHeight = 0;
};
