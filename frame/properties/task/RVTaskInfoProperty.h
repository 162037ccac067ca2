// The task part of the element section: the selected topic's priority, completion,
// duration with its unit, start and due dates and the resources of its task, with the
// sheet's resources made, renamed and deleted here. Every change goes to the engine as a
// command of the active sheet's view; the values come back through the task and sign
// services.
#pragma once

#include <QDate>
#include <QStringList>
#include <cstdint>
#include <memory>
#include <optional>

#include "frame/properties/panel/RVPropertyItem.h"

class QCheckBox;
class QComboBox;
class QDateEdit;
class QPushButton;
class QSpinBox;
class QTableView;
class RVAxonTableItem;
class CKwzParameterSet;
class RVTaskResourceModel;

class RVTaskInfoProperty : public RVPropertyItem {
    Q_OBJECT
public:
    static constexpr uint64_t kTaskInfoAxon = 0x810C;
    static constexpr uint64_t kTaskClearAxon = 0x810D;
    static constexpr uint64_t kSignInsertAxon = 0x8118;
    static constexpr uint64_t kSignRenameAxon = 0x8119;
    static constexpr uint64_t kSignDeleteAxon = 0x811A;
    static constexpr uint64_t kPriorityAxon = 0x8140;
    static constexpr uint64_t kShowTaskAxon = 0x8225;
    static constexpr uint64_t kShowTaskYearAxon = 0x8237;
    // The value of a date the task does not have.
    static constexpr int64_t kNoDate = INT64_MIN;
    static constexpr int kLongestDuration = 9999;
    static constexpr int kAddAgainMillis = 200;

    // A completion item's percentage (tag 0: none, −1); the item showing a percentage.
    static int completionPercentage(int tag);
    static int completionTag(int64_t percentage);
    static QString resourceGroupGuid();
    // Seconds since 1970 of the day's local midnight.
    static int64_t secondsOfDay(const QDate& day);

    explicit RVTaskInfoProperty(QWidget* parent = nullptr);
    ~RVTaskInfoProperty() override;

    void initilizeWithMainFrame(RVFrameController* frameController) override;

    QString propertyTitle() const override;
    void updateUI() override;
    void loadResources();

    void priorityDidChanged();
    void taskCompleteDidChanged();
    void durationDidChanged(int64_t number, int unit);
    void durationDidChangedStepper();
    void durationTypeDidChanged();
    void enableStartDate();
    void enableDueDate();
    void startDateChanged();
    void dueDateChanged();
    void taskInformationStartDateChanged(std::optional<QDate> day);
    void taskInformationDueDateChanged(std::optional<QDate> day);
    void clearAllTaskInfo();
    void showTaskInformationChanged();
    void showTaskInformationYearChanged();
    void addResource();
    // A table edit: a name typed, a check clicked, or a context menu's item (0 rename,
    // 1 delete) for the row.
    void setObjectValue(int row, int column, const QVariant& value);

    QComboBox* priorityPopUpButton() const { return _priorityPopUpButton; }
    QComboBox* completePopUpButton() const { return _completePopUpButton; }
    QSpinBox* durationStepper() const { return _durationStepper; }
    QComboBox* durationTypePopUpButton() const { return _durationTypePopUpButton; }
    QCheckBox* enableStartDateCheckBox() const { return _enableStartDateCheckBox; }
    QCheckBox* enableDueDateCheckBox() const { return _enableDueDateCheckBox; }
    QDateEdit* startDatePicker() const { return _startDatePicker; }
    QDateEdit* dueDatePicker() const { return _dueDatePicker; }
    QTableView* resourceView() const { return _resourceView; }
    // On while the map shows task information, as the engine reports it.
    QPushButton* showTaskButton() const { return _showTaskButton; }
    QPushButton* showTaskYearButton() const { return _showTaskYearButton; }
    RVTaskResourceModel& resources() const { return *m_resources; }
    bool isUpdateUIAllowed() const { return bUpdateUI; }

private:
    void BuildPopUps(class QGridLayout* grid);
    void BuildDates(class QGridLayout* grid);
    void BuildResources(class QVBoxLayout* layout);
    void ShowTask(const class MindDataset& task);
    void ShowDate(QCheckBox* box, QDateEdit* picker, double seconds);
    void ShowDetailState();
    bool SendTaskChange(uint32_t item, uint16_t code, int64_t value, uint32_t unit = UINT32_MAX);
    void NameResource(int row, const QString& name);
    void ToggleResource(int row);
    void DeleteResource(int row);
    void OpenContextMenu(const QModelIndex& index);
    void EditName(int row);
    void ScheduleRefresh();

    QComboBox* _priorityPopUpButton = nullptr;
    QComboBox* _completePopUpButton = nullptr;
    QSpinBox* _durationStepper = nullptr;
    QComboBox* _durationTypePopUpButton = nullptr;
    QCheckBox* _enableStartDateCheckBox = nullptr;
    QCheckBox* _enableDueDateCheckBox = nullptr;
    QDateEdit* _startDatePicker = nullptr;
    QDateEdit* _dueDatePicker = nullptr;
    QTableView* _resourceView = nullptr;
    QPushButton* _showTaskButton = nullptr;
    QPushButton* _showTaskYearButton = nullptr;
    RVTaskResourceModel* m_resources = nullptr;
    // The state of the switch that shows task information, asked at each refresh.
    std::unique_ptr<RVAxonTableItem> m_showTaskState;
    bool bUpdateUI = true;
};
