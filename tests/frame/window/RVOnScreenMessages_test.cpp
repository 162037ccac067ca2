// The on-screen messages of a map window, as the engine asks for them through the
// application: by number, or as texts, handed to the overlay over the active sheet.
#include "frame/window/RVOnScreenMessages.h"

#include <gtest/gtest.h>

#include <QTest>
#include <functional>
#include <vector>

#include "app/bridge/HostCallbacks.h"
#include "app/core/App.h"
#include "app/core/RVOSDString.h"
#include "app/document/RVDocument.h"
#include "engine/shell/FrameApiDispatcher.h"
#include "frame/RVFrameController.h"
#include "frame/RVSheetView.h"
#include "frame/panels/RVOverlayService.h"
#include "tests/app/support/AppWorld.h"

namespace {

// One call the overlay service received. A picture call leaves both texts empty and a text call
// leaves the image empty, so the fields tell which of the two functions ran.
struct Shown {
    QWidget* view = nullptr;
    QString image;
    QString title;
    QString comment;
    double seconds = -1;
};

// A function-local static, so the installed lambdas reach the record without a capture. It
// outlives a single test, which is why SetUp clears it.
std::vector<Shown>& Overlays()
{
    static std::vector<Shown> shown;
    return shown;
}

// The views whose message was ended, in order.
std::vector<QWidget*>& Ended()
{
    static std::vector<QWidget*> ended;
    return ended;
}

class RVOnScreenMessagesTest : public testing::Test {
protected:
    // A fatal failure here makes gtest skip the test body, so the tests use document and view
    // without checking them for null.
    void SetUp() override
    {
        Overlays().clear();
        // The recorders go in before the document is made, so nothing its new window shows reaches
        // another overlay.
        RVOverlayService::install({[](QWidget* over, const QString& image, double seconds) {
                                       Overlays().push_back({over, image, {}, {}, seconds});
                                   },
                                   [](QWidget* over, const QString& title, const QString& comment, double seconds) {
                                       Overlays().push_back({over, {}, title, comment, seconds});
                                   },
                                   [](QWidget* over) { Ended().push_back(over); }});
        Ended().clear();
        ASSERT_TRUE(world.started);
        document = world.controller->newDocument();
        ASSERT_NE(document, nullptr);
        // Lets events queued by the new window run before the active sheet is asked for.
        QCoreApplication::processEvents();
        view = document->frameController()->activeSheetView();
        ASSERT_NE(view, nullptr);
    }
    // Takes the recorders out again, so they don't stay installed for tests that run later in the
    // process.
    void TearDown() override { RVOverlayService::install({}); }

    // The number travels by address, as the callback takes a pointer to its argument; the window
    // ID names the sheet the message is for.
    int64_t Ask(int32_t number)
    {
        return world.controller->app()->callback(PLV_FRAMEAPI_SHOW_HINT, &number, view->windowID());
    }

    AppWorld world;
    RVDocument* document = nullptr;
    RVSheetView* view = nullptr;
};

TEST_F(RVOnScreenMessagesTest, AMessageNumberShowsItsTextsOrItsPicture)
{
    // A null image means no overlay at all is expected, while an empty one means an overlay with
    // texts instead of a picture.
    struct Case {
        const char* name;
        int32_t number;
        const char* image;
        const char* title;
    };
    const Case cases[] = {
        {"nothing for 0", 0, nullptr, nullptr},
        {"floating topic texts", 1, "", "Floating topic"},
        {"find reached the end", 5, "RV_FIND_NEXTEND", ""},
        {"no match", 7, "RV_FIND_NONE", ""},
        {"nothing past 7", 8, nullptr, nullptr},
        {"nothing for a negative number", -1, nullptr, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Overlays().clear();
        // The answer is 0 whether or not something is shown, so only the record tells the cases
        // apart: 7 leaves one entry, 8 leaves none.
        EXPECT_EQ(Ask(c.number), 0);
        if (c.image == nullptr) {
            EXPECT_TRUE(Overlays().empty());
            continue;
        }
        ASSERT_EQ(Overlays().size(), 1u);
        const Shown& shown = Overlays().front();
        EXPECT_EQ(shown.view, view);
        EXPECT_EQ(shown.image, QString::fromLatin1(c.image));
        EXPECT_EQ(shown.title, QString::fromLatin1(c.title));
        EXPECT_EQ(shown.seconds, 0) << "the overlay's own time, 3 s";
    }
}

TEST_F(RVOnScreenMessagesTest, TextsFromTheEngineShowForASecondAndAnEmptyTitleStaysEmpty)
{
    const wchar_t* title = L"Zoom";
    const wchar_t* comment = L"150%";
    // The title points at "Zoom" but its length says 0, so an empty title below proves that the
    // length counts and not the terminator. The comment's 4 covers all of "150%".
    RVOSDSTRING record{title, 0, comment, 4};
    Overlays().clear();  // the window fades any message as it shows its sheet
    EXPECT_EQ(world.controller->app()->callback(RVOSDSTRING_MESSAGE, &record, view->windowID()), 0);
    ASSERT_EQ(Overlays().size(), 1u);
    EXPECT_TRUE(Overlays()[0].title.isEmpty()) << "a zero length shows no title";
    EXPECT_EQ(Overlays()[0].comment, QStringLiteral("150%"));
    EXPECT_EQ(Overlays()[0].seconds, 1.0);
}

// A pointer mode's end takes its prompt for the next click away at once, from the
// window that shows it; a message of another kind stays for its time.
TEST_F(RVOnScreenMessagesTest, APointerModesEndTakesItsPromptAway)
{
    struct Case {
        const char* name;
        std::function<void()> show;
        // Whether ending the mode must end the message that was shown last.
        bool ended;
    };
    const RVOSDSTRING zoom{L"Zoom", 4, L"150%", 4};
    const Case cases[] = {
        {"the relationship's first prompt", [&] { Ask(PLV_ONSCREEN_RELATIONSHIP_BEGIN); }, true},
        {"the relationship's second prompt", [&] { Ask(PLV_ONSCREEN_RELATIONSHIP_END); }, true},
        {"the floating topic's prompt", [&] { Ask(1); }, false},
        {"texts after a prompt",
         [&] {
             // The texts follow a prompt that would be ended by itself, so this case shows that
             // the latest message decides.
             Ask(PLV_ONSCREEN_RELATIONSHIP_END);
             RVOSDSTRING record = zoom;
             world.controller->app()->callback(RVOSDSTRING_MESSAGE, &record, view->windowID());
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.show();
        // Cleared after the message is shown, so that only what the two calls below end is
        // counted.
        Ended().clear();
        HostCallbacks::showNextRelationshipMessage(true);
        EXPECT_TRUE(Ended().empty()) << "a prompt to show stays";
        HostCallbacks::showNextRelationshipMessage(false);
        // Comparing whole lists also catches a view that is ended twice.
        EXPECT_EQ(Ended(), c.ended ? std::vector<QWidget*>{view} : std::vector<QWidget*>{});
    }
}

}  // namespace
