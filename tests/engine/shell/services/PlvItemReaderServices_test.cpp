// The host's questions about the items of a window's caret topic and the sheet's sign
// catalogue, asked of a real map with real items through a view of a host window.
#include "engine/shell/services/PlvItemReaderServices.h"

#include <gtest/gtest.h>

#include <filesystem>

#include <string>
#include <vector>

#include "engine/model/sign/CPlvIconMarker.h"
#include "engine/model/sign/CPlvTextMarker.h"
#include "engine/model/soma/CPlvSomaAttachment.h"
#include "engine/model/soma/CPlvSomaHyperlink.h"
#include "engine/model/soma/CPlvSomaNote.h"
#include "engine/model/soma/CPlvSomaPicture.h"
#include "engine/model/soma/CPlvSomaResource.h"
#include "engine/model/soma/PlvTaskInfo.h"
#include "engine/shell/host/PlvHostTexts.h"
#include "engine/shell/host/PlvParameterSetBridge.h"
#include "engine/shell/host/StringMapHandler.h"
#include "engine/shell/services/CPlvSomaReaderHelper.h"
#include "engine/text/field/CPlvFieldParser.h"
#include "engine/view/IPlvOpenAttachmentFileManager.h"
#include "foundation/CKwzStringW.h"
#include "params/PlvHostIds.h"
#include "params/sets/CKwzParameterArray.h"
#include "params/sets/CKwzParameterSet.h"
#include "tests/engine/shell/support/WindowMap.h"
#include "tests/engine/support/IconCatalogueDoubles.h"
#include "tests/engine/support/SignTestKit.h"

namespace {

// With TestGuid the number lands in the first GUID field and the rest stays zero, so GuidText(50)
// is {00000032-0000-0000-0000-000000000000}. The malformed texts in the catalogue test are
// variations of exactly this form.
std::wstring GuidText(uint32_t first)
{
    return PlvHostTextFromGUID(TestGuid(first));
}

// The position in the vector becomes the position in the array, so {8, 7} puts GUID 8 at index 0.
// The list test depends on that order being kept.
CKwzParameterSet GuidArraySet(uint32_t item, const std::vector<uint32_t>& firsts)
{
    CKwzParameterSet set(KwzCreateParameterSet(0), false);
    CKwzParameterArray array;
    // A failure is reported with EXPECT here because gtest's ASSERT macros return without a value
    // and only compile in functions that return void.
    EXPECT_TRUE(set.CreateItemArray(item, static_cast<int64_t>(firsts.size()), array));
    for (size_t i = 0; i < firsts.size(); ++i)
        array.SetGUID(static_cast<int64_t>(i), TestGuid(firsts[i]));
    return set;
}

// Writes nothing: answers a path made of what it was given.
class CopyKeeper : public PlvUncounted<IPlvOpenAttachmentFileManager> {
public:
    // Each part of the answered path shows one argument: the sheet ID as a number, "uuid/" only
    // for a non-zero GUID, "data/" only for a non-empty file, then the name. Sheet 1 with a GUID,
    // a data file and the name report.pdf gives /copies/1/uuid/data/report.pdf. The file and name
    // pointers must not be null, since strings are built from them.
    const wchar_t* WriteAttachmentFile(int32_t sheetID, const _GUID& guid, const wchar_t* file,
                                       const wchar_t* name) override
    {
        written = L"/copies/" + std::to_wstring(sheetID) + L"/" + (guid != _GUID{} ? L"uuid/" : L"") +
                  (std::wstring(file).empty() ? L"" : L"data/") + name;
        // The pointer leads into the member string, so it holds only until the next call
        // overwrites that string.
        return written.c_str();
    }
    bool GetAttachmentFilePath(const _GUID&, wchar_t*, size_t) override { return false; }
    void RemoveSheetFiles(int32_t) override {}
    void DeleteAllFiles() override {}
    bool UpdateChangedFiles() override { return true; }
    std::wstring written;
};

// Topic "B" beside the caret topic carries nothing.
class ItemReaders : public ::testing::Test, public WindowMap {
protected:
    // The doubles are members of the fixture, so the engine's pointers to them stay good for the
    // whole test body. A test moves the caret by setting range.neuron to head, to bare or to null.
    ItemReaders()
    {
        present.engine.icons = &icons;
        present.engine.opener = &copies;
        bare = Add(head, 2, "B");
    }

    // A sign with a picture of its own in a new group of the sheet.
    void AddPictureSign(uint32_t guid)
    {
        // The group gets its own GUID, 1000 above the sign's, so that sign 60 lies in group 1060
        // and several calls in one test do not collide.
        CPlvSignGroup* group = AddUserGroup(own.signs, 1000 + guid, PLVSIGN_TYPE_ICON, {});
        CKwzParameterSet set = NewSignSet(TestGuid(guid), L"sign", group->_GetType());
        // The picture goes into the data manager first, and the set then refers to it by its data
        // ID together with that manager. The number in the file name keeps the pictures of
        // different signs apart.
        set.SetBinData(PLVSIGN_ITEM_IMAGE, Picture("sign" + std::to_string(guid) + ".png", "png"), &data.manager);
        // A failed ASSERT leaves only this helper, not the test that called it; the test is marked
        // as failed but runs on.
        ASSERT_NE(group->_NewSignItem(set), nullptr);
    }
    // The marker carries only the GUID of its sign, not the picture or the keyword, so what it
    // shows depends on the sign found under that GUID.
    CPlvIconMarker* AddIcon(CPlvNeuron* topic, uint32_t sign)
    {
        CKwzParameterSet set(KwzCreateParameterSet(0), false);
        set.SetGUID(PLVICONMARKER_ITEM_SIGN, TestGuid(sign));
        return AttachItem<CPlvIconMarker>(topic, &set);
    }
    // The description comes from the same parser the readers take it apart with, so link, type,
    // option 1, "subject" and "shown" can be checked one by one after a round trip.
    CPlvSomaHyperlink* AddHyperlink(CPlvNeuron* topic, uint32_t type, const wchar_t* link)
    {
        CKwzStringW description;
        EXPECT_TRUE(CPlvFieldParser::_MakeHyperlink(description, type, 1, link, L"subject", L"shown"));
        auto* item = AttachItem<CPlvSomaHyperlink>(topic);
        item->_SetText(description);
        return item;
    }

    TestIconCatalogue icons;
    CopyKeeper copies;
    CPlvNeuron* bare = nullptr;
};

// One topic carries items of different kinds, and each reader has to pick the first of its own
// kind. The same questions are then repeated with the caret or the window changed, to show which
// of the two makes the answer fail.
TEST_F(ItemReaders, ReadersAnswerTheFirstItemOfTheirKindOnTheCaretTopic)
{
    // An item attached later goes before the items already there.
    AddHyperlink(head, PLVLINK_WEB, L"http://second");
    AddHyperlink(head, PLVLINK_WEB, L"http://first");
    // Attached last, the task stands before both hyperlinks: task, first, second. The hyperlink
    // reader must therefore pass over an item of another kind before it finds its own.
    CPlvSomaResource* task = AttachItem<CPlvSomaResource>(head);

    EXPECT_EQ(PlvIsResourcePresent(kWindow), KWZ_S_OK);
    EXPECT_EQ(PlvGetResourceReader()._GetMarker(), &marker) << "the request keeps its controller";
    IPlvSomaHyperlink* first = CPlvHyperlinkReader::_GetSoma(head);
    ASSERT_NE(first, nullptr);
    uint32_t type = 0;
    int32_t absolute = 0;
    CKwzStringW link, subject, text;
    ASSERT_TRUE(CPlvFieldParser::_ParseHyperlink(first->GetCommand(), type, absolute, link, subject, text));
    EXPECT_STREQ(link, L"http://first");
    EXPECT_EQ(CPlvAttachmentReader::_GetSoma(head), nullptr);
    // The cast turns the concrete item into the interface pointer the reader answers, so both
    // sides of the comparison have the same type.
    EXPECT_EQ(CPlvResourceReader::_GetSoma(head), static_cast<IPlvSomaResource*>(task));

    // Each failing row changes one thing against the first: the topic, the presence of a caret
    // topic, or the window.
    struct Case {
        const char* name;
        int32_t window;
        CPlvNeuron* caret;
        PRESULT resource;
    } rows[] = {
        {"the caret topic has a task", kWindow, head, KWZ_S_OK},
        {"a topic without items", kWindow, bare, KWZ_E_ABORT},
        {"no caret topic", kWindow, nullptr, KWZ_E_ABORT},
        {"a window without a view", kNoWindow, head, KWZ_E_ABORT},
    };
    for (const Case& row : rows) {
        range.neuron = row.caret;
        EXPECT_EQ(PlvIsResourcePresent(row.window), row.resource) << row.name;
        // No note is attached yet, so this answer is the same in each row, including the one where
        // the task is found; one kind of item must not pass for another.
        EXPECT_EQ(PlvIsNotePresent(row.window), KWZ_E_ABORT) << row.name;
    }
    // The caret is put back explicitly, so the note check does not depend on which row of the
    // table comes last.
    range.neuron = head;
    AttachItem<CPlvSomaNote>(head);
    EXPECT_EQ(PlvIsNotePresent(kWindow), KWZ_S_OK);
}

// Signs 101 and 103 stand for priorities 1 and 3, while 500 is no priority sign. Shown in the
// order 500, 103, 101, the markers must give 3: the first is skipped and the last comes too late.
TEST_F(ItemReaders, TaskInformationTakesThePriorityOfTheFirstPriorityMarker)
{
    for (uint32_t sign : {101u, 103u, 500u})
        AddPictureSign(sign);
    // Attached in reverse: the topic shows 500, 103, 101.
    AddIcon(head, 101);
    AddIcon(head, 103);
    AddIcon(head, 500);
    CKwzParameterSet set(KwzCreateParameterSet(0), false);
    CKwzParameterSet taskSet;
    // The task's values sit in a set nested in the item's set. They are written through taskSet
    // after it has been created inside the outer set, and the item receives the outer set once it
    // is filled.
    ASSERT_TRUE(set.CreateItemSet(PLVSOMARESOURCE_ITEM_TASK, PLVSET_TASK, taskSet));
    // A start date that is not set is stored as a marker value, which must come out as 0.0 and not
    // as a huge number.
    taskSet.SetUInt64(PLVTASK_ITEM_START, KWZ_PARAM_UINT64, PLVTASK_NO_DATE);
    taskSet.SetUInt64(PLVTASK_ITEM_DUE, KWZ_PARAM_UINT64, 1900000000);
    taskSet.SetUInt(PLVTASK_ITEM_UNIT, KWZ_PARAM_UINT8, 1);
    taskSet.SetInt(PLVTASK_ITEM_DURATION, KWZ_PARAM_INT32, 3);
    taskSet.SetInt(PLVTASK_ITEM_RATE, KWZ_PARAM_INT32, 40);
    AttachItem<CPlvSomaResource>(head, &set);

    PLVTASKINFO info{};
    ASSERT_EQ(PlvGetTaskInfo(kWindow, &info), KWZ_S_OK);
    EXPECT_EQ(info.priority, 3) << "Priority3 stands before Priority1";
    EXPECT_EQ(info.startDate, 0.0) << "a date that is not set";
    EXPECT_EQ(info.dueDate, 1900000000.0);
    EXPECT_EQ(info.completionRate, 40);
    EXPECT_EQ(info.duration, 3);
    EXPECT_EQ(info.durationUnit, 1);

    range.neuron = bare;
    // Filling the fields with values that are not expected back shows that the call overwrites
    // each of them. Left at zero, a field the call never touched would look right.
    info = PLVTASKINFO{9, 1.0, 1.0, 9, 9, 9};
    ASSERT_EQ(PlvGetTaskInfo(kWindow, &info), KWZ_S_OK);
    EXPECT_EQ(info.priority, 0);
    EXPECT_EQ(info.startDate, 0.0);
    EXPECT_EQ(info.dueDate, 0.0);
    // A topic without a task answers -1 here and not 0, which keeps it apart from a task whose
    // rate is 0. The call itself still succeeds, so the caller has to look at the values.
    EXPECT_EQ(info.completionRate, -1);
    EXPECT_EQ(info.duration, 0);
    EXPECT_EQ(info.durationUnit, 0);

    EXPECT_EQ(PlvGetTaskInfo(kNoWindow, &info), KWZ_E_ABORT);
    EXPECT_EQ(PlvGetTaskInfo(kWindow, nullptr), KWZ_E_POINTER);
}

// The items name their signs in the reverse of the order in which the catalogue received them, 8
// before 7 and 22 before 21. An enumeration that followed the catalogue instead of the item would
// fail here.
TEST_F(ItemReaders, ResourceAndTextMarkerListsHandOutTheirGUIDsInOrder)
{
    own.signs._GetResourceGroup()->_InsertSignItem(TestGuid(7), L"Alice");
    own.signs._GetResourceGroup()->_InsertSignItem(TestGuid(8), L"Bob");
    AddUserGroup(own.signs, 20, PLVSIGN_TYPE_TEXT, {21, 22});
    CKwzParameterSet resources = GuidArraySet(PLVSOMARESOURCE_ITEM_RESOURCES, {8, 7});
    AttachItem<CPlvSomaResource>(head, &resources);
    CKwzParameterSet markers = GuidArraySet(PLVTEXTMARKER_ITEM_SIGNS, {22, 21});
    AttachItem<CPlvTextMarker>(head, &markers);

    // Both enumerations have the same pair of signatures, a start that gives a cursor and a next
    // that moves it, so one loop can test them through function pointers.
    struct List {
        const char* name;
        uint32_t (*start)(int32_t);
        PRESULT (*next)(int32_t, uint32_t*, const wchar_t**, uint32_t*);
        std::vector<std::wstring> entries;
    } lists[] = {
        {"resources", PlvEnumResource, PlvNextResource, {GuidText(8), GuidText(7)}},
        {"text markers", PlvEnumTextMarker, PlvNextTextMarker, {GuidText(22), GuidText(21)}},
    };
    for (const List& list : lists) {
        SCOPED_TRACE(list.name);
        range.neuron = head;
        uint32_t cursor = list.start(kWindow);
        EXPECT_EQ(cursor, 1u);
        std::vector<std::wstring> read;
        // A cursor of zero marks the end. With two entries the loop runs twice, starting at cursor
        // 1; the limit of five keeps a cursor that never reaches zero from hanging the test.
        while (cursor != 0 && read.size() < 5) {
            const wchar_t* text = nullptr;
            uint32_t handle = 0;
            ASSERT_EQ(list.next(kWindow, &cursor, &text, &handle), KWZ_S_OK);
            // The text and its handle belong together and are taken before the next call writes
            // new ones into the same variables.
            read.push_back(Taken(text, handle));
        }
        EXPECT_EQ(read, list.entries);
        EXPECT_EQ(list.next(kWindow, nullptr, nullptr, nullptr), KWZ_E_POINTER);

        range.neuron = bare;
        EXPECT_EQ(list.start(kWindow), 0u);
        // The start call has just answered 0 for this topic, so the cursor is forced to 1 to show
        // that the next call checks for the item by itself.
        cursor = 1;
        const wchar_t* text = L"untouched";
        uint32_t handle = 0;
        EXPECT_EQ(list.next(kWindow, &cursor, &text, &handle), KWZ_E_ABORT);
        EXPECT_EQ(list.start(kNoWindow), 0u);
    }
}

// The catalogue is walked from groups to signs to a keyword, with the group's GUID text as the key
// for everything below it. The table at the end sends well-formed and malformed GUID texts through
// each of these lookups.
TEST_F(ItemReaders, SignCatalogueOfTheWindowsSheet)
{
    own.signs._GetGeneralIconGroup();
    AddUserGroup(own.signs, 50, PLVSIGN_TYPE_ICON, {51, 52});
    AddUserGroup(own.signs, 0xAB, PLVSIGN_TYPE_ICON, {0xAC});
    std::vector<std::wstring> groups;
    // The loop has no step of its own because PlvNextSignGroup moves the cursor. The limit of ten
    // only stops a walk that would not end.
    for (uint32_t cursor = PlvEnumSignGroup(kWindow); cursor != 0 && groups.size() < 10;) {
        const wchar_t* text = nullptr;
        uint32_t handle = 0;
        ASSERT_EQ(PlvNextSignGroup(kWindow, &cursor, &text, &handle), KWZ_S_OK);
        groups.push_back(Taken(text, handle));
    }
    // The expected list is read from the catalogue itself, so groups other than the two user
    // groups are covered without being named here, and the order is compared too.
    std::vector<std::wstring> expected;
    for (uint32_t i = 0; i < own.signs._GetCount(); ++i)
        expected.push_back(PlvHostTextFromGUID(own.signs._GetGroup(i)->_GetGUID()));
    EXPECT_EQ(groups, expected);
    EXPECT_EQ(PlvEnumSignGroup(kNoWindow), 0u);

    const std::wstring group = GuidText(50);
    const wchar_t* text = nullptr;
    uint32_t handle = 0;
    uint32_t type = 0;
    ASSERT_EQ(PlvGetSignGroup(kWindow, group.c_str(), &text, &handle, &type), KWZ_S_OK);
    EXPECT_EQ(Taken(text, handle), L"group 50");
    EXPECT_EQ(type, PLVSIGN_TYPE_ICON);

    std::vector<std::wstring> signs;
    for (uint32_t cursor = PlvEnumSign(kWindow, group.c_str()); cursor != 0 && signs.size() < 5;) {
        ASSERT_EQ(PlvNextSign(kWindow, group.c_str(), &cursor, &text, &handle), KWZ_S_OK);
        signs.push_back(Taken(text, handle));
    }
    EXPECT_EQ(signs, (std::vector<std::wstring>{GuidText(51), GuidText(52)}));
    // GuidText(52) names the second sign, so the keyword "k52" shows that the sign is looked up by
    // its GUID and not simply taken from the front of the group.
    const std::wstring sign = GuidText(52);
    ASSERT_EQ(PlvGetSignKeyword(kWindow, group.c_str(), sign.c_str(), &text, &handle), KWZ_S_OK);
    EXPECT_EQ(Taken(text, handle), L"k52");

    // Only the braced form reaches a lookup; lower-case digits are a braced form too.
    struct Case {
        // The malformed rows are built from the digits of group 50, which is 0x32 and does exist,
        // so they can only fail because of their form. The 0x99 row is well formed and fails
        // because no group has that GUID. The lower-case row names group 0xAB.
        const char* name;
        const wchar_t* text;
        PRESULT answer;
    } rows[] = {
        {"lower-case digits", L"{000000ab-0000-0000-0000-000000000000}", KWZ_S_OK},
        {"no braces", L"00000032-0000-0000-0000-000000000000", KWZ_E_ABORT},
        {"a hyphen moved", L"{0000003-20000-0000-0000-000000000000}", KWZ_E_ABORT},
        {"a letter that is no digit", L"{0000003G-0000-0000-0000-000000000000}", KWZ_E_ABORT},
        {"one character more", L"{00000032-0000-0000-0000-000000000000}x", KWZ_E_ABORT},
        {"one character short", L"{00000032-0000-0000-0000-00000000000}", KWZ_E_ABORT},
        {"empty", L"", KWZ_E_ABORT},
        {"no text", nullptr, KWZ_E_POINTER},
        {"a group no sheet has", L"{00000099-0000-0000-0000-000000000000}", KWZ_E_ABORT},
    };
    for (const Case& row : rows) {
        // The cursor is set again for each row, since a successful PlvNextSign moves it.
        uint32_t cursor = 1;
        text = nullptr;
        const PRESULT answer = PlvGetSignGroup(kWindow, row.text, &text, &handle, &type);
        EXPECT_EQ(answer, row.answer) << row.name;
        if (answer == KWZ_S_OK)
            Taken(text, handle);
        // PlvEnumSign uses its return value for two things: 1 is the cursor of the first sign, and
        // a failure comes back as the error code cast to unsigned. PlvEnumSignGroup differs and
        // answers 0 for a window without a view.
        EXPECT_EQ(PlvEnumSign(kWindow, row.text), row.answer == KWZ_S_OK ? 1u : static_cast<uint32_t>(row.answer))
            << row.name;
        const PRESULT next = PlvNextSign(kWindow, row.text, &cursor, &text, &handle);
        EXPECT_EQ(next, row.answer) << row.name;
        if (next == KWZ_S_OK)
            Taken(text, handle);
        // The row's text is now used as a sign of group 50. The lower-case row, good as a group,
        // turns into KWZ_E_ABORT because 0xAB is not among the signs 51 and 52; the other rows
        // keep the answer they had.
        EXPECT_EQ(PlvGetSignKeyword(kWindow, group.c_str(), row.text, &text, &handle),
                  row.answer == KWZ_S_OK ? KWZ_E_ABORT : row.answer)
            << row.name << ": a group GUID is no sign of the group";
    }
    EXPECT_EQ(PlvGetSignGroup(kNoWindow, group.c_str(), &text, &handle, &type), KWZ_E_ABORT);
}

// A sign's picture can come from its own data or from the built-in icons. The test follows the
// first from sign to file and from the added path back to the sign, then covers the second.
TEST_F(ItemReaders, SignPicturePathsLeadBackToTheirSigns)
{
    AddPictureSign(60);
    icons.Add(TestGuid(101), 7, L"/icons/priority1.png");
    const std::wstring sign = GuidText(60);
    const wchar_t* text = nullptr;
    uint32_t handle = 0;
    ASSERT_EQ(PlvGetSignPicturePath(kWindow, sign.c_str(), &text, &handle), KWZ_S_OK);
    const std::wstring path = Taken(text, handle);
    wchar_t file[PLVBINDATA_PATH_SIZE] = {};
    // The expected file is asked from the data manager by the sign's data ID, so the test does not
    // need to know where the manager keeps its files.
    ASSERT_TRUE(data.manager.GetFile(own.signs._GetSignItem(TestGuid(60))->GetBinID(), file));
    EXPECT_EQ(path, std::wstring(file)) << "the file of the picture data, which a picture reader can open";
    EXPECT_TRUE(std::filesystem::is_regular_file(std::filesystem::path(path)));

    // The file a sign's picture was added from finds the sign; one that is not on the
    // caret topic is handed out all the same.
    const std::wstring added = data.manager.GetDataPath(own.signs._GetSignItem(TestGuid(60))->GetBinID());
    // This KWZ_E_ABORT still delivers a text and a handle, which have to be taken. For a path no
    // sign has, the same code comes back with the text untouched, so the text is what tells the
    // two cases apart.
    ASSERT_EQ(PlvFindSignByPicturePath(kWindow, added.c_str(), &text, &handle), KWZ_E_ABORT);
    EXPECT_EQ(Taken(text, handle), sign);
    AddIcon(head, 60);
    ASSERT_EQ(PlvFindSignByPicturePath(kWindow, added.c_str(), &text, &handle), KWZ_S_OK);
    EXPECT_EQ(Taken(text, handle), sign);
    text = L"untouched";
    EXPECT_EQ(PlvFindSignByPicturePath(kWindow, L"/no/such.png", &text, &handle), KWZ_E_ABORT);
    EXPECT_STREQ(text, L"untouched");

    // A sign without picture data shows the built-in icon of its GUID.
    own.signs._GetGeneralIconGroup()->_InsertSignItem(TestGuid(101), L"top");
    const std::wstring builtIn = GuidText(101);
    ASSERT_EQ(PlvGetSignPicturePath(kWindow, builtIn.c_str(), &text, &handle), KWZ_S_OK);
    EXPECT_EQ(Taken(text, handle), L"/icons/priority1.png");
    // Sign 102 is neither in the sheet's catalogue nor among the icons, so neither source can give
    // a path.
    const std::wstring unknown = GuidText(102);
    EXPECT_EQ(PlvGetSignPicturePath(kWindow, unknown.c_str(), &text, &handle), KWZ_E_ABORT);
    EXPECT_EQ(PlvGetSignPicturePath(kWindow, nullptr, &text, &handle), KWZ_E_POINTER);
}

// Setting a hyperlink has two ways: a topic without one gets a new item through the controller,
// and an existing item is changed in place. The counts in marker.inserted and marker.applied show
// which way each call took.
TEST_F(ItemReaders, HyperlinkIsReadMadeAndSet)
{
    PLVHYPERLINKTEXTS texts{};
    uint32_t type = 9;
    int32_t option = 9;
    EXPECT_EQ(PlvGetHyperlink(kWindow, &type, &option, &texts), KWZ_E_ABORT) << "no hyperlink item";

    const wchar_t* made = nullptr;
    uint32_t handle = 0;
    ASSERT_EQ(PlvMakeHyperlinkText(&made, &handle, PLVLINK_WEB, 1, L"http://a", L"subject", L"shown"), KWZ_S_OK);
    const std::wstring description = Taken(made, handle);
    EXPECT_EQ(PlvMakeHyperlinkText(&made, &handle, 7, 1, L"x", L"", L""), KWZ_E_ABORT) << "no such link type";

    // The host wraps the description as item 0x4001 of a set and passes its XML text.
    CKwzParameterSet set(KwzCreateParameterSet(PLVSET_FIELD), false);
    set.SetString(0x4001, description.c_str());
    CKwzStringW xml;
    ASSERT_TRUE(PlvParameterSetToXMLString(set, xml));
    ASSERT_EQ(PlvSetHyperlink(kWindow, xml), KWZ_S_OK);
    ASSERT_EQ(marker.inserted.size(), 1u) << "a topic without hyperlink gets one";
    EXPECT_EQ(marker.inserted[0].ctrlID, PLVCTRLID_HYPERLINK);
    EXPECT_FALSE(marker.inserted[0].test);
    // The description must arrive exactly as PlvMakeHyperlinkText made it, after its way through
    // the set and the XML text.
    EXPECT_EQ(marker.inserted[0].description, description);
    EXPECT_EQ(range.selected, std::vector<CPlvNeuron*>{head});
    EXPECT_EQ(marker.applied, 0);

    CPlvSomaHyperlink* item = AddHyperlink(head, PLVLINK_WEB, L"http://old");
    ASSERT_EQ(PlvGetHyperlink(kWindow, &type, &option, &texts), KWZ_S_OK);
    EXPECT_EQ(type, PLVLINK_WEB);
    EXPECT_EQ(option, 1);
    // The three texts come with a handle each, so each is taken with its own.
    EXPECT_EQ(Taken(texts.link, texts.linkHandle), L"http://old");
    EXPECT_EQ(Taken(texts.subject, texts.subjectHandle), L"subject");
    EXPECT_EQ(Taken(texts.text, texts.textHandle), L"shown");

    ASSERT_EQ(PlvSetHyperlink(kWindow, xml), KWZ_S_OK);
    EXPECT_EQ(marker.applied, 1) << "the existing item is changed";
    EXPECT_EQ(marker.inserted.size(), 1u) << "and none added";
    CKwzStringW link, subject, shown;
    // The item is parsed again because the counts only show that a change was asked for; the new
    // link shows that it reached the item.
    ASSERT_TRUE(CPlvFieldParser::_ParseHyperlink(item->GetCommand(), type, option, link, subject, shown));
    EXPECT_STREQ(link, L"http://a");

    // The controller now refuses the change. The attempt still counts, which is why marker.applied
    // ends at 2.
    marker.applyAnswer = false;
    EXPECT_EQ(PlvSetHyperlink(kWindow, xml), KWZ_E_ABORT);
    EXPECT_EQ(PlvSetHyperlink(kWindow, L"<no set"), KWZ_E_ABORT);
    EXPECT_EQ(PlvSetHyperlink(kWindow, nullptr), KWZ_E_ABORT);
    range.neuron = nullptr;
    EXPECT_EQ(PlvSetHyperlink(kWindow, xml), KWZ_E_ABORT);
    // Of the four failing calls only the first reached the controller. Malformed XML, a null text
    // and a missing caret topic are turned away before anything is applied or inserted.
    EXPECT_EQ(marker.applied, 2);
    EXPECT_EQ(marker.inserted.size(), 1u);
}

// The item keeps its files and their paths in two arrays that belong together by index: entry 0 is
// a file with data of its own, entry 1 a linked file.
TEST_F(ItemReaders, AttachedFilesByIndex)
{
    const uint32_t first = Picture("report.pdf", "pdf bytes");
    const uint32_t second = data.manager.AddLinkFile(L"/elsewhere/notes.txt");
    CKwzParameterSet set(KwzCreateParameterSet(PLVSET_CTRL_PROPERTY), false);
    CKwzParameterArray files;
    ASSERT_TRUE(set.CreateItemArray(PLVSOMAATTACHMENT_ITEM_FILES, 2, files));
    for (int64_t i = 0; i < 2; ++i) {
        CKwzParam element;
        element.InitBinData(i == 0 ? first : second, &data.manager, false);
        files.SetItemValue(i, element);
    }
    CKwzParameterArray paths;
    ASSERT_TRUE(set.CreateItemArray(PLVSOMAATTACHMENT_ITEM_PATHS, 2, paths));
    for (int64_t i = 0; i < 2; ++i) {
        CKwzParam element(i == 0 ? L"/home/ann/report.pdf" : L"/elsewhere/notes.txt");
        paths.SetItemValue(i, element);
    }
    // The item is attached only after both arrays are filled, so it receives the complete set.
    AttachItem<CPlvSomaAttachment>(head, &set);

    int32_t count = 0;
    ASSERT_EQ(PlvGetAttachmentCount(kWindow, &count), KWZ_S_OK);
    EXPECT_EQ(count, 2);
    const wchar_t* text = nullptr;
    uint32_t handle = 0;
    ASSERT_EQ(PlvGetAttachmentPath(kWindow, 1, &text, &handle), KWZ_S_OK);
    EXPECT_EQ(Taken(text, handle), L"/elsewhere/notes.txt");
    uint32_t id = 0;
    ASSERT_EQ(PlvGetAttachmentDataID(kWindow, 0, &id), KWZ_S_OK);
    // The data is compared for equivalence and not by ID, so the item may hold the same file under
    // another number.
    EXPECT_TRUE(data.manager.IsEquivalent(id, first));

    ASSERT_EQ(PlvGetAttachmentFile(kWindow, 0, L"report.pdf", &text, &handle), KWZ_S_OK);
    EXPECT_EQ(Taken(text, handle), L"/copies/1/uuid/data/report.pdf");

    // With two files the valid indices are 0 and 1, so 2 is the first one past the end.
    struct Case {
        const char* name;
        CPlvNeuron* caret;
        int32_t index;
    } outside[] = {
        {"an index past the files", head, 2},
        {"a negative index", head, -1},
        {"a topic without attachment", bare, 0},
    };
    for (const Case& row : outside) {
        range.neuron = row.caret;
        text = L"untouched";
        EXPECT_EQ(PlvGetAttachmentPath(kWindow, row.index, &text, &handle), KWZ_E_ABORT) << row.name;
        EXPECT_STREQ(text, L"untouched") << row.name;
        EXPECT_EQ(PlvGetAttachmentFile(kWindow, row.index, L"x", &text, &handle), KWZ_E_ABORT) << row.name;
        id = 9;
        const PRESULT answer = PlvGetAttachmentDataID(kWindow, row.index, &id);
        // Two outcomes are accepted: success with the ID 0, or a failure that leaves the 9 in
        // place. A successful answer with any other ID fails the test.
        EXPECT_EQ(id, answer == KWZ_S_OK ? 0u : 9u) << row.name;
    }
    // The last row of the table has left the caret on the topic without an attachment, and this
    // check relies on it. A row added after that one would change what is asked here.
    EXPECT_EQ(PlvGetAttachmentCount(kWindow, &count), KWZ_E_ABORT);
    EXPECT_EQ(PlvGetAttachmentCount(kWindow, nullptr), KWZ_E_POINTER);
}

// Unlike the attachment questions, these succeed when there is no picture: the size is 0 by 0 and
// the file an empty text. Only a window without a view is an error.
TEST_F(ItemReaders, PictureSizeAndFile)
{
    int32_t width = 9;
    int32_t height = 9;
    EXPECT_EQ(PlvGetPictureSize(kWindow, &width, &height), KWZ_S_OK);
    EXPECT_EQ(width, 0);
    EXPECT_EQ(height, 0);
    const wchar_t* text = nullptr;
    uint32_t handle = 0;
    ASSERT_EQ(PlvGetPictureFile(kWindow, &text, &handle), KWZ_S_OK);
    EXPECT_EQ(Taken(text, handle), L"") << "no picture: an empty text";

    auto* picture = AttachItem<CPlvSomaPicture>(head);
    picture->_ResetPictureSize(3000, 2000);
    ASSERT_EQ(PlvGetPictureFile(kWindow, &text, &handle), KWZ_S_OK);
    EXPECT_EQ(Taken(text, handle), L"") << "a picture without data";
    const uint32_t image = Picture("photo.png", "png bytes");
    // The picture gets its image through a shape value in the presentation table: the image's data
    // ID is the last field, and the item refers to the value by the ID that Find returns.
    picture->_SetPresentShapeID(present.table.Find(ShapeValue{PRESENT_FILL_SOLID, 25, PRESENT_FILL_SOLID, image}),
                                false);

    ASSERT_EQ(PlvGetPictureSize(kWindow, &width, &height), KWZ_S_OK);
    EXPECT_EQ(width, picture->_GetItemWidth());
    EXPECT_EQ(height, picture->_GetItemHeight());
    // Without this check, a call that answered 0 for an item measuring 0 would pass the
    // comparisons above.
    EXPECT_GT(width, 0);
    ASSERT_EQ(PlvGetPictureFile(kWindow, &text, &handle), KWZ_S_OK);
    wchar_t file[PLVBINDATA_PATH_SIZE];
    ASSERT_TRUE(data.manager.GetFile(image, file));
    EXPECT_EQ(Taken(text, handle), file);
    EXPECT_EQ(PlvGetPictureFile(kNoWindow, &text, &handle), KWZ_E_ABORT);
}

}  // namespace
