// What a package may cost the loader: a part of more bytes or elements than the reader
// takes, or a package that unpacks to more than a file of its size may, fails the open
// with the reason before the tree is built; a save measures what it writes against the
// same limits and refuses, the file left as it was, exactly what the open would refuse.
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <string>

#include "engine/files/PlvxReadLimits.h"
#include "engine/model/nerve/CPlvRootNerve.h"
#include "engine/shell/PlvLoadString.h"
#include "storage/xml/TiXmlExPrepare.h"
#include "tests/engine/files/support/DocumentWorld.h"
#include "tests/engine/text/support/ParaShapeEnv.h"
#include "tests/support/PlvTempFolder.h"

namespace {

// The limits of one case in force while it lives; those of the product afterwards.
class LimitsInForce {
public:
    LimitsInForce(const PlvxReadLimits& limits, size_t elements)
        : m_limits(PlvxLimits()), m_elements(TiXmlExMaxElements())
    {
        PlvxLimits() = limits;
        TiXmlExSetMaxElements(elements);
    }
    ~LimitsInForce()
    {
        PlvxLimits() = m_limits;
        TiXmlExSetMaxElements(m_elements);
    }
    LimitsInForce(const LimitsInForce&) = delete;
    LimitsInForce& operator=(const LimitsInForce&) = delete;

private:
    PlvxReadLimits m_limits;
    size_t m_elements;
};

// A book of one sheet whose central topic has that many subtopics.
CPlvBook* BookOfTopics(DocumentWorld& world, int topics)
{
    CPlvBook* book = world.NewBook(1);
    CPlvRootNerve* map = book->_GetSheet(0)->_GetRootNerve();
    for (int i = 0; i < topics; ++i)
        EXPECT_NE(map->_InsertNewNeuron(map->_GetHeadNeuron(), 2, nullptr), nullptr);
    return book;
}

// The elements of a part as the program writes it: its text escapes every "<".
size_t ElementsOf(const std::string& part)
{
    size_t count = 0;
    for (size_t i = part.find('<'); i != std::string::npos; i = part.find('<', i + 1))
        count += i + 1 < part.size() && (std::isalpha(static_cast<unsigned char>(part[i + 1])) || part[i + 1] == '_');
    return count;
}

// A part of that root holding count empty elements.
std::string EmptyElements(const char* root, size_t count)
{
    std::string part = std::string("<") + root + " xmlns:m=\"urn:ploravine:map:1\" m:index=\"1\">";
    part.reserve(part.size() + count * 4 + 16);
    for (size_t i = 0; i < count; ++i)
        part += "<a/>";
    return part + "</" + root + ">";
}

TEST(PackageLimits, AnOpenRefusesAPartAFileOfItsSizeShouldNotUnpackTo)
{
    // Megabytes of empty elements deflate to kilobytes: the package's budget refuses
    // them before they are inflated, in the map part as in the master.
    DocumentWorld world;
    ParaShapeEnv tables;
    const std::wstring path = world.Path("book.qdm");
    ASSERT_TRUE(world.Save(BookOfTopics(world, 3), path));
    const size_t bomb = PlvxLimits().minBudget / 4;
    const struct {
        const char* name;
        std::wstring part;
        std::string bytes;
        const char* reason;
    } cases[] = {
        {"a map part of empty elements", L"map/maps/map1.xml", EmptyElements("Map", bomb), PLVX_PART_TOO_LARGE_KEY},
        {"a master part of empty elements", L"map/maps/mapMaster1.xml", EmptyElements("MapMaster", bomb),
         PLVX_PART_TOO_LARGE_KEY},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::wstring variant = world.Path("variant.qdm");
        ASSERT_TRUE(DocumentWorld::Rewrite(path, variant, {}, {{c.part, c.bytes}}));
        ASSERT_LT(std::filesystem::file_size(variant) * PlvxLimits().perByte, PlvxLimits().minBudget);
        PlvSetErrorMesgID("", "");
        EXPECT_FALSE(world.Load(world.NewBook(0), variant));
        EXPECT_EQ(PlvLastErrorMesgID().key, c.reason);
    }
    // The fuzzer's 64 KB book whose map part unpacks to 60 MB of empty elements.
    const std::filesystem::path fuzzed =
        PlvSourceTree() / "fuzz/files_package/corpus/map-part-of-60-mb-of-empty-elements.qdm";
    PlvSetErrorMesgID("", "");
    EXPECT_FALSE(world.Load(world.NewBook(0), fuzzed.wstring()));
    EXPECT_EQ(PlvLastErrorMesgID().key, PLVX_PART_TOO_LARGE_KEY);
}

TEST(PackageLimits, AnOpenRefusesAPartOfMoreElementsThanTheReaderTakes)
{
    DocumentWorld world;
    ParaShapeEnv tables;
    const std::wstring path = world.Path("book.qdm");
    ASSERT_TRUE(world.Save(BookOfTopics(world, 3), path));
    std::string map;
    for (const auto& [name, bytes] : DocumentWorld::Entries(path))
        if (name == L"map/maps/map1.xml")
            map = bytes;
    const size_t elements = ElementsOf(map);
    for (const size_t limit : {elements, elements - 1}) {
        SCOPED_TRACE(limit);
        const LimitsInForce lowered(PlvxLimits(), limit);
        PlvSetErrorMesgID("", "");
        CPlvBook* book = world.NewBook(0);
        EXPECT_EQ(world.Load(book, path), limit == elements);
        EXPECT_EQ(PlvLastErrorMesgID().key, limit == elements ? "" : PLVX_PART_TOO_LARGE_KEY);
    }
}

TEST(PackageLimits, ASaveRefusesExactlyWhatAnOpenWouldRefuse)
{
    // What a book of a few topics writes, measured as written: its largest part (the
    // map), the elements in it, and what all its parts unpack to.
    DocumentWorld world;
    ParaShapeEnv tables;
    constexpr int kTopics = 5;
    const std::wstring path = world.Path("measured.qdm");
    ASSERT_TRUE(world.Save(BookOfTopics(world, kTopics), path));
    size_t largest = 0;
    size_t elements = 0;
    uint64_t unpacked = 0;
    for (const auto& [name, bytes] : DocumentWorld::Entries(path)) {
        largest = std::max(largest, bytes.size());
        elements = std::max(elements, ElementsOf(bytes));
        unpacked += bytes.size();
    }
    const PlvxReadLimits product = PlvxLimits();
    auto partBytes = [&](uint32_t bytes) {
        PlvxReadLimits limits = product;
        limits.maxPartBytes = bytes;
        return limits;
    };
    auto budget = [&](uint64_t bytes) {
        PlvxReadLimits limits = product;
        limits.perByte = 1;
        limits.minBudget = bytes;
        return limits;
    };
    const struct {
        const char* name;
        PlvxReadLimits limits;
        size_t elements;
        bool saves;
    } cases[] = {
        {"parts as large as a part may be", partBytes(static_cast<uint32_t>(largest)), TIXMLEX_MAX_ELEMENTS, true},
        {"a part a byte larger", partBytes(static_cast<uint32_t>(largest - 1)), TIXMLEX_MAX_ELEMENTS, false},
        {"as many elements as a part may hold", product, elements, true},
        {"an element more", product, elements - 1, false},
        {"a package unpacking to its whole budget", budget(unpacked), TIXMLEX_MAX_ELEMENTS, true},
        {"a byte beyond it", budget(unpacked - 1), TIXMLEX_MAX_ELEMENTS, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::wstring target = world.Path("book.qdm");
        ASSERT_TRUE(world.Save(world.NewBook(1), target));
        const std::string before = PlvReadText(std::filesystem::path(world.folder.dir) / "book.qdm");
        CPlvBook* book = BookOfTopics(world, kTopics);
        const LimitsInForce lowered(c.limits, c.elements);
        PlvSetErrorMesgID("", "");
        ASSERT_EQ(world.Save(book, target), c.saves) << PlvLastErrorMesgID().key;
        if (c.saves) {
            CPlvBook* again = world.NewBook(0);
            ASSERT_TRUE(world.Load(again, target)) << PlvLastErrorMesgID().key;
            EXPECT_EQ(again->_GetSheet(0)->_GetRootNerve()->_GetTree()._GetNeuronCount(), size_t{kTopics} + 1);
        } else {
            EXPECT_EQ(PlvLastErrorMesgID().key, PLVX_SAVE_TOO_LARGE_KEY);
            EXPECT_TRUE(PlvReadText(std::filesystem::path(world.folder.dir) / "book.qdm") == before)
                << "the file keeps the book it held";
            EXPECT_NE(book->IsModified(false), 0) << "the book is still to be saved";
            // And the open refuses the same book written under the product's limits.
            const std::wstring written = world.Path("written.qdm");
            {
                const LimitsInForce productLimits(product, TIXMLEX_MAX_ELEMENTS);
                ASSERT_TRUE(world.Save(book, written));
            }
            PlvSetErrorMesgID("", "");
            EXPECT_FALSE(world.Load(world.NewBook(0), written));
            EXPECT_EQ(PlvLastErrorMesgID().key, PLVX_PART_TOO_LARGE_KEY);
        }
        EXPECT_TRUE(world.TempFiles().empty());
    }
}

}  // namespace
