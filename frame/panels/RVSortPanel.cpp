/*
 * Builds the sort sheet's controls, fills them from the window's axon table and writes the answers
 * back for the sort. beginSheet drives a run: it opens the parameter set, has ReadOptions load the
 * controls, waits for the sheet and applies the set if onOk ended it. The table is the shared
 * state: the level goes there as the spin box changes, while the range and the keys wait for onOk.
 * The keys start afresh on each run, since ReadOptions resets them instead of reading them.
 */
#include "frame/panels/RVSortPanel.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "app/core/Config.h"
#include "frame/RVFrameController.h"
#include "frame/RVWindow.h"
#include "frame/command/RVAxonTable.h"

namespace {

// The parameter set that beginSheet opens and applies; the three names after it are the table
// items for the key array, the range's tag and the level.
const QString kSortSet = QStringLiteral("ID_AXON_EDIT_SORT");
const QString kKeyOption = QStringLiteral("ID_AXON_EDIT_SORT_KEY_OPTION");
const QString kRange = QStringLiteral("ID_AXON_EDIT_SORT_RANGE");
const QString kRangeLevel = QStringLiteral("ID_AXON_EDIT_SORT_RANGE_LEVEL");

QString Title(const QString& key)
{
    return RVLocalResString(key);
}

}  // namespace

RVSortPanel::RVSortPanel(RVFrameController& frameController)
    : QDialog(frameController.window()), frameController_(frameController)
{
    setWindowTitle(Title(QStringLiteral("RVSORT_TITLE")));
    auto* layout = new QVBoxLayout(this);
    BuildRange(layout);
    BuildKeys(layout);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    connect(buttons, &QDialogButtonBox::accepted, this, &RVSortPanel::onOk);
    connect(buttons, &QDialogButtonBox::rejected, this, &RVSortPanel::onCancel);
    layout->addWidget(buttons);
}

void RVSortPanel::BuildRange(QVBoxLayout* layout)
{
    auto* box = new QGroupBox(Title(QStringLiteral("RVSORT_RANGE")));
    auto* grid = new QGridLayout(box);
    const std::pair<int, const char*> choices[] = {{kRangeSelection, "RVSORT_RANGE_SELECTION"},
                                                   {kRangeWholeMap, "RVSORT_RANGE_WHOLE_MAP"},
                                                   {kRangeLevels, "RVSORT_RANGE_LEVELS"}};
    for (int i = 0; i < 3; ++i) {
        auto* radio = new QRadioButton(Title(QString::fromLatin1(choices[i].second)));
        // onSelectRadio keeps the three exclusive by hand. A click on the checked button toggles
        // it off first, and the handler then checks it again.
        radio->setAutoExclusive(false);
        radio->setProperty("tag", choices[i].first);
        connect(radio, &QRadioButton::clicked, this, [this, radio] { onSelectRadio(radio); });
        grid->addWidget(radio, i, 0);
        // The index is the row, not the tag: row 0 holds kRangeSelection, whose tag is 1. Look a
        // range up by its tag property.
        radioArray_[i] = radio;
    }
    rangeControl_ = new QSpinBox;
    rangeControl_->setRange(1, 99);
    RVAxonTableItem* level = frameController_.axonTable().item(kRangeLevel);
    connect(rangeControl_, &QSpinBox::valueChanged, level,
            [level](int value) { level->setValueForKeyPath(value, QStringLiteral("intValue")); });
    grid->addWidget(rangeControl_, 2, 1);
    layout->addWidget(box);
}

void RVSortPanel::BuildKeys(QVBoxLayout* layout)
{
    auto* box = new QGroupBox(Title(QStringLiteral("RVSORT_KEYS")));
    auto* grid = new QGridLayout(box);
    for (int key = 0; key < 3; ++key) {
        auto* popup = new QComboBox;
        if (key > 0)
            popup->addItem(Title(QStringLiteral("RVSORT_KEY_NONE")));
        // Kind 0 is offered for the first key alone; in the other pop-ups the "none" item takes
        // its place. An item's index therefore equals its kind in all three, which sortKeyValue
        // relies on: kind 3 descending gives 2 * 3 + 1 = 7.
        for (int kind = key > 0 ? 1 : 0; kind < kKeyKinds; ++kind)
            popup->addItem(Title(QStringLiteral("RVSORT_KEY_%1").arg(kind)));
        // Connected after the items are in, because adding the first one changes the current index
        // while m_conditions[1] is still null, and the slot reads it.
        if (key == 1)
            connect(popup, &QComboBox::currentIndexChanged, this, &RVSortPanel::onSelectCondition);
        auto* directions = new QButtonGroup(box);
        auto* row = new QHBoxLayout;
        for (int tag = 0; tag < 2; ++tag) {
            auto* cell = new QRadioButton(
                Title(tag == 0 ? QStringLiteral("RVSORT_ASCENDING") : QStringLiteral("RVSORT_DESCENDING")));
            cell->setChecked(tag == 0);
            directions->addButton(cell, tag);
            row->addWidget(cell);
        }
        auto* cells = new QWidget;
        cells->setLayout(row);
        grid->addWidget(popup, key, 0);
        grid->addWidget(cells, key, 1);
        m_conditions[key] = popup;
        m_directions[key] = directions;
        if (key == 2)
            m_thirdKey = {popup, cells};
    }
    layout->addWidget(box);
}

void RVSortPanel::onSelectRadio(QRadioButton* sender)
{
    for (QRadioButton* radio : radioArray_)
        radio->setChecked(radio == sender);
    rangeControl_->setEnabled(sender->property("tag").toInt() == kRangeLevels);
}

void RVSortPanel::onSelectCondition()
{
    // The third key counts only once the second is set; keyOptions leaves a disabled pop-up out,
    // even if an item is still chosen in it.
    const bool third = m_conditions[1]->currentIndex() > 0;
    for (QWidget* part : m_thirdKey)
        part->setEnabled(third);
}

QRadioButton* RVSortPanel::CheckedRange() const
{
    for (QRadioButton* radio : radioArray_)
        if (radio->isChecked())
            return radio;
    // Reached when no button is checked, as when the stored range matched no tag; onOk then leaves
    // the table's range as it is.
    return nullptr;
}

QVariantList RVSortPanel::keyOptions() const
{
    QVariantList keys;
    for (int key = 0; key < 3; ++key) {
        const int index = m_conditions[key]->currentIndex();
        const bool taken = key == 0 || (index > 0 && m_conditions[key]->isEnabled());
        if (taken)
            keys.append(sortKeyValue(index, m_directions[key]->checkedId()));
    }
    return keys;
}

void RVSortPanel::ReadOptions()
{
    RVAxonTable& table = frameController_.axonTable();
    const qint64 range = table.item(kRange)->intValue();
    for (QRadioButton* radio : radioArray_)
        if (radio->property("tag").toInt() == range) {
            onSelectRadio(radio);
            break;
        }
    for (int key = 0; key < 3; ++key) {
        m_conditions[key]->setCurrentIndex(0);
        m_directions[key]->button(0)->setChecked(true);
    }
    // Called directly because setting an index that is already 0 sends no signal, and the third
    // key must still be disabled.
    onSelectCondition();
    RVAxonTableItem* level = table.item(kRangeLevel);
    // The item is corrected itself: a spin box already at its minimum of 1 would not signal a
    // change, so a stored 0 would stay in the table.
    if (level->intValue() < 1)
        level->setIntValue(1);
    rangeControl_->setValue(static_cast<int>(level->intValue()));
}

bool RVSortPanel::beginSheet()
{
    RVAxonTable& table = frameController_.axonTable();
    if (paramset_ == nullptr)
        paramset_ = table.paramsetTable().at(kSortSet).get();
    // The set must be open before ReadOptions takes values from the table.
    if (!table.openParametsetItem(*paramset_))
        return false;
    ReadOptions();
    if (RVWindow::runModalForSheet(frameController_.window(), this) != 1)
        return false;
    return paramset_->apply();
}

void RVSortPanel::onOk()
{
    RVAxonTable& table = frameController_.axonTable();
    if (QRadioButton* range = CheckedRange())
        table.item(kRange)->setIntValue(range->property("tag").toInt());
    // The options must be in the table before the sheet ends, since beginSheet applies the set as
    // soon as its wait returns 1.
    table.item(kKeyOption)->setArray(keyOptions());
    RVWindow::endSheetForWindow(frameController_.window(), this, 1);
}

void RVSortPanel::onCancel()
{
    RVWindow::endSheetForWindow(frameController_.window(), this, 0);
}
