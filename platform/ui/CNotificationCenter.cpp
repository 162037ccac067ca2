/*
 * Delivers notifications synchronously to a list of shared observer records. Removal marks a
 * record before erasing it from the list, so a delivery still running over its own copy sees the
 * mark and passes the record by. The death of a context is noticed through its QPointer, and the
 * records it leaves are swept out at the next add, remove or post.
 */
#include "platform/ui/CNotificationCenter.h"

#include <algorithm>
#include <utility>

CNotificationCenter& CNotificationCenter::Default()
{
    static CNotificationCenter center;
    return center;
}

CNotificationCenter::ObserverId CNotificationCenter::AddObserver(QObject* context, const QString& name,
                                                                 const void* object, Handler handler)
{
    DropDeadObservers();
    auto observer = std::make_shared<Observer>();
    observer->id = ++m_lastId;
    // Remembers that a context was given, since the QPointer reads null both for no context and
    // for a destroyed one.
    observer->bound = context != nullptr;
    observer->context = context;
    observer->name = name;
    observer->object = object;
    observer->handler = std::move(handler);
    m_observers.push_back(std::move(observer));
    return m_lastId;
}

void CNotificationCenter::RemoveObserver(ObserverId id)
{
    for (auto& observer : m_observers)
        if (observer->id == id)
            observer->removed = true;
    DropDeadObservers();
}

void CNotificationCenter::RemoveObservers(const QObject* context)
{
    for (auto& observer : m_observers)
        if (observer->bound && observer->context == context)
            observer->removed = true;
    DropDeadObservers();
}

void CNotificationCenter::Post(const PlvNotification& notification)
{
    // The observers as they are now: a handler may add or remove observers, and post.
    const std::vector<std::shared_ptr<Observer>> observers = m_observers;
    // Liveness is tested just before each call, because an earlier handler may have removed this
    // observer or destroyed its context.
    for (const auto& observer : observers)
        if (IsLive(*observer) && Wants(*observer, notification))
            observer->handler(notification);
    DropDeadObservers();
}

void CNotificationCenter::Post(const QString& name, const void* object, const QVariantMap& userInfo)
{
    Post(PlvNotification{name, object, userInfo});
}

bool CNotificationCenter::Wants(const Observer& observer, const PlvNotification& notification)
{
    return (observer.name.isEmpty() || observer.name == notification.name) &&
           (observer.object == nullptr || observer.object == notification.object);
}

void CNotificationCenter::DropDeadObservers()
{
    std::erase_if(m_observers, [this](const std::shared_ptr<Observer>& observer) { return !IsLive(*observer); });
}
