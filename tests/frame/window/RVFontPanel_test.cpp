// The shared font panel on the real application: the Font item brings it to the front,
// and a font chosen there reaches the engine's character format of the selected topics
// in the map window active last, though the panel is the active window by then; its
// fixed-pitch collection lists only fixed-pitch families; the window is named "Fonts" and
// its sample shows the font shown. A size typed into its size field is one step, sent when
// committed; on topics that differ in a part the part stands blank, and what is picked
// there goes to all of them, even the value the blank hid.
#include "frame/window/RVFontPanel.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFontDatabase>
#include <QFontDialog>
#include <QKeySequence>
#include <QLineEdit>
#include <QListView>
#include <QMenuBar>
#include <QStringListModel>
#include <QTest>
#include <functional>

#include "app/application/RVDocumentController.h"
#include "app/bridge/PlvResult.h"
#include "app/bridge/PortalManager.h"
#include "app/document/RVDocument.h"
#include "app/document/RVUndoManager.h"
#include "frame/RVFrameController.h"
#include "frame/RVSheetView.h"
#include "frame/RVWindow.h"
#include "frame/command/RVAxonTableRows.h"
#include "frame/menu/RVMenuItem.h"
#include "frame/properties/topic/RVCharFormat.h"
#include "frame/window/RVFrameActions.h"
#include "frame/window/RVPanelActions.h"
#include "tests/app/support/AppWorld.h"
#include "tests/frame/support/ActivateWindow.h"
#include "tests/frame/support/MapWindowTest.h"
#include "tests/support/qt/PlvWaitUntil.h"

namespace {

constexpr uint32_t kFontSize = 0x403F;

// The selected topics' size in hundredths of a point, as the engine holds it.
int64_t SelectedSize(RVFrameController* frame)
{
    const uint64_t windowID = frame->activeSheetView()->windowID();
    CKwzParameterSet format;
    if (PlvFailed(PortalManager::openAxonOnInitialize(RVPanelActions::kCharFormatAxon, windowID, format)))
        return -1;
    const int64_t size = format.GetInt(kFontSize);
    PortalManager::openAxonOnFinalize(RVPanelActions::kCharFormatAxon, windowID, format);
    return size;
}

// The selected topics' font, as the engine holds it.
QFont SelectedFont(RVFrameController* frame)
{
    const uint64_t windowID = frame->activeSheetView()->windowID();
    CKwzParameterSet format;
    if (PlvFailed(PortalManager::openAxonOnInitialize(RVPanelActions::kCharFormatAxon, windowID, format)))
        return {};
    const QFont font = RVCharFormat::readFont(format);
    PortalManager::openAxonOnFinalize(RVPanelActions::kCharFormatAxon, windowID, format);
    return font;
}

// Opened from the Font item, the panel shows the selected topic's font; another family
// chosen there keeps the upright style.
TEST(RVFontPanelTest, ThePanelOpensOnTheSelectedTopicsFontAndAFamilyKeepsTheStyle)
{
    AppWorld world;
    ASSERT_TRUE(world.started);
    RVDocument* document = world.controller->newDocument();
    ASSERT_NE(document, nullptr);
    RVFrameController* frame = document->frameController();
    ASSERT_TRUE(ActivateWindow(frame->window()));
    const QFont topic = SelectedFont(frame);
    ASSERT_FALSE(topic.family().isEmpty());
    ASSERT_FALSE(topic.italic());

    RVMenuItem font(RVMenuAction::OrderFrontFontPanel, RVAxonTableRows::kFontDialog, frame->window());
    frame->frameActions().perform(&font);
    RVFontPanel* panel = RVFontPanel::sharedFontPanel();
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowActive(panel));
    PlvWaitUntil([&] { return panel->chooser()->currentFont().family() == topic.family(); });
    EXPECT_EQ(panel->chooser()->currentFont().family(), topic.family());
    EXPECT_EQ(panel->chooser()->currentFont().pointSize(), topic.pointSize());

    auto* families = panel->chooser()->findChild<QListView*>();
    ASSERT_NE(families, nullptr);
    const QStringList listed = qobject_cast<QStringListModel*>(families->model())->stringList();
    // A family whose faces are named otherwise than the topic's.
    const int other = static_cast<int>(listed.indexOf(QStringLiteral("Liberation Serif")));
    ASSERT_GE(other, 0);
    const QModelIndex picked = families->model()->index(other, 0);
    // A list whose families were listed anew lays its rows out on a later turn.
    PlvWaitUntil([&] {
        families->scrollTo(picked);
        return families->viewport()->rect().contains(families->visualRect(picked).center());
    });
    QTest::mouseClick(families->viewport(), Qt::LeftButton, {}, families->visualRect(picked).center());
    PlvWaitUntil([&] { return SelectedFont(frame).family() == QStringLiteral("Liberation Serif"); });
    EXPECT_EQ(panel->chooser()->currentFont().family(), QStringLiteral("Liberation Serif"));
    EXPECT_FALSE(panel->chooser()->currentFont().italic()) << "the style stays upright";
    EXPECT_FALSE(panel->chooser()->currentFont().bold());
    EXPECT_EQ(SelectedFont(frame).family(), QStringLiteral("Liberation Serif"));
    EXPECT_FALSE(SelectedFont(frame).italic());
    EXPECT_FALSE(SelectedFont(frame).bold());
    // Return in a list was the chooser's OK: it hid itself and left the window empty.
    QTest::keyClick(families, Qt::Key_Return);
    EXPECT_TRUE(panel->chooser()->isVisible()) << "Return leaves the chooser in the window";
    panel->hide();
}

// A face the family calls oblique counts as the slanted one: the panel opens on it for an
// italic topic, so that a family picked then keeps the italic.
TEST(RVFontPanelTest, AnItalicTopicOpensThePanelOnItsSlantedFace)
{
    AppWorld world;
    ASSERT_TRUE(world.started);
    RVDocument* document = world.controller->newDocument();
    ASSERT_NE(document, nullptr);
    RVFrameController* frame = document->frameController();
    ASSERT_TRUE(ActivateWindow(frame->window()));
    QFont slanted(QStringLiteral("DejaVu Sans"));
    slanted.setPointSize(14);
    slanted.setItalic(true);
    ASSERT_TRUE(frame->panelActions().changeFont(slanted, RVCharFormat::kAllFontParts));
    PlvWaitUntil([&] { return SelectedFont(frame).italic(); });
    ASSERT_TRUE(SelectedFont(frame).italic());

    RVMenuItem font(RVMenuAction::OrderFrontFontPanel, RVAxonTableRows::kFontDialog, frame->window());
    frame->frameActions().perform(&font);
    RVFontPanel* panel = RVFontPanel::sharedFontPanel();
    ASSERT_NE(panel, nullptr);
    PlvWaitUntil([&] { return panel->chooser()->currentFont().italic(); });
    EXPECT_TRUE(panel->chooser()->currentFont().italic()) << "the panel shows the oblique face";

    panel->hide();
}

TEST(RVFontPanelTest, AChosenFontSizesTheTopicsOfTheMapWindowActiveLast)
{
    AppWorld world;
    ASSERT_TRUE(world.started);
    RVDocument* first = world.controller->newDocument();
    RVDocument* second = world.controller->newDocument();
    ASSERT_TRUE(first != nullptr && second != nullptr);
    RVFrameController* chosenFor = first->frameController();
    ASSERT_TRUE(ActivateWindow(chosenFor->window()));
    const int64_t otherBefore = SelectedSize(second->frameController());

    RVMenuItem font(RVMenuAction::OrderFrontFontPanel, RVAxonTableRows::kFontDialog, chosenFor->window());
    EXPECT_TRUE(chosenFor->frameActions().validateUserInterfaceItem(&font));
    chosenFor->frameActions().perform(&font);
    RVFontPanel* panel = RVFontPanel::sharedFontPanel();
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowActive(panel)) << "the panel comes to the front";

    for (const double points : {23.0, 9.0}) {
        QFont chosen = panel->chooser()->currentFont();
        chosen.setPointSizeF(points);
        panel->chooser()->setCurrentFont(chosen);
        // The selection shows the new format as soon as it is applied; the next size is
        // chosen at once, before the window formats the first, as arrowing through the
        // sizes does.
        PlvWaitUntil([&] { return SelectedSize(chosenFor) == static_cast<int64_t>(points * 100); });
        EXPECT_EQ(SelectedSize(chosenFor), static_cast<int64_t>(points * 100));
    }
    EXPECT_EQ(SelectedSize(second->frameController()), otherBefore);
    panel->hide();
}

// The family list of the chooser, as it offers it now.
QStringList ListedFamilies(const RVFontPanel& panel)
{
    const auto* families = panel.chooser()->findChild<QListView*>();
    const auto* model = families != nullptr ? qobject_cast<QStringListModel*>(families->model()) : nullptr;
    return model != nullptr ? model->stringList() : QStringList();
}

TEST(RVFontPanelTest, TheFixedPitchCollectionListsOnlyFixedPitchFamilies)
{
    AppWorld world;
    ASSERT_TRUE(world.started);
    RVFontPanel::orderFrontFontPanel();
    RVFontPanel* panel = RVFontPanel::sharedFontPanel();
    ASSERT_NE(panel, nullptr);
    QFont shown(QStringLiteral("DejaVu Sans Mono"));
    shown.setPointSizeF(13);
    panel->setPanelFont(shown);
    ASSERT_TRUE(ListedFamilies(*panel).contains(QStringLiteral("DejaVu Sans")));
    bool sent = false;
    RVFontPanel::orderFrontFontPanel(panel, [&sent](const QFont&, RVCharFormat::FontParts) { sent = true; });
    // The panel outlives the test: it must not keep a receiver that writes to this frame.
    const struct ReceiverDropped {
        ~ReceiverDropped()
        {
            RVFontPanel::orderFrontFontPanel();
            RVFontPanel::sharedFontPanel()->hide();
        }
    } dropped;

    QComboBox* collections = panel->collectionButton();
    const int fixed = collections->findData(RVFontPanel::FixedPitchFamilies);
    ASSERT_GE(fixed, 0);
    collections->setCurrentIndex(fixed);
    collections->activated(fixed);
    const QStringList listed = ListedFamilies(*panel);
    EXPECT_TRUE(listed.contains(QStringLiteral("DejaVu Sans Mono")));
    EXPECT_FALSE(listed.contains(QStringLiteral("DejaVu Sans")));
    for (const QString& family : listed)
        EXPECT_TRUE(QFontDatabase::isFixedPitch(family)) << family.toStdString();
    EXPECT_EQ(panel->chooser()->currentFont().family(), shown.family()) << "the font shown stays";

    panel->setCollection(RVFontPanel::AllFamilies);
    EXPECT_TRUE(ListedFamilies(*panel).contains(QStringLiteral("DejaVu Sans")));
    QCoreApplication::processEvents();
    EXPECT_FALSE(sent) << "a collection chosen changes no text";
}

// The window was once titled with the program's name and its Sample box showed nothing.
TEST(RVFontPanelTest, TheWindowIsNamedFontsAndItsSampleShowsTheFontShown)
{
    AppWorld world;
    ASSERT_TRUE(world.started);
    RVFontPanel::orderFrontFontPanel();
    RVFontPanel* panel = RVFontPanel::sharedFontPanel();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->windowTitle(), QStringLiteral("Fonts"));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(panel));
    auto* sample = panel->chooser()->findChild<QLineEdit*>(QStringLiteral("qt_fontDialog_sampleEdit"));
    ASSERT_NE(sample, nullptr);
    for (const auto& [family, points] : {std::pair{"DejaVu Serif", 14.0}, std::pair{"Liberation Sans", 36.0}}) {
        SCOPED_TRACE(family);
        QFont shown{QString::fromLatin1(family)};
        shown.setPointSizeF(points);
        panel->setPanelFont(shown);
        QCoreApplication::processEvents();
        EXPECT_FALSE(sample->text().isEmpty());
        EXPECT_EQ(sample->font().family(), shown.family());
        const QImage shot = sample->grab().toImage();
        int ink = 0;
        for (int y = 0; y < shot.height(); ++y)
            for (int x = 0; x < shot.width(); ++x)
                ink += qGray(shot.pixel(x, y)) < 96 ? 1 : 0;
        EXPECT_GT(ink, 40) << "the sample text shows";
    }
    panel->hide();
}

// The chooser's size field: the one field that takes typing, and checks numbers.
QLineEdit* FpSizeField(const RVFontPanel& panel)
{
    for (QLineEdit* field : panel.chooser()->findChildren<QLineEdit*>(QString(), Qt::FindDirectChildrenOnly))
        if (field->validator() != nullptr)
            return field;
    return nullptr;
}

// The read-only fields above the family and the face lists, in that order.
QList<QLineEdit*> FpNamingFields(const RVFontPanel& panel)
{
    QList<QLineEdit*> named;
    for (QLineEdit* field : panel.chooser()->findChildren<QLineEdit*>(QString(), Qt::FindDirectChildrenOnly))
        if (field->isReadOnly())
            named << field;
    return named;
}

class RVFontPanelChoiceTest : public MapWindowTest {
protected:
    void SetUp() override
    {
        MapWindowTest::SetUp();
        frame = view->frameController();
        ASSERT_TRUE(ActivateWindow(frame->window()));
    }
    void TearDown() override
    {
        if (panel != nullptr)
            panel->hide();
    }

    // Gives the topic alone the parts of the font, as a choice in the panel would.
    void Give(CPlvNeuron* topic, const QFont& font, RVCharFormat::FontParts parts) const
    {
        ASSERT_TRUE(SelectOnly(topic));
        ASSERT_TRUE(frame->panelActions().changeFont(font, parts));
    }
    int64_t SizeOf(CPlvNeuron* topic) const { return SelectOnly(topic) ? SelectedSize(frame) : -1; }
    QString FamilyOf(CPlvNeuron* topic) const { return SelectOnly(topic) ? SelectedFont(frame).family() : QString(); }
    bool SelectBoth() const { return SelectOnly(alder) && marker->_GetRange()->_SelectNeuron(false, birch); }
    // What the selected topics share of their font, the selection left as it is.
    RVCharFormat::FontParts SharedParts() const
    {
        CKwzParameterSet format;
        if (PlvFailed(PortalManager::openAxonOnInitialize(RVCharFormat::kAxon, view->windowID(), format)))
            return {};
        const RVCharFormat::FontParts shared = RVCharFormat::sharedParts(format);
        PortalManager::openAxonOnFinalize(RVCharFormat::kAxon, view->windowID(), format);
        return shared;
    }
    // Format > Font, on the selection as it is.
    void OpenFonts()
    {
        RVMenuItem font(RVMenuAction::OrderFrontFontPanel, RVAxonTableRows::kFontDialog, frame->window());
        frame->frameActions().perform(&font);
        panel = RVFontPanel::sharedFontPanel();
        ASSERT_NE(panel, nullptr);
        ASSERT_TRUE(QTest::qWaitForWindowActive(panel));
        sizeField = FpSizeField(*panel);
        ASSERT_NE(sizeField, nullptr);
    }
    void Undo() const { frame->documentX()->undoManager()->undo(); }

    RVFrameController* frame = nullptr;
    RVFontPanel* panel = nullptr;
    QLineEdit* sizeField = nullptr;
};

// "36" typed into the size field was sent as 3 and then 36, two steps to undo, the map
// laid out at 3 pt meanwhile. Typed, the size waits until it is committed, by Return or
// by leaving the field, and is then one step; Escape takes it back.
TEST_F(RVFontPanelChoiceTest, ASizeTypedIntoTheSizeFieldIsOneStepOnceCommitted)
{
    const QFont family(QApplication::font().family());
    Give(alder, QFont(family.family(), 10), RVCharFormat::FontPart::Size);
    ASSERT_EQ(SizeOf(alder), 1000);
    ASSERT_TRUE(SelectOnly(alder));
    OpenFonts();
    PlvWaitUntil([&] { return sizeField->text() == QStringLiteral("10"); });
    ASSERT_EQ(sizeField->text(), QStringLiteral("10"));

    const struct {
        const char* name;
        const char* typed;
        std::function<void()> commit;
    } cases[] = {
        {"Return", "36", [this] { QTest::keyClick(sizeField, Qt::Key_Return); }},
        {"leaving the field", "14", [this] { FpNamingFields(*panel).value(0)->setFocus(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        sizeField->setFocus();
        sizeField->selectAll();
        QTest::keyClicks(sizeField, QString::fromLatin1(c.typed));
        QCoreApplication::processEvents();
        EXPECT_EQ(SelectedSize(frame), 1000) << "nothing is sent while the size is typed";
        c.commit();
        const int64_t typed = QString::fromLatin1(c.typed).toInt() * 100;
        PlvWaitUntil([&] { return SelectedSize(frame) == typed; });
        EXPECT_EQ(SelectedSize(frame), typed);
        Undo();
        EXPECT_EQ(SelectedSize(frame), 1000) << "one Undo takes the whole size back";
        // The person undoes in the map window and turns to the panel again.
        ASSERT_TRUE(ActivateWindow(frame->window()));
        ASSERT_TRUE(ActivateWindow(panel));
        PlvWaitUntil([&] { return sizeField->text() == QStringLiteral("10"); });
        ASSERT_EQ(sizeField->text(), QStringLiteral("10")) << "the panel shows the size the undo put back";
    }

    sizeField->setFocus();
    sizeField->selectAll();
    QTest::keyClicks(sizeField, QStringLiteral("48"));
    QTest::keyClick(sizeField, Qt::Key_Escape);
    EXPECT_EQ(sizeField->text(), QStringLiteral("10")) << "Escape takes the typed size back";
    EXPECT_TRUE(panel->isVisible()) << "and leaves the window open";
    sizeField->setFocus();
    QTest::keyClick(sizeField, Qt::Key_Return);
    QCoreApplication::processEvents();
    EXPECT_EQ(SelectedSize(frame), 1000);
}

// Topics of 24 and 10 pt showed 17, the application's own size, and 17 typed changed
// nothing. The size stands blank; the family and face the topics share show; a size
// typed goes to both, the hidden 17 too, as one step.
TEST_F(RVFontPanelChoiceTest, OnTopicsOfTwoSizesTheSizeStandsBlankAndTheSizeTypedGoesToBoth)
{
    const QString family = QStringLiteral("DejaVu Sans");
    Give(alder, QFont(family, 24),
         RVCharFormat::FontParts(RVCharFormat::FontPart::Size) | RVCharFormat::FontPart::Family);
    Give(birch, QFont(family, 10),
         RVCharFormat::FontParts(RVCharFormat::FontPart::Size) | RVCharFormat::FontPart::Family);
    ASSERT_TRUE(SelectBoth());
    OpenFonts();
    const QList<QLineEdit*> named = FpNamingFields(*panel);
    ASSERT_EQ(named.size(), 2);
    PlvWaitUntil([&] { return named[0]->text() == family && sizeField->text().isEmpty(); });
    EXPECT_EQ(named[0]->text(), family) << "the family both have";
    EXPECT_FALSE(named[1]->text().isEmpty()) << "the face both have";
    EXPECT_TRUE(sizeField->text().isEmpty()) << "no size of the application's own";

    sizeField->setFocus();
    QTest::keyClicks(sizeField, QString::number(RVCharFormat::kEmptySetPoints));
    QTest::keyClick(sizeField, Qt::Key_Return);
    const int64_t typed = RVCharFormat::kEmptySetPoints * 100;
    PlvWaitUntil([&] { return SelectedSize(frame) == typed; });
    EXPECT_EQ(SizeOf(alder), typed);
    EXPECT_EQ(SizeOf(birch), typed);
    EXPECT_EQ(FamilyOf(alder), family) << "the family stays";
    Undo();
    EXPECT_EQ(SizeOf(alder), 2400) << "one step for both";
    EXPECT_EQ(SizeOf(birch), 1000);
}

// After an undo the panel kept the size undone until it was turned to again: Edit > Undo
// and Edit > Redo in the map window show the size they leave at once, the panel left
// where it was.
TEST_F(RVFontPanelChoiceTest, UndoAndRedoInTheMapWindowShowTheSizeTheyLeaveInThePanel)
{
    const QFont family(QApplication::font().family());
    Give(alder, QFont(family.family(), 10), RVCharFormat::FontPart::Size);
    ASSERT_TRUE(SelectOnly(alder));
    OpenFonts();
    sizeField->setFocus();
    sizeField->selectAll();
    QTest::keyClicks(sizeField, QStringLiteral("36"));
    QTest::keyClick(sizeField, Qt::Key_Return);
    PlvWaitUntil([&] { return SelectedSize(frame) == 3600; });
    ASSERT_EQ(SelectedSize(frame), 3600);
    ASSERT_TRUE(ActivateWindow(frame->window()));
    frame->updateUI_();
    const auto editItem = [this](QKeySequence::StandardKey key) -> QAction* {
        for (QAction* action : frame->window()->menuBar()->findChildren<QAction*>())
            if (action->shortcut() == QKeySequence(key))
                return action;
        return nullptr;
    };
    const struct {
        const char* name;
        QKeySequence::StandardKey key;
        int64_t size;
        const char* shown;
    } steps[] = {{"Undo", QKeySequence::Undo, 1000, "10"}, {"Redo", QKeySequence::Redo, 3600, "36"}};
    for (const auto& step : steps) {
        SCOPED_TRACE(step.name);
        QAction* item = editItem(step.key);
        ASSERT_NE(item, nullptr);
        ASSERT_TRUE(item->isEnabled());
        item->trigger();
        ASSERT_EQ(SelectedSize(frame), step.size);
        PlvWaitUntil([&] { return sizeField->text() == QLatin1String(step.shown); });
        EXPECT_EQ(sizeField->text(), QLatin1String(step.shown)) << "shown without turning to the panel";
    }
}

// On topics of two families the family stands blank; the family the chooser holds behind
// the blank, pressed in the list, goes to both, where a press on the item shown changed
// nothing before; the size they share stays theirs.
TEST_F(RVFontPanelChoiceTest, OnTopicsOfTwoFamiliesThePressedFamilyGoesToBoth)
{
    Give(alder, QFont(QStringLiteral("DejaVu Serif"), 12), RVCharFormat::kAllFontParts);
    Give(birch, QFont(QStringLiteral("DejaVu Sans"), 12), RVCharFormat::kAllFontParts);
    ASSERT_NE(FamilyOf(alder), FamilyOf(birch));
    ASSERT_TRUE(SelectBoth());
    OpenFonts();
    const QList<QLineEdit*> named = FpNamingFields(*panel);
    ASSERT_EQ(named.size(), 2);
    PlvWaitUntil([&] { return named[0]->text().isEmpty() && sizeField->text() == QStringLiteral("12"); });
    EXPECT_TRUE(named[0]->text().isEmpty()) << "no family neither topic has";
    EXPECT_EQ(sizeField->text(), QStringLiteral("12"));
    auto* families = panel->chooser()->findChild<QListView*>();
    ASSERT_NE(families, nullptr);
    EXPECT_TRUE(families->selectionModel()->selectedIndexes().isEmpty());

    const QModelIndex hidden = families->currentIndex();
    ASSERT_TRUE(hidden.isValid());
    PlvWaitUntil([&] {
        families->scrollTo(hidden);
        return families->viewport()->rect().contains(families->visualRect(hidden).center());
    });
    QTest::mouseClick(families->viewport(), Qt::LeftButton, {}, families->visualRect(hidden).center());
    // Read with both selected, as the panel left them.
    PlvWaitUntil([&] { return SharedParts().testFlag(RVCharFormat::FontPart::Family); });
    EXPECT_TRUE(SharedParts().testFlag(RVCharFormat::FontPart::Family));
    EXPECT_EQ(FamilyOf(alder), FamilyOf(birch));
    EXPECT_EQ(SizeOf(alder), 1200);
    EXPECT_EQ(SizeOf(birch), 1200);
}

}  // namespace
