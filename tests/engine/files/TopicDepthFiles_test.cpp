// Maps whose topics nest as deep as a saved map can be opened again, and deeper: a save
// measures the part it writes and refuses, before the file is touched, only what the
// reader would refuse; an open takes every map it could save again, books an earlier
// build saved at the deepest level included, and refuses the rest with the reason.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/model/nerve/CPlvRootNerve.h"
#include "engine/model/nerve/PlvTopicDepth.h"
#include "engine/model/neuron/CPlvNeuron.h"
#include "engine/model/soma/CPlvSoma.h"
#include "engine/shell/PlvLoadString.h"
#include "engine/text/list/CPlvList.h"
#include "engine/text/para/CKwzPara.h"
#include "tests/engine/files/support/DocumentWorld.h"
#include "tests/engine/text/support/ParaShapeEnv.h"
#include "tests/support/PlvTempFolder.h"

namespace {

// A chain from the central topic down to the level, made as the reader makes a map: no
// limit asked.
void DepthChainTo(CPlvSheet* sheet, int deepest)
{
    CPlvRootNerve* root = sheet->_GetRootNerve();
    CPlvNeuron* parent = root->_GetHeadNeuron();
    CPlvNeuronTreeT::iterator at = root->_GetTree().begin();
    for (int level = 1; level <= deepest; ++level) {
        CPlvNeuron* topic = root->_CreateNeuron();
        CPlvNeuronTreeT::iterator inserted;
        ASSERT_TRUE(root->_InsertNeuronFromSerialize(root->_GetRootNerveCtx(), at, parent, topic, 2, inserted));
        at = inserted;
        parent = topic;
    }
}

// The sheet's part holding a chain of bare topics down to the level: each topic only its
// element, as no build writes one.
std::string BareChainPart(int deepest)
{
    std::string part = "<Map xmlns:m=\"urn:ploravine:map:1\" m:index=\"1\">";
    for (int level = 0; level <= deepest; ++level)
        part += "<m:topicBranch m:count=\"1\"><m:topic>";
    for (int level = 0; level <= deepest; ++level)
        part += "</m:topic></m:topicBranch>";
    return part + "</Map>";
}

size_t TopicsOf(CPlvBook* book)
{
    return book->_GetSheet(0)->_GetRootNerve()->_GetTree()._GetNeuronCount();
}

// The last topic of the first sheet's chain.
CPlvNeuron* DeepestTopic(CPlvBook* book)
{
    const CPlvNeuronTreeT::node_type* node = book->_GetSheet(0)->_GetRootNerve()->_GetTree()._GetRootNode();
    while (node->size() != 0)
        node = node->child_at(0);
    return *node->get();
}

std::wstring CorpusBook(const char* name)
{
    return (PlvSourceTree() / "fuzz/files_package/corpus" / name).wstring();
}

TEST(TopicDepthFiles, AMapMadeAtTheEditLimitSavesAndOpensAgain)
{
    DocumentWorld world;
    ParaShapeEnv tables;
    CPlvBook* book = world.NewBook(1);
    CPlvRootNerve* map = book->_GetSheet(0)->_GetRootNerve();
    CPlvNeuron* deepest = map->_GetHeadNeuron();
    for (int level = 1; level <= PLV_MAX_TOPIC_LEVEL; ++level) {
        deepest = map->_InsertNewNeuron(deepest, 1, nullptr);
        ASSERT_NE(deepest, nullptr) << level;
    }
    EXPECT_EQ(map->_InsertNewNeuron(deepest, 1, nullptr), nullptr) << "the edit limit holds";
    // The deepest topic holds text in two shapes, which its element nests deeper for.
    CPlvCharShape tall(*GetPlvCharShapeTbl()->_Get(0));
    tall._SetHeight(2400);
    const int32_t tallID = GetPlvCharShapeTbl()->_New(tall);
    CKwzPara* para = deepest->_GetMainSoma()->_GetFirstList(0)->_GetHeadPara();
    ASSERT_TRUE(para->_InsertText(0, -1, L"Deepest topic", false));
    ASSERT_TRUE(para->_SetCharShapeID(0, 7, static_cast<uint32_t>(tallID), true, false));

    const std::wstring path = world.Path("edit-limit.qdm");
    PlvSetErrorMesgID("", "");
    ASSERT_TRUE(world.Save(book, path)) << PlvLastErrorMesgID().key;
    CPlvBook* again = world.NewBook(0);
    ASSERT_TRUE(world.Load(again, path)) << PlvLastErrorMesgID().key;
    EXPECT_EQ(TopicsOf(again), size_t{PLV_MAX_TOPIC_LEVEL} + 1);
    GetPlvCharShapeTbl()->_Dec(tallID);
    book->DeleteSheet(-1);
    again->DeleteSheet(-1);
}

TEST(TopicDepthFiles, ASaveRefusesOnlyWhatAnOpenWouldRefuse)
{
    // Chains made as the reader makes a map, past the edit limit, and a book an earlier
    // build saved as deep as an open takes, whose deepest topic then takes text: the text
    // nests its part a level past the reader's cap.
    const struct {
        const char* name;
        int deepest;
        bool typed;
        bool saves;
    } cases[] = {
        {"a chain at the edit limit", PLV_MAX_TOPIC_LEVEL, false, true},
        {"a chain as deep as an open takes", PLV_MAX_FILE_TOPIC_LEVEL, false, true},
        {"a chain a level deeper", PLV_MAX_FILE_TOPIC_LEVEL + 1, false, false},
        {"text in the deepest topic of a book saved that deep", PLV_MAX_FILE_TOPIC_LEVEL, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        DocumentWorld world;
        const std::wstring path = world.Path("deep.qdm");
        ASSERT_TRUE(world.Save(world.NewBook(1), path));
        const std::string before = PlvReadText(std::filesystem::path(world.folder.dir) / "deep.qdm");
        CPlvBook* book = world.NewBook(c.typed ? 0 : 1);
        if (c.typed) {
            ASSERT_TRUE(world.Load(book, CorpusBook("chain-of-508-levels.qdm")));
            CKwzPara* para = DeepestTopic(book)->_GetMainSoma()->_GetFirstList(0)->_GetHeadPara();
            ASSERT_TRUE(para->_InsertText(0, -1, L"Typed", false));
        } else {
            ASSERT_NO_FATAL_FAILURE(DepthChainTo(book->_GetSheet(0), c.deepest));
        }
        PlvSetErrorMesgID("", "");
        ASSERT_EQ(world.Save(book, path), c.saves);
        if (c.saves) {
            CPlvBook* again = world.NewBook(0);
            ASSERT_TRUE(world.Load(again, path)) << PlvLastErrorMesgID().key;
            EXPECT_EQ(TopicsOf(again), size_t(c.deepest) + 1);
        } else {
            EXPECT_EQ(PlvLastErrorMesgID().key, PLV_TOPIC_TOO_DEEP_KEY);
            EXPECT_TRUE(PlvReadText(std::filesystem::path(world.folder.dir) / "deep.qdm") == before)
                << "the file keeps the map it held";
        }
        EXPECT_TRUE(world.TempFiles().empty());
    }
}

TEST(TopicDepthFiles, BooksAnEarlierBuildSavedAtTheDeepestLevelOpenSaveAndOpenAgain)
{
    // Chains of 508 levels: one as an earlier build wrote it, its part nested as deep as
    // the reader reads, and one of bare topics.
    for (const char* name : {"chain-of-508-levels.qdm", "bare-chain-of-508-levels.qdm"}) {
        SCOPED_TRACE(name);
        DocumentWorld world;
        CPlvBook* book = world.NewBook(0);
        PlvSetErrorMesgID("", "");
        ASSERT_TRUE(world.Load(book, CorpusBook(name)));
        EXPECT_EQ(TopicsOf(book), size_t{PLV_MAX_FILE_TOPIC_LEVEL} + 1);
        const std::wstring path = world.Path("saved-again.qdm");
        ASSERT_TRUE(world.Save(book, path)) << PlvLastErrorMesgID().key;
        CPlvBook* again = world.NewBook(0);
        ASSERT_TRUE(world.Load(again, path)) << PlvLastErrorMesgID().key;
        EXPECT_EQ(TopicsOf(again), size_t{PLV_MAX_FILE_TOPIC_LEVEL} + 1);
    }
}

TEST(TopicDepthFiles, BooksSavedTooDeepAreRefusedForTheirDepth)
{
    // Chains of 509 and 600 levels an earlier build saved: their parts nest deeper than
    // the document reader reads.
    DocumentWorld world;
    for (const char* name : {"chain-of-509-levels.qdm", "chain-of-600-levels.qdm"}) {
        SCOPED_TRACE(name);
        CPlvBook* book = world.NewBook(0);
        PlvSetErrorMesgID("", "");
        EXPECT_FALSE(world.Load(book, CorpusBook(name)));
        EXPECT_EQ(PlvLastErrorMesgID().key, PLV_TOPIC_TOO_DEEP_KEY);
    }
}

TEST(TopicDepthFiles, AnOpenRefusesTopicsDeeperThanItCouldSaveThoughThePartFits)
{
    // Bare topics nest two elements a level: a part holding them a level deeper than an
    // open takes still lies within the reader's cap, but its topics, written as a topic
    // is, would not.
    DocumentWorld world;
    const std::wstring path = world.Path("book.qdm");
    ASSERT_TRUE(world.Save(world.NewBook(1), path));
    const struct {
        const char* name;
        int deepest;
        bool opens;
    } cases[] = {
        {"as deep as an open takes", PLV_MAX_FILE_TOPIC_LEVEL, true},
        {"a level deeper", PLV_MAX_FILE_TOPIC_LEVEL + 1, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::wstring variant = world.Path("bare.qdm");
        ASSERT_TRUE(DocumentWorld::Rewrite(path, variant, {}, {{L"map/maps/map1.xml", BareChainPart(c.deepest)}}));
        CPlvBook* book = world.NewBook(0);
        PlvSetErrorMesgID("", "");
        EXPECT_EQ(world.Load(book, variant), c.opens);
        EXPECT_EQ(PlvLastErrorMesgID().key, c.opens ? "" : PLV_TOPIC_TOO_DEEP_KEY);
    }
}

}  // namespace
