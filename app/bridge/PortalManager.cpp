/*
 * Forwards window calls to two container interfaces through one shared manager, and answers with a
 * fixed code when no container is installed. Notify services are first looked up by id in the
 * installed map, which gives the operation name to perform. A paint raises a busy flag around the
 * container's call; commands and applies arriving meanwhile go into a single slot and answer
 * kAborted. When the paint ends with the slot filled, a replay is queued on the event loop and
 * sends the held call through the same entry points again. The map and the container have to be
 * installed before notify services can be reached.
 */
#include "app/bridge/PortalManager.h"

#include <QCoreApplication>
#include <QMetaObject>

#include "app/bridge/MindDataset.h"
#include "app/bridge/VavoDodEventHandlerDelegate.h"
#include "app/bridge/VavoDodFastPortalDelegate.h"
#include "params/axon/PlvAxonIDs.h"

namespace {

// An id such as 0x22007 has this bit and is kept in the map; 0x100B0 lacks it and is skipped.
constexpr uint64_t kNotifyBit = 0x20000;
constexpr uint64_t kPaintPortal = 0x1200F2;

}  // namespace

PortalManager& PortalManager::defaultPortalManager()
{
    static PortalManager manager;
    return manager;
}

void PortalManager::setPortalmap(const PORTAL_MAP_* rows)
{
    // Built aside and then moved in, so the new table replaces the old one whole. Of two rows with
    // the same id the later wins, and a null table leaves the map empty.
    std::map<uint64_t, PortalMapObject> portals;
    for (const PORTAL_MAP_* row = rows; row != nullptr && row->id != 0; ++row) {
        if ((row->id & kNotifyBit) != 0)
            portals[row->id] = PortalMapObject{row->id, row->operation != nullptr ? row->operation : ""};
    }
    m_portals = std::move(portals);
}

void PortalManager::setPortalContainer(VavoDodEventHandlerDelegate* events, VavoDodFastPortalDelegate* fast)
{
    // The manager keeps bare pointers and deletes neither; the container must outlive its use here
    // or be replaced by null first.
    m_events = events;
    m_fast = fast;
}

int64_t PortalManager::openEventPortal(uint64_t eventID, uint64_t windowID, void* wParam, void* lParam)
{
    PortalManager& self = defaultPortalManager();
    if (self.m_busy) {
        // These events are dropped, not held for later; other events still pass during a paint.
        for (uint64_t refused : kRefusedWhilePainting)
            if (eventID == refused)
                return kAborted;
    }
    return self.m_events != nullptr ? self.m_events->onEventHandler(eventID, windowID, wParam, lParam) : kUnserved;
}

int64_t PortalManager::openNotifyPortal(uint64_t serviceID, MindDataset& dataset)
{
    PortalManager& self = defaultPortalManager();
    const auto found = self.m_portals.find(serviceID);
    // A row installed without an operation name has an empty action and counts as unserved, just
    // like an unknown id.
    if (found == self.m_portals.end() || found->second.action.empty() || self.m_events == nullptr)
        return kUnserved;
    const char* operation = found->second.action.c_str();
    if (!self.m_events->respondsToOperation(operation))
        return kUnserved;
    return self.m_events->performOperation(operation, found->second.portalId, dataset);
}

int64_t PortalManager::onFastCall(uint64_t fastID, uint64_t windowID, uint64_t param, void* pointer)
{
    PortalManager& self = defaultPortalManager();
    // With no container the answer is 0, which reads as success, unlike the failure code of the
    // other entries.
    return self.m_fast != nullptr ? self.m_fast->onFastPortal(fastID, windowID, param, pointer) : 0;
}

int64_t PortalManager::openPaintPortalWindowID(uint64_t windowID, CGraphicsContext* context)
{
    PortalManager& self = defaultPortalManager();
    // The flag must be up before the container paints, since it is what makes commands sent from
    // inside the paint wait.
    self.m_busy = true;
    const int64_t result = self.m_fast != nullptr ? self.m_fast->onPaint(kPaintPortal, windowID, context) : kUnserved;
    self.m_busy = false;
    if (self.m_cachedAxonInfo)
        self.QueueReplay();
    return result;
}

int64_t PortalManager::openAxonPortal(uint64_t axonID, uint64_t windowID, uint64_t wParam, uint64_t lParam)
{
    PortalManager& self = defaultPortalManager();
    if (self.m_busy) {
        // Overwrites whatever was held. The two parameters are kept as plain numbers, so anything
        // they point to must still exist when the replay runs.
        self.m_cachedAxonInfo = CachedAxon{Held::Command, axonID, windowID, wParam, lParam, {}};
        return kAborted;
    }
    if (self.m_events == nullptr)
        return kUnserved;
    return self.m_events->onAxonHandler(axonID, windowID, reinterpret_cast<void*>(static_cast<uintptr_t>(wParam)),
                                        reinterpret_cast<void*>(static_cast<uintptr_t>(lParam)));
}

int64_t PortalManager::openAxonOnInitialize(uint64_t axonID, uint64_t windowID, CKwzParameterSet& paramSet)
{
    PortalManager& self = defaultPortalManager();
    return self.m_events != nullptr ? self.m_events->onAxonOnInitialize(axonID, windowID, paramSet) : kUnserved;
}

int64_t PortalManager::openAxonOnApply(uint64_t axonID, uint64_t windowID, const CKwzParameterSet& paramSet)
{
    PortalManager& self = defaultPortalManager();
    if (self.m_busy) {
        // Cleared before the checks below, so an apply that ends up not being held still discards
        // the earlier command.
        self.m_cachedAxonInfo.reset();
        if (axonID == PLVAXON_ADD_ICON_MARKER)
            return kAborted;
        CKwzParameterSet copy;
        // A set that cannot be copied cannot be held; the apply is lost as a refused one.
        if (paramSet.IsEmpty() || !paramSet.Clone(copy))
            return kAborted;
        self.m_cachedAxonInfo = CachedAxon{Held::ParameterSetApply, axonID, windowID, 0, 0, copy};
        return kAborted;
    }
    return self.m_events != nullptr ? self.m_events->onAxonOnApply(axonID, windowID, paramSet) : kUnserved;
}

int64_t PortalManager::openAxonOnFinalize(uint64_t axonID, uint64_t windowID, CKwzParameterSet paramSet)
{
    PortalManager& self = defaultPortalManager();
    return self.m_events != nullptr ? self.m_events->onAxonOnFinalize(axonID, windowID, std::move(paramSet))
                                    : kUnserved;
}

// The replay runs after the paint's call, and the drawing pass that made it, returned.
void PortalManager::QueueReplay()
{
    // The application object as context makes the call run in its thread's event loop. Capturing
    // this is fine because the manager is a static that lives until the process ends.
    QMetaObject::invokeMethod(
        QCoreApplication::instance(), [this] { Replay(); }, Qt::QueuedConnection);
}

// Reads what is held when it runs: a later paint may have replaced it, and a second
// queued replay then finds nothing.
void PortalManager::Replay()
{
    if (!m_cachedAxonInfo)
        return;
    // Taken out and the slot emptied before the call: if a paint is running again, the call
    // refills the slot, and a later reset would wipe it.
    const CachedAxon held = std::move(*m_cachedAxonInfo);
    m_cachedAxonInfo.reset();
    if (held.type == Held::ParameterSetApply)
        openAxonOnApply(held.axonID, held.windowID, held.paramSet);
    else
        openAxonPortal(held.axonID, held.windowID, held.wParam, held.lParam);
}
