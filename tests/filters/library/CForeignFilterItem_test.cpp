// The common form of the foreign map items over an importer that records its life.
#include "filters/library/CForeignFilterItem.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/engine/support/FakeHostTable.h"

namespace {

// Every importer's calls, in order, with the importer's number; how many live.
struct ImporterLog {
    std::vector<std::string> calls;
    int made = 0;
    int alive = 0;
    bool initFails = false;
    bool answer = true;
};

// The item creates its importers itself, so a test has no object to ask. They all write to this
// one log, which lives as long as the process.
ImporterLog& Log()
{
    static ImporterLog log;
    return log;
}

class RecordingImporter {
public:
    // The number comes from a count that only rises between resets, so a second importer shows as
    // "2" even after the first is gone.
    RecordingImporter() : m_number(++Log().made) { ++Log().alive; }
    ~RecordingImporter() { --Log().alive; }
    // Record comes first in the condition, so a failing call is logged too.
    bool Init() { return Record("init") && !Log().initFails; }
    bool Discovery(const wchar_t*) { return Record("discovery") && Log().answer; }
    bool Import(CPlvBook*, const wchar_t*) { return Record("import") && Log().answer; }
    void Cleanup() { Record("cleanup"); }

private:
    bool Record(const char* call)
    {
        Log().calls.push_back(std::to_string(m_number) + " " + call);
        return true;
    }
    int m_number;
};

const PLVFILTERDESC kDesc{L"FREEMIND", PLV_FOREIGN_FILTER_FLAGS, 0x10000116, 0x1000010D, 0x1000010D, "D", "F", "E"};

class ForeignItemTest : public ::testing::Test {
protected:
    // The log outlasts a single test; resetting it makes the numbers start at 1 again.
    ForeignItemTest() { Log() = ImporterLog(); }
    CForeignFilterItem<RecordingImporter> item{kDesc};
};

TEST_F(ForeignItemTest, EachCallMakesOneImporterAndKeepsNone)
{
    EXPECT_TRUE(item.Discovery(L"a.mm"));
    EXPECT_TRUE(item.ImportDirect(nullptr, L"a.mm", L";ignored:1"));
    Log().answer = false;
    EXPECT_FALSE(item.ImportDirect(nullptr, L"a.mm", L""));
    // Every importer runs init, one piece of work and cleanup. Cleanup also follows an import that
    // answered false, as number 3 shows.
    EXPECT_EQ(Log().calls, (std::vector<std::string>{"1 init", "1 discovery", "1 cleanup", "2 init", "2 import",
                                                     "2 cleanup", "3 init", "3 import", "3 cleanup"}));
    EXPECT_EQ(Log().alive, 0);
}

TEST_F(ForeignItemTest, AFailingInitAnswersFalseWithoutReadingTheFile)
{
    Log().initFails = true;
    EXPECT_FALSE(item.Discovery(L"a.mm"));
    EXPECT_FALSE(item.ImportDirect(nullptr, L"a.mm", L""));
    // After a failed init neither the work nor cleanup is called, but the importer is still
    // destroyed, so the count of living ones returns to 0.
    EXPECT_EQ(Log().calls, (std::vector<std::string>{"1 init", "2 init"}));
    EXPECT_EQ(Log().alive, 0);
}

TEST_F(ForeignItemTest, ExportsNothingHasNoSetupAndTakesItsIdInAnyCase)
{
    wchar_t options[1024] = L"";
    EXPECT_FALSE(item.ExportDirect(nullptr, L"a.mm", L""));
    EXPECT_FALSE(item.Setup(1, L"a.mm", nullptr, options));
    EXPECT_FALSE(item.Import(L"a", L"b", L""));
    // The refused calls do not even create an importer.
    EXPECT_TRUE(Log().calls.empty());
    struct Case {
        const wchar_t* id;
        bool accepted;
    };
    // Letter case is ignored but the whole id must match, so a trailing blank or an extra letter
    // is refused. Null is answered with false.
    for (const Case& c : {Case{L"FREEMIND", true}, Case{L"freemind", true}, Case{L"FreeMind", true},
                          Case{L"FREEMIND ", false}, Case{L"FREEMINDS", false}, Case{L"", false}, Case{nullptr, false}})
        EXPECT_EQ(item.IsFilter(c.id), c.accepted) << (c.id != nullptr ? std::wstring(c.id) : L"null");

    FakeHostTable host;
    tagKWZFILTERINFO info{};
    info.size = KWZFILTERINFO_SIZE;
    item.GetInfo(&info);
    EXPECT_STREQ(info.name, L"FREEMIND");
    EXPECT_EQ(info.flags, 5u);
}

}  // namespace
