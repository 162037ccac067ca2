// The engine's timers: each window asks for repeating timers by uid, and each firing
// hands the uid back to the engine for that window. Timers are kept per window and uid,
// so two windows using one uid keep their own, and a window's timers stop with it.
#pragma once

#include <QTimer>
#include <cstdint>
#include <map>
#include <memory>
#include <utility>

struct PLVTIMERRECORD;

class RVHostTimers {
public:
    // Starts, replaces or removes the timer the record names. A removal from window 0
    // removes the uid's timers of every window.
    void createTimer(uint64_t windowID, const PLVTIMERRECORD& record);
    // Stops every timer of the window.
    void stopWindow(uint64_t windowID);
    size_t count() const { return m_timers.size(); }
    bool hasTimer(uint64_t windowID, uint32_t uid) const { return m_timers.contains({windowID, uid}); }
    // The timer's interval in milliseconds; 0 when there is none.
    int interval(uint64_t windowID, uint32_t uid) const;

private:
    using Key = std::pair<uint64_t, uint32_t>;

    static void onTimerEvent(uint64_t windowID, uint32_t uid);
    void RemoveUid(uint32_t uid);

    std::map<Key, std::unique_ptr<QTimer>> m_timers;
};
