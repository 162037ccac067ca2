/*
 * Gathers titles, GUIDs and topics from the engine, one sheet at a time, into Qt lists and maps.
 * For each sheet topicListFromBookID fetches the GUID, has topicsOf walk the topics and has
 * sheetTitle read the name. The walk's position is kept by the engine, not here, so its begin,
 * next and end calls must not be mixed with another walk.
 */
#include "app/bridge/BookTopicList.h"

#include <QVariantMap>

#include "app/bridge/FrameGuidUtil.h"
#include "app/bridge/MindDataset.h"
#include "app/bridge/PlvEngineText.h"
#include "app/bridge/PlvResult.h"
#include "app/bridge/PortalManager.h"
#include "engine/shell/host/PlvFastCall.h"
#include "engine/shell/services/PlvBookServiceEntries.h"
#include "params/PlvHostIds.h"

namespace {

constexpr uint64_t kSheetTitleDataset = 0x2004;

}  // namespace

std::optional<QVariantList> BookTopicList::topicListFromBookID(uint64_t book, const QVariantList& sheets)
{
    if (sheets.isEmpty())
        return std::nullopt;
    QVariantList list;
    for (const QVariant& value : sheets) {
        const uint64_t sheet = value.toULongLong();
        _GUID guid{};
        PlvNotifySheetGUID(static_cast<uint32_t>(book), static_cast<uint32_t>(sheet), &guid);
        list.append(QVariantMap{{QStringLiteral("TOPICS"), topicsOf(book, sheet)},
                                {QStringLiteral("NAME"), sheetTitle(book, sheet)},
                                {QStringLiteral("GUID"), FrameGuidUtil::NSStringFromGUID(guid)}});
    }
    return list;
}

QString BookTopicList::sheetTitle(uint64_t book, uint64_t sheet)
{
    // The same dataset carries the question and the answer: both ids go in, the portal call runs,
    // and the title is read back from it afterwards.
    MindDataset dataset(kSheetTitleDataset);
    dataset.setUInt(QStringLiteral("OpenedBookID"), book);
    dataset.setUInt(QStringLiteral("SheetID"), sheet);
    PortalManager::openNotifyPortal(PLVNOTIFY_SHEET_TITLE, dataset);
    return dataset.getString(QStringLiteral("GetSheetTitleResult"));
}

QVariantList BookTopicList::topicsOf(uint64_t book, uint64_t sheet)
{
    QVariantList topics;
    bool walking = PlvSucceeded(PlvNotifyTopicListBegin(static_cast<uint32_t>(book), static_cast<uint32_t>(sheet)));
    while (walking) {
        PLVTEXTRECORD text{};
        uint32_t handle = 0;
        _GUID guid{};
        walking = PlvSucceeded(PlvNotifyTopicListNext(&text, &handle, &guid));
        // The text is taken before the result is tested, so the record and handle of the last,
        // failing step are passed on as well; both were zeroed at the start of the round.
        const QString title = PlvTakeEngineText(text, handle);
        if (walking)
            topics.append(topicEntry(title, guid));
    }
    // Reached also when the begin call failed, so begin and end are paired on each path.
    PlvNotifyTopicListEnd();
    return topics;
}

// Must run before the next step of the walk, because the parent request names no topic and is
// answered for the current one.
QVariantMap BookTopicList::topicEntry(const QString& title, const _GUID& guid)
{
    QVariantMap topic{{QStringLiteral("NAME"), title}, {QStringLiteral("GUID"), FrameGuidUtil::NSStringFromGUID(guid)}};
    _GUID parent{};
    // The central topic has no parent, and the engine then answers a failure.
    if (PlvSucceeded(PortalManager::onFastCall(PLVFAST_TOPIC_LIST_PARENT, 0, 0, &parent)))
        topic.insert(QStringLiteral("PARENT"), FrameGuidUtil::NSStringFromGUID(parent));
    return topic;
}
