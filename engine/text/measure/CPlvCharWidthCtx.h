// The advance cache of one paragraph, kept by the formatter while it breaks lines: the
// advance of every cell from a start index on, measured on demand in groups of cells of
// one character shape. A control character has an advance of 0 in each of its cells.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/text/char/PlvShapeTbls.h"

class CKwzPara;
class IKwzCharShape;
class IKwzFontList;
class IPresentContext;

class CPlvCharWidthCtx {
public:
    // Aimed at a paragraph position with no advances, no shape table and no font list.
    // The context stays the caller's.
    CPlvCharWidthCtx(IPresentContext* context, CKwzPara* para, uint32_t start, uint8_t direction);
    CPlvCharWidthCtx(const CPlvCharWidthCtx&) = delete;
    CPlvCharWidthCtx& operator=(const CPlvCharWidthCtx&) = delete;
    // Frees a measuring context the cache made itself.
    ~CPlvCharWidthCtx();

    // Aims the cache at a paragraph position. With the same context and paragraph the
    // advances from the new start on are kept; otherwise the cache starts empty.
    void _Set(IKwzShapeTbl<IKwzCharShape>* shapeTbl, IKwzFontList* fontList, IPresentContext* context, CKwzPara* para,
              uint32_t start, uint8_t direction);
    // The advance of the cell at index, measuring as far as needed; 0 when it cannot be
    // measured or lies before the start.
    int32_t _GetWidth(uint32_t index);
    // The cached advance of a cell and its address; the cell must be cached.
    int32_t _GetItem(uint32_t index) const { return m_advances[index - m_nStart]; }
    int32_t* _GetBuf(uint32_t index) { return &m_advances[index - m_nStart]; }
    int32_t _GetCount() const { return static_cast<int32_t>(m_advances.size()); }
    uint32_t _GetStart() const { return m_nStart; }

    // The context, after making a measuring context when there is none; null when none
    // can be made.
    IPresentContext* _GetPresentContext();
    bool _IsPresentContextSame(const IPresentContext* context) const { return context == m_pContext; }
    // Takes the caller's context (the cache's own measuring context is freed first).
    void _SetPresentContext(IPresentContext* context);
    void _ReleasePresentContext();
    // Empties the cache, lets go of the context and forgets the paragraph.
    void _Clear();

private:
    // Measures cells up to index; false when a measurement fails.
    bool _Fill(uint32_t index);
    // Measures count cells of one shape from first; on failure the cache is cut back to
    // first.
    bool _MeasureGroup(uint32_t first, uint32_t count, uint32_t shapeId);
    // Makes the cache hold advances up to (not including) cell end; false, last error 2,
    // when memory runs out.
    bool _Grow(uint32_t end);
    bool _PreparePresentContext();

    IPresentContext* m_pContext;
    // Whether m_pContext is a measuring context the cache made (and so frees).
    bool m_bOwnContext = false;
    CKwzPara* m_pPara;
    uint32_t m_nStart;
    std::vector<int32_t> m_advances;
    uint8_t m_nDirection;
    IKwzShapeTbl<IKwzCharShape>* m_pShapeTbl = nullptr;
    IKwzFontList* m_pFontList = nullptr;
};
