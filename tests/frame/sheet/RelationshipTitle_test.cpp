// A relationship's title on a map window over the real engine: typed while the
// relationship is selected, or into the box that a double click on its line or on its
// title opens. The title is the relationship's first callout, drawn on the middle of its
// line; giving it is one undo step and it is saved with the map. No typed key reaches the
// topics the relationship joins. Drawing a relationship by two clicks ends with its
// prompt fading at once.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMenu>
#include <QMouseEvent>
#include <QTest>
#include <string>
#include <utility>

#include "app/application/RVSharedMenus.h"
#include "app/document/RVDocument.h"
#include "app/document/RVUndoManager.h"
#include "engine/layout/PlvRelationshipLayout.h"
#include "engine/model/nerve/CPlvRootNerve.h"
#include "engine/model/soma/CPlvSomaRelationship.h"
#include "engine/select/range/CPlvRange.h"
#include "engine/shell/FrameApiDispatcher.h"
#include "frame/command/RVAxonTable.h"
#include "frame/panels/STOverlayController.h"
#include "frame/sheet/RVTopicTextView.h"
#include "frame/window/RVFrameActions.h"
#include "frame/window/RVOnScreenMessages.h"
#include "params/axon/PlvAxonIDs.h"
#include "tests/app/support/SetTopicTitle.h"
#include "tests/frame/support/MapWindowTest.h"

namespace {

class RelationshipTitleTest : public MapWindowTest {
protected:
    void SetUp() override
    {
        MapWindowTest::SetUp();
        if (HasFatalFailure())
            return;
        document = view->frameController()->documentX();
        ASSERT_TRUE(Name(alder, L"Alder"));
        ASSERT_TRUE(Name(birch, L"Birch"));
        CKwzParameterSet set(KwzCreateParameterSet(PLVSET_RELATIONSHIP), false);
        set.SetGUID(PLVRELATIONSHIP_ITEM_END, birch->_GetInstUUID());
        ASSERT_TRUE(SelectOnly(alder));
        ASSERT_TRUE(marker->_InsertSoma(0, PLVCTRLID_RELATIONSHIP, set.GetInterface(), 0));
        relationship = dynamic_cast<CPlvSomaRelationship*>(alder->_GetSoma(PLVCTRLID_RELATIONSHIP));
        ASSERT_NE(relationship, nullptr);
        // The line is laid out and drawn over a few rounds of the formatting timer.
        ASSERT_TRUE(KeepsStill([&] { return std::pair(LineMiddle(), view->canvas()->drawnArea()); }));
        ASSERT_NE(LineMiddle(), QPoint(-1, -1));
    }

    // Gives the topic its title as the title editor does.
    bool Name(CPlvNeuron* topic, const wchar_t* title) const
    {
        CKwzParameterSet set(KwzCreateParameterSet(PLVSET_TEXT), false);
        set.SetString(RVTopicTextView::kTextItem, title);
        return SelectOnly(topic) &&
               !PlvFailed(PortalManager::openAxonOnApply(PLVAXON_TOPIC_REPLACE_TEXT, view->windowID(), set)) &&
               AppWorld::TopicTitle(topic) == title;
    }
    // The middle of the relationship's line on the canvas; (-1, -1) before its layout.
    QPoint LineMiddle() const
    {
        CKwzPoint middle;
        if (!_GetRelationshipMidPoint(relationship, 0, &middle))
            return {-1, -1};
        return ToCanvas(middle.x, middle.y);
    }
    CPlvNeuron* TitleTopic() const
    {
        int32_t cursor = 1;
        return relationship->GetNextCalloutNeuron(&cursor);
    }
    std::wstring Title() const
    {
        CPlvNeuron* title = TitleTopic();
        return title != nullptr ? AppWorld::TopicTitle(title) : L"(none)";
    }
    CPlvRange& Range() const { return *static_cast<CPlvRange*>(marker->_GetRange()); }
    void SelectRelationship() const
    {
        Range()._CancelSelection();
        ASSERT_TRUE(Range()._SelectRelationship(relationship));
    }
    // The pointer moved over the point with no button down, as the window system tells it.
    void Hover(QPoint at) const
    {
        QMouseEvent move(QEvent::MouseMove, at, view->canvas()->mapToGlobal(at), Qt::NoButton, Qt::NoButton,
                         Qt::NoModifier);
        QApplication::sendEvent(view->canvas(), &move);
    }
    // Press, release, press again (the double click) and release, as the window system
    // tells a double click; QTest's own sends the second press alone.
    void DoubleClick(QPoint at) const
    {
        Hover(at);
        QTest::mouseClick(view->canvas(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(view->canvas(), Qt::LeftButton, {}, at);
        QTest::mouseRelease(view->canvas(), Qt::LeftButton, {}, at);
    }
    // Waits for the title editor over the map; null when none opened.
    RVTopicTextView* Editor() const
    {
        if (!QTest::qWaitFor([&] { return view->isShowTextInputBox(); }, kPatienceMillis))
            return nullptr;
        return view->textInputView();
    }
    // The title topic's box on the canvas, once the title is laid out and keeps still.
    QRect TitleBox() const
    {
        QRect box;
        EXPECT_TRUE(KeepsStill([&] {
            CPlvNeuron* title = TitleTopic();
            CKwzRect bound;
            if (title == nullptr || !title->_IsValidateMappingData(0))
                return box = QRect();
            title->_GetNeuronBoundRect(&bound, 0);
            const CKwzPoint at = title->_GetOffset(0);
            return box = QRect(ToCanvas(at.x + bound.left, at.y + bound.top),
                               ToCanvas(at.x + bound.right, at.y + bound.bottom));
        }));
        return box;
    }

    RVDocument* document = nullptr;
    CPlvSomaRelationship* relationship = nullptr;
};

TEST_F(RelationshipTitleTest, KeysTypedOnASelectedRelationshipTitleItOnItsLine)
{
    SelectRelationship();

    QTest::keyClicks(view, "crew");
    RVTopicTextView* editor = Editor();
    ASSERT_NE(editor, nullptr) << "the keys opened the title's box";
    ASSERT_TRUE(QTest::qWaitFor([&] { return editor->toPlainText() == "crew"; }, kPatienceMillis));
    QTest::keyClick(editor, Qt::Key_Return);

    EXPECT_EQ(Title(), L"crew");
    EXPECT_EQ(AppWorld::TopicTitle(alder), L"Alder") << "the keys stay off the topic the line starts from";
    EXPECT_EQ(relationship->GetCalloutCount(), 1);
    EXPECT_TRUE(TitleBox().contains(LineMiddle())) << "the title is drawn on its line";
    EXPECT_EQ(marker->_GetRange()->_GetSelectionMode() & 0xF, PLV_SELKIND_RELATIONSHIP)
        << "the relationship stays selected";

    // More keys on it rewrite the same title.
    QTest::keyClicks(view, "team");
    editor = Editor();
    ASSERT_NE(editor, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return editor->toPlainText() == "team"; }, kPatienceMillis));
    QTest::keyClick(editor, Qt::Key_Return);
    EXPECT_EQ(Title(), L"team");
    EXPECT_EQ(relationship->GetCalloutCount(), 1);

    // Each title given is one step.
    RVUndoManager* undo = document->undoManager();
    ASSERT_NE(undo, nullptr);
    undo->undo();
    EXPECT_EQ(Title(), L"crew");
    undo->undo();
    EXPECT_EQ(relationship->GetCalloutCount(), 0);
    EXPECT_EQ(alder->_GetSoma(PLVCTRLID_RELATIONSHIP), relationship) << "the relationship's own step is the one before";
    EXPECT_EQ(AppWorld::TopicTitle(alder), L"Alder");
}

TEST_F(RelationshipTitleTest, ADoubleClickOnTheLineOrOnTheTitleOpensTheTitle)
{
    DoubleClick(LineMiddle());
    RVTopicTextView* editor = Editor();
    ASSERT_NE(editor, nullptr) << "a double click on the line opened the title's box";
    EXPECT_TRUE(editor->toPlainText().isEmpty()) << "a line without a title";
    EXPECT_TRUE(editor->geometry().contains(LineMiddle())) << "the box lies on the line";
    QTest::keyClicks(editor, "crew");
    QTest::keyClick(editor, Qt::Key_Return);
    ASSERT_EQ(Title(), L"crew");

    const QPoint title = TitleBox().center();
    QTest::mouseClick(view->canvas(), Qt::LeftButton, {}, QPoint(5, 5));
    DoubleClick(title);
    editor = Editor();
    ASSERT_NE(editor, nullptr) << "a double click on the title opened it";
    EXPECT_EQ(editor->toPlainText(), "crew");
    QTest::keyClicks(editor, "team");
    QTest::keyClick(editor, Qt::Key_Return);
    EXPECT_EQ(Title(), L"team");
    EXPECT_EQ(relationship->GetCalloutCount(), 1);
    EXPECT_EQ(AppWorld::TopicTitle(alder), L"Alder");
    EXPECT_EQ(AppWorld::TopicTitle(birch), L"Birch");
}

TEST_F(RelationshipTitleTest, AnEditLeftWithoutTextGivesNoTitle)
{
    SelectRelationship();
    struct Ending {
        const char* name;
        const char* typed;
        Qt::Key key;
    };
    for (const Ending& ending :
         {Ending{"Escape", "c", Qt::Key_Escape}, Ending{"Return on nothing", "", Qt::Key_Return}}) {
        SCOPED_TRACE(ending.name);
        view->frameController()->frameActions().onTopicEdit();
        RVTopicTextView* editor = Editor();
        ASSERT_NE(editor, nullptr);
        QTest::keyClicks(editor, ending.typed);
        QTest::keyClick(editor, ending.key);
        EXPECT_EQ(relationship->GetCalloutCount(), 0);
        EXPECT_EQ(AppWorld::TopicTitle(alder), L"Alder");
    }
    // Nothing was recorded: the last step is still the relationship's own.
    document->undoManager()->undo();
    EXPECT_EQ(alder->_GetSoma(PLVCTRLID_RELATIONSHIP), nullptr);
}

TEST_F(RelationshipTitleTest, TheTitleIsSavedWithTheMap)
{
    SelectRelationship();
    QTest::keyClicks(view, "crew");
    RVTopicTextView* editor = Editor();
    ASSERT_NE(editor, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return editor->toPlainText() == "crew"; }, kPatienceMillis));
    QTest::keyClick(editor, Qt::Key_Return);
    ASSERT_EQ(Title(), L"crew");

    QString error;
    const QString path = world.PathOf(QStringLiteral("crew.qdm"));
    ASSERT_TRUE(document->saveDocumentAsEx(path, error)) << error.toStdString();
    document->close();
    QCoreApplication::processEvents();
    RVDocument* reopened = world.controller->openDocumentURL(path, error);
    ASSERT_NE(reopened, nullptr) << error.toStdString();
    IPlvMapView* shown =
        PlvFindViewByWindowID(static_cast<int32_t>(reopened->frameController()->activeSheetView()->windowID()));
    ASSERT_NE(shown, nullptr);
    CPlvRootNerve* root = PlvAsMarker(shown->_GetMarker())->_GetRootNerve();
    CPlvSomaRelationship* kept = nullptr;
    for (CPlvNeuron* topic = root->_GetHeadNeuron(); topic != nullptr && kept == nullptr;
         topic = root->_GetNextNeuron(topic, 0, true))
        kept = dynamic_cast<CPlvSomaRelationship*>(topic->_GetSoma(PLVCTRLID_RELATIONSHIP));
    ASSERT_NE(kept, nullptr);
    int32_t cursor = 1;
    CPlvNeuron* title = kept->GetNextCalloutNeuron(&cursor);
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(AppWorld::TopicTitle(title), L"crew");
}

// A right click on the line selects the relationship and opens its menu, whose items act
// on it: its title's box and its removal.
TEST_F(RelationshipTitleTest, ARightClickOnTheLineOpensItsMenu)
{
    ASSERT_TRUE(SelectOnly(birch));
    const auto popUp = [&]() -> QMenu* {
        Hover(LineMiddle());
        QTest::mouseClick(view->canvas(), Qt::RightButton, {}, LineMiddle());
        if (!QTest::qWaitFor([] { return QApplication::activePopupWidget() != nullptr; }, kPatienceMillis))
            return nullptr;
        return qobject_cast<QMenu*>(QApplication::activePopupWidget());
    };
    const auto choose = [](QMenu* menu, const QString& title) {
        for (QAction* action : menu->actions())
            if (action->text() == title && action->isEnabled()) {
                menu->hide();
                action->trigger();
                return true;
            }
        return false;
    };
    QMenu* menu = popUp();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu, &world.controller->sharedMenus()->sharedRelationshipMenu());
    EXPECT_EQ(Range()._GetSelectedSoma(-1), static_cast<IPlvSoma*>(relationship));
    ASSERT_TRUE(choose(menu, QStringLiteral("Edit Title")));
    RVTopicTextView* editor = Editor();
    ASSERT_NE(editor, nullptr) << "the title's box opened";
    EXPECT_TRUE(editor->geometry().contains(LineMiddle()));
    QTest::keyClick(editor, Qt::Key_Escape);

    menu = popUp();
    ASSERT_NE(menu, nullptr);
    ASSERT_TRUE(choose(menu, QStringLiteral("Delete")));
    EXPECT_TRUE(QTest::qWaitFor([&] { return alder->_GetSoma(PLVCTRLID_RELATIONSHIP) == nullptr; }, kPatienceMillis));
    EXPECT_EQ(AppWorld::TopicTitle(alder), L"Alder");
    EXPECT_EQ(AppWorld::TopicTitle(birch), L"Birch");
}

// Two clicks draw a relationship; its prompt for the second click goes as the second
// click makes it, not seconds later.
TEST_F(RelationshipTitleTest, TheDrawingsPromptFadesAsTheRelationshipIsMade)
{
    DrawingStops();
    ASSERT_FALSE(PlvFailed(view->frameController()->axonTable().openAxon(PLVAXON_INSERT_RELATIONSHIP)));
    EXPECT_EQ(RVOnScreenMessages::shownNumber(view), PLV_ONSCREEN_RELATIONSHIP_BEGIN);
    for (CPlvNeuron* topic : {birch, alder}) {
        Hover(TopicCentre(topic));
        QTest::mouseClick(view->canvas(), Qt::LeftButton, {}, TopicCentre(topic));
        QCoreApplication::processEvents();
    }
    ASSERT_NE(birch->_GetSoma(PLVCTRLID_RELATIONSHIP), nullptr) << "the clicks drew a relationship";
    EXPECT_EQ(RVOnScreenMessages::shownNumber(view), PLV_ONSCREEN_RELATIONSHIP_END);
    const STOverlayController* overlay = STOverlayController::forView(view);
    ASSERT_NE(overlay, nullptr);
    EXPECT_FALSE(overlay->timer().isActive()) << "the prompt is fading, not waiting for its time";
}

// A topic that lies over a relationship's title, here a floating topic put there after the
// title was given, is drawn under it: the title's letters stay as they were drawn.
TEST_F(RelationshipTitleTest, ATitleIsDrawnOverTheTopicsThatLieUnderIt)
{
    constexpr int kLetterGray = 50;
    SelectRelationship();
    QTest::keyClicks(view, "team");
    RVTopicTextView* editor = Editor();
    ASSERT_NE(editor, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return editor->toPlainText() == "team"; }, kPatienceMillis));
    QTest::keyClick(editor, Qt::Key_Return);
    ASSERT_EQ(Title(), L"team");
    QTest::mouseClick(view->canvas(), Qt::LeftButton, {}, QPoint(5, 5));
    const QRect title = TitleBox();
    const auto shown = [&] {
        QImage image;
        EXPECT_TRUE(KeepsStill([&] {
            image = view->canvas()->grab().toImage().convertToFormat(QImage::Format_RGB32);
            return image;
        }));
        return image;
    };
    const QImage before = shown();
    // The title's letters: its pixels far darker than the fill around them.
    std::vector<QPoint> letters;
    for (int y = title.top(); y <= title.bottom(); ++y)
        for (int x = title.left(); x <= title.right(); ++x)
            if (qGray(before.pixel(x, y)) < kLetterGray)
                letters.emplace_back(x, y);
    ASSERT_GT(letters.size(), 20u);

    CPlvNeuron* named = TitleTopic();
    const CKwzPoint at = named->_GetOffset(0);
    CKwzParameterSet place(KwzCreateParameterSet(PLVSET_TOPIC), false);
    place.SetInt(PLVTOPIC_ITEM_HORZ_OFFSET, KWZ_PARAM_INT32, static_cast<int32_t>(at.x));
    place.SetInt(PLVTOPIC_ITEM_VERT_OFFSET, KWZ_PARAM_INT32, static_cast<int32_t>(at.y));
    ASSERT_TRUE(SelectOnly(marker->_GetRootNerve()->_GetHeadNeuron()));
    ASSERT_TRUE(marker->_InsertTopic(0, PLV_INSERTTOPIC_FLOATING, place.GetInterface()));
    CPlvNeuron* floater = marker->_GetRange()->_GetNeuron();
    ASSERT_NE(floater, named);
    SetTopicTitle(floater, L"Floating Topic");
    QTest::mouseClick(view->canvas(), Qt::LeftButton, {}, QPoint(5, 5));
    ASSERT_TRUE(KeepsStill([&] { return TopicCentre(floater); }));
    CKwzRect box;
    floater->_GetNeuronBoundRect(&box, 0);
    const CKwzPoint placed = floater->_GetOffset(0);
    const QRect under(ToCanvas(placed.x + box.left, placed.y + box.top),
                      ToCanvas(placed.x + box.right, placed.y + box.bottom));
    ASSERT_TRUE(under.contains(title.center())) << "the floating topic lies over the title";

    const QImage after = shown();
    size_t kept = 0;
    for (const QPoint& letter : letters)
        kept += qGray(after.pixel(letter)) < kLetterGray ? 1 : 0;
    EXPECT_GE(kept, letters.size() * 9 / 10) << kept << " of " << letters.size() << " dark pixels of the title";
}

}  // namespace
