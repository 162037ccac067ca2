// What the item pop-ups (note, attachments, hyperlink) share: each edits its item through
// the parameter set of one command of its map window, filled when it loads and applied
// once when it closes with saving. It is the delegate of the popover that shows it and
// refuses to close while it runs a panel or an alert of its own.
#pragma once

#include <QPointF>
#include <QPointer>
#include <QString>
#include <QWidget>

#include "frame/popups/RVPopoverDelegate.h"

class RVFrameController;
class RVParamsetTableItem;

class RVSomaPop : public QWidget, public RVPopoverDelegate {
    Q_OBJECT
public:
    explicit RVSomaPop(QWidget* parent = nullptr);

    // Remembers the command's set row and the window, and fills the row's values from the
    // engine; false, when the engine refused, and the pop-up must not show.
    virtual bool loadDataFromParamset(RVParamsetTableItem* paramset, RVFrameController* frameController);
    virtual bool shouldClose() { return !m_disableClose; }
    virtual void willShow() {}
    virtual void didShow() {}
    // Applies the set unless told not to save, then forgets it.
    virtual void willClose();
    virtual void didClose() {}
    // Where the pop-up points, in the sheet view's canvas points from the top left corner
    // of its visible area.
    virtual QPointF popupPoint() const { return {}; }
    // The key of the command that deletes the item; empty for an item without one.
    virtual QString axonKey() const { return {}; }

    // Closes the pop-up with or without applying its set, as every open pop-up closes.
    void close(bool save);
    bool disableClose() const { return m_disableClose; }
    void setDisableClose(bool disable) { m_disableClose = disable; }
    bool nonSave() const { return m_nonSave; }
    RVFrameController* frameController() const { return m_frameController; }
    RVParamsetTableItem* paramset() const { return m_paramset; }

    bool popoverShouldClose(RVPopover*) override { return shouldClose(); }
    void popoverWillShow(RVPopover*) override { willShow(); }
    void popoverDidShow(RVPopover*) override { didShow(); }
    void popoverWillClose(RVPopover*) override { willClose(); }
    void popoverDidClose(RVPopover*) override { didClose(); }

protected:
    void setNonSave(bool nonSave) { m_nonSave = nonSave; }
    // Remembers the set row and the window without reading the set.
    void remember(RVParamsetTableItem* paramset, RVFrameController* frameController);

private:
    RVParamsetTableItem* m_paramset = nullptr;
    QPointer<RVFrameController> m_frameController;
    bool m_disableClose = false;
    bool m_nonSave = false;
};
