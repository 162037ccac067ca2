// A new map's window over the real engine with its item pop-ups: a pop-up opened as the
// engine's item-pane request opens it, for the topic made the only selected one, and
// left as a click on the map leaves it.
#pragma once

#include <QApplication>
#include <QPointer>

#include "app/document/RVSheet.h"
#include "app/document/RVUndoManager.h"
#include "app/services/PlvItemPaneService.h"
#include "frame/popups/RVPopover.h"
#include "frame/popups/RVSomaPop.h"
#include "tests/frame/support/ActivateWindow.h"
#include "tests/frame/support/MapWindowTest.h"

class ItemPopupTest : public MapWindowTest {
protected:
    // Waits return as soon as the pop-up is gone: a fade takes RVPopover::kFadeMillis,
    // but a sanitized run on a loaded machine can take many times that.
    static constexpr int kCloseMillis = 5000;
    static constexpr int kOpenMillis = 2000;

    RVFrameController* Window() const { return view->frameController(); }
    RVUndoManager* Undo() const { return view->sheet()->undoManager(); }

    static RVPopover* ShownPopover()
    {
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (auto* shown = qobject_cast<RVPopover*>(widget); shown && shown->isShown())
                return shown;
        return nullptr;
    }
    // The pop-up of the command key for the topic; null when nothing showed.
    template <typename Popup>
    Popup* Open(const QString& key, CPlvNeuron* topic)
    {
        if (!SelectOnly(topic))
            return nullptr;
        PlvItemPaneService::createWithAxonID(key, Window());
        // A scroll into view comes first, animated.
        if (!QTest::qWaitFor([] { return ShownPopover() != nullptr; }, kOpenMillis))
            return nullptr;
        popover = ShownPopover();
        EXPECT_TRUE(QTest::qWaitForWindowActive(popover));
        return qobject_cast<Popup*>(popover->contentView());
    }
    bool WaitClosed()
    {
        return QTest::qWaitFor([&] { return popover == nullptr; }, kCloseMillis);
    }
    // Makes the map window active again, as a click on the map does.
    bool Leave()
    {
        EXPECT_TRUE(ActivateWindow(view->window()));
        return WaitClosed();
    }

    QPointer<RVPopover> popover;
};
