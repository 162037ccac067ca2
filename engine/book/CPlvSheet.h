// One sheet of a book, as far as its map needs it: its book, the sheet's id, its
// modified state, its page setup, its views, which item kinds it shows, its map master
// and the list its notes are paginated in.
#pragma once

#include <cstdint>
#include <memory>
#include <utility>

#include "engine/styles/CPlvPageDef.h"
#include "foundation/KwzTypes.h"

class CPlvBook;
class CPlvNoteBundleList;
class IPlvMapMasterManager;
class IPlvMarker;
class IPlvSignManager;
class IPlvViewContainer;
class IPlvWorkingView;

// Bits of the show/hide word: bit k hides the items whose control id ends in the
// character '0' + k; bit 31 hides boundaries.
inline constexpr uint32_t PLVSHEET_HIDE_PICTURES = 1u << 2;
inline constexpr uint32_t PLVSHEET_HIDE_ICONMARKERS = 1u << 3;
inline constexpr uint32_t PLVSHEET_HIDE_TEXTMARKERS = 1u << 4;
inline constexpr uint32_t PLVSHEET_HIDE_RESOURCES = 1u << 5;
inline constexpr uint32_t PLVSHEET_HIDE_NOTES = 1u << 10;

// Sheet flags: the links of the sheet's map are stale.
inline constexpr uint32_t PLVSHEET_FLAG_LINKS = 0x4;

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

    // The view whose settings place what is pasted, null without one.
    IPlvWorkingView* _GetWorkingView() const { return m_workingView; }
    void _SetWorkingView(IPlvWorkingView* view) { m_workingView = view; }

    // The 32-bit show/hide word.
    uint32_t _GetShowHideFlag() const { return m_showHide; }
    void _SetShowHideFlag(uint32_t flags) { m_showHide = flags; }

    // A comment of the sheet's map changed since the comments were last listed.
    bool _IsDirtyComment() const { return m_dirtyComment; }
    void _SetDirtyComment(bool dirty) { m_dirtyComment = dirty; }

    // The sheet's map master manager; null until the sheet has one.
    IPlvMapMasterManager* _GetMapMasterManager() const { return m_masters; }
    void _SetMapMasterManager(IPlvMapMasterManager* masters) { m_masters = masters; }

    // The sheet's sign catalogue; null until the sheet has one.
    IPlvSignManager* _GetSignManager() const { return m_signs; }
    void _SetSignManager(IPlvSignManager* signs) { m_signs = signs; }

    // The sheet's editing controller (that of its current view, else the first bound to
    // its map); null when it has none.
    IPlvMarker* _GetMarker() const { return m_marker; }
    void _SetMarker(IPlvMarker* marker) { m_marker = marker; }

    // The list in which the notes of the sheet are paginated for the note editor; null
    // until the map gives the sheet one (PlvGetNoteBundleList).
    CPlvNoteBundleList* _GetNoteBundleList() const { return m_noteBundles.get(); }
    void _SetNoteBundleList(std::shared_ptr<CPlvNoteBundleList> list) { m_noteBundles = std::move(list); }

    // The sheet's flags (PLVSHEET_FLAG_*) and its identity, by which in-document links
    // name it.
    uint32_t _GetSheetFlags() const { return m_sheetFlags; }
    void _SetSheetFlags(uint32_t flags) { m_sheetFlags = flags; }
    const _GUID& _GetSheetUUID() const { return m_sheetUUID; }
    void _SetSheetUUID(const _GUID& guid) { m_sheetUUID = guid; }

private:
    // Only the book that adds or removes the sheet sets it.
    friend class CPlvBook;

    inline static uint32_t s_sheetCounter = 0;

    CPlvBook* m_book = nullptr;
    uint32_t m_sheetID;
    uint32_t m_modified = 0;
    CPlvPageDef m_pageDef;
    IPlvViewContainer* m_viewContainer = nullptr;
    IPlvWorkingView* m_workingView = nullptr;
    uint32_t m_showHide = 0;
    bool m_dirtyComment = false;
    IPlvMapMasterManager* m_masters = nullptr;
    IPlvSignManager* m_signs = nullptr;
    IPlvMarker* m_marker = nullptr;
    // Shared so that the sheet can hold a list whose class lives above it.
    std::shared_ptr<CPlvNoteBundleList> m_noteBundles;
    uint32_t m_sheetFlags = 0;
    _GUID m_sheetUUID{};
};
