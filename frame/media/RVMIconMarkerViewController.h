// The media browser's icon-marker tab: the icon groups of the active sheet's sign
// catalogue (the task priority and completion groups left out), with the shipped extra
// groups of "MoreIcons.plist" between the catalogue's leading groups and the rest. A
// double-click puts an icon on the selected topics (a shipped icon the selection already
// carries is taken off instead); the buttons take the first or every icon off; groups and
// icons are added, renamed and deleted through the catalogue's commands. The general
// group keeps its name and its icons. Confirming a name unchanged sends nothing, and a
// shipped icon whose picture cannot be read is refused with an alert, never sent without
// its picture.
#pragma once

#include <QModelIndex>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <QVariantList>
#include <QVariantMap>
#include <QWidget>

#include <cstdint>

#include "frame/media/RVIconSelectorPanelDelegate.h"

class CKwzParameterSet;
class QPushButton;
class QStandardItem;
class QStandardItemModel;
class QTreeView;
class RVIconMarkerCell;
class RVIconSelectorPanel;

class RVMIconMarkerViewController : public QWidget, public RVIconSelectorPanelDelegate {
    Q_OBJECT
public:
    static constexpr uint64_t kGroupInsertAxon = 0x8114;
    static constexpr uint64_t kGroupRenameAxon = 0x8116;
    static constexpr uint64_t kGroupDeleteAxon = 0x8117;
    static constexpr uint64_t kIconInsertAxon = 0x8118;
    static constexpr uint64_t kIconRenameAxon = 0x8119;
    static constexpr uint64_t kIconDeleteAxon = 0x811A;
    static constexpr uint64_t kTakeIconOffAxon = 0x811C;
    static constexpr uint64_t kTakeAllIconsOffAxon = 0x811D;
    static constexpr uint64_t kPutIconOnAxon = 0x8166;
    // Catalogue groups are listed with the icon bit; with the leading bit they come before
    // the shipped groups.
    static constexpr uint64_t kLeadingGroupBit = 0x1;
    static constexpr uint64_t kIconGroupBit = 0x4;
    static constexpr uint32_t kPriorityGroup = 99;
    static constexpr uint32_t kCompletionGroup = 199;
    static constexpr uint32_t kGeneralGroup = 501;

    static inline const QString kType = QStringLiteral("ICON_MARKER_KEY_TYPE");
    static inline const QString kName = QStringLiteral("ICON_MARKER_KEY_NAME");
    static inline const QString kGuid = QStringLiteral("ICON_MARKER_KEY_GUID");
    static inline const QString kItems = QStringLiteral("ICON_MARKER_KEY_ITEMS");
    static inline const QString kGroupType = QStringLiteral("ICON_MARKER_KEY_GROUP_TYPE");
    static inline const QString kItemType = QStringLiteral("ICON_MARKER_KEY_ITEM_TYPE");
    static inline const QString kPath = QStringLiteral("ICON_MARKER_KEY_PATH");
    static inline const QString kGroupGuid = QStringLiteral("ICON_MARKER_KEY_GROUP_GUID");
    static inline const QString kTypeGroup = QStringLiteral("ICON_MARKER_TYPE_GROUP");
    static inline const QString kTypeItem = QStringLiteral("ICON_MARKER_TYPE_ITEM");
    static inline const QString kMoreIconsGroup = QStringLiteral("ICON_MARKER_GROUP_TYPE_MOREICONS");
    static inline const QString kBuiltinItem = QStringLiteral("ICON_MARKER_ITEM_TYPE_BUILTIN");
    static inline const QString kMoreIconsItem = QStringLiteral("ICON_MARKER_ITEM_TYPE_MOREICONS");

    // What the outline's context menu offers for a row.
    struct MenuState {
        bool rename = false;
        bool remove = false;
    };

    // The shipped groups are read from moreIconsPath and the add-icon panel's candidates
    // kept at candidatesPath; the application's own files when they are empty.
    explicit RVMIconMarkerViewController(QWidget* parent = nullptr, const QString& moreIconsPath = {},
                                         const QString& candidatesPath = {});
    ~RVMIconMarkerViewController() override;

    static QString moreIconsFilePath();
    // The active sheet view's window id; 0 without one.
    static uint64_t windowID();
    // The text of a reserved group's identifier.
    static QString reservedGuid(uint32_t number);

    void reloadData();
    // Rebuilds the list from the sheet's catalogue and the shipped groups; without a
    // document, or while the engine refuses, tries again shortly as long as the tab shows
    // and keeps the old list meanwhile.
    void loadIconMarker();

    // Actions.
    void addFolder();
    // Runs the add-icon panel for the selected group.
    void addIcon();
    void removeFirstIcon();
    void removeAllIcon();
    void contextMenuRename(const QModelIndex& index);
    void contextMenuDelete(const QModelIndex& index);
    // Puts the icon of the row on the selection, or takes a shipped one it carries off.
    void outlineItemSelected(const QModelIndex& index);
    // The add-icon panel's answer: a new icon of the picture in the group.
    void iconAdded(const QString& name, const QString& path, const QString& groupGuid) override;

    MenuState menuNeedsUpdate(const QModelIndex& index) const;
    // Covers the tab while the map cannot take an icon; whether there is a sheet view.
    bool onMapEditMode();
    // The same, then enables the remove buttons when the selection carries an icon.
    void setMapEditMode_();

    const QVariantList& iconList() const { return m_iconList; }
    QTreeView* outlineView() const { return m_outlineView; }
    QVariantMap entryAt(const QModelIndex& index) const;
    // The row of the entry with the identifier; invalid when there is none.
    QModelIndex indexOfGuid(const QString& guid) const;
    QPushButton* addGroupButton() const { return m_addGroupButton; }
    QPushButton* addIconButton() const { return m_addIconButton; }
    QPushButton* removeFirstIconButton() const { return m_removeFirstIconButton; }
    QPushButton* removeAllIconButton() const { return m_removeAllIconButton; }
    QWidget* mapEditView() const { return m_mapEditView; }
    RVIconSelectorPanel* insertIconPanel() const { return m_insertIconPanel; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    // What to do on the next pass after a catalogue change: the group to expand and the
    // entry to select.
    struct After {
        QString expand;
        QString select;
    };

    void BuildView();
    QPushButton* AddButton(const char* titleKey, void (RVMIconMarkerViewController::*action)());
    void ObserveNotifications();
    bool RetryAfter(int milliseconds);
    QVariantMap CatalogueGroup(uint64_t windowID, const QVariantMap& group) const;
    QVariantList MoreIcons() const;
    void ShowList();
    QStandardItem* RowOf(const QVariantMap& entry);
    void ExpandFirstGroups();
    void NameCommitted(const QModelIndex& index, const QString& typed);
    void StartEditing(const QModelIndex& index);
    void ShowMenu(const QPoint& at);
    void ReloadShowing(const After& after);
    void Apply(uint64_t axonID, const CKwzParameterSet& set) const;

    QString m_moreIconsPath;
    QVariantList m_iconList;
    bool m_expandedFirstGroups = false;
    QTimer m_retryTimer;
    QStandardItemModel* m_model = nullptr;
    QTreeView* m_outlineView = nullptr;
    RVIconMarkerCell* m_cell = nullptr;
    QPushButton* m_addGroupButton = nullptr;
    QPushButton* m_addIconButton = nullptr;
    QPushButton* m_removeFirstIconButton = nullptr;
    QPushButton* m_removeAllIconButton = nullptr;
    QWidget* m_mapEditView = nullptr;
    RVIconSelectorPanel* m_insertIconPanel = nullptr;
};
