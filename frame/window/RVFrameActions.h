// What a map window does with its command items: it runs the key's engine command on
// the active sheet, and before an item shows it asks the engine whether the command may
// run now and whether its check mark is on. The one gate for menus, toolbar items and
// shortcut keys.
#pragma once

#include <cstdint>

class RVFrameController;
class RVMenuItem;
class RVSomaPop;

class RVFrameActions {
public:
    // The notify service that applies a theme-colour scheme, and its dataset.
    static constexpr uint64_t kThemeColorDataset = 0x2020;

    explicit RVFrameActions(RVFrameController& controller) : m_controller(controller) {}

    // The window an item's action goes to: the window of the view a context menu was
    // opened for, the window whose menu bar holds the item, else the active window.
    static RVFrameController* targetOf(const RVMenuItem* item);
    // Sends the item's action to the window it belongs to.
    static void send(RVMenuItem* item);
    // Whether the window the item belongs to lets it run now; false without a window.
    static bool validate(RVMenuItem* item);

    // Runs the item's action when the item may run now.
    void perform(RVMenuItem* item);
    bool validateUserInterfaceItem(RVMenuItem* item) const;

    // Sends the command of the item's key; nothing for a key without a command.
    void onMenuAction(const RVMenuItem* item) const;
    // Lets the engine open the text editor over the selected topic at the next paint,
    // unless an edit is open already.
    void onTopicEdit() const;
    void zoom100Scale() const;
    void onSetThemeColor(int64_t index) const;
    void togglePropertyContainer() const;
    // Shows the colour panel on the selection's text colour; a colour chosen there
    // becomes the text colour of the selected topics, as through the text section's well.
    void orderFrontTextColor() const;
    // Opens the pop-up of the item the key's command edits, beside the focused topic.
    void onSomaPopover(const RVMenuItem* item) const;
    // Deletes the pop-up's item once the person confirmed (a missing alert counts as
    // confirmed) and closes the pop-up unsaved; the pop-up stays open meanwhile.
    void onSomaDelete(RVSomaPop* popup) const;

private:
    bool ValidateByState(RVMenuItem* item) const;
    void MarkFontTrait(RVMenuItem* item, int64_t axonID) const;
    void MarkThemeColor(RVMenuItem* item) const;
    void MarkPropertyTitle(RVMenuItem* item) const;
    void MarkFullScreenTitle(RVMenuItem* item) const;
    static void MarkGridTitle(RVMenuItem* item);
    uint64_t ActiveWindowID() const;

    RVFrameController& m_controller;
};
