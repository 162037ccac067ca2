// The topic list of a book's sheets, for the windows that let the user pick a topic of
// any sheet (links, the topic finder): per sheet its title, GUID text and topics, each
// topic with its title, GUID text and, below the central topic, its parent's GUID text.
#pragma once

#include <QVariantList>
#include <QVariantMap>
#include <cstdint>
#include <optional>

#include "foundation/KwzTypes.h"

class BookTopicList {
public:
    // One dictionary {"TOPICS", "NAME", "GUID"} per sheet id, in the order given; none
    // for an empty list of sheets. A sheet whose topic walk fails at once has no topics;
    // one whose title cannot be read has an empty name.
    static std::optional<QVariantList> topicListFromBookID(uint64_t book, const QVariantList& sheets);

private:
    static QString sheetTitle(uint64_t book, uint64_t sheet);
    static QVariantList topicsOf(uint64_t book, uint64_t sheet);
    // The entry of the topic the walk made current.
    static QVariantMap topicEntry(const QString& title, const _GUID& guid);
};
