// The rows of the task section's resource table: every resource of the sheet, in the
// engine's order, with a check column (assigned to the selected topic's task), the
// editable name and a context column. Edits are handed to the section, which sends them;
// the rows change only by a reload, which resets the model once.
#pragma once

#include <QAbstractTableModel>
#include <QIcon>
#include <QSet>
#include <QStringList>
#include <QVariantList>
#include <functional>

class RVTaskResourceModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Column : int { kCheck, kName, kContext, kColumnCount };
    // Answers whether the edit was taken.
    using EditHandler = std::function<bool(int row, int column, const QVariant& value)>;

    explicit RVTaskResourceModel(EditHandler edit, QObject* parent = nullptr);

    // Replaces the rows (records holding "SIGN_MARKER_KEY_GUID" and "SIGN_MARKER_KEY_NAME")
    // and the GUIDs assigned to the task.
    void setResources(const QVariantList& resources);
    void setSelectedResources(const QStringList& guids);
    const QVariantList& resources() const { return m_resources; }
    const QStringList& selectedResources() const { return m_selected; }
    QString guidAt(int row) const;
    QString nameAt(int row) const;
    // A row of a resource not yet made, at the end.
    void appendNewRow(const QString& guid);
    void setContextIcon(const QIcon& icon) { m_contextIcon = icon; }
    void setPlaceholder(const QString& text) { m_placeholder = text; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    EditHandler m_edit;
    QVariantList m_resources;
    QStringList m_selected;
    QSet<QString> m_selectedSet;
    QIcon m_contextIcon;
    QString m_placeholder;
};
