// The notify services of a window's focused topic, the sheet's sign catalogue, the theme
// colour schemes and the book's topic list, sent through the portal manager to the real
// engine behind a new map, as the property panels and the pop-ups send them.
#include "app/bridge/NotifyItemServices.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QSet>
#include <QStringList>
#include <QVariantMap>
#include <optional>

#include "app/bridge/FrameGuidUtil.h"
#include "app/bridge/MindDataset.h"
#include "app/bridge/PlvResult.h"
#include "app/bridge/PortalManager.h"
#include "app/document/RVSheet.h"
#include "engine/book/IPlvBinDataManager.h"
#include "engine/shell/IPlvEngine.h"
#include "engine/shell/PlvEngineLocator.h"
#include "params/PlvHostIds.h"
#include "params/axon/PlvAxonIDs.h"
#include "params/sets/CKwzParameterArray.h"
#include "params/sets/CKwzParameterSet.h"
#include "tests/app/support/NewMapWindow.h"

namespace {

// Sends notify requests through a real map window and checks the dataset keys they fill.
// ServiceMap adds helpers to a new map window: ForWindow addresses a dataset to the window,
// SignGroups and Signs read the catalogue, and TextSigns, Attach and Put change the map through
// engine commands so that there is something to read. Each test builds its own ServiceMap and
// first asserts a window id other than 0, because the commands carry that id. Answers come back in
// the dataset that held the question, and a refused request must leave its answer key unwritten.
constexpr uint32_t kAborted = 0x80004004;
constexpr uint32_t kTextSignType = 0x08;
constexpr uint32_t kSignRequestSign = 0x7000;
constexpr uint32_t kSignRequestGroup = 0x7001;
constexpr uint32_t kSignRequestName = 0x7002;

QString GuidOf(const QVariant& entry)
{
    return entry.toMap().value(QStringLiteral("SIGN_MARKER_KEY_GUID")).toString();
}

QStringList Texts(const QVariantList& values)
{
    QStringList texts;
    for (const QVariant& value : values)
        texts.append(value.toString());
    return texts;
}

// The window id, the document and the world come from NewMapWindow. The helpers that run commands
// report a failure as false or as an empty list, so that the calling test can stop at its own
// assertion.
struct ServiceMap : NewMapWindow {
    // A dataset holding the window id under the key.
    MindDataset ForWindow(const char* key) const
    {
        MindDataset dataset;
        dataset.setUInt(QString::fromLatin1(key), windowID);
        return dataset;
    }

    QVariantList SignGroups() const
    {
        MindDataset dataset = ForWindow("GetSignGroupListWindowID");
        // EXPECT is used here because the fatal ASSERT macros can only stand in functions that
        // return void.
        EXPECT_EQ(PortalManager::openNotifyPortal(PLVNOTIFY_SIGN_GROUPS, dataset), 0);
        return dataset.getArray(QStringLiteral("GetSignGroupListSignGroupList"));
    }

    QVariantList Signs(const QString& group) const
    {
        MindDataset dataset = ForWindow("GetSignItemListWindowID");
        dataset.setString(QStringLiteral("GetSignItemListGroupGuid"), group);
        // An empty group answers its list with the code of no entry.
        const int64_t result = PortalManager::openNotifyPortal(PLVNOTIFY_SIGN_ITEMS, dataset);
        const QVariantList signs = dataset.getArray(QStringLiteral("GetSignItemListSignItemList"));
        // The expected code is derived from the list itself, kNoArgument when it is empty and 0
        // otherwise, so callers need to look at the signs alone.
        EXPECT_EQ(result, signs.isEmpty() ? NotifyItemServices::kNoArgument : 0);
        return signs;
    }

    // A new text-marker group of three signs, made through the engine's own commands;
    // its signs as the catalogue lists them.
    QVariantList TextSigns() const
    {
        CKwzParameterSet request(KwzCreateParameterSet(PLVSET_SIGN_GROUP), false);
        request.SetUInt(PLVSIGN_ITEM_TYPE, KWZ_PARAM_UINT32, kTextSignType);
        request.SetString(PLVSIGN_ITEM_TEXT, L"Tags");
        if (PortalManager::openAxonOnApply(PLVAXON_SIGN_GROUP_INSERT, windowID, request) != 0)
            return {};
        // The insert command hands back no guid here, so the new group is found again by its name.
        // Without a match the guid text stays empty; with several groups called "Tags" the last
        // one listed wins.
        QString group;
        for (const QVariant& entry : SignGroups())
            if (entry.toMap().value(QStringLiteral("SIGN_MARKER_KEY_NAME")) == QStringLiteral("Tags"))
                group = GuidOf(entry);
        // The group has to exist before this loop, since each sign names it by guid, converted
        // from the catalogue's text form back to the binary one.
        for (const wchar_t* name : {L"first", L"second", L"third"}) {
            CKwzParameterSet sign(KwzCreateParameterSet(PLVSET_SIGN_REQUEST), false);
            sign.SetGUID(kSignRequestSign, _GUID{});
            sign.SetGUID(kSignRequestGroup, FrameGuidUtil::GUIDFromNSString(group));
            sign.SetString(kSignRequestName, name);
            if (PortalManager::openAxonOnApply(PLVAXON_SIGN_ITEM_INSERT, windowID, sign) != 0)
                return {};
        }
        // Reading the catalogue again is what supplies the guids of the three new signs, which the
        // tests need for Put.
        return Signs(group);
    }

    // Attaches files of the names, each holding its name, to the caret topic.
    bool Attach(const QStringList& names) const
    {
        IPlvEngine* engine = PlvGetEngineInline();
        // Without an engine the manager stays null, and the condition below tests it first, so
        // that no array is created and the method returns false.
        IPlvBinDataManager* data = engine != nullptr ? engine->_GetBinDataManager() : nullptr;
        CKwzParameterSet set(KwzCreateParameterSet(PLVSET_ATTACHMENT), false);
        // The two arrays run in parallel: entry i of the files holds the embedded data, entry i of
        // the paths the name it is listed under.
        CKwzParameterArray files;
        CKwzParameterArray paths;
        if (data == nullptr || !set.CreateItemArray(PLVSOMAATTACHMENT_ITEM_FILES, names.size(), files) ||
            !set.CreateItemArray(PLVSOMAATTACHMENT_ITEM_PATHS, names.size(), paths))
            return false;
        for (qsizetype i = 0; i < names.size(); ++i) {
            const QString path = world.PathOf(names[i]);
            QFile file(path);
            if (!file.open(QIODevice::WriteOnly) || file.write(names[i].toUtf8()) < 0)
                return false;
            // Closing writes out what QFile still buffers. Without it the engine could read a
            // short or empty file from the path in the next step.
            file.close();
            const uint32_t id = data->AddEmbeddedFile(path.toStdWString().c_str(), 0);
            files.SetBinData(i, id, data);
            paths.SetString(i, names[i].toStdWString().c_str());
            // The id is released only after SetBinData has put it into the array, so the data is
            // still held when the item takes it up.
            data->ReleaseData(id);
        }
        return PortalManager::openAxonOnApply(PLVAXON_ADD_ATTACHMENT, windowID, set) == 0;
    }

    // Puts one sign on the caret topic as a text marker or a task resource.
    bool Put(uint32_t axonID, uint32_t setID, const QVariant& sign) const
    {
        CKwzParameterSet set(KwzCreateParameterSet(setID), false);
        CKwzParameterArray list;
        // Both kinds of set get their list under the same item id, so a resource set must keep its
        // signs where a text marker set does.
        set.CreateItemArray(PLVTEXTMARKER_ITEM_SIGNS, 1, list);
        list.SetGUID(
            0, FrameGuidUtil::GUIDFromNSString(sign.toMap().value(QStringLiteral("SIGN_MARKER_KEY_GUID")).toString()));
        return PortalManager::openAxonOnApply(axonID, windowID, set) == 0;
    }
};

TEST(NotifyItemServicesTest, TheCatalogueListsGroupsWithTheirSignsAndRefusesAnUnknownGroup)
{
    ServiceMap map;
    ASSERT_NE(map.windowID, 0u);
    const QVariantList groups = map.SignGroups();
    ASSERT_FALSE(groups.isEmpty());
    for (const QVariant& group : groups) {
        // A guid in text form has 32 hex digits, 4 hyphens and 2 braces, which makes 38
        // characters.
        EXPECT_EQ(GuidOf(group).size(), 38);
        EXPECT_FALSE(group.toMap().value(QStringLiteral("SIGN_MARKER_KEY_NAME")).toString().isEmpty());
    }
    // The signs are counted over all groups because a single group may be empty; only a catalogue
    // without any sign fails.
    int listed = 0;
    for (const QVariant& group : groups) {
        for (const QVariant& sign : map.Signs(GuidOf(group))) {
            EXPECT_EQ(GuidOf(sign).size(), 38);
            ++listed;
        }
    }
    EXPECT_GT(listed, 0);

    // The guid is well formed, so the refusal comes from the unknown group and not from its
    // spelling.
    MindDataset unknown = map.ForWindow("GetSignItemListWindowID");
    unknown.setString(QStringLiteral("GetSignItemListGroupGuid"),
                      QStringLiteral("{00000000-0000-0000-0000-0000000000AB}"));
    // The result is 64 bits wide. The cast keeps the low 32, so the comparison holds whether or
    // not the code arrives sign-extended.
    EXPECT_EQ(static_cast<uint32_t>(PortalManager::openNotifyPortal(PLVNOTIFY_SIGN_ITEMS, unknown)), kAborted);
    EXPECT_FALSE(unknown.contains(QStringLiteral("GetSignItemListSignItemList"))) << "nothing written";
}

TEST(NotifyItemServicesTest, TextMarkersComeBeforeTheTaskResources)
{
    ServiceMap map;
    ASSERT_NE(map.windowID, 0u);
    const QVariantList signs = map.TextSigns();
    ASSERT_GE(signs.size(), 3);
    // All three signs come from the same group. Only the command and the kind of set decide
    // whether a sign ends up as a text marker or as a task resource.
    ASSERT_TRUE(map.Put(PLVAXON_INSERT_TEXT_MARKER, PLVSET_TEXT_MARKER, signs[0]));
    ASSERT_TRUE(map.Put(PLVAXON_INSERT_TEXT_MARKER, PLVSET_TEXT_MARKER, signs[1]));
    ASSERT_TRUE(map.Put(PLVAXON_INSERT_RESOURCE, PLVSET_RESOURCE, signs[2]));

    MindDataset markers = map.ForWindow("GetCurrentTextMarkerWindowID");
    EXPECT_EQ(PortalManager::openNotifyPortal(PLVNOTIFY_TEXT_MARKERS, markers), 0);
    // The text marker keeps its signs in its own order; the task's resources follow.
    const QStringList listed = Texts(markers.getArray(QStringLiteral("GetCurrentTextMarkerMarkers")));
    ASSERT_EQ(listed.size(), 3) << listed.join(QStringLiteral(" ")).toStdString();
    // Comparing sets leaves the order of the first two open, while the check on the third entry
    // fixes the boundary between markers and resources. The extra parentheses keep the comma
    // inside the braces from splitting the macro's arguments.
    EXPECT_EQ(QSet<QString>(listed.begin(), listed.begin() + 2), (QSet<QString>{GuidOf(signs[0]), GuidOf(signs[1])}));
    EXPECT_EQ(listed[2], GuidOf(signs[2]));

    MindDataset task = map.ForWindow("GetCurrentTaskInfoWindowID");
    EXPECT_EQ(PortalManager::openNotifyPortal(PLVNOTIFY_TASK_INFO, task), 0);
    // The task service lists the resource alone; the two text markers must not show up here.
    EXPECT_EQ(Texts(task.getArray(QStringLiteral("GetCurrentTaskInfoResources"))), QStringList{GuidOf(signs[2])});
    EXPECT_EQ(task.getInt(QStringLiteral("GetCurrentTaskInfoComplete")), -1) << "a resource without a task";
}

TEST(NotifyItemServicesTest, ATopicWithoutItemsAnswersEmptyLists)
{
    ServiceMap map;
    ASSERT_NE(map.windowID, 0u);
    MindDataset task = map.ForWindow("GetCurrentTaskInfoWindowID");
    PortalManager::openNotifyPortal(PLVNOTIFY_TASK_INFO, task);
    // The key itself is checked because getArray returns an empty list for a missing key too, and
    // could not tell an empty answer from none.
    EXPECT_TRUE(task.contains(QStringLiteral("GetCurrentTaskInfoResources")));
    EXPECT_TRUE(task.getArray(QStringLiteral("GetCurrentTaskInfoResources")).isEmpty());

    MindDataset markers = map.ForWindow("GetCurrentTextMarkerWindowID");
    // Unlike a refusal, kNoArgument comes with a written list, so a caller must not take this code
    // to mean that the key is absent.
    EXPECT_EQ(PortalManager::openNotifyPortal(PLVNOTIFY_TEXT_MARKERS, markers), NotifyItemServices::kNoArgument);
    EXPECT_TRUE(markers.contains(QStringLiteral("GetCurrentTextMarkerMarkers")));

    MindDataset files = map.ForWindow("AttachmentWindowID");
    // The 5 is a marker value. The same dataset goes through both failing requests below, and
    // finding 5 afterwards shows that neither of them touched the key.
    files.setInt(QStringLiteral("AttachmentBinID"), 5);
    EXPECT_EQ(static_cast<uint32_t>(PortalManager::openNotifyPortal(PLVNOTIFY_ATTACHMENT_LIST, files)), kAborted)
        << "the topic has no attached files";
    EXPECT_FALSE(files.contains(QStringLiteral("AttachmentList")));
    EXPECT_TRUE(PlvFailed(PortalManager::openNotifyPortal(PLVNOTIFY_ATTACHMENT, files)));
    EXPECT_EQ(files.getInt(QStringLiteral("AttachmentBinID")), 5) << "a failed read writes nothing";
}

TEST(NotifyItemServicesTest, EachThemeColourSchemeShowsEightColoursAndApplies)
{
    ServiceMap map;
    ASSERT_NE(map.windowID, 0u);
    // The list of schemes is asked for without a window id; only applying a scheme needs one.
    MindDataset list;
    EXPECT_EQ(PortalManager::openNotifyPortal(PLVNOTIFY_THEME_COLOR_LIST, list), 0);
    const QVariantList schemes = list.getArray(QStringLiteral("ThemeColorList"));
    ASSERT_FALSE(schemes.isEmpty());
    for (const QVariant& scheme : schemes) {
        const QVariantMap fields = scheme.toMap();
        EXPECT_TRUE(fields.contains(QStringLiteral("NAME")));
        EXPECT_EQ(fields.value(QStringLiteral("COLORS")).toList().size(), 8);
    }

    MindDataset apply = map.ForWindow("ThemeColorWindowID");
    // The indices count from 0, so size - 1 is the last valid one and size the first that must
    // fail: with ten schemes, 9 applies and 10 does not.
    apply.setUInt(QStringLiteral("ThemeColorIndex"), static_cast<uint64_t>(schemes.size() - 1));
    EXPECT_EQ(PortalManager::openNotifyPortal(PLVNOTIFY_APPLY_THEME_COLOR, apply), 0);
    apply.setUInt(QStringLiteral("ThemeColorIndex"), static_cast<uint64_t>(schemes.size()));
    EXPECT_TRUE(PlvFailed(PortalManager::openNotifyPortal(PLVNOTIFY_APPLY_THEME_COLOR, apply))) << "no such scheme";
}

TEST(NotifyItemServicesTest, TheTopicListNamesEachTopicsParentButTheCentralTopics)
{
    ServiceMap map;
    ASSERT_NE(map.windowID, 0u);
    // The result is not checked here. If the insert failed, the count of two topics further down
    // would catch it.
    PortalManager::openAxonPortal(PLVAXON_INSERT_SUBTOPIC, map.windowID, 0, 0);
    // One dataset serves both requests, and their order matters: the sheet list request fills
    // OpenedBookSheetList, which the topic list request then takes as its input.
    MindDataset book = map.document->getNewParam();
    ASSERT_EQ(PortalManager::openNotifyPortal(PLVNOTIFY_SHEET_LIST, book), 0);
    ASSERT_EQ(book.getArray(QStringLiteral("OpenedBookSheetList")).size(), 1);

    ASSERT_EQ(PortalManager::openNotifyPortal(PLVNOTIFY_BOOK_TOPIC_LIST, book), 0);
    const QVariantList sheets = book.getArray(QStringLiteral("GetBookTopicListTopicList"));
    ASSERT_EQ(sheets.size(), 1);
    const QVariantMap sheet = sheets[0].toMap();
    EXPECT_EQ(sheet.value(QStringLiteral("NAME")).toString(), map.document->sheets()[0]->title());
    EXPECT_EQ(sheet.value(QStringLiteral("GUID")).toString().size(), 38);
    const QVariantList topics = sheet.value(QStringLiteral("TOPICS")).toList();
    ASSERT_EQ(topics.size(), 2);
    const QVariantMap central = topics[0].toMap();
    const QVariantMap child = topics[1].toMap();
    // The central topic is recognised by the missing key, not by an empty parent value.
    EXPECT_FALSE(central.contains(QStringLiteral("PARENT")));
    EXPECT_EQ(child.value(QStringLiteral("PARENT")), central.value(QStringLiteral("GUID")));
    // Two topics without guids would pass the parent check above, since two invalid variants
    // compare equal. This line fails for them.
    EXPECT_NE(child.value(QStringLiteral("GUID")), central.value(QStringLiteral("GUID")));

    MindDataset none = map.document->getNewParam();
    none.setArray(QStringLiteral("OpenedBookSheetList"), {});
    // Here the 64-bit result is compared without a cast, so the code has to arrive as the positive
    // number 0x80004009 and not sign-extended.
    EXPECT_EQ(PortalManager::openNotifyPortal(PLVNOTIFY_BOOK_TOPIC_LIST, none), 0x80004009);
    EXPECT_FALSE(none.contains(QStringLiteral("GetBookTopicListTopicList")));
}

}  // namespace

namespace {

TEST(NotifyItemServicesTest, AttachedFilesAreListedAndExtractedWhole)
{
    ServiceMap map;
    ASSERT_NE(map.windowID, 0u);
    ASSERT_TRUE(map.Attach({QStringLiteral("first.txt"), QStringLiteral("second.txt")}));
    MindDataset list = map.ForWindow("AttachmentWindowID");
    EXPECT_EQ(PortalManager::openNotifyPortal(PLVNOTIFY_ATTACHMENT_LIST, list), 0);
    EXPECT_EQ(list.getInt(QStringLiteral("AttachmentCount")), 2);
    // The names must come back in the order of attaching, because the index 1 used below counts in
    // this list.
    EXPECT_EQ(Texts(list.getArray(QStringLiteral("AttachmentList"))),
              (QStringList{QStringLiteral("first.txt"), QStringLiteral("second.txt")}));

    MindDataset one = map.ForWindow("AttachmentWindowID");
    one.setUInt(QStringLiteral("AttachmentIndex"), 1);
    // This key works in both directions: it carries the listed name in and the path of the
    // extracted copy out.
    one.setString(QStringLiteral("AttachmentPath"), QStringLiteral("second.txt"));
    EXPECT_EQ(PortalManager::openNotifyPortal(PLVNOTIFY_ATTACHMENT, one), 0);
    EXPECT_NE(one.getInt(QStringLiteral("AttachmentBinID")), 0);
    QFile copy(one.getString(QStringLiteral("AttachmentPath")));
    ASSERT_TRUE(copy.open(QIODevice::ReadOnly)) << copy.fileName().toStdString();
    EXPECT_EQ(copy.readAll(), QByteArray("second.txt"));
    copy.close();

    // A copy deleted behind the engine's back is written again.
    ASSERT_TRUE(copy.remove());
    // The previous answer replaced the name with a path, so the name is set again before the same
    // dataset is sent a second time.
    one.setString(QStringLiteral("AttachmentPath"), QStringLiteral("second.txt"));
    EXPECT_EQ(PortalManager::openNotifyPortal(PLVNOTIFY_ATTACHMENT, one), 0);
    EXPECT_TRUE(QFile::exists(one.getString(QStringLiteral("AttachmentPath"))));
}

}  // namespace
