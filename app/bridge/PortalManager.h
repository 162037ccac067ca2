// The router through which every window talks to the engine: events, fast calls, paints,
// commands and notify services go to the container (the application object), which
// carries them to the engine bridge. While the engine paints, a command is held instead
// of run inside the paint; only the last one held runs, after the paint.
#pragma once

#include <cstdint>
#include <map>
#include <optional>

#include "app/bridge/PortalMapObject.h"
#include "params/sets/CKwzParameterSet.h"

class CGraphicsContext;
class MindDataset;
class VavoDodEventHandlerDelegate;
class VavoDodFastPortalDelegate;

class PortalManager {
public:
    // The answer of a refused or held call, and of a call no one serves.
    static constexpr int64_t kAborted = 0x80004004;
    static constexpr int64_t kUnserved = 0x80004006;
    // The events a paint refuses.
    static constexpr uint64_t kRefusedWhilePainting[] = {0x100B0, 0x100C1};

    static PortalManager& defaultPortalManager();

    // Installs the rows of a table ended by id 0; rows without the notify bit are left out.
    void setPortalmap(const PORTAL_MAP_* rows);
    const std::map<uint64_t, PortalMapObject>& portals() const { return m_portals; }
    void setPortalContainer(VavoDodEventHandlerDelegate* events, VavoDodFastPortalDelegate* fast);
    VavoDodEventHandlerDelegate* eventContainer() const { return m_events; }
    VavoDodFastPortalDelegate* fastContainer() const { return m_fast; }
    bool isBusy() const { return m_busy; }

    static int64_t openEventPortal(uint64_t eventID, uint64_t windowID, void* wParam, void* lParam);
    static int64_t openNotifyPortal(uint64_t serviceID, MindDataset& dataset);
    static int64_t onFastCall(uint64_t fastID, uint64_t windowID, uint64_t param, void* pointer);
    static int64_t openPaintPortalWindowID(uint64_t windowID, CGraphicsContext* context);
    static int64_t openAxonPortal(uint64_t axonID, uint64_t windowID, uint64_t wParam, uint64_t lParam);
    // The command's parameter-set dialogue. Initialize and finalize pass through even
    // during a paint; an apply during a paint is held as a copy of the set, so what the
    // sender changes afterwards does not reach it, and answers kAborted. Adding an icon
    // marker during a paint is dropped, and so is the command held before it.
    static int64_t openAxonOnInitialize(uint64_t axonID, uint64_t windowID, CKwzParameterSet& paramSet);
    static int64_t openAxonOnApply(uint64_t axonID, uint64_t windowID, const CKwzParameterSet& paramSet);
    static int64_t openAxonOnFinalize(uint64_t axonID, uint64_t windowID, CKwzParameterSet paramSet);

private:
    enum class Held { Command, ParameterSetApply };
    struct CachedAxon {
        Held type = Held::Command;
        uint64_t axonID = 0;
        uint64_t windowID = 0;
        uint64_t wParam = 0;
        uint64_t lParam = 0;
        CKwzParameterSet paramSet;
    };

    void QueueReplay();
    void Replay();

    std::map<uint64_t, PortalMapObject> m_portals;
    VavoDodEventHandlerDelegate* m_events = nullptr;
    VavoDodFastPortalDelegate* m_fast = nullptr;
    bool m_busy = false;
    std::optional<CachedAxon> m_cachedAxonInfo;
};
