// The engine font list: faces from the host per class with ids shared by both classes,
// defaults from the typography, recent faces and their registry values, substitutes for
// faces a document names that the host lacks, measuring, and the font records.
#include <gtest/gtest.h>

#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "engine/book/CPlvBook.h"
#include "engine/book/CPlvSheet.h"
#include "engine/model/nerve/CPlvRootNerve.h"
#include "engine/model/neuron/CPlvNeuron.h"
#include "engine/styles/resources/CPlvFontList.h"
#include "engine/text/list/CPlvList.h"
#include "engine/text/measure/PlvFontServices.h"
#include "params/registry/XMLRegistry.h"
#include "tests/engine/book/support/BookWorld.h"
#include "tests/engine/styles/support/StylesTestEnv.h"
#include "tests/engine/support/HostFontListDouble.h"
#include "tests/engine/support/PlvBlockTestDocs.h"
#include "tests/engine/support/ScopedEngineFontList.h"
#include "tests/engine/text/support/FontServiceDoubles.h"

namespace {

tagKWZFONTFACE Face(const wchar_t* name, uint32_t flags = 1)
{
    // The face starts as zeros and at most one character less than the field is copied, so the
    // name is terminated even when it is cut.
    tagKWZFONTFACE face{};
    std::wcsncpy(face.szName, name, PLV_FACE_NAME_LEN - 1);
    face.nFlags = flags;
    return face;
}

std::wstring NameOf(const tagKWZFONTFACE* face)
{
    // A null face gets a visible text, so a failed lookup shows up in the comparison and does not
    // crash the test.
    return face ? face->szName : L"(none)";
}

// A font list over a host offering "Sans" and "Serif" to class 0 and "Ming" to class 1,
// with a scripted typography ("Sans" and "Ming" its defaults) and a registry folder.
class FontList : public RegistryFolder {
protected:
    // The scopes install the designer and the list for the time of one test. The typography gets
    // its default names in the body, before the list first asks for them.
    FontList() : m_scope(&designer), m_installed(&list)
    {
        designer.typography.defaultNames[0] = L"Sans";
        designer.typography.defaultNames[1] = L"Ming";
    }

    void Host(const ScopedHostFontList::Names& major, const std::optional<ScopedHostFontList::Names>& minor)
    {
        // The new host replaces the one from the fixture. The list asks the host on first use and
        // keeps the answer, so a test has to call this before it touches the list.
        m_host.emplace(major, minor);
    }
    std::vector<std::wstring> RecentNames(uint32_t lang, bool user, const CPlvBook* book = nullptr)
    {
        std::vector<std::wstring> names;
        // The start value doubles as the test for an empty list: 0 means no recent faces and skips
        // the loop, otherwise the walk goes on until the call sets the cursor to 0.
        int64_t cursor = user ? list.HasUserRecentFaces(lang) : list.HasRecentFaces(lang);
        while (cursor != 0) {
            const tagKWZFONTFACE* face =
                user ? list.EnumUserRecentFace(cursor, lang, book) : list.EnumRecentFace(cursor, lang, book);
            names.push_back(NameOf(face));
        }
        return names;
    }

    // The designer and the list are declared before the two scopes that point to them. Members are
    // destroyed in reverse order, so both scopes are gone before the objects they refer to.
    FontServicesDesigner designer;
    std::optional<ScopedHostFontList> m_host{std::in_place, ScopedHostFontList::Names{L"Sans", L"Serif"},
                                             ScopedHostFontList::Names{L"Ming"}};
    CPlvFontList list;

private:
    ScopedPresentDesigner m_scope;
    ScopedEngineFontList m_installed;
};

TEST_F(FontList, IdsFromOneSharedByBothClasses)
{
    EXPECT_EQ(ScopedHostFontList::Requests(), 0);  // asked on first use only
    // Asking for class 1 loads class 0 before it. Sans gets 1 and Serif 2, so Ming gets 3
    // whichever class is asked for first.
    EXPECT_EQ(list.GetFaceID(1, L"Ming", 1), 3);   // class 0 loads first
    EXPECT_EQ(list.GetFaceID(0, L"Sans", 1), 1);
    EXPECT_EQ(list.GetFaceID(0, L"SERIF", 1), 2);
    EXPECT_EQ(list.GetFaceID(0, L"Serif", 2), -1);  // flags match exactly
    EXPECT_EQ(list.GetFaceID(1, L"Sans", 1), -1);   // per class
    // One request per class. The lookups in between are answered from the faces already loaded.
    EXPECT_EQ(ScopedHostFontList::Requests(), 2);
    // Two names, one the start of the other, are two faces; other letter case is the same.
    const struct {
        const char* row;
        uint32_t lang;
        const wchar_t* name;
        uint32_t flags;
        int32_t id;
    } cases[] = {
        {"longer name", 0, L"Sans Mono", 1, 4}, {"same name", 0, L"Sans", 1, -1},  {"other case", 0, L"sANS", 1, -1},
        {"other flags", 0, L"Sans", 2, 5},      {"other class", 1, L"Sans", 1, 6},
    };
    for (const auto& c : cases)
        EXPECT_EQ(list._AddFace(c.lang, c.name, c.flags), c.id) << c.row;
    EXPECT_EQ(list.GetFaceID(0, L"Sans Mono", 1), 4);
    // The name Sans exists in both classes under different ids, 1 and 6.
    EXPECT_EQ(NameOf(&list._GetFaceItem(1, 6)->m_face), L"Sans");
}

TEST_F(FontList, DefaultFaceStandsInForUnknownIds)
{
    EXPECT_EQ(list.GetDefaultFaceID(0), 1u);
    EXPECT_EQ(list.GetDefaultFaceID(1), 3u);
    // Neither 0 nor an id beyond the list gives null. The default face of the class answers, so
    // text with a bad font id can still be drawn.
    for (uint32_t id : {0u, 99u, 0xFFFFu})
        EXPECT_EQ(list._GetFaceItem(0, id)->m_nFaceID, 1) << id;
    // An id of the other class answers that face.
    EXPECT_EQ(std::wstring(list.GetFaceName(0, 3)), L"Ming");
    EXPECT_TRUE(list.HasFaces(1));
}

TEST_F(FontList, ClassWithoutHostArrayTakesTheTypographyDefault)
{
    // Class 0 takes ids 1 and 2. The host offers no array for class 1, so its default name from
    // the typography is added as id 3.
    Host({L"Serif", L"Sans"}, std::nullopt);
    EXPECT_TRUE(list.HasFaces(1));
    EXPECT_EQ(list.GetFaceID(1, L"Ming", 1), 3);
    EXPECT_EQ(list.GetDefaultFaceID(1), 3u);
    EXPECT_EQ(std::wstring(list.GetFaceName(1, 0)), L"Ming");
}

TEST_F(FontList, ClassWithoutDefaultFaceTakesClassZeroDefault)
{
    // Without a default name, Ming is not chosen although class 1 has it. The class answers with
    // the default of class 0, which is Sans and has id 2 in this host order.
    designer.typography.defaultNames[1] = L"";
    Host({L"Serif", L"Sans"}, ScopedHostFontList::Names{L"Ming"});
    EXPECT_EQ(list.GetDefaultFaceID(1), 2u);
    EXPECT_EQ(std::wstring(list.GetFaceName(1, 0)), L"Sans");
}

TEST_F(FontList, EmptyHostArrayAddsTheDefaultFace)
{
    // Both arrays exist but are empty, so each class gets just its default face, with the ids 1
    // and 2.
    Host({}, ScopedHostFontList::Names{});
    EXPECT_EQ(list.GetFaceID(0, L"Sans", 1), 1);
    EXPECT_EQ(list.GetFaceID(1, L"Ming", 1), 2);
}

TEST_F(FontList, WithoutAnyFaceNamesTheTypographyDefault)
{
    // With no host at all the list has no face items to answer with. Names and flags still come
    // from the typography default, while calls that need an item give null or false.
    m_host.reset();
    EXPECT_FALSE(list.HasFaces(0));
    EXPECT_EQ(list._GetFaceItem(0, 1), nullptr);
    EXPECT_EQ(list.GetFaceMetrics(0, 1), nullptr);
    EXPECT_EQ(std::wstring(list.GetFaceName(0, 1)), L"Sans");
    EXPECT_EQ(list.GetFaceFlags(0, 1), 1u);
    tagKWZFONTFACE real{};
    EXPECT_FALSE(list.GetRealFace(0, Face(L"Sans"), real));
}

TEST_F(FontList, RecentFacesKeepTenMostRecentFirst)
{
    // A face must be known to the list before it can become a recent one, so the eleven names are
    // added first. The unknown name below is refused with -1.
    for (int i = 0; i < 11; ++i)
        list._AddFace(0, (L"Face" + std::to_wstring(i)).c_str(), 1);
    EXPECT_EQ(list.AddRecentFace(0, Face(L"Unknown")), -1);
    EXPECT_EQ(list.HasRecentFaces(0), 0);
    // Eleven faces go into ten slots. Each new one goes to the front, so Face0, the first added,
    // falls off the end.
    for (int i = 0; i < 11; ++i)
        list.AddRecentFace(0, Face((L"Face" + std::to_wstring(i)).c_str()));
    // A cursor of -1 means that a walk can start, and 0 that there is nothing to walk.
    EXPECT_EQ(list.HasRecentFaces(0), -1);
    std::vector<std::wstring> names = RecentNames(0, false);
    ASSERT_EQ(names.size(), 10u);
    EXPECT_EQ(names.front(), L"Face10");
    EXPECT_EQ(names.back(), L"Face1");
    // Slot 4 moves to slot 0; slots 0 to 3 move back by one.
    list.AddRecentFace(0, Face(L"Face6"));
    names = RecentNames(0, false);
    EXPECT_EQ(names, (std::vector<std::wstring>{L"Face6", L"Face10", L"Face9", L"Face8", L"Face7", L"Face5", L"Face4",
                                                L"Face3", L"Face2", L"Face1"}));
    // The recent faces and the user's recent faces are separate lists, so the ten entries above do
    // not show up here.
    EXPECT_TRUE(RecentNames(0, true).empty());
    list.AddUserRecentFace(0, Face(L"Serif"));
    EXPECT_EQ(RecentNames(0, true), std::vector<std::wstring>{L"Serif"});
    list.ClearUserRecentFaces();
    EXPECT_EQ(list.HasUserRecentFaces(0), 0);
}

TEST_F(FontList, RecentFacesSurviveInTheRegistry)
{
    {
        CommonMain::XMLRegistry key(L"PLV\\Fonts\\MRU", CommonMain::XMLRegistry::kSystem);
        // A stored value is four bytes of flags, then four bytes per character with a terminating
        // zero. This one is flags 1 and the name "S", 12 bytes in all, a face the host does not
        // offer.
        const uint8_t stale[] = {1, 0, 0, 0, 'S', 0, 0, 0, 0, 0, 0, 0};
        for (const wchar_t* name : {L"Font0001:3", L"Font0001:9"})
            ASSERT_TRUE(key.SetBinary(name, stale, sizeof stale));
        ASSERT_TRUE(key.Save());
    }
    // Sans is used twice but takes one slot, so the order to be saved is Sans, Serif.
    for (const wchar_t* name : {L"Sans", L"Serif", L"Sans"})
        list.AddRecentFace(0, Face(name));
    list.AddRecentFace(1, Face(L"Ming"));
    list.AddUserRecentFace(0, Face(L"Serif"));
    list._SaveRecentFaces();
    {
        CommonMain::XMLRegistry key(L"PLV\\Fonts\\MRU", CommonMain::XMLRegistry::kSystem);
        uint8_t bytes[PLV_RECENT_VALUE_MAX];
        int count = 0;
        ASSERT_TRUE(key.QueryBinary(L"Font0001:0", bytes, sizeof bytes, count));
        // Sans takes 4 + 4 * 5 = 24 bytes, the terminator included. The whole value is compared
        // because this layout is what a later run has to read.
        const uint8_t sans[] = {1, 0, 0, 0, 'S', 0, 0, 0, 'a', 0, 0, 0, 'n', 0, 0, 0, 's', 0, 0, 0, 0, 0, 0, 0};
        EXPECT_EQ(std::vector<uint8_t>(bytes, bytes + count), std::vector<uint8_t>(std::begin(sans), std::end(sans)));
        EXPECT_TRUE(key.QueryBinary(L"Font0001:1", bytes, sizeof bytes, count));
        // The number in the value name is the class plus one, and the slot follows the colon, so
        // Ming of class 1 is in Font0002:0.
        EXPECT_TRUE(key.QueryBinary(L"Font0002:0", bytes, sizeof bytes, count));
        // Two slots of class 0 are in use. Saving also removes the values of the other slots, or
        // old faces such as 3 and 9 would come back on the next load.
        for (const wchar_t* gone : {L"Font0001:2", L"Font0001:3", L"Font0001:9"})
            EXPECT_FALSE(key.QueryBinary(gone, bytes, sizeof bytes, count)) << gone;
    }
    // A second list has only the registry to learn the recent faces from, which shows that they
    // were stored and not just kept in memory.
    CPlvFontList reloaded;
    ScopedEngineFontList installed(&reloaded);
    EXPECT_EQ(reloaded.HasRecentFaces(0), -1);
    int64_t cursor = -1;
    EXPECT_EQ(NameOf(reloaded.EnumRecentFace(cursor, 0, nullptr)), L"Sans");
    EXPECT_EQ(NameOf(reloaded.EnumRecentFace(cursor, 0, nullptr)), L"Serif");
    // The cursor reaches 0 together with the last face, not one call later.
    EXPECT_EQ(cursor, 0);
    cursor = -1;
    EXPECT_EQ(NameOf(reloaded.EnumUserRecentFace(cursor, 0, nullptr)), L"Serif");
    cursor = -1;
    EXPECT_EQ(NameOf(reloaded.EnumRecentFace(cursor, 1, nullptr)), L"Ming");
}

TEST(PlvRecentFaceValue, ReadWithinItsBytes)
{
    // Builds a value in the stored layout from flags and characters. No terminator is added, so a
    // row that wants one has to include it in its characters.
    auto value = [](uint32_t flags, const std::u32string& chars) {
        std::vector<uint8_t> bytes(4 + 4 * chars.size());
        std::memcpy(bytes.data(), &flags, 4);
        std::memcpy(bytes.data() + 4, chars.data(), 4 * chars.size());
        return bytes;
    };
    const std::u32string longName(80, U'x');
    // The byte count, not a terminator, limits the read. A value without a full first character or
    // with an empty name is refused, a name too long for the field is cut, and an unfinished last
    // character is dropped: in the odd row, 10 bytes are flags, one character and two bytes left
    // over. Of the flags 0x102 only 2 is kept.
    const struct {
        const char* row;
        std::vector<uint8_t> bytes;
        bool read;
        std::wstring name;
        uint32_t flags;
    } cases[] = {
        {"plain", value(0x102, std::u32string(U"Ab") + U'\0'), true, L"Ab", 2},
        {"flags only", value(1, U""), false, L"", 0},
        {"cut short", {1, 0, 0}, false, L"", 0},
        {"empty name", value(1, std::u32string(1, U'\0')), false, L"", 0},
        {"unterminated", value(1, U"Abc"), true, L"Abc", 1},
        {"too long", value(1, longName), true, std::wstring(PLV_FACE_NAME_LEN - 1, L'x'), 1},
        {"odd length", {1, 0, 0, 0, 'A', 0, 0, 0, 'B', 0}, true, L"A", 1},
    };
    for (const auto& c : cases) {
        tagKWZFONTFACE face{};
        EXPECT_EQ(PlvDecodeRecentFace(c.bytes.data(), static_cast<int>(c.bytes.size()), face), c.read) << c.row;
        // After a refused value the face is not looked at, since only the answer matters then.
        if (c.read) {
            EXPECT_EQ(std::wstring(face.szName), c.name) << c.row;
            EXPECT_EQ(face.nFlags, c.flags) << c.row;
        }
    }
}

TEST_F(FontList, OversizedRegistryValueIsSkipped)
{
    {
        CommonMain::XMLRegistry key(L"PLV\\Fonts\\MRU", CommonMain::XMLRegistry::kSystem);
        // 4096 bytes is more than a recent face value may have, although its beginning looks like
        // a normal one.
        std::vector<uint8_t> huge(4096, 0);
        huge[0] = 1;
        huge[4] = 'S';
        ASSERT_TRUE(key.SetBinary(L"Font0001:0", huge.data(), static_cast<int>(huge.size())));
        // A good value follows in the next slot, so the result shows that the bad slot is passed
        // over and does not end the loading.
        const uint8_t serif[] = {1, 0, 0,   0, 'S', 0, 0,   0, 'e', 0, 0, 0, 'r', 0,
                                 0, 0, 'i', 0, 0,   0, 'f', 0, 0,   0, 0, 0, 0,   0};
        ASSERT_TRUE(key.SetBinary(L"Font0001:1", serif, sizeof serif));
        ASSERT_TRUE(key.Save());
    }
    EXPECT_EQ(RecentNames(0, false), std::vector<std::wstring>{L"Serif"});
}

TEST_F(FontList, MetricsMeasuredOnceOnFirstRequest)
{
    // Only Serif has scripted metrics. The double counts how often it is asked.
    designer.faces.faceMetrics[L"Serif"] = {0, 1200, 950, 250};
    const KWZTEXTMETRICS* serif = list.GetFaceMetrics(0, 2);
    ASSERT_NE(serif, nullptr);
    EXPECT_EQ(serif->nSize, KWZ_METRICS_SIZE);
    EXPECT_EQ(serif->nHeight, 1200);
    EXPECT_EQ(serif->nAscent, 950);
    list.GetFaceMetrics(0, 2);
    // The second request is answered from the face item, so the drawing library has been asked
    // once.
    EXPECT_EQ(designer.faces.metricsCalls, 1);
    // A face the drawing library cannot measure takes the design proportions.
    const KWZTEXTMETRICS* sans = list.GetFaceMetrics(0, 1);
    // The fallback values belong together: 870 above and 154 below the base line add up to the
    // height of 1024.
    EXPECT_EQ(sans->nHeight, 1024);
    EXPECT_EQ(sans->nAscent, 870);
    EXPECT_EQ(sans->nDescent, 154);
}

TEST_F(FontList, MetricsWithoutDrawingFacadeTakeDesignProportions)
{
    // A null designer takes the place of the one from the fixture until the test ends, so no
    // drawing facade can be reached.
    ScopedPresentDesigner none(nullptr);
    const KWZTEXTMETRICS* metrics = list.GetFaceMetrics(1, 3);
    ASSERT_NE(metrics, nullptr);
    EXPECT_EQ(metrics->nSize, KWZ_METRICS_SIZE);
    EXPECT_EQ(metrics->nHeight, 1024);
    EXPECT_EQ(metrics->nAscent, 870);
    EXPECT_EQ(metrics->nDescent, 154);
    // The answer is false because nobody can be asked, but it is not remembered: the item keeps
    // -1, which stands for not yet known.
    EXPECT_FALSE(PlvHasCJKSupport(list, 1, 3));
    EXPECT_EQ(list._GetFaceItem(1, 3)->m_nCJK, -1);  // asked again later
}

TEST_F(FontList, CJKTestAsksOnceAndLeavesTheMetrics)
{
    designer.faces.cjkFaces.insert(L"Ming");
    EXPECT_TRUE(PlvHasCJKSupport(list, 1, 3));
    EXPECT_TRUE(PlvHasCJKSupport(list, 1, 3));
    EXPECT_FALSE(PlvHasCJKSupport(list, 0, 1));
    // Three questions about two faces make two calls, so a positive answer is kept and not asked
    // for again.
    EXPECT_EQ(designer.faces.cjkCalls, 2);
    // The CJK test must not mark the metrics as measured, or a later request for them would get
    // values that were not filled in.
    EXPECT_EQ(list._GetFaceItem(1, 3)->m_metrics.nSize, KWZ_METRICS_NONE);
}

TEST_F(FontList, MissingFaceBecomesSubstituteShownOnlyForItsBook)
{
    designer.typography.missing.insert(L"Gone");
    BaseComObject<CPlvBook> book;
    BaseComObject<CPlvBook> other;
    // Only class 0 has been loaded at this point, so the substitute gets id 3 right after Sans and
    // Serif.
    const int32_t id = list._ResolveFace(0, &book, L"Gone", 1, nullptr, nullptr);
    ASSERT_EQ(id, 3);
    // The flags 5 are the requested 1 plus 4, the mark of a substitute. The item keeps the name
    // the document asked for, while GetFaceName and GetFaceFlags answer for the real face it is
    // drawn with.
    EXPECT_EQ(list._GetFaceItem(0, static_cast<uint32_t>(id))->m_face.nFlags, 5u);
    EXPECT_EQ(std::wstring(list.GetFaceName(0, static_cast<uint32_t>(id))), L"Sans");
    EXPECT_EQ(list.GetFaceFlags(0, static_cast<uint32_t>(id)), 1u);
    EXPECT_TRUE(book._IsSubstFace(static_cast<uint16_t>(id)));
    // A second book that names the same face gets the same id, and the id is noted in that book
    // too, since each book keeps its own list of substitutes.
    EXPECT_EQ(list._ResolveFace(0, &other, L"Gone", 1, nullptr, nullptr), id);
    EXPECT_TRUE(other._IsSubstFace(static_cast<uint16_t>(id)));
    // Flags of 0 leave the flags open: Serif is found although it is listed with 1.
    EXPECT_EQ(list._ResolveFace(0, nullptr, L"Serif", 0, nullptr, nullptr), 2);

    auto walk = [&](const CPlvBook* reader) {
        std::vector<std::wstring> names;
        intptr_t cursor = -1;
        // EnumFace can answer null while the cursor has not reached 0, for a substitute the reader
        // may not see. The walk skips it and ends on the cursor alone.
        while (cursor != 0)
            if (const tagKWZFONTFACE* face = list.EnumFace(cursor, 0, reader))
                names.push_back(face->szName);
        return names;
    };
    BaseComObject<CPlvBook> stranger;
    EXPECT_EQ(walk(&book), (std::vector<std::wstring>{L"Sans", L"Serif", L"Gone"}));
    // A book that did not name the face, or no book at all, sees just the host's faces.
    EXPECT_EQ(walk(&stranger), (std::vector<std::wstring>{L"Sans", L"Serif"}));
    EXPECT_EQ(walk(nullptr), (std::vector<std::wstring>{L"Sans", L"Serif"}));

    // Choosing the real face formats the open maps again, since their text measures
    // with it; a refused choice leaves them alone.
    BookWorld world;
    list._SetOpenMaps(&world.books, nullptr);
    CPlvList* text = world.AddSheet(world.NewBook())->_GetRootNerve()->_GetHeadNeuron()->_GetMainTextList();
    // A new text list may still have layout work pending. Clearing it lets the checks below show
    // what SetRealFace itself causes.
    text->_SetUpdateFlags(0);
    text->_SetInvalidPage(false);
    // Sans is a face of the host and not a substitute, so it cannot be given another real face. A
    // substitute cannot stand in for itself either.
    EXPECT_FALSE(list.SetRealFace(0, Face(L"Sans"), Face(L"Serif")));
    EXPECT_FALSE(list.SetRealFace(0, Face(L"Gone", 5), Face(L"Gone", 5)));
    EXPECT_FALSE(text->_UpdateRequired());
    EXPECT_TRUE(list.SetRealFace(0, Face(L"Gone", 5), Face(L"Serif")));
    EXPECT_TRUE(text->_UpdateRequired());
    EXPECT_EQ(std::wstring(list.GetFaceName(0, static_cast<uint32_t>(id))), L"Serif");
    tagKWZFONTFACE real{};
    ASSERT_TRUE(list.GetRealFace(0, Face(L"Gone", 5), real));
    EXPECT_EQ(std::wstring(real.szName), L"Serif");
    // A face the list does not know is answered with the default face, and the call still
    // succeeds.
    ASSERT_TRUE(list.GetRealFace(0, Face(L"Nowhere"), real));
    EXPECT_EQ(std::wstring(real.szName), L"Sans");
}

TEST_F(FontList, SubstituteDrawsWithTheTypographysChoice)
{
    // All three names count as missing, and each takes another way to a face: a direct substitute,
    // the list of candidates, and the base font name.
    designer.typography.missing = {L"Gone", L"Lost", L"Vanished"};
    designer.typography.substitutes[L"Gone"] = L"Serif";
    designer.typography.candidates = {L"Nowhere", L"Ming"};
    designer.typography.systemNames[L"ui"] = L"Serif";
    designer.typography.baseNames[L"Serif Bold"] = L"Serif";
    const uint8_t panose[KWZ_PANOSE_LEN] = {2, 11, 6, 4, 2, 2, 2, 2, 2, 4};
    // The flags are 0 here, so the PANOSE bytes passed along are not kept. The Lost case below
    // passes 1 and keeps them.
    const int32_t gone = list._ResolveFace(0, nullptr, L"Gone", 0, panose, nullptr);
    EXPECT_EQ(std::wstring(list.GetFaceName(0, static_cast<uint32_t>(gone))), L"Serif");
    // Without flags of its own a substitute takes its real face's and keeps no PANOSE.
    EXPECT_EQ(list._GetFaceItem(0, static_cast<uint32_t>(gone))->m_metrics.nSize, KWZ_METRICS_NONE);
    // Ming is so far a face of class 1. Adding it to class 0 lets the candidate list find it
    // there, after Nowhere, which no list has.
    list._AddFace(0, L"Ming", 1);
    const int32_t lost = list._ResolveFace(0, nullptr, L"Lost", 1, panose, nullptr);
    EXPECT_EQ(std::wstring(list.GetFaceName(0, static_cast<uint32_t>(lost))), L"Ming");
    const CKwzFaceItem* item = list._GetFaceItem(0, static_cast<uint32_t>(lost));
    EXPECT_EQ(item->m_metrics.nSize, KWZ_METRICS_PANOSE);
    EXPECT_EQ(item->m_metrics.panose[1], 11);
    // A system name, or a base font name the typography knows, finds an existing face.
    designer.typography.missing.insert(L"ui");
    // Both calls answer 2, the id of Serif itself, so no substitute is made when the typography
    // leads to an existing face.
    EXPECT_EQ(list._ResolveFace(0, nullptr, L"ui", 1, nullptr, L""), 2);
    EXPECT_EQ(list._ResolveFace(0, nullptr, L"Vanished", 1, nullptr, L"Serif"), 2);
}

// Writes the face's record 20 and reads it into a second list; answers the read id.
int32_t RecordRoundTrip(CPlvFontList& writer, uint32_t id, CPlvFontList& reader, CPlvSheet* sheet)
{
    const RecordBytes bytes = WritePlvRecords([&](CPlvDataBlock& block) { writer._SerializeFont(block, 0, id); });
    // The start value -2 is not an answer the font list uses, so a callback that did not run can
    // be told from a face that was not found.
    int32_t read = -2;
    ReadPlvRecords(bytes, [&](CPlvDataBlock& block) {
        // The reader reaches the book through the current sheet, so this has to be set before the
        // font is read for the substitute to be noted there. A null sheet notes nothing.
        block._SetCurrentSheet(sheet);
        // The id is passed as 0 because a reading block takes the face from the record. The answer
        // is its id in the reader's list.
        read = reader._SerializeFont(block, 0, 0);
    });
    return read;
}

TEST_F(FontList, RecordTwentyCarriesSubstitutesAndPanose)
{
    designer.typography.missing.insert(L"Gone");
    designer.typography.baseNames[L"Serif"] = L"Serif Family";
    const uint8_t panose[KWZ_PANOSE_LEN] = {2, 11, 6, 4, 2, 2, 2, 2, 2, 4};
    const auto gone = static_cast<uint32_t>(list._ResolveFace(0, nullptr, L"Gone", 1, panose, nullptr));

    // The second list has not seen the face Gone. Its name, flags and PANOSE bytes can only come
    // from the record.
    CPlvFontList reader;
    BaseComObject<CPlvBook> book;
    BaseComObject<CPlvSheet> sheet;
    sheet._Init(&book);
    const int32_t read = RecordRoundTrip(list, gone, reader, &sheet);
    ASSERT_GT(read, 0);
    const CKwzFaceItem* item = reader._GetFaceItem(0, static_cast<uint32_t>(read));
    EXPECT_EQ(std::wstring(item->m_face.szName), L"Gone");
    EXPECT_EQ(item->m_face.nFlags, 5u);
    EXPECT_EQ(std::memcmp(item->m_metrics.panose, panose, KWZ_PANOSE_LEN), 0);
    // Reading notes the substitute in the book of the sheet, as resolving it directly would.
    EXPECT_TRUE(book._IsSubstFace(static_cast<uint16_t>(read)));

    // A real face writes its base font name and reads back as itself.
    EXPECT_EQ(RecordRoundTrip(list, 2, reader, nullptr), 2);
}

TEST_F(FontList, FontElementNamesRealFaceAndPanose)
{
    designer.typography.missing.insert(L"Gone");
    const uint8_t panose[KWZ_PANOSE_LEN] = {2, 11, 6, 4, 2, 2, 2, 2, 2, 4};
    const auto gone = static_cast<uint32_t>(list._ResolveFace(0, nullptr, L"Gone", 1, panose, nullptr));
    PlvXmlDoc doc;
    EXPECT_EQ(list._SerializeFontPLVX(doc.block, 0, gone, 7), static_cast<int32_t>(gone));
    // Id 99 does not exist, so the default face is written under the number 8, and its id 1 is the
    // answer.
    EXPECT_EQ(list._SerializeFontPLVX(doc.block, 0, 99, 8), 1);
    const std::string out = doc.Out();
    // The substitute is written under its own name, with the real face in "m:minorFont". The
    // PANOSE bytes become nine attributes: the first byte, 2, is the family, the second, 11, has
    // no attribute, and the third, 6, is the weight. A face of the host has neither child element.
    EXPECT_NE(out.find("<m:root><m:Font m:id=\"7\" m:name=\"Gone\"><m:minorFont m:name=\"Sans\" />"
                       "<m:face m:family=\"2\" m:weight=\"6\" m:proportion=\"4\" m:contrast=\"2\" "
                       "m:strokeVariation=\"2\" m:armStyle=\"2\" m:letterform=\"2\" m:midline=\"2\" "
                       "m:xHeight=\"4\" /></m:Font><m:Font m:id=\"8\" m:name=\"Sans\" /></m:root>"),
              std::string::npos)
        << out;

    // The answer is an id of this list, not the "m:id" of the element, which is 1 in every row. A
    // known substitute is found again under its old id, and an element without a usable name gives
    // 0.
    const struct {
        const char* row;
        const char* xml;
        int32_t id;
    } cases[] = {
        {"known face", "<m:Font m:id=\"1\" m:name=\"Serif\"/>", 2},
        {"substitute again", "<m:Font m:id=\"1\" m:name=\"Gone\"><m:minorFont m:name=\"Serif\"/></m:Font>",
         static_cast<int32_t>(gone)},
        {"no name", "<m:Font m:id=\"1\"/>", 0},
        // Text that does not decode reads as empty, which a written element could not
        // give back: no face either.
        {"undecodable name", "<m:Font m:id=\"1\" m:name=\"\xBErial\"/>", 0},
    };
    for (const auto& c : cases) {
        PlvXmlDoc read(c.xml);
        EXPECT_EQ(list._SerializeFontPLVX(read.block, 0, 0, 0), c.id) << c.row;
    }
}

}  // namespace
