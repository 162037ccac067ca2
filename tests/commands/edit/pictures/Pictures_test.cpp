// Pictures through the engine: the size a new picture takes from its image, a second
// picture on a topic, a picture added while the title is edited, changing and taking off
// pictures, giving one its image's size again, and the pasteboard's picture.
#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <string>
#include <tuple>
#include <utility>

#include "commands/core/PlvShowItems.h"
#include "commands/core/PlvTopicItems.h"
#include "engine/book/IPlvSheet.h"
#include "engine/edit/CPlvMarker.h"
#include "engine/model/neuron/CPlvNeuron.h"
#include "engine/model/soma/CPlvSomaComponent.h"
#include "engine/select/position/CPlvTopicPosInfo.h"
#include "engine/select/range/CPlvRange.h"
#include "engine/shell/IPlvEngine.h"
#include "engine/shell/clipboard/CPlvDataObject.h"
#include "engine/text/ctrl/PlvCtrlKinds.h"
#include "params/PlvHostIds.h"
#include "params/axon/PlvAxonIDs.h"
#include "params/sets/CKwzParameterSet.h"
#include "tests/commands/support/CommandWorld.h"
#include "tests/commands/support/SavedForm.h"
#include "tests/drawing/support/TestPictures.h"
#include "tests/support/PlvTempFolder.h"

namespace {

using Size = std::pair<int64_t, int64_t>;

constexpr uint32_t kPicturesHidden = PlvItemHiddenBit(PLVCTRLID_PICTURE);

CKwzParameterSet PictureOf(CommandWorld& world, const std::wstring& name, Size size)
{
    return world.NewPictureSet(name, size.first, size.second);
}

// Reads the size from the picture's property set, so it shows what the engine reports and not what
// the test passed in. The check is an EXPECT because gtest's ASSERT macros need a function that
// returns void.
Size SizeOf(CommandWorld& world, CPlvCtrl* picture)
{
    CKwzParameterSet set(KwzCreateParameterSet(PLVSET_PICTURE), false);
    EXPECT_TRUE(world.marker->_GetCtrlProperty(picture, set.GetInterface()));
    return {set.GetUInt(0x4002), set.GetUInt(0x4003)};
}

// Returns null when the topic has no picture. The topic is looked up again at each call, so the
// answer fits the map after an undo or a deletion.
CPlvCtrl* PictureOn(CommandWorld& world, const wchar_t* title)
{
    return PlvGetTopicSoma(world.Topic(title), PLVCTRLID_PICTURE);
}

TEST(Pictures, ANewPictureTakesItsImagesSizeScaledToFit)
{
    struct Case {
        Size image;
        Size picture;
    };
    // The sides keep their ratio and the tighter limit decides, with fractions dropped. 200000 x
    // 100000 is held by its width: 12545 / 2 gives 6272. 5000 x 50000 is held by its height: 10909
    // / 10 gives 1090. 13000 x 20000 gives 10909 * 13 / 20 = 7090. An image that already fits,
    // such as 3000 x 2000, is not enlarged.
    const Case cases[] = {
        {{200000, 100000}, {12545, 6272}}, {{5000, 50000}, {1090, 10909}}, {{30000, 30000}, {10909, 10909}},
        {{13000, 20000}, {7090, 10909}},   {{3000, 2000}, {3000, 2000}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(testing::Message() << test.image.first << " x " << test.image.second);
        CommandWorld world;
        world.sheet->SetShowHideFlag(kPicturesHidden);
        const PlvSavedForm before = world.Saved();
        world.Caret(world.Topic(L"A"));
        const CKwzParameterSet set = PictureOf(world, L"image.png", test.image);
        ASSERT_TRUE(world.Apply(PLVAXON_PICTURE_INSERT, set));
        CPlvCtrl* picture = PictureOn(world, L"A");
        ASSERT_NE(picture, nullptr);
        EXPECT_EQ(SizeOf(world, picture), test.picture);
        EXPECT_EQ(world.range->_GetTopicPosInfo()->_GetSomaAt(0), picture) << "the new picture is selected";
        EXPECT_EQ(world.sheet->GetShowHideFlag(), 0u);
        ASSERT_TRUE(world.UndoOne());
        // The insertion showed the pictures again, so the flag is put back by hand to match the
        // state in which the snapshot was taken.
        world.sheet->SetShowHideFlag(kPicturesHidden);
        EXPECT_TRUE(SameSavedForm(before, world.Saved()));
    }
}

TEST(Pictures, ASecondPictureReplacesTheFirstInPlace)
{
    CommandWorld world;
    world.Caret(world.Topic(L"A"));
    ASSERT_TRUE(world.Apply(PLVAXON_PICTURE_INSERT, PictureOf(world, L"first.png", {3000, 2000})));
    const PlvSavedForm before = world.Saved();
    // An insertion leaves the new picture selected, so the caret is set on the topic again before
    // the second one.
    world.Caret(world.Topic(L"A"));
    ASSERT_TRUE(world.Apply(PLVAXON_PICTURE_INSERT_RIBBON, PictureOf(world, L"second.png", {4000, 1000})));
    EXPECT_EQ(world.Topic(L"A")->_GetSomaCount(PLVCTRLID_PICTURE), 1);
    EXPECT_EQ(SizeOf(world, PictureOn(world, L"A")), Size(4000, 1000));
    // One undo must bring the first picture back, so taking it off and adding the second have to
    // be a single step.
    ASSERT_TRUE(world.UndoOne());
    EXPECT_TRUE(SameSavedForm(before, world.Saved()));
}

TEST(Pictures, APictureAddedWhileTheTitleIsEditedLeavesTheEditingOn)
{
    CommandWorld world;
    world.EnterTitle(world.Topic(L"A"));
    ASSERT_TRUE(world.Apply(PLVAXON_PICTURE_INSERT, PictureOf(world, L"image.png", {3000, 2000})));
    EXPECT_NE(PictureOn(world, L"A"), nullptr);
    // Both the mode and the topic are checked, since editing could stay on and yet move away from
    // A.
    EXPECT_EQ(world.range->_GetEditMode(), 2u);
    EXPECT_EQ(world.range->_GetNeuron(), world.Topic(L"A"));
}

TEST(Pictures, RefusedSetsChangeNothing)
{
    CommandWorld world;
    const PlvSavedForm before = world.Saved();
    world.Caret(world.Topic(L"A"));
    // This set holds an item but no picture, so it is refused for what it lacks and not for being
    // empty.
    CKwzParameterSet noShape(KwzCreateParameterSet(PLVSET_PICTURE_INSERT), false);
    noShape.SetUInt(0x7003, KWZ_PARAM_UINT8, 1);
    EXPECT_FALSE(world.Apply(PLVAXON_PICTURE_INSERT, noShape));
    EXPECT_FALSE(world.Apply(PLVAXON_PICTURE_INSERT, world.PictureSet(0x7FFF0000u))) << "an unknown image";
    EXPECT_EQ(world.Run(PLVAXON_PICTURE_INSERT), 0) << "nothing to insert";
    // One comparison covers all three refusals: a set without a picture, an image id that is not
    // known, and no set at all.
    EXPECT_TRUE(SameSavedForm(before, world.Saved()));
}

TEST(Pictures, UpdatesGoToOneTopicAndDeletionToEverySelectedTopic)
{
    CommandWorld world;
    for (const wchar_t* title : {L"A", L"B"}) {
        world.Caret(world.Topic(title));
        ASSERT_TRUE(world.Apply(PLVAXON_PICTURE_INSERT, PictureOf(world, L"image.png", {3000, 2000})));
    }
    const CKwzParameterSet update = CommandWorld::PictureSizeSet(5000, 4000);
    // With two topics selected the update is refused as a whole, so A keeps 3000 x 2000. With the
    // caret on A alone the same set works, and B stays as it was.
    world.Select({world.Topic(L"A"), world.Topic(L"B")});
    EXPECT_FALSE(world.Apply(PLVAXON_PICTURE_UPDATE, update)) << "refused for two selected topics";
    EXPECT_EQ(SizeOf(world, PictureOn(world, L"A")), Size(3000, 2000));
    world.Caret(world.Topic(L"A"));
    ASSERT_TRUE(world.Apply(PLVAXON_PICTURE_UPDATE, update));
    EXPECT_EQ(SizeOf(world, PictureOn(world, L"A")), Size(5000, 4000));
    EXPECT_EQ(SizeOf(world, PictureOn(world, L"B")), Size(3000, 2000));

    const PlvSavedForm before = world.Saved();
    // C has no picture, and the deletion still succeeds for the other two. One undo brings both
    // pictures back.
    world.Select({world.Topic(L"A"), world.Topic(L"B"), world.Topic(L"C")});
    ASSERT_EQ(world.Run(PLVAXON_PICTURE_DELETE), 1);
    EXPECT_EQ(PictureOn(world, L"A"), nullptr);
    EXPECT_EQ(PictureOn(world, L"B"), nullptr);
    ASSERT_TRUE(world.UndoOne());
    EXPECT_TRUE(SameSavedForm(before, world.Saved()));
}

TEST(Pictures, AResetGivesThePictureItsImagesSizeAndNeedsThePictureAtTheCaret)
{
    CommandWorld world;
    world.Caret(world.Topic(L"A"));
    ASSERT_TRUE(world.Apply(PLVAXON_PICTURE_INSERT, PictureOf(world, L"image.png", {3000, 2000})));
    // The picture is first made larger than its image, so a reset to 3000 x 2000 can be told from
    // no change.
    ASSERT_TRUE(world.Apply(PLVAXON_PICTURE_UPDATE, CommandWorld::PictureSizeSet(6000, 4000)));
    CPlvCtrl* picture = PictureOn(world, L"A");
    const PlvSavedForm before = world.Saved();

    world.CaretOnItem(world.Topic(L"A"), picture);
    ASSERT_EQ(world.Run(PLVAXON_RESET_PICTURE_SIZE), 1);
    EXPECT_EQ(SizeOf(world, picture), Size(3000, 2000));
    ASSERT_TRUE(world.UndoOne());
    EXPECT_TRUE(SameSavedForm(before, world.Saved()));

    // The topic still has its picture, but the reset goes by the caret: on the title or on another
    // item it returns 0, and the size stays at the 6000 x 4000 that the undo put back.
    world.Caret(world.Topic(L"A"));
    EXPECT_EQ(world.Run(PLVAXON_RESET_PICTURE_SIZE), 0) << "the caret on the topic's title";
    CPlvSomaComponent* attachment = world.AddItem(world.Topic(L"A"), PLVCTRLID_ATTACHMENT);
    ASSERT_NE(attachment, nullptr);
    world.CaretOnItem(world.Topic(L"A"), attachment);
    EXPECT_EQ(world.Run(PLVAXON_RESET_PICTURE_SIZE), 0) << "the caret on an attachment";
    EXPECT_EQ(SizeOf(world, picture), Size(6000, 4000));
    // Saving is accepted with the caret still on the attachment, where the reset was refused.
    EXPECT_EQ(world.Run(PLVAXON_PICTURE_SAVE_AS), 1);
}

TEST(Pictures, ThePasteboardsPictureBecomesAPictureOfTheCentralTopic)
{
    CommandWorld world;
    // The user interface leaves the pasteboard's picture in the temporary folder.
    const std::filesystem::path path = world.folder / "pasted.png";
    PlvWriteFile(path, plv_test::EncodeTestPng(plv_test::AsymmetricPicture()));
    // The caret is on B to show that the picture goes to the central topic wherever the caret
    // stands.
    world.Caret(world.Topic(L"B"));
    ASSERT_TRUE(PlvInsertPasteboardPicture(world.marker, path.wstring()));
    EXPECT_NE(PlvGetTopicSoma(world.Central(), PLVCTRLID_PICTURE), nullptr);
    EXPECT_EQ(PictureOn(world, L"B"), nullptr);
    // The insertion reads the file and leaves it where it is.
    EXPECT_TRUE(std::filesystem::exists(path));
}

// What a topic sized by hand shows: its inner size and the place and size of its title's
// box, which its wrapped lines fill.
struct HandSizedLook {
    CKwzSize zone;
    CKwzPoint zoneOffset;
    CKwzRect title;

    // Puts the values into one tuple, so equality covers them all at once. A field added to the
    // struct has to be added here too, or a change in it goes unnoticed.
    auto Fields() const
    {
        return std::tuple(zone.cx, zone.cy, zoneOffset.x, zoneOffset.y, title.left, title.top, title.right,
                          title.bottom);
    }
    // ASSERT_NE needs no operator of its own for this type, since C++20 derives != from this one.
    bool operator==(const HandSizedLook& other) const { return Fields() == other.Fields(); }
};

// Lays the map out before reading, because the sizes and the title's box are results of the layout
// and would otherwise be those from before the last command or undo.
HandSizedLook LookOf(CommandWorld& world, CPlvNeuron* topic)
{
    world.LayOut();
    return {topic->_GetInternalZoneSize(), topic->_GetInternalZoneOffset(), topic->_GetMainSoma()->_GetRect(0)};
}

// gtest uses this to print both looks when a comparison fails. The title is printed by its size,
// while equality also compares its place.
std::ostream& operator<<(std::ostream& out, const HandSizedLook& look)
{
    return out << "zone " << look.zone.cx << " x " << look.zone.cy << " at " << look.zoneOffset.x << ", "
               << look.zoneOffset.y << "; title " << look.title.Width() << " x " << look.title.Height();
}

// A picture wider than a topic sized by hand grows the topic's inner size; undoing it puts
// back the size and the title's wrap as they were, and redoing it the picture's size.
TEST(Pictures, UndoingAPictureOnATopicSizedByHandPutsBackItsSizeAndWrap)
{
    CommandWorld world(L"Central\n\tA title long enough to wrap in its box\n\tB");
    CPlvNeuron* topic = world.Topic(L"A title long enough to wrap in its box");
    ASSERT_NE(topic, nullptr);
    ASSERT_TRUE(world.SizeByHand(topic, 16000, 6000));
    const HandSizedLook before = LookOf(world, topic);
    // Makes sure the title really wraps, or the test would say nothing about the wrap. B's title
    // stands for one line: if that were 600 high, the long title would have to be over 900, which
    // two lines reach.
    ASSERT_GT(before.title.Height(), LookOf(world, world.Topic(L"B")).title.Height() * 3 / 2) << "wrapped: " << before;
    const PlvSavedForm saved = world.Saved();

    world.Caret(topic);
    ASSERT_TRUE(world.Apply(PLVAXON_PICTURE_INSERT, PictureOf(world, L"wide.png", {12000, 3000})));
    const HandSizedLook pictured = LookOf(world, topic);
    // The picture has to change the look, or finding the old look after the undo would prove
    // nothing.
    ASSERT_NE(pictured, before);

    ASSERT_TRUE(world.UndoOne());
    EXPECT_EQ(LookOf(world, topic), before);
    EXPECT_TRUE(SameSavedForm(saved, world.Saved()));
    ASSERT_TRUE(world.RedoOne());
    EXPECT_EQ(LookOf(world, topic), pictured);
    // A second undo after the redo shows that the redo left a step which can be taken back just as
    // fully as the first.
    ASSERT_TRUE(world.UndoOne());
    EXPECT_EQ(LookOf(world, topic), before);
}

}  // namespace
