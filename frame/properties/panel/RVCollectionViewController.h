// A grid of command pictures with tooltips above a delete control. Choosing an item runs
// its command on the current map window's active sheet view and tells the delegate; an
// item selected by code runs nothing. The grid's selection is observed once, however
// often the grid is filled, so a choice runs its command once.
#pragma once

#include <QPointer>
#include <QStandardItemModel>
#include <QString>
#include <QStringList>
#include <QWidget>

#include "platform/ui/PlvNotification.h"

class QListView;
class QPushButton;
class RVCollectionViewDelegate;

class RVCollectionViewController : public QWidget {
    Q_OBJECT
public:
    // The keys of an item's record.
    static constexpr const char* kImage = "SHAPE_KEY_IMAGE";
    static constexpr const char* kTooltip = "SHAPE_KEY_TOOLTIP";
    static constexpr const char* kAxonKey = "SHAPE_KEY_AXONKEY";

    explicit RVCollectionViewController(QWidget* parent = nullptr);
    ~RVCollectionViewController() override;

    QListView* collectionView() const { return m_grid; }
    // The size of one grid cell.
    static QSize itemSize();
    // The room the controller needs around its grid.
    QSize frameSize() const;

    // Fills the grid with the commands of the keys, in order; a key without a picture is
    // left out.
    void setShapeContents(const QStringList& keys);
    int count() const { return m_model->rowCount(); }
    QString keyAt(int row) const;
    // Selects that item alone, or nothing for a negative index, running no command.
    void setSelectionIndex(int index);
    // The selected row; −1 for none.
    int selectionIndex() const;

    void setDelegate(RVCollectionViewDelegate* delegate) { m_delegate = delegate; }
    bool enableShapeDelete() const { return m_enableShapeDelete; }
    void setEnableShapeDelete(bool enable);
    const QString& deleteShapeTitle() const { return m_deleteShapeTitle; }
    void setDeleteShapeTitle(const QString& title);
    QPushButton* deleteButton() const { return m_delete; }

    // Runs the chosen item's command (the notification of a selected grid item).
    void collectionItemDidChanged(const PlvNotification& notification);
    // The delete control's action: passes itself on to the delegate.
    void shapeDelete();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void LayOut();

    QListView* m_grid;
    QStandardItemModel* m_model;
    // The items' keys in row order, for reading without their records.
    QStringList m_keys;
    QPushButton* m_delete;
    RVCollectionViewDelegate* m_delegate = nullptr;
    bool m_nowUpdating = false;
    bool m_enableShapeDelete = false;
    QString m_deleteShapeTitle;
};
