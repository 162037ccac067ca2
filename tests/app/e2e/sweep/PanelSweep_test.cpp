// Every control of the map window's side panel, used as a person uses it (clicked, typed
// into and ended by Return, picked from its pop-up, a colour picked in the Colors window
// for its well) on the saved map in its window with a topic, a boundary or a relationship
// selected: the map changes as the control's title says, read back through the engine,
// in one step that Undo gives back whole and Redo makes again, after each of which the
// control shows the map; or the control is disabled there for a reason its row names. The
// controls are read from the panel itself, so a control without a row fails the sweep.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOption>
#include <QStyleOptionViewItem>
#include <QTimer>
#include <QToolButton>

#include "app/bridge/FrameGuidUtil.h"
#include "app/bridge/MindDataset.h"
#include "app/bridge/PlvResult.h"
#include "app/bridge/PortalManager.h"
#include "engine/book/IPlvBinDataManager.h"
#include "engine/book/IPlvSheet.h"
#include "engine/model/sign/IPlvTextMarker.h"
#include "engine/model/soma/CPlvSomaPicture.h"
#include "engine/model/soma/CPlvSomaResource.h"
#include "engine/model/soma/PlvPictureItemSets.h"
#include "engine/select/range/CPlvRange.h"
#include "engine/shell/IPlvEngine.h"
#include "engine/shell/PlvEngineLocator.h"
#include "engine/shell/host/PlvFastCall.h"
#include "engine/styles/IPlvSignManager.h"
#include "engine/styles/signs/CPlvSignManager.h"
#include "frame/command/RVAxonTableItem.h"
#include "frame/command/RVParamsetItems.h"
#include "frame/command/RVParamsetTableItem.h"
#include "frame/properties/boundary/RVBoundaryStyleProperty.h"
#include "frame/properties/colour/RVColor.h"
#include "frame/properties/colour/RVColorPanel.h"
#include "frame/properties/colour/RVColorWell.h"
#include "frame/properties/controls/RVUnitValueTransformer.h"
#include "frame/properties/panel/RVPropertyContainer.h"
#include "frame/properties/panel/RVPropertyItem.h"
#include "frame/properties/panel/RVStyleProperty.h"
#include "frame/properties/relationship/RVRelationshipStyleProperty.h"
#include "frame/properties/task/RVTaskInfoProperty.h"
#include "frame/properties/task/RVTaskResourceModel.h"
#include "frame/properties/textmarker/RVTextMarkerModel.h"
#include "frame/properties/topic/RVCharFormat.h"
#include "params/PlvHostIds.h"
#include "params/sets/CKwzParam.h"
#include "params/sets/CKwzParameterSet.h"
#include "tests/app/e2e/sweep/MenuSweepBase.h"

namespace {

constexpr uint64_t kFirstBoundaryShape = 34255;
constexpr uint64_t kInsertRelationship = 33077;
constexpr uint64_t kTaskDataset = 0x2015;
constexpr uint64_t kSignItemDataset = 0x2017;
// The sheet's show/hide bits of task information and of the year in its dates.
constexpr uint32_t kHideTaskInfo = 0x20;
constexpr uint32_t kHideTaskYear = 0x8000000;
// The selected topic's task as the engine tells it.
const char* const kTaskItems[] = {"GetCurrentTaskInfoPriority", "GetCurrentTaskInfoStartDate",
                                  "GetCurrentTaskInfoDueDate",  "GetCurrentTaskInfoComplete",
                                  "GetCurrentTaskInfoDuration", "GetCurrentTaskInfoDurationType"};

// A control is a widget a person uses; the parts of a compound control (a spin box's
// field, a pop-up's list, a view's scroll bars) belong to it.
bool IsControl(const QWidget* widget)
{
    return (qobject_cast<const QAbstractButton*>(widget) != nullptr ||
            qobject_cast<const QComboBox*>(widget) != nullptr ||
            qobject_cast<const QAbstractSpinBox*>(widget) != nullptr ||
            qobject_cast<const QLineEdit*>(widget) != nullptr ||
            qobject_cast<const QAbstractItemView*>(widget) != nullptr ||
            qobject_cast<const RVColorWell*>(widget) != nullptr) &&
           qobject_cast<const QScrollBar*>(widget) == nullptr;
}
bool IsInner(const QWidget* widget, const QWidget* part)
{
    for (const QWidget* up = widget->parentWidget(); up != nullptr && up != part; up = up->parentWidget())
        if (IsControl(up) || up->inherits("QComboBoxPrivateContainer"))
            return true;
    return false;
}
// The part of the panel the widget belongs to: its nearest section that stacks nothing.
const RVPropertyItem* PartOf(const QWidget* widget)
{
    for (const QWidget* up = widget->parentWidget(); up != nullptr; up = up->parentWidget())
        if (const auto* item = qobject_cast<const RVPropertyItem*>(up))
            return item;
    return nullptr;
}

// The text of a label or a button, without its mnemonic and its closing colon.
QString ReadText(const QWidget* widget)
{
    QString text;
    if (const auto* label = qobject_cast<const QLabel*>(widget))
        text = label->text();
    else if (const auto* button = qobject_cast<const QAbstractButton*>(widget))
        text = button->text();
    return Plain(text).remove(QRegularExpression(QStringLiteral(":$")));
}
// The label a layout puts before the control: the form's label of its field, or what
// the first column of its grid row shows.
QString LabelOf(QWidget* control)
{
    QLayout* layout = control->parentWidget() != nullptr ? control->parentWidget()->layout() : nullptr;
    QList<QLayout*> layouts{layout};
    for (qsizetype i = 0; i < layouts.size(); ++i) {
        QLayout* each = layouts[i];
        if (each == nullptr)
            continue;
        if (auto* form = qobject_cast<QFormLayout*>(each); form != nullptr && form->labelForField(control) != nullptr)
            return ReadText(form->labelForField(control));
        if (auto* grid = qobject_cast<QGridLayout*>(each)) {
            const int at = grid->indexOf(control);
            int row = 0;
            int column = 0;
            int rows = 0;
            int columns = 0;
            if (at >= 0) {
                grid->getItemPosition(at, &row, &column, &rows, &columns);
                QLayoutItem* first = grid->itemAtPosition(row, 0);
                if (column > 0 && first != nullptr && first->widget() != nullptr)
                    return ReadText(first->widget());
            }
        }
        for (int item = 0; item < each->count(); ++item)
            if (QLayout* inner = each->itemAt(item)->layout())
                layouts.append(inner);
    }
    return {};
}

// What a person reads of the control: its label, what it is named by or its own text;
// an unnamed one by its kind.
QString NameOf(QWidget* control)
{
    if (const QString label = LabelOf(control); !label.isEmpty())
        return label;
    if (!control->toolTip().isEmpty())
        return control->toolTip();
    if (const QString text = ReadText(control); !text.isEmpty())
        return text;
    return QString::fromLatin1(control->metaObject()->className());
}

// Every control of the panel's parts by its path "<part's title>/<name>"; a name met
// again in the part is followed by its count.
std::map<QString, QWidget*> PanelControls(QWidget* panel)
{
    std::map<QString, QWidget*> controls;
    for (QWidget* widget : panel->findChildren<QWidget*>()) {
        const RVPropertyItem* part = PartOf(widget);
        if (!IsControl(widget) || part == nullptr || qobject_cast<const RVPropertyContainer*>(part) != nullptr ||
            IsInner(widget, part))
            continue;
        const QString path = part->propertyTitle() + QLatin1Char('/') + NameOf(widget);
        QString unique = path;
        for (int count = 2; controls.count(unique) != 0; ++count)
            unique = path + QLatin1Char(' ') + QString::number(count);
        controls[unique] = widget;
    }
    return controls;
}

// What the engine holds of the selection: the sets the shown section reads, the
// selection's character format and the paragraph alignment, the boundary's shape, the
// sheet's sign groups with their signs and the selected topics' text markers.
struct Held {
    std::vector<CKwzParameterSet> sets;
    std::vector<int64_t> values;
    QStringList resources;
    QStringList signs;
    bool operator==(const Held& other) const
    {
        if (sets.size() != other.sets.size() || values != other.values || resources != other.resources ||
            signs != other.signs)
            return false;
        for (size_t i = 0; i < sets.size(); ++i)
            if (sets[i].IsEmpty() != other.sets[i].IsEmpty() ||
                (!sets[i].IsEmpty() && !sets[i].IsEquivalent(other.sets[i], KwzParamIsEqual)))
                return false;
        return true;
    }
};

class PanelSweep;
// One row: the control's path, the situation it is used in, how a person uses it and
// what the engine then holds as its title says; or, for a control disabled there, why.
struct PanelRow {
    const char* path;
    const char* situation;
    std::function<void(PanelSweep&)> prepare;
    std::function<void(PanelSweep&, QWidget*)> use;
    std::function<bool(PanelSweep&)> says;
    const char* disabledBecause = nullptr;
    // A control that opens a window or writes a file changes nothing of the map itself.
    const char* noStepBecause = nullptr;
    // A control that sets how the panel edits, not the map, is not undone with the map.
    const char* settingBecause = nullptr;
    // The control that shows what the change made, where the one used shows nothing of
    // it (a button of a list).
    const char* shownIn = nullptr;
};

// A row is told by its path in a failure.
void PrintTo(const PanelRow& row, std::ostream* out)
{
    *out << row.path;
}

class PanelSweepBase : public MenuSweepBase {
public:
    RVPropertyViewController* Panel() const { return Frame()->propertyViewController(); }
    QWidget* Control(const QString& controlPath) const
    {
        const std::map<QString, QWidget*> controls = PanelControls(Panel()->view());
        const auto found = controls.find(controlPath);
        return found != controls.end() ? found->second : nullptr;
    }
    // The window refreshed its panel from the selection, as it does after every change.
    void Refreshed() const
    {
        // A panel sliding in or folding has its controls elsewhere than they come to rest.
        PlvWaitUntil([this] { return !Panel()->isAnimating(); }, kPatienceMillis);
        Frame()->updateUI_(true);
        PlvWaitQueuedCalls();
        QCoreApplication::processEvents();
    }
    // The part the control is in stacked, as a click on its button in the section's row
    // stacks it.
    void Stack(QWidget* control) const
    {
        const RVPropertyItem* part = PartOf(control);
        auto* container = part != nullptr ? qobject_cast<RVPropertyContainer*>(part->parentWidget()) : nullptr;
        if (container == nullptr || !part->isHidden())
            return;
        for (size_t row = 0; container->part(row) != nullptr; ++row)
            if (container->part(row) == part)
                for (QWidget* bar : {Panel()->styleToolbar(), Panel()->elementToolbar()})
                    for (QToolButton* button : bar->findChildren<QToolButton*>())
                        if (button->toolTip() == container->toolbarItems()[row]->tooltip && button->isVisible())
                            QTest::mouseClick(button, Qt::LeftButton);
        PlvWaitUntil([part] { return part->isVisible(); }, kPatienceMillis);
    }
    // The panel scrolled to the control, as a person scrolls to it.
    static void ScrollTo(QWidget* control)
    {
        for (QWidget* up = control->parentWidget(); up != nullptr; up = up->parentWidget())
            if (auto* area = qobject_cast<QScrollArea*>(up)) {
                area->ensureWidgetVisible(control);
                QCoreApplication::processEvents();
                return;
            }
    }

    // The engine's sets of the section shown, read afresh.
    Held Holding() const
    {
        Held held;
        const uint64_t window = view->windowID();
        RVPropertyItem* section = Panel()->styleProperty()->selectedProperty();
        QStringList keys = section != nullptr ? section->paramsetList() : QStringList();
        for (const QString& key : keys)
            held.sets.push_back(SetCopy(key));
        held.sets.push_back(SetCopyOf(RVCharFormat::kAxon));
        PLVBOUNDARYINFO boundary{};
        PortalManager::onFastCall(PLVFAST_BOUNDARY_INFO, window, 0, &boundary);
        held.values = {AlignmentOf(L"Alder"), boundary.first, boundary.second, RelationshipShape()};
        MindDataset task(kTaskDataset);
        task.setUInt(QStringLiteral("GetCurrentTaskInfoWindowID"), window);
        if (PortalManager::openNotifyPortal(PLVNOTIFY_TASK_INFO, task) >= 0)
            for (const char* item : kTaskItems) {
                const double number = task.getDouble(QString::fromLatin1(item));
                held.values.push_back(number != 0 ? static_cast<int64_t>(number)
                                                  : task.getInt(QString::fromLatin1(item)));
            }
        held.resources = Resources();
        held.signs = Signs();
        return held;
    }
    // The sheet's resources by name in the engine's order, each followed by "*" when the
    // selected topic's task has it.
    QStringList Resources() const
    {
        MindDataset signs(kSignItemDataset);
        signs.setUInt(QStringLiteral("GetSignItemListWindowID"), view->windowID());
        signs.setString(QStringLiteral("GetSignItemListGroupGuid"), RVTaskInfoProperty::resourceGroupGuid());
        PortalManager::openNotifyPortal(PLVNOTIFY_SIGN_ITEMS, signs);
        MindDataset task(kTaskDataset);
        task.setUInt(QStringLiteral("GetCurrentTaskInfoWindowID"), view->windowID());
        QStringList assigned;
        if (PortalManager::openNotifyPortal(PLVNOTIFY_TASK_INFO, task) >= 0)
            for (const QVariant& guid : task.getArray(QStringLiteral("GetCurrentTaskInfoResources")))
                assigned.append(guid.toString());
        QStringList names;
        for (const QVariant& sign : signs.getArray(QStringLiteral("GetSignItemListSignItemList"))) {
            const QVariantMap record = sign.toMap();
            const bool has = assigned.contains(record.value(QStringLiteral("SIGN_MARKER_KEY_GUID")).toString());
            names.append(record.value(QStringLiteral("SIGN_MARKER_KEY_NAME")).toString() +
                         (has ? QStringLiteral("*") : QString()));
        }
        return names;
    }
    uint32_t ShowHide() const { return ShowHideOf(view); }
    // The task text Alder's task item shows on the map; none without the item.
    QString ShownTask() const
    {
        auto* item = dynamic_cast<CPlvSomaResource*>(Topic(L"Alder")->_GetSoma(PLVCTRLID_RESOURCE));
        if (item == nullptr)
            return {};
        QString text;
        // The paragraphs are a ring from the head.
        CKwzPara* head = item->_GetTextList()._GetHeadPara();
        CKwzPara* para = head;
        do {
            CKwzStringW line;
            if (para != nullptr && para->_GetText(line, 1))
                text += QString::fromWCharArray(static_cast<const wchar_t*>(line)) + QLatin1Char('\n');
            para = para != nullptr ? para->_GetNext() : nullptr;
        } while (para != nullptr && para != head);
        return text;
    }
    // The sheet's sign groups in order, each with its signs, and the signs of each selected
    // topic's text marker, as the engine's catalogue and items hold them.
    QStringList Signs() const
    {
        QStringList signs;
        IPlvSheet* sheet = Marker()->_GetSheet();
        CPlvSignManager* manager = sheet != nullptr ? sheet->GetSignManager() : nullptr;
        for (uint32_t group = manager != nullptr ? manager->EnumGroup() : 0; group != 0;) {
            IPlvSignGroup* each = manager->GetNextGroup(group);
            // An empty reserved group stands for none: the engine makes one (the resources')
            // whenever it is first asked for it.
            if (!CPlvSignManager::_IsUserGroup(*each->GetGUID()) && each->EnumItem() == 0)
                continue;
            signs.append(QStringLiteral("group %1 %2 %3")
                             .arg(FrameGuidUtil::NSStringFromGUID(*each->GetGUID()))
                             .arg(each->GetType())
                             .arg(QString::fromWCharArray(each->GetName())));
            for (uint32_t item = each->EnumItem(); item != 0;) {
                IPlvSignItem* sign = each->GetNextItem(item);
                signs.append(QStringLiteral("sign %1 %2")
                                 .arg(FrameGuidUtil::NSStringFromGUID(*sign->GetGUID()))
                                 .arg(QString::fromWCharArray(sign->GetKeyword())));
            }
        }
        for (const std::wstring& title : Selected(view)) {
            CPlvNeuron* topic = Topic(title.c_str());
            auto* marker =
                topic != nullptr ? dynamic_cast<IPlvTextMarker*>(topic->_GetSoma(PLVCTRLID_TEXTMARKER)) : nullptr;
            signs.append(QStringLiteral("topic ") + QString::fromStdWString(title));
            for (uint32_t at = marker != nullptr && marker->HasSigns() ? 1 : 0; at != 0;)
                signs.append(FrameGuidUtil::NSStringFromGUID(marker->GetNextSign(&at)));
        }
        return signs;
    }
    // An item of the selected topic's layout; -1 when absent.
    int64_t LayoutItem(uint32_t item) const
    {
        CKwzParameterSet layout;
        if (PlvFailed(PortalManager::openAxonOnInitialize(kTopicLayoutAxon, view->windowID(), layout)) ||
            layout.IsEmpty())
            return -1;
        const int64_t value = layout.ItemExist(item) ? layout.GetInt(item) : -1;
        PortalManager::openAxonOnFinalize(kTopicLayoutAxon, view->windowID(), layout);
        return value;
    }

    // The command of the engine's set the window reads under the key; 0 for none.
    uint64_t SetAxon(const QString& key) const
    {
        const auto& sets = Frame()->axonTable().paramsetTable();
        const auto found = sets.find(key);
        return found != sets.end() ? found->second->axonID() : 0;
    }
    // A copy of the engine's set under the key; none when the engine gives none.
    CKwzParameterSet SetCopy(const QString& key) const { return SetCopyOf(SetAxon(key)); }
    CKwzParameterSet SetCopyOf(uint64_t axonID) const
    {
        CKwzParameterSet set;
        CKwzParameterSet copy;
        if (axonID != 0 && PlvSucceeded(PortalManager::openAxonOnInitialize(axonID, view->windowID(), set)) &&
            !set.IsEmpty()) {
            set.Clone(copy);
            PortalManager::openAxonOnFinalize(axonID, view->windowID(), set);
        }
        return copy;
    }
    // An item of the engine's set under the key, down the ids of its nested sets.
    std::optional<uint64_t> SetItem(const QString& key, const std::vector<uint32_t>& ids) const
    {
        const uint64_t axonID = SetAxon(key);
        CKwzParameterSet set;
        if (axonID == 0 || ids.empty() ||
            PlvFailed(PortalManager::openAxonOnInitialize(axonID, view->windowID(), set)) || set.IsEmpty())
            return std::nullopt;
        CKwzParameterSet at = set;
        for (size_t i = 0; i + 1 < ids.size() && !at.IsEmpty(); ++i)
            at = RVParamsetItems::Nested(at, ids[i]);
        std::optional<uint64_t> value;
        if (!at.IsEmpty() && at.ItemExist(ids.back()))
            value = at.GetUInt64(ids.back());
        PortalManager::openAxonOnFinalize(axonID, view->windowID(), set);
        return value;
    }

    // The control is enabled, shown, and a click on it reaches it: no cover lies over it.
    // A list taller than the panel's view is clicked where it shows.
    static bool Usable(QWidget* control)
    {
        if (!control->isEnabled() || !control->isVisible())
            return false;
        QWidget* window = control->window();
        const QRegion shown = control->visibleRegion();
        const QPoint at = shown.isEmpty() ? control->rect().center() : shown.boundingRect().center();
        QWidget* reached = window->childAt(control->mapTo(window, at));
        return reached == control || control->isAncestorOf(reached);
    }
    // What the control shows of the map.
    static QVariant Shows(QWidget* control)
    {
        if (auto* spin = qobject_cast<QDoubleSpinBox*>(control))
            return spin->value();
        if (auto* spin = qobject_cast<QSpinBox*>(control))
            return spin->value();
        if (auto* popUp = qobject_cast<QComboBox*>(control))
            return popUp->currentIndex();
        // A list shows its rows: their texts and checks.
        if (auto* list = qobject_cast<QAbstractItemView*>(control))
            return RowsOf(*list->model(), {});
        // A colour well is checked while it takes the Colors window's colours.
        if (auto* box = qobject_cast<QAbstractButton*>(control);
            box != nullptr && box->isCheckable() && !control->inherits("RVTextColorWell"))
            return box->isChecked();
        return {};
    }
    // What a control shows, as a failure tells it.
    static std::string Shown(const QVariant& shown)
    {
        return (shown.typeId() == QMetaType::QStringList ? shown.toStringList().join(QLatin1Char(';'))
                                                         : shown.toString())
            .toStdString();
    }
    static std::string Shown(QWidget* control) { return Shown(Shows(control)); }
    static QStringList RowsOf(const QAbstractItemModel& model, const QModelIndex& parent)
    {
        QStringList rows;
        for (int row = 0; row < model.rowCount(parent); ++row) {
            QString shown;
            for (int column = 0; column < model.columnCount(parent); ++column) {
                const QModelIndex cell = model.index(row, column, parent);
                shown += model.data(cell, Qt::DisplayRole).toString() + QLatin1Char('|') +
                         model.data(cell, Qt::CheckStateRole).toString() + QLatin1Char('|');
            }
            rows.append(shown);
            rows.append(RowsOf(model, model.index(row, 0, parent)));
        }
        return rows;
    }
    // The map's undo, as its keys give it where the person's keys go: into the field just
    // used, or the window.
    void Undo() const { PressWhereKeysGo(QKeySequence::Undo); }
    void Redo() const { PressWhereKeysGo(QKeySequence::Redo); }
    void PressWhereKeysGo(QKeySequence::StandardKey key) const
    {
        QWidget* focus = QApplication::focusWidget();
        QTest::keySequence(focus != nullptr ? focus : view->window(), QKeySequence(key));
        DrawingStops(view);
        PlvWaitQueuedCalls();
    }

    // Uses another control of the panel as a person does.
    void Use(const char* controlPath, const std::function<void(PanelSweep&, QWidget*)>& use);
    // The selected boundary's place in the panel's grid of shapes.
    int BoundaryShape() const
    {
        PLVBOUNDARYINFO info{};
        PortalManager::onFastCall(PLVFAST_BOUNDARY_INFO, view->windowID(), 0, &info);
        return RVBoundaryStyleProperty::boundaryShapeFromType(static_cast<uint64_t>(info.first),
                                                              static_cast<uint64_t>(info.second));
    }

    // The selected relationship's line shape as the engine tells it; -1 when no
    // relationship is selected.
    int64_t RelationshipShape() const
    {
        MindDataset shape(RVRelationshipStyleProperty::kShapeValueDataset);
        shape.setUInt(QStringLiteral("GetCurrentModeWindowID"), view->windowID());
        return PlvSucceeded(PortalManager::openNotifyPortal(PLVNOTIFY_RELATIONSHIP_VALUE, shape))
                   ? shape.getInt(QStringLiteral("GetCurrentModeModeValue"))
                   : -1;
    }

    static constexpr uint64_t kTopicLayoutAxon = 40551;
};

class PanelSweep : public PanelSweepBase, public testing::WithParamInterface<PanelRow> {};

void PanelSweepBase::Use(const char* controlPath, const std::function<void(PanelSweep&, QWidget*)>& use)
{
    Refreshed();
    QWidget* control = Control(QString::fromLatin1(controlPath));
    ASSERT_NE(control, nullptr) << controlPath;
    Stack(control);
    ScrollTo(control);
    use(static_cast<PanelSweep&>(*this), control);
    DrawingStops(view);
}

TEST_P(PanelSweep, TheControlDoesWhatItsTitleSays)
{
    const PanelRow& row = GetParam();
    SCOPED_TRACE(std::string(row.path) + " with " + row.situation);
    if (row.prepare)
        row.prepare(*this);
    if (HasFatalFailure() || HasFailure())
        return;
    Refreshed();
    QWidget* control = Control(QString::fromLatin1(row.path));
    ASSERT_NE(control, nullptr) << row.path << " is in the panel";
    Stack(control);
    ScrollTo(control);
    if (row.disabledBecause != nullptr) {
        EXPECT_FALSE(Usable(control)) << "disabled: " << row.disabledBecause;
        return;
    }
    ASSERT_TRUE(Usable(control)) << "the control is enabled";
    RVUndoManager* history = Document()->undoManager();
    const bool couldUndo = history->canUndo();
    const Held before = Holding();
    QWidget* shower = row.shownIn != nullptr ? Control(QString::fromLatin1(row.shownIn)) : control;
    ASSERT_NE(shower, nullptr);
    const QVariant shown = Shows(shower);
    const bool wasEdited = Document()->isDocumentEdited();
    // A check that notes what was there reads it now, and the map is not so already.
    ASSERT_FALSE(row.says(*this)) << "the map is so before the control is used";
    row.use(*this, control);
    DrawingStops(view);
    if (row.noStepBecause != nullptr) {
        EXPECT_TRUE(QTest::qWaitFor([&] { return row.says(*this); }, kPatienceMillis)) << row.noStepBecause;
        EXPECT_TRUE(Holding() == before) << "the map is as it was";
        EXPECT_EQ(history->canUndo(), couldUndo) << "no step to undo";
        EXPECT_EQ(Document()->isDocumentEdited(), wasEdited) << "no change marked";
        // An undo gives back what was done before, and leaves what the control did.
        if (couldUndo) {
            Undo();
            EXPECT_TRUE(row.says(*this)) << "undo leaves it";
        }
        return;
    }
    EXPECT_TRUE(QTest::qWaitFor([&] { return row.says(*this); }, kPatienceMillis)) << "the map changed so";
    const Held after = Holding();
    const QVariant shownAfter = Shows(shower);
    EXPECT_FALSE(after == before) << "the engine holds the change";
    // The window's mark is what makes closing ask to save: a change without it is lost.
    if (row.settingBecause == nullptr) {
        EXPECT_TRUE(QTest::qWaitFor([&] { return Document()->isDocumentEdited(); }, kPatienceMillis))
            << "the window marks the change";
    }
    ASSERT_TRUE(history->canUndo()) << "the change is a step to undo";
    Undo();
    EXPECT_TRUE(QTest::qWaitFor([&] { return Holding() == before; }, kPatienceMillis)) << "one undo gives it back";
    EXPECT_EQ(history->canUndo(), couldUndo) << "in one step";
    if (row.settingBecause != nullptr)
        return;
    EXPECT_TRUE(QTest::qWaitFor([&] { return Document()->isDocumentEdited() == wasEdited; }, kPatienceMillis))
        << "the mark follows the undo";
    EXPECT_TRUE(QTest::qWaitFor([&] { return Shows(shower) == shown; }, kPatienceMillis))
        << "the control shows the map after the undo: " << Shown(shower) << " for " << Shown(shown);
    Redo();
    EXPECT_TRUE(QTest::qWaitFor([&] { return Holding() == after; }, kPatienceMillis)) << "redo makes the change again";
    EXPECT_TRUE(QTest::qWaitFor([&] { return Shows(shower) == shownAfter; }, kPatienceMillis))
        << "the control shows the map after the redo: " << Shown(shower) << " for " << Shown(shownAfter);
}

// The rows' pieces: how a person uses a control.
//
// Types the text into the field, over what it holds, and ends it with Return.
std::function<void(PanelSweep&, QWidget*)> TypeIn(QString text)
{
    return [text](PanelSweep&, QWidget* control) {
        auto* spin = qobject_cast<QAbstractSpinBox*>(control);
        ASSERT_NE(spin, nullptr);
        QTest::mouseClick(spin, Qt::LeftButton);
        QTest::keyClick(spin, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(spin, text);
        QTest::keyClick(spin, Qt::Key_Return);
    };
}
// Opens the pop-up and takes the item the choice points at.
void PickAt(QWidget* control, const std::function<int(const QComboBox&)>& choose)
{
    auto* popUp = qobject_cast<QComboBox*>(control);
    ASSERT_NE(popUp, nullptr);
    const int index = choose(*popUp);
    ASSERT_GE(index, 0) << "the item is offered";
    QTest::mouseClick(popUp, Qt::LeftButton);
    QAbstractItemView* list = popUp->view();
    ASSERT_TRUE(QTest::qWaitFor([list] { return list->isVisible(); }, kPatienceMillis));
    // The item is reached in the open list and taken with Return, as by the keys.
    list->setCurrentIndex(popUp->model()->index(index, 0));
    QTest::keyClick(list, Qt::Key_Return);
    EXPECT_TRUE(QTest::qWaitFor([list] { return !list->isVisible(); }, kPatienceMillis));
}
std::function<void(PanelSweep&, QWidget*)> PickItem(QString title)
{
    return [title](PanelSweep&, QWidget* control) {
        PickAt(control, [title](const QComboBox& popUp) { return popUp.findText(title); });
    };
}
// The item after the one shown; the pop-ups of lines show pictures, not titles.
std::function<void(PanelSweep&, QWidget*)> PickNext()
{
    return [](PanelSweep&, QWidget* control) {
        PickAt(control, [](const QComboBox& popUp) { return (popUp.currentIndex() + 1) % popUp.count(); });
    };
}
void ClickIt(PanelSweep&, QWidget* control)
{
    QTest::mouseClick(control, Qt::LeftButton);
}
// Clicks the button, whose menu opens, and the item of the title in it.
std::function<void(PanelSweep&, QWidget*)> ChooseInMenu(QString title)
{
    return [title](PanelSweep&, QWidget* control) {
        auto* button = qobject_cast<QToolButton*>(control);
        ASSERT_TRUE(button != nullptr && button->menu() != nullptr);
        QMenu* menu = button->menu();
        bool reached = false;
        // The menu runs its own loop while it is open: the item is clicked from within it.
        QTimer inMenu;
        QObject::connect(&inMenu, &QTimer::timeout, [&] {
            if (!menu->isVisible())
                return;
            inMenu.stop();
            for (QAction* item : menu->actions())
                if (Plain(item->text()) == title) {
                    reached = true;
                    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(item).center());
                }
            if (menu->isVisible())
                menu->close();
        });
        inMenu.start(20);
        QTest::mouseClick(button, Qt::LeftButton);
        inMenu.stop();
        EXPECT_TRUE(reached) << title.toStdString() << " is in the menu";
    };
}
// A colour cell of the Colors window's grid: its grid has six rows, and its colours go
// down the columns.
constexpr int kCellRow = 3;
constexpr int kCellColumn = 1;
constexpr int kGridRows = 6;
constexpr int kGridColumns = 8;
QColor PickedColour()
{
    return QColorDialog::standardColor(kCellRow + kCellColumn * kGridRows);
}
// Clicks the well, which opens the Colors window, and clicks a colour of its grid.
void PickColour(PanelSweep&, QWidget* well)
{
    QTest::mouseClick(well, Qt::LeftButton);
    RVColorPanel* panel = RVColorPanel::shared();
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(panel, kPatienceMillis));
    QWidget* grid = nullptr;
    for (QWidget* child : panel->chooser()->findChildren<QWidget*>())
        if (grid == nullptr && QLatin1String(child->metaObject()->className()) == QLatin1String("QWellArray"))
            grid = child;
    ASSERT_NE(grid, nullptr);
    const QSize cell(grid->width() / kGridColumns, grid->height() / kGridRows);
    QTest::mouseClick(
        grid, Qt::LeftButton, {},
        QPoint(cell.width() * kCellColumn + cell.width() / 2, cell.height() * kCellRow + cell.height() / 2));
}

// What the engine holds as the title says.
//
// A length of the selected topic, in engine units, is what was typed in the box's unit.
std::function<bool(PanelSweep&)> LayoutIs(uint32_t item, double typed)
{
    return [item, typed](PanelSweep& s) {
        const std::optional<double> stored = RVUnitValueTransformer().reverseTransformedValue(typed);
        return stored && std::abs(static_cast<double>(s.LayoutItem(item)) - *stored) <= 3;
    };
}
// An item of an engine set the panel reads, by the set's key and the ids down to the
// item, is the value.
std::function<bool(PanelSweep&)> ItemIs(const char* key, std::vector<uint32_t> ids, uint64_t value)
{
    return [key, ids, value](PanelSweep& s) { return s.SetItem(QString::fromLatin1(key), ids) == value; };
}
// The engine's set under the key differs from what it was when the control was used.
std::function<bool(PanelSweep&)> SetChanges(const char* key)
{
    auto before = std::make_shared<std::optional<CKwzParameterSet>>();
    return [key, before](PanelSweep& s) {
        const CKwzParameterSet now = s.SetCopy(QString::fromLatin1(key));
        if (!*before)
            *before = now;
        return now.IsEmpty() != (*before)->IsEmpty() ||
               (!now.IsEmpty() && !now.IsEquivalent(**before, KwzParamIsEqual));
    };
}
// Some item of the engine's set under the key, or of a set nested in it, holds the colour.
bool Holds(const CKwzParameterSet& set, uint64_t raw)
{
    KWZPOSITION position = set.EnumItem();
    while (position != 0) {
        CKwzParam value;
        const uint32_t id = set.NextItem(position, value);
        CKwzParameterSet nested;
        if (value.type == KWZ_PARAM_SET ? set.GetItemSet(id, nested) && Holds(nested, raw) : set.GetUInt64(id) == raw)
            return true;
    }
    return false;
}
std::function<bool(PanelSweep&)> SetHoldsColour(const char* key, QColor colour)
{
    return [key, colour](PanelSweep& s) {
        const CKwzParameterSet set = s.SetCopy(QString::fromLatin1(key));
        return !set.IsEmpty() && Holds(set, RVColor::rawColorFromColor(colour));
    };
}
uint64_t Raw(const QColor& colour)
{
    return RVColor::rawColorFromColor(colour);
}
std::function<bool(PanelSweep&)> CharFormatHoldsColour(QColor colour)
{
    return [colour](PanelSweep& s) {
        const CKwzParameterSet set = s.SetCopyOf(RVCharFormat::kAxon);
        return !set.IsEmpty() && Holds(set, RVColor::rawColorFromColor(colour));
    };
}
std::function<bool(PanelSweep&)> CharItemIs(uint32_t item, int64_t value)
{
    return [item, value](PanelSweep& s) { return s.CharItem(item) == value; };
}

// Alder's height keeps its proportion to the width as the width becomes the typed one.
std::function<bool(PanelSweep&)> HeightInProportion(double typedWidth)
{
    auto before = std::make_shared<std::optional<std::pair<int64_t, int64_t>>>();
    return [typedWidth, before](PanelSweep& s) {
        const int64_t width = s.LayoutItem(PLVTOPIC_ITEM_WIDTH);
        const int64_t height = s.LayoutItem(PLVTOPIC_ITEM_HEIGHT);
        if (!*before) {
            *before = std::make_pair(width, height);
            return false;
        }
        const std::optional<double> stored = RVUnitValueTransformer().reverseTransformedValue(typedWidth);
        const auto [width0, height0] = **before;
        return stored && width0 > 0 && std::abs(static_cast<double>(width) - *stored) <= 3 &&
               std::abs(static_cast<double>(height) -
                        *stored * static_cast<double>(height0) / static_cast<double>(width0)) <= 3;
    };
}
// The selected picture's size differs from what it was when the control was used.
std::function<bool(PanelSweep&)> PictureSizeChanges()
{
    auto before = std::make_shared<std::optional<std::pair<int64_t, int64_t>>>();
    return [before](PanelSweep& s) {
        PLVPICTURESIZE size{};
        PortalManager::onFastCall(PLVFAST_PICTURE_SIZE, s.view->windowID(), 0, &size);
        const auto now = std::make_pair(static_cast<int64_t>(size.width), static_cast<int64_t>(size.height));
        if (!*before)
            *before = now;
        return now != **before;
    };
}
std::function<bool(PanelSweep&)> AlignedTo(uint32_t alignment)
{
    return [alignment](PanelSweep& s) { return s.AlignmentOf(L"Alder") == alignment; };
}
std::function<bool(PanelSweep&)> WindowShows(const char* className)
{
    return [className](PanelSweep&) {
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (widget->isVisible() && widget->inherits(className))
                return true;
        return false;
    };
}

// An item of the selected topic's task as the engine tells it.
int64_t TaskItem(PanelSweep& s, const char* item)
{
    MindDataset task(kTaskDataset);
    task.setUInt(QStringLiteral("GetCurrentTaskInfoWindowID"), s.view->windowID());
    if (PortalManager::openNotifyPortal(PLVNOTIFY_TASK_INFO, task) < 0)
        return -1;
    const double number = task.getDouble(QString::fromLatin1(item));
    return number != 0 ? static_cast<int64_t>(number) : task.getInt(QString::fromLatin1(item));
}
std::function<bool(PanelSweep&)> TaskIs(const char* item, int64_t value)
{
    return [item, value](PanelSweep& s) { return TaskItem(s, item) == value; };
}
std::function<bool(PanelSweep&)> TaskChanges(const char* item)
{
    auto before = std::make_shared<std::optional<int64_t>>();
    return [item, before](PanelSweep& s) {
        const int64_t now = TaskItem(s, item);
        if (!*before)
            *before = now;
        return now != **before;
    };
}
// Clicks into the field and takes a step up with the arrow key.
void StepUp(PanelSweep&, QWidget* control)
{
    QTest::mouseClick(control, Qt::LeftButton);
    QTest::keyClick(control, Qt::Key_Up);
}

// The field the resource table edits a name in, once it has the keys.
QWidget* NameField(QAbstractItemView* table)
{
    QWidget* focus = QApplication::focusWidget();
    return qobject_cast<QLineEdit*>(focus) != nullptr && table->isAncestorOf(focus) ? focus : nullptr;
}
QAbstractItemView* ResourceTable(PanelSweep& s)
{
    return qobject_cast<QAbstractItemView*>(s.Control(QStringLiteral("Task/QTableView")));
}
// Types the name over the one in the field, ended by Return.
void TypeName(QAbstractItemView* table, const QString& name)
{
    ASSERT_TRUE(QTest::qWaitFor([table] { return NameField(table) != nullptr; }, kPatienceMillis))
        << "the name is being edited";
    QWidget* field = NameField(table);
    QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(field, name);
    QTest::keyClick(field, Qt::Key_Return);
}
// Clicks + and types the new resource's name into its row.
std::function<void(PanelSweep&, QWidget*)> AddResource(QString name)
{
    return [name](PanelSweep& s, QWidget* add) {
        QTest::mouseClick(add, Qt::LeftButton);
        QAbstractItemView* table = ResourceTable(s);
        ASSERT_NE(table, nullptr);
        TypeName(table, name);
    };
}
// Opens the name editor of the item at the point as a person does: a click on the item,
// then a double click. The test tool's double click ends with the button held down, where
// a person's button comes up: held, it would make the next row's pointer moves drags.
void DoubleClickToEdit(QWidget* viewport, QPoint at)
{
    QTest::mouseClick(viewport, Qt::LeftButton, {}, at);
    QCoreApplication::processEvents();
    QTest::mouseDClick(viewport, Qt::LeftButton, {}, at);
    QTest::mouseRelease(viewport, Qt::LeftButton, {}, at);
}
QPoint CellCentre(QAbstractItemView* table, int row, int column)
{
    return table->visualRect(table->model()->index(row, column)).center();
}
// Double-clicks the row's name and types another.
std::function<void(PanelSweep&, QWidget*)> Rename(int row, QString name)
{
    return [row, name](PanelSweep&, QWidget* control) {
        auto* table = qobject_cast<QAbstractItemView*>(control);
        ASSERT_NE(table, nullptr);
        DoubleClickToEdit(table->viewport(), CellCentre(table, row, RVTaskResourceModel::kName));
        TypeName(table, name);
    };
}
// Clicks the check box of the row, at the start of its cell.
std::function<void(PanelSweep&, QWidget*)> ClickCheck(int row)
{
    return [row](PanelSweep&, QWidget* control) {
        auto* table = qobject_cast<QAbstractItemView*>(control);
        ASSERT_NE(table, nullptr);
        const QRect cell = table->visualRect(table->model()->index(row, RVTaskResourceModel::kCheck));
        const int margin = table->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, table) + 1;
        const int box = table->style()->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, table);
        QTest::mouseClick(table->viewport(), Qt::LeftButton, {},
                          QPoint(cell.left() + margin + box / 2, cell.center().y()));
    };
}
// The sheet's resources are these by name, "*" after each one Alder's task has.
std::function<bool(PanelSweep&)> ResourcesAre(QStringList names)
{
    return [names](PanelSweep& s) { return s.Resources() == names; };
}
// The sheet hides the detail, and the switch shows it hidden.
std::function<bool(PanelSweep&)> Hides(uint32_t bit, const char* path)
{
    return [bit, path](PanelSweep& s) {
        const QVariant shown = PanelSweep::Shows(s.Control(QString::fromLatin1(path)));
        return (s.ShowHide() & bit) != 0 && (!shown.isValid() || !shown.toBool());
    };
}

// The situations.
// The task text shows a date with its year: month, day and year.
bool ShowsYear(const QString& text)
{
    return text.contains(QRegularExpression(QStringLiteral("\\d+/\\d+/\\d+")));
}
// Alder's start date set to today by its check box, and shown on the map with its year.
void WithStartDate(PanelSweep& s)
{
    s.Use("Task/Start", ClickIt);
    ASSERT_TRUE(QTest::qWaitFor([&s] { return ShowsYear(s.ShownTask()); }, kPatienceMillis))
        << "the date shows on the map: " << s.ShownTask().toStdString();
}
std::function<void(PanelSweep&)> RunFirst(uint64_t axonID)
{
    return [axonID](PanelSweep& s) { s.RunCommand(axonID); };
}
std::function<void(PanelSweep&)> UseControl(const char* path, std::function<void(PanelSweep&, QWidget*)> use)
{
    return [path, use](PanelSweep& s) { s.Use(path, use); };
}
std::function<void(PanelSweep&)> InTurn(std::function<void(PanelSweep&)> first, std::function<void(PanelSweep&)> second)
{
    return [first, second](PanelSweep& s) {
        first(s);
        if (!s.HasFatalFailure())
            second(s);
    };
}
// The size lock, a setting the panel keeps between runs, let go.
std::function<void(PanelSweep&)> LockOff(const char* path)
{
    return [path](PanelSweep& s) {
        s.Use(path, [](PanelSweep& sweep, QWidget* lock) {
            if (auto* box = qobject_cast<QAbstractButton*>(lock); box != nullptr && box->isChecked())
                ClickIt(sweep, lock);
        });
    };
}
// A 40 x 30 picture from a file on Alder, shown at another size than its own, and
// selected.
void GivePicture(PanelSweep& s)
{
    const QString file = s.world.PathOf(QStringLiteral("leaf.png"));
    QImage image(40, 30, QImage::Format_RGB32);
    image.fill(Qt::darkGreen);
    ASSERT_TRUE(image.save(file, "PNG"));
    IPlvBinDataManager* data = PlvGetEngineInline()->_GetBinDataManager();
    const uint32_t added = data->AddFile(file.toStdWString().c_str(), 0, true);
    ASSERT_NE(added, 0u);
    CKwzParameterSet shapeSet;
    CKwzParameterSet pictureSet;
    const bool made = PlvMakePictureItemSets(added, data, CKwzSize(1200, 900),
                                             CKwzSize(PLVPICTURE_UNCAPPED, PLVPICTURE_UNCAPPED), shapeSet, pictureSet);
    data->ReleaseData(added);
    ASSERT_TRUE(made);
    CPlvNeuron* alder = s.Topic(L"Alder");
    ASSERT_TRUE(s.Marker()->_InsertSoma(0, PLVCTRLID_PICTURE, pictureSet.GetInterface(), 0));
    auto* inserted = dynamic_cast<CPlvSomaPicture*>(alder->_GetSoma(PLVCTRLID_PICTURE));
    ASSERT_NE(inserted, nullptr);
    ASSERT_TRUE(s.Marker()->_ChangeSomaShape(0, inserted, shapeSet.GetInterface(), -1));
    PanelSweep::DrawingStops(s.view);
}
// Selects Alder's item of the kind alone, as a click on it does.
void SelectItemOf(PanelSweep& s, uint32_t kind)
{
    auto* range = dynamic_cast<CPlvRange*>(s.Marker()->_GetRange());
    auto* item = dynamic_cast<CPlvCtrl*>(s.Topic(L"Alder")->_GetSoma(kind));
    ASSERT_TRUE(range != nullptr && item != nullptr);
    range->_CancelSelection();
    ASSERT_TRUE(range->_SelectCtrl(item));
    PlvWaitQueuedCalls();
    s.Refreshed();
}
// A boundary drawn around Alder, as Insert > Boundary draws it, and selected.
void WithBoundary(PanelSweep& s)
{
    s.RunCommand(kFirstBoundaryShape);
    ASSERT_EQ(s.SomaCount(L"Alder", PLVCTRLID_BOUNDARY), 1);
    SelectItemOf(s, PLVCTRLID_BOUNDARY);
    ASSERT_EQ(s.Panel()->styleProperty()->selectedProperty(), s.Panel()->styleProperty()->boundaryStyle())
        << "the boundary is selected";
}
// A relationship from Alder to Birch, drawn as Insert > Relationship draws it: the
// pointer moved to each topic and clicked there; then selected.
void WithRelationship(PanelSweep& s)
{
    s.RunCommand(kInsertRelationship);
    for (const wchar_t* title : {L"Alder", L"Birch"}) {
        const QPoint at = s.OnCanvas(title);
        QTest::mouseMove(s.view->canvas(), at);
        PanelSweep::DrawingStops(s.view);
        s.ClickCanvas(at);
    }
    ASSERT_TRUE(QTest::qWaitFor([&] { return s.SomaCount(L"Alder", PLVCTRLID_RELATIONSHIP) == 1; }, kPatienceMillis));
    SelectItemOf(s, PLVCTRLID_RELATIONSHIP);
    ASSERT_EQ(s.Panel()->styleProperty()->selectedProperty(), s.Panel()->styleProperty()->relationStyle())
        << "the relationship is selected";
}
// Clicks the cell of the grid.
std::function<void(PanelSweep&, QWidget*)> ClickCell(int row)
{
    return [row](PanelSweep&, QWidget* control) {
        auto* grid = qobject_cast<QAbstractItemView*>(control);
        ASSERT_NE(grid, nullptr);
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {},
                          grid->visualRect(grid->model()->index(row, 0)).center());
    };
}

// The text markers' list: its rows by name, the name field it opens, its checks.
constexpr const char* kMarkerList = "Text Markers/RVTextMarkerOutlineView";
QAbstractItemView* MarkerList(PanelSweep& s)
{
    return qobject_cast<QAbstractItemView*>(s.Control(QString::fromLatin1(kMarkerList)));
}
QModelIndex RowNamed(const QAbstractItemModel& model, const QString& name, const QModelIndex& parent = {})
{
    for (int row = 0; row < model.rowCount(parent); ++row) {
        const QModelIndex at = model.index(row, RVTextMarkerModel::kName, parent);
        if (model.data(at, Qt::DisplayRole).toString() == name)
            return at;
        if (const QModelIndex inner = RowNamed(model, name, model.index(row, 0, parent)); inner.isValid())
            return inner;
    }
    return {};
}
// Types the name into the list's open name field, over what it holds, and ends it with
// Return.
void NameIt(PanelSweep& s, const QString& name)
{
    QAbstractItemView* list = MarkerList(s);
    ASSERT_NE(list, nullptr);
    QLineEdit* field = nullptr;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            for (QLineEdit* each : list->viewport()->findChildren<QLineEdit*>())
                if (each->isVisible())
                    field = each;
            return field != nullptr;
        },
        kPatienceMillis))
        << "a name field opens";
    QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(field, name);
    QTest::keyClick(field, Qt::Key_Return);
}
std::function<void(PanelSweep&, QWidget*)> ClickAndName(QString name)
{
    return [name](PanelSweep& s, QWidget* button) {
        ClickIt(s, button);
        NameIt(s, name);
    };
}
// Clicks the row of the name in the list; with edit, then double-clicks its name to type
// a new one.
void ClickRow(PanelSweep& s, const QString& name, bool edit = false)
{
    QAbstractItemView* list = MarkerList(s);
    ASSERT_NE(list, nullptr);
    const QModelIndex row = RowNamed(*list->model(), name);
    ASSERT_TRUE(row.isValid()) << name.toStdString() << " is in the list";
    const QPoint at = list->visualRect(row).center();
    if (edit)
        DoubleClickToEdit(list->viewport(), at);
    else
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
}
std::function<void(PanelSweep&, QWidget*)> RenameRow(QString name, QString to)
{
    return [name, to](PanelSweep& s, QWidget*) {
        ClickRow(s, name, true);
        NameIt(s, to);
    };
}
// Clicks the check box of the marker's row.
std::function<void(PanelSweep&, QWidget*)> ClickCheckOf(QString name)
{
    return [name](PanelSweep& s, QWidget*) {
        QAbstractItemView* list = MarkerList(s);
        ASSERT_NE(list, nullptr);
        const QModelIndex row = RowNamed(*list->model(), name).siblingAtColumn(RVTextMarkerModel::kCheck);
        ASSERT_TRUE(row.isValid()) << name.toStdString() << " is in the list";
        QStyleOptionViewItem option;
        option.initFrom(list);
        option.rect = list->visualRect(row);
        option.features |= QStyleOptionViewItem::HasCheckIndicator;
        const QRect box = list->style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &option, list);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, box.center());
    };
}
// A group Tags made with the part's button and named in its field.
void WithGroup(PanelSweep& s)
{
    s.Use("Text Markers/Add Group", ClickAndName(QStringLiteral("Tags")));
}
// A marker Urgent made in Tags with the part's button, which puts it on the selected topic.
void WithMarker(PanelSweep& s)
{
    WithGroup(s);
    if (s.HasFatalFailure())
        return;
    s.Use("Text Markers/Add Marker", [](PanelSweep& sweep, QWidget* button) {
        ClickRow(sweep, QStringLiteral("Tags"));
        ClickAndName(QStringLiteral("Urgent"))(sweep, button);
    });
}
// The sheet's sign of the keyword, or its group of the name; none when it has none.
IPlvSignItem* SignNamed(PanelSweep& s, const QString& keyword)
{
    CPlvSignManager* manager = s.Marker()->_GetSheet()->GetSignManager();
    for (uint32_t group = manager != nullptr ? manager->EnumGroup() : 0; group != 0;) {
        IPlvSignGroup* each = manager->GetNextGroup(group);
        for (uint32_t item = each->EnumItem(); item != 0;)
            if (IPlvSignItem* sign = each->GetNextItem(item); QString::fromWCharArray(sign->GetKeyword()) == keyword)
                return sign;
    }
    return nullptr;
}
std::function<bool(PanelSweep&)> HasGroup(QString name)
{
    return [name](PanelSweep& s) {
        CPlvSignManager* manager = s.Marker()->_GetSheet()->GetSignManager();
        for (uint32_t group = manager != nullptr ? manager->EnumGroup() : 0; group != 0;)
            if (IPlvSignGroup* each = manager->GetNextGroup(group);
                (each->GetType() & PLVSIGN_TYPE_TEXT) != 0 && QString::fromWCharArray(each->GetName()) == name)
                return true;
        return false;
    };
}
// Whether Alder's text marker holds the sign of the keyword.
bool AlderCarries(PanelSweep& s, const QString& keyword)
{
    IPlvSignItem* sign = SignNamed(s, keyword);
    auto* marker = dynamic_cast<IPlvTextMarker*>(s.Topic(L"Alder")->_GetSoma(PLVCTRLID_TEXTMARKER));
    for (uint32_t at = sign != nullptr && marker != nullptr && marker->HasSigns() ? 1 : 0; at != 0;)
        if (marker->GetNextSign(&at) == *sign->GetGUID())
            return true;
    return false;
}
std::function<bool(PanelSweep&)> OnAlder(QString keyword)
{
    return [keyword](PanelSweep& s) { return AlderCarries(s, keyword); };
}

constexpr const char* kTopicShape = "ID_AXON_TOPIC_PRESENT_SHAPE_POPUP";
constexpr const char* kBranchShape = "ID_AXON_BRANCH_PRESENT_SHAPE_POPUP";
constexpr const char* kBoundaryShape = "ID_AXON_BOUNDARY_SHAPE_DIALOG";
constexpr const char* kRelationShape = "ID_AXON_RELATIONSHIP_SHAPE_DIALOG";

std::vector<PanelRow> MakePanelRows()
{
    using namespace RVParamsetItems;
    return {
        {"Shape/Width", "Alder selected", nullptr, TypeIn(QStringLiteral("40")), LayoutIs(PLVTOPIC_ITEM_WIDTH, 40)},
        {"Shape/Height", "Alder selected", nullptr, TypeIn(QStringLiteral("20")), LayoutIs(PLVTOPIC_ITEM_HEIGHT, 20)},
        {"Shape/Height", "Alder's width typed first", UseControl("Shape/Width", TypeIn(QStringLiteral("40"))),
         TypeIn(QStringLiteral("20")), LayoutIs(PLVTOPIC_ITEM_HEIGHT, 20)},
        {"Shape/Keep Proportions", "the lock off, then Alder's width typed", LockOff("Shape/Keep Proportions"),
         [](PanelSweep& s, QWidget* lock) {
             // Taking the lock again marks nothing changed and adds no step.
             const bool edited = s.Document()->isDocumentEdited();
             const bool couldUndo = s.Document()->undoManager()->canUndo();
             ClickIt(s, lock);
             PanelSweep::DrawingStops(s.view);
             s.Refreshed();
             EXPECT_EQ(s.Document()->isDocumentEdited(), edited) << "the lock is no change of the map";
             EXPECT_EQ(s.Document()->undoManager()->canUndo(), couldUndo) << "the lock is no step";
             s.Use("Shape/Width", TypeIn(QStringLiteral("40")));
         },
         HeightInProportion(40), nullptr, nullptr, "the lock is how the size boxes edit, kept by the panel"},
        {"Shape/Left Margin", "Alder selected", nullptr, TypeIn(QStringLiteral("5")),
         LayoutIs(PLVTOPIC_ITEM_MARGIN_LEFT, 5)},
        {"Shape/Right Margin", "Alder selected", nullptr, TypeIn(QStringLiteral("5")),
         LayoutIs(PLVTOPIC_ITEM_MARGIN_RIGHT, 5)},
        {"Shape/Top Margin", "Alder selected", nullptr, TypeIn(QStringLiteral("5")),
         LayoutIs(PLVTOPIC_ITEM_MARGIN_TOP, 5)},
        {"Shape/Bottom Margin", "Alder selected", nullptr, TypeIn(QStringLiteral("5")),
         LayoutIs(PLVTOPIC_ITEM_MARGIN_BOTTOM, 5)},
        {"Shape/Spacing to Parent", "Alder selected", nullptr, TypeIn(QStringLiteral("15")),
         LayoutIs(PLVTOPIC_ITEM_SPACING_PARENT, 15)},
        {"Shape/Spacing to Siblings", "Alder selected", nullptr, TypeIn(QStringLiteral("15")),
         LayoutIs(PLVTOPIC_ITEM_SPACING_SIBLINGS, 15)},
        {"Shape/Shape", "Alder selected", nullptr, PickItem(QStringLiteral("Ellipse")),
         [](PanelSweep& s) { return s.LayoutItem(PLVTOPIC_ITEM_CATALOG) == 5; }},
        {"Shape/Fill", "Alder selected", nullptr, PickColour,
         ItemIs(kTopicShape, {kFill, kFillColor}, Raw(PickedColour()))},
        {"Shape/Line", "Alder selected", nullptr, PickColour, SetHoldsColour(kTopicShape, PickedColour())},
        {"Shape/Line Width", "Alder selected", nullptr, TypeIn(QStringLiteral("4")), SetChanges(kTopicShape)},
        {"Shape/Dash", "Alder selected", nullptr, PickNext(), SetChanges(kTopicShape)},
        {"Branch/Line", "Alder selected", nullptr, PickColour, SetHoldsColour(kBranchShape, PickedColour())},
        {"Branch/Line Width", "Alder selected", nullptr, TypeIn(QStringLiteral("4")), SetChanges(kBranchShape)},
        {"Branch/Dash", "Alder selected", nullptr, PickNext(), SetChanges(kBranchShape)},
        {"Text/Underline", "Alder selected", nullptr, ChooseInMenu(QStringLiteral("Single Underline")),
         CharItemIs(RVCharFormat::kUnderline, 1)},
        {"Text/Strikeout", "Alder selected", nullptr, ChooseInMenu(QStringLiteral("Single Strikeout")),
         CharItemIs(RVCharFormat::kStroke, 1)},
        {"Text/Text Colour", "Alder selected", nullptr, PickColour, CharFormatHoldsColour(PickedColour())},
        {"Text/Default", "Alder underlined",
         UseControl("Text/Underline", ChooseInMenu(QStringLiteral("Single Underline"))), ClickIt,
         CharItemIs(RVCharFormat::kUnderline, 0)},
        {"Text/Font", "Alder selected", nullptr, ClickIt, WindowShows("RVFontPanel"), nullptr,
         "it opens the Fonts window, whose choices change the map"},
        {"Text/Align Text Left", "Alder aligned right", RunFirst(32874), ClickIt, AlignedTo(1)},
        {"Text/Center Text", "Alder aligned left", RunFirst(32872), ClickIt, AlignedTo(3)},
        {"Text/Align Text Right", "Alder aligned left", RunFirst(32872), ClickIt, AlignedTo(2)},
        {"Text/Justify Text", "Alder aligned left", RunFirst(32872), ClickIt, AlignedTo(0)},
        {"Picture/Width", "Alder without a picture", nullptr, nullptr, nullptr, "Alder has no picture"},
        {"Picture/Height", "Alder without a picture", nullptr, nullptr, nullptr, "Alder has no picture"},
        {"Picture/Keep Proportions", "Alder without a picture", nullptr, nullptr, nullptr, "Alder has no picture"},
        {"Picture/Position", "Alder without a picture", nullptr, nullptr, nullptr, "Alder has no picture"},
        {"Picture/Original Size", "Alder without a picture", nullptr, nullptr, nullptr, "Alder has no picture"},
        {"Picture/Save Picture...", "Alder without a picture", nullptr, nullptr, nullptr, "Alder has no picture"},
        {"Picture/Width", "a picture on Alder", GivePicture, TypeIn(QStringLiteral("30")), PictureSizeChanges()},
        {"Picture/Height", "a picture on Alder", GivePicture, TypeIn(QStringLiteral("30")), PictureSizeChanges()},
        {"Picture/Position", "a picture on Alder", GivePicture, PickItem(QStringLiteral("Below Text")),
         [](PanelSweep& s) { return s.Topic(L"Alder")->_GetPictureWrap() == 3; }},
        {"Picture/Original Size", "a picture on Alder at another size", GivePicture, ClickIt, PictureSizeChanges()},
        {"Picture/Keep Proportions", "a picture on Alder, the lock off, then its width typed",
         InTurn(GivePicture, LockOff("Picture/Keep Proportions")),
         [](PanelSweep& s, QWidget* lock) {
             ClickIt(s, lock);
             s.Use("Picture/Width", TypeIn(QStringLiteral("30")));
         },
         PictureSizeChanges(), nullptr, nullptr, "the lock is how the size boxes edit, kept by the panel"},
        {"Picture/Save Picture...", "a picture on Alder, a file name chosen",
         InTurn(GivePicture,
                [](PanelSweep& s) { s.world.dialogs.paths = {s.world.PathOf(QStringLiteral("saved.png"))}; }),
         ClickIt, [](PanelSweep& s) { return PanelSweep::Written(s.world.PathOf(QStringLiteral("saved.png"))); },
         nullptr, "it writes the picture to a file"},
        {"Boundary/QListView", "a boundary on Alder selected", WithBoundary, ClickCell(4),
         [](PanelSweep& s) { return s.BoundaryShape() == 4; }},
        {"Boundary/Line colour", "a boundary on Alder selected", WithBoundary, PickColour,
         SetHoldsColour(kBoundaryShape, PickedColour())},
        {"Boundary/Fill colour", "a boundary on Alder selected", WithBoundary, PickColour,
         SetHoldsColour(kBoundaryShape, PickedColour())},
        {"Boundary/Line width", "a boundary on Alder selected", WithBoundary, TypeIn(QStringLiteral("3")),
         SetChanges(kBoundaryShape)},
        {"Boundary/Dash", "a boundary on Alder selected", WithBoundary, PickNext(), SetChanges(kBoundaryShape)},
        {"Relationship/Shape", "a relationship from Alder selected", WithRelationship, PickNext(),
         [](PanelSweep& s) { return s.RelationshipShape() == 1; }},
        {"Relationship/Line colour", "a relationship from Alder selected", WithRelationship, PickColour,
         SetHoldsColour(kRelationShape, PickedColour())},
        {"Relationship/Line width", "a relationship from Alder selected", WithRelationship, TypeIn(QStringLiteral("3")),
         SetChanges(kRelationShape)},
        {"Relationship/Dash", "a relationship from Alder selected", WithRelationship, PickNext(),
         SetChanges(kRelationShape)},
        {"Relationship/Begin", "a relationship from Alder selected", WithRelationship, PickNext(),
         SetChanges(kRelationShape)},
        {"Relationship/End", "a relationship from Alder selected", WithRelationship, PickNext(),
         SetChanges(kRelationShape)},
        {"Task/Priority", "Alder selected", nullptr, PickItem(QStringLiteral("3")),
         TaskIs("GetCurrentTaskInfoPriority", 3)},
        {"Task/Complete", "Alder selected", nullptr, PickItem(QStringLiteral("50%")),
         TaskIs("GetCurrentTaskInfoComplete", 50)},
        {"Task/Duration", "Alder selected", nullptr, TypeIn(QStringLiteral("4")),
         TaskIs("GetCurrentTaskInfoDuration", 4)},
        {"Task/Duration 2", "a duration of 4 on Alder", UseControl("Task/Duration", TypeIn(QStringLiteral("4"))),
         PickItem(QStringLiteral("Weeks")), TaskIs("GetCurrentTaskInfoDurationType", 2)},
        {"Task/Start", "Alder selected", nullptr, ClickIt, TaskChanges("GetCurrentTaskInfoStartDate")},
        {"Task/Due", "Alder selected", nullptr, ClickIt, TaskChanges("GetCurrentTaskInfoDueDate")},
        {"Task/Start 2", "Alder selected", nullptr, StepUp, TaskChanges("GetCurrentTaskInfoStartDate")},
        {"Task/Due 2", "Alder selected", nullptr, StepUp, TaskChanges("GetCurrentTaskInfoDueDate")},
        {"Task/Clear", "Alder of priority 3, the question answered yes",
         InTurn(UseControl("Task/Priority", PickItem(QStringLiteral("3"))),
                [](PanelSweep& s) { s.world.dialogs.alertKeys = {Qt::Key_Return}; }),
         ClickIt, TaskIs("GetCurrentTaskInfoPriority", 0)},
        {"Task/+", "Alder selected", nullptr, AddResource(QStringLiteral("Crew")),
         ResourcesAre({QStringLiteral("Crew*")})},
        {"Task/QTableView", "a resource Crew of Alder's", UseControl("Task/+", AddResource(QStringLiteral("Crew"))),
         Rename(0, QStringLiteral("Team")), ResourcesAre({QStringLiteral("Team*")})},
        {"Task/QTableView", "a resource Crew of Alder's", UseControl("Task/+", AddResource(QStringLiteral("Crew"))),
         ClickCheck(0), ResourcesAre({QStringLiteral("Crew")})},
        {"Task/Show on Map", "Alder selected", nullptr, ClickIt, Hides(kHideTaskInfo, "Task/Show on Map"), nullptr,
         "it sets whether the sheet shows task information, kept with the map as its zoom is"},
        {"Task/Show Year", "a start date on Alder, shown with its year", WithStartDate, ClickIt,
         [](PanelSweep& s) { return Hides(kHideTaskYear, "Task/Show Year")(s) && !ShowsYear(s.ShownTask()); }, nullptr,
         "it sets whether the sheet shows the year in task dates, kept with the map as its zoom is"},
        {"Text Markers/Add Group", "Alder selected, the group named Tags", nullptr,
         ClickAndName(QStringLiteral("Tags")), HasGroup(QStringLiteral("Tags")), nullptr, nullptr, nullptr,
         kMarkerList},
        {"Text Markers/Add Marker", "the group Tags made and taken back by Undo",
         InTurn(WithGroup, [](PanelSweep& s) { s.Undo(); }), nullptr, nullptr, "no group is left to add a marker to"},
        {"Text Markers/Add Marker", "the group Tags selected, the marker named Urgent", WithGroup,
         [](PanelSweep& s, QWidget* button) {
             ClickRow(s, QStringLiteral("Tags"));
             ClickAndName(QStringLiteral("Urgent"))(s, button);
         },
         OnAlder(QStringLiteral("Urgent")), nullptr, nullptr, nullptr, kMarkerList},
        {"Text Markers/Remove All", "Alder without a marker", nullptr, nullptr, nullptr, "Alder carries no marker"},
        {"Text Markers/Remove All", "Alder carrying Urgent of Tags", WithMarker, ClickIt,
         [](PanelSweep& s) { return s.SomaCount(L"Alder", PLVCTRLID_TEXTMARKER) == 0; }, nullptr, nullptr, nullptr,
         kMarkerList},
        {"Text Markers/Remove All", "Alder carrying Urgent of Tags and the resource Crew",
         InTurn(UseControl("Task/+", AddResource(QStringLiteral("Crew"))), WithMarker), ClickIt,
         [](PanelSweep& s) {
             return s.SomaCount(L"Alder", PLVCTRLID_TEXTMARKER) == 0 && ResourcesAre({QStringLiteral("Crew")})(s);
         },
         nullptr, nullptr, nullptr, kMarkerList},
        {kMarkerList, "Urgent of Tags on Birch, its check clicked with Alder selected",
         InTurn([](PanelSweep& s) { ASSERT_TRUE(s.Select(L"Birch")); },
                InTurn(WithMarker, [](PanelSweep& s) { ASSERT_TRUE(s.Select(L"Alder")); })),
         ClickCheckOf(QStringLiteral("Urgent")), OnAlder(QStringLiteral("Urgent"))},
        {kMarkerList, "Urgent of Tags on Alder, its name edited to Later", WithMarker,
         RenameRow(QStringLiteral("Urgent"), QStringLiteral("Later")), OnAlder(QStringLiteral("Later"))},
        {kMarkerList, "the group Tags, its name edited to Work", WithGroup,
         RenameRow(QStringLiteral("Tags"), QStringLiteral("Work")), HasGroup(QStringLiteral("Work"))},
        {"Shape/Fit to Text", "Alder sized by hand", UseControl("Shape/Width", TypeIn(QStringLiteral("40"))), ClickIt,
         [](PanelSweep& s) { return !s.Topic(L"Alder")->_GetUserDefinedLayout(); }},
    };
}

const std::vector<PanelRow>& PanelRows()
{
    static const std::vector<PanelRow> rows = MakePanelRows();
    return rows;
}

std::string PanelRowName(const testing::TestParamInfo<PanelRow>& info)
{
    std::string name;
    for (const char* c = info.param.path; *c != 0; ++c)
        if (std::isalnum(static_cast<unsigned char>(*c)) != 0)
            name += *c;
        else if (*c == '/')
            name += '_';
    if (info.param.disabledBecause != nullptr)
        name += "_Disabled";
    // A control swept in more than one situation: each row after the first is counted.
    static std::map<std::string, int> seen;
    const int count = ++seen[name];
    return count > 1 ? name + "_" + std::to_string(count) : name;
}

INSTANTIATE_TEST_SUITE_P(Controls, PanelSweep, testing::ValuesIn(PanelRows()), PanelRowName);

class PanelCoverage : public PanelSweepBase {};

// Every control of the panel's parts has a row, and every row names a control.
TEST_F(PanelCoverage, EveryControlHasARowAndEveryRowAControl)
{
    std::set<QString> rowPaths;
    for (const PanelRow& row : PanelRows())
        rowPaths.insert(QString::fromLatin1(row.path));
    const std::map<QString, QWidget*> controls = PanelControls(Panel()->view());
    for (const auto& [controlPath, control] : controls)
        EXPECT_TRUE(rowPaths.count(controlPath) == 1) << controlPath.toStdString() << " has no row";
    for (const QString& rowPath : rowPaths)
        EXPECT_TRUE(controls.count(rowPath) == 1) << rowPath.toStdString() << " is in no part of the panel";
}

// A button whose title is cut short does not say what it does: at the panel's own width
// each push button is as wide as its title, and a check box's title has the room beside
// its box.
TEST_F(PanelCoverage, EveryButtonShowsItsWholeTitle)
{
    for (const auto& [controlPath, control] : PanelControls(Panel()->view())) {
        auto* button = qobject_cast<QAbstractButton*>(control);
        const bool check = qobject_cast<QCheckBox*>(control) != nullptr;
        if (button == nullptr || button->text().isEmpty() || (!check && qobject_cast<QPushButton*>(control) == nullptr))
            continue;
        Stack(button);
        Refreshed();
        QStyleOptionButton option;
        option.initFrom(button);
        option.text = button->text();
        const QRect room =
            check ? button->style()->subElementRect(QStyle::SE_CheckBoxContents, &option, button) : button->rect();
        EXPECT_GE(room.width(), button->fontMetrics().horizontalAdvance(button->text())) << controlPath.toStdString();
    }
}

}  // namespace
