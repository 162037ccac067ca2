// A colour well whose value is an RVColor, bound to the colour of a row of the map
// window's command table: a colour chosen in the shared colour panel while the well is
// active is written into that row, which applies it to the selection. One receiver is
// active at a time: a well lets go when another of its window's wells, or any receiver
// elsewhere, takes the panel, and when the panel closes; while a well activates, the process-wide activating flag
// tells the window to leave the panel's own action alone.
// A well without a colour, or with a none colour, shows a red diagonal on white.
#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>
#include <cstdint>
#include <optional>

#include "frame/panels/RVColorWellHandle.h"
#include "frame/properties/colour/RVColor.h"
#include "frame/properties/controls/RVControlBinding.h"
#include "platform/ui/CNotificationCenter.h"

class RVAxonTable;

class RVColorWell : public QWidget, public RVColorWellHandle {
    Q_OBJECT
public:
    // Posted with the well as object when a well becomes the one receiver, so that the
    // receivers outside the window's list let go.
    static constexpr const char* kDidBecomeExclusive = "_NSColorWellDidBecomeExclusiveNotification";
    // Takes colours only while something is selected.
    static constexpr int64_t kSelectionCategory = -1;
    // Takes colours with nothing selected (the map background).
    static constexpr int64_t kBackgroundCategory = 0;

    explicit RVColorWell(QWidget* parent = nullptr);
    ~RVColorWell() override;

    // Binds "rvcolor" to the property of the row named by the key path ("KEY.color");
    // false, and no binding, when the table has no such row.
    bool bindRvcolor(const RVAxonTable& table, const QString& keyPath);
    const QString& boundKeyPath() const { return m_keyPath; }

    int64_t category() const { return m_category; }
    void setCategory(int64_t category) { m_category = category; }
    const std::optional<RVColor>& rvcolor() const { return m_rvcolor; }
    // Takes a chosen colour: unless nothing is selected (outside the background category),
    // keeps it, writes it into the bound row and sends colorChosen.
    void setRvcolor(const RVColor& color);

    // Makes this the one receiver of the panel's colours and shows the panel.
    void activate();
    void deactivate() override;
    bool isActive() const override { return m_active; }
    static bool isActivating();
    static void setActivating(bool activating);

Q_SIGNALS:
    // The well's action, after a colour was taken.
    void colorChosen(RVColorWell* sender);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    void changeColorInAccessoryView();
    void ShowAccessoryButtons() const;
    void ShowInPanel() const;
    void DrawNoneMark(QPainter& painter) const;

    std::optional<RVColor> m_rvcolor;
    int64_t m_category = kSelectionCategory;
    bool m_active = false;
    QPointer<RVControlBinding> m_binding;
    QString m_keyPath;
    CNotificationCenter::ObserverId m_panelObserver = 0;
    CNotificationCenter::ObserverId m_closeObserver = 0;
    CNotificationCenter::ObserverId m_exclusiveObserver = 0;
};
