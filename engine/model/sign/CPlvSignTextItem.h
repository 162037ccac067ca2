// The base of the items that show a text composed from signs (text markers and resource
// items): one head paragraph in their own text list, framed beside the topic's title,
// measured afresh after every rebuild. The text is a cache of the sheet's catalogue: it
// is never stored and is rebuilt after loading, property changes and sign changes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/model/soma/CPlvSoma.h"
#include "engine/model/soma/CPlvSomaDiagrams.h"
#include "engine/text/list/CPlvSomaTextList.h"
#include "foundation/CKwzRect.h"

class IPlvSheetMap;
class IPlvSignManager;
class IPlvSignManagerHandler;

// The side of a new item and of its text.
inline constexpr int32_t PLVSIGNTEXT_SIZE = 1400;
// Room around the text: added to its width and height.
inline constexpr int32_t PLVSIGNTEXT_PAD_X = 400;
inline constexpr int32_t PLVSIGNTEXT_PAD_Y = 100;

class CPlvSignTextItem : public CPlvSoma {
public:
    ~CPlvSignTextItem() override;

    CPlvList* _GetFirstList(int) override { return &m_list; }
    CPlvList* _GetLastList(int) override { return &m_list; }
    CPlvList* _GetSubList(int index) override;
    // The text list, the item's initialisation, the defaults, then the creation set.
    bool _InitCtrl(CPlvRootNerveCtx* ctx, IKwzParameterSet* set) override;
    // With a context the signs' uses are given back first.
    void _ReleaseCtrl(CPlvRootNerveCtx* ctx) override;
    // A copy with the same content and text. Signs another sheet lacks are copied into
    // its catalogue first (the copy keeps its signs uncounted when that sheet has no
    // editing controller to copy them), then the copy counts its uses in the target.
    CPlvCtrl* _Clone(CPlvRootNerveCtx* ctx) override;
    bool _HasText() override { return false; }
    // The item's defaults, 1400 × 1400 with a text of that size, the map master's style
    // of the kind (with a context's sheet), the component at the text's size.
    int _SetDefault(CPlvRootNerveCtx* ctx, IKwzParameterSet* set) override;
    // The render rectangle's corner with the text's size plus the room around it.
    CKwzRect _GetRect(int mode) override;
    // Lays the text out; an item with nothing to show, or whose kind the sheet hides,
    // takes no height. The size gets the text's size.
    bool _FormatText(int32_t width, CKwzSize* size, bool keepSize) override;
    bool _Layout(CPlvSomaPlacement* placement, int32_t height, int32_t limit, CKwzSize* size, bool protect,
                 void* extra) override;
    void _CreateDiagram(IPresentCanvas* canvas, int view) override;
    void _UnionDrawRect(CKwzRect& rect, int view) override;
    bool _UpdateDiagram(IPresentCanvas* canvas, int view) override;
    CPlvDiagrams* _GetDiagrams() override { return &m_diagrams; }
    void _CreateMappingData() override;
    PlvMappingDataArray* _GetMappingDataArray() override { return &m_mappingData; }

    // Scales the head render matrix so that the rectangle takes the size; 0 when it has.
    int _FitToSize(const CKwzSize* wanted) { return _ScaleRectTo(*wanted); }
    const CKwzSize& _GetTextExtent() const { return m_extent; }
    CPlvSomaTextList& _GetTextList() { return m_list; }

protected:
    explicit CPlvSignTextItem(uint32_t itemID);

    // Whether the item has anything to show; the show/hide bit that hides its kind.
    virtual bool _HasContent() const = 0;
    virtual uint32_t _GetHideFlag() const = 0;
    // How far the diagram moves right of its placed position in the view.
    virtual int64_t _GetSketchShift(int view);
    // What the item keeps besides its text (signs, task), given to a copy.
    virtual void _CopyContentTo(CPlvSignTextItem& copy) const = 0;
    // Whether the item refers to any sign.
    virtual bool _HasSignRefs() const = 0;
    // Copies the signs the target's catalogue lacks into it through the handler.
    virtual void _CopySignsTo(IPlvSignManager* from, IPlvSheetMap* target, IPlvSignManagerHandler& handler) = 0;
    // One step of a host's cursor over count entries: the entry (from 0) the cursor
    // (1..count) names, the cursor moved on, 0 after the last; -1 and the cursor 0 when
    // the cursor names no entry.
    static int64_t _StepCursor(uint32_t* cursor, size_t count);
    // The text cut to length - 1 characters into the buffer, always terminated; true.
    static bool _CopyOut(const std::wstring& text, wchar_t* buffer, int length);

    // The text becomes the head paragraph's text and the extent 0 × 0; a list without a
    // head paragraph is initialised first from the topic's map. False when there is no
    // map to initialise it from or the text cannot be inserted.
    bool _SetShownText(const std::wstring& text);
    // The list's head paragraph and the kind's master, from the context.
    bool _InitList(CPlvRootNerveCtx* ctx);
    void _UpdateComponentSize();
    // The topic marked for layout, placement and size invalid.
    void _InvalidateLayout();
    // The sheet a document block reads for; null outside a document run.
    static IPlvSheetMap* _ReadingSheet(CKwzDataBlock& block);
    static IPlvSheetMap* _ReadingSheet(CKwzXMLBlock& block);

    CKwzSize m_extent{PLVSIGNTEXT_SIZE, PLVSIGNTEXT_SIZE};
    CPlvSomaTextList m_list;

private:
    // The copy's extent and text; false when the text cannot be copied.
    bool _CopyTextTo(CPlvRootNerveCtx* ctx, CPlvSignTextItem& copy);

    CPlvSomaDiagrams m_diagrams;
    PlvMappingDataArray m_mappingData;
};
