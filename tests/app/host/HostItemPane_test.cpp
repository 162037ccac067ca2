// The engine's request for an item's pane: the pane of the item kind's command opens
// from the event loop, after the engine call has returned, and no other kind opens one.
#include "app/host/HostItemPane.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QStringList>

#include "app/services/PlvItemPaneService.h"

namespace {

// Shared through a function-local static because Record is installed as a plain function and can
// carry no state of its own.
QStringList& Opened()
{
    static QStringList opened;
    return opened;
}

void Record(const QString& axonKey, RVFrameController* window)
{
    // A non-null window is recorded as a different text, so the key comparison also checks that
    // none was passed.
    Opened().append(window == nullptr ? axonKey : QStringLiteral("(a window)"));
}

struct RecordedPanes {
    RecordedPanes()
    {
        Opened().clear();
        PlvItemPaneService::install(&Record);
    }
    // Uninstalls Record however the test ends, so later tests do not reach it.
    ~RecordedPanes() { PlvItemPaneService::install(nullptr); }
};

TEST(HostItemPaneTest, AnItemsPaneOpensAfterTheEngineCallReturned)
{
    RecordedPanes panes;
    struct Case {
        const char* name;
        uint32_t kind;
        const char* opened;
    };
    const Case cases[] = {
        {"a hyperlink", 0x23736F39, "ID_AXON_FRAME_UPDATE_HYPERLINK"},
        {"a note", 0x23736F3A, "ID_AXON_NOTE_REPLACE_TEXT"},
        {"attached files", 0x23736F3B, "ID_AXON_ATTACHMENT_INSERT_RIBBON"},
        {"an icon marker", 0x23736F33, nullptr},
    };
    constexpr uint64_t kNoSuchWindow = 4242;
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        Opened().clear();
        EXPECT_EQ(HostItemPane::show(kNoSuchWindow, &test.kind), 0);
        EXPECT_TRUE(Opened().isEmpty()) << "not during the engine call";
        // Delivers the queued request without running an event loop; the list must still be empty
        // just before this.
        QCoreApplication::sendPostedEvents();
        EXPECT_EQ(Opened(), test.opened != nullptr ? QStringList{test.opened} : QStringList{});
    }
    // A null kind is accepted and opens nothing. The list is not cleared first: the last case, the
    // icon marker, left it empty.
    EXPECT_EQ(HostItemPane::show(kNoSuchWindow, nullptr), 0);
    QCoreApplication::sendPostedEvents();
    EXPECT_TRUE(Opened().isEmpty());
}

}  // namespace
