// What every property handler of an editing controller keeps: its controller, the
// cached parameter set the user interface reads, the flag byte (the operation of the
// walk in progress, the stale and changed marks), the count of the read in progress and
// the preview bus of its snapshots; and the steps the handlers share: an applying walk
// as one undo group, the end of a snapshot walk and of a preview, the pause test, undo
// recording held off, and the sheet's modified state put back.
#pragma once

#include <cstdint>
#include <functional>

#include "engine/edit/CPlvPreviewbus.h"
#include "params/sets/CKwzParameterSet.h"

class CPlvMarker;
class IPlvUndoManager;

// Flag byte: the operation code in bits 0-3, then the two marks.
inline constexpr uint8_t PLVHANDLER_OPMASK = 0x0F;
inline constexpr uint8_t PLVHANDLER_STALE = 0x10;
inline constexpr uint8_t PLVHANDLER_CHANGED = 0x20;

class CPlvShapeHandlerState {
public:
    // Stale and not changed; an empty bus of records of the length.
    CPlvShapeHandlerState(CPlvMarker* marker, uint32_t itemLength, CPlvPreviewbus::PLVPREVIEWRELEASE release)
        : m_marker(marker), m_bus(itemLength, release)
    {
    }

    CPlvMarker* _GetMarker() const { return m_marker; }
    CPlvPreviewbus& _GetPreviewbus() { return m_bus; }
    uint8_t _GetFlags() const { return m_flags; }
    uint32_t _GetOp() const { return m_flags & PLVHANDLER_OPMASK; }
    void _SetOp(uint32_t op)
    {
        m_flags = static_cast<uint8_t>((m_flags & ~PLVHANDLER_OPMASK) | (op & PLVHANDLER_OPMASK));
    }
    bool _IsStale() const { return (m_flags & PLVHANDLER_STALE) != 0; }
    void _SetStale() { m_flags |= PLVHANDLER_STALE; }
    bool _IsChanged() const { return (m_flags & PLVHANDLER_CHANGED) != 0; }
    void _ClearChanged() { m_flags = static_cast<uint8_t>(m_flags & ~PLVHANDLER_CHANGED); }

protected:
    // The cached set, made of the set type on first use; null when it cannot be made.
    IKwzParameterSet* _EnsureSet(uint32_t setType);
    void _ClearStale() { m_flags = static_cast<uint8_t>(m_flags & ~PLVHANDLER_STALE); }
    // Live preview is not paused on the controller.
    bool _CanPreview() const;
    // The walk of an applying change as one undo group, opened with the selection
    // recorded when asked; false when the group cannot be opened.
    bool _WalkRecorded(bool recordSelection, const std::function<bool()>& walk);
    // Ends a snapshot walk. A record the bus could not hold (m_storeFailed) would leave
    // what it holds unrestorable, so the bus keeps nothing rather than a part (false);
    // otherwise the canvas shows the preview from now on.
    bool _EndSnapshot();
    // Ends a preview: gives each record of the snapshot to restore when asked, with the
    // sheet's modified state kept, and empties the bus; a read taken while the preview
    // stood is stale then. False without a snapshot or while previews are paused.
    bool _EndPreview(bool restore, const std::function<void(const void* record)>& restoreRecord);

    // Holds the controller's undo recording off for its life (nothing without an undo
    // manager).
    class SuspendUndo {
    public:
        explicit SuspendUndo(CPlvMarker* marker);
        ~SuspendUndo();
        SuspendUndo(const SuspendUndo&) = delete;
        SuspendUndo& operator=(const SuspendUndo&) = delete;

    private:
        IPlvUndoManager* m_undo;
    };
    // Puts the sheet's and the book's modified state back at the end of its life.
    class KeepModified {
    public:
        explicit KeepModified(CPlvMarker* marker);
        ~KeepModified();
        KeepModified(const KeepModified&) = delete;
        KeepModified& operator=(const KeepModified&) = delete;

    private:
        CPlvMarker* m_marker;
        signed char m_modified = 0;
        int m_state = 0;
    };

    CPlvMarker* m_marker;
    CKwzParameterSet m_set;
    uint8_t m_flags = PLVHANDLER_STALE;
    int32_t m_count = 0;
    CPlvPreviewbus m_bus;
    // A snapshot record the bus could not hold.
    bool m_storeFailed = false;
};
