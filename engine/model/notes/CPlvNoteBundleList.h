// The page container in which the notes of a sheet are laid out one after another for
// the note editor: a text list whose own paragraphs stay empty and whose pages (column
// descriptors) carry, per column layout, the notes placed there. The pages take their
// size from the list's own page setup.
#pragma once

#include <cstdint>

#include "engine/model/geometry/CPlvPageDef.h"
#include "engine/model/notes/CPlvNoteBundleArea.h"
#include "engine/text/coldef/CPlvColDes2.h"
#include "engine/text/list/CPlvScMpList.h"

// Kind bits of the bundle list: a paginated note bundle of a top-level list.
inline constexpr uint32_t PLVLISTABLE_NOTEBUNDLELIST = 0x92;
// The most characters of the list's display name a caller receives.
inline constexpr uint32_t PLVNOTEBUNDLE_MAX_DESC = 1024;

class IPlvSheetMap;

using CPlvNoteBundleColDes = CPlvColDes2<PLVCOLLO3>;

class CPlvNoteBundleList : public CPlvScMpList<CPlvNoteBundleColDes> {
public:
    uint32_t _GetListAbleMask() const override { return PLVLISTABLE_NOTEBUNDLELIST; }
    // Every paragraph of the bundle uses the shared default column definition.
    CPlvColDef* _GetColDef(CKwzPara* para) override;
    // The content size and margins of the list's page setup.
    bool _GetPaperInfo(int32_t page, int32_t* width, int32_t* height, int32_t* margins) override;
    // "Note Edit", cut to the capacity (at most PLVNOTEBUNDLE_MAX_DESC characters) and
    // terminated.
    void _GetUserDesc(wchar_t* buffer, uint32_t capacity) override;

    // Empties the list when its sheet is cleared: one empty head paragraph (when it had
    // one), no owner, no pages.
    void _Reset(CPlvRootNerveCtx* ctx);
    // Empties a paragraph down to its leading column groups and its end mark, with the
    // default shapes.
    void _ResetPara(CKwzPara* para) { _EmptyPara(para); }

    CPlvPageDef& _GetPageDef() { return m_pageDef; }

private:
    CPlvPageDef m_pageDef;
};

// The sheet's note bundle list, made on the first request; null without a sheet or
// (last error 2) when it cannot be made.
CPlvNoteBundleList* PlvGetNoteBundleList(IPlvSheetMap* sheet);
