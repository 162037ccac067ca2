// The topic tree of the hyperlink editor built from canned topic lists: where each topic
// lands, its name, the sheets' first topics, and the outline model read from it.

#include "frame/popups/RVTopicTree.h"

#include <gtest/gtest.h>

#include <QVariantMap>

#include "frame/popups/RVTopicTreeModel.h"

namespace {

// The tests read one canned tree back in three ways: as nodes, through ancestor lookups and
// through the outline model. Topics are given as variant maps and linked by GUID text alone, while
// the tree hands out plain node numbers that node() turns into records. The text here is the
// fallback passed to fromTopicList, so a topic whose own text is blank can be told from one with a
// real name.
const QString kTreeNoName = QStringLiteral("(none)");

QVariantMap TreeTopic(const char* name, const char* guid, const char* parent = nullptr)
{
    QVariantMap topic{{QStringLiteral("NAME"), QString::fromUtf8(name)},
                      {QStringLiteral("GUID"), QString::fromUtf8(guid)}};
    // A top-level topic has no PARENT key at all, rather than one holding empty text.
    if (parent != nullptr)
        topic.insert(QStringLiteral("PARENT"), QString::fromUtf8(parent));
    return topic;
}

QVariantMap TreeSheet(const char* name, const char* guid, const QVariantList& topics)
{
    return {{QStringLiteral("NAME"), QString::fromUtf8(name)},
            {QStringLiteral("GUID"), QString::fromUtf8(guid)},
            {QStringLiteral("TOPICS"), topics}};
}

// Two sheets: Wood with Alder (and its Bud) and Birch; an empty one; Lake with a topic
// whose parent is not listed.
RVTopicTree TreeOfTwoSheets()
{
    // The blank name " \n" checks that whitespace alone counts as no text, and "nowhere" is a
    // parent GUID that no topic carries. S2 has an empty topic list, so it gives a sheet without a
    // first topic.
    return RVTopicTree::fromTopicList(
        {TreeSheet("Forest", "S1",
                   {TreeTopic("Wood", "W"), TreeTopic("Alder", "A", "W"), TreeTopic(" \n", "B", "W"),
                    TreeTopic("Bud", "U", "A")}),
         TreeSheet("Empty", "S2", {}),
         TreeSheet("Lake", "S3", {TreeTopic("Lake", "L"), TreeTopic("Lost", "X", "nowhere")})},
        kTreeNoName);
}

std::vector<QString> TreeNames(const RVTopicTree& tree, const std::vector<int>& nodes)
{
    std::vector<QString> names;
    // The ints are node numbers of this same tree, so they mean nothing to another one. The order
    // is kept, which lets one comparison check both names and order.
    for (int node : nodes)
        names.push_back(tree.node(node).name);
    return names;
}

TEST(RVTopicTreeTest, TopicsLandUnderTheirParentsInOrder)
{
    const RVTopicTree tree = TreeOfTwoSheets();
    ASSERT_EQ(TreeNames(tree, tree.maps()), (std::vector<QString>{"Forest", "Empty", "Lake"}));
    const RVTopicTree::Node& forest = tree.node(tree.maps()[0]);
    ASSERT_EQ(TreeNames(tree, forest.topics), std::vector<QString>{"Wood"});
    const RVTopicTree::Node& wood = tree.node(forest.topics[0]);
    EXPECT_EQ(wood.mapGuid, "S1");
    EXPECT_EQ(TreeNames(tree, wood.topics), (std::vector<QString>{"Alder", kTreeNoName}))
        << "blank text gets the fallback";
    // find gives an empty optional for an unknown GUID, so it is dereferenced without a check only
    // for GUIDs that are in the canned lists.
    const RVTopicTree::Node& bud = tree.node(*tree.find("U"));
    EXPECT_EQ(bud.parent, "A");
    // Only the topic directly under a sheet carries the sheet's GUID here: Wood has S1, while Bud,
    // two levels below it, has none and is tied to its parent A instead.
    EXPECT_TRUE(bud.mapGuid.isEmpty());
    EXPECT_EQ(bud.row, 0);
    // Rows count among siblings, not over the whole sheet: B is fourth in no sense that matters,
    // but second under Wood, so its row is 1.
    EXPECT_EQ(tree.node(*tree.find("B")).row, 1);
    EXPECT_EQ(TreeNames(tree, tree.centralTopics()), (std::vector<QString>{"Wood", "Lake"})) << "no entry for Empty";
}

TEST(RVTopicTreeTest, AReferenceNeedsATopLevelTopicAboveIt)
{
    const RVTopicTree tree = TreeOfTwoSheets();
    const struct {
        const char* guid;
        const char* topLevel;
    } cases[] = {{"U", "W"}, {"W", "W"}, {"L", "L"}, {"X", nullptr}, {"S1", nullptr}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.guid);
        // For U the way up is Bud, Alder, Wood, and the answer is W; a top-level topic such as L
        // answers itself. X stops at its missing parent, and S1 is a sheet with no topic above it.
        const std::optional<int> top = tree.topLevelAncestor(*tree.find(QString::fromUtf8(c.guid)));
        if (c.topLevel == nullptr) {
            EXPECT_FALSE(top.has_value()) << "cut off from its sheet, or a sheet";
        } else {
            EXPECT_EQ(tree.node(top.value_or(0)).guid, QString::fromUtf8(c.topLevel));
        }
    }
    EXPECT_FALSE(tree.find("nowhere").has_value());
}

TEST(RVTopicTreeTest, TheModelShowsOneSheetOrAllSheetsBeyondTheLast)
{
    const RVTopicTree tree = TreeOfTwoSheets();
    RVTopicTreeModel model;
    EXPECT_EQ(model.rowCount(), 0) << "no tree";
    // The model is given the tree's address. The tree is declared first, so it is destroyed after
    // the model that points to it.
    model.setTree(&tree, 0);
    ASSERT_EQ(model.rowCount(), 1);
    const QModelIndex wood = model.index(0, 0);
    EXPECT_EQ(wood.data().toString(), "Wood");
    EXPECT_FALSE(model.parent(wood).isValid());
    ASSERT_EQ(model.rowCount(wood), 2);
    const QModelIndex alder = model.index(0, 0, wood);
    const QModelIndex bud = model.index(0, 0, alder);
    EXPECT_EQ(bud.data().toString(), "Bud");
    EXPECT_EQ(model.parent(bud), alder);
    EXPECT_EQ(model.parent(alder), wood);
    EXPECT_EQ(model.indexOfNode(*tree.find("U")), bud);
    // Wood has rows 0 and 1 and a single column, so row 2 and column 1 are the first positions
    // outside it.
    EXPECT_FALSE(model.index(2, 0, wood).isValid());
    EXPECT_FALSE(model.index(0, 1, wood).isValid());

    model.setTree(&tree, 1);
    EXPECT_EQ(model.rowCount(), 0) << "the empty sheet";
    // Sheets are numbered 0 to 2, so 3 is the first number past them; the top rows are then the
    // sheets themselves, and their topics move one level down.
    model.setTree(&tree, 3);
    ASSERT_EQ(model.rowCount(), 3) << "beyond the last sheet, the sheets";
    const QModelIndex forest = model.index(0, 0);
    EXPECT_EQ(forest.data().toString(), "Forest");
    EXPECT_EQ(model.parent(model.index(0, 0, forest)), forest);
}

}  // namespace
