// The shared font panel on the real application: the Font item brings it to the front,
// and a font chosen there reaches the engine's character format of the selected topics
// in the map window active last, though the panel is the active window by then; its
// fixed-pitch collection lists only fixed-pitch families; the window is named "Fonts" and
// its sample shows the font shown.
#include "frame/window/RVFontPanel.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QFontDatabase>
#include <QFontDialog>
#include <QLineEdit>
#include <QListView>
#include <QStringListModel>
#include <QTest>

#include "app/application/RVDocumentController.h"
#include "app/bridge/PlvResult.h"
#include "app/bridge/PortalManager.h"
#include "app/document/RVDocument.h"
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
    ASSERT_TRUE(frame->panelActions().changeFont(slanted, QFont(QStringLiteral("DejaVu Sans"), 10)));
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
    RVFontPanel::orderFrontFontPanel(panel, [&sent](const QFont&, const QFont&) { sent = true; });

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
    panel->hide();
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

}  // namespace
