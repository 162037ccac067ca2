// Maps whose topics nest as deep as a saved map can be opened again, and deeper: the save
// refuses a deeper map before it writes anything, and a book saved that deep by an earlier
// build is refused with the reason, not as a damaged file.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/model/nerve/CPlvRootNerve.h"
#include "engine/model/nerve/PlvTopicDepth.h"
#include "engine/model/neuron/CPlvNeuron.h"
#include "engine/shell/PlvLoadString.h"
#include "tests/engine/files/support/DocumentWorld.h"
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

TEST(TopicDepthFiles, AMapPastTheLimitIsRefusedBeforeTheFileIsTouched)
{
    DocumentWorld world;
    const std::wstring path = world.Path("deep.qdm");
    CPlvBook* book = world.NewBook(1);
    ASSERT_NO_FATAL_FAILURE(DepthChainTo(book->_GetSheet(0), PLV_MAX_TOPIC_LEVEL));
    ASSERT_TRUE(world.Save(book, path));
    CPlvBook* again = world.NewBook(0);
    ASSERT_TRUE(world.Load(again, path)) << "a map as deep as the limit opens again";
    EXPECT_EQ(again->_GetSheet(0)->_GetRootNerve()->_GetTree()._GetNeuronCount(), size_t{PLV_MAX_TOPIC_LEVEL} + 1);

    const std::string kept = PlvReadText(std::filesystem::path(world.folder.dir) / "deep.qdm");
    ASSERT_NO_FATAL_FAILURE(DepthChainTo(book->_GetSheet(0), PLV_MAX_TOPIC_LEVEL + 1));
    PlvSetErrorMesgID("", "");
    EXPECT_FALSE(world.Save(book, path));
    EXPECT_EQ(PlvLastErrorMesgID().key, PLV_TOPIC_TOO_DEEP_KEY);
    EXPECT_TRUE(PlvReadText(std::filesystem::path(world.folder.dir) / "deep.qdm") == kept)
        << "the file keeps the map it held";
    EXPECT_TRUE(world.TempFiles().empty());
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
        EXPECT_FALSE(world.Load(book, (PlvSourceTree() / "fuzz/files_package/corpus" / name).wstring()));
        EXPECT_EQ(PlvLastErrorMesgID().key, PLV_TOPIC_TOO_DEEP_KEY);
    }
}

}  // namespace
