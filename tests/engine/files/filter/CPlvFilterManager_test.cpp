// The native filters and the filter registry: descriptions, the type test, imports and
// exports by filter id, the option step, progress ranges and the library filters.
#include "engine/files/filter/CPlvFilterManager.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <cwchar>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "engine/files/filter/CPlvDllFilterItem.h"
#include "engine/files/filter/CPlvFilterItem10.h"
#include "engine/files/filter/IPlvFilterLibrary.h"
#include "engine/shell/PlvLoadString.h"
#include "engine/undo/CPlvUndoManager.h"
#include "engine/undo/PlvUndoManagerFactory.h"
#include "tests/engine/files/support/DocumentWorld.h"
#include "tests/storage/support/CfbTestFile.h"
#include "tests/support/PlvTempFolder.h"

namespace {

namespace fs = std::filesystem;

// Runs the filter manager against a fake library whose filter list, answers and recorded calls the
// tests control. Info builds the list's records, cutting long names so that the zeroed last
// character still ends them. The fixture puts one FakeLibrary behind both library slots, and the
// manager builds its tables from it on first use, so a test must change the list before that or
// rebuild the tables. Tests then compare table order, type detection, option strings and error
// keys, with real packages saved through DocumentWorld as input. The last-used filter is static
// and shared between tests, so the fixture resets it.
tagKWZFILTERINFO Info(const wchar_t* name, uint32_t order, uint32_t type, uint32_t flags, const wchar_t* work = L"",
                      const wchar_t* extension = L"")
{
    tagKWZFILTERINFO info{};
    info.size = KWZFILTERINFO_SIZE;
    info.orderKey = order;
    info.groupKey = order;
    info.typeKey = type;
    info.flags = flags;
    std::wcsncpy(info.name, name, KWZFILTER_NAME_SIZE - 1);
    std::wcsncpy(info.workFormat, work, KWZFILTER_NAME_SIZE - 1);
    std::wcsncpy(info.extension, extension, KWZFILTER_EXT_SIZE - 1);
    return info;
}

// One shared list standing for both filter libraries. Discovery accepts the names in
// accept; a conversion copies the file in "converted" to the destination.
class FakeLibrary : public IPlvFilterLibrary {
public:
    // The text formats have lower order keys than the map formats but higher type keys, so the
    // file table and the type table must come out in different orders. Among the text formats the
    // type keys also swap TEXT and UNICODE.
    FakeLibrary()
    {
        infos = {Info(L"MINDMANAGER", 0x115, 0x1000010C, 5), Info(L"FREEMIND", 0x116, 0x1000010D, 5),
                 Info(L"XMIND", 0x117, 0x1000010E, 5), Info(L"TEXT", 0x106, 0x10000111, 0x17, L"", L".txt"),
                 Info(L"UNICODE", 0x107, 0x10000110, 0x17, L"", L".txt")};
    }
    // Null means there is nothing to walk, so an empty list must not hand out a first cursor. The
    // count lets tests see whether and how often the library was asked.
    void* _EnumFilter() override
    {
        ++enumerations;
        return infos.empty() ? nullptr : Cursor(0);
    }
    void _NextFilter(void*& cursor, tagKWZFILTERINFO& info) override
    {
        // Cursors are the index plus one, because index 0 as a pointer would be null and end the
        // walk at once. With five filters the last cursor is 5, read as index 4, and the next one
        // is null.
        const auto index = reinterpret_cast<uintptr_t>(cursor) - 1;
        // The record is filled only if the caller has set its size field to at least the full
        // record; the cursor moves on either way, so the walk still ends.
        if (info.size >= KWZFILTERINFO_SIZE)
            info = infos[index];
        cursor = index + 1 < infos.size() ? Cursor(index + 1) : nullptr;
    }
    bool _DiscoveryFilter(const wchar_t*, const wchar_t* name) override
    {
        // The name is noted before the answer, so refused attempts show up in the order they were
        // made.
        discoveries.emplace_back(name);
        return accept.count(name) != 0;
    }
    bool _Import(const wchar_t*, const wchar_t* destination, const wchar_t*, const wchar_t*) override
    {
        temp = destination;
        // With the error code the copy doesn't throw: a source that is missing or was not set
        // makes the conversion answer false.
        std::error_code error;
        fs::copy_file(converted, fs::path(destination), fs::copy_options::overwrite_existing, error);
        return !error;
    }
    bool _Export(const wchar_t*, const wchar_t*, const wchar_t*, const wchar_t*) override { return false; }
    bool _ImportDirect(CPlvBook*, const wchar_t*, const wchar_t* name, const wchar_t* options) override
    {
        imports.emplace_back(name);
        lastOptions = options;
        return true;
    }
    bool _ExportDirect(CPlvBook*, const wchar_t*, const wchar_t* name, const wchar_t* options) override
    {
        // Direct exports are noted in the same list as direct imports.
        imports.emplace_back(name);
        lastOptions = options;
        return true;
    }
    bool _Setup(uint32_t flags, const wchar_t*, const wchar_t*, CPlvBook*, wchar_t*) override
    {
        // The flags are recorded even when the answer is a refusal, so a test can tell a refused
        // step from one that was skipped.
        setups.push_back(flags);
        return setupAnswer;
    }

    std::vector<tagKWZFILTERINFO> infos;
    std::set<std::wstring> accept;
    std::vector<std::wstring> discoveries;
    std::vector<std::wstring> imports;
    std::vector<uint32_t> setups;
    std::wstring lastOptions;
    std::wstring temp;
    fs::path converted;
    bool setupAnswer = true;
    int enumerations = 0;

private:
    static void* Cursor(size_t index) { return reinterpret_cast<void*>(index + 1); }
};

// Stands in for the string table by giving back the key itself, which lets a test check which
// string a filter asks for. In a wide format string, %s takes a narrow string by the C standard.
bool LoadKey(const char*, const char* key, wchar_t* buffer, int capacity)
{
    std::swprintf(buffer, static_cast<size_t>(capacity), L"%s", key);
    return true;
}

// A file that can't be opened reads as an empty string, so a comparison with known content fails
// instead of throwing.
std::string Bytes(const std::wstring& path)
{
    std::ifstream in{fs::path(path), std::ios::binary};
    return {std::istreambuf_iterator<char>(in), {}};
}

// Members are destroyed in reverse order, so the manager goes first, while the library, the two
// slots pointing at it and the world still stand. A new member the manager refers to belongs above
// it.
struct FilterTest : ::testing::Test {
    FilterTest()
    {
        // The pointer is static and would otherwise carry a filter from one test into the next,
        // changing which filter is tried first.
        CPlvFilterManager::_LastUsedFilter() = nullptr;
        // Books made by this world then open and save through the manager under test.
        world.engine.filterManager = &manager;
    }
    ~FilterTest() override
    {
        // The native items are shared objects that outlive this manager, so its tables are emptied
        // before it goes.
        manager._RemoveAll();
        CPlvFilterManager::_LastUsedFilter() = nullptr;
    }
    std::vector<std::wstring> Names(int table) const
    {
        std::vector<std::wstring> names;
        for (size_t i = 0; i < manager._GetFilterSize(table); ++i)
            names.emplace_back(manager._GetFilterItem(table, i)->_GetInfo()->name);
        return names;
    }
    // Searches the file table for the exact name and gives null when there is none. The tables
    // must have been built, so callers ask the manager something first.
    CPlvFilterEntry* Find(const wchar_t* name) const
    {
        for (size_t i = 0; i < manager._GetFilterSize(PLVFILTER_TABLE_FILE); ++i)
            if (std::wcscmp(manager._GetFilterItem(PLVFILTER_TABLE_FILE, i)->_GetInfo()->name, name) == 0)
                return manager._GetFilterItem(PLVFILTER_TABLE_FILE, i);
        return nullptr;
    }
    std::wstring Plain(const char* name, const std::string& text = "plain words\n")
    {
        const std::wstring file = world.Path(name);
        std::ofstream(fs::path(file), std::ios::binary) << text;
        return file;
    }
    // The two sheets are what later tests look for: a book made with one sheet that holds two
    // after an import has really read the package.
    std::wstring Package(const char* name)
    {
        const std::wstring file = world.Path(name);
        CPlvBook* book = world.NewBook(2);
        EXPECT_TRUE(world.Save(book, file));
        return file;
    }
    // Turns a refusal into a text no filter is named, so both outcomes compare as strings.
    std::wstring FileType(const std::wstring& file)
    {
        wchar_t id[KWZFILTER_NAME_SIZE] = {};
        return manager.GetFileType(file.c_str(), id) ? std::wstring(id) : L"<none>";
    }

    DocumentWorld world;
    FakeLibrary library;
    PlvMapFilterLibrary::Scoped maps{&library};
    PlvTextFilterLibrary::Scoped texts{&library};
    CPlvFilterManager manager;
};

TEST(NativeFilterItems, DescribeTheDocumentAndTemplateForms)
{
    PlvLoadStringProc::Scoped strings(&LoadKey);
    struct Case {
        CPlvFilterItem10* item;
        uint32_t order, type;
        const wchar_t *name, *display, *pattern, *extension;
    } cases[] = {
        {&PlvNativeFilterItem(), 0x10000, 0x10100, L"QDM", L"ENGINE_IDS_FILTER_NAME_PLV", L"*.qdm", L".qdm"},
        {&PlvNativeTemplateFilterItem(), 0x10100, 0x10200, L"QDMT", L"ENGINE_IDS_FILTER_NAME_PLVT", L"*.qdmt",
         L".qdmt"},
    };
    for (const Case& c : cases) {
        // The display name is looked up during this call, so the string proc above has to be in
        // place before it.
        c.item->InitInfo();
        const tagKWZFILTERINFO* info = c.item->_GetInfo();
        EXPECT_EQ(info->size, 0u);
        EXPECT_EQ(info->orderKey, c.order);
        EXPECT_EQ(info->groupKey, c.order);
        EXPECT_EQ(info->typeKey, c.type);
        EXPECT_EQ(info->clipboardFormat, 0u);
        EXPECT_EQ(info->flags, 0x207u);
        EXPECT_STREQ(info->name, c.name);
        EXPECT_STREQ(info->displayName, c.display);
        EXPECT_STREQ(info->workFormat, L"");
        EXPECT_STREQ(info->pattern, c.pattern);
        EXPECT_STREQ(info->extension, c.extension);
    }
}

TEST(FilterInfoCopy, RefusesShortRecordsAndTerminatesFields)
{
    tagKWZFILTERINFO source{};
    // Every character becomes non-zero, which leaves the source's text fields without a
    // terminator; the copy must add its own, giving each field one character less than its size.
    std::memset(&source, 0x41, sizeof(source));
    tagKWZFILTERINFO out{};
    const struct {
        uint32_t size;
        // The size is a lower bound only: one byte short is refused, and the largest value is
        // taken. The refused rows come first, while the output is still all zero, so their
        // expected lengths of 0 show that a refusal writes no text.
        bool copied;
    } cases[] = {{0, false}, {KWZFILTERINFO_SIZE - 1, false}, {KWZFILTERINFO_SIZE, true}, {0xFFFFFFFF, true}};
    for (const auto& c : cases) {
        source.size = c.size;
        EXPECT_EQ(KwzCopyFilterInfo(out, source), c.copied) << c.size;
        const size_t lengths[] = {std::wcslen(out.name), std::wcslen(out.displayName), std::wcslen(out.workFormat),
                                  std::wcslen(out.pattern), std::wcslen(out.extension)};
        const size_t limits[] = {KWZFILTER_NAME_SIZE, KWZFILTER_DISPLAY_SIZE, KWZFILTER_NAME_SIZE,
                                 KWZFILTER_PATTERN_SIZE, KWZFILTER_EXT_SIZE};
        for (size_t i = 0; i < 5; ++i)
            EXPECT_EQ(lengths[i], c.copied ? limits[i] - 1 : 0) << c.size << " field " << i;
    }
}

TEST_F(FilterTest, CompleteTablesListEachFilterOnceInTheirOrders)
{
    // The first question builds the tables: two native filters and five from the library. The
    // library sits in both slots, yet it is walked once and no filter is listed twice.
    EXPECT_EQ(manager.GetFilterCount(PLVFILTER_KIND_IMPORT), 7u);
    EXPECT_EQ(library.enumerations, 1);
    EXPECT_EQ(Names(PLVFILTER_TABLE_FILE),
              (std::vector<std::wstring>{L"QDM", L"QDMT", L"TEXT", L"UNICODE", L"MINDMANAGER", L"FREEMIND", L"XMIND"}));
    EXPECT_EQ(Names(PLVFILTER_TABLE_TYPE),
              (std::vector<std::wstring>{L"QDM", L"QDMT", L"MINDMANAGER", L"FREEMIND", L"XMIND", L"UNICODE", L"TEXT"}));
    EXPECT_EQ(manager._GetFilterSize(PLVFILTER_TABLE_CLIP_IMPORT), 0u);
    EXPECT_EQ(manager._GetFilterSize(PLVFILTER_TABLE_CLIP_EXPORT), 0u);
    // The library gave 0x106. The manager adds 0x10000000 to its order and group keys, which puts
    // library filters behind the native ones at 0x10000 and 0x10100.
    EXPECT_EQ(Find(L"TEXT")->_GetInfo()->orderKey, 0x10000106u);
    EXPECT_EQ(Find(L"TEXT")->_GetInfo()->groupKey, 0x10000106u);
    // The three map formats import only, which leaves the two native and the two text filters.
    EXPECT_EQ(manager.GetFilterCount(PLVFILTER_KIND_EXPORT), 4u);
    EXPECT_EQ(manager.GetFilterCount(PLVFILTER_KIND_IMPORT | PLVFILTER_KIND_CLIPBOARD), 0u);
    EXPECT_EQ(manager.GetFirstFilter(PLVFILTER_KIND_IMPORT | PLVFILTER_KIND_CLIPBOARD), 0u);
}

TEST_F(FilterTest, CookiesWalkATableAndSkipExcludedFormats)
{
    // GetNextFilter moves the cookie itself and sets it to 0 after the last filter, which is what
    // ends the loop.
    const auto walk = [this](uint32_t kind) {
        std::vector<std::wstring> names;
        uint64_t cookie = manager.GetFirstFilter(kind);
        while (cookie != 0)
            names.emplace_back(manager.GetNextFilter(cookie)->name);
        return names;
    };
    EXPECT_EQ(walk(PLVFILTER_KIND_EXPORT), (std::vector<std::wstring>{L"QDM", L"QDMT", L"TEXT", L"UNICODE"}));
    EXPECT_EQ(walk(PLVFILTER_KIND_IMPORT).size(), 7u);
    // Mask 2 hides the two text formats, so the same walk now skips them. The calls after it show
    // that a name is tested against the mask set at that moment: BMP isn't covered by 2, WMF is
    // covered by 1, and the empty mask covers nothing.
    manager.SetClipboardMask(2);
    EXPECT_EQ(walk(PLVFILTER_KIND_EXPORT), (std::vector<std::wstring>{L"QDM", L"QDMT"}));
    EXPECT_TRUE(manager._RemoveClipbrdList(L"UNICODE"));
    EXPECT_FALSE(manager._RemoveClipbrdList(L"BMP"));
    manager.SetClipboardMask(1);
    EXPECT_TRUE(manager._RemoveClipbrdList(L"WMF"));
    manager.SetClipboardMask(PLVFILTER_CLIPMASK_NONE);
    EXPECT_FALSE(manager._RemoveClipbrdList(L"TEXT"));
    // A cookie past its table ends the walk without a description.
    uint64_t stale = (uint64_t{PLVFILTER_TABLE_FILE} << 24) | (1u << 16) | 0xFFFF;
    // The table number sits from bit 24 up and the position in the low 16 bits; 0xFFFF is far
    // beyond the seven filters of the table. The cookie is also cleared, so a loop over it would
    // stop.
    EXPECT_EQ(manager.GetNextFilter(stale), nullptr);
    EXPECT_EQ(stale, 0u);
}

TEST_F(FilterTest, DiscoveryClaimsPackagesAndCompoundBooksOnly)
{
    CfbTestFile cfb;
    std::vector<uint8_t> core(128, 0);
    // The 16 characters are copied without a terminator; the zeroed rest of the record ends the
    // text.
    std::memcpy(core.data(), "QVT VavoDod Book", 16);
    cfb.addStream(L"DocumentCore", core);
    const std::wstring compound = world.Path("old.qdm");
    PlvWriteFile(fs::path(compound), cfb.build());
    const std::wstring foreign = world.Path("foreign.zip");
    PVXMLStorage zip;
    // A well-formed zip without the map parts must not be claimed.
    zip.AddMemoryItem(L"content.xml", "<a/>", 4);
    ASSERT_TRUE(zip.Save(foreign.c_str()));
    const std::wstring package = Package("book.qdm");
    // The extension is the document's own but the content is plain text, so the name alone earns
    // no claim.
    const std::wstring plain = Plain("notes.qdm");

    const struct {
        const std::wstring& path;
        bool claimed;
    } cases[] = {{package, true}, {compound, true}, {foreign, false}, {plain, false}};
    for (const auto& c : cases) {
        EXPECT_EQ(PlvNativeFilterItem().Discovery(c.path.c_str()), c.claimed);
        // The template filter gives the same answers as the document filter: content doesn't tell
        // the two forms apart.
        EXPECT_EQ(PlvNativeTemplateFilterItem().Discovery(c.path.c_str()), c.claimed);
    }
    // The compound book is claimed and then fails cleanly: only the package is read.
    CPlvBook* book = world.NewBook(1);
    // Set beforehand so the check after the failed import can see it cleared.
    book->_SetBinaryFormat(true);
    EXPECT_EQ(FileType(compound), L"QDM");
    EXPECT_FALSE(manager.Import(book, compound.c_str(), L"QDM", L""));
    EXPECT_FALSE(book->_IsBinaryFormat());
    EXPECT_TRUE(manager.Import(book, package.c_str(), L"QDMT", L""));
    // The two sheets read take the place of the one the book held; added to it they would make
    // three.
    EXPECT_EQ(book->GetSheetCount(), 2u);
}

TEST_F(FilterTest, FileTypeTriesTheLastUsedFilterThenTheTypeTable)
{
    const std::wstring plain = Plain("notes.txt");
    // No test accepts: the text filter is the last resort, and the last-used filter
    // stays as it was.
    EXPECT_EQ(FileType(plain), L"TEXT");
    EXPECT_EQ(CPlvFilterManager::_LastUsedFilter(), nullptr);
    // The native filters come first in the type table but answer by themselves, so the library
    // sees only its own five names, in that table's order.
    EXPECT_EQ(library.discoveries,
              (std::vector<std::wstring>{L"MINDMANAGER", L"FREEMIND", L"XMIND", L"UNICODE", L"TEXT"}));

    library.accept = {L"TEXT"};
    EXPECT_EQ(FileType(plain), L"TEXT");
    // An accepted test, unlike the last resort above, is remembered as the last-used filter.
    EXPECT_EQ(CPlvFilterManager::_LastUsedFilter(), Find(L"TEXT"));
    // A text filter is never tried first, so a filter ahead of it in the table wins.
    library.accept = {L"TEXT", L"MINDMANAGER"};
    EXPECT_EQ(FileType(plain), L"MINDMANAGER");
    // Any other last-used filter is tried first.
    library.accept = {L"FREEMIND", L"MINDMANAGER"};
    library.discoveries.clear();
    EXPECT_EQ(FileType(plain), L"MINDMANAGER");
    EXPECT_EQ(library.discoveries.front(), L"MINDMANAGER");
    // UNICODE is last used and would accept, but as a text filter it gets no head start, so
    // FREEMIND, earlier in the type table, is reached before it.
    CPlvFilterManager::_LastUsedFilter() = Find(L"UNICODE");
    library.accept = {L"UNICODE", L"FREEMIND"};
    EXPECT_EQ(FileType(plain), L"FREEMIND");

    library.discoveries.clear();
    // A missing file is refused before the library is asked about it.
    EXPECT_EQ(FileType(world.Path("missing.qdm")), L"<none>");
    EXPECT_TRUE(library.discoveries.empty());
    // With no library filter accepting, the answer can come only from the native test.
    library.accept.clear();
    EXPECT_EQ(FileType(Package("book.qdm")), L"QDM");
}

TEST_F(FilterTest, UnknownFilterIdsFailWithTheFilterKey)
{
    CPlvBook* book = world.NewBook(1);
    // Only the native filters remain, so there is no text filter to serve as the last resort in
    // the final check.
    library.infos.clear();
    const std::wstring plain = Plain("notes.txt");
    // Ids are matched with their case, so qdm isn't QDM. The clipboard option moves the search to
    // the clipboard tables, which are empty, so even a known id isn't found there.
    const struct {
        bool import;
        const wchar_t* id;
        const wchar_t* options;
    } cases[] = {{true, L"NOPE", L""},
                 {true, L"qdm", L""},
                 {true, L"QDM", L"clipboard"},
                 {false, L"NOPE", L""},
                 {false, L"QDM", L"clipboard"}};
    for (const auto& c : cases) {
        // Cleared for each row, so a key left by the row before can't pass for this one's.
        PlvLastErrorMesgID() = {};
        const bool ok = c.import ? manager.Import(book, plain.c_str(), c.id, c.options)
                                 : manager.Export(book, plain.c_str(), c.id, c.options);
        EXPECT_FALSE(ok) << c.id;
        EXPECT_EQ(PlvLastErrorMesgID().key, "ENGINE_IDS_FILTER_UNKNOWN") << c.id;
    }
    // Without a text filter nothing is left to fall back on.
    PlvLastErrorMesgID() = {};
    EXPECT_EQ(FileType(plain), L"<none>");
    EXPECT_EQ(PlvLastErrorMesgID().key, "ENGINE_IDS_FILTER_UNKNOWN");
}

TEST_F(FilterTest, NewDocumentImportBuildsTheBuiltInFiltersOnly)
{
    const std::wstring package = Package("book.qdm");
    CPlvBook* book = world.NewBook(1);
    ASSERT_TRUE(manager.Import(book, package.c_str(), L"QDM", L"newdocument"));
    // State 1 means only the native filters are in place, and the library hasn't been asked. They
    // stand in the order they were linked, template first, since this short build doesn't sort.
    EXPECT_EQ(manager._GetBuildState(), 1);
    EXPECT_EQ(library.enumerations, 0);
    EXPECT_EQ(Names(PLVFILTER_TABLE_FILE), (std::vector<std::wstring>{L"QDMT", L"QDM"}));
    wchar_t extension[KWZFILTER_EXT_SIZE] = {};
    // Asking for an extension needs the full tables, so this call completes the build: the state
    // goes to 2 and the order keys now put QDM in front. An unknown id falls back to .TMP.
    EXPECT_STREQ(manager.GetTempExtension(L"QDM", extension), L".qdm");
    EXPECT_EQ(manager._GetBuildState(), 2);
    EXPECT_EQ(Names(PLVFILTER_TABLE_FILE).front(), L"QDM");
    EXPECT_STREQ(manager.GetTempExtension(L"QDMT", extension), L".qdmt");
    EXPECT_STREQ(manager.GetTempExtension(L"NOPE", extension), L".TMP");
}

TEST_F(FilterTest, OptionStepAndProgressRangeOfADirectFilter)
{
    CPlvBook* book = world.NewBook(1);
    const std::wstring plain = Plain("notes.txt");
    const std::wstring longOptions(1500, L'a');
    // Each row gives the options passed in, the setup step's answer, the flags that step should
    // see and the options that reach the library. mail adds 0x40 to the flags and browser 0x80,
    // while a given code skips the step. A progress start is moved to 100 below the end, so 100 to
    // 300 becomes 200 to 300. When setup refuses, the library's import isn't called. The long row
    // is cut to 1023 characters, which leaves no room for a range.
    const struct {
        const wchar_t* options;
        bool setupAnswer;
        std::vector<uint32_t> setups;
        bool imported;
        std::wstring seen;
    } cases[] = {
        {L"", true, {1}, true, L"progEnd:100;progStart:0"},
        {L"mail", true, {0x41}, true, L"mail;progEnd:100;progStart:0"},
        {L"browser", true, {0x81}, true, L"browser;progEnd:100;progStart:0"},
        {L"code:utf8", true, {}, true, L"code:utf8;progEnd:100;progStart:0"},
        {L"progEnd:300;progStart:100", true, {1}, true, L"progEnd:300;progStart:200"},
        {L"", false, {1}, false, L""},
        {longOptions.c_str(), true, {1}, true, std::wstring(1023, L'a')},
    };
    for (const auto& c : cases) {
        // Emptied before each row, so a step or an import that didn't happen shows as an empty
        // record.
        library.setups.clear();
        library.lastOptions.clear();
        library.setupAnswer = c.setupAnswer;
        EXPECT_EQ(manager.Import(book, plain.c_str(), L"TEXT", c.options), c.imported) << c.options;
        EXPECT_EQ(library.setups, c.setups) << c.options;
        EXPECT_EQ(library.lastOptions, c.seen) << c.options;
    }
}

TEST_F(FilterTest, IndirectFiltersConvertThroughTheirWorkingFormat)
{
    // VIA converts to a package, VIA2 to VIA's format, and the two LOOP filters to each other.
    // They are added before the tables are built, because the library's list is read at that
    // point.
    library.infos.push_back(Info(L"VIA", 0x200, 0x1000010C, KWZFILTER_IMPORT, L"QDM"));
    library.infos.push_back(Info(L"VIA2", 0x201, 0x1000010C, KWZFILTER_IMPORT, L"VIA"));
    library.infos.push_back(Info(L"LOOP1", 0x202, 0x1000010C, KWZFILTER_IMPORT, L"LOOP2"));
    library.infos.push_back(Info(L"LOOP2", 0x203, 0x1000010C, KWZFILTER_IMPORT, L"LOOP1"));
    manager._InitTable(false);
    // The range grows by 100 for each filter on the way: QDM is one conversion and the native
    // read, 200; VIA puts another conversion before these, 300; VIA2 one more, 400. A direct
    // filter keeps the single step of 100.
    const struct {
        const wchar_t* work;
        uint32_t flags;
        const wchar_t* options;
    } cases[] = {
        {L"", KWZFILTER_DIRECT, L"progEnd:100;progStart:0"},
        {L"QDM", KWZFILTER_IMPORT, L"progStart:0;progEnd:200"},
        {L"VIA", KWZFILTER_IMPORT, L"progStart:0;progEnd:300"},
        {L"VIA2", KWZFILTER_IMPORT, L"progStart:0;progEnd:400"},
    };
    for (const auto& c : cases) {
        wchar_t options[1024] = {};
        manager._SetIndirectFilterArg(c.work, options, c.flags);
        EXPECT_STREQ(options, c.options) << c.work;
    }
    // A circle of working formats ends.
    wchar_t options[1024] = {};
    // Coming back from this call is the check; the options it leaves aren't compared.
    manager._SetIndirectFilterArg(L"LOOP1", options, KWZFILTER_IMPORT);

    // The conversion writes a package into a temporary file, which the native filter
    // reads; the temporary file is gone afterwards.
    library.converted = fs::path(Package("converted.qdm"));
    CPlvBook* book = world.NewBook(1);
    const std::wstring source = Plain("foreign.via");
    EXPECT_TRUE(manager.Import(book, source.c_str(), L"VIA", L""));
    EXPECT_EQ(book->GetSheetCount(), 2u);
    // A recorded destination proves the conversion ran; without it, the missing file in the next
    // line would prove nothing.
    ASSERT_FALSE(library.temp.empty());
    EXPECT_FALSE(fs::exists(fs::path(library.temp)));
    // A circle of conversions ends too.
    EXPECT_FALSE(manager.Import(book, source.c_str(), L"LOOP1", L""));
}

TEST_F(FilterTest, RemoveAllLeavesAnEmptyRebuildableManager)
{
    EXPECT_EQ(FileType(Plain("notes.txt")), L"TEXT");
    library.accept = {L"XMIND"};
    // This accepted test makes XMIND the last-used filter, so RemoveAll has a pointer to clear;
    // the TEXT answer above, a last resort, sets none.
    EXPECT_EQ(FileType(Plain("map.xmind")), L"XMIND");
    manager._RemoveAll();
    EXPECT_EQ(manager._GetBuildState(), 0);
    for (int table = 0; table < 4; ++table)
        EXPECT_EQ(manager._GetFilterSize(table), 0u);
    EXPECT_EQ(CPlvFilterManager::_LastUsedFilter(), nullptr);
    // The native items aren't freed but stay linked, template first, ready for the next build. The
    // count of seven afterwards shows that rebuilding neither loses them nor links them twice.
    CPlvFilterEntry* root = CPlvFilterEntry::_GetFilterItemRoot();
    EXPECT_EQ(root, &PlvNativeTemplateFilterItem());
    EXPECT_EQ(root->_GetNext(), &PlvNativeFilterItem());
    EXPECT_EQ(manager.GetFilterCount(PLVFILTER_KIND_IMPORT), 7u);
}

TEST_F(FilterTest, CompoundSavesAreRefusedBeforeTheFileIsTouched)
{
    const std::wstring path = world.Path("book.qdm");
    std::ofstream(fs::path(path), std::ios::binary) << "previous document";
    // binary asks for the compound form, also with TRUE or with other characters run on to it; no
    // and false turn it off. A password refuses the save by itself, whatever the option says.
    const struct {
        const wchar_t* options;
        const wchar_t* password;
        bool written;
    } cases[] = {
        {L"binary", L"", false},
        {L"binary:TRUE", L"", false},
        {L"binaryX", L"", false},
        {L"binary:no", L"", true},
        {L"", L"", true},
        {L"", L"secret", false},
        {L"binary:false", L"pw", false},
    };
    for (const auto& c : cases) {
        CPlvBook* book = world.NewBook(1);
        book->SetPassword(c.password);
        // Marked as changed first, so the flag afterwards tells the outcomes apart: cleared by a
        // save that was written, kept by one that was refused.
        book->SetModified(1, true);
        // All rows share one file, so the bytes are read anew here: what a refused save must
        // preserve is whatever the row before left.
        const std::string before = Bytes(path);
        PlvLastErrorMesgID() = {};
        EXPECT_EQ(book->Save(path.c_str(), L"QDM", c.options), c.written) << c.options;
        EXPECT_FALSE(book->_IsBinaryFormat());
        if (c.written) {
            EXPECT_NE(Bytes(path), before) << c.options;
            EXPECT_EQ(book->IsModified(true), 0) << c.options;
            continue;
        }
        EXPECT_EQ(Bytes(path), before) << c.options;
        EXPECT_NE(book->IsModified(true), 0) << c.options;
        // A password is named as the reason; the compound form asked for is a failed write.
        EXPECT_EQ(PlvLastErrorMesgID().key,
                  c.password[0] != L'\0' ? "ENGINE_IDS_PASSWORD_SAVE" : "ENGINE_IDS_FILE_WRITE_ERROR")
            << c.options;
        EXPECT_TRUE(world.TempFiles().empty()) << c.options;
        // Neither a backup nor a working file may remain beside the document. The suffix is
        // widened from exactly four characters, so a new one must be that long too.
        for (const char* suffix : {".bak", ".###"})
            EXPECT_FALSE(fs::exists(fs::path(path + std::wstring(suffix, suffix + 4)))) << c.options;
    }
}

TEST_F(FilterTest, BooksOpenThroughTheRealManager)
{
    const std::wstring package = Package("book.qdm");
    CPlvBook* book = world.NewBook(1);
    wchar_t id[KWZFILTER_NAME_SIZE] = {};
    // No filter is named: the book asks the manager for the file's type, and the id found is
    // written back to the caller's buffer and kept as the book's filter name.
    EXPECT_TRUE(book->Open(package.c_str(), id, L""));
    EXPECT_STREQ(id, L"QDM");
    EXPECT_EQ(book->GetSheetCount(), 2u);
    EXPECT_STREQ(book->GetFilterName(), L"QDM");
}

// Reading suspends recording on the sheets the book holds and, afterwards, every sheet
// records as before: the read ones too, although a new sheet starts suspended.
TEST_F(FilterTest, EverySheetRecordsAfterReadingAsBefore)
{
    // Installed before any sheet is made, so the sheets get real undo managers with a suspend
    // count to read. The plus turns the lambda into a plain function pointer.
    PlvUndoManagerFactory::Scoped managers{
        +[](CPlvSheet* sheet) -> IPlvUndoManager* { return new CPlvUndoManager(sheet); }};
    const std::wstring package = Package("book.qdm");
    // The first sheet records; the second stays suspended as something else asked.
    CPlvBook* book = world.NewBook(2);
    uint32_t cursor = book->_EnumSheet();
    // Lifts the one suspension a new sheet starts with, bringing the first sheet's count to 0; the
    // second stays at 1.
    book->_NextSheet(cursor)->GetUndoManager()->SuspendRecord(false);
    wchar_t id[KWZFILTER_NAME_SIZE] = {};
    // With this option the sheets read are added to the two the book holds, so four are counted
    // below.
    ASSERT_TRUE(book->Open(package.c_str(), id, L"fitindefault:true;"));

    std::vector<int32_t> counts;
    cursor = book->_EnumSheet();
    while (CPlvSheet* sheet = book->_NextSheet(cursor))
        counts.push_back(sheet->GetUndoManager()->GetSuspendCount());
    // The first two counts are those from before the read. The sheets read end at 0, so neither
    // the suspension they start with nor the one for reading is left on them.
    EXPECT_EQ(counts, (std::vector<int32_t>{0, 1, 0, 0}));
}

}  // namespace
