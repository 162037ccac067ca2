// The picture part of the topic style section: the selected picture's size (its
// proportions kept or not), where it sits against the topic's text, a reset to its
// natural size, and saving a copy of its file where the user chooses. While the
// selection has no picture the part lies under a cover that takes every press.
#pragma once

#include <QPointer>

#include "frame/properties/panel/RVPropertyItem.h"
#include "frame/views/RVClearView.h"

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QPushButton;

class RVTopicStylePictureProperty : public RVPropertyItem {
    Q_OBJECT
public:
    static constexpr int64_t kPictureUpdateAxon = 33070;
    static constexpr int64_t kResetPictureSizeAxon = 32842;
    static constexpr int kHeight = 170;

    explicit RVTopicStylePictureProperty(QWidget* parent = nullptr);

    void initilizeWithMainFrame(RVFrameController* frameController) override;
    // Lays the cover when the engine refuses the picture command (no picture selected),
    // lifts it otherwise.
    void updateUI() override;
    QString propertyTitle() const override;
    void resetPictureSize();
    // Asks where, then copies the selected picture's file there; the target is replaced
    // only by a whole copy. An unnamed picture file is reported before any question.
    void savePictureToFile();

    RVClearView* mapEditView() const { return m_mapEditView; }
    QPushButton* saveButton() const { return m_saveButton; }
    QPushButton* resetButton() const { return m_resetButton; }
    QDoubleSpinBox* widthBox() const { return m_width; }
    QDoubleSpinBox* heightBox() const { return m_height; }
    QCheckBox* aspectLockBox() const { return m_aspectLock; }
    // The picture left of, right of, above or below the text (tags 0 to 3).
    QComboBox* positionButton() const { return m_positionButton; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    bool IsUsable() const;
    QString PictureFile() const;

    QDoubleSpinBox* m_width = nullptr;
    QDoubleSpinBox* m_height = nullptr;
    QCheckBox* m_aspectLock = nullptr;
    QComboBox* m_positionButton = nullptr;
    QPushButton* m_resetButton = nullptr;
    QPushButton* m_saveButton = nullptr;
    QPointer<RVClearView> m_mapEditView;
};
