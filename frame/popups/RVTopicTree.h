// The topics of a map's sheets as a tree, for the hyperlink editor's outline: per sheet a
// node with its top-level topics, each topic with its children in order. It is built from
// the engine's topic list (sheets in order, each with its topics listed parent first) in
// one pass, finding a parent by its GUID in a hash, so a map of many thousand topics
// builds in time proportional to its size.
#pragma once

#include <QHash>
#include <QString>
#include <QVariantList>
#include <optional>
#include <vector>

class MindDataset;

class RVTopicTree {
public:
    struct Node {
        QString name;
        QString guid;
        // The parent topic's GUID, for a topic below another.
        QString parent;
        // The sheet's GUID, for a top-level topic.
        QString mapGuid;
        // The index of the parent node (a sheet node for a top-level topic); -1 for a
        // sheet, or for a topic whose parent is not listed.
        int parentIndex = -1;
        // The place among the parent's children, or among the sheets.
        int row = 0;
        std::vector<int> topics;
    };

    // The tree of an answered topic list; a topic without text is named noName.
    static RVTopicTree fromTopicList(const QVariantList& sheets, const QString& noName);
    // Asks the engine for the topic list of the dataset's book and the sheets it lists;
    // none when the engine answers none.
    static std::optional<RVTopicTree> topicListFromBookID_(MindDataset& dataset, const QString& noName);
    // The tree of the map file at the absolute path, opened for reading and given back to
    // the engine once listed; none when the file cannot be opened or lists nothing.
    static std::optional<RVTopicTree> ofMapFile(const QString& path, const QString& noName);

    // The sheet nodes in sheet order.
    const std::vector<int>& maps() const { return m_maps; }
    // Per sheet with topics, the node of its first listed topic.
    const std::vector<int>& centralTopics() const { return m_centralTopics; }
    const Node& node(int index) const { return m_nodes[static_cast<size_t>(index)]; }
    std::optional<int> find(const QString& guid) const;
    // The top-level topic above the node (the node itself when it is one); none for a
    // sheet or a topic cut off from its sheet.
    std::optional<int> topLevelAncestor(int index) const;

private:
    void AddSheet(const QVariantMap& sheet, const QString& noName);
    void AddTopic(int sheetIndex, const QVariantMap& topic, const QString& noName);
    int AddNode(Node node);

    std::vector<Node> m_nodes;
    std::vector<int> m_maps;
    std::vector<int> m_centralTopics;
    QHash<QString, int> m_byGuid;
};
