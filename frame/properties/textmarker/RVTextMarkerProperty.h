// The text-marker part of the element section: every text-marker group of the sheet with
// its markers in an outline, ticked when the selected topic carries them. A tick puts a
// marker on the selected topics or takes it off (for the task resources' group, on the
// task); groups and markers are added (each made once it is named), renamed and deleted
// here, and every marker and resource can be removed from the selection at once.
#pragma once

#include <QStringList>
#include <QVariantList>
#include <QVariantMap>
#include <cstdint>
#include <vector>

#include "frame/properties/panel/RVPropertyItem.h"
#include "frame/properties/textmarker/RVTextMarkerModel.h"

class QPushButton;
class RVTextMarkerOutlineView;

class RVTextMarkerProperty : public RVPropertyItem {
    Q_OBJECT
public:
    static constexpr uint64_t kGroupInsertAxon = 0x8115;
    static constexpr uint64_t kGroupRenameAxon = 0x8116;
    static constexpr uint64_t kGroupDeleteAxon = 0x8117;
    static constexpr uint64_t kSignInsertAxon = 0x8118;
    static constexpr uint64_t kSignRenameAxon = 0x8119;
    static constexpr uint64_t kSignDeleteAxon = 0x811A;
    static constexpr uint64_t kInsertTextMarkerAxon = 0x811E;
    static constexpr uint64_t kRemoveAllAxon = 0x8120;
    static constexpr uint64_t kTaskInfoAxon = 0x810C;
    static constexpr uint64_t kInsertResourceAxon = 0x810E;
    static constexpr int kAgainMillis = 200;

    explicit RVTextMarkerProperty(QWidget* parent = nullptr);

    QString propertyTitle() const override;
    void updateUI() override;
    void loadTextMarker();
    // A group's node from the sign services' records of the group and of its signs.
    static RVTextMarkerModel::Group groupFromRecords(const QVariantMap& group, const QVariantList& signs);
    // Shows the groups read, keeping which groups are expanded and which row is selected.
    void showGroups(std::vector<RVTextMarkerModel::Group> groups);
    void updateCurrTextMarkers();

    void addTextMarkerGroup();
    void addTextMarkerItem();
    void removeAllTextMarker();
    void checkToggleMarker_(RVTextMarkerModel::Node node);
    void removeMarkerItem_(RVTextMarkerModel::Node node);
    // The end of a name edit of the node: a new group or marker is made, another renamed.
    void nameEdited(RVTextMarkerModel::Node node, const QString& text);

    RVTextMarkerOutlineView* textMarkerView() const { return _textMarkerView; }
    RVTextMarkerModel& textMarkers() const { return *m_model; }
    QPushButton* addTextMarkerItemButton() const { return _addTextMarkerItemButton; }
    QPushButton* removeTextMarkerButton() const { return _removeTextMarkerButton; }
    // The selected row's node; none without one.
    RVTextMarkerModel::Node selectedNode() const;

private:
    void BuildButtons(class QVBoxLayout* layout);
    // The task's resources; false when the engine gave none.
    bool TaskResources(QStringList& resources) const;
    void Select(RVTextMarkerModel::Node node);
    void InsertGroup(const QString& name);
    void EditName(RVTextMarkerModel::Node node);
    void InsertMarker(RVTextMarkerModel::Node node, const QString& name);
    void OpenContextMenu(const QModelIndex& index);

    RVTextMarkerOutlineView* _textMarkerView = nullptr;
    RVTextMarkerModel* m_model = nullptr;
    QPushButton* _addTextMarkerItemButton = nullptr;
    QPushButton* _removeTextMarkerButton = nullptr;
};
