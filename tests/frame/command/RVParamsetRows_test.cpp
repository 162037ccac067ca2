// A window's parameter-set rows over the recording portal: reading the engine's sets into
// the member rows, and writing each kind of edit back into the set with its apply.
#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QUrl>
#include <cstdint>

#include "engine/shell/host/PlvFastCall.h"
#include "frame/command/RVAxonTable.h"
#include "params/PlvHostIds.h"
#include "params/sets/CKwzParameterArray.h"
#include "tests/app/support/RecordingPortal.h"
#include "tests/frame/support/MapWindowTest.h"

namespace {

using Kind = RecordingPortal::Kind;

// Gives a set without items, which is still a set: a row that reads one has a set that is not
// IsEmpty, and edits can be written into it.
CKwzParameterSet NewSet(uint32_t setID = 0)
{
    CKwzParameterSet set;
    set = KwzCreateParameterSet(setID);
    return set;
}

// Calls can be stacked to go deeper: Nested(Nested(read, 0x7000), 0x7000) reaches the colour
// inside the line.
CKwzParameterSet Nested(const CKwzParameterSet& set, uint32_t id)
{
    CKwzParameterSet nested;
    set.GetItemSet(id, nested);
    return nested;
}

// Plays the engine's part from canned data. A test puts a set into sets under its command number,
// reads it through the table, and then looks at the rows, at the set the row holds, or at the
// applies the portal recorded. The hooks look at the fields when called, so a test can change the
// selection count, the picture size or the answer between steps.
class RVParamsetRowsTest : public testing::Test {
protected:
    RVParamsetRowsTest()
    {
        // The engine's command hands out a copy of its canned set.
        portal.initializing = [this](uint64_t axonID, CKwzParameterSet& out) {
            // A command without a canned set leaves out as it came but still gets
            // initializeAnswer, so a test has to fill sets before it reads.
            const auto found = sets.find(axonID);
            // The clone keeps edits of the row's set away from the canned one, so a second read
            // starts from the canned values again.
            if (found != sets.end())
                found->second.Clone(out);
            // Returned whether or not a set was handed out, which lets a test refuse a read that
            // did deliver data.
            return initializeAnswer;
        };
        portal.filling = [this](uint64_t id, uint64_t, void* pointer) {
            // Converts in place: 1000 millimetres become 283465 units and 5 become 1417.325. The
            // sum is done in float, multiplying first, and the expected limits below carry its
            // rounding.
            if (id == PLVFAST_MILLIMETRES)
                *static_cast<float*>(pointer) = *static_cast<float*>(pointer) * 283465.0f / 1000.0f;
            else if (id == PLVFAST_SEL_COUNT)
                *static_cast<uint32_t*>(pointer) = selected;
            else if (id == PLVFAST_PICTURE_SIZE)
                *static_cast<PLVPICTURESIZE*>(pointer) = pictureSize;
        };
    }

    // The result is used without a null check, so the key has to be one of the table's.
    RVAxonTableItem* Row(const char* key) { return table.item(QString::fromLatin1(key)); }
    // Looks up with at(), which reports an unknown key as an error and does not add an entry for
    // it.
    RVParamsetTableItem& Set(const char* key) { return *table.paramsetTable().at(QString::fromLatin1(key)); }
    // The set a read of the set row gives it, shared with the row.
    CKwzParameterSet& Read(const char* key)
    {
        // EXPECT and not ASSERT, since gtest's fatal checks return without a value and cannot
        // stand in a function that returns one.
        EXPECT_TRUE(table.openParametsetState(QString::fromLatin1(key)));
        return Set(key).parameterset();
    }
    // The command numbers of the applies in the order sent. They add up over a test, so a test
    // that loops compares against an earlier count or clears the portal's calls.
    std::vector<uint64_t> Applied() const
    {
        std::vector<uint64_t> ids;
        for (const auto& call : portal.CallsOf(Kind::ParamApply))
            ids.push_back(call.id);
        return ids;
    }

    RecordingPortal portal;
    uint64_t windowID = 7;
    RVAxonTable table{[this] { return windowID; }};
    // Keyed by the command number of the set row, not by its key string.
    std::map<uint64_t, CKwzParameterSet> sets;
    int64_t initializeAnswer = 0;
    uint32_t selected = 1;
    PLVPICTURESIZE pictureSize{400, 300};
};

TEST_F(RVParamsetRowsTest, ReadingASetShowsEachKindInItsRow)
{
    CKwzParameterSet shape = NewSet();
    shape.SetUInt(0x4001, KWZ_PARAM_ULONG, 200);
    shape.SetUInt(0x4007, KWZ_PARAM_ULONG, 3);
    // Spacing can be negative, so it is stored signed and must arrive as -40, not as a large
    // unsigned number.
    shape.SetInt(0x4015, KWZ_PARAM_INT32, -40);
    sets[40551] = shape;
    Read("ID_AXON_TOPIC_NEURON_SHAPE_POPUP");
    EXPECT_EQ(Row("ID_RIBBON_DEFAULT_GROUP_TOPIC_LAYOUT_SIZE_WIDTH")->floatValue(), 200);
    EXPECT_EQ(Row("ID_RIBBON_DEFAULT_GALLERY_TOPIC_SHAPES")->intValue(), 3);
    EXPECT_EQ(Row("ID_RIBBON_DEFAULT_GROUP_TOPIC_SPACING_PARENT")->floatValue(), -40);
    EXPECT_EQ(Row("ID_RIBBON_DEFAULT_GROUP_TOPIC_LAYOUT_SIZE_HEIGHT")->floatValue(), 0)
        << "a missing item reads nothing";
    // The limits are lengths in millimetres, shown in the engine's units in single precision.
    EXPECT_EQ(Row("ID_RIBBON_DEFAULT_GROUP_TOPIC_MARGIN_LEFT_MAX_WIDTH")->floatValue(), 283465.0f);
    EXPECT_EQ(Row("ID_RIBBON_DEFAULT_GROUP_TOPIC_SPACING_SIBLINGS_MIN_WIDTH")->floatValue(), 0.0f);

    // The set is left without items on purpose: what the picture rows show next cannot have come
    // from it, only from the two fast calls for lengths and picture size.
    sets[33070] = NewSet();
    Read("ID_AXON_PICTURE_UPDATE");
    EXPECT_EQ(Row("ID_RIBBON_DEFAULT_EDIT_PICTURE_MAX_WIDTH")->floatValue(), 3174808.0f);
    EXPECT_EQ(Row("ID_RIBBON_DEFAULT_EDIT_PICTURE_MIN_HEIGHT")->floatValue(), 1417.32495f);
    EXPECT_EQ(Row("ID_RIBBON_DEFAULT_EDIT_PICTURE_WIDTH")->floatValue(), 400);
    EXPECT_EQ(Row("ID_RIBBON_DEFAULT_EDIT_PICTURE_HEIGHT")->floatValue(), 300);
    const CKwzParameterSet size = Nested(Set("ID_AXON_PICTURE_UPDATE").parameterset(), 0x7001);
    EXPECT_EQ(size.GetUInt(0x4002), 400u) << "the picture's size is kept in the set for the aspect lock";

    CKwzParameterSet boundary = NewSet();
    CKwzParameterSet line;
    // The nested set is created in its parent first and filled afterwards; the handle given back
    // writes straight into the parent.
    boundary.CreateItemSet(0x7000, PLVSET_LINE, line);
    // Line widths are stored in hundredths, so 150 shows as 1.5. The edit test below goes the
    // other way, from 2.5 to 250.
    line.SetInt(0x7001, KWZ_PARAM_INT32, 150);
    line.SetInt(0x7003, KWZ_PARAM_UINT8, 2);
    CKwzParameterSet fill;
    boundary.CreateItemSet(0x7001, PLVSET_FILL, fill);
    fill.SetUInt(0x7000, KWZ_PARAM_UINT8, 1);
    // The row puts one colour together from three items and the window: type from 0x7000, raw
    // value from 0x7001, the 250 from 0x7002, and window 7.
    fill.SetUInt64(0x7001, KWZ_PARAM_UINT64, 0xFF00FF00);
    fill.SetUInt(0x7002, KWZ_PARAM_ULONG, 250);
    sets[34251] = boundary;
    Read("ID_AXON_BOUNDARY_SHAPE_DIALOG");
    EXPECT_EQ(Row("ID_RIBBON_DEFAULT_GALLERY_BOUNDARY_LINE_WIDTH")->floatValue(), 1.5);
    EXPECT_EQ(Row("ID_RIBBON_DEFAULT_GALLERY_BOUNDARY_DASH_TYPE")->intValue(), 2);
    EXPECT_EQ(Row("ID_RIBBON_DEFAULT_BUTTON_BOUNDARY_FILL_COLOR")->color(), RVColor(0xFF00FF00, 250, 1, 7));
    EXPECT_TRUE(Row("ID_RIBBON_DEFAULT_BUTTON_BOUNDARY_LINE_COLOR")->color().isNone()) << "no line colour, raw 0";
    EXPECT_TRUE(portal.CallsOf(Kind::ParamApply).empty()) << "reading never applies";
}

TEST_F(RVParamsetRowsTest, ReadingTextsListsAndRectangles)
{
    CKwzParameterSet note = NewSet();
    note.SetString(0x7001, L"abc");
    CKwzParameterSet anchor;
    note.CreateItemSet(0x4002, 0, anchor);
    // The items are top, left, right and bottom. The row turns them into a position and a size:
    // 110 - 20 = 90 wide and 70 - 10 = 60 high.
    anchor.SetUInt(0x4000, KWZ_PARAM_ULONG, 10);
    anchor.SetUInt(0x4001, KWZ_PARAM_ULONG, 20);
    anchor.SetUInt(0x4002, KWZ_PARAM_ULONG, 110);
    anchor.SetUInt(0x4003, KWZ_PARAM_ULONG, 70);
    sets[33131] = note;
    Read("ID_AXON_NOTE_REPLACE_TEXT");
    EXPECT_EQ(Row("ID_RV_NOTE_REPLACE_TEXT")->text(), QStringLiteral("abc"));
    EXPECT_EQ(Row("ID_RV_NOTE_POPOVER_RECT")->rectValue(), QRectF(20, 10, 90, 60)) << "top 10, left 20";
    // An item scrolled out above and left of the view.
    anchor.SetUInt(0x4000, KWZ_PARAM_ULONG, static_cast<uint32_t>(-30));
    anchor.SetUInt(0x4001, KWZ_PARAM_ULONG, static_cast<uint32_t>(-40));
    Read("ID_AXON_NOTE_REPLACE_TEXT");
    EXPECT_EQ(Row("ID_RV_NOTE_POPOVER_RECT")->rectValue(), QRectF(-40, -30, 150, 100)) << "negative top and left";

    RVAxonTableItem* keys = Row("ID_AXON_EDIT_SORT_KEY_OPTION");
    CKwzParameterSet sort = NewSet();
    CKwzParameterArray list;
    sort.CreateItemArray(0x4001, 2, list);
    list.SetUInt(0, KWZ_PARAM_UINT8, 4);
    list.SetUInt(1, KWZ_PARAM_UINT8, 9);
    sets[32839] = sort;
    Read("ID_AXON_EDIT_SORT");
    EXPECT_EQ(keys->array(), (QVariantList{4u, 9u}));
    // Empties the list inside the canned set through the same handle. The row holds two keys from
    // the read before, so this also shows that a read clears old entries.
    list.SetCount(0);
    Read("ID_AXON_EDIT_SORT");
    EXPECT_TRUE(keys->array().isEmpty()) << "an empty list gives the row no array";
}

TEST_F(RVParamsetRowsTest, ARefusedReadTouchesNoRowAndADroppingSetHoldsNoSetAfterwards)
{
    RVAxonTableItem* title = Row("ID_RV_SUMMARY_TITLE");
    // Gives the row a value before any set is read, so there is something a refused read could
    // overwrite.
    title->setValueText(QStringLiteral("kept"));
    CKwzParameterSet summary = NewSet();
    summary.SetString(0x4000, L"new");
    sets[53377] = summary;
    // The portal still hands out the set with the new title, so the row keeps its text because of
    // the failing answer alone.
    initializeAnswer = 0x80004005;
    EXPECT_FALSE(table.openParametsetState(QStringLiteral("ID_AXON_FRAME_DOC_PROPERTIES_MAP_INFO")));
    EXPECT_EQ(title->text(), QStringLiteral("kept"));
    // The updating mark must be gone after a refusal too. If it stayed, later writes from controls
    // would be dropped as if a read were still running.
    EXPECT_FALSE(table.isUpdating());
    EXPECT_FALSE(table.openParametsetState(QStringLiteral("ID_AXON_NO_SUCH_SET")));

    initializeAnswer = 0;
    sets[53509] = NewSet();
    Read("ID_AXON_FRAME_MANAGE_ATTACHMENTS");
    // This is the set row whose flag the table test expects to be 1: the read succeeds, but the
    // row lets go of the set afterwards. The attachment insert row below has flag 0 and keeps its
    // set.
    EXPECT_TRUE(Set("ID_AXON_FRAME_MANAGE_ATTACHMENTS").parameterset().IsEmpty());

    RVAxonTableItem* files = Row("ID_RV_ATTACHMENTLIST");
    // Put into the row before the read; the blank set has no list, and the read must not clear the
    // row for that.
    files->setValueArray(QVariantList{QUrl::fromLocalFile(QStringLiteral("/tmp/a.txt"))});
    sets[33040] = NewSet();
    EXPECT_FALSE(Read("ID_AXON_ATTACHMENT_INSERT_RIBBON").IsEmpty());
    EXPECT_EQ(files->array().size(), 1) << "the attachment list is written only";
    const auto reads = portal.CallsOf(Kind::ParamInitialize);
    ASSERT_FALSE(reads.empty());
    EXPECT_EQ(reads.back().windowID, 7u);
}

TEST_F(RVParamsetRowsTest, AControlsWriteDuringAReadIsDroppedAndCodesEditIsNot)
{
    RVAxonTableItem* title = Row("ID_RV_SUMMARY_TITLE");
    RVAxonTableItem* subject = Row("ID_RV_SUMMARY_SUBJECT");
    RVAxonTableItem* author = Row("ID_RV_SUMMARY_AUTHOR");
    // The connection is direct, so the lambda runs in the middle of the read, while the table is
    // updating. It makes one write by key path, as a bound control does, and one by the setter, as
    // code does.
    QObject::connect(title, &RVAxonTableItem::textChanged, title, [&] {
        subject->setValueForKeyPath(QStringLiteral("from a control"), QStringLiteral("text"));
        author->setText(QStringLiteral("from code"));
    });
    // Only the title is in the set. The read therefore has no value of its own for subject and
    // author, and what they hold afterwards comes from the lambda.
    CKwzParameterSet summary = NewSet();
    summary.SetString(0x4000, L"Title");
    sets[53377] = summary;
    Read("ID_AXON_FRAME_DOC_PROPERTIES_MAP_INFO");
    EXPECT_EQ(subject->text(), QString());
    EXPECT_EQ(author->text(), QStringLiteral("from code"));
    // The same call as in the lambda, now outside a read, so the earlier drop was due to the read
    // and not to the key path.
    subject->setValueForKeyPath(QStringLiteral("later"), QStringLiteral("text"));
    EXPECT_EQ(subject->text(), QStringLiteral("later"));
}

TEST_F(RVParamsetRowsTest, AnEditWritesItsKindAndAnAutoApplySetAppliesOnce)
{
    sets[34251] = NewSet();
    // A reference to the set the row holds, so the edits below can be looked up in it without
    // another read.
    CKwzParameterSet& boundary = Read("ID_AXON_BOUNDARY_SHAPE_DIALOG");
    Row("ID_RIBBON_DEFAULT_GALLERY_BOUNDARY_LINE_WIDTH")->setFloatValue(2.5);
    // The blank set had no line; the edit created it and stored 2.5 as 250 hundredths.
    EXPECT_EQ(Nested(boundary, 0x7000).GetInt(0x7001), 250);
    EXPECT_EQ(Applied(), std::vector<uint64_t>{34251});
    // The same interface pointer means that the apply sends the row's own set and not a copy.
    EXPECT_EQ(portal.appliedSets.back().GetInterface(), boundary.GetInterface());
    EXPECT_EQ(portal.CallsOf(Kind::ParamApply).back().windowID, 7u);

    // A request-applied set is written and waits for its dialogue's confirmation.
    sets[32805] = NewSet();
    CKwzParameterSet& find = Read("ID_AXON_EDIT_FIND");
    Row("ID_AXON_EDIT_FIND_STRING")->setText(QStringLiteral("x\u00e9"));
    Row("ID_AXON_EDIT_FIND_MACTHCASE")->setIntValue(1);
    EXPECT_EQ(QString::fromWCharArray(find.GetString(0x4001)), QStringLiteral("x\u00e9"));
    EXPECT_EQ(find.GetUInt(0x4004), 1u);
    // Still the boundary's apply alone: both edits are in the find set, but neither was sent.
    EXPECT_EQ(Applied().size(), 1u);
    // What a confirming dialogue does: the set is sent once, with both edits in it.
    EXPECT_TRUE(Set("ID_AXON_EDIT_FIND").apply());
    EXPECT_EQ(Applied().back(), 32805u);

    // A member of one set applied through another carries the set it was read from.
    sets[40553] = NewSet();
    CKwzParameterSet& branch = Read("ID_AXON_BRANCH_NEURON_SHAPE_POPUP");
    Row("ID_RIBBON_DEFAULT_POPUP_BRANCH_ANCHOR")->setIntValue(2);
    // Read with 40553 but applied with 40555. The set sent is the one that was read, so the
    // applying row needs no set of its own.
    EXPECT_EQ(Applied().back(), 40555u);
    EXPECT_EQ(portal.appliedSets.back().GetInterface(), branch.GetInterface());

    // An optional string is removed when emptied.
    sets[53341] = NewSet();
    CKwzParameterSet& link = Read("ID_AXON_FRAME_UPDATE_HYPERLINK");
    Row("ID_RV_HYPERLINK_ARG")->setText(QStringLiteral("arg"));
    EXPECT_TRUE(link.ItemExist(0x7003));
    // An empty text takes the item out and does not store an empty string, so ItemExist tells
    // whether there is an argument.
    Row("ID_RV_HYPERLINK_ARG")->setText(QString());
    EXPECT_FALSE(link.ItemExist(0x7003));
}

TEST_F(RVParamsetRowsTest, ColourWrites)
{
    struct Case {
        const char* name;
        RVColor color;
        uint32_t type;
        // Covers 0x7001 and 0x7002 together: the raw value and the number stored beside it are
        // written both or not at all.
        bool rawWritten;
        // A solid colour without its value is never found in the set.
        bool againApplies;
    };
    // Each colour but the third carries a nonzero raw value, also where it must not be written.
    // The first two cases thus show that the type decides, and the third that raw 0 is left out
    // even for a solid colour.
    const Case cases[] = {
        {"none writes the type only", RVColor(0xFF, 5, RVColor::kNone, 7), 0, false, false},
        {"automatic writes the type only", RVColor(0xFF, 5, RVColor::kAutomatic, 7), 5, false, false},
        {"raw 0 writes a solid type without colour", RVColor(0, 5, RVColor::kSolid, 7), 1, false, true},
        {"a colour writes its value", RVColor(0xFF336699, 5, RVColor::kSolid, 7), 1, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new set for each case, or the raw value written by one case would still be there for
        // the next.
        sets[40552] = NewSet();
        CKwzParameterSet& shape = Read("ID_AXON_TOPIC_PRESENT_SHAPE_POPUP");
        RVAxonTableItem* fillRow = Row("ID_RIBBON_DEFAULT_POPUP_TOPIC_SHAPE_FILL");
        // The row already holds the colour when setColor is called, yet the first call must apply.
        // Whether a colour is the same is judged by what the set holds, not by the row.
        fillRow->setValueColor(c.color);
        const size_t before = Applied().size();
        fillRow->setColor(c.color);
        const CKwzParameterSet fill = Nested(shape, 0x7001);
        EXPECT_EQ(fill.GetUInt(0x7000), c.type);
        EXPECT_EQ(fill.ItemExist(0x7001), c.rawWritten);
        EXPECT_EQ(fill.ItemExist(0x7002), c.rawWritten);
        EXPECT_EQ(Applied().size(), before + 1);
        fillRow->setColor(c.color);
        // The count grows by 1 when the colour is found in the set, and by 2 for solid raw 0,
        // where no value was stored to compare with.
        EXPECT_EQ(Applied().size(), before + (c.againApplies ? 2 : 1)) << "the same colour again";
    }

    // A line colour lives inside the line, and a picture fill gives way to a colour.
    CKwzParameterSet shape = NewSet();
    CKwzParameterSet fill;
    shape.CreateItemSet(0x7001, PLVSET_FILL, fill);
    // The item that holds the picture in a picture fill. Only its presence matters here, so a
    // plain number is enough.
    fill.SetUInt(0x7004, KWZ_PARAM_ULONG, 1);
    sets[40552] = shape;
    CKwzParameterSet& read = Read("ID_AXON_TOPIC_PRESENT_SHAPE_POPUP");
    Row("ID_RIBBON_DEFAULT_POPUP_TOPIC_OUTLINE")->setColor(RVColor(0xFF0000FF, 0, RVColor::kSolid, 7));
    // Two levels down: the line at 0x7000, and in it the colour set, again at 0x7000.
    EXPECT_EQ(Nested(Nested(read, 0x7000), 0x7000).GetUInt64(0x7001), 0xFF0000FFu);
    Row("ID_RIBBON_DEFAULT_POPUP_TOPIC_SHAPE_FILL")->setColor(RVColor(0xFF00FF00, 0, RVColor::kSolid, 7));
    // Had the picture item stayed, the set would describe a picture and a colour fill at once.
    EXPECT_FALSE(Nested(read, 0x7001).ItemExist(0x7004));
}

TEST_F(RVParamsetRowsTest, TheTopicAspectLockKeepsOneTopicsProportions)
{
    struct Case {
        const char* name;
        const char* key;
        int32_t width;
        int32_t height;
        uint32_t selected;
        double edit;
        int32_t wantWidth;
        int32_t wantHeight;
    };
    // A width of 300 on 200 by 100 gives a height of 300 * 100 / 200 = 150. The height 50.9 is cut
    // to 50 first and then gives 50 * 200 / 100 = 100; from the uncut value the width would be
    // 101. The last two cases have a 0 on the side that would be divided by, and the other side
    // must stay as it was.
    const Case cases[] = {
        {"width of one topic", "ID_RIBBON_DEFAULT_GROUP_TOPIC_LAYOUT_SIZE_WIDTH", 200, 100, 1, 300, 300, 150},
        {"height of one topic", "ID_RIBBON_DEFAULT_GROUP_TOPIC_LAYOUT_SIZE_HEIGHT", 200, 100, 1, 50.9, 100, 50},
        {"two topics keep theirs", "ID_RIBBON_DEFAULT_GROUP_TOPIC_LAYOUT_SIZE_WIDTH", 200, 100, 2, 300, 300, 100},
        {"no width to divide by", "ID_RIBBON_DEFAULT_GROUP_TOPIC_LAYOUT_SIZE_WIDTH", 0, 100, 1, 300, 300, 100},
        {"no height to divide by", "ID_RIBBON_DEFAULT_GROUP_TOPIC_LAYOUT_SIZE_HEIGHT", 200, 0, 1, 80, 200, 80},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CKwzParameterSet shape = NewSet();
        shape.SetInt(0x4001, KWZ_PARAM_ULONG, c.width);
        shape.SetInt(0x4002, KWZ_PARAM_ULONG, c.height);
        sets[40551] = shape;
        CKwzParameterSet& read = Read("ID_AXON_TOPIC_NEURON_SHAPE_POPUP");
        // Set after the read and before the edit, so the case of two topics passes only if the
        // selection is counted at the edit.
        selected = c.selected;
        Row(c.key)->setFloatValue(c.edit);
        EXPECT_EQ(read.GetInt(0x4001), c.wantWidth);
        EXPECT_EQ(read.GetInt(0x4002), c.wantHeight);
        // The canned set lacks this item, so the edit wrote it, also in the cases where the other
        // side was left alone.
        EXPECT_EQ(read.GetInt(0x4011), 1);
    }
    // Goes on with the set of the last case, which holds 200 by 80; letting the lock go does not
    // read it again.
    Row("ID_RIBBON_DEFAULT_GROUP_TOPIC_LAYOUT_SIZE_ASPECT_RATIO")->setIntValue(0);
    CKwzParameterSet& read = Set("ID_AXON_TOPIC_NEURON_SHAPE_POPUP").parameterset();
    Row("ID_RIBBON_DEFAULT_GROUP_TOPIC_LAYOUT_SIZE_WIDTH")->setFloatValue(1e12);
    // Converting 1e12 straight to a 32-bit integer is undefined in C++, so the value has to be
    // limited before the conversion.
    EXPECT_EQ(read.GetInt(0x4001), INT32_MAX) << "an edit out of range is held at the bound";
    EXPECT_EQ(read.GetInt(0x4002), 80) << "without the lock the height stays";
}

// A lock is how the size boxes edit, kept by the panel: let go and taken again it sends
// the engine nothing (an apply of the set as read would be a change of the map that
// changes nothing), and the next size edit is the one apply.
TEST_F(RVParamsetRowsTest, TheAspectLocksApplyNothing)
{
    const struct {
        const char* set;
        uint64_t axonID;
        const char* lock;
        const char* width;
    } locks[] = {
        {"ID_AXON_TOPIC_NEURON_SHAPE_POPUP", 40551, "ID_RIBBON_DEFAULT_GROUP_TOPIC_LAYOUT_SIZE_ASPECT_RATIO",
         "ID_RIBBON_DEFAULT_GROUP_TOPIC_LAYOUT_SIZE_WIDTH"},
        {"ID_AXON_PICTURE_UPDATE", 33070, "ID_RIBBON_DEFAULT_EDIT_PICTURE_SIZE_ASPECT_RATIO",
         "ID_RIBBON_DEFAULT_EDIT_PICTURE_WIDTH"},
    };
    for (const auto& lock : locks) {
        SCOPED_TRACE(lock.lock);
        // The portal records over the whole test; clearing here lets the exact comparisons below
        // see this lock's applies only.
        portal.calls.clear();
        sets[lock.axonID] = NewSet();
        Read(lock.set);
        // The lock starts taken, so both of these edits change its value, and neither is silent
        // just because nothing changed.
        Row(lock.lock)->setIntValue(0);
        Row(lock.lock)->setIntValue(1);
        EXPECT_EQ(Row(lock.lock)->intValue(), 1);
        EXPECT_EQ(Applied(), std::vector<uint64_t>{});
        Row(lock.width)->setFloatValue(300);
        // One entry, although a taken lock can move the other side as well: the size edit is sent
        // as a single apply.
        EXPECT_EQ(Applied(), std::vector<uint64_t>{lock.axonID});
    }
}

TEST_F(RVParamsetRowsTest, ThePictureAspectLockKeepsThePicturesProportions)
{
    sets[33070] = NewSet();
    CKwzParameterSet& read = Read("ID_AXON_PICTURE_UPDATE");
    Row("ID_RIBBON_DEFAULT_EDIT_PICTURE_HEIGHT")->setFloatValue(150);
    // The picture is 400 by 300, so a height of 150 gives a width of 150 * 400 / 300 = 200.
    EXPECT_EQ(Nested(read, 0x7001).GetUInt(0x4002), 200u);
    EXPECT_EQ(Nested(read, 0x7001).GetUInt(0x4003), 150u);
    EXPECT_EQ(Applied(), std::vector<uint64_t>{33070});

    // A picture reported without a width: there is no proportion to keep, and the edit of the
    // height must leave the width at 0.
    pictureSize = {0, 300};
    Read("ID_AXON_PICTURE_UPDATE");
    Row("ID_RIBBON_DEFAULT_EDIT_PICTURE_HEIGHT")->setFloatValue(150);
    EXPECT_EQ(Nested(Set("ID_AXON_PICTURE_UPDATE").parameterset(), 0x7001).GetUInt(0x4002), 0u);
}

TEST_F(RVParamsetRowsTest, ThePictureFileEmbedsTheReducedCopyAndLetsItGo)
{
    // Static, so the pointer handed out stays valid after the hook returns. The remove call is
    // compared with it by address, as gtest does for wide character pointers, so the very same
    // pointer has to come back.
    static const wchar_t kReduced[] = L"/tmp/reduced.png";
    uint32_t handle = 0;
    // Replaces the fixture's hook, so lengths, selection count and picture size are not answered
    // in this test.
    portal.filling = [&](uint64_t id, uint64_t, void* pointer) {
        if (id == PLVFAST_MAKE_PICTURE_COPY) {
            auto* copy = static_cast<PLVPICTURECOPY*>(pointer);
            EXPECT_EQ(QString::fromWCharArray(copy->path), QStringLiteral("/tmp/\u00e9t\u00e9.png"));
            // Handle 0 with a null path means that no reduced copy was made. The first pass takes
            // that way, the second gets handle 5.
            copy->handle = handle;
            copy->copy = handle != 0 ? kReduced : nullptr;
        }
        if (id == PLVFAST_REMOVE_PICTURE_COPY) {
            EXPECT_EQ(static_cast<PLVPICTURECOPY*>(pointer)->path, kReduced);
        }
    };
    for (const uint32_t made : {0u, 5u}) {
        SCOPED_TRACE(made);
        handle = made;
        // The list of fast calls below is compared as a whole, so the first pass's calls must be
        // gone.
        portal.calls.clear();
        sets[32773] = NewSet();
        CKwzParameterSet& read = Read("ID_AXON_MAP_BG_PICTURE");
        Row("ID_AXON_MAP_BG_PICTURE_TEXTURE")->setText(QStringLiteral("/tmp/\u00e9t\u00e9.png"));
        const CKwzParameterSet fill = Nested(read, 0x7001);
        EXPECT_EQ(fill.GetUInt(0x7000), 3u);
        // Checked in both passes: the picture is in the set with a reduced copy and without one.
        EXPECT_FALSE(Nested(Nested(fill, 0x7004), 0x7000).IsEmpty());
        std::vector<std::pair<uint64_t, int64_t>> fast;
        for (const auto& call : portal.CallsOf(Kind::FastCall))
            if (call.id != PLVFAST_SUSPEND_UNDO)
                fast.emplace_back(call.id, call.x);
        if (made == 0) {
            // With no copy made there is nothing to remove and no string to release, so one call
            // is all.
            EXPECT_EQ(fast, (std::vector<std::pair<uint64_t, int64_t>>{{PLVFAST_MAKE_PICTURE_COPY, 0}}));
        } else {
            // The order matters: the remove call still carries the path, so the string with handle
            // 5 is released last.
            EXPECT_EQ(fast, (std::vector<std::pair<uint64_t, int64_t>>{{PLVFAST_MAKE_PICTURE_COPY, 0},
                                                                       {PLVFAST_REMOVE_PICTURE_COPY, 0},
                                                                       {PLVFAST_RELEASE_STRING, 5}}));
        }
        EXPECT_EQ(Applied().back(), 32773u);
    }
}

TEST_F(RVParamsetRowsTest, AttachmentsAndNumberListsTakeTheListsLength)
{
    sets[33040] = NewSet();
    CKwzParameterSet& attach = Read("ID_AXON_ATTACHMENT_INSERT_RIBBON");
    Row("ID_RV_ATTACHMENTLIST")
        ->setArray(QVariantList{QUrl::fromLocalFile(QStringLiteral("/tmp/a.txt")),
                                QUrl::fromLocalFile(QStringLiteral("/tmp/b c.pdf")), QStringLiteral("/tmp/not-a-url")});
    CKwzParameterArray names;
    CKwzParameterArray payloads;
    // The edit fills two arrays side by side, names in 0x4002 and contents in 0x4001. An index
    // means the same file in both.
    ASSERT_TRUE(attach.GetItemArray(0x4002, names));
    ASSERT_TRUE(attach.GetItemArray(0x4001, payloads));
    EXPECT_EQ(names.GetCount(), 3);
    EXPECT_EQ(payloads.GetCount(), 3);
    // The bare file name, with its space as typed, without folder or URL escapes.
    EXPECT_EQ(QString::fromWCharArray(names.GetString(1)), QStringLiteral("b c.pdf"));
    // The third entry is a string and not a QUrl. It keeps its place but stays empty in both
    // arrays, so the counts still match the list and the pairs do not shift.
    EXPECT_EQ(names.GetItemParam(2)->type, KWZ_PARAM_EMPTY);
    EXPECT_EQ(payloads.GetItemParam(2)->type, KWZ_PARAM_EMPTY);
    EXPECT_TRUE(portal.CallsOf(Kind::ParamApply).empty()) << "the list waits for its dialogue";

    sets[32839] = NewSet();
    CKwzParameterSet& sort = Read("ID_AXON_EDIT_SORT");
    RVAxonTableItem* keys = Row("ID_AXON_EDIT_SORT_KEY_OPTION");
    // Writes three keys first so that the next write has to shorten the list: the set must end
    // with one key, 7, and not with 7, 1, 2.
    keys->setArray(QVariantList{3, 1, 2});
    keys->setArray(QVariantList{7});
    CKwzParameterArray list;
    ASSERT_TRUE(sort.GetItemArray(0x4001, list));
    EXPECT_EQ(list.GetCount(), 1) << "no key of the longer list is left behind";
    EXPECT_EQ(list.GetUInt(0), 7u);
}

TEST_F(RVParamsetRowsTest, ARowWithoutASetSendsNothing)
{
    // Belongs to no parameter set, so the edit changes only the row.
    Row("ID_AXON_EDIT_CUT")->setIntValue(3);
    sets[53509] = NewSet();
    Read("ID_AXON_FRAME_MANAGE_ATTACHMENTS");
    // The read succeeded but this row does not keep its set, so even an explicit apply has nothing
    // to send.
    Set("ID_AXON_FRAME_MANAGE_ATTACHMENTS").apply();
    Row("ID_RV_ATTACH_POPOVER_RECT")->setRectValue(QRectF(1, 2, 3, 4));
    EXPECT_TRUE(portal.CallsOf(Kind::ParamApply).empty());
}

// The sets the cases above read that a selected main topic offers, read from a real map
// window's engine: each is filled, which the set of an id the engine does not know never
// is. (The note, picture, attachment and background sets are offered only with their
// item on the map.)
class RVParamsetRowsOnTheEngineTest : public MapWindowTest {};

TEST_F(RVParamsetRowsOnTheEngineTest, TheEngineFillsEachSetTheRowsRead)
{
    RVAxonTable& table = view->frameController()->axonTable();
    // Each of these set rows keeps its set after a read, which the check for a filled set needs; a
    // row that lets its set go would look empty even when the engine had filled it.
    for (const char* key :
         {"ID_AXON_TOPIC_NEURON_SHAPE_POPUP", "ID_AXON_BRANCH_NEURON_SHAPE_POPUP", "ID_AXON_TOPIC_PRESENT_SHAPE_POPUP",
          "ID_AXON_ATTACHMENT_INSERT_RIBBON", "ID_AXON_EDIT_SORT", "ID_AXON_EDIT_FIND",
          "ID_AXON_FRAME_DOC_PROPERTIES_MAP_INFO", "ID_AXON_FRAME_UPDATE_HYPERLINK", "ID_AXON_BOUNDARY_SHAPE_DIALOG"}) {
        SCOPED_TRACE(key);
        // Selected anew for each key, so no read depends on what the one before left selected.
        ASSERT_TRUE(SelectOnly(alder));
        EXPECT_TRUE(table.openParametsetState(QString::fromLatin1(key)));
        EXPECT_FALSE(table.paramsetTable().at(QString::fromLatin1(key))->parameterset().IsEmpty());
    }
}

}  // namespace
