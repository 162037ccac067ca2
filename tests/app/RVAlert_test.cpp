// Alerts built from the alert map and answered by keys pressed on the real message box,
// modally and as sheets on a window.
#include "app/alerts/RVAlert.h"

#include <gtest/gtest.h>

#include <QPushButton>
#include <QWidget>

#include "app/core/Config.h"
#include "tests/app/support/AppWorld.h"
#include "tests/app/support/ScriptedDialogs.h"

namespace {

// Runs alerts by their key through RVAlert's static calls and checks the answer code and the text
// that was shown. A test queues keys in dialogs.alertKeys before it runs an alert, because the
// modal calls come back with the answer already given. The alert's text is then read from the end
// of dialogs.alerts, message and details joined by a line break.
class RVAlertTest : public ::testing::Test {
protected:
    RVAlertTest() : config(AppWorld::TestPlaces()) {}
    // The destructor's body runs before the members go, so boxes still waiting in deleteLater are
    // destroyed while config and dialogs exist.
    ~RVAlertTest() override { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

    Config config;
    ScriptedDialogs dialogs;
};

TEST_F(RVAlertTest, ReturnAndEscapeAnswerTheFirstAndSecondButtons)
{
    struct Case {
        const char* name;
        int key;
        int answer;
    };
    const Case cases[] = {
        {"Return", Qt::Key_Return, RVAlert::kFirstButton},
        {"Escape", Qt::Key_Escape, RVAlert::kSecondButton},
    };
    for (const Case& c : cases) {
        dialogs.alertKeys = {c.key};
        EXPECT_EQ(RVAlert::runModal("RVALERT_SHEET_DELETE"), c.answer) << c.name;
    }
    EXPECT_TRUE(dialogs.alerts.last().startsWith("Delete this sheet?\nThe sheet and its undo history are deleted."))
        << dialogs.alerts.last().toStdString();
}

TEST_F(RVAlertTest, ExplicitTextsReplaceTheEntrysKeys)
{
    dialogs.alertKeys = {Qt::Key_Return};
    EXPECT_EQ(RVAlert::runModal("RVALERT_LINK_INVALID_PATH", QString("Mine"), QString("Details")),
              RVAlert::kFirstButton);
    EXPECT_EQ(dialogs.alerts.last(), "Mine\nDetails");
    const auto box = RVAlert::alertFromTable("RVALERT_LINK_INVALID_PATH", QString("Only the message"));
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->informativeText(), "Check that the file exists and that you may open it.");
}

TEST_F(RVAlertTest, AnEntryWithoutAFirstButtonAddsNone)
{
    // The entry names a left button but no first one. alertFromTable then adds no button at all,
    // and the Return below is answered by the one the message box supplies itself when it is shown
    // without buttons.
    config.alertRes().insert(
        "THIRD_ONLY", QVariantMap{{"RVALERT_MESSAGE", "BTN_TEXT_OK"}, {"RVALERT_LEFTBUTTON", "BTN_TEXT_DELETE"}});
    const auto box = RVAlert::alertFromTable("THIRD_ONLY");
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->buttons().isEmpty());
    dialogs.alertKeys = {Qt::Key_Return};
    EXPECT_EQ(RVAlert::runModal("THIRD_ONLY"), RVAlert::kFirstButton) << "the platform's one button";
}

TEST_F(RVAlertTest, AKeyWithoutAnEntryShowsNothing)
{
    EXPECT_EQ(RVAlert::alertFromTable("NO_SUCH_ALERT"), nullptr);
    EXPECT_EQ(RVAlert::runModal("NO_SUCH_ALERT"), 0);
    EXPECT_EQ(RVAlert::runModalWithNilable("NO_SUCH_ALERT", 7), 7);
    QWidget window;
    bool called = false;
    // With no entry the completion is not called, so a caller must not wait for it.
    RVAlert::runSheet("NO_SUCH_ALERT", &window, [&](int) { called = true; });
    EXPECT_EQ(RVAlert::runModalSheet("NO_SUCH_ALERT", &window), 0);
    EXPECT_FALSE(called);
    EXPECT_TRUE(dialogs.alerts.isEmpty());
}

TEST_F(RVAlertTest, AnErrorIsToldWithItsReasonAndAnswersTheFirstButton)
{
    dialogs.alertKeys = {Qt::Key_Return};
    EXPECT_EQ(RVAlert::runModalWithError("The picture cannot be written", "The disk is full."), RVAlert::kFirstButton);
    EXPECT_EQ(dialogs.alerts.last(), "The picture cannot be written\nThe disk is full.");
}

TEST_F(RVAlertTest, SheetsEndThroughTheirCompletion)
{
    QWidget window;
    int answered = 0;
    // Keys are used in order: Escape answers runSheet, Return the runModalSheet after it. The code
    // is read straight after runSheet, so the completion has to have run by then.
    dialogs.alertKeys = {Qt::Key_Escape, Qt::Key_Return};
    RVAlert::runSheet("RVALERT_ATTACH_DELETE", &window, [&](int code) { answered = code; });
    EXPECT_EQ(answered, RVAlert::kSecondButton);
    EXPECT_EQ(RVAlert::runModalSheet("RVALERT_SHEET_RENAME_ALREADYEXIST", &window), RVAlert::kFirstButton);
}

}  // namespace
