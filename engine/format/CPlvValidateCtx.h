// What a formatting run knows of the page and column it fills: the branch container and
// list it formats, the list's flags and options, the column definition of the current
// division and the geometry of the page and of the current column. Shape objects and
// captions read it through IPlvValidateCtx.
#pragma once

#include <cstdint>

#include "engine/format/IPlvValidateCtx.h"

class CKwzPara;
class CPlvColDef;
class CPlvColDefNode;
class CPlvColDes;
class CPlvDocOption;
class CPlvList;
class CPlvNerve;
struct PLVCOLLO;

class CPlvValidateCtx : public IPlvValidateCtx {
public:
    CPlvValidateCtx() = default;
    CPlvValidateCtx(const CPlvValidateCtx&) = delete;
    CPlvValidateCtx& operator=(const CPlvValidateCtx&) = delete;
    ~CPlvValidateCtx() override = default;

    // Binds the run to a branch container and a list, reading the list's flags, options
    // and text direction; without a list, flags 0 and no options.
    void _InitSession(CPlvNerve* nerve, CPlvList* list);
    // Binds the column definition of the paragraph's division (the shared default when
    // it has none) and answers its column count, held at the definition's limit.
    uint32_t _InitSection(CKwzPara* para);

    int32_t _GetPageWidth() const override { return m_pageWidth; }
    int32_t _GetPageHeight() const override { return m_pageHeight; }
    int32_t _GetPageMargin(int side) const override { return side >= 0 && side < 4 ? m_margins[side] : 0; }
    int32_t _GetColumnWidth() const override { return m_colWidth; }
    bool _GetIsVertText() const override { return m_vertText != 0; }
    int32_t _GetColBegin() const { return m_colBegin; }
    int32_t _GetColEnd() const { return m_colEnd; }
    // Sets the current column's edges (and its width from them).
    void _SetColumn(int32_t begin, int32_t end);
    uint16_t _GetListFlags() const { return m_listFlags; }
    bool _HasListFlag(uint16_t flag) const { return (m_listFlags & flag) != 0; }

    // ---- Binding -------------------------------------------------------------------------
    CPlvNerve* m_nerve = nullptr;
    CPlvList* m_list = nullptr;
    uint16_t m_listFlags = 0;
    uint8_t m_vertText = 0;
    CPlvDocOption* m_docOption = nullptr;

    // ---- Division --------------------------------------------------------------------------
    CPlvColDefNode* m_colDefNode = nullptr;
    CPlvColDef* m_colDef = nullptr;
    uint32_t m_colCount = 1;

    // ---- Page and column -------------------------------------------------------------------
    uint32_t m_pageIndex = 0;
    uint32_t m_divIndex = 0;
    uint32_t m_colIndex = 0;
    CPlvColDes* m_colDes = nullptr;
    PLVCOLLO* m_colLayout = nullptr;
    int32_t m_pageWidth = 0;
    int32_t m_pageHeight = 0;
    // Left, right, top, bottom.
    int32_t m_margins[4] = {};
    int32_t m_colBegin = 0;
    int32_t m_colEnd = 0;
    // Where the next column would begin.
    int32_t m_colNext = 0;
    int32_t m_colWidth = 0;
};
