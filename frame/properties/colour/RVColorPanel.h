// The one colour panel of the process: the platform's colour chooser in a window of its
// own, carrying an RVColor as its value. A colour the user picks reaches either the
// active colour well (through "NSColorPanelRvcolorDidChangeNotification") or, when none
// is active, the map window, as the action changeRvcolor; moving only the opacity keeps
// the held colour and changes its transparency. A number or a colour name typed into the
// chooser's fields is one choice, passed on once committed (Return, or leaving the field),
// not at every key; Escape takes it back.
#pragma once

#include <QColor>
#include <QWidget>
#include <memory>
#include <optional>

#include "frame/properties/colour/RVColor.h"

class QColorDialog;
class QLineEdit;
class RVColorPanelAccessoryView;

class RVColorPanel : public QWidget {
    Q_OBJECT
public:
    static constexpr const char* kDidChange = "NSColorPanelRvcolorDidChangeNotification";
    // Posted with the panel as object as it closes, whatever closes it: a receiver of its
    // colours turns off.
    static constexpr const char* kWillClose = "NSWindowWillCloseNotification";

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

protected:
    void closeEvent(QCloseEvent* event) override;
    // Follows typing in the chooser's colour name field and the keys that end it in each
    // of its fields.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    RVColorPanel();
    void WatchFields();
    void Hold(std::shared_ptr<RVColor> color);
    static bool SameHue(const QColor& a, const QColor& b);
    void CommitTypedName();
    void TakeBackTypedName();

    QColorDialog* m_chooser;
    RVColorPanelAccessoryView* m_accessory;
    std::shared_ptr<RVColor> m_held;
    bool m_programSet = false;
    // The chooser's colour name field ("#rrggbb"), which it reads at every key.
    QLineEdit* m_nameField = nullptr;
    // While a name is typed and not committed: the colour shown before, and whether the
    // typing has changed the chooser's colour since.
    std::optional<QColor> m_beforeTyping;
    bool m_typedChange = false;
};
