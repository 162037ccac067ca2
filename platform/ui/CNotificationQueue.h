// Notifications posted when the application is idle: each is held until control returns
// to the event loop, then posted through the centre. A notification whose name and object
// are already waiting is dropped, so a burst of changes makes one refresh; the waiting one
// keeps what it carries. Another object's notification of the name still waits: its
// observers (another window's panels) are not those of the waiting one.
#pragma once

#include <QTimer>
#include <vector>

#include "platform/ui/PlvNotification.h"

class CNotificationCenter;

class CNotificationQueue {
public:
    explicit CNotificationQueue(CNotificationCenter& center);
    CNotificationQueue(const CNotificationQueue&) = delete;
    CNotificationQueue& operator=(const CNotificationQueue&) = delete;

    // Needs the main thread's event loop to post. A notification enqueued while the
    // waiting ones are posted waits for the next idle moment.
    void EnqueueWhenIdle(const PlvNotification& notification);
    bool IsWaiting(const QString& name, const void* object) const;

private:
    void PostWaiting();

    CNotificationCenter& m_center;
    std::vector<PlvNotification> m_waiting;
    QTimer m_idle;
};
