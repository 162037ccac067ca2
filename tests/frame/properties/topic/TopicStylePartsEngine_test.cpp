// The shape and picture parts of a real map window over the real engine: after the
// window's refresh the shape pop-up shows the selected topic's shape and offers only
// topic shapes, a topic without a picture leaves the picture part covered, and a dash
// chosen in the outline or branch pop-up reaches the topic as one step that undoes whole,
// as do handing a topic sized by hand back to its text and placing its picture; the
// length boxes show their lengths and take their ranges from the window's limit rows in
// the measurement unit of the preferences, and give what is typed back in engine units.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFile>
#include <QImage>
#include <QListView>
#include <QPushButton>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "app/bridge/PlvResult.h"
#include "app/bridge/PortalManager.h"
#include "app/core/Config.h"
#include "app/core/RVEngineState.h"
#include "app/document/RVUndoManager.h"
#include "engine/shell/host/PlvFastCall.h"
#include "frame/command/RVAxonTable.h"
#include "frame/command/RVAxonTableItem.h"
#include "frame/command/RVParamsetItems.h"
#include "frame/properties/colour/RVColor.h"
#include "frame/properties/colour/RVColorWell.h"
#include "frame/properties/controls/RVUnitNumberFormatter.h"
#include "frame/properties/controls/RVUnitValueTransformer.h"
#include "frame/properties/topic/RVTopicStyleBranchProperty.h"
#include "frame/properties/topic/RVTopicStylePictureProperty.h"
#include "frame/properties/topic/RVTopicStyleShapeProperty.h"
#include "params/PlvHostIds.h"
#include "tests/frame/support/MapWindowTest.h"
#include "tests/frame/support/TopicStyleWindowTest.h"
#include "tests/support/qt/PlvWaitUntil.h"

namespace {

class TopicStylePartsEngineTest : public MapWindowTest {
protected:
    void SetUp() override
    {
        MapWindowTest::SetUp();
        frame = view->frameController();
        topic = TopicStyleOf(frame);
    }
    void SelectAndRefresh(CPlvNeuron* selected)
    {
        ASSERT_TRUE(SelectOnly(selected));
        frame->updateUI_();
        // The map laid out and drawn, and the parts refreshed from it.
        DrawingStops();
    }

    // The dash pop-ups of the topic's outline (set 40552) and branch (40554); none when a
    // part is missing.
    struct DashPopUp {
        const char* name;
        uint64_t axon;
        QComboBox* popUp;
    };
    std::vector<DashPopUp> DashPopUps() const
    {
        auto* shape = qobject_cast<RVTopicStyleShapeProperty*>(topic->topicStyleShape());
        auto* branch = qobject_cast<RVTopicStyleBranchProperty*>(topic->topicStyleBranch());
        if (shape == nullptr || branch == nullptr)
            return {};
        return {{"outline", 40552, shape->lineDashButton()}, {"branch", 40554, branch->lineDashButton()}};
    }
    // Picks the dash tagged 3 in the pop-up, as a click does.
    static void ChooseDash(QComboBox* popUp)
    {
        const int index = popUp->findData(kChosenDash);
        ASSERT_GE(index, 0);
        popUp->setCurrentIndex(index);
        popUp->activated(index);
        PlvWaitQueuedCalls();
    }

    // The selected picture's size as the engine holds it.
    QSize PictureSize() const
    {
        PLVPICTURESIZE size{};
        PortalManager::onFastCall(PLVFAST_PICTURE_SIZE, view->windowID(), 0, &size);
        return {static_cast<int>(size.width), static_cast<int>(size.height)};
    }

    // One item of the selected topic's layout set; -1 when absent.
    int64_t TopicItem(uint32_t item) const
    {
        CKwzParameterSet layout;
        if (PlvFailed(PortalManager::openAxonOnInitialize(kTopicLayoutAxon, view->windowID(), layout)) ||
            layout.IsEmpty())
            return -2;
        const int64_t value = layout.ItemExist(item) ? layout.GetInt(item) : -1;
        PortalManager::openAxonOnFinalize(kTopicLayoutAxon, view->windowID(), layout);
        return value;
    }

    // A length in engine units as a box shows it, and a shown length in engine units.
    static double Shown(double engineUnits)
    {
        return RVUnitValueTransformer().transformedValue(engineUnits).value_or(-1);
    }
    static double Stored(double shown) { return RVUnitValueTransformer().reverseTransformedValue(shown).value_or(-1); }
    // Sizes in engine units alike but for the boxes' two decimals of the shown unit.
    static bool Near(const QSize& actual, const QSize& expected)
    {
        return std::abs(actual.width() - expected.width()) <= kRounding &&
               std::abs(actual.height() - expected.height()) <= kRounding;
    }
    static void ExpectNear(const QSize& actual, const QSize& expected)
    {
        EXPECT_NEAR(actual.width(), expected.width(), kRounding) << "width";
        EXPECT_NEAR(actual.height(), expected.height(), kRounding) << "height";
    }

    // The selected topic's width and height as the engine holds them.
    QSize TopicSize() const
    {
        return {static_cast<int>(TopicItem(PLVTOPIC_ITEM_WIDTH)), static_cast<int>(TopicItem(PLVTOPIC_ITEM_HEIGHT))};
    }

    static constexpr uint64_t kTopicLayoutAxon = 40551;
    static constexpr int kChosenDash = 3;
    // A hundredth of a millimetre is less than three engine units.
    static constexpr double kRounding = 3;
    RVFrameController* frame = nullptr;
    RVTopicStyleProperty* topic = nullptr;
};

TEST_F(TopicStylePartsEngineTest, TheRefreshShowsTheTopicsShapeAmongTopicShapesOnly)
{
    auto* shape = qobject_cast<RVTopicStyleShapeProperty*>(topic->topicStyleShape());
    ASSERT_NE(shape, nullptr);
    // Start from the other kind, so a refresh that filters nothing shows.
    RVAxonTableItem* row = frame->axonTable().item(QStringLiteral("ID_RIBBON_DEFAULT_GALLERY_TOPIC_SHAPES"));
    ASSERT_NE(row, nullptr);
    row->setValueInt(9);
    shape->updateUI();
    ASSERT_EQ(shape->shapeButton()->currentData().toInt(), 9);
    SelectAndRefresh(alder);
    const int selected = shape->shapeButton()->currentData().toInt();
    EXPECT_LT(selected, RVTopicStyleShapeProperty::kFirstCalloutShape);
    auto* list = qobject_cast<QListView*>(shape->shapeButton()->view());
    ASSERT_NE(list, nullptr);
    EXPECT_FALSE(list->isRowHidden(selected));
    EXPECT_TRUE(list->isRowHidden(RVTopicStyleShapeProperty::kFirstCalloutShape));
}

TEST_F(TopicStylePartsEngineTest, ATopicWithoutAPictureCoversThePicturePart)
{
    auto* picture = qobject_cast<RVTopicStylePictureProperty*>(topic->topicStylePicture());
    ASSERT_NE(picture, nullptr);
    SelectAndRefresh(birch);
    EXPECT_NE(picture->mapEditView(), nullptr);
}

// The fill well shows the colour the selected topic is drawn in: the theme's own fill of
// an untouched topic, and a colour chosen for it once the topic is selected again.
TEST_F(TopicStylePartsEngineTest, TheFillWellShowsTheColourTheTopicIsDrawnIn)
{
    auto* shape = qobject_cast<RVTopicStyleShapeProperty*>(topic->topicStyleShape());
    ASSERT_NE(shape, nullptr);
    RVColorWell* well = shape->fillWell();
    const auto shownByWell = [well] {
        const QImage swatch = well->grab().toImage();
        return swatch.pixelColor(swatch.rect().center()).rgb();
    };
    const auto drawnOnCanvas = [this](CPlvNeuron* drawn) {
        return view->canvas()->grab().toImage().pixelColor(TopicCentre(drawn)).rgb();
    };
    // Each topic is looked at on the canvas while the other is selected, as the selection
    // tints what it marks.
    SelectAndRefresh(alder);
    const QRgb themeFill = shownByWell();
    SelectAndRefresh(birch);
    EXPECT_EQ(themeFill, drawnOnCanvas(alder)) << "the theme's fill";

    const QColor chosen(200, 30, 40);
    well->setRvcolor(RVColor(chosen, RVColor::kSolid));
    SelectAndRefresh(alder);
    EXPECT_TRUE(QTest::qWaitFor([&] { return drawnOnCanvas(birch) == chosen.rgb(); })) << "drawn in the chosen fill";
    SelectAndRefresh(birch);
    EXPECT_EQ(shownByWell(), chosen.rgb()) << "the chosen fill, read back";
}

TEST_F(TopicStylePartsEngineTest, ADashChosenReachesTheTopicAndOneUndoRestoresIt)
{
    ASSERT_EQ(DashPopUps().size(), 2u);
    RVUndoManager* undo = frame->documentX()->undoManager();
    ASSERT_NE(undo, nullptr);
    for (const DashPopUp& c : DashPopUps()) {
        SCOPED_TRACE(c.name);
        SelectAndRefresh(alder);
        const int64_t before = EngineLineDash(c.axon);
        ASSERT_GE(before, 0) << "the engine reads the line's dash";
        ASSERT_NE(before, kChosenDash);
        const bool couldUndo = undo->canUndo();
        ChooseDash(c.popUp);
        EXPECT_EQ(EngineLineDash(c.axon), kChosenDash);
        SelectAndRefresh(alder);
        EXPECT_EQ(c.popUp->currentData().toInt(), kChosenDash) << "the refresh reads it back";
        ASSERT_TRUE(undo->canUndo());
        undo->undo();
        EXPECT_EQ(EngineLineDash(c.axon), before);
        EXPECT_EQ(undo->canUndo(), couldUndo) << "the choice was one step";
    }
}

// What the user sees in each dash pop-up is what the topic's line gets.
TEST_F(TopicStylePartsEngineTest, EveryDashItemGivesTheLineTheDashItsPictureDraws)
{
    ASSERT_EQ(DashPopUps().size(), 2u);
    for (const DashPopUp& c : DashPopUps()) {
        SCOPED_TRACE(c.name);
        SelectAndRefresh(alder);
        ExpectEachDashItemGivesItsPicturesDash(c.popUp, c.axon);
    }
}

TEST_F(TopicStylePartsEngineTest, FitToTextHandsATopicSizedByHandBackToItsTextInOneStep)
{
    auto* shape = qobject_cast<RVTopicStyleShapeProperty*>(topic->topicStyleShape());
    ASSERT_NE(shape, nullptr);
    RVUndoManager* undo = frame->documentX()->undoManager();
    SelectAndRefresh(alder);
    ASSERT_FALSE(alder->_GetUserDefinedLayout());
    auto* width = shape->findChild<QDoubleSpinBox*>(QStringLiteral("width"));
    ASSERT_NE(width, nullptr);
    width->setValue(width->value() + 5);
    PlvWaitUntil([&] { return alder->_GetUserDefinedLayout(); });
    ASSERT_TRUE(alder->_GetUserDefinedLayout()) << "the width row sized the topic by hand";
    const bool couldUndo = undo->canUndo();

    shape->fitToTextButton()->click();
    PlvWaitUntil([&] { return !alder->_GetUserDefinedLayout(); });
    EXPECT_FALSE(alder->_GetUserDefinedLayout());
    ASSERT_TRUE(undo->canUndo());
    undo->undo();
    EXPECT_TRUE(alder->_GetUserDefinedLayout());
    EXPECT_EQ(undo->canUndo(), couldUndo) << "fitting was one step";
}

TEST_F(TopicStylePartsEngineTest, TheProportionsLockScalesTheHeightWithTheWidth)
{
    auto* shape = qobject_cast<RVTopicStyleShapeProperty*>(topic->topicStyleShape());
    ASSERT_NE(shape, nullptr);
    auto* width = shape->findChild<QDoubleSpinBox*>(QStringLiteral("width"));
    ASSERT_NE(width, nullptr);
    SelectAndRefresh(alder);
    const QSize before = TopicSize();
    ASSERT_GT(before.width(), 0);

    // The lock starts on, as its row does.
    ASSERT_TRUE(shape->aspectLockBox()->isChecked());
    EXPECT_TRUE(shape->sizeAspectRatio());
    width->setValue(Shown(before.width() * 2));
    PlvWaitUntil([&] { return Near(TopicSize(), before * 2); });
    ExpectNear(TopicSize(), before * 2);

    shape->setSizeAspectRatio(false);
    EXPECT_FALSE(shape->aspectLockBox()->isChecked());
    SelectAndRefresh(alder);
    const QSize locked = TopicSize();
    width->setValue(Shown(before.width() * 3));
    PlvWaitUntil([&] { return Near(TopicSize(), QSize(before.width() * 3, locked.height())); });
    SCOPED_TRACE("unlocked, the height stays");
    ExpectNear(TopicSize(), QSize(before.width() * 3, locked.height()));
}

TEST_F(TopicStylePartsEngineTest, EachMarginAndSpacingRowReachesTheTopic)
{
    auto* shape = qobject_cast<RVTopicStyleShapeProperty*>(topic->topicStyleShape());
    ASSERT_NE(shape, nullptr);
    const struct {
        const char* box;
        uint32_t item;
    } rows[] = {{"margin_left", 0x4003},   {"margin_right", 0x4004},   {"margin_top", 0x4005},
                {"margin_bottom", 0x4006}, {"spacing_parent", 0x4015}, {"spacing_siblings", 0x4016}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.box);
        SelectAndRefresh(alder);
        auto* box = shape->findChild<QDoubleSpinBox*>(QString::fromLatin1(row.box));
        ASSERT_NE(box, nullptr);
        const double chosen = box->value() + 0.5;
        box->setValue(chosen);
        PlvWaitUntil([&] { return std::abs(static_cast<double>(TopicItem(row.item)) - Stored(chosen)) <= kRounding; });
        EXPECT_NEAR(static_cast<double>(TopicItem(row.item)), Stored(chosen), kRounding);
    }
}

TEST_F(TopicStylePartsEngineTest, APictureIsResetToItsSizeAndSavedWithItsBytes)
{
    auto* picture = qobject_cast<RVTopicStylePictureProperty*>(topic->topicStylePicture());
    ASSERT_NE(picture, nullptr);
    GivePicture(alder, world.PathOf("leaf.png"));
    ASSERT_EQ(picture->mapEditView(), nullptr) << "the selected picture lifts the cover";
    const QSize given = PictureSize();
    picture->resetButton()->click();
    PlvWaitUntil([&] { return PictureSize() != given; });
    const QSize natural = PictureSize();
    ASSERT_GT(natural.width(), 0);
    EXPECT_EQ(natural.width() * 3, natural.height() * 4) << "the image's own 40 x 30 proportions";

    picture->widthBox()->setValue(Shown(natural.width() * 2));
    PlvWaitUntil([&] { return std::abs(PictureSize().width() - natural.width() * 2) <= kRounding; });
    ASSERT_NEAR(PictureSize().width(), natural.width() * 2, kRounding) << "the width row sized the picture";
    picture->resetButton()->click();
    PlvWaitUntil([&] { return PictureSize() == natural; });
    EXPECT_EQ(PictureSize(), natural);

    const QString target = world.PathOf("saved.png");
    world.dialogs.paths = {target};
    picture->saveButton()->click();
    QFile original(world.PathOf("leaf.png"));
    QFile saved(target);
    ASSERT_TRUE(original.open(QIODevice::ReadOnly) && saved.open(QIODevice::ReadOnly));
    EXPECT_EQ(saved.readAll(), original.readAll());
    EXPECT_TRUE(world.dialogs.alerts.empty());
}

TEST_F(TopicStylePartsEngineTest, ThePicturePositionReachesTheTopicAndOneUndoRestoresIt)
{
    auto* picture = qobject_cast<RVTopicStylePictureProperty*>(topic->topicStylePicture());
    ASSERT_NE(picture, nullptr);
    RVUndoManager* undo = frame->documentX()->undoManager();
    GivePicture(alder, world.PathOf("leaf.png"));
    const uint8_t before = alder->_GetPictureWrap();
    const bool couldUndo = undo->canUndo();
    QComboBox* position = picture->positionButton();
    ASSERT_EQ(position->count(), 4);
    ASSERT_EQ(position->currentData().toInt(), before) << "the refresh shows the topic's position";

    const int below = position->findData(3);
    position->setCurrentIndex(below);
    position->activated(below);
    PlvWaitUntil([&] { return alder->_GetPictureWrap() == 3; });
    EXPECT_EQ(alder->_GetPictureWrap(), 3);
    frame->updateUI_();
    static_cast<void>(KeepsStill([&] { return position->currentData().toInt(); }));
    EXPECT_EQ(position->currentData().toInt(), 3) << "the refresh keeps it";
    ASSERT_TRUE(undo->canUndo());
    undo->undo();
    EXPECT_EQ(alder->_GetPictureWrap(), before);
    EXPECT_EQ(undo->canUndo(), couldUndo) << "the choice was one step";
}

TEST_F(TopicStylePartsEngineTest, ThePictureLockCanBeLetGo)
{
    auto* picture = qobject_cast<RVTopicStylePictureProperty*>(topic->topicStylePicture());
    ASSERT_NE(picture, nullptr);
    GivePicture(alder, world.PathOf("leaf.png"));
    const QSize before = PictureSize();
    ASSERT_TRUE(picture->aspectLockBox()->isChecked()) << "the lock starts on, as its row does";
    picture->widthBox()->setValue(Shown(before.width() * 2));
    PlvWaitUntil([&] { return Near(PictureSize(), before * 2); });
    ExpectNear(PictureSize(), before * 2);

    picture->aspectLockBox()->click();
    frame->updateUI_();
    PlvWaitQueuedCalls();
    const QSize locked = PictureSize();
    picture->widthBox()->setValue(Shown(before.width() * 3));
    PlvWaitUntil([&] { return Near(PictureSize(), QSize(before.width() * 3, locked.height())); });
    SCOPED_TRACE("unlocked, the height stays");
    ExpectNear(PictureSize(), QSize(before.width() * 3, locked.height()));
}

// The limits are lengths of a metre and more: a topic wider than the boxes' first range
// is shown whole, with its unit, and a box cannot take a length beyond its row's limit.
TEST_F(TopicStylePartsEngineTest, TheLengthBoxesShowTheUnitAndTakeTheirRangesFromTheLimitRows)
{
    auto* shape = qobject_cast<RVTopicStyleShapeProperty*>(topic->topicStyleShape());
    auto* picture = qobject_cast<RVTopicStylePictureProperty*>(topic->topicStylePicture());
    ASSERT_TRUE(shape != nullptr && picture != nullptr);
    SelectAndRefresh(alder);
    auto* width = shape->findChild<QDoubleSpinBox*>(QStringLiteral("width"));
    ASSERT_NE(width, nullptr);
    const int wide = 40000;
    width->setValue(Shown(wide));
    PlvWaitUntil([&] { return std::abs(static_cast<double>(TopicItem(PLVTOPIC_ITEM_WIDTH)) - wide) <= kRounding; });
    ASSERT_NEAR(static_cast<double>(TopicItem(PLVTOPIC_ITEM_WIDTH)), wide, kRounding);
    SelectAndRefresh(alder);
    EXPECT_NEAR(width->value(), Shown(wide), 0.01) << "a wide topic is shown whole";
    EXPECT_EQ(width->text(), RVUnitNumberFormatter().stringForObjectValue(width->value())) << "with the unit";

    GivePicture(alder, world.PathOf("leaf.png"));
    const struct {
        const char* name;
        QDoubleSpinBox* box;
        const char* limits;
    } boxes[] = {
        {"width", width, "ID_RIBBON_DEFAULT_GROUP_TOPIC_LAYOUT_SIZE_%1_WIDTH"},
        {"left margin", shape->findChild<QDoubleSpinBox*>(QStringLiteral("margin_left")),
         "ID_RIBBON_DEFAULT_GROUP_TOPIC_MARGIN_LEFT_%1_WIDTH"},
        {"spacing to parent", shape->findChild<QDoubleSpinBox*>(QStringLiteral("spacing_parent")),
         "ID_RIBBON_DEFAULT_GROUP_TOPIC_SPACING_PARENT_%1_HEIGHT"},
        {"picture height", picture->heightBox(), "ID_RIBBON_DEFAULT_EDIT_PICTURE_%1_HEIGHT"},
    };
    for (const auto& b : boxes) {
        SCOPED_TRACE(b.name);
        ASSERT_NE(b.box, nullptr);
        const QString limits = QString::fromLatin1(b.limits);
        RVAxonTableItem* minimum = frame->axonTable().item(limits.arg(QLatin1String("MIN")));
        RVAxonTableItem* maximum = frame->axonTable().item(limits.arg(QLatin1String("MAX")));
        ASSERT_TRUE(minimum != nullptr && maximum != nullptr);
        ASSERT_GT(maximum->floatValue(), minimum->floatValue()) << "the refreshes read the limits";
        // The box keeps its two decimals.
        EXPECT_NEAR(b.box->minimum(), Shown(minimum->floatValue()), 0.01);
        EXPECT_NEAR(b.box->maximum(), Shown(maximum->floatValue()), 0.01);
    }
}

// A unit chosen in the preferences shows at once, without another selection: the margins
// too, whose value is the same on every topic.
TEST_F(TopicStylePartsEngineTest, TheLengthBoxesFollowTheUnitAsItIsChosen)
{
    auto* shape = qobject_cast<RVTopicStyleShapeProperty*>(topic->topicStyleShape());
    ASSERT_NE(shape, nullptr);
    RVEngineState* unit = Config::getConfig()->engineState(QStringLiteral("kC_PREFERENCE_MEASUREMENT_UNIT"));
    ASSERT_NE(unit, nullptr);
    const int64_t before = unit->intValue();
    unit->setIntValue(0);
    SelectAndRefresh(alder);
    const QString inches = RVUnitNumberFormatter::unitSuffix(2);
    for (const char* name : {"width", "margin_left"}) {
        auto* box = shape->findChild<QDoubleSpinBox*>(QString::fromLatin1(name));
        ASSERT_NE(box, nullptr);
        EXPECT_FALSE(box->text().endsWith(inches)) << name;
    }
    const double margin = Stored(shape->findChild<QDoubleSpinBox*>(QStringLiteral("margin_left"))->value());
    unit->setIntValue(2);
    for (const char* name : {"width", "margin_left"}) {
        SCOPED_TRACE(name);
        auto* box = shape->findChild<QDoubleSpinBox*>(QString::fromLatin1(name));
        EXPECT_TRUE(box->text().endsWith(inches)) << box->text().toStdString();
    }
    EXPECT_NEAR(shape->findChild<QDoubleSpinBox*>(QStringLiteral("margin_left"))->value(), Shown(margin), 0.01)
        << "the margin in inches";
    unit->setIntValue(before);
}

}  // namespace
