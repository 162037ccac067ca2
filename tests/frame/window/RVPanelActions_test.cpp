// What a window does with the panels' choices, over the recording portal: the font and
// the colour go to the selection, the texture to the map, and the document-information
// sheet applies only on OK; and the same commands reaching a real map window's engine.
#include "frame/window/RVPanelActions.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QFont>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <map>
#include <set>

#include "engine/shell/host/PlvFastCall.h"
#include "frame/command/RVAxonTable.h"
#include "frame/command/RVAxonTableRows.h"
#include "frame/panels/RVColorWellHandle.h"
#include "frame/properties/topic/RVCharFormat.h"
#include "frame/window/RVColorWells.h"
#include "frame/window/RVDocumentInfoSheet.h"
#include "tests/app/support/RecordingPortal.h"
#include "tests/frame/support/MapWindowTest.h"
#include "tests/support/qt/PlvWaitUntil.h"

namespace {

using Kind = RecordingPortal::Kind;

// A well that stays active whatever it is told. Once it is in the wells, a colour from the panel
// has a well to go to instead of the selection.
class ActiveWell final : public RVColorWellHandle {
public:
    bool isActive() const override { return true; }
    void deactivate() override {}
};

class RVPanelActionsTest : public testing::Test {
protected:
    // Gives the portal its answers. Both hooks read the fixture's fields when they are called, so
    // a test can change modes or refused at any time. They are set in the constructor's body, when
    // all the fields they read already exist.
    RVPanelActionsTest()
    {
        portal.initializing = [this](uint64_t axonID, CKwzParameterSet& out) {
            // The document information is filled in even when 53377 is refused, so in that case
            // only the returned code tells the caller that the read failed.
            if (axonID == 53377) {
                out = KwzCreateParameterSet(0);
                out.SetString(0x4000, L"Plans");
            } else if (refused.count(axonID) == 0) {
                out = KwzCreateParameterSet(0);
            }
            return refused.count(axonID) != 0 ? int64_t{0x80004005} : int64_t{0};
        };
        // Answers the question about the modes by writing the fixture's value through the caller's
        // pointer. For other calls this hook leaves the caller's memory as it was.
        portal.filling = [this](uint64_t id, uint64_t, void* pointer) {
            if (id == PLVFAST_MODES)
                *static_cast<PLVMODES*>(pointer) = modes;
        };
    }

    // The commands applied since the calls were last cleared, in order. Reads are recorded under
    // another kind, so an empty list means nothing was written, even if a set was opened.
    std::vector<uint64_t> Applied() const
    {
        std::vector<uint64_t> ids;
        for (const auto& call : portal.CallsOf(Kind::ParamApply))
            ids.push_back(call.id);
        return ids;
    }

    RecordingPortal portal;
    RVAxonTable table{[] { return uint64_t{7}; }};
    RVColorWells wells;
    QWidget window;
    // Built from the table, the wells and the window, so it has to stay declared below them:
    // members are built in this order and destroyed in reverse.
    RVPanelActions actions{table, wells, &window};
    PLVMODES modes{};
    std::set<uint64_t> refused;
};

// A font picked in the panel stands for the topics' own fonts in all it leaves as the
// panel showed it: writing it whole gave topics of several families, sizes or faces the
// family and size of the one font the panel could show.
TEST_F(RVPanelActionsTest, AFontChangeAppliesOnlyWhatThePersonChanged)
{
    const QFont shown(QStringLiteral("DejaVu Serif"), 12);
    // Changes a copy of the shown font, so a case differs from it just in what its lambda touches.
    const auto with = [&shown](const std::function<void(QFont&)>& change) {
        QFont font = shown;
        change(font);
        return font;
    };
    constexpr uint32_t kHeight = 0x403F, kName = 0x4000, kFaceName = 0x4001, kNameSet = 0x4007, kFaceNameSet = 0x4008,
                       kBold = 0x402A, kItalic = 0x402B;
    const struct {
        const char* name;
        QFont chosen;
        // The items the format must hold, with their values; any other item checked below must be
        // absent. Heights are in hundredths of a point, so 12.5 gives 1250. The zeros for the two
        // names are never compared, because those items are checked as strings.
        std::map<uint32_t, uint32_t> written;
    } cases[] = {
        {"a size", with([](QFont& f) { f.setPointSizeF(12.5); }), {{kHeight, 1250}}},
        {"a family",
         with([](QFont& f) { f.setFamily(QStringLiteral("Liberation Sans")); }),
         {{kName, 0}, {kFaceName, 0}, {kNameSet, 1}, {kFaceNameSet, 1}}},
        {"bold", with([](QFont& f) { f.setBold(true); }), {{kBold, 1}}},
        {"italic", with([](QFont& f) { f.setItalic(true); }), {{kItalic, 1}}},
        {"a size and a face",
         with([](QFont& f) {
             f.setPointSize(30);
             f.setBold(true);
             f.setItalic(true);
         }),
         {{kHeight, 3000}, {kBold, 1}, {kItalic, 1}}},
    };
    for (const auto& c : cases) {
        EXPECT_TRUE(actions.changeFont(c.chosen, RVCharFormat::changedParts(c.chosen, shown))) << c.name;
        ASSERT_EQ(Applied(), std::vector<uint64_t>{RVPanelActions::kCharFormatAxon}) << c.name;
        const CKwzParameterSet& format = portal.appliedSets.back();
        for (const uint32_t item : {kHeight, kName, kFaceName, kNameSet, kFaceNameSet, kBold, kItalic}) {
            const auto written = c.written.find(item);
            // Checks presence in both directions. For "a size" 0x403F must exist and the other six
            // must not, since an extra item would overwrite what the topics have of their own.
            EXPECT_EQ(format.ItemExist(item), written != c.written.end()) << c.name << ": item " << item;
            if (written == c.written.end() || !format.ItemExist(item))
                continue;
            if (item == kName || item == kFaceName) {
                EXPECT_EQ(QString::fromWCharArray(format.GetString(item)), QStringLiteral("Liberation Sans")) << c.name;
            } else {
                EXPECT_EQ(format.GetInt(item), written->second) << c.name << ": item " << item;
            }
        }
        // Without this the next case would find two applied commands where it expects exactly one.
        portal.calls.clear();
        portal.appliedSets.clear();
    }

    // QFont counts a weight as bold only above Medium, so this font differs from the shown one
    // while its bold flag does not. The change still succeeds, with nothing to apply.
    const QFont medium = with([](QFont& f) { f.setWeight(QFont::Medium); });
    EXPECT_TRUE(actions.changeFont(medium, RVCharFormat::changedParts(medium, shown)));
    EXPECT_TRUE(Applied().empty()) << "a weight that is still not bold changes nothing the format holds";
    refused.insert(RVPanelActions::kCharFormatAxon);
    // Size is named outright, so there is something to write and only the refused read can stop
    // it.
    EXPECT_FALSE(actions.changeFont(shown, RVCharFormat::FontPart::Size));
    EXPECT_TRUE(Applied().empty()) << "a refused read applies nothing";
}

TEST_F(RVPanelActionsTest, TheColourGoesToWhatIsSelected)
{
    // An axonID of 0 means that no command may be applied. colourSet is the item of the applied
    // set under which the colour is looked for.
    struct Case {
        const char* name;
        PLVMODES modes;
        int64_t modesAnswer;
        uint64_t axonID;
        uint32_t colourSet;
    };
    const Case cases[] = {
        {"a boundary's line", {1, 0x17}, 0, 34251, 0x7000},
        {"a relationship", {1, 9}, 0, 34250, 0x7000},
        {"nothing selected: the map", {0, 0}, 0, 32773, 0x7001},
        {"topics: their fill", {1, 1}, 0, 40552, 0x7001},
        {"anything else: nowhere", {3, 2}, 0, 0, 0},
        {"no answer: nowhere", {1, 1}, 0x80004005, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        portal.calls.clear();
        modes = c.modes;
        // Set before the colour changes, because the modes are asked for during that call.
        portal.fastAnswers[PLVFAST_MODES] = c.modesAnswer;
        actions.changeRvcolor(RVColor(0xFF102030, 0, RVColor::kSolid, 7), false);
        if (c.axonID == 0) {
            EXPECT_TRUE(portal.CallsOf(Kind::ParamApply).empty());
            continue;
        }
        ASSERT_EQ(Applied(), std::vector<uint64_t>{c.axonID});
        EXPECT_EQ(portal.CallsOf(Kind::ParamInitialize).back().id, c.axonID) << "the set is read first";
        CKwzParameterSet holder;
        ASSERT_TRUE(portal.appliedSets.back().GetItemSet(c.colourSet, holder));
        // For 0x7001 the set just fetched is already the colour. For 0x7000 it is the line, and
        // the colour is one level deeper: 0x7000, again 0x7000, then the value at 0x7001.
        CKwzParameterSet colour = holder;
        if (c.colourSet == 0x7000) {
            ASSERT_TRUE(holder.GetItemSet(0x7000, colour)) << "a line's colour lives inside the line";
        }
        EXPECT_EQ(colour.GetUInt64(0x7001), 0xFF102030u);
    }

    // These modes sent the colour to the topics' fill above, so silence now comes from the flag in
    // the first call and from the active well in the second. The check is on all calls, so not
    // even a read may happen.
    portal.calls.clear();
    modes = {1, 1};
    portal.fastAnswers[PLVFAST_MODES] = 0;
    actions.changeRvcolor(RVColor(0xFF000001, 0, RVColor::kSolid, 7), true);
    ActiveWell well;
    wells.addColorWell(well);
    actions.changeRvcolor(RVColor(0xFF000001, 0, RVColor::kSolid, 7), false);
    EXPECT_TRUE(portal.calls.empty()) << "a well that follows the panel takes the colour itself";
}

TEST_F(RVPanelActionsTest, TheTextureChoiceMakesThePictureTheBackground)
{
    QTemporaryDir folder;
    const QString picture = folder.filePath(QStringLiteral("paper.png"));
    // Opening for writing creates an empty file, which the temporary QFile closes at once, so the
    // dialog has a real file to select.
    ASSERT_TRUE(QFile(picture).open(QIODevice::WriteOnly));
    // Queued before the choice is made, because the dialog runs inside backgroundFill: the timer
    // fires in the dialog's own event loop and closes it. Queued afterwards, it would come too
    // late.
    QTimer::singleShot(0, [&picture] {
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (auto* dialog = qobject_cast<QFileDialog*>(widget); dialog && dialog->isVisible()) {
                EXPECT_TRUE(dialog->nameFilters().join(' ').contains(QStringLiteral("*.tiff")));
                dialog->selectFile(picture);
                // QFileDialog makes accept protected while QDialog has it public, hence the cast.
                // The call is virtual, so the file dialog's own version still runs.
                static_cast<QDialog*>(dialog)->accept();
            }
    });
    actions.backgroundFill(RVAxonTableRows::kFillTexture);
    ASSERT_EQ(Applied(), std::vector<uint64_t>{32773});
    CKwzParameterSet fill;
    ASSERT_TRUE(portal.appliedSets.back().GetItemSet(0x7001, fill));
    EXPECT_EQ(fill.GetUInt(0x7000), 3u);

    // The calls are not cleared, so a count still at 1 means that neither of these choices applied
    // anything.
    actions.backgroundFill(RVAxonTableRows::kFillNone);
    actions.backgroundFill(33024);
    EXPECT_EQ(Applied().size(), 1u);
}

// Cancels first and then confirms, without clearing the calls between. The single 53377 at the end
// therefore belongs to the confirmed round and shows that the cancelled one sent nothing.
TEST_F(RVPanelActionsTest, TheDocumentInformationAppliesOnlyOnOK)
{
    QString sent;
    for (const bool ok : {false, true}) {
        SCOPED_TRACE(ok);
        actions.orderFrontDocinfoPanel();
        RVDocumentInfoSheet* sheet = actions.documentInfoSheet();
        ASSERT_NE(sheet, nullptr);
        EXPECT_EQ(static_cast<QLineEdit*>(sheet->field("ID_RV_SUMMARY_TITLE"))->text(), QStringLiteral("Plans"));
        QTest::keyClicks(sheet->field("ID_RV_SUMMARY_AUTHOR"), QStringLiteral("Ada"));
        // The typing adds to whatever the field already holds, so the expected text is read back
        // from the field, and only its ending is known in advance. After the loop this is the text
        // of the confirmed round.
        sent = static_cast<QLineEdit*>(sheet->field("ID_RV_SUMMARY_AUTHOR"))->text();
        ok ? sheet->accept() : sheet->reject();
        // Carries out the closed sheet's pending deletion now, as no event loop runs here to do it
        // before the next check.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(actions.documentInfoSheet(), nullptr);
    }
    ASSERT_EQ(Applied(), std::vector<uint64_t>{53377});
    EXPECT_EQ(QString::fromWCharArray(portal.appliedSets.back().GetString(0x4002)), sent);
    EXPECT_TRUE(sent.endsWith(QStringLiteral("Ada")));

    // The hook still fills in the title for a refused 53377, so a missing sheet shows that the
    // returned code was heeded.
    refused.insert(53377);
    actions.orderFrontDocinfoPanel();
    EXPECT_EQ(actions.documentInfoSheet(), nullptr) << "a refused read shows no sheet";
}

// The same commands on a real map window's engine: the colour reaches the selected
// topic's fill, the font its characters, and the document information the book.
class RVPanelActionsEngineTest : public MapWindowTest {
protected:
    // The set the engine fills for the command in the window.
    CKwzParameterSet Read(uint64_t axon) const
    {
        CKwzParameterSet set;
        // A refused read gives an empty set, so callers check IsEmpty before they take items from
        // it.
        if (PlvFailed(PortalManager::openAxonOnInitialize(axon, view->windowID(), set)))
            return {};
        // Taken before the finalize call, which is handed the set itself. A successful open is
        // always paired with that call.
        CKwzParameterSet copy = set;
        PortalManager::openAxonOnFinalize(axon, view->windowID(), set);
        return copy;
    }
};

TEST_F(RVPanelActionsEngineTest, TheChoicesReachTheSelectedTopicAndTheBook)
{
    RVPanelActions& actions = view->frameController()->panelActions();
    // Selecting one topic decides where the colour goes: to the topic's fill, read back through
    // 40552, and not to the map.
    ASSERT_TRUE(SelectOnly(alder));
    actions.changeRvcolor(RVColor(0xFF102030, 0, RVColor::kSolid, 7), false);
    // Reads the fill from the engine again and again until the colour arrives. The wait's result
    // is not used, so the asserts after it decide the test.
    PlvWaitUntil([&] {
        CKwzParameterSet filled;
        const CKwzParameterSet read = Read(40552);
        return !read.IsEmpty() && read.GetItemSet(0x7001, filled) && filled.GetUInt64(0x7001) == 0xFF102030u;
    });
    // The window's refresh after the colour runs before the next choice.
    DrawingStops();
    const CKwzParameterSet shape = Read(40552);
    CKwzParameterSet fill;
    ASSERT_TRUE(!shape.IsEmpty() && shape.GetItemSet(0x7001, fill));
    EXPECT_EQ(fill.GetUInt64(0x7001), 0xFF102030u);

    QFont font(QApplication::font().family());
    font.setPointSizeF(12.5);
    // Only the size is named as changed, so the font's family, taken from the application, is not
    // part of the change. 12.5 points read back as 1250.
    EXPECT_TRUE(actions.changeFont(font, RVCharFormat::FontPart::Size));
    const CKwzParameterSet format = Read(RVPanelActions::kCharFormatAxon);
    ASSERT_FALSE(format.IsEmpty());
    EXPECT_EQ(format.GetInt(0x403F), 1250);

    actions.orderFrontDocinfoPanel();
    RVDocumentInfoSheet* sheet = actions.documentInfoSheet();
    ASSERT_NE(sheet, nullptr);
    QTest::keyClicks(sheet->field("ID_RV_SUMMARY_AUTHOR"), QStringLiteral("Ada"));
    const QString sent = static_cast<QLineEdit*>(sheet->field("ID_RV_SUMMARY_AUTHOR"))->text();
    sheet->accept();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // A fresh read from the engine, made after the sheet is gone, so the author's name can't come
    // from the sheet's field.
    const CKwzParameterSet information = Read(53377);
    ASSERT_FALSE(information.IsEmpty());
    EXPECT_EQ(QString::fromWCharArray(information.GetString(0x4002)), sent);
    EXPECT_TRUE(sent.endsWith(QStringLiteral("Ada")));
}

}  // namespace
