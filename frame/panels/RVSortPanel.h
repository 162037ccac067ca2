// The sheet of a map window in which the user sets how topics are sorted: the range, the
// level down to which it reaches, and up to three keys, each ascending or descending. A
// confirmed sheet runs the engine's sort once with those options.
#pragma once

#include <QDialog>
#include <QVariantList>
#include <array>

class QButtonGroup;
class QComboBox;
class QRadioButton;
class QSpinBox;
class RVFrameController;
class RVParamsetTableItem;

class RVSortPanel : public QDialog {
    Q_OBJECT
public:
    // The range choices' tags: every level below the central topic, below the selected
    // topics, the central topic's levels down to the range level.
    static constexpr int kRangeWholeMap = 0;
    static constexpr int kRangeSelection = 1;
    static constexpr int kRangeLevels = 2;
    // The kinds the key pop-ups offer, in order; the second and third pop-ups begin with
    // an item that leaves their key out.
    static constexpr int kKeyKinds = 11;

    // A key's value: twice the index of the pop-up's item plus the direction's tag.
    static int sortKeyValue(int index, int directionTag) { return 2 * index + directionTag; }

    explicit RVSortPanel(RVFrameController& frameController);

    // Reads the window's options, shows the sheet and waits; sorts once when confirmed.
    // False when the options could not be read, the sheet was cancelled or the sort failed.
    bool beginSheet();
    void onOk();
    void onCancel();
    void onSelectRadio(QRadioButton* sender);
    void onSelectCondition();

    // The key array a confirmation writes.
    QVariantList keyOptions() const;

    QRadioButton* rangeButton(int index) const { return radioArray_[index]; }
    QSpinBox* rangeControl() const { return rangeControl_; }
    QComboBox* condition(int index) const { return m_conditions[index]; }
    QButtonGroup* direction(int index) const { return m_directions[index]; }

private:
    void BuildRange(class QVBoxLayout* layout);
    void BuildKeys(class QVBoxLayout* layout);
    void ReadOptions();
    QRadioButton* CheckedRange() const;

    RVFrameController& frameController_;
    RVParamsetTableItem* paramset_ = nullptr;
    std::array<QRadioButton*, 3> radioArray_{};
    QSpinBox* rangeControl_ = nullptr;
    std::array<QComboBox*, 3> m_conditions{};
    std::array<QButtonGroup*, 3> m_directions{};
    std::array<QWidget*, 2> m_thirdKey{};
};
