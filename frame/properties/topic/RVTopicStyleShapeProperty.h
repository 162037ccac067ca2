// The shape part of the topic style section: the topic's shape (topic shapes and callout
// shapes in one pop-up, of which only the kind of the selected topic is offered), its
// fill, outline colour, width and dash style, its size and fitting it to its text. The
// controls are bound to the rows of the window's command table that carry them.
#pragma once

#include <QStringList>

#include "frame/properties/panel/RVPropertyItem.h"

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QFormLayout;
class QPushButton;
class RVColorWell;

class RVTopicStyleShapeProperty : public RVPropertyItem {
    Q_OBJECT
public:
    // Shapes from this tag on are callout shapes.
    static constexpr int kFirstCalloutShape = 7;
    static constexpr int64_t kFitToTextAxon = 40547;
    static constexpr int kHeight = 150;

    explicit RVTopicStyleShapeProperty(QWidget* parent = nullptr);

    void initilizeWithMainFrame(RVFrameController* frameController) override;
    // Offers only the shapes of the selected shape's kind.
    void updateUI() override;
    QString propertyTitle() const override;
    void topicFitToText();

    QComboBox* shapeButton() const { return m_shapeButton; }
    QComboBox* lineDashButton() const { return m_lineDashButton; }
    RVColorWell* fillWell() const { return m_fillWell; }
    QPushButton* fitToTextButton() const { return m_fitButton; }
    QCheckBox* aspectLockBox() const { return m_aspectLock; }
    QStringList topicShapeList() const;
    QStringList calloutShapeList() const;
    bool isCallout() const { return m_callout; }
    void setCallout(bool callout) { m_callout = callout; }
    // Whether the width and height keep their proportions when one is edited.
    bool sizeAspectRatio() const;
    void setSizeAspectRatio(bool aspect);

private:
    void MakeControls();
    void MakeLengthRows(QFormLayout& form);
    void Bind();

    QComboBox* m_shapeButton = nullptr;
    QComboBox* m_lineDashButton = nullptr;
    RVColorWell* m_fillWell = nullptr;
    RVColorWell* m_lineWell = nullptr;
    QDoubleSpinBox* m_lineWidth = nullptr;
    QDoubleSpinBox* m_width = nullptr;
    QDoubleSpinBox* m_height = nullptr;
    QPushButton* m_fitButton = nullptr;
    QCheckBox* m_aspectLock = nullptr;
    bool m_callout = false;
};
