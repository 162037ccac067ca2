// Every item of the map window's menu bar and of the map's context menus, chosen as a
// person chooses it (the menu opened, the item clicked) on a saved map in its window with
// a topic selected: each does what its title says, read back through the engine, the
// files it writes or the windows it opens, or it is disabled there for a reason the row
// names. The menus are read from the window itself, so an enabled item without a row
// fails the sweep. The cases of a suite share one application and one map window (see
// SharedMap), which keeps the sweep's some 150 cases within the run's time.
#include <gtest/gtest.h>
#include "tests/app/e2e/sweep/MenuSweepBase.h"

namespace {

// Command numbers that Collapse and GrowMapRight hand to RunCommand. They bring a map into its
// situation without the menus, so the item under test is not needed to prepare its own row.
constexpr uint64_t kCollapseTopic = 33307;
constexpr uint64_t kGrowMapRight = 34050;

// One row of the sweep: the item's path of titles ("Edit/Paste"; the context menus are
// "Topic/..." for a right click on the selected topic and "Canvas/..." for one on the
// empty map), the situation the item is chosen in, and what it does there; or, for an
// item disabled there, why.
class MenuSweep;
// The fields are filled by position throughout the tables: path, situation, prepare, check and,
// for a disabled item alone, the reason.
struct Row {
    const char* path;
    const char* situation;
    // Runs before the item is chosen. Null means the item is chosen on the map just as the fixture
    // hands it over. A failure recorded in here ends the row before anything is chosen.
    std::function<void(MenuSweep&)> prepare;
    // Runs after the item was chosen, and is called without a test for null. A row that gives no
    // disabledBecause must therefore have a check; a row that gives one passes nullptr here, as
    // its check is never reached.
    std::function<void(MenuSweep&)> check;
    // Anything but null turns the row round: the item has to be disabled, and this text goes into
    // the message when it is not.
    const char* disabledBecause = nullptr;
};

// Row and this class need each other: the class takes a Row as its test parameter, and the Row's
// functions take the class by reference. That is why the class is declared ahead of Row and
// defined after it.
class MenuSweep : public MenuSweepBase, public testing::WithParamInterface<Row> {
protected:
    // Protected, so that the bodies of TEST_P, which gtest turns into subclasses of the suite, can
    // call it.
    void RunRow();
};

// The rows whose item answers to an empty clipboard: a suite of their own, with an
// application of its own, as the engine keeps what the other rows copied for as long
// as it runs.
class MenuSweepOnEmptyClipboard : public MenuSweep {};

TEST_P(MenuSweep, TheItemDoesWhatItsTitleSays)
{
    RunRow();
}

// The same run as above. The rows of this suite all carry a reason, so RunRow leaves through its
// disabled branch and never chooses an item.
TEST_P(MenuSweepOnEmptyClipboard, TheItemIsDisabled)
{
    RunRow();
}

// Takes one row from its situation to its verdict: prepare, stop if that failed, then either
// expect the item disabled or choose it and run the check. The ToolbarSweep class follows the same
// order in RunToolbarRow.
void MenuSweep::RunRow()
{
    const Row& row = GetParam();
    // The checks are lambdas shared by many rows, so a failure's own line does not tell which row
    // it belongs to. The trace adds the path and the situation to each failure reported until this
    // function returns.
    SCOPED_TRACE(std::string(row.path) + " with " + row.situation);
    if (row.prepare)
        row.prepare(*this);
    // An ASSERT inside a prepare function returns from that function alone, not from the test.
    // Without this stop the item would be chosen on a map that is not in the situation the row
    // names.
    if (HasFatalFailure() || HasFailure())
        return;
    const QString itemPath = QString::fromLatin1(row.path);
    // StateOf gives a pair: the first value tells whether the item is enabled, the second, read by
    // BecomesChecked and AlignsAlder, whether it carries a check mark.
    if (row.disabledBecause != nullptr) {
        EXPECT_FALSE(StateOf(itemPath).first) << "disabled: " << row.disabledBecause;
        return;
    }
    // Fatal on purpose: with an item that could not be chosen, the check would only wait in vain
    // and report a second, misleading failure.
    ASSERT_TRUE(Choose(itemPath)) << "the item is enabled";
    row.check(*this);
}

// The rows' pieces.
using Sweep = MenuSweep;

// The map takes the shape, and its window counts it as a change to save.
std::function<void(Sweep&)> TreeBecomes(std::vector<std::wstring> tree)
{
    // The tree is captured by value, because the row keeps this function long after TreeBecomes
    // has returned. Each entry reads "parent>child", in the order of the map: "Wood>" is a topic
    // still without a title under Wood, and ">Alder" is Alder under such an untitled topic.
    return [tree](Sweep& s) {
        EXPECT_TRUE(Becomes(s.view, tree)) << "now " << Shown(s.view);
        // The mark is waited for rather than read once, so it may follow the new shape a little
        // later without failing the row.
        EXPECT_TRUE(QTest::qWaitFor([&] { return s.Document()->isDocumentEdited(); }, kPatienceMillis))
            << "the map is marked changed";
    };
}
// The map takes the shape it was opened with, and its window has no change to save.
std::function<void(Sweep&)> TreeBecomesAsOpened(std::vector<std::wstring> tree)
{
    return [tree](Sweep& s) {
        // Fatal, unlike the check in TreeBecomes: the question whether the document is unchanged
        // makes sense only once the old shape is back.
        ASSERT_TRUE(Becomes(s.view, tree)) << "now " << Shown(s.view);
        EXPECT_FALSE(s.Document()->isDocumentEdited()) << "back at the map as opened";
    };
}
std::function<void(Sweep&)> Untouched()
{
    // The function of this name outside the class only wraps the fixture's method, so that it can
    // stand in a table next to the other pieces.
    return [](Sweep& s) { s.Untouched(); };
}
std::function<void(Sweep&)> SelectFirst(const wchar_t* title)
{
    // Only the pointer is captured, not the text. The titles passed in must be string literals or
    // otherwise live as long as the rows; the same holds for the other pieces that take a char or
    // wchar_t pointer.
    return [title](Sweep& s) { ASSERT_TRUE(s.Select(title)); };
}
std::function<void(Sweep&)> Opens(const char* className)
{
    // The fixture is not needed here, as Shows is asked through the class; the parameter is there
    // to fit the type the rows store.
    return [className](Sweep&) { EXPECT_TRUE(Sweep::Shows(className)) << className << " shows"; };
}
// The media panel shows, on the part the item names when it names one.
std::function<void(Sweep&)> OpensMedia(QString identifier = {})
{
    // With the default, empty identifier, as in "Topic/Media Browser", it is enough that the panel
    // shows. "Topic/Icon Markers..." and "Canvas/Background..." pass the part that must be
    // selected in it. The first test is fatal so that the shared controller is not asked for its
    // selection when no panel came up.
    return [identifier](Sweep&) {
        ASSERT_TRUE(Sweep::Shows("RVMPanel"));
        if (!identifier.isEmpty()) {
            EXPECT_EQ(RVMPanelController::sharedPanelController()->selectedIdentifier(), identifier);
        }
    };
}
std::function<void(Sweep&)> OpensModal(const char* className)
{
    return [className](Sweep& s) { EXPECT_TRUE(s.ShowedModal(className)) << className << " was shown"; };
}
std::function<void(Sweep&)> OpensPopUp(const char* contentClass)
{
    return [contentClass](Sweep&) { EXPECT_TRUE(Sweep::ShowsPopUp(contentClass)) << contentClass << " shows"; };
}
std::function<void(Sweep&)> RunsWindow(const char* title)
{
    // The titles are compared whole, so a run of "Print Preview" does not satisfy the row that
    // expects "Print". The rows that use this put an Escape key into windowKeys in their prepare
    // step. On failure the message lists the windows that did run.
    return [title](Sweep& s) {
        EXPECT_TRUE(s.world.dialogs.windows.contains(QString::fromLatin1(title)))
            << "windows run: " << s.world.dialogs.windows.join(QStringLiteral(", ")).toStdString();
    };
}
std::function<void(Sweep&)> AlderGets(uint32_t kind)
{
    // Any count above zero will do, so the piece proves something only if Alder has nothing of
    // this kind when the row begins.
    return [kind](Sweep& s) {
        EXPECT_TRUE(QTest::qWaitFor([&] { return s.SomaCount(L"Alder", kind) > 0; }, kPatienceMillis));
    };
}
// The item's own check mark, read from the engine as its menu opens again.
std::function<void(Sweep&)> BecomesChecked(const char* itemPath)
{
    // The path is kept as a pointer and turned into a QString when the check runs. The generated
    // paths passed in stay valid because they sit in a static deque.
    return [itemPath](Sweep& s) { EXPECT_TRUE(s.StateOf(QString::fromLatin1(itemPath)).second) << "checked"; };
}
std::function<void(Sweep&)> ClipboardText(const char* text)
{
    // The clipboard is reached when the row runs, not when the table is built, as are all the
    // other things of the application in these pieces.
    return [text](Sweep&) { QGuiApplication::clipboard()->setText(QString::fromUtf8(text)); };
}
std::function<void(Sweep&)> CopyAlder()
{
    // Copies by the command, so the paste rows do not depend on the Copy item. Alder stays
    // selected afterwards, which is why the paste rows expect the copy below Alder itself, as
    // "Alder>Alder".
    return [](Sweep& s) {
        ASSERT_TRUE(s.Select(L"Alder"));
        s.RunCommand(PLVAXON_EDIT_COPY);
        ASSERT_NE(QGuiApplication::clipboard()->mimeData(), nullptr);
    };
}
std::function<void(Sweep&)> InsertATopic()
{
    // Relies on Alder being selected when the row begins: the new, untitled topic comes right
    // after it, between Alder and Birch. The wait for that shape matters to the rows that follow
    // up with Undo, Save or Revert, which would otherwise be chosen before there is a change.
    return [](Sweep& s) {
        s.RunCommand(PLVAXON_INSERT_TOPIC);
        ASSERT_TRUE(Becomes(s.view, {L"Wood>Alder", L"Wood>", L"Wood>Birch", L"Birch>Cone"}));
    };
}
// The save panel of the export is answered with the name.
std::function<void(Sweep&)> ExportsTo(const char* name)
{
    // The answer is laid out before the item is chosen, since the panel asks for it while the item
    // is still being carried out. The name becomes a path only at that time, because the world it
    // lies in belongs to the running case.
    return [name](Sweep& s) { s.world.dialogs.paths = {s.world.PathOf(QString::fromLatin1(name))}; };
}
std::function<void(Sweep&)> Wrote(const char* name, QByteArray start = {})
{
    // The start holds the first bytes expected of the format, such as "%PDF" or the two bytes FF
    // D8 of a JPEG, so that the name alone does not decide. A QByteArray made from a literal ends
    // at its first zero byte, so a signature given this way must not contain one. The Save As row
    // passes no start.
    return [name, start](Sweep& s) {
        EXPECT_TRUE(Sweep::Written(s.world.PathOf(QString::fromLatin1(name)), start)) << name << " written";
    };
}
// The map's file is rewritten by the item: the file as the situation left it differs
// from the one the item writes, and the document is no longer marked changed.
std::function<void(Sweep&)> SavesTheChange()
{
    return [](Sweep& s) {
        // Waits for the save to be finished; closing earlier would meet a document that still has
        // a change in it.
        EXPECT_TRUE(QTest::qWaitFor([&] { return !s.Document()->isDocumentEdited(); }, kPatienceMillis));
        // The map is closed and opened again so that the shape compared below comes from the file
        // and not from the window the topic was added in. After this line the check uses only the
        // reopened view, no longer s.view.
        s.Document()->close();
        RVSheetView* reopened = OpenMap(s.world, s.path, kSweepWidth, kSweepHeight);
        ASSERT_NE(reopened, nullptr);
        // The parentheses around the expected vector are needed: the preprocessor would take the
        // commas between its braces for separators of the macro's arguments.
        EXPECT_EQ(Tree(reopened), (std::vector<std::wstring>{L"Wood>Alder", L"Wood>", L"Wood>Birch", L"Birch>Cone"}));
    };
}
// The open panel of the import is answered with a file of the type, which opens as a map.
std::function<void(Sweep&)> ImportFile(const char* name, std::function<bool(const QString&)> write)
{
    // The source file is written when the row runs, into the world of the case. The result of
    // writing is asserted, so a row whose file could not be made fails here and not as a failed
    // import.
    return [name, write](Sweep& s) {
        const QString file = s.world.PathOf(QString::fromLatin1(name));
        ASSERT_TRUE(write(file));
        s.world.dialogs.paths = {file};
    };
}
// True only if the file could be opened and took every byte; a failed write returns -1, which
// never equals the size. Opening for writing alone empties a file that exists. The QFile closes as
// it goes out of scope, so the contents are on disk when the caller goes on.
bool WriteText(const QString& file, const QByteArray& text)
{
    QFile out(file);
    return out.open(QIODevice::WriteOnly) && out.write(text) == text.size();
}
std::function<void(Sweep&)> MapOpensWith(const wchar_t* title)
{
    // Looks through the maps of the whole world, as the item opens a map beside the sweep's own.
    // The title sought must therefore be one the sweep's own map lacks, such as Pine or Budget.
    return [title](Sweep& s) { EXPECT_TRUE(Sweep::AnyMapHolds(s.world, title)) << "a map with the title opened"; };
}
std::function<void(Sweep&)> Collapse(const wchar_t* title)
{
    // Leaves the topic selected as well as collapsed. "View/Expand One Level" builds on that,
    // while the "View/Expand All" row selects Alder afterwards, so that the item is chosen with
    // another topic selected.
    return [title](Sweep& s) {
        ASSERT_TRUE(s.Select(title));
        s.RunCommand(kCollapseTopic);
        ASSERT_TRUE(s.Collapsed(title));
    };
}
// All main topics grown to the right, for the balancing rows.
void GrowMapRight(Sweep& s)
{
    // A plain function, not one that returns a function like its neighbours, so the rows name it
    // without parentheses. The same goes for MainTopicsOnBothSides.
    s.RunCommand(kGrowMapRight);
}

// Balanced: Alder and Birch on either side of Wood.
void MainTopicsOnBothSides(Sweep& s)
{
    // The two comparisons are true when a topic lies left of Wood, and they must differ. With Wood
    // at 500, Alder at 300 and Birch at 700 they are true and false, which is balanced; with Alder
    // at 600 and Birch at 700 both are false and the wait goes on. A topic without a place on the
    // screen also keeps it waiting.
    EXPECT_TRUE(QTest::qWaitFor([&] {
        const std::optional<QPoint> wood = ScreenCentre(s.view, s.Topic(L"Wood"));
        const std::optional<QPoint> alder = ScreenCentre(s.view, s.Topic(L"Alder"));
        const std::optional<QPoint> birch = ScreenCentre(s.view, s.Topic(L"Birch"));
        return wood && alder && birch && (alder->x() < wood->x()) != (birch->x() < wood->x());
    })) << "the main topics on both sides";
}

std::function<void(Sweep&)> CollapsedBecomes(const wchar_t* title, bool collapsed)
{
    // Works in both directions: the Collapse rows wait for true on Birch, the Expand rows for
    // false after Collapse has asserted that it was true.
    return [title, collapsed](Sweep& s) {
        EXPECT_TRUE(QTest::qWaitFor([&] { return s.Collapsed(title) == collapsed; }, kPatienceMillis));
    };
}
std::function<void(Sweep&)> SelectionCountBecomes(uint32_t count)
{
    // The numbers in the rows follow from the four topics Wood, Alder, Birch and Cone with Alder
    // selected: Select All gives 4, the siblings Alder and Birch give 2, and inverting leaves the
    // 3 others.
    return [count](Sweep& s) {
        EXPECT_TRUE(QTest::qWaitFor([&] { return s.SelectionCount() == count; }, kPatienceMillis))
            << "selected " << s.SelectionCount();
    };
}
// The pointer mode the item starts ends with clicks on the map: a floating topic where
// the click falls.
std::function<void(Sweep&)> PlacesAFloatingTopic()
{
    // Choosing the item changes nothing in the map yet; it is the click here that places the
    // topic. Exactly one is expected, so a mode that placed two for one click would fail too.
    return [](Sweep& s) {
        s.ClickCanvas(s.EmptyCanvasPoint() + QPoint(30, 200));
        EXPECT_TRUE(QTest::qWaitFor([&] { return s.KindCount(L"Wood", 1) == 1; }, kPatienceMillis))
            << "now " << Shown(s.view);
    };
}
// The relationship drawing the item starts ends with two clicks on the map, the pointer
// moved to each topic first as a hand moves it: the first topic clicked begins the
// relationship, the second ends it.
std::function<void(Sweep&)> DrawsARelationship()
{
    // Alder is clicked first and Birch second, and the result is counted at Alder. The position is
    // asked for anew in each turn of the loop, after whatever the click before has changed.
    return [](Sweep& s) {
        for (const wchar_t* title : {L"Alder", L"Birch"}) {
            const QPoint at = s.OnCanvas(title);
            // The drawing takes the topic under the pointer as the pointer moves; a click
            // before the move reached it would find no topic.
            QTest::mouseMove(s.view->canvas(), at);
            // Lets the map settle between the move and the click, so that the topic under the
            // pointer has been taken by the time the button goes down.
            s.DrawingStops(s.view);
            s.ClickCanvas(at);
        }
        // Exactly one, not merely some as in AlderGets: the two clicks together make a single
        // relationship.
        EXPECT_TRUE(
            QTest::qWaitFor([&] { return s.SomaCount(L"Alder", PLVCTRLID_RELATIONSHIP) == 1; }, kPatienceMillis));
    };
}
std::function<void(Sweep&)> AlignFirst(uint64_t alignment)
{
    // Gives Alder an alignment other than the one the row chooses. Without it a row could pass on
    // the alignment the topic already had: the Left row starts centred, the three others start
    // from left.
    return [alignment](Sweep& s) { s.RunCommand(alignment); };
}
// Alder's text takes the alignment, and the item shows the check mark of the current
// alignment as its menu opens again.
std::function<void(Sweep&)> AlignsAlder(uint32_t alignment, const char* itemPath)
{
    // The numbers are those AlignmentOf reads back: as the rows pass them, 0 is justified, 1 left,
    // 2 right and 3 centred. The check mark is read only after the wait for the alignment, since
    // it is read a single time.
    return [alignment, itemPath](Sweep& s) {
        EXPECT_TRUE(QTest::qWaitFor([&] { return s.AlignmentOf(L"Alder") == alignment; }, kPatienceMillis))
            << "aligned " << s.AlignmentOf(L"Alder");
        EXPECT_TRUE(s.StateOf(QString::fromLatin1(itemPath)).second) << "checked";
    };
}
// Joins two pieces into one, for a prepare step as well as for a check. The functions are captured
// by value, so joined pieces can be stored in a row or joined again.
std::function<void(Sweep&)> Then(std::function<void(Sweep&)> first, std::function<void(Sweep&)> second)
{
    return [first, second](Sweep& s) {
        first(s);
        // An ASSERT that fails in the first piece leaves only that piece, so the second has to be
        // held back here. An EXPECT that failed does not hold it back. The question goes through
        // testing::Test because this lambda is no member of a fixture.
        if (!testing::Test::HasFatalFailure())
            second(s);
    };
}

// Shared by all rows of MakeEmptyClipboardRows, whose items are disabled for this one reason.
const char* const kEmptyClipboard = "the clipboard holds nothing to paste";

// Builds the table for the menu bar and the two context menus. gtest asks for it as it registers
// the cases, before any fixture exists, so the code run here must not touch the world, the view or
// the clipboard; that belongs inside the lambdas. A path may appear in several rows as long as
// their situations differ, as "Edit/Undo" does.
std::vector<Row> MakeRows()
{
    std::vector<Row> rows = {
        // File
        {"File/New", "a map open", nullptr,
         [](Sweep& s) { EXPECT_TRUE(QTest::qWaitFor([&] { return s.world.controller->documents().size() == 2; })); }},
        {"File/Open...", "another map chosen in the panel",
         [](Sweep& s) {
             // The other map is only written here, not opened. Pine occurs in it alone, so the
             // check finds the title only if the item opened this very file.
             const QString other = s.world.PathOf(QStringLiteral("other.qdm"));
             ASSERT_TRUE(MakeMap(s.world, other, L"Other", {L"Other>Pine"}));
             ASSERT_TRUE(s.Select(L"Alder"));
             s.world.dialogs.paths = {other};
         },
         MapOpensWith(L"Pine")},
        {"File/Open Recent/other.qdm", "another map opened before",
         [](Sweep& s) {
             const QString other = s.world.PathOf(QStringLiteral("other.qdm"));
             ASSERT_TRUE(MakeMap(s.world, other, L"Other", {L"Other>Pine"}));
             // Opened and closed once, so that the map is among the recent files without being
             // open. If it stayed open, the check would find Pine before the item was chosen.
             RVSheetView* opened = OpenMap(s.world, other, kSweepWidth, kSweepHeight);
             ASSERT_NE(opened, nullptr);
             s.world.controller->documentFromPath(other)->close();
             // The item is to be chosen in the sweep's own window, which need not be the active
             // one after another window came and went.
             s.view->window()->activateWindow();
             ASSERT_TRUE(QTest::qWaitForWindowActive(s.view->window()));
         },
         MapOpensWith(L"Pine")},
        {"File/Open Recent/Clear Menu", "a map opened",
         [](Sweep& s) { RVRecentFiles(Config::getConfig()->preferences()).noteFile(s.path); },
         [](Sweep&) { EXPECT_TRUE(RVRecentFiles(Config::getConfig()->preferences()).files().isEmpty()); }},
        {"File/Save", "a topic added", InsertATopic(), SavesTheChange()},
        {"File/Save As...", "a new name chosen",
         [](Sweep& s) { s.world.dialogs.paths = {s.world.PathOf(QStringLiteral("copy.qdm"))}; },
         Then(Wrote("copy.qdm"),
              [](Sweep& s) {
                  // A written copy.qdm is not enough: the open document must have moved to the new
                  // name, which a mere export would not do.
                  EXPECT_EQ(s.world.controller->currentDocument()->fileURL(), s.world.PathOf(QStringLiteral("copy.qdm")));
              })},
        {"File/Revert to Saved", "a topic added",
         Then(InsertATopic(), [](Sweep& s) { s.world.dialogs.alertKeys = {Qt::Key_Return}; }),
         [](Sweep& s) {
             // The map read again from its file has views of its own.
             EXPECT_TRUE(QTest::qWaitFor([&] { return Tree(s.Frame()->activeSheetView()) == kWood; }));
         }},
        {"File/Revert to Saved", "a map without changes", Untouched(), nullptr,
         "the map is as its file holds it"},
        {"File/Save All", "a topic added", InsertATopic(), SavesTheChange()},
        {"File/Import/MindManager Map...", "a MindManager map chosen",
         ImportFile("plan.mmap",
                    [](const QString& file) {
                        // A small map with the central topic Plan and the subtopic Budget in it,
                        // packed as the part Document.xml. The check looks for Budget and not for
                        // Plan, so an import that read the centre alone fails. The other import
                        // rows carry the same two titles for the same reason.
                        return PackParts(file.toStdWString(),
                                         {{L"Document.xml",
                                           "<ap:Map xmlns:ap=\"urn:test:map\"><ap:OneTopic><ap:Topic>"
                                           "<ap:SubTopics><ap:Topic><ap:Text PlainText=\"Budget\"/></ap:Topic>"
                                           "</ap:SubTopics><ap:Text PlainText=\"Plan\"/></ap:Topic></ap:OneTopic>"
                                           "</ap:Map>"}});
                    }),
         MapOpensWith(L"Budget")},
        {"File/Import/XMind Map...", "an XMind map chosen",
         ImportFile("plan.xmind",
                    [](const QString& file) {
                        // The same map in XMind's form: again a packed file, but with its topics
                        // in the part content.xml and the subtopic in a list of attached topics.
                        return PackParts(file.toStdWString(),
                                         {{L"content.xml",
                                           "<xmap-content><sheet id=\"s\"><topic id=\"c\"><title>Plan</title>"
                                           "<children><topics type=\"attached\"><topic id=\"a\"><title>Budget</title>"
                                           "</topic></topics></children></topic></sheet></xmap-content>"}});
                    }),
         MapOpensWith(L"Budget")},
        {"File/Import/FreeMind Map...", "a FreeMind map chosen",
         ImportFile("plan.mm",
                    [](const QString& file) {
                        // A FreeMind map is plain XML and not a package, so WriteText is enough
                        // here. The nesting of the node elements makes Budget the child of Plan.
                        return WriteText(file, "<map version=\"1.0.1\"><node TEXT=\"Plan\"><node TEXT=\"Budget\"/>"
                                               "</node></map>");
                    }),
         MapOpensWith(L"Budget")},
        {"File/Import/Text...", "a text file chosen",
         ImportFile("plan.txt", [](const QString& file) { return WriteText(file, "Plan\n\tBudget\n"); }),
         MapOpensWith(L"Budget")},
        {"File/Export/PNG Picture...", "a file name chosen", ExportsTo("wood.png"), Wrote("wood.png", "\x89PNG")},
        {"File/Export/JPEG Picture...", "a file name chosen", ExportsTo("wood.jpg"), Wrote("wood.jpg", "\xFF\xD8")},
        {"File/Export/BMP Picture...", "a file name chosen", ExportsTo("wood.bmp"), Wrote("wood.bmp", "BM")},
        {"File/Export/GIF Picture...", "a file name chosen", ExportsTo("wood.gif"), Wrote("wood.gif", "GIF")},
        {"File/Export/TIFF Picture of Every Sheet...", "a file name chosen", ExportsTo("wood.tiff"),
         Wrote("wood.tiff", "II")},
        {"File/Export/Text...", "a file name chosen", ExportsTo("wood.txt"),
         [](Sweep& s) {
             // Cone is the deepest topic of the map, so finding it in the text shows that the
             // export went below the main topics. The file is first asserted to be written, so
             // that its bytes are not read in vain.
             const QString file = s.world.PathOf(QStringLiteral("wood.txt"));
             ASSERT_TRUE(Sweep::Written(file));
             EXPECT_TRUE(QString::fromUtf8(Sweep::Bytes(file)).contains(QStringLiteral("Cone")));
         }},
        {"File/Document Information...", "a map open", nullptr, OpensModal("RVDocumentInfoSheet")},
        {"File/Export as PDF...", "a file name chosen", ExportsTo("wood.pdf"), Wrote("wood.pdf", "%PDF")},
        {"File/Print...", "a map open", [](Sweep& s) { s.world.dialogs.windowKeys = {Qt::Key_Escape}; },
         RunsWindow("Print")},
        {"File/Print Preview...", "a map open", [](Sweep& s) { s.world.dialogs.windowKeys = {Qt::Key_Escape}; },
         RunsWindow("Print Preview")},
        {"File/Close", "a map without changes", Untouched(),
         [](Sweep& s) { EXPECT_TRUE(QTest::qWaitFor([&] { return s.Document() == nullptr; })); }},
        {"File/Quit", "a map without changes", Untouched(),
         [](Sweep& s) { EXPECT_TRUE(QTest::qWaitFor([&] { return s.world.controller->documents().empty(); })); }},

        // Edit
        {"Edit/Undo", "a fresh map", Untouched(), nullptr, "nothing has been done to undo"},
        {"Edit/Undo", "a topic added", InsertATopic(), TreeBecomesAsOpened(kWood)},
        {"Edit/Redo", "a fresh map", Untouched(), nullptr, "nothing has been undone"},
        {"Edit/Redo", "a topic added and undone",
         Then(InsertATopic(),
              [](Sweep& s) {
                  // Undone through the document's undo manager, which keeps the Undo item out of
                  // the Redo row.
                  s.Document()->undoManager()->undo();
                  // Must be waited for: if the added topic were still in the map, the check would
                  // see the shape it expects without anything having been redone.
                  ASSERT_TRUE(Becomes(s.view, kWood));
              }),
         TreeBecomes({L"Wood>Alder", L"Wood>", L"Wood>Birch", L"Birch>Cone"})},
        {"Edit/Cut", "Alder selected", nullptr,
         Then(TreeBecomes({L"Wood>Birch", L"Birch>Cone"}),
              [](Sweep&) { EXPECT_NE(QGuiApplication::clipboard()->mimeData()->formats(), QStringList()); })},
        {"Edit/Copy", "Alder selected", nullptr,
         [](Sweep& s) {
             // The shape is read once and not waited for, as a copy must leave the map as it was.
             EXPECT_EQ(Tree(s.view), kWood);
             EXPECT_NE(QGuiApplication::clipboard()->mimeData()->formats(), QStringList());
         }},
        {"Edit/Paste", "Alder copied", CopyAlder(),
         TreeBecomes({L"Wood>Alder", L"Alder>Alder", L"Wood>Birch", L"Birch>Cone"})},
        {"Edit/Delete", "Alder selected", nullptr, TreeBecomes({L"Wood>Birch", L"Birch>Cone"})},
        {"Edit/Select All", "Alder selected", nullptr, SelectionCountBecomes(4)},
        {"Edit/Select Siblings", "Alder selected", nullptr, SelectionCountBecomes(2)},
        {"Edit/Select Descendants", "Birch selected", SelectFirst(L"Birch"),
         [](Sweep& s) { EXPECT_TRUE(QTest::qWaitFor([&] { return Selected(s.view) == std::vector<std::wstring>{L"Cone"}; })); }},
        {"Edit/Invert Selection", "Alder selected", nullptr, SelectionCountBecomes(3)},
        {"Edit/Find...", "Alder selected", nullptr, Opens("RVFindPanel")},
        {"Edit/Find Next", "nothing searched yet", nullptr, nullptr, "there is nothing to find again"},
        {"Edit/Sort...", "Birch selected", SelectFirst(L"Birch"), OpensModal("RVSortPanel")},
        {"Edit/Move or Copy Sheet...", "a map open", [](Sweep& s) { s.world.dialogs.windowKeys = {Qt::Key_Escape}; },
         RunsWindow("Move or Copy Sheet")},
        {"Edit/Preferences...", "a map open", nullptr, Opens("RVPreferenceWindow")},

        // Insert
        {"Insert/Topic", "Alder selected", nullptr,
         TreeBecomes({L"Wood>Alder", L"Wood>", L"Wood>Birch", L"Birch>Cone"})},
        {"Insert/Subtopic", "Alder selected", nullptr,
         TreeBecomes({L"Wood>Alder", L"Alder>", L"Wood>Birch", L"Birch>Cone"})},
        {"Insert/Topic Before", "Alder selected", nullptr,
         TreeBecomes({L"Wood>", L"Wood>Alder", L"Wood>Birch", L"Birch>Cone"})},
        {"Insert/Parent Topic", "Alder selected", nullptr,
         TreeBecomes({L"Wood>", L">Alder", L"Wood>Birch", L"Birch>Cone"})},
        {"Insert/Floating Topic", "Alder selected", nullptr, PlacesAFloatingTopic()},
        {"Insert/Callout", "Alder selected", nullptr,
         [](Sweep& s) { EXPECT_TRUE(QTest::qWaitFor([&] { return s.KindCount(L"Alder", 2) == 1; })); }},
        {"Insert/Relationship", "Alder selected", nullptr, DrawsARelationship()},
        {"Insert/Note...", "Alder selected", nullptr, OpensPopUp("RVSomaPopNote")},
        {"Insert/Hyperlink...", "Alder selected", nullptr, OpensPopUp("RVSomaPopHyperlink")},
        {"Insert/Attachments...", "a file chosen to attach",
         [](Sweep& s) {
             // The attachment rows need a real file in the world of the case. The answer is a list
             // inside a list: one answer of the panel, which here holds one file.
             const QString file = s.world.PathOf(QStringLiteral("notes.txt"));
             ASSERT_TRUE(WriteText(file, "notes"));
             s.world.dialogs.pathLists = {{file}};
         },
         Then(AlderGets(PLVCTRLID_ATTACHMENT), OpensPopUp("RVSomaPopAttach"))},

        // Format
        {"Format/Font...", "Alder selected", nullptr, Opens("RVFontPanel")},
        {"Format/Text Colour...", "Alder selected", nullptr, Opens("RVColorPanel")},
        {"Format/Bold", "Alder selected", nullptr, [](Sweep& s) { EXPECT_EQ(s.CharItem(0x402A), 1); }},
        {"Format/Italic", "Alder selected", nullptr, [](Sweep& s) { EXPECT_EQ(s.CharItem(0x402B), 1); }},
        {"Format/Underline", "Alder selected", nullptr, [](Sweep& s) { EXPECT_NE(s.CharItem(0x4036), 0); }},
        {"Format/Strikethrough", "Alder selected", nullptr, [](Sweep& s) { EXPECT_NE(s.CharItem(0x403B), 0); }},
        {"Format/Align Text Left", "Alder centred", AlignFirst(PLVAXON_ALIGNMENT_ALIGN_TEXT_CENTER),
         AlignsAlder(1, "Format/Align Text Left")},
        {"Format/Center Text", "Alder aligned left", AlignFirst(PLVAXON_ALIGNMENT_ALIGN_TEXT_LEFT),
         AlignsAlder(3, "Format/Center Text")},
        {"Format/Align Text Right", "Alder aligned left", AlignFirst(PLVAXON_ALIGNMENT_ALIGN_TEXT_LEFT),
         AlignsAlder(2, "Format/Align Text Right")},
        {"Format/Justify Text", "Alder aligned left", AlignFirst(PLVAXON_ALIGNMENT_ALIGN_TEXT_LEFT),
         AlignsAlder(0, "Format/Justify Text")},

        // View
        {"View/Actual Size", "the map zoomed in", [](Sweep& s) { s.view->setZoomScale(2.0); },
         [](Sweep& s) { EXPECT_DOUBLE_EQ(s.view->zoomScale(), 1.0); }},
        {"View/Fit Map", "the map at actual size", nullptr,
         [](Sweep& s) { EXPECT_TRUE(QTest::qWaitFor([&] { return s.view->zoomScale() != 1.0; })); }},
        {"View/Fit Selection", "the map at actual size", nullptr,
         [](Sweep& s) { EXPECT_TRUE(QTest::qWaitFor([&] { return s.view->zoomScale() != 1.0; })); }},
        {"View/Collapse Map", "Alder selected", nullptr, CollapsedBecomes(L"Birch", true)},
        {"View/Expand All", "Birch collapsed", Then(Collapse(L"Birch"), SelectFirst(L"Alder")),
         CollapsedBecomes(L"Birch", false)},
        {"View/Collapse Topic", "Birch selected", SelectFirst(L"Birch"), CollapsedBecomes(L"Birch", true)},
        {"View/Expand One Level", "Birch collapsed and selected", Collapse(L"Birch"),
         CollapsedBecomes(L"Birch", false)},
        {"View/Balance Map", "all main topics on one side",
         GrowMapRight, MainTopicsOnBothSides},

        // Window
        {"Window/Hide Property Panel", "the panel shown", nullptr,
         [](Sweep& s) {
             // There is no prepare step, so the row counts on the panel showing when it begins;
             // the item's title, "Hide", depends on that as well.
             EXPECT_TRUE(QTest::qWaitFor([&] { return !s.Frame()->propertyViewController()->isPropertyVisible(); }));
         }},
        {"Window/Enter Full Screen", "a window", nullptr,
         [](Sweep& s) { EXPECT_TRUE(QTest::qWaitFor([&] { return s.Frame()->isFullScreen(); })); }},
        {"Window/other", "another map's window opened after",
         [](Sweep& s) {
             // Opening the second map would leave its window in front, where the check would pass
             // without the item. The first window is therefore made active again, and the wait
             // makes sure of it before the menu is used.
             const QString other = s.world.PathOf(QStringLiteral("other.qdm"));
             ASSERT_TRUE(MakeMap(s.world, other, L"Other", {L"Other>Pine"}));
             ASSERT_NE(OpenMap(s.world, other, kSweepWidth, kSweepHeight), nullptr);
             s.view->window()->activateWindow();
             ASSERT_TRUE(QTest::qWaitForWindowActive(s.view->window()));
         },
         [](Sweep& s) {
             // The document is looked up by its path, since the fixture's own view and frame
             // belong to the sweep's map. It is asserted to be there before its window is asked
             // for.
             const RVDocument* other = s.world.controller->documentFromPath(s.world.PathOf(QStringLiteral("other.qdm")));
             ASSERT_NE(other, nullptr);
             EXPECT_TRUE(QTest::qWaitForWindowActive(other->frameController()->window())) << "the other map's window";
         }},

        // Help
        {"Help/Introduction Map", "a map open", nullptr,
         [](Sweep& s) { EXPECT_TRUE(QTest::qWaitFor([&] { return s.world.controller->documents().size() == 2; })); }},
        {"Help/Support", "the program's texts", nullptr, nullptr,
         "the program's texts name no address for it"},
        {"Help/Visit the Web Site", "the program's texts", nullptr, nullptr,
         "the program's texts name no address for it"},
        {"Help/Check for Updates...", "a map open", nullptr, Opens("RVUpdateController")},
        {"Help/About", "a map open", nullptr, Opens("RVAboutPanel")},

        // The topic's context menu
        {"Topic/Cut", "Alder selected", nullptr, TreeBecomes({L"Wood>Birch", L"Birch>Cone"})},
        {"Topic/Copy", "Alder selected", nullptr,
         [](Sweep&) { EXPECT_NE(QGuiApplication::clipboard()->mimeData()->formats(), QStringList()); }},
        {"Topic/Paste", "Alder copied", CopyAlder(),
         TreeBecomes({L"Wood>Alder", L"Alder>Alder", L"Wood>Birch", L"Birch>Cone"})},
        {"Topic/Paste As/Paste Inside", "Alder copied", CopyAlder(),
         TreeBecomes({L"Wood>Alder", L"Alder>Alder", L"Wood>Birch", L"Birch>Cone"})},
        {"Topic/Paste As/Paste as Hyperlink", "an address copied", ClipboardText("https://example.org/wood"),
         AlderGets(PLVCTRLID_HYPERLINK)},
        {"Topic/Paste As/Paste as Note", "a text copied", ClipboardText("A note"), AlderGets(PLVCTRLID_NOTE)},
        {"Topic/Paste As/Paste as Picture", "a picture copied",
         [](Sweep&) {
             // A new QImage has undefined pixels, so it is filled before it goes to the clipboard.
             QImage picture(16, 16, QImage::Format_RGB32);
             picture.fill(Qt::magenta);
             QGuiApplication::clipboard()->setImage(picture);
         },
         AlderGets(PLVCTRLID_PICTURE)},
        {"Topic/Paste As/Paste as Callout", "Alder copied", CopyAlder(),
         [](Sweep& s) { EXPECT_TRUE(QTest::qWaitFor([&] { return s.KindCount(L"Alder", 2) == 1; })); }},
        {"Topic/Paste As/Paste Lines as Subtopics", "two lines copied", ClipboardText("Ash\nElm"),
         TreeBecomes({L"Wood>Alder", L"Alder>Ash", L"Alder>Elm", L"Wood>Birch", L"Birch>Cone"})},
        {"Topic/Edit Topic Text", "Alder selected", nullptr,
         [](Sweep& s) { EXPECT_TRUE(QTest::qWaitFor([&] { return s.view->isShowTextInputBox(); })); }},
        {"Topic/Delete", "Alder selected", nullptr, TreeBecomes({L"Wood>Birch", L"Birch>Cone"})},
        {"Topic/Delete Topic Only", "Birch selected", SelectFirst(L"Birch"),
         TreeBecomes({L"Wood>Alder", L"Wood>Cone"})},
        {"Topic/Font...", "Alder selected", nullptr, Opens("RVFontPanel")},
        {"Topic/Insert/Topic", "Alder selected", nullptr,
         TreeBecomes({L"Wood>Alder", L"Wood>", L"Wood>Birch", L"Birch>Cone"})},
        {"Topic/Insert/Subtopic", "Alder selected", nullptr,
         TreeBecomes({L"Wood>Alder", L"Alder>", L"Wood>Birch", L"Birch>Cone"})},
        {"Topic/Insert/Topic Before", "Alder selected", nullptr,
         TreeBecomes({L"Wood>", L"Wood>Alder", L"Wood>Birch", L"Birch>Cone"})},
        {"Topic/Insert/Parent Topic", "Alder selected", nullptr,
         TreeBecomes({L"Wood>", L">Alder", L"Wood>Birch", L"Birch>Cone"})},
        {"Topic/Insert/Callout", "Alder selected", nullptr,
         [](Sweep& s) { EXPECT_TRUE(QTest::qWaitFor([&] { return s.KindCount(L"Alder", 2) == 1; })); }},
        {"Topic/Insert/Floating Topic", "Alder selected", nullptr, PlacesAFloatingTopic()},
        {"Topic/Insert/Trumpet and Curved", "Alder selected", nullptr, AlderGets(PLVCTRLID_BOUNDARY)},
        {"Topic/Insert/Relationship", "Alder selected", nullptr, DrawsARelationship()},
        {"Topic/Media Browser", "Alder selected", nullptr, OpensMedia()},
        {"Topic/Icon Markers...", "Alder selected", nullptr, OpensMedia(RVMPanelController::kIconMarkerIdentifier)},
        {"Topic/Note...", "Alder selected", nullptr, OpensPopUp("RVSomaPopNote")},
        {"Topic/Hyperlink...", "Alder selected", nullptr, OpensPopUp("RVSomaPopHyperlink")},
        {"Topic/Attachments...", "a file chosen to attach",
         [](Sweep& s) {
             // The same preparation as for "Insert/Attachments...". Each row makes its own file
             // and does not count on another row having run before.
             const QString file = s.world.PathOf(QStringLiteral("notes.txt"));
             ASSERT_TRUE(WriteText(file, "notes"));
             s.world.dialogs.pathLists = {{file}};
         },
         Then(AlderGets(PLVCTRLID_ATTACHMENT), OpensPopUp("RVSomaPopAttach"))},

        // The empty map's context menu
        {"Canvas/Main Topic", "a right click on empty map", nullptr,
         TreeBecomes({L"Wood>Alder", L"Wood>Birch", L"Birch>Cone", L"Wood>"})},
        {"Canvas/Floating Topic", "a right click on empty map", nullptr, PlacesAFloatingTopic()},
        {"Canvas/Balance Map", "all main topics on one side",
         GrowMapRight, MainTopicsOnBothSides},
        {"Canvas/Background...", "a right click on empty map", nullptr,
         OpensMedia(RVMPanelController::kBackgroundIdentifier)},
    };
    // The three outlines with five line shapes each, 15 in all, spelled as the submenu's titles.
    // The text is part of the path, so a changed title in the menu makes its row fail.
    const struct {
        const char* title;
    } boundaries[] = {{"Trumpet and Straight"},   {"Trumpet and Zigzag"},     {"Trumpet and Scallops"},
                      {"Trumpet and Waves"},      {"Trumpet and Curved"},     {"Polygon and Straight"},
                      {"Polygon and Zigzag"},     {"Polygon and Scallops"},   {"Polygon and Waves"},
                      {"Polygon and Curved"},     {"Rectangle and Straight"}, {"Rectangle and Zigzag"},
                      {"Rectangle and Scallops"}, {"Rectangle and Waves"},    {"Rectangle and Curved"}};
    // The generated paths live as long as the rows.
    static std::deque<std::string> names;
    for (const auto& boundary : boundaries) {
        // The row keeps only the pointer from c_str(), so the string must neither move nor go
        // away. Adding to the end of a deque leaves the elements already in it in place; a vector
        // would move them as it grows, and the pointers of short strings would then point nowhere.
        names.push_back(std::string("Insert/Boundary/") + boundary.title);
        rows.push_back({names.back().c_str(), "Alder selected", nullptr, AlderGets(PLVCTRLID_BOUNDARY)});
    }
    // These rows read the item's own check mark instead of the shape of the map, because a growth
    // direction changes where topics stand and not which topic belongs to which.
    for (const char* direction : {"Automatic", "Map", "Map Right", "Map Left", "Tree Right", "Tree Left", "Class Right",
                                  "Class Left", "Org Chart Down", "Org Chart Up", "Org Chart Split"}) {
        names.push_back(std::string("Format/Growth Direction/") + direction);
        // One pointer serves twice: as the path by which the item is chosen, and in the check,
        // which looks the same item up again.
        const char* itemPath = names.back().c_str();
        rows.push_back({itemPath, "Alder selected", nullptr, BecomesChecked(itemPath)});
    }
    // Each of the four starts the same drawing, so the check draws and counts a relationship but
    // does not tell one line from another.
    for (const char* line : {"Bezier", "Straight", "Curved", "Angled"}) {
        names.push_back(std::string("Canvas/Relationship/Relationship Insert ") + line);
        rows.push_back({names.back().c_str(), "a right click on empty map", nullptr, DrawsARelationship()});
    }
    // Without a prepare step the row relies on the grid being hidden when it begins. The state is
    // asked of the class and not of this map's view.
    rows.push_back({"View/Show Grid", "the grid hidden", nullptr, [](Sweep&) { EXPECT_TRUE(RVGridLines::isShown()); }});
    return rows;
}

// These items stand in MakeRows too, with something copied first. Here the same paths are expected
// to be disabled, in the suite whose application nothing has copied in.
std::vector<Row> MakeEmptyClipboardRows()
{
    std::vector<Row> rows;
    // The paths are literals, which last as long as the program, so they need no deque behind them
    // like the generated ones.
    for (const char* itemPath :
         {"Edit/Paste", "Topic/Paste", "Topic/Paste As/Paste Inside", "Topic/Paste As/Paste as Hyperlink",
          "Topic/Paste As/Paste as Note", "Topic/Paste As/Paste as Picture", "Topic/Paste As/Paste as Callout",
          "Topic/Paste As/Paste Lines as Subtopics"})
        rows.push_back({itemPath, "an empty clipboard", nullptr, nullptr, kEmptyClipboard});
    return rows;
}

// Built at the first call and kept, so the suite and the coverage test read the same table and the
// names behind its paths are generated only once.
const std::vector<Row>& Rows()
{
    static const std::vector<Row> rows = MakeRows();
    return rows;
}

// A table of its own rather than more entries in Rows(), because a suite is set up once for all of
// its rows and these must not share an application with rows that copy.
const std::vector<Row>& EmptyClipboardRows()
{
    static const std::vector<Row> rows = MakeEmptyClipboardRows();
    return rows;
}

// Makes the name of a case, for which gtest allows only letters, digits and underscores.
// "File/Export/PNG Picture..." with "a file name chosen" becomes
// "File_Export_PNGPicture_with_afilenamechosen". The situation is part of the name because names
// within a suite must differ: two rows with the same path need different situations.
std::string RowName(const testing::TestParamInfo<Row>& info)
{
    std::string name;
    // A slash becomes an underscore, and other characters, such as spaces and dots, are dropped.
    // The cast to unsigned char is needed because isalnum is undefined for negative values, which
    // a plain char can have.
    for (const char* text : {info.param.path, "_with_", info.param.situation})
        for (const char* c = text; *c != '\0'; ++c)
            if (std::isalnum(static_cast<unsigned char>(*c)) || *c == '_')
                name += *c;
            else if (*c == '/')
                name += '_';
    return name;
}

// With the prefix, a single row can be picked with a filter such as
// "Items/MenuSweep.TheItemDoesWhatItsTitleSays/File_New_with_amapopen".
INSTANTIATE_TEST_SUITE_P(Items, MenuSweep, testing::ValuesIn(Rows()), RowName);
// The second suite has its own instantiation, and with it the separate application that its rows
// need.
INSTANTIATE_TEST_SUITE_P(Items, MenuSweepOnEmptyClipboard, testing::ValuesIn(EmptyClipboardRows()), RowName);

// Where several recent maps may show, one row stands for them all; so does one row for
// the open maps' windows the Window menu lists.
QString CoveredBy(const QString& itemPath, const AppWorld& world)
{
    // A recent map of whatever name, say "File/Open Recent/plan.qdm", is answered for by the row
    // of other.qdm. "Clear Menu" stands in the same submenu but is a command with a row of its
    // own, so it passes through unchanged.
    static const QString recent = QStringLiteral("File/Open Recent/");
    if (itemPath.startsWith(recent) && itemPath != recent + QStringLiteral("Clear Menu"))
        return recent + QStringLiteral("other.qdm");
    static const QString windows = QStringLiteral("Window/");
    // The titles come from the documents open at the moment of the call. An item such as
    // "Window/Enter Full Screen" therefore comes back as it is, unless an open map bears that very
    // title.
    for (const RVDocument* document : world.controller->documents())
        if (itemPath == windows + document->title())
            return windows + QStringLiteral("other");
    return itemPath;
}

// Takes no Row as a parameter: it runs once and compares the tables as a whole with the menus.
class MenuCoverage : public MenuSweepBase {};

// Every item the menus enable with a topic selected (and the empty map's menu with none)
// has a row, and every row names an item of the menus.
TEST_F(MenuCoverage, EveryEnabledItemHasARowAndEveryRowAnItem)
{
    // A set, because a path may stand in several rows and in both tables, while it is only asked
    // whether there is a row at all.
    std::set<QString> rowPaths;
    for (const std::vector<Row>* rows : {&Rows(), &EmptyClipboardRows()})
        for (const Row& row : *rows)
            rowPaths.insert(QString::fromLatin1(row.path));
    std::set<QString> itemPaths;
    // Collects the path of every item reached, enabled or not, as the rows of disabled items must
    // be found in the menus too. Only an enabled item has to have a row. The empty map's menu is
    // left out of that question here, because a topic is still selected; the second walk puts it.
    WalkAll([&](const QString& itemPath, const Reach& reach) {
        itemPaths.insert(CoveredBy(itemPath, world));
        if (reach.item->isEnabled() && !itemPath.startsWith(QLatin1String("Canvas/"))) {
            EXPECT_TRUE(rowPaths.count(CoveredBy(itemPath, world)) == 1) << itemPath.toStdString() << " has no row";
        }
    });
    // Must come after the first walk, which needs the topic selected. The queued calls are let
    // through before the second walk, so that the menu is judged by the selection as it is now.
    Marker()->_GetRange()->_CancelSelection();
    PlvWaitQueuedCalls();
    // Only asks for rows and adds nothing to itemPaths, since the paths of this menu were already
    // collected in the first walk.
    Walk(&world.controller->sharedMenus()->sharedDocumentAreaMenu(), QStringLiteral("Canvas"), {},
         [&](const QString& itemPath, const Reach& reach) {
             if (reach.item->isEnabled()) {
                 EXPECT_TRUE(rowPaths.count(itemPath) == 1) << itemPath.toStdString() << " has no row";
             }
         });
    // The other direction: a row whose item was renamed or removed is named here, even where the
    // sweep could only say that the item cannot be chosen.
    for (const QString& rowPath : rowPaths)
        EXPECT_TRUE(itemPaths.count(rowPath) == 1) << rowPath.toStdString() << " is in no menu";
}

}  // namespace

// ---- The toolbar -------------------------------------------------------------------------

namespace {

// A toolbar button chosen as a person chooses it: "Toolbar/<name>" clicked, or for a
// button with a menu "Toolbar/<name>/<item>", the button pressed (its menu opens while it
// is held) and the item clicked; the boundary button's shapes are items of its menu too,
// and "Toolbar/Theme Colour/another set" is the set after the map's own.
const QString kThemeColour = QStringLiteral("Theme Colour");
const QString kAnotherSet = QStringLiteral("another set");

// The toolbar is found through the window the view sits in, so each map window gives its own. The
// result is null when that window has no toolbar.
RVToolbar* BarOf(const RVSheetView* view)
{
    return view->window()->findChild<RVToolbar*>();
}

// The rows' functions take a MenuSweep, which this class is, so the toolbar tables use the same
// pieces for situations and checks. What is new here is how an item is found and clicked.
class ToolbarSweep : public MenuSweep {
public:
    RVToolbar* Bar() const { return BarOf(view); }
    // Finds the button by the label shown on it, compared whole and including dots, as in
    // "Note...". Null when there is none, which ChooseOnToolbar reports as a failure.
    RVToolbarItem* Button(const QString& name) const
    {
        for (RVToolbarItem* item : Bar()->toolbarItems())
            if (item->label()->text() == name)
                return item;
        return nullptr;
    }
    int32_t ThemeIndex() const { return ThemeIndexOf(view); }
    // What a click on the item of the open menu reaches: a point of the menu or of the
    // boundary shapes' grid in it, and whether the item is enabled.
    struct MenuTarget {
        // Null stands for an item that was not found, which ChooseOnToolbar keeps apart from one
        // that was found but is disabled.
        QWidget* widget = nullptr;
        // In the coordinates of the widget beside it, as QTest::mouseClick expects.
        QPoint point;
        bool enabled = false;
    };
    // Finds where to click for a title in the menu that is open at the moment. A button with
    // boundary shapes is answered from their grid alone; any other button from the visible actions
    // of its menu.
    MenuTarget TargetIn(RVToolbarItem& button, const QString& title) const
    {
        QMenu* menu = button.itemMenu();
        // The shapes are cells of a list view and not actions of the menu. The click therefore
        // goes to the view's viewport, which receives the mouse events of an item view.
        if (QListView* grid =
                button.boundaryList() != nullptr ? button.boundaryList()->shapesView()->collectionView() : nullptr) {
            const QStringList keys = RVBoundaryListView::shapeKeys();
            // The row number in the grid is taken to be the position of the key in shapeKeys(), so
            // the two must keep the same order. The keys are compared by the text they stand for
            // on the screen.
            for (int row = 0; row < keys.size(); ++row)
                if (RVLocalAxonResString(keys[row]) == title)
                    return {grid->viewport(), grid->visualRect(grid->model()->index(row, 0)).center(),
                            grid->isEnabled()};
            return {};
        }
        const QList<QAction*> items = menu->actions();
        for (qsizetype i = 0; i < items.size(); ++i) {
            // The sets follow a first action that is not one of them, so set k stands at position
            // k + 1. With 5 actions there are 4 sets: from set 1 the next is at (1 + 1) % 4 + 1 =
            // 3, and from the last, set 3, it is at 4 % 4 + 1 = 1, back at the first set. Position
            // 0 is never picked. The menu must hold at least one set, or the division would be by
            // zero.
            const bool another = button.label()->text() == kThemeColour && title == kAnotherSet &&
                                 i == (ThemeIndex() + 1) % (items.size() - 1) + 1;
            if (items[i]->isVisible() && (another || Plain(items[i]->text()) == title))
                return {menu, menu->actionGeometry(items[i]).center(), items[i]->isEnabled()};
        }
        return {};
    }
    // Chooses the button or its item; false when it is disabled or not found.
    bool ChooseOnToolbar(const QString& itemPath) const
    {
        // Two parts name a plain button and three an item in a button's menu:
        // "Toolbar/Topic/Subtopic" gives the button "Topic" and the item "Subtopic". The first
        // part only tells these paths from those of the menus.
        const QStringList parts = itemPath.split(QLatin1Char('/'));
        RVToolbarItem* button = parts.size() >= 2 ? Button(parts[1]) : nullptr;
        // Recorded as a failure besides returning false. A row that expects a disabled item takes
        // false for success, and would otherwise pass on a button that does not exist.
        if (button == nullptr) {
            ADD_FAILURE() << itemPath.toStdString() << " is no button of the toolbar";
            return false;
        }
        // Comes before the enabled state is read, so that the answer fits the present selection
        // and not an earlier one.
        Bar()->validateVisibleItems();
        if (!button->view()->isEnabled())
            return false;
        // A button without a menu is done with one click. The wait for the drawing lets the row's
        // check begin on a settled map.
        if (parts.size() == 2) {
            QTest::mouseClick(button->view(), Qt::LeftButton);
            DrawingStops(view);
            return true;
        }
        // The menu runs its own loop while it is open: the item is clicked from within it.
        bool reached = false;
        // The timer's function writes into these two by reference. That works because the timer is
        // declared after them in the same function, so it is gone before they are.
        bool enabled = false;
        QTimer inMenu;
        QObject::connect(&inMenu, &QTimer::timeout, [&] {
            QMenu* menu = button->itemMenu();
            // The timer may fire before the menu has opened; it then does nothing and tries again
            // at the next tick, 20 milliseconds later.
            if (menu == nullptr || !menu->isVisible())
                return;
            // Stopped before the click, because the click may start a loop of its own, in which
            // another tick would come in and click a second time.
            inMenu.stop();
            // Worked out only now, with the menu open, since the places of its items are known
            // once it has been laid out.
            const MenuTarget target = TargetIn(*button, parts[2]);
            reached = target.widget != nullptr;
            enabled = target.enabled;
            if (reached && enabled)
                QTest::mouseClick(target.widget, Qt::LeftButton, {}, target.point);
            // A missing or disabled item is not clicked and leaves the menu open. It has to be
            // closed here, or the press below would never return.
            if (menu->isVisible())
                menu->close();
        });
        // Started before the press, because the press does not come back until the menu is closed
        // again.
        inMenu.start(20);
        QTest::mousePress(button->view(), Qt::LeftButton);
        // Reached only after the menu has gone; it gives the button the release that belongs to
        // the press.
        QTest::mouseRelease(button->view(), Qt::LeftButton);
        inMenu.stop();
        // Fails for a title that is not in the menu even when the row expects a disabled item, so
        // such a row cannot pass on a misspelt path.
        EXPECT_TRUE(reached) << itemPath.toStdString() << " is in no open menu";
        DrawingStops(view);
        return reached && enabled;
    }
    // The toolbar's counterpart to RunRow. It has no separate way to read an item's state: a row
    // for a disabled item goes through the same attempt and expects it to be refused.
    void RunToolbarRow()
    {
        const Row& row = GetParam();
        SCOPED_TRACE(std::string(row.path) + " with " + row.situation);
        if (row.prepare)
            row.prepare(*this);
        if (HasFatalFailure() || HasFailure())
            return;
        const QString itemPath = QString::fromLatin1(row.path);
        if (row.disabledBecause != nullptr) {
            // False can also come from a disabled button, in which case its menu is not opened at
            // all.
            EXPECT_FALSE(ChooseOnToolbar(itemPath)) << "disabled: " << row.disabledBecause;
            return;
        }
        ASSERT_TRUE(ChooseOnToolbar(itemPath)) << "the button or item is enabled";
        row.check(*this);
    }
};

TEST_P(ToolbarSweep, TheButtonDoesWhatItsTitleSays)
{
    RunToolbarRow();
}

// A part of a topic's box on the screen that an alignment item lines up.
using BoxPart = int (*)(const QRect& box);
// These small functions give the alignment rows one number each to compare, so that a row can name
// an edge, a centre or a size in its table entry. Each has the type BoxPart.
int LeftOf(const QRect& box)
{
    return box.left();
}
// Whole pixels: a box from 10 with a width of 20 ends at 29, and its centre comes out as 19, not
// 19.5. Two boxes on the same centre line can thus differ by one, which LinesUp allows for.
int CentreXOf(const QRect& box)
{
    return box.center().x();
}
// QRect counts the last pixel inside, so this is left + width - 1. The missing one cancels out, as
// only differences between two boxes are used. The same holds for BottomOf.
int RightOf(const QRect& box)
{
    return box.right();
}
int TopOf(const QRect& box)
{
    return box.top();
}
int CentreYOf(const QRect& box)
{
    return box.center().y();
}
int BottomOf(const QRect& box)
{
    return box.bottom();
}
int WidthOf(const QRect& box)
{
    return box.width();
}
int HeightOf(const QRect& box)
{
    return box.height();
}

// How far apart the part of Alder's box and of the other topic's is; -1 without both.
int Apart(Sweep& s, const wchar_t* other, BoxPart part)
{
    // Both boxes are read anew at each call, so a caller can poll this while the map moves. Left
    // edges at 120 and 100 give 20. The -1 cannot be mistaken for a distance, as those are never
    // negative.
    const std::optional<QRect> alder = ScreenBox(s.view, s.Topic(L"Alder"));
    const std::optional<QRect> box = ScreenBox(s.view, s.Topic(other));
    return alder && box ? std::abs(part(*alder) - part(*box)) : -1;
}
// The topic selected together with Alder, the parts the item lines up apart as yet.
std::function<void(Sweep&)> SelectApart(const wchar_t* other, std::vector<BoxPart> parts)
{
    return [other, parts](Sweep& s) {
        ASSERT_TRUE(s.Select(L"Alder"));
        // Adds the other topic to the selection; the count of two asserted below shows that Alder
        // stayed in it. An empty title stands for the topic InsertATopic has just added.
        ASSERT_TRUE(s.Marker()->_GetRange()->_SelectNeuron(false, s.Topic(other)));
        PlvWaitQueuedCalls();
        ASSERT_EQ(s.SelectionCount(), 2u);
        // More than 1 is the exact opposite of what LinesUp accepts, so a row cannot pass on
        // topics that were in line from the start. A missing topic gives -1 and fails here as
        // well. The Distribute Spacing row passes no parts and needs only the selection.
        for (BoxPart part : parts)
            ASSERT_GT(Apart(s, other, part), 1) << "not lined up before";
    };
}
// The parts of the two topics' boxes come to be the same.
std::function<void(Sweep&)> LinesUp(const wchar_t* other, std::vector<BoxPart> parts)
{
    return [other, parts](Sweep& s) {
        // Each part is waited for in turn, so "Width and Height" must satisfy both. One pixel is
        // allowed for rounding, and the lower bound keeps the -1 of a missing topic from counting
        // as lined up.
        for (BoxPart part : parts)
            EXPECT_TRUE(QTest::qWaitFor([&] {
                const int apart = Apart(s, other, part);
                return apart >= 0 && apart <= 1;
            })) << "lined up: "
                << Apart(s, other, part) << " apart";
    };
}
std::function<void(Sweep&)> TakesAnotherThemeSet()
{
    return [](Sweep& s) {
        // Compared with the set noted when the shared map was opened. It is enough that the set is
        // a different one; which of them TargetIn picked does not matter here.
        EXPECT_TRUE(QTest::qWaitFor([&] { return ThemeIndexOf(s.view) != Shared().openedTheme; }, kPatienceMillis))
            << "the map's set " << ThemeIndexOf(s.view);
        EXPECT_TRUE(QTest::qWaitFor([&] { return s.Document()->isDocumentEdited(); }, kPatienceMillis));
    };
}

// The toolbar's table, built like the one in MakeRows and under the same rule that nothing of the
// running application may be touched outside the lambdas. The alignment, boundary, growth and
// relationship rows are added in loops after the fixed ones.
std::vector<Row> MakeToolbarRows()
{
    std::vector<Row> rows = {
        {"Toolbar/Topic/Topic", "Alder selected", nullptr,
         TreeBecomes({L"Wood>Alder", L"Wood>", L"Wood>Birch", L"Birch>Cone"})},
        {"Toolbar/Topic/Subtopic", "Alder selected", nullptr,
         TreeBecomes({L"Wood>Alder", L"Alder>", L"Wood>Birch", L"Birch>Cone"})},
        {"Toolbar/Topic/Topic Before", "Alder selected", nullptr,
         TreeBecomes({L"Wood>", L"Wood>Alder", L"Wood>Birch", L"Birch>Cone"})},
        {"Toolbar/Topic/Parent Topic", "Alder selected", nullptr,
         TreeBecomes({L"Wood>", L">Alder", L"Wood>Birch", L"Birch>Cone"})},
        {"Toolbar/Topic/Floating Topic", "Alder selected", nullptr, PlacesAFloatingTopic()},
        {"Toolbar/Topic/Callout", "Alder selected", nullptr,
         [](Sweep& s) { EXPECT_TRUE(QTest::qWaitFor([&] { return s.KindCount(L"Alder", 2) == 1; })); }},
        {"Toolbar/Subtopic", "Alder selected", nullptr,
         TreeBecomes({L"Wood>Alder", L"Alder>", L"Wood>Birch", L"Birch>Cone"})},
        {"Toolbar/Select/Select All", "Alder selected", nullptr, SelectionCountBecomes(4)},
        {"Toolbar/Select/Select Siblings", "Alder selected", nullptr, SelectionCountBecomes(2)},
        {"Toolbar/Select/Select Descendants", "Birch selected", SelectFirst(L"Birch"),
         [](Sweep& s) {
             EXPECT_TRUE(QTest::qWaitFor([&] { return Selected(s.view) == std::vector<std::wstring>{L"Cone"}; }));
         }},
        {"Toolbar/Select/Select Same Level", "Alder selected", nullptr, SelectionCountBecomes(2)},
        {"Toolbar/Select/Invert Selection", "Alder selected", nullptr, SelectionCountBecomes(3)},
        {"Toolbar/Detail/Collapse Map", "Alder selected", nullptr, CollapsedBecomes(L"Birch", true)},
        {"Toolbar/Detail/Expand All", "Birch collapsed", Then(Collapse(L"Birch"), SelectFirst(L"Alder")),
         CollapsedBecomes(L"Birch", false)},
        {"Toolbar/Detail/Collapse Topic", "Birch selected", SelectFirst(L"Birch"), CollapsedBecomes(L"Birch", true)},
        {"Toolbar/Detail/Expand One Level", "Birch collapsed and selected", Collapse(L"Birch"),
         CollapsedBecomes(L"Birch", false)},
        {"Toolbar/Theme Colour/another set", "the map's own set", nullptr, TakesAnotherThemeSet()},
        {"Toolbar/Note...", "Alder selected", nullptr, OpensPopUp("RVSomaPopNote")},
        {"Toolbar/Hyperlink...", "Alder selected", nullptr, OpensPopUp("RVSomaPopHyperlink")},
        {"Toolbar/Attachments...", "a file chosen to attach",
         [](Sweep& s) {
             // The same situation as in the menu rows for attachments, with the file written again
             // for this case.
             const QString file = s.world.PathOf(QStringLiteral("notes.txt"));
             ASSERT_TRUE(WriteText(file, "notes"));
             s.world.dialogs.pathLists = {{file}};
         },
         Then(AlderGets(PLVCTRLID_ATTACHMENT), OpensPopUp("RVSomaPopAttach"))},
        {"Toolbar/Align Topics/Left", "Alder alone selected", nullptr, nullptr, "one topic has none to line up with"},
        {"Toolbar/Align Topics/Distribute Spacing", "Alder and Wood selected", SelectApart(L"Wood", {}), nullptr,
         "two topics have no spacing between others to share"},
    };
    // Each alignment on two topics that differ in what it lines up: a new topic stands
    // below Alder, and a bigger font makes Wood taller.
    const std::function<void(Sweep&)> biggerWood = [](Sweep& s) {
        ASSERT_TRUE(s.Select(L"Wood"));
        // Several steps, so that the heights end up more than a pixel apart, as SelectApart
        // demands. Wood is left as the only topic selected, and SelectApart puts that right
        // afterwards.
        for (int step = 0; step < 4; ++step)
            s.RunCommand(PLVAXON_FONT_SIZE_BIGGER);
    };
    // What differs between the alignment rows; the loop below makes the prepare step and the check
    // of each from it.
    struct Alignment {
        const char* path;
        const char* situation;
        // A step that makes the two topics differ, or null where Alder and Wood already do.
        std::function<void(Sweep&)> first;
        const wchar_t* other;
        // Used twice, to assert before the choice that the parts are apart and to expect after it
        // that they are in line.
        std::vector<BoxPart> parts;
    };
    const Alignment alignments[] = {
        {"Toolbar/Align Topics/Left", "Alder and Wood selected", nullptr, L"Wood", {LeftOf}},
        {"Toolbar/Align Topics/Center", "Alder and Wood selected", nullptr, L"Wood", {CentreXOf}},
        {"Toolbar/Align Topics/Right", "Alder and Wood selected", nullptr, L"Wood", {RightOf}},
        {"Toolbar/Align Topics/Top", "Alder and a new topic selected", InsertATopic(), L"", {TopOf}},
        {"Toolbar/Align Topics/Middle", "Alder and a new topic selected", InsertATopic(), L"", {CentreYOf}},
        {"Toolbar/Align Topics/Bottom", "Alder and a new topic selected", InsertATopic(), L"", {BottomOf}},
        {"Toolbar/Align Topics/Width", "Alder and Wood selected", nullptr, L"Wood", {WidthOf}},
        {"Toolbar/Align Topics/Height", "Alder and a taller Wood selected", biggerWood, L"Wood", {HeightOf}},
        {"Toolbar/Align Topics/Width and Height",
         "Alder and a taller Wood selected",
         biggerWood,
         L"Wood",
         {WidthOf, HeightOf}},
    };
    for (const Alignment& alignment : alignments) {
        // Selecting comes last in the prepare step, because the first step works on a selection of
        // its own: InsertATopic needs Alder alone, and the bigger font needs Wood. If that first
        // step fails fatally, Then leaves the selecting out.
        std::function<void(Sweep&)> select = SelectApart(alignment.other, alignment.parts);
        rows.push_back({alignment.path, alignment.situation, alignment.first ? Then(alignment.first, select) : select,
                        LinesUp(alignment.other, alignment.parts)});
    }
    // Holds the generated paths for the toolbar's rows, apart from the deque of the same name in
    // MakeRows, and is static for the same reason: the rows keep pointers into it.
    static std::deque<std::string> names;
    // The fifteen shapes of the menu's boundary rows and four summary shapes, which are found in
    // the grid and not among the menu's actions. All of them are counted at Alder as boundaries.
    for (const char* shape :
         {"Trumpet and Straight", "Trumpet and Zigzag", "Trumpet and Scallops", "Trumpet and Waves",
          "Trumpet and Curved", "Polygon and Straight", "Polygon and Zigzag", "Polygon and Scallops",
          "Polygon and Waves", "Polygon and Curved", "Rectangle and Straight", "Rectangle and Zigzag",
          "Rectangle and Scallops", "Rectangle and Waves", "Rectangle and Curved", "Boundary Summary Elbow",
          "Boundary Summary Sheared Elbow", "Boundary Summary Arc", "Boundary Summary Curve"}) {
        names.push_back(std::string("Toolbar/Boundary/") + shape);
        rows.push_back({names.back().c_str(), "Alder selected", nullptr, AlderGets(PLVCTRLID_BOUNDARY)});
    }
    for (const char* direction : {"Automatic", "Map", "Map Right", "Map Left", "Tree Right", "Tree Left", "Class Right",
                                  "Class Left", "Org Chart Down", "Org Chart Up", "Org Chart Split"}) {
        names.push_back(std::string("Toolbar/Growth Direction/") + direction);
        const char* toolbarPath = names.back().c_str();
        // Each direction takes two strings: the toolbar path that is clicked, and the path of the
        // matching item in the Format menu, where the check mark is read. The first pointer stays
        // valid while the second string is added, as the deque does not move its elements.
        names.push_back(std::string("Format/Growth Direction/") + direction);
        rows.push_back({toolbarPath, "Alder selected", nullptr, BecomesChecked(names.back().c_str())});
    }
    // As on the empty map's menu, the choice only starts the drawing, and DrawsARelationship
    // finishes it with its two clicks.
    for (const char* line : {"Bezier", "Straight", "Curved", "Angled"}) {
        names.push_back(std::string("Toolbar/Relationship/Relationship Insert ") + line);
        rows.push_back({names.back().c_str(), "Alder selected", nullptr, DrawsARelationship()});
    }
    return rows;
}

// Kept after the first call like Rows(), and read both by the sweep and by ToolbarCoverage.
const std::vector<Row>& ToolbarRows()
{
    static const std::vector<Row> rows = MakeToolbarRows();
    return rows;
}

// The names follow the same rule as for the menus: "Toolbar/Subtopic" with "Alder selected"
// becomes "Toolbar_Subtopic_with_Alderselected".
INSTANTIATE_TEST_SUITE_P(Buttons, ToolbarSweep, testing::ValuesIn(ToolbarRows()), RowName);

// Reads the buttons and their menus without opening or clicking them, and compares the paths it
// puts together with the toolbar's table in both directions.
class ToolbarCoverage : public MenuSweepBase {};

// Every button of a new window's toolbar and every item of its menus, with Alder
// selected, has a row, and every row names a button or an item.
TEST_F(ToolbarCoverage, EveryButtonAndItemHasARowAndEveryRowAButton)
{
    std::set<QString> rowPaths;
    for (const Row& row : ToolbarRows())
        rowPaths.insert(QString::fromLatin1(row.path));
    std::set<QString> reached;
    // Unlike the coverage of the menus, this does not ask whether a button or an item is enabled:
    // a disabled one needs a row as well.
    for (RVToolbarItem* button : BarOf(view)->toolbarItems()) {
        const QString name = QStringLiteral("Toolbar/") + button->label()->text();
        QStringList items;
        // Asked before the menu, in the same order as in TargetIn, so the shapes are listed and
        // not the actions of the menu around them.
        if (button->boundaryList() != nullptr) {
            for (const QString& key : RVBoundaryListView::shapeKeys())
                items.append(RVLocalAxonResString(key));
        } else if (QMenu* menu = button->itemMenu()) {
            // All actions of the theme button get the one path of kAnotherSet, which the set below
            // holds once, so a single row covers the whole menu however many sets it lists.
            for (QAction* action : menu->actions())
                if (action->isVisible() && !action->isSeparator())
                    items.append(button->label()->text() == kThemeColour ? kAnotherSet : Plain(action->text()));
        } else {
            // Only a button with neither shapes nor a menu counts by its bare name. For a button
            // with a menu a row like "Toolbar/Topic" would be reported as being on no button.
            reached.insert(name);
        }
        // Without this a button whose menu came out empty would add no path at all and go
        // unnoticed by the comparison below.
        EXPECT_TRUE(button->itemMenu() == nullptr || !items.isEmpty()) << name.toStdString() << " opens an empty menu";
        for (const QString& item : items)
            reached.insert(name + QLatin1Char('/') + item);
    }
    for (const QString& reachedPath : reached)
        EXPECT_TRUE(rowPaths.count(reachedPath) == 1) << reachedPath.toStdString() << " has no row";
    // Catches a row left over from a button or item that was renamed or taken away.
    for (const QString& rowPath : rowPaths)
        EXPECT_TRUE(reached.count(rowPath) == 1) << rowPath.toStdString() << " is on no button";
}

}  // namespace
