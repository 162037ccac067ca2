// The shape, branch and picture parts of a real map window's topic style section over
// the engine double: the shape pop-up offering only the selected shape's kind, the
// commands sent unless the part is filling its controls, the picture part's cover, and
// saving the picture's file through a whole copy. The dash pop-ups are tested on the real
// engine (TopicStylePartsEngine_test.cpp).
#include <gtest/gtest.h>

#include <QAbstractSpinBox>
#include <QComboBox>
#include <QFile>
#include <QFormLayout>
#include <QLabel>
#include <QLayout>
#include <QListView>
#include <QPushButton>
#include <QTest>

#include "engine/shell/host/PlvFastCall.h"
#include "frame/command/RVAxonTable.h"
#include "frame/command/RVAxonTableItem.h"
#include "frame/properties/topic/RVTopicStyleBranchProperty.h"
#include "frame/properties/topic/RVTopicStylePictureProperty.h"
#include "frame/properties/topic/RVTopicStyleShapeProperty.h"
#include "frame/views/RVClearView.h"
#include "tests/frame/support/TopicStyleWindowTest.h"
#include "tests/support/qt/PlvWaitUntil.h"

namespace {

using Kind = RecordingPortal::Kind;

constexpr int64_t kNoPicture = 0x80004005;

class TopicStylePartsTest : public TopicStyleWindowTest {
protected:
    void SetUp() override
    {
        TopicStyleWindowTest::SetUp();
        shape = qobject_cast<RVTopicStyleShapeProperty*>(topic->topicStyleShape());
        branch = qobject_cast<RVTopicStyleBranchProperty*>(topic->topicStyleBranch());
        picture = qobject_cast<RVTopicStylePictureProperty*>(topic->topicStylePicture());
        ASSERT_TRUE(shape != nullptr && branch != nullptr && picture != nullptr);
    }

    std::vector<uint64_t> Commands() const
    {
        std::vector<uint64_t> ids;
        for (const RecordingPortal::Call& call : portal->CallsOf(Kind::Command))
            ids.push_back(call.id);
        return ids;
    }
    size_t Covers() const { return picture->findChildren<RVClearView*>().size(); }
    // The engine double names this file as the selected picture's.
    void NamePictureFile(const QString& path)
    {
        pictureFile = path.toStdWString();
        portal->filling = [this](uint64_t id, uint64_t, void* record) {
            if (id == PLVFAST_PICTURE_FILE)
                *static_cast<PLVTEXTHANDLE*>(record) =
                    PLVTEXTHANDLE{pictureFile.c_str(), static_cast<int64_t>(pictureFile.size()), 77};
        };
    }
    static void Write(const QString& path, const QByteArray& bytes)
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    static QByteArray Read(const QString& path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(unread)");
    }

    RVTopicStyleShapeProperty* shape = nullptr;
    RVTopicStyleBranchProperty* branch = nullptr;
    RVTopicStylePictureProperty* picture = nullptr;
    std::wstring pictureFile;
};

TEST_F(TopicStylePartsTest, TheShapePopUpOffersOnlyTheSelectedShapesKind)
{
    struct Case {
        const char* name;
        int shape;
        bool calloutsShown;
    };
    const Case cases[] = {
        {"a callout shape", 8, true},
        {"the first callout shape", 7, true},
        {"a topic shape", 2, false},
        {"the last topic shape", 6, false},
    };
    RVAxonTableItem* row = frame->axonTable().item(QStringLiteral("ID_RIBBON_DEFAULT_GALLERY_TOPIC_SHAPES"));
    ASSERT_NE(row, nullptr);
    auto* list = qobject_cast<QListView*>(shape->shapeButton()->view());
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(shape->shapeButton()->count(), 11);
    for (const Case& c : cases) {
        row->setValueInt(c.shape);
        shape->updateUI();
        EXPECT_EQ(shape->shapeButton()->currentData().toInt(), c.shape) << c.name;
        for (int item = 0; item < shape->shapeButton()->count(); ++item)
            EXPECT_EQ(list->isRowHidden(item), (item >= 7) != c.calloutsShown) << c.name << ", item " << item;
    }
}

// The container stacks the parts by their heights, so each must hold all of its rows.
TEST_F(TopicStylePartsTest, EveryRowOfTheShapeAndPicturePartsHasItsRoom)
{
    for (RVPropertyItem* part : std::initializer_list<RVPropertyItem*>{shape, picture}) {
        SCOPED_TRACE(part->metaObject()->className());
        part->layout()->activate();
        for (QWidget* control : part->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            if (control->isHidden() || qobject_cast<RVClearView*>(control) != nullptr)
                continue;
            EXPECT_GE(control->height(), control->minimumSizeHint().height()) << control->metaObject()->className();
            EXPECT_LE(control->geometry().bottom(), part->height());
        }
    }
}

// The section's part buttons are the only way to its parts: each shows a picture and says
// which part it opens.
TEST_F(TopicStylePartsTest, EveryPartButtonShowsAPictureAndATip)
{
    ASSERT_EQ(topic->toolbarItems().size(), 4u);
    for (const auto& item : topic->toolbarItems()) {
        SCOPED_TRACE(item->axonid);
        EXPECT_FALSE(item->image.availableSizes().isEmpty());
        EXPECT_FALSE(item->tooltip.isEmpty());
    }
}

// The stacked part takes the width the panel gives its section, so that no label, no
// number and no pop-up's longest name is cut.
TEST_F(TopicStylePartsTest, TheStackedShapePartSpansTheSectionWithItsLabelsWhole)
{
    // The panel shown with the shape part alone, as a new window shows them, whatever an
    // earlier test chose.
    frame->propertyViewController()->setIsPropertyVisible(true);
    frame->propertyViewController()->styleProperty()->selectPropertyFromIdentity(topic->identity());
    for (const auto& item : topic->toolbarItems())
        item->selectedState = item->axonid == 1 ? RVPropertyToolbarItem::kOn : RVPropertyToolbarItem::kOff;
    topic->updateForToolbarItems();
    ASSERT_FALSE(shape->isHidden());
    auto* form = qobject_cast<QFormLayout*>(shape->layout());
    ASSERT_NE(form, nullptr);
    // The panel lays itself out in passes of posted events (a scroll bar that comes or
    // goes narrows or widens it again): the rows are read once every label has its room.
    const auto labelsWhole = [form] {
        form->activate();
        for (int row = 0; row < form->rowCount(); ++row) {
            const QLayoutItem* label = form->itemAt(row, QFormLayout::LabelRole);
            if (label != nullptr && label->widget() != nullptr &&
                label->widget()->width() < label->widget()->sizeHint().width())
                return false;
        }
        return true;
    };
    PlvWaitUntil(labelsWhole);
    EXPECT_GE(topic->width(), 200) << "the section spans the panel";
    EXPECT_EQ(shape->width(), topic->width());
    for (int row = 0; row < form->rowCount(); ++row) {
        QLayoutItem* label = form->itemAt(row, QFormLayout::LabelRole);
        QLayoutItem* field = form->itemAt(row, QFormLayout::FieldRole);
        if (label == nullptr || field == nullptr)
            continue;
        const auto* text = qobject_cast<QLabel*>(label->widget());
        ASSERT_NE(text, nullptr);
        SCOPED_TRACE(text->text().toStdString());
        EXPECT_GE(text->width(), text->sizeHint().width());
        if (qobject_cast<QAbstractSpinBox*>(field->widget()) != nullptr) {
            EXPECT_GE(field->widget()->width(), field->widget()->minimumSizeHint().width());
        }
    }
    // A pop-up of names (not of pictures) is as wide as its size hint, that of its longest
    // name.
    for (const QComboBox* popUp : shape->findChildren<QComboBox*>()) {
        if (popUp->count() == 0 || popUp->itemText(0).isEmpty())
            continue;
        SCOPED_TRACE(popUp->itemText(popUp->count() - 1).toStdString());
        EXPECT_GE(popUp->width(), popUp->sizeHint().width());
    }
}

TEST_F(TopicStylePartsTest, FitToTextAndResetSizeSendNothingWhileUpdating)
{
    for (RVPropertyItem* part : {static_cast<RVPropertyItem*>(shape), static_cast<RVPropertyItem*>(picture)})
        part->setIsUpdating(true);
    shape->topicFitToText();
    picture->resetPictureSize();
    EXPECT_TRUE(Commands().empty());
    for (RVPropertyItem* part : {static_cast<RVPropertyItem*>(shape), static_cast<RVPropertyItem*>(picture)})
        part->setIsUpdating(false);
    shape->topicFitToText();
    picture->resetPictureSize();
    EXPECT_EQ(Commands(), (std::vector<uint64_t>{40547, 32842}));
}

TEST_F(TopicStylePartsTest, ThePicturePartIsCoveredWhileThePictureCommandIsRefused)
{
    portal->initializing = [](uint64_t axonID, CKwzParameterSet&) {
        return axonID == RVTopicStylePictureProperty::kPictureUpdateAxon ? kNoPicture : int64_t{0};
    };
    picture->updateUI();
    picture->updateUI();
    EXPECT_EQ(Covers(), 1u) << "two updates leave one cover";
    ASSERT_NE(picture->mapEditView(), nullptr);
    EXPECT_EQ(picture->mapEditView()->geometry(), picture->rect());
    picture->show();
    const QPoint onSave = picture->saveButton()->geometry().center();
    EXPECT_EQ(picture->childAt(onSave), picture->mapEditView()) << "a press on the save button meets the cover";

    portal->initializing = nullptr;
    picture->updateUI();
    EXPECT_EQ(Covers(), 0u);
    EXPECT_EQ(picture->mapEditView(), nullptr);
}

TEST_F(TopicStylePartsTest, ASavedPictureReplacesTheChosenFileOnlyWhenWhole)
{
    const QString source = world.PathOf("leaf.png");
    const QString target = world.PathOf("saved.png");
    Write(source, QByteArray(200000, 'n'));
    Write(target, "old picture");
    QFile::setPermissions(target, QFile::ReadOwner);
    NamePictureFile(source);
    world.dialogs.paths = {target};
    picture->savePictureToFile();
    EXPECT_EQ(Read(target), QByteArray(200000, 'n')) << "a read-only file is replaced";
    ASSERT_EQ(world.dialogs.suggestions.size(), 1);
    EXPECT_TRUE(world.dialogs.suggestions[0].isEmpty()) << "the name field starts empty";
    const std::vector<RecordingPortal::Call> fast = portal->CallsOf(Kind::FastCall);
    ASSERT_EQ(fast.size(), 2u);
    EXPECT_EQ(fast[1].id, static_cast<uint64_t>(PLVFAST_RELEASE_STRING));
    EXPECT_EQ(fast[1].x, 77) << "the engine's copy of the path is given back";

    // A picture file that cannot be read leaves the chosen file as it was.
    Write(target, "kept picture");
    NamePictureFile(world.PathOf("missing.png"));
    world.dialogs.paths = {target};
    picture->savePictureToFile();
    EXPECT_EQ(Read(target), QByteArray("kept picture"));
    ASSERT_EQ(world.dialogs.alerts.size(), 1);
    EXPECT_TRUE(world.dialogs.alerts[0].contains(target)) << world.dialogs.alerts[0].toStdString();
}

// The engine answers success also when it cannot name the picture's file.
TEST_F(TopicStylePartsTest, AnUnnamedPictureFileIsReportedBeforeAnyQuestion)
{
    NamePictureFile(QString());
    world.dialogs.paths = {world.PathOf("never.png")};
    picture->savePictureToFile();
    EXPECT_TRUE(world.dialogs.suggestions.isEmpty()) << "no save panel";
    EXPECT_EQ(world.dialogs.alerts.size(), 1);
    EXPECT_FALSE(QFile::exists(world.PathOf("never.png")));
}

}  // namespace
