// The two-level outline of the text-marker section: one row per text-marker group, its
// markers below it, all kept in two flat lists; a check column (the selected topic carries the marker), the editable
// name and a context column. A reload resets the model once; the check marks change by
// one notification for the whole column. Edits are handed to the section.
#pragma once

#include <QAbstractItemModel>
#include <QIcon>
#include <QSet>
#include <QStringList>
#include <functional>
#include <vector>

class RVTextMarkerModel : public QAbstractItemModel {
    Q_OBJECT
public:
    enum Column : int { kCheck, kName, kContext, kColumnCount };
    struct Marker {
        QString guid;
        QString name;
    };
    struct Group {
        QString guid;
        QString name;
        std::vector<Marker> markers;
    };
    // The node an index stands for: its group, and its marker or none for a group row.
    struct Node {
        int group = -1;
        int marker = -1;
        bool isGroup() const { return marker < 0; }
    };
    using EditHandler = std::function<bool(Node node, int column, const QVariant& value)>;

    explicit RVTextMarkerModel(EditHandler edit, QObject* parent = nullptr);

    void setGroups(std::vector<Group> groups);
    const std::vector<Group>& groups() const { return m_groups; }
    void setCurrent(const QStringList& guids);
    const QStringList& current() const { return m_current; }
    void setContextIcon(const QIcon& icon) { m_contextIcon = icon; }
    void setPlaceholder(const QString& text) { m_placeholder = text; }
    // Appends a marker not yet made to the group, or a group not yet made; its index in
    // the name column.
    QModelIndex appendNewMarker(int group, const QString& guid);
    QModelIndex appendNewGroup(const QString& guid);

    static Node nodeOf(const QModelIndex& index);
    QString guidOf(Node node) const;
    QString nameOf(Node node) const;
    QModelIndex indexOf(Node node, int column) const;
    // The group and marker rows, in outline order, of the node with this GUID text.
    Node findNode(const QString& guid) const;
    int findGroup(const QString& guid) const;
    // The task resources' group and the built-in text-marker group: their group rows are
    // neither renamed nor deleted here (their markers are).
    static bool isReservedGroup(const QString& guid);

    QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override;
    QModelIndex parent(const QModelIndex& child) const override;
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    EditHandler m_edit;
    std::vector<Group> m_groups;
    QStringList m_current;
    QSet<QString> m_currentSet;
    QIcon m_contextIcon;
    QString m_placeholder;
};
