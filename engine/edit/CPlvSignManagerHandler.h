// The sign manager handler of one editing controller: changes the sign manager of the
// controller's sheet, through a recorded undo item when the sheet records undo steps,
// and tells the topics when a text they show changed.
#pragma once

#include <cstdint>

#include "engine/edit/IPlvSignManagerHandler.h"
#include "engine/styles/signs/CPlvSignManager.h"

class IPlvMarker;
class IPlvUndoItem;
class IPlvUndoManager;

class CPlvSignManagerHandler : public IPlvSignManagerHandler {
public:
    // The controller owns the handler and outlives it.
    explicit CPlvSignManagerHandler(IPlvMarker* marker) : m_marker(marker) {}
    CPlvSignManagerHandler(const CPlvSignManagerHandler&) = delete;
    CPlvSignManagerHandler& operator=(const CPlvSignManagerHandler&) = delete;
    ~CPlvSignManagerHandler() override = default;

    PRESULT QueryInterface(const _GUID& iid, void** object) override;
    uint64_t AddRef() override { return 1; }
    uint64_t Release() override { return 1; }
    CPlvSignManager* GetSignManager() override;
    CPlvSignGroup* InsertSignGroup(IKwzParameterSet* set) override;
    bool DeleteSignGroup(const _GUID& guid) override;
    CPlvSignItem* InsertSignItem(IPlvSignGroup* group, IKwzParameterSet* set) override;
    bool DeleteSignItem(CPlvSignGroup* group, const _GUID& guid) override;
    bool CopySignItem(IPlvSignGroup* group, IPlvSignItem* source) override;
    bool SetSignGroupProperty(CPlvSignGroup* group, IKwzParameterSet* set) override;
    bool SetSignItemProperty(CPlvSignItem* sign, IKwzParameterSet* set) override;

private:
    // The undo manager that records an edit of the kind the maker makes; null, so that
    // the edit is made unrecorded, without one or while no maker of the kind is
    // installed.
    template <class Item>
    IPlvUndoManager* RecordingUndo(Item* (*make)());
    // A new item of a kind, initialised by init, holding one reference; null when it
    // could not be made (last error 2) or initialised, after the sheet's whole undo
    // history was discarded.
    template <class Item, class Init>
    Item* NewUndoItem(IPlvUndoManager& undo, Item* (*make)(), Init init);
    // Hands the item to the undo manager; false when it was refused.
    static bool Record(IPlvUndoManager& undo, IPlvUndoItem* item);
    // Tells the topics of the controller's map that a sign text changed.
    void NotifySignChange(CPlvSignManager& manager, const _GUID& guid, int32_t kind);
    // Marks the catalogue to be written and the sheet changed, so that the map's window
    // asks before a close loses a group or sign the person made.
    void MarkChanged(CPlvSignManager& manager);

    IPlvMarker* m_marker;
};
