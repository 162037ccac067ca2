/*
 * Shows the sheet's text-marker groups as an outline and turns clicks and typed names into engine
 * commands. loadTextMarker asks for the groups and their signs, showGroups swaps them in while
 * keeping expansion and selection, and updateCurrTextMarkers then sets the checks. Actions send a
 * command and read the result back instead of changing the model themselves; the exception is a
 * row waiting for its name, which carries the null GUID until nameEdited has it inserted. A Node
 * is a row position, so whatever must outlast a reload is held as a GUID.
 */
#include "frame/properties/textmarker/RVTextMarkerProperty.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QMenu>
#include <QPushButton>
#include <QSet>
#include <QTimer>
#include <QTreeView>
#include <QVBoxLayout>
#include <vector>

#include "app/alerts/RVAlert.h"
#include "app/bridge/FrameGuidUtil.h"
#include "app/bridge/MindDataset.h"
#include "app/bridge/PlvEnginePath.h"
#include "app/bridge/PortalManager.h"
#include "app/core/Config.h"
#include "frame/command/RVUndoStep.h"
#include "frame/properties/controls/RVSignSections.h"
#include "frame/properties/textmarker/RVTextMarkerOutlineView.h"
#include "params/PlvHostIds.h"
#include "params/sets/CKwzParameterSet.h"

namespace {

using Node = RVTextMarkerModel::Node;

// Tested as a bit of a listed group's type and sent as the type of a new group; the two uses must
// agree for a group made here to pass the filter in loadTextMarker.
constexpr uint32_t kTextGroupType = 0x8;
const QString kGuidKey = QStringLiteral("SIGN_MARKER_KEY_GUID");
const QString kNameKey = QStringLiteral("SIGN_MARKER_KEY_NAME");

QString Text(const char* key)
{
    return RVLocalResString(QString::fromLatin1(key));
}

QString ResourceGroupGuid()
{
    return RVSignSections::reservedGuid(RVSignSections::kResourceGroup);
}

// Marks a row that the engine does not know yet; nameEdited compares against this text to choose
// between inserting and renaming.
QString NullGuid()
{
    return FrameGuidUtil::NSStringFromGUID(_GUID{});
}

// The GUIDs of the groups or of the markers of a group.
template <class Items>
QSet<QString> GuidsOf(const Items& items)
{
    QSet<QString> guids;
    for (const auto& item : items)
        guids.insert(item.guid);
    return guids;
}

// The index of the last of the items whose GUID is not among those before; -1 for none.
template <class Items>
int NewIndexOf(const Items& items, const QSet<QString>& before)
{
    // The loop runs on past a match, so the last new item wins. With {A, B} before and {A, C, B}
    // now the answer is 1.
    int made = -1;
    for (int index = 0; index < static_cast<int>(items.size()); ++index)
        if (!before.contains(items[index].guid))
            made = index;
    return made;
}

}  // namespace

RVTextMarkerProperty::RVTextMarkerProperty(QWidget* parent) : RVPropertyItem(parent)
{
    // The handler answers true before anything has been sent, because the work waits for the event
    // loop. A name edit can end in a model reset, which must not happen while the view is still
    // inside its commit.
    m_model = new RVTextMarkerModel(
        [this](Node node, int column, const QVariant& value) {
            // Sent once the view has finished with its editor.
            QTimer::singleShot(0, this, [this, node, column, value] {
                if (column == RVTextMarkerModel::kName)
                    nameEdited(node, value.toString());
                else
                    checkToggleMarker_(node);
            });
            return true;
        },
        this);
    m_model->setPlaceholder(Text("PROPERTY_TEXT_MARKER_ADD_TEXT_MARKER_MESSAGE"));
    if (Config* config = Config::getConfig())
        m_model->setContextIcon(config->frameImageWithKey(QStringLiteral("btn_table_context")).value_or(QIcon()));
    _textMarkerView = new RVTextMarkerOutlineView;
    // The model comes first: setting it creates the header's sections and the selection model that
    // the lines below use.
    _textMarkerView->setModel(m_model);
    _textMarkerView->header()->hide();
    _textMarkerView->header()->setStretchLastSection(false);
    // The check and the context pop-up take what they need; the name takes the rest.
    _textMarkerView->header()->setSectionResizeMode(RVTextMarkerModel::kCheck, QHeaderView::ResizeToContents);
    _textMarkerView->header()->setSectionResizeMode(RVTextMarkerModel::kName, QHeaderView::Stretch);
    _textMarkerView->header()->setSectionResizeMode(RVTextMarkerModel::kContext, QHeaderView::ResizeToContents);
    _textMarkerView->setSelectionBehavior(QAbstractItemView::SelectRows);
    _textMarkerView->setSelectionMode(QAbstractItemView::SingleSelection);
    _textMarkerView->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed);
    // Reserved groups have a disabled context cell, so the flags test keeps the menu from opening
    // on them.
    connect(_textMarkerView, &QTreeView::clicked, this, [this](const QModelIndex& index) {
        if (index.column() == RVTextMarkerModel::kContext && (m_model->flags(index) & Qt::ItemIsEnabled))
            OpenContextMenu(index);
    });
    // A row not yet made whose name is given up (Escape) goes: only a name makes it.
    connect(_textMarkerView->itemDelegate(), &QAbstractItemDelegate::closeEditor, this,
            [this](QWidget*, QAbstractItemDelegate::EndEditHint hint) {
                // The reload also runs when an existing row's edit is given up, where it merely
                // reads the list again. The timer lets the editor close first.
                if (hint == QAbstractItemDelegate::RevertModelCache)
                    QTimer::singleShot(0, this, &RVTextMarkerProperty::loadTextMarker);
            });
    connect(_textMarkerView->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this] { _addTextMarkerItemButton->setEnabled(selectedNode().group >= 0); });
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(_textMarkerView);
    BuildButtons(layout);
}

void RVTextMarkerProperty::BuildButtons(QVBoxLayout* layout)
{
    auto* group = new QPushButton(Text("PROPERTY_TEXT_MARKER_ADD_GROUP"));
    _addTextMarkerItemButton = new QPushButton(Text("PROPERTY_TEXT_MARKER_ADD_ITEM"));
    _removeTextMarkerButton = new QPushButton(Text("PROPERTY_TEXT_MARKER_REMOVE_ALL"));
    _addTextMarkerItemButton->setEnabled(false);
    _removeTextMarkerButton->setEnabled(false);
    connect(group, &QPushButton::clicked, this, &RVTextMarkerProperty::addTextMarkerGroup);
    connect(_addTextMarkerItemButton, &QPushButton::clicked, this, &RVTextMarkerProperty::addTextMarkerItem);
    connect(_removeTextMarkerButton, &QPushButton::clicked, this, &RVTextMarkerProperty::removeAllTextMarker);
    auto* row = new QHBoxLayout;
    for (QPushButton* button : {group, _addTextMarkerItemButton, _removeTextMarkerButton})
        row->addWidget(button);
    layout->addLayout(row);
}

QString RVTextMarkerProperty::propertyTitle() const
{
    return Text("RV_PROPERTYTITLE_TEXTMARKER");
}

// ---- Refreshing ---------------------------------------------------------------------------------

void RVTextMarkerProperty::updateUI()
{
    // The refresh is dropped when endEditing answers true; reloading at that point would reset the
    // model, and with it the row that a queued name edit refers to.
    if (RVSignSections::endEditing(*_textMarkerView))
        return;
    loadTextMarker();
}

void RVTextMarkerProperty::updateCurrTextMarkers()
{
    const uint64_t window = windowID();
    if (window == 0)
        return;
    MindDataset markers(0x201D);
    markers.setUInt(QStringLiteral("GetCurrentTextMarkerWindowID"), window);
    PortalManager::openNotifyPortal(PLVNOTIFY_TEXT_MARKERS, markers);
    QStringList guids;
    for (const QVariant& guid : markers.getArray(QStringLiteral("GetCurrentTextMarkerMarkers")))
        guids.append(guid.toString());
    m_model->setCurrent(guids);
    _removeTextMarkerButton->setEnabled(!guids.isEmpty());
}

void RVTextMarkerProperty::loadTextMarker()
{
    const uint64_t window = windowID();
    if (window == 0)
        return;
    MindDataset groups(0x2016);
    groups.setUInt(QStringLiteral("GetSignGroupListWindowID"), window);
    PortalManager::openNotifyPortal(PLVNOTIFY_SIGN_GROUPS, groups);
    std::vector<RVTextMarkerModel::Group> list;
    for (const QVariant& entry : groups.getArray(QStringLiteral("GetSignGroupListSignGroupList"))) {
        const QVariantMap group = entry.toMap();
        // The type is tested as a set of bits: 0xA holds 0x8 and is listed, 0x3 does not and is
        // skipped.
        if ((group.value(QStringLiteral("SIGN_MARKER_KEY_TYPE")).toULongLong() & kTextGroupType) == 0)
            continue;
        // Signs are asked for group by group, so a load costs one portal call per listed group
        // besides those for the group list and the marks.
        MindDataset signs(0x2017);
        signs.setUInt(QStringLiteral("GetSignItemListWindowID"), window);
        signs.setString(QStringLiteral("GetSignItemListGroupGuid"), group.value(kGuidKey).toString());
        PortalManager::openNotifyPortal(PLVNOTIFY_SIGN_ITEMS, signs);
        list.push_back(groupFromRecords(group, signs.getArray(QStringLiteral("GetSignItemListSignItemList"))));
    }
    showGroups(std::move(list));
    // The marks come second because setCurrent notifies the rows the model holds at that moment.
    updateCurrTextMarkers();
}

RVTextMarkerModel::Group RVTextMarkerProperty::groupFromRecords(const QVariantMap& group, const QVariantList& signs)
{
    RVTextMarkerModel::Group node{group.value(kGuidKey).toString(), group.value(kNameKey).toString(), {}};
    node.markers.reserve(static_cast<size_t>(signs.size()));
    for (const QVariant& sign : signs) {
        const QVariantMap record = sign.toMap();
        node.markers.push_back({record.value(kGuidKey).toString(), record.value(kNameKey).toString()});
    }
    return node;
}

void RVTextMarkerProperty::showGroups(std::vector<RVTextMarkerModel::Group> groups)
{
    // Expansion and selection survive the rebuild by GUID, in one pass over the groups.
    QSet<QString> expanded;
    // Taken before setGroups, since the reset makes the view forget which rows are open.
    for (int group = 0; group < m_model->rowCount(); ++group)
        if (_textMarkerView->isExpanded(m_model->indexOf({group, -1}, 0)))
            expanded.insert(m_model->groups()[group].guid);
    // Empty when nothing is selected. If the GUID is gone after the rebuild, findNode gives an
    // empty node and Select returns without effect.
    const QString selected = m_model->guidOf(selectedNode());
    m_model->setGroups(std::move(groups));
    for (int group = 0; group < m_model->rowCount(); ++group)
        if (expanded.contains(m_model->groups()[group].guid))
            _textMarkerView->expand(m_model->indexOf({group, -1}, 0));
    if (!selected.isEmpty())
        Select(m_model->findNode(selected));
    // A rebuild drops the selection without telling: the button follows what is left.
    _addTextMarkerItemButton->setEnabled(selectedNode().group >= 0);
}

RVTextMarkerModel::Node RVTextMarkerProperty::selectedNode() const
{
    const QModelIndexList rows = _textMarkerView->selectionModel()->selectedRows();
    return rows.isEmpty() ? Node{} : RVTextMarkerModel::nodeOf(rows.front());
}

void RVTextMarkerProperty::Select(Node node)
{
    const QModelIndex index = m_model->indexOf(node, RVTextMarkerModel::kName);
    if (!index.isValid())
        return;
    // A marker under a closed group would be selected out of sight.
    if (!node.isGroup())
        _textMarkerView->expand(index.parent());
    _textMarkerView->selectionModel()->select(index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    _textMarkerView->setCurrentIndex(index);
}

void RVTextMarkerProperty::EditName(Node node)
{
    Select(node);
    // Select has opened the marker's group by now, so the editor has a visible cell to sit in.
    _textMarkerView->edit(m_model->indexOf(node, RVTextMarkerModel::kName));
}

// ---- Sending ------------------------------------------------------------------------------------

bool RVTextMarkerProperty::TaskResources(QStringList& resources) const
{
    // Appends to the caller's list, which therefore has to start empty. False means the resources
    // are unknown, which differs from true with an empty list, a task without resources.
    MindDataset task(0x2015);
    task.setUInt(QStringLiteral("GetCurrentTaskInfoWindowID"), windowID());
    if (PortalManager::openNotifyPortal(PLVNOTIFY_TASK_INFO, task) < 0)
        return false;
    for (const QVariant& guid : task.getArray(QStringLiteral("GetCurrentTaskInfoResources")))
        resources.append(guid.toString());
    return true;
}

// ---- Actions ------------------------------------------------------------------------------------

void RVTextMarkerProperty::checkToggleMarker_(Node node)
{
    if (node.isGroup() || node.group < 0)
        return;
    const QString guid = m_model->guidOf(node);
    if (m_model->groups()[node.group].guid == ResourceGroupGuid()) {
        QStringList resources;
        if (TaskResources(resources)) {
            // The command carries the whole list: with {A, B} assigned, a click on B sends {A} and
            // a click on C sends {A, B, C}. If the present list cannot be read nothing goes out,
            // as a list built from nothing would leave out the others.
            if (!resources.removeOne(guid))
                resources.append(guid);
            RVSignSections::sendGuidList(*this, kTaskInfoAxon, PLVSET_RESOURCE, resources);
        }
    } else {
        RVSignSections::sendGuidList(*this, kInsertTextMarkerAxon, PLVSET_TEXT_MARKER, {guid});
    }
    // The mark shown comes from the engine's answer; the clicked value itself is not used.
    updateCurrTextMarkers();
}

void RVTextMarkerProperty::addTextMarkerGroup()
{
    // Tried again after kAgainMillis while endEditing answers true. A name being committed is
    // handled from the event loop and can end in a reload, which would wipe out a row appended
    // now.
    if (RVSignSections::endEditing(*_textMarkerView)) {
        QTimer::singleShot(kAgainMillis, this, &RVTextMarkerProperty::addTextMarkerGroup);
        return;
    }
    // The group is made once it is named, so that making and naming it is one step.
    EditName(RVTextMarkerModel::nodeOf(m_model->appendNewGroup(NullGuid())));
}

void RVTextMarkerProperty::addTextMarkerItem()
{
    if (RVSignSections::endEditing(*_textMarkerView)) {
        QTimer::singleShot(kAgainMillis, this, &RVTextMarkerProperty::addTextMarkerItem);
        return;
    }
    const Node selected = selectedNode();
    if (selected.group < 0)
        return;
    _textMarkerView->expand(m_model->indexOf({selected.group, -1}, 0));
    const QModelIndex made = m_model->appendNewMarker(selected.group, NullGuid());
    EditName(RVTextMarkerModel::nodeOf(made));
}

void RVTextMarkerProperty::nameEdited(Node node, const QString& typed)
{
    // Spaces around the name are dropped, so a name of blanks counts as empty.
    const QString text = typed.trimmed();
    // Fetched before any reload, after which the node may point at another row.
    const QString guid = m_model->guidOf(node);
    if (node.isGroup()) {
        if (RVTextMarkerModel::isReservedGroup(guid))
            return;
        // An empty name falls back to a default for a group, new or existing; an existing marker
        // keeps its old name instead.
        const QString name = text.isEmpty() ? Text("PROPERTY_TEXT_MARKER_ADD_GROUP_MESSAGE") : text;
        if (guid == NullGuid()) {
            InsertGroup(name);
            return;
        }
        CKwzParameterSet set(KwzCreateParameterSet(PLVSET_SIGN_GROUP), false);
        set.SetGUID(0x4000, FrameGuidUtil::GUIDFromNSString(guid));
        set.SetString(0x4002, PlvEngineString(name).c_str());
        RVSignSections::send(*this, kGroupRenameAxon, set);
        loadTextMarker();
        return;
    }
    if (guid == NullGuid()) {
        InsertMarker(node, text.isEmpty() ? Text("PROPERTY_TEXT_MARKER_ADD_TEXT_MARKER_DEFAULT_NAME") : text);
        return;
    }
    // No reload is needed: setData has not changed the row, so the old name is still shown.
    if (text.isEmpty())
        return;
    CKwzParameterSet set(KwzCreateParameterSet(PLVSET_SIGN), false);
    set.SetGUID(0x4000, FrameGuidUtil::GUIDFromNSString(guid));
    set.SetString(0x4002, PlvEngineString(text).c_str());
    RVSignSections::send(*this, kSignRenameAxon, set);
    loadTextMarker();
    // showGroups restores whatever was selected; this puts the selection on the renamed marker in
    // case it has moved on.
    Select(m_model->findNode(guid));
}

// The new group is the one whose GUID was not in the list before the insert.
void RVTextMarkerProperty::InsertGroup(const QString& name)
{
    // The row being named is in this set with the null GUID, so it cannot be taken for the new
    // group.
    const QSet<QString> before = GuidsOf(m_model->groups());
    CKwzParameterSet set(KwzCreateParameterSet(PLVSET_SIGN_GROUP), false);
    set.SetGUID(0x4000, _GUID{});
    set.SetUInt(0x4001, KWZ_PARAM_ULONG, kTextGroupType);
    set.SetString(0x4002, PlvEngineString(name).c_str());
    RVSignSections::send(*this, kGroupInsertAxon, set);
    loadTextMarker();
    // A refused insert adds no GUID, so made is -1 and the selection stays as the reload left it.
    if (const int made = NewIndexOf(m_model->groups(), before); made >= 0)
        Select({made, -1});
}

// The new marker is the one whose GUID was not in its group before the insert: a refused
// insert makes none, and a group that keeps its signs ordered by GUID puts it anywhere.
void RVTextMarkerProperty::InsertMarker(Node node, const QString& name)
{
    // Copied before the reload, which replaces the vectors and may move the group; findGroup looks
    // it up again by this GUID.
    const QString groupGuid = m_model->groups()[node.group].guid;
    const QSet<QString> before = GuidsOf(m_model->groups()[node.group].markers);
    // Making the marker and putting it on the topics is one choice: one step to undo.
    const RVUndoStep step(windowID());
    // The step object lives to the end of the method, so it spans this send and the one that
    // assigns the marker.
    CKwzParameterSet set(KwzCreateParameterSet(PLVSET_SIGN_REQUEST), false);
    set.SetGUID(0x7000, _GUID{});
    set.SetGUID(0x7001, FrameGuidUtil::GUIDFromNSString(groupGuid));
    set.SetString(0x7002, PlvEngineString(name).c_str());
    RVSignSections::send(*this, kSignInsertAxon, set);
    loadTextMarker();
    const int group = m_model->findGroup(groupGuid);
    if (group < 0)
        return;
    const std::vector<RVTextMarkerModel::Marker>& markers = m_model->groups()[group].markers;
    const int index = NewIndexOf(markers, before);
    if (index < 0)
        return;
    const QString made = markers[index].guid;
    Select(m_model->findNode(made));
    // A marker made in the resources' group is assigned through the resource command; one made in
    // another group goes out as a text marker.
    if (groupGuid == ResourceGroupGuid())
        RVSignSections::sendGuidList(*this, kInsertResourceAxon, PLVSET_RESOURCE, {made});
    else
        RVSignSections::sendGuidList(*this, kInsertTextMarkerAxon, PLVSET_TEXT_MARKER, {made});
    // loadTextMarker read the marks before this assignment, so they are read once more.
    updateCurrTextMarkers();
}

void RVTextMarkerProperty::removeMarkerItem_(Node node)
{
    // The context cell of a reserved group is disabled already; this keeps the rule for other
    // callers. Markers inside such a group can be deleted.
    if (node.group < 0 || (node.isGroup() && RVTextMarkerModel::isReservedGroup(m_model->guidOf(node))))
        return;
    const QString message =
        Text(node.isGroup() ? "PROPERTY_TEXT_MARKER_DELETE_GROUP_MESSAGE" : "PROPERTY_TEXT_MARKER_DELETE_ITEM_MESSAGE")
            .arg(m_model->nameOf(node));
    // An answer other than the first button leaves the group or marker as it is.
    if (RVAlert::runModal(QStringLiteral("RVALERT_DELETE_TEXT_MARKER"), std::nullopt, message) != RVAlert::kFirstButton)
        return;
    if (node.isGroup()) {
        CKwzParameterSet set(KwzCreateParameterSet(PLVSET_SIGN_GROUP), false);
        set.SetGUID(0x4000, FrameGuidUtil::GUIDFromNSString(m_model->guidOf(node)));
        RVSignSections::send(*this, kGroupDeleteAxon, set);
        loadTextMarker();
        return;
    }
    // The row to select afterwards: the next marker of the group, else the row before,
    // which is the group row when the marker was its group's first.
    const std::vector<RVTextMarkerModel::Marker>& markers = m_model->groups()[node.group].markers;
    // Of three markers, deleting number 1 selects number 2, and deleting number 2 selects number
    // 1. Deleting a lone marker 0 gives marker -1, the group row.
    const Node next = node.marker + 1 < static_cast<int>(markers.size()) ? Node{node.group, node.marker + 1}
                                                                         : Node{node.group, node.marker - 1};
    // Held as a GUID, because the rows after the deleted one move up.
    const QString nextGuid = m_model->guidOf(next);
    CKwzParameterSet set(KwzCreateParameterSet(PLVSET_SIGN_REQUEST), false);
    set.SetGUID(0x4000, FrameGuidUtil::GUIDFromNSString(m_model->guidOf(node)));
    RVSignSections::send(*this, kSignDeleteAxon, set);
    loadTextMarker();
    Select(m_model->findNode(nextGuid));
}

void RVTextMarkerProperty::removeAllTextMarker()
{
    if (RVSignSections::endEditing(*_textMarkerView)) {
        QTimer::singleShot(kAgainMillis, this, &RVTextMarkerProperty::removeAllTextMarker);
        return;
    }
    // The markers and the task's resources go in one choice: one step to undo.
    const RVUndoStep step(windowID());
    openAxon(kRemoveAllAxon);
    QStringList resources;
    // An empty list stands for no resources. It is sent when the task has some, so a task without
    // them gets no needless command.
    if (TaskResources(resources) && !resources.isEmpty())
        RVSignSections::sendGuidList(*this, kTaskInfoAxon, PLVSET_RESOURCE, {});
    updateCurrTextMarkers();
}

void RVTextMarkerProperty::OpenContextMenu(const QModelIndex& index)
{
    const Node node = RVTextMarkerModel::nodeOf(index);
    QMenu menu;
    QAction* rename = menu.addAction(Text("PROPERTY_TASK_INFO_RESOURCES_RENAME"));
    QAction* remove = menu.addAction(Text("PROPERTY_TASK_INFO_RESOURCES_DELETE"));
    const QRect cell = _textMarkerView->visualRect(index);
    // exec returns null when the menu is dismissed, which matches neither action.
    QAction* chosen = menu.exec(_textMarkerView->viewport()->mapToGlobal(cell.bottomLeft()));
    if (chosen == rename)
        EditName(node);
    else if (chosen == remove)
        removeMarkerItem_(node);
}
