/*
 * Collects notifications in a list and posts them from a single-shot timer once control is back in
 * the event loop. Name and object together decide whether a notification repeats a waiting one.
 */
#include "platform/ui/CNotificationQueue.h"

#include <algorithm>
#include <utility>

#include "platform/ui/CNotificationCenter.h"

CNotificationQueue::CNotificationQueue(CNotificationCenter& center) : m_center(center)
{
    // A timer of no interval fires on the event loop's next pass.
    m_idle.setSingleShot(true);
    m_idle.setInterval(0);
    QObject::connect(&m_idle, &QTimer::timeout, &m_idle, [this] { PostWaiting(); });
}

void CNotificationQueue::EnqueueWhenIdle(const PlvNotification& notification)
{
    if (IsWaiting(notification.name, notification.object))
        return;
    m_waiting.push_back(notification);
    m_idle.start();
}

bool CNotificationQueue::IsWaiting(const QString& name, const void* object) const
{
    return std::any_of(m_waiting.begin(), m_waiting.end(), [&name, object](const PlvNotification& waiting) {
        return waiting.name == name && waiting.object == object;
    });
}

void CNotificationQueue::PostWaiting()
{
    // The list is emptied before posting, so a handler can enqueue the same name and object again:
    // it joins a new list and restarts the timer.
    const std::vector<PlvNotification> posting = std::exchange(m_waiting, {});
    for (const PlvNotification& notification : posting)
        m_center.Post(notification);
}
