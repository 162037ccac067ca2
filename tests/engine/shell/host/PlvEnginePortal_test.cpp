/*
 * Drives the host-facing portal functions with raw ids, window numbers and untyped pointers, then
 * checks both the returned code and what reached the doubles behind them. The Portals fixture
 * publishes a test engine through the global g_pPlvEngine; a call finds its view by window number
 * in that engine's sheets, and pointer events go on to a gesture that logs them. Commands adds a
 * command table, a manager and a controller on window 4, for the calls that run a command or carry
 * its parameter set as text. The last test needs the global to be null, so it relies on the
 * fixture's destructor clearing it.
 */
#include "engine/shell/host/PlvEnginePortal.h"

#include <gtest/gtest.h>

#include <cwchar>
#include <string>
#include <vector>

#include "drawing/IPresentGesture.h"
#include "engine/book/IPlvBookContainer.h"
#include "engine/shell/host/StringMapHandler.h"
#include "engine/view/IPlvMapView.h"
#include "engine/view/IPlvViewContainer.h"
#include "params/PlvHostIds.h"
#include "params/axon/CKwzAxonManager.h"
#include "params/axon/CKwzAxonModule.h"
#include "params/axon/CPlvAxonBase.h"
#include "tests/drawing/support/PresentFacadeDoubles.h"
#include "tests/engine/shell/support/WindowSheets.h"
#include "tests/engine/support/FakeHostTable.h"
#include "tests/engine/support/PlvEngineDoubles.h"
#include "tests/engine/support/QuietMapView.h"
#include "tests/params/AxonTestCommand.h"

namespace {

// Turns a window number into an address that serves purely as an identity to compare; it is no
// canvas that could be called. Numbers that differ by a multiple of 16 share a token (5 and 21
// both give tokens[5]), and a negative number would index before the array.
IPresentCanvas* CanvasOf(int32_t window)
{
    static char tokens[16];
    return reinterpret_cast<IPresentCanvas*>(&tokens[window % 16]);
}

// A view of a host window that counts what the portals ask of it.
class PortalView : public QuietMapView {
public:
    explicit PortalView(int32_t window) : windowID(window) {}
    int32_t _GetViewID() override { return windowID; }
    void _InvalidateSketch() override { ++invalidations; }
    int32_t _GetWndID() override { return windowID; }
    bool _IsNoteEditView() override { return noteEditor; }
    IPresentCanvas* _GetPresentCanvas() override { return CanvasOf(windowID); }
    // Counts the call and answers true in one expression.
    bool _UpdatePlatformView() override { return ++updates > 0; }
    // The context is compared with null and not used further, because the routing test passes
    // plain test values where a graphics context would go.
    int32_t _OnPaint(CGraphicsContext* context, void*) override { return context != nullptr ? 1 : 0; }
    IPlvMarker* _GetMarker() override { return marker; }

    int32_t windowID;
    bool noteEditor = false;
    int updates = 0;
    int invalidations = 0;
    IPlvMarker* marker = nullptr;
};

// Records the events it is offered; the handler takes them when told to.
class RecordingGesture : public PresentUncounted<IPresentGesture> {
public:
    IPresentMotion* GetCurrentMotion() override { return nullptr; }
    // Leaves an 'M' in the log, so that a test can read from the call string whether a motion was
    // set.
    IPresentMotion* SetCurrentMotion(IPresentMotion*, bool) override
    {
        calls += 'M';
        return nullptr;
    }
    IPresentMotion* RestoreDefaultMotion() override { return nullptr; }
    IPresentMotion* CreateMotion(uint8_t) override { return nullptr; }
    bool FreeMotion(IPresentMotion*) override { return false; }
    // Logs 'P'. Its answer decides whether the event goes on: after true no 'D' may follow.
    bool PreviewEvent(IPresentCanvas* canvas, uint32_t code, const tagPOINT* points, int32_t count) override
    {
        Record('P', canvas, code, points, count);
        return handlerTakes;
    }
    bool DispatchEvent(IPresentCanvas* canvas, uint32_t code, const tagPOINT* points, int32_t count) override
    {
        Record('D', canvas, code, points, count);
        return motionTakes;
    }
    int32_t ReservedA() override { return 0; }
    int32_t Rehover(IPresentCanvas*, bool) override { return 0; }
    void NotifyScroll(IPresentCanvas*, int64_t, int64_t) override {}

    // Appends one letter per event, so the log grows over a whole test, while the other fields
    // keep just the latest event.
    void Record(char kind, IPresentCanvas* canvas, uint32_t code, const tagPOINT* points, int32_t count)
    {
        calls += kind;
        lastCanvas = canvas;
        lastCode = code;
        lastCount = count;
        // Only code 0x100B2 comes with an array of count points. Other codes bring a single point
        // whatever the count says, so copying count of them could read past the caller's data.
        lastPoints.assign(points, points + (code == 0x100B2 ? count : 1));
    }
    // With these defaults the handler declines and the motion takes the event, so one event logs
    // "PD" and succeeds.
    bool handlerTakes = false;
    bool motionTakes = true;
    std::string calls;
    IPresentCanvas* lastCanvas = nullptr;
    uint32_t lastCode = 0;
    int32_t lastCount = 0;
    std::vector<tagPOINT> lastPoints;
};

class GestureDesigner : public DesignerDouble {
public:
    IPresentGesture* GetGesture() override { return &gesture; }
    RecordingGesture gesture;
};

// An engine with fifty sheets of two views each (windows 1 to 100) and a drawing library
// with a recording gesture.
class Portals : public testing::Test {
protected:
    // The sheets are created at their full number and the vector does not grow afterwards, which
    // keeps the addresses stored in m_container valid.
    Portals() : m_sheets(50)
    {
        for (size_t i = 0; i < m_sheets.size(); ++i) {
            for (int32_t k = 1; k <= 2; ++k) {
                // Sheet i holds windows 2i+1 and 2i+2: window 77 is the first view of index 38,
                // the 39th sheet. The unique_ptr keeps a view at its address while m_views grows,
                // and the sheet borrows the raw pointer.
                m_views.push_back(std::make_unique<PortalView>(static_cast<int32_t>(2 * i) + k));
                m_sheets[i].views.views.push_back(m_views.back().get());
            }
            m_container.sheets.push_back(&m_sheets[i]);
        }
        m_present.designer = &m_designer;
        engine.sheetContainer = &m_container;
        engine.presentEngine = &m_present;
        g_pPlvEngine = &engine;
    }
    // Runs before the members are destroyed, so the global does not outlive the engine it points
    // to.
    ~Portals() override { g_pPlvEngine = nullptr; }
    // Windows count from 1 and the vector from 0, so window 77 is element 76. The argument must
    // lie between 1 and 100.
    PortalView& View(int32_t window) { return *m_views[static_cast<size_t>(window - 1)]; }
    RecordingGesture& Gesture() { return m_designer.gesture; }

    TestEngine engine;

private:
    std::vector<ViewSheet> m_sheets;
    std::vector<std::unique_ptr<PortalView>> m_views;
    SheetList m_container;
    GestureDesigner m_designer;
    PresentEngineDouble m_present;
};

// The portals receive the count in a pointer argument, so the number itself becomes the pointer's
// value. Going through intptr_t keeps negative counts such as -1 intact.
void* Count(intptr_t count)
{
    return reinterpret_cast<void*>(count);
}

// All rows run against one engine, so the checks after the loop are totals over the table. An id
// is a sum of routing bits and a number: 0x1200F5 is 0x100000 + 0x20000 + 0xF5, a view portal with
// a further bit set.
TEST_F(Portals, RouteIdsByTheirBits)
{
    const int32_t point[2] = {10, 20};
    struct Case {
        uint64_t id;
        uint64_t window;
        PRESULT result;
    };
    const Case cases[] = {
        {0x180010, 1, KWZ_E_FAIL},    // a fast call, bit 0x100000 notwithstanding, that no row serves
        {0x8000F, 1, KWZ_E_FAIL},     // a fast call id between two sheet management rows
        {0x30000, 1, KWZ_S_OK},       // a pointer event: 0x10000 wins over 0x20000
        {0x40000, 1, KWZ_E_POINTER},  // no routing bit
        {0x10100, 999, KWZ_E_ABORT},  // no view for the window
        {0x200F1, 77, KWZ_S_OK},      // an update of a view of the 39th sheet
        {0x1200F2, 1, KWZ_S_OK},      // a paint into the host's context
        {0x1200F3, 1, KWZ_E_FAIL},    // motion reset
        {0x1200F5, 2, KWZ_E_FAIL},    // invalidate
        {0x200FF, 1, KWZ_E_FAIL},     // no such view portal
        {0x200F1, 999, KWZ_E_ABORT},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PlvSendEnginePortal(c.id, c.window, const_cast<int32_t*>(point), Count(1)), c.result)
            << std::hex << c.id;
    EXPECT_EQ(View(77).updates, 1);
    // The row for window 2 expects KWZ_E_FAIL, yet its view was invalidated once: the code alone
    // does not tell whether a call had an effect.
    EXPECT_EQ(View(2).invalidations, 1);
    // One preview and one dispatch, both from the 0x30000 row. The pointer event for window 999
    // ended before it reached the gesture.
    EXPECT_EQ(Gesture().calls, "PD");
}

TEST_F(Portals, WidenEveryPointOfAPath)
{
    // Three x, y pairs of 32 bits. The last pair holds both extremes, to show that the sign
    // survives the widening; the lowest value is written as a subtraction because 2147483648 does
    // not fit an int literal.
    const int32_t path[6] = {1, -2, 3, 4, -2147483647 - 1, 2147483647};
    EXPECT_EQ(PlvSendEnginePortal(0x100B2, 5, const_cast<int32_t*>(path), Count(3)), KWZ_S_OK);
    EXPECT_EQ(Gesture().lastCanvas, CanvasOf(5));
    EXPECT_EQ(Gesture().lastCount, 3);
    // Asserted, since the lines below index into the vector.
    ASSERT_EQ(Gesture().lastPoints.size(), 3u);
    EXPECT_EQ(Gesture().lastPoints[1].x, 3);
    EXPECT_EQ(Gesture().lastPoints[2].x, -2147483648LL);
    EXPECT_EQ(Gesture().lastPoints[2].y, 2147483647LL);
    // Any other event hands one point, whatever the count.
    EXPECT_EQ(PlvSendEnginePortal(0x10100, 5, const_cast<int32_t*>(path), Count(3)), KWZ_S_OK);
    EXPECT_EQ(Gesture().lastPoints.size(), 1u);
    // The count still arrives as 3, although one point was read.
    EXPECT_EQ(Gesture().lastCount, 3);
}

TEST_F(Portals, RefuseAPathCountOutOfBoundsBeforeReading)
{
    const int32_t point[2] = {1, 2};
    // The buffer holds a single point, so a count must be judged before any point is read. 0 and
    // -1 lie below the accepted range, 4097 and 100000 above it.
    for (intptr_t count : {intptr_t{0}, intptr_t{-1}, intptr_t{4097}, intptr_t{100000}})
        EXPECT_EQ(PlvSendEnginePortal(0x100B2, 5, const_cast<int32_t*>(point), Count(count)), KWZ_E_POINTER) << count;
    EXPECT_EQ(PlvSendEnginePortal(0x10100, 5, nullptr, Count(1)), KWZ_E_POINTER);
    // An empty log shows that each refusal came before the gesture was asked.
    EXPECT_EQ(Gesture().calls, "");
}

TEST_F(Portals, OfferEventsToTheHandlerThenTheMotion)
{
    const int32_t point[2] = {1, 2};
    Gesture().handlerTakes = true;
    EXPECT_EQ(PlvSendEnginePortal(0x10110, 3, const_cast<int32_t*>(point), Count(1)), KWZ_S_OK);
    EXPECT_EQ(Gesture().calls, "P");
    // The log is not reset between steps: the "P" from above grows to "PPD" when both handler and
    // motion decline, and the refusal of both is told as KWZ_E_ABORT.
    Gesture().handlerTakes = false;
    Gesture().motionTakes = false;
    EXPECT_EQ(PlvSendEnginePortal(0x10110, 3, const_cast<int32_t*>(point), Count(1)), KWZ_E_ABORT);
    EXPECT_EQ(Gesture().calls, "PPD");
    // A note editor takes no pointer events.
    View(3).noteEditor = true;
    EXPECT_EQ(PlvSendEnginePortal(0x10110, 3, const_cast<int32_t*>(point), Count(1)), KWZ_E_FAIL);
    // The log has not grown, so a note editor is ruled out before the handler gets its preview.
    EXPECT_EQ(Gesture().calls, "PPD");
}

TEST_F(Portals, LeaveAGestureWithoutMotionAsItIs)
{
    // Only a successful start of the drawing library installs the default motion: a
    // gesture without one (the start failed) gets none from the events ('M' would show
    // a motion set).
    const int32_t point[2] = {1, 2};
    Gesture().motionTakes = false;
    EXPECT_EQ(PlvSendEnginePortal(0x10100, 3, const_cast<int32_t*>(point), Count(1)), KWZ_E_ABORT);
    // The event is still offered to both, and no 'M' appears between or after them.
    EXPECT_EQ(Gesture().calls, "PD");
}

TEST_F(Portals, HandTheHostRoutedCommandToTheHost)
{
    // Not handed to the portal anywhere: its construction is enough for it to receive the
    // requests.
    FakeHostTable host;
    EXPECT_EQ(PlvSendAxonPortal(0xD059, 4, nullptr, Count(9)), KWZ_E_FAIL);
    ASSERT_EQ(host.requests.size(), 1u);
    EXPECT_EQ(host.requests[0].code, 0x4000Au);
    // The 9 given as the last pointer argument reaches the host as the request's word.
    EXPECT_EQ(host.requests[0].word, 9u);
    EXPECT_EQ(PlvSendAxonPortal(0xD059, 999, nullptr, nullptr), KWZ_E_ABORT);
    // A window without a view is turned away before the host is asked, so the number of requests
    // stays at 1.
    EXPECT_EQ(host.requests.size(), 1u);
}

constexpr uint32_t kDialogueId = 101;

// The window 4 view's controller on a sheet with an undo manager, and one command with a
// parameter set in the application's command table.
class Commands : public Portals {
protected:
    void SetUp() override
    {
        rows = {{kDialogueId, L"ADialogue", AXON_FLAG_PARAMSET, 0, &command, nullptr}, {}};
        categories = {{0, L"Editor", &rows}, {0, nullptr, nullptr}};
        // Passes the address of a fixture member, which has to stay alive while commands are
        // looked up.
        CKwzAxonModule::SetCategories(&categories);
        command.setId = PLVSET_TOPIC;
        ASSERT_TRUE(manager.RegisterModule(PlvGetAxonBase()));
        engine.manager = &manager;
        engine.sheets.push_back(&sheet);
        marker.engine = &engine;
        marker.sheet = &sheet;
        // Window 4 alone gets a controller. The others keep a null marker, which the undo test
        // uses with window 5.
        View(4).marker = &marker;
    }
    // Withdraws the table before the member it points to is destroyed.
    void TearDown() override { CKwzAxonModule::SetCategories(nullptr); }

    TestAxon command;
    std::vector<AxonInfo> rows;
    std::vector<AxonCategoryInfo> categories;
    CKwzAxonManager manager;
    TestSheet sheet;
    TestMarker marker;
};

// Begin and end must pair up, leaving depth 0. The two refused calls must not open a group, so
// begins is still 1 at the end.
TEST_F(Commands, RunACommandAsOneUndoGroup)
{
    EXPECT_EQ(PlvSendAxonPortal(kDialogueId, 4, nullptr, nullptr), KWZ_S_OK);
    EXPECT_EQ(sheet.undo.begins, 1);
    EXPECT_EQ(sheet.undo.ends, 1);
    EXPECT_EQ(sheet.undo.depth, 0);
    EXPECT_EQ(PlvSendAxonPortal(kDialogueId, 999, nullptr, nullptr), KWZ_E_ABORT);
    // A window without a controller runs nothing.
    EXPECT_EQ(PlvSendAxonPortal(kDialogueId, 5, nullptr, nullptr), KWZ_E_ABORT);
    EXPECT_EQ(sheet.undo.begins, 1);
}

TEST_F(Commands, CarryTheParameterSetAsXmlText)
{
    PLVTEXTRECORD text{nullptr, 0};
    uint32_t handle = 0;
    // The text is handed out under a handle and stays readable until that handle is released, so
    // the text is used first and released last.
    ASSERT_EQ(PlvAxonPortalInitialize(kDialogueId, 4, &text, &handle), KWZ_S_OK);
    ASSERT_NE(text.text, nullptr);
    ASSERT_NE(handle, 0u);
    const std::wstring xml(text.text, static_cast<size_t>(text.length));
    EXPECT_NE(xml.find(L"SET"), std::wstring::npos);
    EXPECT_NE(xml.find(L"ITEM"), std::wstring::npos);

    // The host changes nothing and applies the text it was given.
    EXPECT_EQ(PlvAxonPortalApply(kDialogueId, 4, &text), KWZ_S_OK);
    // The test does not write this 7 anywhere: it is the value from the command's own set, come
    // back through the text.
    EXPECT_EQ(command.executedValue, 7);
    EXPECT_EQ(PlvReleaseStringHandle(handle), KWZ_S_OK);
    // A handle can be released once; a second release finds nothing and says so.
    EXPECT_EQ(PlvReleaseStringHandle(handle), KWZ_E_ABORT);
    EXPECT_EQ(PlvAxonPortalFinalize(kDialogueId, 4), KWZ_S_OK);
    EXPECT_EQ(PlvAxonPortalFinalize(kDialogueId, 999), KWZ_E_ABORT);
}

TEST_F(Commands, RefuseTextThatIsNoParameterSet)
{
    // Compared by size before and after, so calls logged earlier do not matter.
    const size_t executed = command.calls.size();
    for (const wchar_t* bad : {L"", L"<SET", L"not xml at all", L"<SET><ITEM"}) {
        const PLVTEXTRECORD text{bad, static_cast<int64_t>(std::wcslen(bad))};
        EXPECT_EQ(PlvAxonPortalApply(kDialogueId, 4, &text), KWZ_E_ABORT);
    }
    EXPECT_EQ(PlvAxonPortalApply(kDialogueId, 4, nullptr), KWZ_E_ABORT);
    EXPECT_EQ(command.calls.size(), executed);
}

TEST_F(Commands, ReadATextNoFurtherThanItsLength)
{
    PLVTEXTRECORD text{nullptr, 0};
    uint32_t handle = 0;
    ASSERT_EQ(PlvAxonPortalInitialize(kDialogueId, 4, &text, &handle), KWZ_S_OK);
    // The same text followed by garbage the length leaves out.
    const std::wstring padded = std::wstring(text.text, static_cast<size_t>(text.length)) + L"<garbage";
    // Points into padded but carries the original length. A reader that looked for the terminator
    // would run into "<garbage" and refuse the text.
    const PLVTEXTRECORD bounded{padded.c_str(), text.length};
    EXPECT_EQ(PlvAxonPortalApply(kDialogueId, 4, &bounded), KWZ_S_OK);
    EXPECT_EQ(PlvReleaseStringHandle(handle), KWZ_S_OK);
}

// Uses no fixture, so the global is null, and each kind of portal must answer without an engine.
TEST(PortalsWithoutEngine, AnswerAbortAndTouchNothing)
{
    ASSERT_EQ(g_pPlvEngine, nullptr);
    FakeHostTable host;
    const int32_t point[2] = {1, 2};
    EXPECT_EQ(PlvSendEnginePortal(0x10100, 1, const_cast<int32_t*>(point), Count(1)), KWZ_E_ABORT);
    EXPECT_EQ(PlvSendEnginePortal(0x180004, 1, nullptr, nullptr), KWZ_E_ABORT);
    EXPECT_EQ(PlvSendAxonPortal(0xD059, 1, nullptr, nullptr), KWZ_E_ABORT);
    PLVTEXTRECORD text{L"x", 1};
    // Text and handle start with non-null values, so that clearing them on failure shows: "x"
    // becomes null and 7 becomes 0. A host can then test the results without checking the code
    // first.
    uint32_t handle = 7;
    EXPECT_EQ(PlvAxonPortalInitialize(1, 1, &text, &handle), KWZ_E_ABORT);
    EXPECT_EQ(text.text, nullptr);
    EXPECT_EQ(handle, 0u);
    EXPECT_EQ(PlvAxonPortalApply(1, 1, &text), KWZ_E_ABORT);
    EXPECT_EQ(PlvAxonPortalFinalize(1, 1), KWZ_E_ABORT);
    // With an engine, 0xD059 is forwarded to the host; without one it must not get that far.
    EXPECT_TRUE(host.requests.empty());
}

}  // namespace
