// The style section of a selected relationship: its line shape (four shapes in a pop-up),
// dash style, begin and end arrow heads, colour and width. The shape is read from the
// engine at each refresh; the other controls follow the rows of the relationship's
// parameter set, which the panel reads before the section refreshes.
#pragma once

#include <QStringList>
#include <cstdint>

#include "frame/properties/panel/RVPropertyItem.h"

class QComboBox;
class QDoubleSpinBox;
class RVColorWell;

class RVRelationshipStyleProperty : public RVPropertyItem {
    Q_OBJECT
public:
    static constexpr const char* kParamset = "ID_AXON_RELATIONSHIP_SHAPE_DIALOG";
    static constexpr uint64_t kShapeValueDataset = 0x201B;

    // The pop-up's tag for the engine's shape number, and the command a tag sends: tags
    // 2 and 3 stand for shapes 3 and 2. 0 for a tag outside the pop-up.
    static int tagForShape(int64_t shape);
    static uint64_t axonForTag(int tag);

    explicit RVRelationshipStyleProperty(QWidget* parent = nullptr);

    void initilizeWithMainFrame(RVFrameController* frameController) override;
    QString propertyTitle() const override;
    QStringList paramsetList() const override { return {QString::fromLatin1(kParamset)}; }
    void updateUI() override;
    void relationshipShapeChanged();

    QComboBox* relationshipShapeButton() const { return _relationshipShapeButton; }
    QComboBox* lineDashButton() const { return _lineDashButton; }
    QComboBox* lineBeginArrowButton() const { return _lineBeginArrowButton; }
    QComboBox* lineEndArrowButton() const { return _lineEndArrowButton; }

private:
    QComboBox* _relationshipShapeButton = nullptr;
    QComboBox* _lineDashButton = nullptr;
    QComboBox* _lineBeginArrowButton = nullptr;
    QComboBox* _lineEndArrowButton = nullptr;
    RVColorWell* m_colorWell = nullptr;
    QDoubleSpinBox* m_lineWidth = nullptr;
};
