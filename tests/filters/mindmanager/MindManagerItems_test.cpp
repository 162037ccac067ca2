// What a topic's items become through the import: icon markers and the signs they name,
// text labels, tasks with their resources, dates and durations, bookmarks, labels and
// comments. Each map is opened through the real filter manager as a new book.
#include <gtest/gtest.h>

#include <clocale>
#include <string>
#include <utility>
#include <vector>

#include "engine/book/CPlvSheet.h"
#include "engine/edit/IPlvMarker.h"
#include "engine/edit/IPlvSignManagerHandler.h"
#include "engine/model/soma/CPlvSomaComment.h"
#include "engine/model/soma/CPlvSomaResource.h"
#include "engine/styles/IPlvSignManager.h"
#include "engine/styles/signs/CPlvSignManager.h"
#include "engine/text/ctrl/PlvCtrlKinds.h"
#include "engine/text/field/CPlvFieldParser.h"
#include "filters/mindmanager/MindManagerImport.h"
#include "foundation/CKwzTime.h"
#include "params/PlvHostIds.h"
#include "params/sets/CKwzParam.h"
#include "params/sets/CKwzParameterArray.h"
#include "params/sets/CKwzParameterSet.h"
#include "tests/filters/mindmanager/support/MindManagerItemChecks.h"
#include "tests/filters/mindmanager/support/MindManagerPackages.h"
#include "tests/filters/mindmanager/support/MindManagerTest.h"

namespace {

// Shared fixture of the tests that open a map and read the outcome back from the book. A test
// first sets up host strings or a theme in `world`, then calls Open, finds a topic by its text and
// turns its items into sign GUIDs or property sets. MmSheetMarker resolves such a GUID to a
// keyword or a group, so most expectations compare names. The setup must come before Open, because
// the import runs inside that call. A null book or a wrong list size ends a test through ASSERT
// before anything is dereferenced or indexed.
class MindManagerItems : public MindManagerTest {};

// Opens items.xml with both a replacement picture and a picture for the custom icon, so that both
// icons of the topic get a marker. The next test opens the same map without the replacement.
TEST_F(MindManagerItems, IconsTakeTheirSignsAndUnknownOnesShareOne)
{
    // The host string holds the path of a real file, which must exist before Open. Just the bytes
    // of the picture are used here, so its part name can stay empty.
    world.host.strings["PV_DOCGROUP_IDS_UNKNOWN_ICON_PATH"] = world.Write("unknown.png", MmPicture(L"").second);
    world.host.strings["PV_DOCGROUP_IDS_MINDMANAGER_UNKNOWN_ICONNAME"] = L"Unknown";
    world.host.strings["PV_DOCGROUP_IDS_MINDMANAGER_DEFAULT_ICONNAME"] = L"Custom";
    auto parts = MmParts(MmFixture("items.xml"));
    parts.push_back(MmPicture(L"icons/custom1.png"));
    CPlvBook* book = Open(parts);
    ASSERT_NE(book, nullptr);
    const MmSheetMarker marker(book);
    const std::vector<_GUID> icons = MmIconSigns(MmTopic(book, L"Icons"));
    ASSERT_EQ(icons.size(), 2u);
    EXPECT_EQ(marker.Keyword(icons[0]), L"Unknown");
    EXPECT_EQ(marker.Keyword(icons[1]), L"Custom");
    // Another unknown name on another topic names the same sign.
    EXPECT_EQ(MmIconSigns(MmTopic(book, L"Again")), std::vector<_GUID>{icons[0]});
    IPlvSignGroup* group = marker.Signs()->FindGroup(icons[0]);
    ASSERT_NE(group, nullptr);
    // Two signs for three icon uses: the unknown icons of both topics share one, and the custom
    // icon adds the other to the same group.
    EXPECT_EQ(group->GetCount(), 2u);
}

// Same map and custom picture as above, but no host string gives a replacement picture. The topic
// that had two markers keeps one, and the topic whose sole icon is unknown has none. The book must
// still open.
TEST_F(MindManagerItems, WithoutAnUnknownIconPictureOnlyKnownIconsAreMarked)
{
    auto parts = MmParts(MmFixture("items.xml"));
    parts.push_back(MmPicture(L"icons/custom1.png"));
    CPlvBook* book = Open(parts);
    ASSERT_NE(book, nullptr);
    EXPECT_EQ(MmIconSigns(MmTopic(book, L"Icons")).size(), 1u);
    EXPECT_TRUE(MmIconSigns(MmTopic(book, L"Again")).empty());
}

TEST_F(MindManagerItems, LabelsMakeOneSignPerNameForTheWholeMap)
{
    CPlvBook* book = Open(MmParts(MmFixture("items.xml")));
    ASSERT_NE(book, nullptr);
    const MmSheetMarker marker(book);
    // The list keeps the order of the labels in the topic, so the keywords can be checked by
    // index. Comparing GUIDs for the second topic then shows that the sign was reused, which equal
    // keywords alone would not prove.
    const std::vector<_GUID> labels = MmListedSigns(MmTopic(book, L"Labels"), PLVCTRLID_TEXTMARKER, 528);
    ASSERT_EQ(labels.size(), 2u);
    EXPECT_EQ(marker.Keyword(labels[0]), L"red");
    EXPECT_EQ(marker.Keyword(labels[1]), L"blue");
    EXPECT_EQ(MmListedSigns(MmTopic(book, L"Again"), PLVCTRLID_TEXTMARKER, 528), std::vector<_GUID>{labels[0]});
}

// The separator is the comma together with the blank. "A, B" gives the signs A and B, while "A,B"
// stays one resource whose name contains the comma. A later topic with "A" must get the very GUID
// made for the first topic.
TEST_F(MindManagerItems, ResourcesAreSplitAtACommaAndABlankAndReused)
{
    MmThemeWithBuiltInGroups(world);
    CPlvBook* book =
        Open(MmParts(MmDocument("<ap:Text PlainText=\"C\"/><ap:SubTopics>"
                                "<ap:Topic><ap:Text PlainText=\"Two\"/><ap:Task Resources=\"A, B\"/></ap:Topic>"
                                "<ap:Topic><ap:Text PlainText=\"One\"/><ap:Task Resources=\"A,B\"/></ap:Topic>"
                                "<ap:Topic><ap:Text PlainText=\"Reused\"/><ap:Task Resources=\"A\"/></ap:Topic>"
                                "</ap:SubTopics>")));
    ASSERT_NE(book, nullptr);
    const MmSheetMarker marker(book);
    const std::vector<_GUID> two = MmListedSigns(MmTopic(book, L"Two"), PLVCTRLID_RESOURCE, 531);
    ASSERT_EQ(two.size(), 2u);
    EXPECT_EQ(marker.Keyword(two[1]), L"B");
    const std::vector<_GUID> one = MmListedSigns(MmTopic(book, L"One"), PLVCTRLID_RESOURCE, 531);
    ASSERT_EQ(one.size(), 1u);
    EXPECT_EQ(marker.Keyword(one[0]), L"A,B");
    EXPECT_EQ(MmListedSigns(MmTopic(book, L"Reused"), PLVCTRLID_RESOURCE, 531), std::vector<_GUID>{two[0]});
}

// One row of the task test: the XML attributes to add to a task and the four values expected in
// the task's parameter set. The name becomes the suffix of the test's name, so it must be unique
// and made of letters, digits or underscores.
struct TaskCase {
    const char* name;
    std::string attributes;
    uint64_t start;
    uint64_t due;
    uint32_t unit;
    int32_t duration;
};

// WithParamInterface adds just the parameter, since the fixture already derives from the test
// class through its base. TestWithParam would bring in that class a second time.
class MindManagerTasks : public MindManagerItems, public testing::WithParamInterface<TaskCase> {};

TEST_P(MindManagerTasks, TaskAttributesBecomeTheTaskOfTheResourceItem)
{
    const TaskCase& c = GetParam();
    MmThemeWithBuiltInGroups(world);
    // The blank after "Ann" separates the case's attributes from the resource. The bookmark behind
    // the task shows that reading goes on after it: its name must turn up as a label, which the
    // last expectation checks.
    CPlvBook* book = Open(MmParts(MmDocument("<ap:Text PlainText=\"T\"/><ap:Task Resources=\"Ann\" " + c.attributes +
                                             "/><ap:Bookmark Name=\"After\"/>")));
    ASSERT_NE(book, nullptr);
    CPlvNeuron* topic = MmTopic(book, L"T");
    const std::vector<CPlvSomaComponent*> items = MmItems(topic, PLVCTRLID_RESOURCE);
    ASSERT_EQ(items.size(), 1u);
    // Resources and task details live in one item: the property set holds an array for the former
    // and a nested set for the latter. Both must be present even when a case has no dates.
    const CKwzParameterSet set = MmPropertiesOf(items[0], PLVSET_RESOURCE);
    CKwzParameterArray resources;
    ASSERT_TRUE(set.GetItemArray(PLVSOMARESOURCE_ITEM_RESOURCES, resources));
    EXPECT_EQ(resources.GetCount(), 1);
    CKwzParameterSet task;
    ASSERT_TRUE(set.GetItemSet(PLVSOMARESOURCE_ITEM_TASK, task));
    EXPECT_EQ(task.GetUInt64(PLVTASK_ITEM_START), c.start);
    EXPECT_EQ(task.GetUInt64(PLVTASK_ITEM_DUE), c.due);
    EXPECT_EQ(task.GetUInt(PLVTASK_ITEM_UNIT), c.unit);
    EXPECT_EQ(task.GetInt(PLVTASK_ITEM_DURATION), c.duration);
    EXPECT_EQ(MmItems(topic, PLVCTRLID_LABEL).size(), 1u);
}

// Marks a missing date in a task. It is the top bit alone, so it differs from 0, which would be a
// real moment, the epoch.
constexpr uint64_t kNoDate = 0x8000000000000000ull;

// Durations come in hours and are stored as whole units, with the fraction dropped. Twelve hours
// give 1 day but 0 weeks, and 480 hours give 3 months, so units count working hours and not
// calendar ones. An unknown unit keeps the hours: unit 0, duration 12. Unit names match in any
// letter case, as the week row shows. The expected start is built with CKwzTime, so the row holds
// in whatever time zone the test runs.
INSTANTIATE_TEST_SUITE_P(
    Cases, MindManagerTasks,
    testing::Values(
        TaskCase{"HoursInDays", "DurationHours=\"12\" DurationUnit=\"urn:mindjet:Day\"", kNoDate, kNoDate, 1, 1},
        TaskCase{"HoursInWeeks", "DurationHours=\"12\" DurationUnit=\"URN:MINDJET:WEEK\"", kNoDate, kNoDate, 2, 0},
        TaskCase{"UnknownUnit", "DurationHours=\"12\" DurationUnit=\"urn:test:Fortnight\"", kNoDate, kNoDate, 0, 12},
        TaskCase{"Months", "DurationHours=\"480\" DurationUnit=\"urn:mindjet:Month\"", kNoDate, kNoDate, 3, 3},
        // A start in local time; a deadline of a day alone is no date, not the epoch.
        TaskCase{"Dates", "StartDate=\"2012-06-29T08:30:00\" DeadlineDate=\"2012-07-02\"",
                 static_cast<uint64_t>(CKwzTime(2012, 6, 29, 8, 30, 0).GetTime()), kNoDate, 0, 0}),
    [](const testing::TestParamInfo<TaskCase>& shown) { return std::string(shown.param.name); });

TEST_F(MindManagerItems, ProgressAndPriorityMakeTheirBuiltInSigns)
{
    MmThemeWithBuiltInGroups(world);
    // Used as the keyword of the progress sign, because this map defines no marker that names it.
    // In the marker set test below, a definition for 50 percent gives the same sign its own name.
    world.host.strings["PV_DOCGROUP_IDS_MINDMANAGER_DEFAULT_ICONNAME"] = L"Icon";
    CPlvBook* book = Open(
        MmParts(MmDocument("<ap:Text PlainText=\"C\"/><ap:SubTopics>"
                           "<ap:Topic><ap:Text PlainText=\"Half\"/><ap:Task DurationHours=\"0\" TaskPercentage=\"50\" "
                           "TaskPriority=\"urn:mindjet:Prio1\"/></ap:Topic>"

                           "</ap:SubTopics>")));
    ASSERT_NE(book, nullptr);
    const MmSheetMarker marker(book);
    // No hours and no dates make no task; the mapped texts make their built-in signs
    // under the mapped GUIDs (the test world's icon signs have no picture, so the engine
    // shows no marker of them).
    EXPECT_TRUE(MmItems(MmTopic(book, L"Half"), PLVCTRLID_RESOURCE).empty());
    EXPECT_EQ(marker.Keyword(MmBuiltIn(0xFA)), L"Icon");
    EXPECT_EQ(marker.GroupName(MmBuiltIn(0xFA)), L"Built in");
}

TEST_F(MindManagerItems, BookmarksLabelsAndCommentsKeepTheirValues)
{
    // The expected comment date depends on the time locale, so it is fixed to "C" while the map is
    // imported. The old name is copied into a string, because a later setlocale call may overwrite
    // the buffer the pointer refers to. It is restored before the first ASSERT, which could leave
    // the test early and pass the changed locale on to other tests.
    const char* saved = std::setlocale(LC_TIME, nullptr);
    const std::string previous = saved != nullptr ? saved : "C";
    std::setlocale(LC_TIME, "C");
    CPlvBook* book = Open(MmParts(MmFixture("items.xml")));
    std::setlocale(LC_TIME, previous.c_str());
    ASSERT_NE(book, nullptr);
    CPlvNeuron* marks = MmTopic(book, L"Marks");
    EXPECT_EQ(MmItems(marks, PLVCTRLID_BOOKMARK).size(), 1u);
    // A topic takes one label: the second is refused and the import goes on.
    const std::vector<CPlvSomaComponent*> labels = MmItems(marks, PLVCTRLID_LABEL);
    ASSERT_EQ(labels.size(), 1u);
    EXPECT_EQ(std::wstring(MmPropertiesOf(labels[0], PLVSET_FIELD).GetString(0x4001)), L"Here & now");
    // A false bookmark and a nameless one make nothing; the comments after them are read.
    CPlvNeuron* later = MmTopic(book, L"Later elements");
    EXPECT_TRUE(MmItems(later, PLVCTRLID_BOOKMARK).empty());
    EXPECT_TRUE(MmItems(later, PLVCTRLID_LABEL).empty());
    // Reads the comments of a topic back from the text of its single comment item. ASSERT cannot
    // be used in a lambda that returns a value, so the size is expected and then tested again
    // before the index. On a wrong size the result is an empty list, with the failure already
    // recorded.
    const auto commentsOf = [](CPlvNeuron* topic) {
        std::vector<CPlvFieldParser::COMMENT> comments;
        const std::vector<CPlvSomaComponent*> items = MmItems(topic, PLVCTRLID_COMMENT);
        EXPECT_EQ(items.size(), 1u);
        if (items.size() == 1) {
            EXPECT_TRUE(
                CPlvFieldParser::_ParseComments(MmPropertiesOf(items[0], PLVSET_FIELD).GetString(0x4001), comments));
        }
        return comments;
    };
    const std::vector<CPlvFieldParser::COMMENT> comments = commentsOf(later);
    ASSERT_EQ(comments.size(), 3u);
    EXPECT_EQ(std::wstring(comments[0].name), L"Ann");
    EXPECT_EQ(std::wstring(comments[0].date), L"06/29/12 08:30:00");
    EXPECT_EQ(std::wstring(comments[0].text), L"First <one>");
    // A comment without a usable date is kept with an empty date text, and does not shift the ones
    // after it.
    EXPECT_EQ(std::wstring(comments[1].date), L"");
    EXPECT_EQ(std::wstring(comments[2].text), L"Third");
    // The topic still has one comment item, as the lambda expects, and its text parses
    // successfully to no comments.
    EXPECT_TRUE(commentsOf(MmTopic(book, L"No comments")).empty());
}

// The definition of a custom icon whose picture is the part "icons/<signature>.png".
std::string CustomIconMarker(const std::string& name, const std::string& dirty, const std::string& signature)
{
    // The signature appears twice for two purposes: as the key that a topic's icon refers to, and
    // inside the address of the picture part. The strings are inserted unescaped, so names must
    // not contain quotes, ampersands or angle brackets.
    return "<ap:IconMarker><ap:Name Name=\"" + name + "\" Dirty=\"" + dirty +
           "\"/><ap:CustomIconImageData IconSignature=\"" + signature + "\"><cor:Uri>mmarch://icons/" + signature +
           ".png</cor:Uri></ap:CustomIconImageData></ap:IconMarker>";
}

// The package of the document with the pictures of the custom icons s1, s2 and s3.
std::vector<PackagePart> WithIconPictures(const std::string& document)
{
    // There is no picture for s4, which lets a test define a marker whose part is absent from the
    // package.
    auto parts = MmParts(document);
    for (const wchar_t* part : {L"icons/s1.png", L"icons/s2.png", L"icons/s3.png"})
        parts.push_back(MmPicture(part));
    return parts;
}

// Marker definitions name the signs of the map before the topics use them; one that
// cannot be read is passed over.
TEST_F(MindManagerItems, MarkerSetsNameTheSignsTheTopicsThenUse)
{
    MmThemeWithBuiltInGroups(world);
    world.host.strings["PV_DOCGROUP_IDS_MINDMANAGER_UNKNOWN_ICONMARKER_GROUPNAME"] = L"Custom icons";
    // The map is written out in full because the marker group stands beside the central topic,
    // ahead of it. Faulty entries are placed before good ones: an unflagged icon before "Third",
    // an empty label set before "Colours", a nameless label before "red" and a nameless resource
    // before "Ann". If reading stopped at one of them, a later expectation would fail.
    CPlvBook* book = Open(WithIconPictures(
        "<?xml version=\"1.0\"?><ap:Map><ap:MarkersSetGroup><ap:IconMarkersSets><ap:IconMarkersSet>" +
        CustomIconMarker("First", "1", "s1") + CustomIconMarker("Kept", "0", "s2") +
        CustomIconMarker("Third", "1", "s3") + CustomIconMarker("No part", "1", "s4") +
        "</ap:IconMarkersSet></ap:IconMarkersSets>"
        "<ap:IconMarkersName Name=\"My icons\" Dirty=\"0\"/>"
        "<ap:TaskPercentageMarkersName Name=\"Progress\" Dirty=\"0\"/>"
        "<ap:TaskPercentageMarkers><ap:TaskPercentageMarker><ap:Name Name=\"Half way\" Dirty=\"1\"/>"
        "<ap:TaskPercentage TaskPercentage=\"50\"/></ap:TaskPercentageMarker></ap:TaskPercentageMarkers>"
        "<ap:TextLabelMarkersSets><ap:TextLabelMarkersSet/>"
        "<ap:TextLabelMarkersSet><ap:Name Name=\"Colours\"/><ap:TextLabelMarker/>"
        "<ap:TextLabelMarker><ap:Name Name=\"red\"/></ap:TextLabelMarker></ap:TextLabelMarkersSet>"
        "<ap:TextLabelMarkersSet><ap:Name Name=\"More\"/><ap:TextLabelMarker><ap:Name Name=\"red\"/>"
        "</ap:TextLabelMarker></ap:TextLabelMarkersSet></ap:TextLabelMarkersSets>"
        "<ap:TaskResourceMarkersName Name=\"People\"/><ap:TaskResourceMarkers><ap:TaskResourceMarker/>"
        "<ap:TaskResourceMarker><ap:Name Name=\"Ann\"/></ap:TaskResourceMarker></ap:TaskResourceMarkers>"
        "</ap:MarkersSetGroup><ap:OneTopic><ap:Topic><ap:Text PlainText=\"C\"/><ap:IconsGroup><ap:Icons>"
        "<ap:Icon IconSignature=\"s1\"/><ap:Icon IconSignature=\"s2\"/><ap:Icon IconSignature=\"s3\"/>"
        "</ap:Icons></ap:IconsGroup><ap:TextLabels><ap:TextLabel TextLabelName=\"red\"/></ap:TextLabels>"
        "<ap:Task Resources=\"Ann\"/></ap:Topic></ap:OneTopic></ap:Map>"));
    ASSERT_NE(book, nullptr);
    const MmSheetMarker marker(book);
    CPlvNeuron* centre = MmTopic(book, L"C");
    // A marker the user did not rename is passed over: its icon names no sign.
    const std::vector<_GUID> icons = MmIconSigns(centre);
    ASSERT_EQ(icons.size(), 2u);
    EXPECT_EQ(marker.Keyword(icons[0]), L"First");
    EXPECT_EQ(marker.Keyword(icons[1]), L"Third");
    EXPECT_EQ(marker.GroupName(icons[0]), L"Custom icons");
    EXPECT_EQ(marker.Signs()->FindGroup(icons[0]), marker.Signs()->FindGroup(icons[1]));
    // The icon group is renamed whatever its flag, the progress group only when flagged.
    EXPECT_EQ(marker.GroupName(MmBuiltIn(0x169)), L"My icons");
    EXPECT_EQ(marker.GroupName(MmBuiltIn(0xC7)), L"Built in");
    // The flag of a marker counts separately from that of its group: the 50 percent sign is
    // renamed although its group keeps its name.
    EXPECT_EQ(marker.Keyword(MmBuiltIn(0xFA)), L"Half way");
    // A name two label sets share is the later set's sign.
    const std::vector<_GUID> labels = MmListedSigns(centre, PLVCTRLID_TEXTMARKER, 528);
    ASSERT_EQ(labels.size(), 1u);
    // "red" stands in both "Colours" and "More", so the group name tells which of the two signs
    // the topic received.
    EXPECT_EQ(marker.GroupName(labels[0]), L"More");
    const std::vector<_GUID> people = MmListedSigns(centre, PLVCTRLID_RESOURCE, 531);
    ASSERT_EQ(people.size(), 1u);
    EXPECT_EQ(marker.Keyword(people[0]), L"Ann");
    // One sign shows two things: the nameless resource marker added none, and the topic's task
    // reused the defined "Ann" instead of adding another. The group name "People" carries no flag,
    // so the built-in name stays.
    EXPECT_EQ(marker.Signs()->FindGroup(MmBuiltIn(0x259))->GetCount(), 1u);
    EXPECT_EQ(marker.GroupName(MmBuiltIn(0x259)), L"Built in");
}

// Icon markers listed straight in the marker group are read whatever the letter case of
// their list's name; a list of another name is not theirs.
TEST_F(MindManagerItems, IconMarkerListsAreFoundInAnyLetterCase)
{
    MmThemeWithBuiltInGroups(world);
    // Wraps one flagged marker in a list element. The same tag text opens and closes it, since XML
    // names are case-sensitive and a mismatch would make the document malformed.
    const auto list = [](const std::string& tag, const std::string& name, const std::string& signature) {
        return "<" + tag + ">" + CustomIconMarker(name, "1", signature) + "</" + tag + ">";
    };
    CPlvBook* book = Open(WithIconPictures(
        "<?xml version=\"1.0\"?><ap:Map><ap:MarkersSetGroup>" + list("ap:IconMarkers", "Exact", "s1") +
        list("AP:iconMARKERS", "Folded", "s2") + list("ap:IconMarkersX", "Other", "s3") +
        "</ap:MarkersSetGroup><ap:OneTopic><ap:Topic><ap:Text PlainText=\"C\"/><ap:IconsGroup>"
        "<ap:Icons><ap:Icon IconSignature=\"s1\"/><ap:Icon IconSignature=\"s2\"/>"
        "<ap:Icon IconSignature=\"s3\"/></ap:Icons></ap:IconsGroup></ap:Topic></ap:OneTopic></ap:Map>"));
    ASSERT_NE(book, nullptr);
    const MmSheetMarker marker(book);
    const std::vector<_GUID> icons = MmIconSigns(MmTopic(book, L"C"));
    // The topic uses all three signatures, but s3 was defined in the list with the extra letter,
    // so its icon finds no sign and leaves no marker.
    ASSERT_EQ(icons.size(), 2u);
    EXPECT_EQ(marker.Keyword(icons[0]), L"Exact");
    EXPECT_EQ(marker.Keyword(icons[1]), L"Folded");
}

// Calls the parser directly, without opening a book. The date alone has three numbers, and the one
// with a zone offset has more than six; it is rejected instead of being converted. The parser
// reports no date as 0, whereas a task stores kNoDate for a deadline that is a day alone.
TEST(MindManagerDates, SixNumbersAreALocalTimeAndAnythingElseIsNone)
{
    EXPECT_EQ(MindManagerImport::_ParseDateTime(L"2012-06-29T08:30:00"), CKwzTime(2012, 6, 29, 8, 30, 0).GetTime());
    EXPECT_EQ(MindManagerImport::_ParseDateTime(L"2012-06-29"), 0);
    EXPECT_EQ(MindManagerImport::_ParseDateTime(L"2012-06-29T08:30:00+02:00"), 0);
    EXPECT_EQ(MindManagerImport::_ParseDateTime(L""), 0);
}

}  // namespace
