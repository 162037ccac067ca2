// The style section of a selected boundary: its shape, picked in a grid of 19 pictures
// ordered by edge style, and its dash style, colours and line width. The shape is read
// from the engine at each refresh; the other controls follow the rows of the boundary's
// parameter set, which the panel reads before the section refreshes.
#pragma once

#include <QStringList>
#include <QVariantList>
#include <cstdint>

#include "frame/properties/panel/RVPropertyItem.h"

class QComboBox;
class QDoubleSpinBox;
class QListView;
class QStandardItemModel;
class RVColorWell;

class RVBoundaryStyleProperty : public RVPropertyItem {
    Q_OBJECT
public:
    static constexpr const char* kParamset = "ID_AXON_BOUNDARY_SHAPE_DIALOG";
    static constexpr int kShapeCount = 19;

    struct Shape {
        const char* key;
        uint64_t axonID;
    };
    // The grid's shapes, index = tag.
    static const Shape (&shapes())[kShapeCount];
    // The grid index of the engine's boundary type and shape; 0 for a pair outside the
    // grid.
    static int boundaryShapeFromType(uint64_t type, uint64_t shape);

    explicit RVBoundaryStyleProperty(QWidget* parent = nullptr);
    ~RVBoundaryStyleProperty() override;

    void initilizeWithMainFrame(RVFrameController* frameController) override;
    QString propertyTitle() const override;
    QStringList paramsetList() const override { return {QString::fromLatin1(kParamset)}; }
    void loadUI();
    void updateUI() override;
    // Sends the shape command of the chosen record's tag.
    void collectionItemDidChanged(const QVariantMap& record);

    QComboBox* lineDashButton() const { return _lineDashButton; }
    QListView* shapeCollectionView() const { return _shapeCollectionView; }
    const QVariantList& shapeList() const { return _shapeList; }

private:
    QComboBox* _lineDashButton = nullptr;
    QListView* _shapeCollectionView = nullptr;
    QStandardItemModel* m_shapeModel = nullptr;
    QVariantList _shapeList;
    RVColorWell* m_lineColor = nullptr;
    RVColorWell* m_fillColor = nullptr;
    QDoubleSpinBox* m_lineWidth = nullptr;
};
