// The application's notification centre: a notification posted by name reaches at once,
// in the order they were added, the observers of its name (or of every name) that watch
// its object (or every object). Everything runs on the main thread.
//
// An observer added for a context object goes with it: a window that is closed and
// deleted is never called again. An observer removed while a notification is delivered
// is not called for it; one added then is called only for later notifications.
#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariantMap>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/ui/PlvNotification.h"

class CNotificationCenter {
public:
    using Handler = std::function<void(const PlvNotification&)>;
    using ObserverId = uint64_t;

    CNotificationCenter() = default;
    CNotificationCenter(const CNotificationCenter&) = delete;
    CNotificationCenter& operator=(const CNotificationCenter&) = delete;

    // The process's own centre, which the windows, panels and the engine bridge share.
    static CNotificationCenter& Default();

    // Calls handler for each notification named name (every name when it is empty) posted
    // by object (by anyone when it is null), until the observer is removed or, when
    // context is not null, context is destroyed. The id is never 0 and never reused.
    ObserverId AddObserver(QObject* context, const QString& name, const void* object, Handler handler);
    // Removing an observer that is gone already does nothing.
    void RemoveObserver(ObserverId id);
    // Removes every observer added for context.
    void RemoveObservers(const QObject* context);

    void Post(const PlvNotification& notification);
    void Post(const QString& name, const void* object = nullptr, const QVariantMap& userInfo = {});

private:
    struct Observer {
        ObserverId id = 0;
        bool bound = false;
        QPointer<QObject> context;
        QString name;
        const void* object = nullptr;
        Handler handler;
        bool removed = false;
    };

    static bool Wants(const Observer& observer, const PlvNotification& notification);
    bool IsLive(const Observer& observer) const { return !observer.removed && (!observer.bound || observer.context); }
    void DropDeadObservers();

    std::vector<std::shared_ptr<Observer>> m_observers;
    ObserverId m_lastId = 0;
};
