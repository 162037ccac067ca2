// The one colour panel of the process: the platform's colour chooser in a window of its
// own, carrying an RVColor as its value. A colour the user picks reaches either the
// active colour well (through "NSColorPanelRvcolorDidChangeNotification") or, when none
// is active, the map window, as the action changeRvcolor; moving only the opacity keeps
// the held colour and changes its transparency.
#pragma once

#include <QWidget>
#include <memory>

#include "frame/properties/colour/RVColor.h"

class QColorDialog;
class RVColorPanelAccessoryView;

class RVColorPanel : public QWidget {
    Q_OBJECT
public:
    static constexpr const char* kDidChange = "NSColorPanelRvcolorDidChangeNotification";

    // Makes the shared panel; once, at launch.
    static RVColorPanel* loadCustomizedColorPanel();
    // Null before the launch made it.
    static RVColorPanel* shared();
    ~RVColorPanel() override;

    // Holds the colour and shows it; a colour without a raw value (none, automatic)
    // leaves what the panel shows and is sent at once. Posts the change either way.
    void setRvcolor(const RVColor& color);
    // The held colour unless the panel shows another; a solid colour of what it shows
    // when nothing is held.
    RVColor rvcolor() const;
    // The held colour object itself, to tell it apart from a new one.
    const std::shared_ptr<RVColor>& heldColor() const { return m_held; }
    QColorDialog* chooser() const { return m_chooser; }
    RVColorPanelAccessoryView* accessoryView() const { return m_accessory; }
    // Enables or disables the accessory's "Auto Color" and "No Color" buttons.
    void showAutoButton(bool autoButton, bool noneButton);
    // The opacity control, off while a receiver takes only solid colours.
    void setShowsAlpha(bool shows);
    void origColorChanged();

Q_SIGNALS:
    // The panel's action: the map window applies rvcolor to its selection.
    void changeRvcolor(RVColorPanel* sender);

private:
    RVColorPanel();
    void Hold(std::shared_ptr<RVColor> color);
    static bool SameHue(const QColor& a, const QColor& b);

    QColorDialog* m_chooser;
    RVColorPanelAccessoryView* m_accessory;
    std::shared_ptr<RVColor> m_held;
    bool m_programSet = false;
};
