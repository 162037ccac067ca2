// The titles of a book's first sheet's topics, in the topic list's order, read through
// the notify services as the windows read them.
#pragma once

#include <QStringList>
#include <QVariantMap>
#include <cstdint>

#include "app/bridge/MindDataset.h"
#include "app/bridge/PortalManager.h"
#include "params/PlvHostIds.h"

inline QStringList BookTopicTitles(uint64_t book)
{
    MindDataset dataset;
    dataset.setUInt(QStringLiteral("OpenedBookID"), book);
    if (PortalManager::openNotifyPortal(PLVNOTIFY_SHEET_LIST, dataset) != 0 ||
        PortalManager::openNotifyPortal(PLVNOTIFY_BOOK_TOPIC_LIST, dataset) != 0)
        return {QStringLiteral("(no list)")};
    QStringList titles;
    const QVariantList sheets = dataset.getArray(QStringLiteral("GetBookTopicListTopicList"));
    for (const QVariant& topic : sheets.value(0).toMap().value(QStringLiteral("TOPICS")).toList())
        titles.append(topic.toMap().value(QStringLiteral("NAME")).toString().trimmed());
    return titles;
}
