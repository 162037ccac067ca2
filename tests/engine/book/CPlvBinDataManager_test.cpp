/*
 * Checks how the bin data manager hands out ids, shares payloads between them and lets payloads
 * go. An id is one reference to an item, and _GetData shows which item it leads to, so the tests
 * compare those results to tell sharing from copying. Embedded files get a local copy that stays
 * until the last id is released, links keep a path, and online placeholders receive their file
 * later under the same id. Each test has its own manager inside env, so expected ids can be
 * written as plain numbers counted from 1.
 */
#include "engine/book/CPlvBinDataManager.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cwchar>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "drawing/rendering/RenderingEngine.h"
#include "engine/model/nerve/CPlvXMLBlock.h"
#include "engine/shell/PlvLoadString.h"
#include "foundation/KwzFsPath.h"
#include "tests/drawing/support/TestPictures.h"
#include "tests/engine/support/BinDataTestEnv.h"
#include "tests/engine/support/IconCatalogueDoubles.h"
#include "tests/params/support/TestShapeMapper.h"

namespace {

// Stands in for the string loader in the online placeholder test. It answers one pair of table and
// key, so a look-up under another key would not produce the text. wcsncpy adds the closing null
// only when capacity is greater than the seven characters copied.
bool WaitingText(const char* table, const char* key, wchar_t* buffer, int capacity)
{
    if (std::string(table) != "engine" || std::string(key) != "ENGINE_IDS_UNDO_ITEM_ONLINE_WAITING")
        return false;
    std::wcsncpy(buffer, L"waiting", static_cast<size_t>(capacity));
    return true;
}

class ManagerTest : public ::testing::Test {
protected:
    // The number makes each link's path distinct. The file need not exist, because a link is
    // stored as a path and gets its id regardless.
    uint32_t Link(int n) { return env.manager.AddLinkFile((L"/links/" + std::to_wstring(n) + L".png").c_str()); }

    BinDataTestEnv env;
};

}  // namespace

TEST_F(ManagerTest, EveryIdIsOneReferenceAndFreedIdsComeBackLowestFirst)
{
    for (int n = 1; n <= 4; ++n)
        ASSERT_EQ(Link(n), static_cast<uint32_t>(n));
    // An embedded file takes its id from the same sequence as the links: 1 to 4 are in use, so it
    // gets 5.
    const uint32_t five = env.manager.AddEmbeddedFile(env.WriteFile("five.png", "5").c_str(), 0);
    ASSERT_EQ(five, 5u);
    const uint32_t six = env.manager.AddRefData(five);
    EXPECT_EQ(six, 6u);
    EXPECT_EQ(env.manager._GetData(six), env.manager._GetData(five));
    EXPECT_EQ(env.LocalCopies().size(), 1u);

    // The id goes, the item does not: six still refers to it, so its type can be read and the
    // local copy stays. Releasing six, the last reference, deletes the file.
    env.manager.ReleaseData(five);
    EXPECT_EQ(env.manager.GetDataType(six), PLVBINDATA_TYPE_EMBED);
    EXPECT_EQ(env.LocalCopies().size(), 1u);
    env.manager.ReleaseData(six);
    EXPECT_EQ(env.manager.GetDataType(six), 0xFFFFFFFFu);
    EXPECT_TRUE(env.LocalCopies().empty());
    env.manager.ReleaseData(six);  // a second release of a freed id changes nothing

    // Ids 2, 5 and 6 are now free while 3 and 4 are still in use. New links fill 2, 5 and 6 in
    // that order, and 7 is used once no gap is left.
    env.manager.ReleaseData(2);
    EXPECT_EQ(Link(10), 2u);
    EXPECT_EQ(Link(11), 5u);
    EXPECT_EQ(Link(12), 6u);
    EXPECT_EQ(Link(13), 7u);
    EXPECT_EQ(env.manager.AddRefData(0), 0u);
    EXPECT_EQ(env.manager.AddRefData(99), 0u);
}

TEST_F(ManagerTest, AnUnchangedFileAddedTwiceSharesItsItem)
{
    // The last argument differs between the two writes of pic.png, 1000000 here and 1000100 below,
    // so the second counts as a change however quickly it follows.
    const std::wstring path = env.WriteFile("pic.png", "first", 1000000);
    const uint32_t a = env.manager.AddEmbeddedFile(path.c_str(), 0);
    const uint32_t b = env.manager.AddEmbeddedFile(path.c_str(), 0);
    ASSERT_NE(a, 0u);
    EXPECT_NE(a, b);
    EXPECT_EQ(env.manager._GetData(a), env.manager._GetData(b));
    // Two ids share the item, and the look-up answers with the first. The flag decides the kind
    // searched: with true the embedded file is found, with false the same path gives 0.
    EXPECT_EQ(env.manager.FindByPath(path.c_str(), true), a);
    EXPECT_EQ(env.manager.FindByPath(path.c_str(), false), 0u);
    EXPECT_EQ(env.LocalCopies().size(), 1u);

    // The path is the same but the contents are new. The old id keeps the bytes it was added with,
    // so c needs an item and a local copy of its own.
    env.WriteFile("pic.png", "second", 1000100);
    const uint32_t c = env.manager.AddEmbeddedFile(path.c_str(), 0);
    EXPECT_NE(env.manager._GetData(c), env.manager._GetData(a));
    EXPECT_FALSE(env.manager.IsEquivalent(a, c));
    wchar_t file[PLVBINDATA_PATH_SIZE];
    ASSERT_TRUE(env.manager.GetFile(a, file));
    EXPECT_EQ(BinDataTestEnv::ReadFile(file), "first");
    ASSERT_TRUE(env.manager.GetFile(c, file));
    EXPECT_EQ(BinDataTestEnv::ReadFile(file), "second");

    EXPECT_EQ(env.manager.AddEmbeddedFile(env.Path("missing.png").c_str(), 0), 0u);
    // A FIFO has a name in the folder but no stored bytes, and a plain open for reading waits for
    // a writer. The call must give 0 without such a wait, or the test would hang.
    ASSERT_EQ(mkfifo((env.folder.dir / "pipe.png").c_str(), 0600), 0);
    EXPECT_EQ(env.manager.AddEmbeddedFile(env.Path("pipe.png").c_str(), 0), 0u);
}

TEST_F(ManagerTest, ATakenFileBecomesTheLocalCopyWithoutASecondWrite)
{
    // The file a filter extracted is moved, not copied: its bytes are written once.
    const std::wstring path = env.WriteFile("extracted.png", "picture bytes");
    // The inode number is noted before the file is taken. A rename within one file system keeps
    // it, while a copy made beside the original has another, so the comparison below tells a move
    // from a copy although the bytes are equal.
    struct stat before {};
    ASSERT_EQ(stat(std::filesystem::path(path).c_str(), &before), 0);
    const uint32_t id = env.manager.AddTakenFile(path.c_str(), 0);
    ASSERT_NE(id, 0u);
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::path(path)));
    EXPECT_EQ(env.manager.GetDataType(id), PLVBINDATA_TYPE_EMBED);
    const std::vector<std::filesystem::path> copies = env.LocalCopies();
    ASSERT_EQ(copies.size(), 1u);
    struct stat after {};
    ASSERT_EQ(stat(copies[0].c_str(), &after), 0);
    EXPECT_EQ(after.st_ino, before.st_ino);
    // The mask drops the file type and keeps the permission bits: the owner may read and write,
    // nobody else may do either.
    EXPECT_EQ(after.st_mode & 0777, 0600u);
    wchar_t file[PLVBINDATA_PATH_SIZE] = {};
    ASSERT_TRUE(env.manager.GetFile(id, file));
    EXPECT_EQ(BinDataTestEnv::ReadFile(file), "picture bytes");
    // What is not a regular file is not taken, and stays where it is.
    std::filesystem::create_symlink(copies[0], std::filesystem::path(env.Path("link.png")));
    // The link points at a regular file, so a check that followed it would accept it. The refusal
    // shows that the path itself is judged, not its target.
    EXPECT_EQ(env.manager.AddTakenFile(env.Path("link.png").c_str(), 0), 0u);
    EXPECT_TRUE(std::filesystem::is_symlink(std::filesystem::path(env.Path("link.png"))));
    env.manager.ReleaseData(id);
}

// A file named in any script is taken and embedded under its name and extension: the
// path crosses to the file system as its UTF-8 bytes, never through the C++ locale.
TEST_F(ManagerTest, FilesNamedOutsideAsciiAreTakenAndEmbeddedUnderTheirNames)
{
    struct Name {
        const wchar_t* file;
        const wchar_t* format;
    };
    // Non-ASCII characters stand on both sides of the dot, so the format, which is the part after
    // it, is tested along with the path. The last name lies above U+FFFF and needs four bytes per
    // character in UTF-8.
    const Name names[] = {{L"pi\u00f1a.p\u00f1g", L"p\u00f1g"},
                          {L"\u03b5\u03b9\u03ba\u03cc\u03bd\u03b1.\u03c0\u03bd\u03b3", L"\u03c0\u03bd\u03b3"},
                          {L"\u5199\u771f.\u753b\u50cf", L"\u753b\u50cf"},
                          {L"\U0001F5BC.\U0001F3A8", L"\U0001F3A8"}};
    for (const Name& name : names) {
        // Each name goes through both ways of adding. Taking removes the source and embedding
        // leaves it, which is why exists must equal !take.
        for (const bool take : {true, false}) {
            const std::wstring path = TempFolderVar::Wide(env.folder.dir) + L"/" + name.file;
            const std::optional<std::filesystem::path> file = KwzFsPath(path);
            ASSERT_TRUE(file.has_value());
            std::ofstream(*file, std::ios::binary) << "bytes of a picture";
            const uint32_t id =
                take ? env.manager.AddTakenFile(path.c_str(), 0) : env.manager.AddEmbeddedFile(path.c_str(), 0);
            ASSERT_NE(id, 0u) << file->native() << (take ? " taken" : " copied");
            EXPECT_EQ(std::filesystem::exists(*file), !take) << file->native();
            const CPlvBinDataItem* item = env.manager.GetBinDataItem(id);
            ASSERT_NE(item, nullptr);
            EXPECT_EQ(std::wstring(item->_GetFormat()), name.format);
            // The item remembers the original path even when the file was moved away from it. The
            // bytes are therefore read through GetFile, which names the local copy.
            EXPECT_EQ(std::wstring(item->_GetPath()), path);
            wchar_t local[PLVBINDATA_PATH_SIZE] = {};
            ASSERT_TRUE(env.manager.GetFile(id, local));
            EXPECT_EQ(BinDataTestEnv::ReadFile(local), "bytes of a picture") << file->native();
            // Both passes use one path, so the id is released and the file removed before the next
            // round. After a take the file is already gone, and remove just returns false for a
            // missing file.
            env.manager.ReleaseData(id);
            std::filesystem::remove(*file);
        }
    }
    EXPECT_TRUE(env.LocalCopies().empty());
}

// An attached file is named by a reference of its own, never the id the topic holds: two
// references of one payload are the same data, and an id naming nothing matches only itself.
TEST_F(ManagerTest, EveryReferenceOfAPayloadIsTheSameData)
{
    const uint32_t held = env.manager.AddEmbeddedFile(env.WriteFile("a.txt", "a").c_str(), 0);
    const uint32_t named = env.manager.AddRefData(held);
    const uint32_t copied = env.manager.CopyData(held);
    ASSERT_NE(named, held);
    ASSERT_NE(copied, 0u);
    EXPECT_TRUE(env.manager.IsEquivalent(named, held));
    EXPECT_TRUE(env.manager.IsEquivalent(held, named));
    EXPECT_FALSE(env.manager.IsEquivalent(copied, held)) << "a copy is data of its own";
    EXPECT_TRUE(env.manager.IsEquivalent(0, 0));
    EXPECT_FALSE(env.manager.IsEquivalent(0, held));
    env.manager.ReleaseData(named);
    EXPECT_FALSE(env.manager.IsEquivalent(named, held)) << "a released id names nothing";
    EXPECT_FALSE(env.manager.IsEquivalent(named, 0));
}

TEST_F(ManagerTest, LinksAreEquivalentWhenTheirPathsNameOneFile)
{
    // The two links are separate items, so comparing items cannot settle the answer and the paths
    // themselves have to be compared.
    const uint32_t upper = env.manager.AddLinkFile(L"/A/x.png");
    const uint32_t lower = env.manager.AddLinkFile(L"/a/X.PNG");
    ASSERT_NE(env.manager._GetData(upper), env.manager._GetData(lower));
    EXPECT_FALSE(env.manager.IsEquivalent(upper, lower)) << "letter case tells files apart";
    // The path is reduced before it is compared: the single dot drops out and the two dots undo
    // pics, which leaves /A/x.png.
    EXPECT_TRUE(env.manager.IsEquivalent(upper, env.manager.AddLinkFile(L"/A/./pics/../x.png")));
    EXPECT_TRUE(env.manager.IsEquivalent(upper, upper));
    EXPECT_FALSE(env.manager.IsEquivalent(upper, 0));
    EXPECT_FALSE(env.manager.IsEquivalent(env.manager.AddLinkFile(L"/A/y.png"), upper));

    // A link keeps answering its path when the file is gone; its current file is none.
    wchar_t file[PLVBINDATA_PATH_SIZE];
    EXPECT_TRUE(env.manager.GetFile(upper, file));
    EXPECT_EQ(std::wstring(file), L"/A/x.png");
    // The buffer still holds the path from GetFile. Finding it empty afterwards shows that a
    // failed call clears it instead of leaving the old path behind.
    EXPECT_FALSE(env.manager.GetCurrentFile(upper, file));
    EXPECT_EQ(std::wstring(file), L"");
    EXPECT_EQ(env.manager.GetDataFlags(upper) >> PLVBINDATA_FLAGS_STATE_SHIFT, PLVBINDATA_STATE_FAILED);
}

// The picture decoded for an id belongs to its item: releasing the id lets go of it.
TEST_F(ManagerTest, ReleasingAnIdLetsGoOfThePictureDecodedForIt)
{
    const std::vector<uint8_t> png = plv_test::EncodeTestPng(plv_test::AsymmetricPicture());
    const uint32_t id =
        env.manager.AddEmbeddedFile(env.WriteFile("a.png", std::string(png.begin(), png.end())).c_str(), 0);
    wchar_t file[PLVBINDATA_PATH_SIZE] = {};
    ASSERT_TRUE(env.manager.GetFile(id, file));
    plv_test::FakeView view;
    // The view is told which file belongs to the id, because LoadImageById is given only the id
    // and the view.
    view.SetOwnFile(id, file);
    const Present::Rendering::ImageFilter& filter = Present::Rendering::GetImageFilter();
    // Ids start from 1 in each test, so the filter could still keep a picture under this number.
    // It is dropped before the byte count is noted, or the load might add nothing.
    filter.ForgetPicture(id);
    const size_t before = filter.KeptBytes();
    bool ownFile = false;
    ASSERT_TRUE(filter.LoadImageById(id, &view, ownFile));
    // The decoded picture adds 4 * 2 * 4 = 32 bytes, and ReleaseData must take the same 32 off
    // again.
    EXPECT_EQ(filter.KeptBytes(), before + 4 * 2 * 4);
    env.manager.ReleaseData(id);
    EXPECT_EQ(filter.KeptBytes(), before);
}

TEST_F(ManagerTest, KindsAndFlagsOfIds)
{
    const uint32_t id = env.manager.AddEmbeddedFile(env.WriteFile("a.png", "a").c_str(), PLVBINDATA_CMP_COMPRESS);
    EXPECT_EQ(env.manager.GetDataType(0), 0xFFFFFFFFu);
    EXPECT_EQ(env.manager.GetDataFlags(0), 0u);
    EXPECT_EQ(env.manager.GetDataFlags(id), 0x10011u);
    EXPECT_EQ(std::wstring(env.manager.GetDataPath(id)), env.Path("a.png"));
    EXPECT_EQ(env.manager.GetLinkTarget(id), nullptr);
    // The new state replaces the old one and the low bits stay: 0x10011 becomes 0x40011. Merging
    // the two with OR would give 0x50011.
    env.manager.SetDataFlags(id, 4u << PLVBINDATA_FLAGS_STATE_SHIFT);
    EXPECT_EQ(env.manager.GetDataFlags(id), 0x40011u);

    uint32_t holder = 0;
    EXPECT_TRUE(env.manager.AssignHolder(holder, id));
    const uint32_t first = holder;
    // The new reference is taken before the old one is released. In the opposite order the lowest
    // free id would be the one just freed, and holder would end up equal to first.
    EXPECT_TRUE(env.manager.AssignHolder(holder, id));
    EXPECT_NE(holder, first);
    EXPECT_FALSE(env.manager._IsValidID(first));
    EXPECT_FALSE(env.manager.AssignHolder(holder, 0));
    EXPECT_EQ(holder, 0u);
}

TEST_F(ManagerTest, OnlinePlaceholdersTakeTheirDataWhenItArrives)
{
    const _GUID guid{0x1234, 1, 2, {3, 0, 0, 0, 0, 0, 0, 0}};
    const uint32_t online = env.manager.AddOnline(77, guid);
    ASSERT_NE(online, 0u);
    // The GUID identifies a placeholder: the second call names user 5 but lands on the same item,
    // and GetInstInfo still answers 77 from the first call.
    EXPECT_EQ(env.manager._GetData(env.manager.AddOnline(5, guid)), env.manager._GetData(online));
    uint32_t user = 0;
    _GUID instance{};
    ASSERT_TRUE(env.manager.GetInstInfo(online, &instance, &user));
    EXPECT_EQ(instance, guid);
    EXPECT_EQ(user, 77u);
    // A placeholder has no payload to duplicate yet, so the copy fails with 0.
    EXPECT_EQ(env.manager.CopyData(online), 0u);

    // The loader is installed outside the fixture and would outlive this test, so it is reset
    // below. The checks in between are EXPECT, which lets a failing test still reach the reset.
    PlvLoadStringProc::Install(WaitingText);
    wchar_t text[PLVBINDATA_PATH_SIZE];
    EXPECT_TRUE(env.manager.GetTempFileName(online, text));
    EXPECT_EQ(std::wstring(text), L"waiting");
    PlvLoadStringProc::Install(nullptr);

    const std::wstring arrived = env.WriteFile("arrived.jpg", "JPEG");
    // An unknown GUID and a missing file are both refused, and the type checked afterwards shows
    // that the placeholder is still waiting.
    EXPECT_FALSE(env.manager.SetOnlineFile(TestGuid(9), arrived.c_str(), 0, _GUID{}));
    EXPECT_FALSE(env.manager.SetOnlineFile(guid, env.Path("missing.jpg").c_str(), 0, _GUID{}));
    EXPECT_EQ(env.manager.GetDataType(online), PLVBINDATA_TYPE_ONLINE);

    // The file arrives under the GUID, not under an id, yet the id handed out earlier now leads to
    // it. Its local copy keeps the extension of the arrived file and can only be read by its
    // owner, not written.
    ASSERT_TRUE(env.manager.SetOnlineFile(guid, arrived.c_str(), PLVBINDATA_CMP_NONE, TestGuid(5)));
    EXPECT_EQ(env.manager.GetDataFlags(online), 0x10021u);
    wchar_t file[PLVBINDATA_PATH_SIZE];
    ASSERT_TRUE(env.manager.GetCurrentFile(online, file));
    EXPECT_EQ(BinDataTestEnv::ReadFile(file), "JPEG");
    EXPECT_EQ(std::filesystem::status(std::filesystem::path(file)).permissions(), std::filesystem::perms(0400));
    EXPECT_EQ(std::wstring(file).substr(std::wstring(file).size() - 4), L".jpg");
}

TEST_F(ManagerTest, ResourcesBecomeLinksAndAreSharedWhenAskedAgain)
{
    TestIconCatalogue catalogue;
    catalogue.Add(TestGuid(101), 0x14, L"${Contents}\\BuiltIn\\IconMarker\\p1.png");
    env.engine.icons = &catalogue;
    ASSERT_TRUE(_IntAddPathVar(L"Contents", L"/res"));

    const uint32_t icon = env.manager.AddResource(TestGuid(101), nullptr);
    ASSERT_NE(icon, 0u);
    EXPECT_EQ(env.manager.GetDataType(icon), PLVBINDATA_TYPE_LINK);
    // The variable Contents is replaced by /res and the backslashes become slashes. The test
    // creates no such file, and the link is made all the same.
    EXPECT_EQ(std::wstring(env.manager.GetLinkTarget(icon)), L"/res/BuiltIn/IconMarker/p1.png");
    // The catalogue knows this GUID, so the path passed here is not used and the new id leads to
    // the item of the first call.
    const uint32_t again = env.manager.AddResource(TestGuid(101), L"/elsewhere.png");
    EXPECT_NE(again, icon);
    EXPECT_EQ(env.manager._GetData(again), env.manager._GetData(icon));

    // A picture path named by a document never brings the file's bytes into the book.
    const std::wstring named = env.WriteFile("private/secret.png", "SECRET");
    const uint32_t fromDocument = env.manager.AddResource(TestGuid(500), named.c_str());
    ASSERT_NE(fromDocument, 0u);
    EXPECT_EQ(env.manager.GetDataType(fromDocument), PLVBINDATA_TYPE_LINK);
    EXPECT_TRUE(env.LocalCopies().empty());
    EXPECT_EQ(env.manager._GetData(env.manager.AddResource(TestGuid(500), named.c_str())),
              env.manager._GetData(fromDocument));
    // The catalogue has no entry for this GUID, so the path has to serve. Three dots and a null
    // path both yield no link.
    EXPECT_EQ(env.manager.AddResource(TestGuid(501), L"..."), 0u);
    EXPECT_EQ(env.manager.AddResource(TestGuid(501), nullptr), 0u);
    // The catalogue is a local of this test and is destroyed before the fixture, so env must not
    // keep a pointer to it.
    env.engine.icons = nullptr;
}

TEST_F(ManagerTest, CopiesHaveTheirOwnDataAndIdentity)
{
    const uint32_t id = env.manager.AddEmbeddedFile(env.WriteFile("a.png", "AAA").c_str(), 0);
    const uint32_t copy = env.manager.CopyData(id);
    ASSERT_NE(copy, 0u);
    EXPECT_NE(env.manager._GetData(copy), env.manager._GetData(id));
    EXPECT_NE(env.manager.GetInstUUID(copy), env.manager.GetInstUUID(id));
    // The original is released first, so the read below would fail if the copy leaned on the
    // original's file.
    env.manager.ReleaseData(id);
    wchar_t file[PLVBINDATA_PATH_SIZE];
    ASSERT_TRUE(env.manager.GetFile(copy, file));
    EXPECT_EQ(BinDataTestEnv::ReadFile(file), "AAA");
    // A copy has no source time of its own, so the path look-up never finds it.
    EXPECT_EQ(env.manager.FindByPath(env.Path("a.png").c_str(), true), 0u);
}

TEST_F(ManagerTest, IdsMapThroughTheDocumentsMapperOrTakeAReference)
{
    const uint32_t id = Link(1);
    uint32_t saved = id;
    // Without a mapper, saving replaces the id with a new reference to the same item, while
    // loading leaves the number as it is. With the mapper used below, the id comes back unchanged.
    ASSERT_TRUE(env.manager.MapID(nullptr, &saved, true));
    EXPECT_NE(saved, id);
    EXPECT_EQ(env.manager._GetData(saved), env.manager._GetData(id));
    uint32_t loaded = saved;
    ASSERT_TRUE(env.manager.MapID(nullptr, &loaded, false));
    EXPECT_EQ(loaded, saved);

    TestShapeMapper mapper;
    uint32_t mapped = id;
    ASSERT_TRUE(env.manager.MapID(&mapper, &mapped, true));
    EXPECT_EQ(mapped, id);
    EXPECT_FALSE(env.manager.TransferData(nullptr, &mapped, nullptr, nullptr, true));
    EXPECT_FALSE(env.manager.IsSameContext());
}

TEST_F(ManagerTest, AClosedDocumentsPayloadsMoveToTheTemporaryStorage)
{
    TestPackageFile book(env.Path("book.qdm"));
    {
        const std::wstring picture = env.WriteFile("pic.png", "PIXELS");
        book.AddContentFile(L"map/content/content0001.png", picture.c_str());
        ASSERT_TRUE(book.Save());
        ASSERT_TRUE(book.Open());
    }
    // Index 1 is the temporary storage, so the first document gets 2. With true a missing storage
    // is created, with false it is only looked up, and 0 means there is none.
    const uint16_t storage = env.manager._FindStorage(&book, true);
    ASSERT_EQ(storage, 2);
    EXPECT_EQ(env.manager._FindStorage(&book, false), 2);
    CPlvBinDataItem prototype;
    prototype._SetTypeWord(PLVBINDATA_TYPE_EMBED);
    prototype._SetFormat(L"png");
    // The content id 1 and the format png match the package entry content0001.png, which is where
    // the bytes are to come from.
    const uint16_t index = env.manager._StgNewBinItem(storage, prototype, false, 1);
    const uint32_t id = env.manager._AddID(PLVBINDATA{storage, index}, false);
    const uint32_t second = env.manager.AddRefData(id);
    CPlvBinDataItem& item = env.Item(id);
    // The item is marked as stored and the block is given its package before loading, as the load
    // reads from that package.
    item._SetStored(true);
    CPlvXMLBlock block;
    block._SetMainCtx(&book);
    ASSERT_TRUE(item._LoadFromPackage(block));

    // Ids held elsewhere must survive the closing of their document. The payload moves once, and
    // both ids are led to the same item in storage 1.
    env.manager._ReleaseFileStorage(&book);
    EXPECT_EQ(env.manager._FindStorage(&book, false), 0);
    for (uint32_t each : {id, second}) {
        EXPECT_EQ(env.manager._GetData(each).storage, 1);
        wchar_t file[PLVBINDATA_PATH_SIZE];
        ASSERT_TRUE(env.manager.GetFile(each, file));
        EXPECT_EQ(BinDataTestEnv::ReadFile(file), "PIXELS");
    }
    EXPECT_EQ(env.manager._GetData(id), env.manager._GetData(second));
    // The temporary storage itself is never released.
    env.manager._ReleaseFileStorage(&env.tempStorage);
    EXPECT_EQ(env.manager._FindStorage(&env.tempStorage, false), 1);
}
