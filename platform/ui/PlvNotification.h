// One notification of the application's notification centre: its name, the object that
// posted it (compared with what an observer watches, never used) and what it carries.
#pragma once

#include <QString>
#include <QVariantMap>

struct PlvNotification {
    QString name;
    const void* object = nullptr;
    QVariantMap userInfo;
};
