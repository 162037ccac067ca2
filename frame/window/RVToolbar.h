// A map window's toolbar: its items bound to commands, validated on every refresh of the
// window, in the regular or the small size the person chose from its context menu (kept
// as a preference and applied to existing items at once).
#pragma once

#include <QPointer>
#include <QString>
#include <QToolBar>
#include <vector>

class RVFrameController;
class RVToolbarItem;

class RVToolbar : public QToolBar {
    Q_OBJECT
public:
    enum class SizeMode { Regular, Small };
    // The preference that keeps the person's choice of size.
    static constexpr const char* kSmallSizeKey = "kRVToolbarSmallSize";

    // Reads the size from the preferences; the controller outlives its window's toolbar.
    explicit RVToolbar(RVFrameController& controller, QWidget* parent = nullptr);

    // The items every new map window starts with, in order.
    void insertDefaultItems();

    RVFrameController* frameController() const { return m_frameController; }
    const std::vector<RVToolbarItem*>& toolbarItems() const { return m_toolbarItems; }
    // Adds an item for the command key at the end.
    RVToolbarItem* insertItemWithItemIdentifier(const QString& identifier);
    // The first item with the identifier; null when none has it. Makes no item.
    RVToolbarItem* itemForItemIdentifier(const QString& identifier) const;

    SizeMode sizeMode() const { return m_sizeMode; }
    // Resizes every item now and keeps the choice.
    void setSizeMode(SizeMode mode);
    // Asks the engine for the shown items of a shown toolbar only.
    void validateVisibleItems();

protected:
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    static SizeMode StoredSizeMode();

    QPointer<RVFrameController> m_frameController;
    std::vector<RVToolbarItem*> m_toolbarItems;
    SizeMode m_sizeMode;
};
