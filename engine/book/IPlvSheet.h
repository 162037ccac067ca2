// One sheet of a book: one map with everything that belongs to it alone (signs, saved
// queries, masters, page setup, theme colours, title, identity), its undo history and
// its views.
#pragma once

#include <cstdint>

#include "foundation/IUnknown.h"

class CPlvPowerQueryManager;
class CPlvSignManager;
class IKwzParameterSet;
class IPlvBook;
class IPlvEngine;
class IPlvMapView;
class IPlvMarker;
class IPlvPageDef;
class IPlvUndoManager;
class IPlvViewContainer;

// Entries of the host's own data (SetHostData).
inline constexpr int32_t PLVSHEET_HOSTDATA_COUNT = 8;

// Bits of the show/hide word: bit k hides the items whose control id ends in the
// character '0' + k; bit 31 hides boundaries.
inline constexpr uint32_t PLVSHEET_HIDE_PICTURES = 1u << 2;
inline constexpr uint32_t PLVSHEET_HIDE_ICONMARKERS = 1u << 3;
inline constexpr uint32_t PLVSHEET_HIDE_TEXTMARKERS = 1u << 4;
inline constexpr uint32_t PLVSHEET_HIDE_RESOURCES = 1u << 5;
inline constexpr uint32_t PLVSHEET_HIDE_NOTES = 1u << 10;

// Sheet flags: a protected sheet, where only text inside editable fields may change
// (caret moves, hit tests and the controller's read-only test honour it). No stored form
// of a book carries it: it is set through SetSheetFlags and travels with a copied sheet.
inline constexpr uint32_t PLVSHEET_FLAG_PROTECTED = 0x4;
// Set by the editing controller and inline shape objects.
inline constexpr uint32_t PLVSHEET_FLAG_EDITED = 0x1000;
// Set by the document reader, taken by the step after an open.
inline constexpr uint32_t PLVSHEET_FLAG_LOADED = 0x4000;

class IPlvSheet : public IUnknown {
public:
    virtual IPlvBook* GetBook() = 0;
    // Unchanged and its map empty.
    virtual bool IsEmpty() = 0;
    virtual bool IsEmptyMap() = 0;
    // The two-bit modified state.
    virtual int8_t IsModified() = 0;
    // A state other than 0 marks the book changed too.
    virtual void SetModified(int8_t state) = 0;
    virtual const wchar_t* GetTitle() = 0;
    // With makeUnique the title gets a number that no other sheet of the book has.
    virtual bool SetTitle(const wchar_t* title, uint8_t makeUnique) = 0;
    virtual IPlvEngine* GetEngine() = 0;
    // Empties the map and what belongs to it; title, identity and views stay.
    virtual void Clear() = 0;
    virtual bool RefreshViews() = 0;
    // The sheet's id from the engine's sheet counter.
    virtual uint32_t GetSheetID() = 0;
    virtual _GUID GetSheetUUID() = 0;
    // Stores the show/hide word and brings the map up to date with the change.
    virtual void SetShowHideFlag(uint32_t flags) = 0;
    virtual uint32_t GetShowHideFlag() = 0;
    // Every bit of the mask is set.
    virtual bool IsShowHideFlag(uint32_t mask) = 0;
    // A new editing controller of the sheet without a view, holding one reference;
    // null when none can be made.
    virtual IPlvMarker* CreateMarker() = 0;
    virtual IPlvViewContainer* GetViewContainer() = 0;
    // Releases the view with the id (-1: every view).
    virtual void DeleteView(int32_t viewID) = 0;
    // Entries 0 to 7; other indexes are ignored.
    virtual void SetHostData(int32_t index, void* data) = 0;
    virtual void* GetHostData(int32_t index) = 0;
    // The sheet's undo manager; null when it has none.
    virtual IPlvUndoManager* GetUndoManager() = 0;
    // The sheet's set (no reference added).
    virtual IKwzParameterSet* GetParameterSet() = 0;
    // Merges the set into the sheet's and marks the sheet changed.
    virtual bool SetParameterSet(IKwzParameterSet* set) = 0;
    // Every view re-initialises its caret and layout; answers the engine's update.
    virtual bool ResetViews() = 0;
    virtual IPlvMarker* GetActiveMarker() = 0;
    virtual IPlvMarker* GetMarker() = 0;
    // Removes the range tags of the kind (128 and up; lower kinds answer false) from every
    // paragraph of the map; true when one was removed.
    virtual bool RemoveRangeTags(uint32_t kind) = 0;
    virtual void Reserved() = 0;
    virtual uint16_t GetSheetFlags() = 0;
    virtual void SetSheetFlags(uint16_t flags) = 0;
    // The sheet's sign manager, which the sheet holds by value.
    virtual CPlvSignManager* GetSignManager() = 0;
    virtual CPlvPowerQueryManager* GetPowerQueryManager() = 0;
    // The first working view of the type.
    virtual IPlvMapView* GetWorkingView(uint32_t viewType) = 0;
    // This sheet becomes the active one of its book.
    virtual void SetActive() = 0;
    virtual uint8_t IsActive() = 0;
    virtual void SetExtraFlag(uint8_t flag) = 0;
    virtual uint8_t GetExtraFlag() = 0;
    // The map needs layout again.
    virtual bool InvalidateMap() = 0;
    virtual bool IsDirtyComment() = 0;
    virtual void SetDirtyComment(bool dirty) = 0;
    virtual bool IsModifiedComment() = 0;
    virtual void SetModifiedComment(bool modified) = 0;
    // Takes the flags, theme colour, background, signs and map of the engine's sheet with
    // the id; false for an unknown id, the sheet's own id or a failed map copy.
    virtual bool CopyFrom(uint32_t sheetID) = 0;
    virtual IPlvPageDef* GetPageDef() = 0;

    virtual ~IPlvSheet() = default;
};
