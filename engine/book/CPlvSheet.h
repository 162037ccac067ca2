// One sheet of a book, as far as its map needs it: its book, the sheet's id, its
// modified state, its page setup and its views.
#pragma once

#include <cstdint>

#include "engine/styles/CPlvPageDef.h"

class CPlvBook;
class IPlvViewContainer;

class CPlvSheet {
public:
    // Every sheet takes the next id of the engine's sheet counter, the first being 1.
    CPlvSheet() : m_sheetID(++s_sheetCounter) {}
    CPlvSheet(const CPlvSheet&) = delete;
    CPlvSheet& operator=(const CPlvSheet&) = delete;

    // The book that holds the sheet; null until a book adds it.
    CPlvBook* _GetBook() const { return m_book; }

    uint32_t _GetSheetID() const { return m_sheetID; }

    // The two-bit modified state; any non-zero state counts as modified.
    bool _IsModified() const { return m_modified != 0; }
    uint32_t _GetModifiedFlag() const { return m_modified; }
    void _SetModifiedFlag(uint32_t state) { m_modified = state & 0x3; }

    CPlvPageDef& _GetPageDef() { return m_pageDef; }
    const CPlvPageDef& _GetPageDef() const { return m_pageDef; }

    // The sheet's view container, null when it has none.
    IPlvViewContainer* _GetViewContainer() const { return m_viewContainer; }
    void _SetViewContainer(IPlvViewContainer* container) { m_viewContainer = container; }

private:
    // Only the book that adds or removes the sheet sets it.
    friend class CPlvBook;

    inline static uint32_t s_sheetCounter = 0;

    CPlvBook* m_book = nullptr;
    uint32_t m_sheetID;
    uint32_t m_modified = 0;
    CPlvPageDef m_pageDef;
    IPlvViewContainer* m_viewContainer = nullptr;
};
