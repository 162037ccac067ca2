/*
 * Builds the topic tree from the engine's lists, either for a book that a dataset already names or
 * for a map file opened for the purpose. Nodes lie in one vector and refer to each other by index,
 * so growing the vector breaks no link. Each sheet is filed before its topics, and a hash from
 * GUID to index finds a topic's parent among the nodes filed so far.
 */
#include "frame/popups/RVTopicTree.h"

#include <QVariantMap>
#include <string>

#include "app/bridge/MindDataset.h"
#include "app/bridge/PlvEnginePath.h"
#include "app/bridge/PlvResult.h"
#include "app/bridge/PortalManager.h"
#include "engine/shell/host/PlvFastCall.h"
#include "params/PlvHostIds.h"

namespace {

const QString kBookKey = QStringLiteral("OpenedBookID");
const QString kName = QStringLiteral("NAME");
const QString kGuid = QStringLiteral("GUID");
const QString kParent = QStringLiteral("PARENT");
const QString kTopics = QStringLiteral("TOPICS");

}  // namespace

RVTopicTree RVTopicTree::fromTopicList(const QVariantList& sheets, const QString& noName)
{
    RVTopicTree tree;
    for (const QVariant& sheet : sheets)
        tree.AddSheet(sheet.toMap(), noName);
    return tree;
}

// The dataset has to hold the book and its sheet list already; the answer is read back from the
// same dataset.
std::optional<RVTopicTree> RVTopicTree::topicListFromBookID_(MindDataset& dataset, const QString& noName)
{
    if (PlvFailed(PortalManager::openNotifyPortal(PLVNOTIFY_BOOK_TOPIC_LIST, dataset)))
        return std::nullopt;
    return fromTopicList(dataset.getArray(QStringLiteral("GetBookTopicListTopicList")), noName);
}

std::optional<RVTopicTree> RVTopicTree::ofMapFile(const QString& path, const QString& noName)
{
    // Kept in a local because the request holds a bare pointer into it during the call.
    const std::wstring wide = PlvEnginePath(path);
    PLVOPENBYPATH opening{wide.c_str(), 0};
    if (PlvFailed(PortalManager::onFastCall(PLVFAST_OPEN_BY_PATH, 0, 0, &opening)))
        return std::nullopt;
    MindDataset dataset;
    dataset.setUInt(kBookKey, opening.bookID);
    std::optional<RVTopicTree> tree;
    // The sheet list goes into the dataset first, since the topic request that follows works from
    // it.
    if (!PlvFailed(PortalManager::openNotifyPortal(PLVNOTIFY_SHEET_LIST, dataset)))
        tree = topicListFromBookID_(dataset, noName);
    // The book was opened for this list only: it goes back on every path.
    PortalManager::onFastCall(PLVFAST_CLOSE_BOOK, 0, opening.bookID, nullptr);
    return tree;
}

std::optional<int> RVTopicTree::find(const QString& guid) const
{
    const auto found = m_byGuid.constFind(guid);
    return found != m_byGuid.constEnd() ? std::optional<int>(*found) : std::nullopt;
}

// With sheet 0, its topic 1 and a child 2, node 2 leads to 1, which carries the sheet's GUID and
// ends the walk. A sheet has no such GUID and no parent, so the walk runs out at -1.
std::optional<int> RVTopicTree::topLevelAncestor(int index) const
{
    // A parent is always filed before its child, so the walk goes strictly down in index.
    while (index >= 0 && node(index).mapGuid.isEmpty())
        index = node(index).parentIndex;
    return index >= 0 ? std::optional<int>(index) : std::nullopt;
}

void RVTopicTree::AddSheet(const QVariantMap& sheet, const QString& noName)
{
    Node entry;
    entry.name = sheet.value(kName).toString();
    entry.guid = sheet.value(kGuid).toString();
    entry.row = static_cast<int>(m_maps.size());
    const int sheetIndex = AddNode(std::move(entry));
    m_maps.push_back(sheetIndex);
    const QVariantList topics = sheet.value(kTopics).toList();
    if (!topics.isEmpty())
        m_centralTopics.push_back(sheetIndex + 1);  // the next node made
    for (const QVariant& topic : topics)
        AddTopic(sheetIndex, topic.toMap(), noName);
}

void RVTopicTree::AddTopic(int sheetIndex, const QVariantMap& topic, const QString& noName)
{
    Node entry;
    // A topic's text ends with its paragraph mark; the outline and the link show it without.
    entry.name = topic.value(kName).toString().trimmed();
    if (entry.name.isEmpty())
        entry.name = noName;
    entry.guid = topic.value(kGuid).toString();
    if (topic.contains(kParent)) {
        entry.parent = topic.value(kParent).toString();
        // Only nodes already filed can be found, so a parent listed after its child counts as not
        // listed. The topic is then kept and can be found by GUID, but stands in no list of
        // children.
        entry.parentIndex = find(entry.parent).value_or(-1);
    } else {
        entry.mapGuid = node(sheetIndex).guid;
        entry.parentIndex = sheetIndex;
    }
    // Copied out before the node is moved from, as it is needed again afterwards.
    const int parentIndex = entry.parentIndex;
    // The number of children before this one is added is its place among them: the third child
    // gets row 2.
    if (parentIndex >= 0)
        entry.row = static_cast<int>(node(parentIndex).topics.size());
    const int index = AddNode(std::move(entry));
    if (parentIndex >= 0)
        m_nodes[static_cast<size_t>(parentIndex)].topics.push_back(index);
}

int RVTopicTree::AddNode(Node node)
{
    const int index = static_cast<int>(m_nodes.size());
    // Filed before the node is moved into the vector, while its GUID is still there to read. A
    // repeated GUID then leads to the later node.
    m_byGuid.insert(node.guid, index);
    m_nodes.push_back(std::move(node));
    return index;
}
