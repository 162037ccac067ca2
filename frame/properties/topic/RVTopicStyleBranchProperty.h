// The branch part of the topic style section: the colour, width and dash style of the
// line from the topic to its parent, bound to the rows of the window's command table
// that carry them.
#pragma once

#include "frame/properties/panel/RVPropertyItem.h"

class QComboBox;
class QDoubleSpinBox;
class RVColorWell;

class RVTopicStyleBranchProperty : public RVPropertyItem {
    Q_OBJECT
public:
    static constexpr int kHeight = 90;

    explicit RVTopicStyleBranchProperty(QWidget* parent = nullptr);

    void initilizeWithMainFrame(RVFrameController* frameController) override;
    QString propertyTitle() const override;
    QComboBox* lineDashButton() const { return m_lineDashButton; }

private:
    QComboBox* m_lineDashButton = nullptr;
    RVColorWell* m_lineWell = nullptr;
    QDoubleSpinBox* m_lineWidth = nullptr;
};
