/*
 * Shows the task information of the selected topic and sends each change to the engine. updateUI
 * reads the resource list, the state of the show button and then the task's values into the
 * controls; the control handlers send either a plain command or a parameter set holding the
 * changed value. Two flags keep these directions apart: isUpdating marks values being filled in by
 * a refresh, and bUpdateUI holds refreshes off while a resource name is being typed. Edits in the
 * resource table, and the refreshes that follow them, are put off to the event loop so that the
 * view can finish first.
 */
#include "frame/properties/task/RVTaskInfoProperty.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <array>

#include "app/alerts/RVAlert.h"
#include "app/bridge/FrameGuidUtil.h"
#include "app/bridge/MindDataset.h"
#include "app/bridge/PlvEnginePath.h"
#include "app/bridge/PlvResult.h"
#include "app/bridge/PortalManager.h"
#include "app/core/Config.h"
#include "engine/shell/host/PlvFastCall.h"
#include "frame/RVFrameController.h"
#include "frame/command/RVAxonTable.h"
#include "frame/command/RVAxonTableItem.h"
#include "frame/properties/controls/RVSignSections.h"
#include "frame/properties/task/RVTaskResourceModel.h"
#include "params/PlvHostIds.h"
#include "params/sets/CKwzParameterSet.h"

namespace {

constexpr uint64_t kTaskDataset = 0x2015;
constexpr uint64_t kSignItemDataset = 0x2017;
// The task change: one value in a nested set under 0x4002; the assigned resources as an
// array of GUIDs under 0x4001.
constexpr uint32_t kTaskValues = 530;

// The index is the tag of the completion pop-up, and -1 at tag 0 stands for no completion rate.
// completionTag holds the same tags in its own table, so the two must change together.
constexpr std::array<int, 10> kPercentages = {-1, 0, 10, 25, 35, 50, 65, 75, 90, 100};

QString Text(const char* key)
{
    return RVLocalResString(QString::fromLatin1(key));
}

// A pop-up whose items carry their tags as data.
QComboBox* TaggedPopUp(const std::vector<std::pair<int, QString>>& items)
{
    // Created without a parent; the layout that takes the pop-up gives it one.
    auto* popUp = new QComboBox;
    for (const auto& [tag, title] : items)
        popUp->addItem(title, tag);
    return popUp;
}

// A tag without an item leaves the current choice alone, because passing findData's -1 on to
// setCurrentIndex would empty the pop-up.
void SelectTag(QComboBox* popUp, int64_t tag)
{
    const int index = popUp->findData(static_cast<int>(tag));
    if (index >= 0)
        popUp->setCurrentIndex(index);
}

}  // namespace

int RVTaskInfoProperty::completionPercentage(int tag)
{
    return tag >= 0 && tag < static_cast<int>(kPercentages.size()) ? kPercentages[tag] : -1;
}

// Maps a rate from the engine to a pop-up tag. 25 matches exactly and gives tag 3; 60 passes the
// test for 50, is below 75 and gives tag 6, shown as 65%. A rate above 100 matches no step and
// gives tag 0. The order of the steps matters, since each upper bound relies on the smaller values
// having been caught before it.
int RVTaskInfoProperty::completionTag(int64_t percentage)
{
    struct Step {
        int64_t bound;
        bool exact;
        int tag;
    };
    // Tested in order: exact values take their own item, values between two take the
    // item of the step below the next exact one.
    static constexpr Step kSteps[] = {{-1, true, 0}, {0, true, 1},   {25, false, 2}, {25, true, 3},   {50, false, 4},
                                      {50, true, 5}, {75, false, 6}, {75, true, 7},  {100, false, 8}, {100, true, 9}};
    for (const Step& step : kSteps)
        if (step.exact ? percentage == step.bound : percentage < step.bound)
            return step.tag;
    return 0;
}

QString RVTaskInfoProperty::resourceGroupGuid()
{
    return RVSignSections::reservedGuid(RVSignSections::kResourceGroup);
}

// Uses midnight in local time, which matches ShowDate: it turns the seconds back into a local
// date, so a day sent and read again in the same time zone stays the same day.
int64_t RVTaskInfoProperty::secondsOfDay(const QDate& day)
{
    return day.startOfDay().toSecsSinceEpoch();
}

RVTaskInfoProperty::RVTaskInfoProperty(QWidget* parent) : RVPropertyItem(parent)
{
    auto* layout = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    BuildPopUps(grid);
    BuildDates(grid);
    // The grid was filled without a parent; adding it to the section's layout brings its widgets
    // under this section.
    layout->addLayout(grid);
    BuildResources(layout);
}

// An editor still open closes while the widget base tears the children down, when this
// section's members are gone: its close must not reach the section then.
RVTaskInfoProperty::~RVTaskInfoProperty()
{
    _resourceView->itemDelegate()->disconnect(this);
}

// Each item's tag is what the handlers later read through currentData, so tags and not item
// positions carry the meaning.
void RVTaskInfoProperty::BuildPopUps(QGridLayout* grid)
{
    std::vector<std::pair<int, QString>> priorities = {{0, Text("PROPERTY_TASK_INFO_PRIORITY_NONE")}};
    for (int tag = 1; tag <= 9; ++tag)
        priorities.emplace_back(tag, QString::number(tag));
    _priorityPopUpButton = TaggedPopUp(priorities);
    std::vector<std::pair<int, QString>> completions = {{0, Text("PROPERTY_TASK_INFO_PRIORITY_NONE")}};
    // Starts at 1 because tag 0 is the "none" item added above. Tag 3 reads kPercentages[3] and
    // gets the title "25%"; the last percent sign isn't followed by a digit, so arg leaves it as
    // it is.
    for (int tag = 1; tag < static_cast<int>(kPercentages.size()); ++tag)
        completions.emplace_back(tag, QStringLiteral("%1%").arg(kPercentages[tag]));
    _completePopUpButton = TaggedPopUp(completions);
    _durationStepper = new QSpinBox;
    _durationStepper->setRange(0, kLongestDuration);
    _durationTypePopUpButton = TaggedPopUp({{0, Text("PROPERTY_TASK_INFO_HOURS")},
                                            {1, Text("PROPERTY_TASK_INFO_DAYS")},
                                            {2, Text("PROPERTY_TASK_INFO_WEEKS")},
                                            {3, Text("PROPERTY_TASK_INFO_MONTHS")}});
    // activated and editingFinished come from user input and not from setCurrentIndex or setValue,
    // so filling these controls in ShowTask sends nothing.
    connect(_priorityPopUpButton, &QComboBox::activated, this, &RVTaskInfoProperty::priorityDidChanged);
    connect(_completePopUpButton, &QComboBox::activated, this, &RVTaskInfoProperty::taskCompleteDidChanged);
    connect(_durationStepper, &QSpinBox::editingFinished, this, &RVTaskInfoProperty::durationDidChangedStepper);
    connect(_durationTypePopUpButton, &QComboBox::activated, this, &RVTaskInfoProperty::durationTypeDidChanged);
    grid->addWidget(new QLabel(Text("PROPERTY_TASK_INFO_PRIORITY")), 0, 0);
    grid->addWidget(_priorityPopUpButton, 0, 1, 1, 2);
    grid->addWidget(new QLabel(Text("PROPERTY_TASK_INFO_COMPLETE")), 1, 0);
    grid->addWidget(_completePopUpButton, 1, 1, 1, 2);
    grid->addWidget(new QLabel(Text("PROPERTY_TASK_INFO_DURATION")), 2, 0);
    grid->addWidget(_durationStepper, 2, 1);
    grid->addWidget(_durationTypePopUpButton, 2, 2);
}

void RVTaskInfoProperty::BuildDates(QGridLayout* grid)
{
    _enableStartDateCheckBox = new QCheckBox(Text("PROPERTY_TASK_INFO_START"));
    _enableDueDateCheckBox = new QCheckBox(Text("PROPERTY_TASK_INFO_DUE"));
    _startDatePicker = new QDateEdit(QDate::currentDate());
    _dueDatePicker = new QDateEdit(QDate::currentDate());
    // A date typed is one choice, sent once committed, not at each digit. A field with a
    // calendar pop-up takes a click into its text for a click on a step-down button,
    // which it has none of: a click would move the date back a day as a change of its
    // own. Without step buttons a click only places the caret; the arrow keys still step.
    for (QDateEdit* picker : {_startDatePicker, _dueDatePicker}) {
        picker->setCalendarPopup(true);
        picker->setKeyboardTracking(false);
        picker->setButtonSymbols(QAbstractSpinBox::NoButtons);
    }
    // clicked reports only the user's clicks, but dateChanged also fires when code sets a date.
    // That is why code that moves a picker blocks its signals first.
    connect(_enableStartDateCheckBox, &QCheckBox::clicked, this, &RVTaskInfoProperty::enableStartDate);
    connect(_enableDueDateCheckBox, &QCheckBox::clicked, this, &RVTaskInfoProperty::enableDueDate);
    connect(_startDatePicker, &QDateEdit::dateChanged, this, &RVTaskInfoProperty::startDateChanged);
    connect(_dueDatePicker, &QDateEdit::dateChanged, this, &RVTaskInfoProperty::dueDateChanged);
    grid->addWidget(_enableStartDateCheckBox, 3, 0);
    grid->addWidget(_startDatePicker, 3, 1, 1, 2);
    grid->addWidget(_enableDueDateCheckBox, 4, 0);
    grid->addWidget(_dueDatePicker, 4, 1, 1, 2);
}

void RVTaskInfoProperty::BuildResources(QVBoxLayout* layout)
{
    // The model hands each edit to this callback instead of this section watching the model.
    // Returning true accepts the edit at once, before anything has been sent.
    m_resources = new RVTaskResourceModel(
        [this](int row, int column, const QVariant& value) {
            // The edit is sent once the view has finished with its editor.
            QTimer::singleShot(0, this, [this, row, column, value] { setObjectValue(row, column, value); });
            return true;
        },
        this);
    m_resources->setPlaceholder(Text("PROPERTY_TASK_INFO_RESOURCES_ADD_MESSAGE"));
    if (Config* config = Config::getConfig())
        m_resources->setContextIcon(config->frameImageWithKey(QStringLiteral("btn_table_context")).value_or(QIcon()));
    _resourceView = new QTableView;
    _resourceView->setModel(m_resources);
    _resourceView->horizontalHeader()->hide();
    _resourceView->verticalHeader()->hide();
    _resourceView->horizontalHeader()->setSectionResizeMode(RVTaskResourceModel::kName, QHeaderView::Stretch);
    _resourceView->setSelectionBehavior(QAbstractItemView::SelectRows);
    _resourceView->setSelectionMode(QAbstractItemView::SingleSelection);
    connect(_resourceView, &QTableView::clicked, this, [this](const QModelIndex& index) {
        if (index.column() == RVTaskResourceModel::kContext)
            OpenContextMenu(index);
    });
    // EditName turns refreshes off, and closing the editor turns them on again. This also covers
    // an editor that is cancelled, where no name arrives and NameResource doesn't run.
    connect(_resourceView->itemDelegate(), &QAbstractItemDelegate::closeEditor, this, [this] { bUpdateUI = true; });
    auto* add = new QPushButton(QStringLiteral("+"));
    connect(add, &QPushButton::clicked, this, &RVTaskInfoProperty::addResource);
    // Two rows of two: in one row the side panel's width cut the titles short.
    auto* buttons = new QVBoxLayout;
    auto* clear = new QPushButton(Text("PROPERTY_TASK_INFO_CLEAR"));
    connect(clear, &QPushButton::clicked, this, &RVTaskInfoProperty::clearAllTaskInfo);
    // The engine reports whether task information is shown, but not whether its year is:
    // only the first switch shows a state.
    _showTaskButton = new QPushButton(Text("PROPERTY_TASK_INFO_SHOW"));
    _showTaskButton->setCheckable(true);
    connect(_showTaskButton, &QPushButton::clicked, this, &RVTaskInfoProperty::showTaskInformationChanged);
    _showTaskYearButton = new QPushButton(Text("PROPERTY_TASK_INFO_SHOW_YEAR"));
    connect(_showTaskYearButton, &QPushButton::clicked, this, &RVTaskInfoProperty::showTaskInformationYearChanged);
    for (const auto& pair : {std::array{add, clear}, std::array{_showTaskButton, _showTaskYearButton}}) {
        auto* row = new QHBoxLayout;
        for (QPushButton* button : pair)
            row->addWidget(button);
        buttons->addLayout(row);
    }
    layout->addWidget(new QLabel(Text("PROPERTY_TASK_INFO_RESOURCES")));
    layout->addWidget(_resourceView);
    layout->addLayout(buttons);
}

QString RVTaskInfoProperty::propertyTitle() const
{
    return Text("RV_PROPERTYTITLE_TASK");
}

// ---- Refreshing ---------------------------------------------------------------------------------

void RVTaskInfoProperty::loadResources()
{
    MindDataset signs(kSignItemDataset);
    signs.setUInt(QStringLiteral("GetSignItemListWindowID"), windowID());
    signs.setString(QStringLiteral("GetSignItemListGroupGuid"), resourceGroupGuid());
    PortalManager::openNotifyPortal(PLVNOTIFY_SIGN_ITEMS, signs);
    m_resources->setResources(signs.getArray(QStringLiteral("GetSignItemListSignItemList")));
}

// Does nothing while a name is being typed, since reloading the list would replace the rows under
// the open editor, and nothing without a window. The list is loaded before ShowTask marks the
// assigned resources in it. A failed task read leaves the task controls as they were, although the
// list and the show button have been refreshed by then.
void RVTaskInfoProperty::updateUI()
{
    if (!bUpdateUI || windowID() == 0)
        return;
    loadResources();
    ShowDetailState();
    MindDataset task(kTaskDataset);
    task.setUInt(QStringLiteral("GetCurrentTaskInfoWindowID"), windowID());
    if (PortalManager::openNotifyPortal(PLVNOTIFY_TASK_INFO, task) < 0)
        return;
    ShowTask(task);
}

void RVTaskInfoProperty::ShowTask(const MindDataset& task)
{
    // The previous value is put back at the end, so a call made during a wider refresh doesn't end
    // that refresh's updating state early.
    const bool wasUpdating = isUpdating();
    setIsUpdating(true);
    // The blockers last until the method returns, so the setDate calls in ShowDate can't come back
    // as changes made by the user.
    const QSignalBlocker pickers[] = {QSignalBlocker(_startDatePicker), QSignalBlocker(_dueDatePicker)};
    SelectTag(_priorityPopUpButton, static_cast<int64_t>(task.getUInt(QStringLiteral("GetCurrentTaskInfoPriority"))));
    ShowDate(_enableStartDateCheckBox, _startDatePicker, task.getDouble(QStringLiteral("GetCurrentTaskInfoStartDate")));
    ShowDate(_enableDueDateCheckBox, _dueDatePicker, task.getDouble(QStringLiteral("GetCurrentTaskInfoDueDate")));
    SelectTag(_completePopUpButton, completionTag(task.getInt(QStringLiteral("GetCurrentTaskInfoComplete"))));
    // The limit is applied to the unsigned 64-bit value before the cast, so a huge duration shows
    // as kLongestDuration and can't turn negative.
    _durationStepper->setValue(static_cast<int>(
        std::min<uint64_t>(task.getUInt(QStringLiteral("GetCurrentTaskInfoDuration")), kLongestDuration)));
    SelectTag(_durationTypePopUpButton,
              static_cast<int64_t>(task.getUInt(QStringLiteral("GetCurrentTaskInfoDurationType"))));
    QStringList assigned;
    for (const QVariant& guid : task.getArray(QStringLiteral("GetCurrentTaskInfoResources")))
        assigned.append(guid.toString());
    m_resources->setSelectedResources(assigned);
    setIsUpdating(wasUpdating);
}

// The state item needs the frame's command table, so it is made here and not in the constructor. A
// null frame drops it, and ShowDetailState then leaves the button alone.
void RVTaskInfoProperty::initilizeWithMainFrame(RVFrameController* frameController)
{
    RVPropertyItem::initilizeWithMainFrame(frameController);
    m_showTaskState = frameController != nullptr ? std::make_unique<RVAxonTableItem>(kShowTaskAxon, PLVAXONSTATE_SELECT,
                                                                                     &frameController->axonTable(), 0)
                                                 : nullptr;
}

void RVTaskInfoProperty::ShowDetailState()
{
    // When the state can't be read, the button keeps what it showed last.
    if (m_showTaskState == nullptr || PlvFailed(m_showTaskState->updateState()))
        return;
    const QSignalBlocker quiet(_showTaskButton);
    _showTaskButton->setChecked(m_showTaskState->select());
}

// Both 0 and kNoDate count as no date. The picker then goes to today, which is the date that gets
// sent if the user ticks the box without choosing another.
void RVTaskInfoProperty::ShowDate(QCheckBox* box, QDateEdit* picker, double seconds)
{
    const bool has = seconds != 0.0 && static_cast<int64_t>(seconds) != kNoDate;
    box->setChecked(has);
    picker->setDate(has ? QDateTime::fromSecsSinceEpoch(static_cast<int64_t>(seconds)).date() : QDate::currentDate());
}

// ---- Sending ------------------------------------------------------------------------------------

bool RVTaskInfoProperty::SendTaskChange(uint32_t item, uint16_t code, int64_t value, uint32_t unit)
{
    CKwzParameterSet set(KwzCreateParameterSet(PLVSET_RESOURCE), false);
    CKwzParameterSet values;
    if (set.IsEmpty() || !set.CreateItemSet(PLVSOMARESOURCE_ITEM_TASK, kTaskValues, values))
        return false;
    if (code == KWZ_PARAM_UINT64)
        values.SetInt64(item, code, value);
    else
        values.SetInt(item, code, static_cast<int32_t>(value));
    // UINT32_MAX means the change has no unit; only a duration passes one.
    if (unit != UINT32_MAX)
        values.SetUInt(PLVTASK_ITEM_UNIT, KWZ_PARAM_UINT8, unit);
    return RVSignSections::send(*this, kTaskInfoAxon, set);
}

// Runs on a later turn of the event loop, after the current handler has returned. With this
// section as the timer's context, the refresh is dropped if the section is destroyed first.
void RVTaskInfoProperty::ScheduleRefresh()
{
    QTimer::singleShot(0, this, [this] { updateUI(); });
}

// ---- The controls' actions ----------------------------------------------------------------------

void RVTaskInfoProperty::priorityDidChanged()
{
    const int tag = _priorityPopUpButton->currentData().toInt();
    // Each priority has its own command, numbered on from kPriorityAxon: tag 3 sends kPriorityAxon
    // + 3, and tag 0 sends kPriorityAxon itself.
    if (tag >= 0 && tag <= 9)
        openAxon(static_cast<int64_t>(kPriorityAxon) + tag);
}

void RVTaskInfoProperty::taskCompleteDidChanged()
{
    // The engine brings the rate's completion sign along, in the same step.
    SendTaskChange(PLVTASK_ITEM_RATE, KWZ_PARAM_INT32,
                   completionPercentage(_completePopUpButton->currentData().toInt()));
}

// The number and its unit travel in one change, so the engine doesn't get a new number with the
// old unit. The number is held between 0 and kLongestDuration for callers other than the spin box,
// which has that range already.
void RVTaskInfoProperty::durationDidChanged(int64_t number, int unit)
{
    const int64_t held = std::clamp<int64_t>(number, 0, kLongestDuration);
    SendTaskChange(PLVTASK_ITEM_DURATION, KWZ_PARAM_INT32, held, static_cast<uint32_t>(unit));
}

void RVTaskInfoProperty::durationDidChangedStepper()
{
    durationDidChanged(_durationStepper->value(), _durationTypePopUpButton->currentData().toInt());
}

void RVTaskInfoProperty::durationTypeDidChanged()
{
    // A new unit sends the number again as it stands: 3 days becomes 3 weeks, with no conversion.
    durationDidChangedStepper();
}

// Clearing the box passes no day, which is sent as kNoDate. The picker keeps its date, so ticking
// the box again before a refresh brings the same day back.
void RVTaskInfoProperty::enableStartDate()
{
    taskInformationStartDateChanged(_enableStartDateCheckBox->isChecked() ? std::optional(_startDatePicker->date())
                                                                          : std::nullopt);
}

void RVTaskInfoProperty::enableDueDate()
{
    taskInformationDueDateChanged(_enableDueDateCheckBox->isChecked() ? std::optional(_dueDatePicker->date())
                                                                      : std::nullopt);
}

void RVTaskInfoProperty::startDateChanged()
{
    if (isUpdating())
        return;
    // Choosing a date switches it on. setChecked doesn't emit clicked, so enableStartDate doesn't
    // run as well and the date is sent once.
    _enableStartDateCheckBox->setChecked(true);
    taskInformationStartDateChanged(_startDatePicker->date());
}

void RVTaskInfoProperty::dueDateChanged()
{
    if (isUpdating())
        return;
    _enableDueDateCheckBox->setChecked(true);
    taskInformationDueDateChanged(_dueDatePicker->date());
}

// Keeps the start from falling after an enabled due date by moving the due date along. With a due
// date of 5 May, choosing 10 May as the start sets the due picker to 10 May and sends that first,
// then the start. In this order the new start doesn't reach the engine while the earlier due date
// still stands.
void RVTaskInfoProperty::taskInformationStartDateChanged(std::optional<QDate> day)
{
    if (day && _enableDueDateCheckBox->isChecked() && _dueDatePicker->date() < *day) {
        {
            // Blocked because dueDateChanged would otherwise send the due date a second time.
            const QSignalBlocker quiet(_dueDatePicker);
            _dueDatePicker->setDate(*day);
        }
        taskInformationDueDateChanged(day);
    }
    SendTaskChange(PLVTASK_ITEM_START, KWZ_PARAM_UINT64, day ? secondsOfDay(*day) : kNoDate);
}

void RVTaskInfoProperty::taskInformationDueDateChanged(std::optional<QDate> day)
{
    // The reverse of the start rule: a due date set before an enabled start pulls the start back
    // to the same day. The start is sent directly and not through taskInformationStartDateChanged,
    // whose own check would compare it with the due picker again.
    if (day && _enableStartDateCheckBox->isChecked() && _startDatePicker->date() > *day) {
        {
            const QSignalBlocker quiet(_startDatePicker);
            _startDatePicker->setDate(*day);
        }
        SendTaskChange(PLVTASK_ITEM_START, KWZ_PARAM_UINT64, secondsOfDay(*day));
    }
    SendTaskChange(PLVTASK_ITEM_DUE, KWZ_PARAM_UINT64, day ? secondsOfDay(*day) : kNoDate);
}

void RVTaskInfoProperty::clearAllTaskInfo()
{
    // Clearing can't be limited to single values here, so nothing is sent unless the user confirms
    // with the first button.
    if (RVAlert::runModal(QStringLiteral("RVALERT_DELETE_TASK")) == RVAlert::kFirstButton)
        openAxon(kTaskClearAxon);
}

void RVTaskInfoProperty::showTaskInformationChanged()
{
    openAxon(kShowTaskAxon);
}

void RVTaskInfoProperty::showTaskInformationYearChanged()
{
    openAxon(kShowTaskYearAxon);
}

// ---- Resources ----------------------------------------------------------------------------------

void RVTaskInfoProperty::addResource()
{
    // The name being typed is handed on first; the row is added once it is taken.
    if (RVSignSections::endEditing(*_resourceView)) {
        // Tries again after a delay, because the name just handed on is itself handled on a later
        // turn of the event loop. By the next call no editor should be open and the row can be
        // added.
        QTimer::singleShot(kAddAgainMillis, this, &RVTaskInfoProperty::addResource);
        return;
    }
    bUpdateUI = false;
    // The new row gets a value-initialised GUID, by which NameResource knows that the engine has
    // no such resource yet.
    m_resources->appendNewRow(FrameGuidUtil::NSStringFromGUID(_GUID{}));
    EditName(m_resources->rowCount() - 1);
}

void RVTaskInfoProperty::EditName(int row)
{
    // Set before the editor opens, so that no refresh can replace the rows while the name is
    // typed.
    bUpdateUI = false;
    const QModelIndex name = m_resources->index(row, RVTaskResourceModel::kName);
    _resourceView->selectRow(row);
    _resourceView->edit(name);
}

// Entry point for edits from the model and choices from the context menu. Edits from the model
// arrive late, and the list may have been reloaded in between, so the row is checked again before
// use.
void RVTaskInfoProperty::setObjectValue(int row, int column, const QVariant& value)
{
    if (row < 0 || row >= m_resources->rowCount())
        return;
    switch (column) {
        case RVTaskResourceModel::kName: NameResource(row, value.toString()); break;
        case RVTaskResourceModel::kCheck: ToggleResource(row); break;
        case RVTaskResourceModel::kContext:
            // 0 and 1 are the data values that OpenContextMenu puts on its rename and delete
            // actions.
            if (value.toInt() == 0)
                EditName(row);
            else if (value.toInt() == 1)
                DeleteResource(row);
            break;
        default: break;
    }
}

// A resource may be assigned to many topics: like every other destructive action its
// deletion asks first.
void RVTaskInfoProperty::DeleteResource(int row)
{
    const QString message = Text("PROPERTY_TEXT_MARKER_DELETE_ITEM_MESSAGE").arg(m_resources->nameAt(row));
    // The updating test comes first, so no dialog opens during a refresh.
    if (isUpdating() ||
        RVAlert::runModal(QStringLiteral("RVALERT_DELETE_TEXT_MARKER"), std::nullopt, message) != RVAlert::kFirstButton)
        return;
    CKwzParameterSet set(KwzCreateParameterSet(PLVSET_SIGN_REQUEST), false);
    set.SetGUID(0x4000, FrameGuidUtil::GUIDFromNSString(m_resources->guidAt(row)));
    RVSignSections::send(*this, kSignDeleteAxon, set);
    ScheduleRefresh();
}

void RVTaskInfoProperty::NameResource(int row, const QString& typed)
{
    // Must be set before the refresh below is scheduled, as updateUI returns at once while it is
    // false.
    bUpdateUI = true;
    // An empty name still creates or renames the resource, under the default name.
    const QString name = typed.isEmpty() ? Text("PROPERTY_TASK_INFO_RESOURCES_ADD_DEFAULT_NAME") : typed;
    const _GUID guid = FrameGuidUtil::GUIDFromNSString(m_resources->guidAt(row));
    // A real GUID means the resource exists, so it is only renamed. Its assignment doesn't change,
    // and reloading the list is enough.
    if (!FrameGuidUtil::equals(guid, _GUID{})) {
        CKwzParameterSet rename(KwzCreateParameterSet(PLVSET_SIGN), false);
        rename.SetGUID(0x4000, guid);
        rename.SetString(0x4002, PlvEngineString(name).c_str());
        RVSignSections::send(*this, kSignRenameAxon, rename);
        loadResources();
        return;
    }
    // The engine makes the resource and assigns it to the task in one step.
    CKwzParameterSet insert(KwzCreateParameterSet(PLVSET_SIGN_REQUEST), false);
    insert.SetGUID(0x7000, _GUID{});
    insert.SetGUID(0x7001, FrameGuidUtil::GUIDFromNSString(resourceGroupGuid()));
    insert.SetString(0x7002, PlvEngineString(name).c_str());
    insert.SetUInt(0x7004, KWZ_PARAM_UINT8, 1);
    RVSignSections::send(*this, kSignInsertAxon, insert);
    loadResources();
    // The reload alone brings the new name; the later refresh also reads the task again and with
    // it the new assignment.
    ScheduleRefresh();
}

// Sends the complete new list and not just the difference. With A and B assigned, toggling B sends
// A alone, and toggling C sends A, B and C. removeOne returns false when the GUID wasn't in the
// list, which is what decides between the two.
void RVTaskInfoProperty::ToggleResource(int row)
{
    QStringList assigned = m_resources->selectedResources();
    const QString guid = m_resources->guidAt(row);
    if (!assigned.removeOne(guid))
        assigned.append(guid);
    RVSignSections::sendGuidList(*this, kTaskInfoAxon, PLVSET_RESOURCE, assigned);
    ScheduleRefresh();
}

void RVTaskInfoProperty::OpenContextMenu(const QModelIndex& index)
{
    QMenu menu;
    menu.addAction(Text("PROPERTY_TASK_INFO_RESOURCES_RENAME"))->setData(0);
    menu.addAction(Text("PROPERTY_TASK_INFO_RESOURCES_DELETE"))->setData(1);
    const QRect cell = _resourceView->visualRect(index);
    // exec waits for the choice and returns null when the menu is dismissed, in which case nothing
    // happens. The cell's rectangle is in viewport coordinates, so the viewport does the mapping
    // to the screen.
    if (QAction* chosen = menu.exec(_resourceView->viewport()->mapToGlobal(cell.bottomLeft())))
        setObjectValue(index.row(), RVTaskResourceModel::kContext, chosen->data());
}
