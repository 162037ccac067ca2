// The host's ways into a running engine besides start and stop: the engine portal, which
// routes an id by its bits to the fast calls, the pointer events or the view portal; the
// command portal with its three-step dialogue over parameter sets as XML text. Every
// entry answers KWZ_E_ABORT, touching nothing, while no engine runs.
#pragma once

#include <cstdint>

#include "foundation/KwzTypes.h"

class IPlvMapView;

// A text crossing the flat interface: its characters and their count.
struct PLVTEXTRECORD {
    const wchar_t* text;
    int64_t length;
};

// Routing bits of engine-portal ids, tested in this order.
inline constexpr uint64_t PLV_PORTAL_FASTCALL = 0x80000;
inline constexpr uint64_t PLV_PORTAL_EVENT = 0x10000;
inline constexpr uint64_t PLV_PORTAL_VIEW = 0x20000;
// The pointer event that carries a path of points, and the most it may carry.
inline constexpr uint64_t PLV_EVENT_POINT_PATH = 0x100B2;
inline constexpr int64_t PLV_EVENT_MAX_POINTS = 4096;
// View portals.
inline constexpr uint64_t PLV_VIEWPORTAL_UPDATE = 0x200F1;
inline constexpr uint64_t PLV_VIEWPORTAL_PAINT = 0x1200F2;
inline constexpr uint64_t PLV_VIEWPORTAL_MOTION_RESET = 0x1200F3;
inline constexpr uint64_t PLV_VIEWPORTAL_INVALIDATE = 0x1200F5;
// The command the host runs itself, and the request that hands it over.
inline constexpr uint32_t PLV_AXON_HOST_ROUTED = 0xD059;
inline constexpr uint32_t PLV_FRAMEAPI_HOST_AXON = 0x4000A;

// The record of a host-routed command.
struct PLVHOSTAXON {
    uint32_t axonID;
    uint32_t windowID;
    int32_t result;
};

// The view of the host's window, found afresh in every sheet's views; null when none.
IPlvMapView* PlvFindViewByWindowID(int32_t windowID);

// The fast calls: KWZ_E_FAIL for an id no fast call serves.
PRESULT PlvFastCall(uint64_t id, uint64_t windowID, void* p, void* q);
// A pointer event of the window. points holds count pairs of 32-bit x and y for
// PLV_EVENT_POINT_PATH (count 1 to 4096, else KWZ_E_POINTER before anything is read),
// one pair for every other event.
PRESULT PlvEventPortal(uint64_t id, uint64_t windowID, const int32_t* points, int64_t count);
PRESULT PlvViewPortal(uint64_t id, uint64_t windowID, void* p, void* q);

extern "C" {
PRESULT PlvSendEnginePortal(uint64_t id, uint64_t windowID, void* p, void* q);
PRESULT PlvSendAxonPortal(uint32_t axonID, uint64_t windowID, void* p, void* q);
// The command's current parameter set as XML text, kept under *handle until the host
// releases it (PlvReleaseStringHandle). A text the store refuses is not handed out: the
// record's text is null and the answer KWZ_E_ABORT.
PRESULT PlvAxonPortalInitialize(uint32_t axonID, uint64_t windowID, PLVTEXTRECORD* text, uint32_t* handle);
// Runs the command with the set of the XML text; KWZ_E_ABORT, with nothing run, for a
// text that is no parameter set.
PRESULT PlvAxonPortalApply(uint32_t axonID, uint64_t windowID, const PLVTEXTRECORD* text);
PRESULT PlvAxonPortalFinalize(uint32_t axonID, uint64_t windowID);
}
