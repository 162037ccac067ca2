// The undo hold of a drag on the real engine: while a control is dragged the sheet
// records nothing, and once the button is released the next edit is recorded again.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QMouseEvent>
#include <QWidget>

#include "app/application/RVDocumentController.h"
#include "app/document/RVDocument.h"
#include "app/document/RVUndoManager.h"
#include "frame/RVFrameController.h"
#include "frame/command/RVAxonTable.h"
#include "tests/app/support/AppWorld.h"

namespace {

// Synthetic mouse events stand in for a drag: press, move and release go straight to a plain
// widget, while edits are made through the axon table of a new document. The same subtopic insert
// runs twice, once with the button down and once after the release, and canUndo() is read after
// each. sendEvent() returns only when the event has been handled, so every edit surely falls
// before or after the release.
void Mouse(QWidget& control, QEvent::Type type, Qt::MouseButton button, Qt::MouseButtons buttons)
{
    QMouseEvent event(type, QPointF(5, 5), QPointF(5, 5), button, buttons, Qt::NoModifier);
    QCoreApplication::sendEvent(&control, &event);
}

TEST(RVUndoHoldEngineTest, AnEditAfterADragIsRecorded)
{
    AppWorld world;
    ASSERT_TRUE(world.started);
    RVDocument* document = world.controller->newDocument();
    ASSERT_NE(document, nullptr);
    RVAxonTable& table = document->frameController()->axonTable();
    QWidget control;
    Mouse(control, QEvent::MouseButtonPress, Qt::LeftButton, Qt::LeftButton);
    // A move is caused by no button, so the held left button shows only in the buttons state.
    Mouse(control, QEvent::MouseMove, Qt::NoButton, Qt::LeftButton);
    table.paramsetTable().at(QStringLiteral("ID_AXON_TOPIC_PRESENT_SHAPE_POPUP"))->apply();
    ASSERT_EQ(table.openAxonWithKey(QStringLiteral("ID_AXON_INSERT_SUBTOPIC")), 0);
    // Work the edit has posted runs before the undo state is read.
    QCoreApplication::processEvents();
    EXPECT_FALSE(document->undoManager()->canUndo()) << "nothing is recorded while the control is dragged";

    Mouse(control, QEvent::MouseButtonRelease, Qt::LeftButton, Qt::NoButton);
    ASSERT_EQ(table.openAxonWithKey(QStringLiteral("ID_AXON_INSERT_SUBTOPIC")), 0);
    QCoreApplication::processEvents();
    EXPECT_TRUE(document->undoManager()->canUndo()) << "the edit after the drag is recorded";
}

}  // namespace
