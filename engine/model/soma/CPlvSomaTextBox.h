// The text box that holds a topic's title ('#so1'): an attached item that owns the
// title's text list and takes its size from the laid-out text, for the width the topic
// allows (its wrap width, its user-defined text area, and the note shown below the
// title). It draws nothing itself: the topic draws the title through its text record.
#pragma once

#include <cstdint>
#include <memory>

#include "engine/model/soma/CPlvSoma.h"
#include "engine/model/soma/CPlvSomaDiagrams.h"
#include "engine/text/list/CPlvSomaTextList.h"
#include "foundation/CKwzRect.h"

class IPresentCalligraphy;
struct TextData;

// Height of a title without a text list, and the extra room around an empty title.
inline constexpr int32_t PLVTEXTBOX_EMPTY_HEIGHT = 1800;
inline constexpr int32_t PLVTEXTBOX_EMPTY_EXTRA = 400;
// The gap between the title and a note shown below it.
inline constexpr int32_t PLVTEXTBOX_NOTE_GAP = 200;

class CPlvSomaTextBox : public CPlvSoma {
public:
    // The kind's class record, made on first use (the topic model registers it when it
    // registers the topic's own).
    static const PLVCTRLINFO* _ClassInfo();

    // Item id 1, one layout result, no text list.
    CPlvSomaTextBox();
    ~CPlvSomaTextBox() override;

    bool IsTextItem() override { return true; }

    const PLVCTRLINFO* _GetCtrlInfo() const override { return _ClassInfo(); }
    // The item's initialisation, then the text list's (margins 0, centred, wrapped);
    // a list that cannot initialise is dropped and the answer is false.
    bool _InitCtrl(CPlvRootNerveCtx* ctx, IKwzParameterSet* set) override;
    void _ReleaseCtrl(CPlvRootNerveCtx* ctx) override;
    // The item's copy with a copy of the text and the corners; the item margins stay 0.
    CPlvCtrl* _Clone(CPlvRootNerveCtx* ctx) override;
    // The text list's properties travel as nested set 562, before the item's.
    bool _SetProperty(CKwzParameterSet& set) override;
    bool _GetProperty(CKwzParameterSet& set) override;
    CPlvList* _GetFirstList(int) override { return m_list.get(); }
    CPlvList* _GetLastList(int) override { return m_list.get(); }
    // The item's records, then the text list's record 122 one level deeper; reading
    // marks the topic's map and the item's placement and size invalid.
    void _Archive(CKwzDataBlock& block, bool header) override;
    // "m:textBox" holding "m:element" and the text list's "m:paraList".
    void _XMLArchive(CKwzXMLBlock& block) override;
    // Kind 0 only: creates the text list with a new GUID, or releases it.
    bool _CreateList(bool testOnly, int kind, bool create, CPlvRootNerveCtx* ctx) override;
    CPlvList* _GetSubList(int index) override;
    // The item's placement moved to the text's first line.
    CPlvList* _CalcPlacement(CPlvList* list, int view, IPlvMarkerCore* marker, int* level, int64_t* dx,
                             int64_t* dy) override;
    CPlvNerve* _CalcPlacementAt(CPlvNerve* nerve, IPlvMarkerCore* marker, int64_t* dx, int64_t* dy) override;

    // The item's defaults; the corners are cleared and the item margins kept.
    int _SetDefault(CPlvRootNerveCtx* ctx, IKwzParameterSet* set) override;
    // The title emptied down to its head paragraph, then the item's reset.
    void _Reset(CPlvRootNerveCtx* ctx) override;
    bool _HasText() override { return m_list != nullptr; }
    // Lays the title out for the width the topic allows; unless keepSize, the size
    // takes the text's extent.
    bool _FormatText(int32_t width, CKwzSize* size, bool keepSize) override;
    // The item margins go back to 0, the item shrinking by them so the text keeps its
    // size.
    void _OnSizeChanged() override;
    void _CreateDiagram(IPresentCanvas*, int) override {}
    void _UnionDrawRect(CKwzRect&, int) override {}
    bool _UpdateDiagram(IPresentCanvas*, int) override { return true; }
    CPlvDiagrams* _GetDiagrams() override { return &m_diagrams; }

    // Measures the title (and the shown note below it) into size, at most twice.
    bool _Layout(CPlvSomaPlacement* placement, int32_t height, int32_t limit, CKwzSize* size, bool protect,
                 void* extra) override;
    // Lays the title out for the size; true when the text's extent changed it.
    bool _LayoutText(int32_t height, int32_t limit, CKwzSize* size) override;
    int32_t _GetTextIndentX() override { return m_somaMargins[0] + m_somaMargins[1]; }
    int32_t _GetTextIndentY() override { return m_somaMargins[2] + m_somaMargins[3]; }
    // Moves the given outputs by the view's layout offset and the text's margins.
    void _OnPlacementChanged(int view, int64_t* dx, int64_t* dy) override;
    void _CreateMappingData() override;
    PlvMappingDataArray* _GetMappingDataArray() override { return &m_mappingData; }

    // The height an empty title takes: 1800 without a text list, the head character's
    // height + 400 for an empty list, else the text's height + 2 mm.
    int32_t _GetEmptyTextHeight();
    // Draws the title's text with the item at (x, y); false without a text list or when
    // a line cannot be drawn.
    bool _DrawTextList(IPresentCalligraphy* canvas, int64_t x, int64_t y);
    // Draws the title when it has text. The placeholder of an empty title is drawn by the
    // property handlers' plain-text drawing, which draws nothing here. Always true.
    bool _DrawEmptyText(IPresentCalligraphy* canvas, int64_t x, int64_t y);

    // 0 left, 1 right, 2 top, 3 bottom.
    int32_t _GetSomaMargin(int side) const { return m_somaMargins[side & 3]; }
    // Each margin is cut to a signed 16-bit value.
    void _SetSomaMargins(const int32_t margins[4]);
    // The item's rectangle becomes the corners' bounding box at the origin.
    void _SetCorners(const CKwzPoint corners[4]);
    const CKwzPoint* _GetCorners() const { return m_corners; }
    // The record the topic draws its title from: the text list at the text's origin.
    void _GetTextData(TextData& record, int32_t x, int32_t y);
    CPlvSomaTextList* _GetTextList() const { return m_list.get(); }

private:
    // Where the text starts inside the item: the item margin and the list's margin.
    int32_t _TextOffsetX() const;
    int32_t _TextOffsetY() const;
    // A user-defined text area of positive width: the title wraps at it, less the
    // indent, which width receives. False when the area has no width.
    static bool _WrapInUserArea(CPlvNeuron* topic, int32_t indent, int32_t& width);
    // The shown note's text below the title widens the title's width s.
    void _WidenForNote(CKwzSize& s);

    int32_t m_somaMargins[4] = {};
    CKwzPoint m_corners[4] = {CKwzPoint(0, 0), CKwzPoint(0, 0), CKwzPoint(0, 0), CKwzPoint(0, 0)};
    std::unique_ptr<CPlvSomaTextList> m_list;
    CPlvSomaDiagrams m_diagrams;
    PlvMappingDataArray m_mappingData;
};
