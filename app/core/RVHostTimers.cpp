#include "app/core/RVHostTimers.h"

#include <algorithm>
#include <chrono>
#include <climits>
#include <cmath>
#include <iterator>

#include "app/bridge/PortalManager.h"
#include "engine/shell/FrameApiDispatcher.h"
#include "engine/shell/host/PlvFastCall.h"

void RVHostTimers::createTimer(uint64_t windowID, const PLVTIMERRECORD& record)
{
    if (record.enable == 0) {
        if (windowID == 0)
            RemoveUid(record.uid);
        else
            m_timers.erase({windowID, record.uid});
        return;
    }
    // The engine's interval is taken in single precision, as the engine computes it. A
    // timer fires at most once a millisecond: at 0 it would call the engine on every pass
    // of the event loop. The platform timer holds an int, which a longer interval would
    // wrap round.
    const double seconds = static_cast<double>(static_cast<float>(record.interval) / 1000.0f);
    const long long milliseconds = std::clamp<long long>(std::llround(seconds * 1000.0), 1, INT_MAX);
    auto timer = std::make_unique<QTimer>();
    timer->setInterval(std::chrono::milliseconds(milliseconds));
    const uint32_t uid = record.uid;
    QObject::connect(timer.get(), &QTimer::timeout, [windowID, uid] { onTimerEvent(windowID, uid); });
    timer->start();
    m_timers[{windowID, uid}] = std::move(timer);
}

int RVHostTimers::interval(uint64_t windowID, uint32_t uid) const
{
    const auto found = m_timers.find({windowID, uid});
    return found != m_timers.end() ? found->second->interval() : 0;
}

void RVHostTimers::stopWindow(uint64_t windowID)
{
    std::erase_if(m_timers, [windowID](const auto& entry) { return entry.first.first == windowID; });
}

void RVHostTimers::RemoveUid(uint32_t uid)
{
    std::erase_if(m_timers, [uid](const auto& entry) { return entry.first.second == uid; });
}

void RVHostTimers::onTimerEvent(uint64_t windowID, uint32_t uid)
{
    PortalManager::onFastCall(PLVFAST_TIMER, windowID, uid, nullptr);
}
