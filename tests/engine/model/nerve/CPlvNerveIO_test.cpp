// The stored forms of a map's container and topic tree: record 72 and "m:idea", the
// branch records 73/74 and nested "m:topicBranch" elements, round trips of wide, deep
// and multi-rooted maps, and the failures of cut or inconsistent input.
#include "engine/model/nerve/CPlvNerve.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "engine/model/neuron/CPlvNeuron.h"
#include "foundation/KwzPlatform.h"
#include "storage/archive/CKwzDataBlock.h"
#include "storage/stream/CKwzMemFile.h"
#include "storage/stream/KwzThrowMode.h"
#include "tests/engine/model/support/TopicMapFixture.h"
#include "tests/storage/support/RecordBlockBytes.h"
#include "tests/support/XmlTestDoc.h"

namespace {

using Bytes = std::vector<uint8_t>;
using Position = CPlvNeuronTreeT::iterator;

// Sets the throw mode for one scope.
class ThrowMode {
public:
    // Switching the mode returns the one before, which the destructor puts back. Scopes can
    // therefore nest, and the mode is restored even when a load throws through them.
    explicit ThrowMode(bool on) : m_previous(KwzSetThrowMode(on)) {}
    ~ThrowMode() { KwzSetThrowMode(m_previous); }

private:
    bool m_previous;
};

// One record as the layout tests compare it: its tag, how deep it is nested and, for a branch
// record, the count it announces.
struct RecordSeen {
    uint32_t tag;
    uint32_t level;
    uint32_t count;  // the count of a record 73
    bool operator==(const RecordSeen&) const = default;
};

// Flattens a block into its records in stored order. ReadRecord(0) takes whatever record comes
// next and answers 0 at the end, which closes the loop. The count stays 0 for records other than
// 73.
std::vector<RecordSeen> Records(const Bytes& bytes)
{
    BlockReader reader(bytes);
    std::vector<RecordSeen> seen;
    for (uint32_t tag; (tag = (*reader).ReadRecord(0)) != 0;) {
        uint32_t count = 0;
        if (tag == PLVNERVE_RECORD_BRANCH)
            *reader >> count;
        // Below the item headers the records are the item kinds' own.
        if ((*reader).GetRecordLevel() < 3)
            seen.push_back({tag, (*reader).GetRecordLevel(), count});
        (*reader).EndRecord();
    }
    return seen;
}

// Widens the name character by character, so it suits plain ASCII names only.
void Name(CPlvNeuron* topic, const std::string& name)
{
    static_cast<CPlvCtrl*>(topic)->SetName(std::wstring(name.begin(), name.end()).c_str());
}

// The tree in pre-order, each topic as its name and child count: "H/2 A/0 B/0".
std::string Signature(CPlvNerve& nerve)
{
    CPlvNeuronTreeT& tree = nerve._GetTree();
    std::string out;
    // The first step skips the tree's root node, which holds no topic of the map.
    for (auto it = ++tree.pre_order_begin(); it != tree.pre_order_end(); ++it) {
        const wchar_t* name = static_cast<CPlvCtrl*>(*it)->GetName();
        // A topic without a name shows as a question mark. The tests rely on this to tell loaded
        // topics without names from the named ones that were there before.
        out += (out.empty() ? "" : " ") + (name ? std::string(name, name + std::wcslen(name)) : std::string("?"));
        out += "/" + std::to_string(it.node()->size());
    }
    return out;
}

// A source map built from named topics, and a fresh target map to load into.
class BranchIOTest : public ::testing::Test {
protected:
    BranchIOTest() { Name(source.head, "H"); }

    // Sets the control name on top of the title that the fixture's Add gives the topic, because
    // Signature reads the control name.
    CPlvNeuron* Add(CPlvNeuron* base, int position, const std::string& name)
    {
        CPlvNeuron* topic = source.Add(base, position, name);
        Name(topic, name);
        return topic;
    }
    // H with A (A1, A2(A21)) and B.
    void BuildSmall()
    {
        CPlvNeuron* a = Add(source.head, 2, "A");
        Add(source.head, 2, "B");
        Add(a, 2, "A1");
        // The inner call returns A2, which becomes the parent of A21.
        Add(Add(a, 2, "A2"), 2, "A21");
    }
    void BuildWide(int count)
    {
        for (int i = 0; i < count; ++i)
            Add(source.head, 2, "W" + std::to_string(i));
    }
    void BuildDeep(int depth)
    {
        CPlvNeuron* base = source.head;
        // Each new topic is the parent of the next, so the tree becomes a single chain below the
        // central topic.
        for (int i = 0; i < depth; ++i)
            base = Add(base, 2, "D" + std::to_string(i));
    }

    Bytes SaveBinary()
    {
        // A null position with level 0 saves the whole tree, and only this form ends with the
        // closing record.
        return WrittenBlock(
            [&](CKwzDataBlock& block) { EXPECT_TRUE(source.nerve._SaveTopicBranch(block, Position(), 0)); });
    }
    bool LoadBinary(const Bytes& bytes, bool& end)
    {
        BlockReader reader(bytes);
        // Loading starts at the beginning of the target's tree, where its central topic stands.
        // end reports whether the closing record was reached.
        Position position = target.TheTree().begin();
        return target.nerve._LoadTopicBranch(*reader, nullptr, end, position);
    }
    bool LoadXml(XmlTestDoc& doc, uint32_t& counter)
    {
        Position position = target.TheTree().begin();
        return target.nerve._LoadTopicBranchPLVX(doc.block, nullptr, counter, position);
    }
    // Writes the source into a new document and reads that document back.
    void RoundTripXml()
    {
        XmlTestDoc doc;
        ASSERT_TRUE(source.nerve._SaveTopicBranchPLVX(doc.block, Position(), 0));
        // The block that wrote the document now reads it, so no text is parsed in between.
        doc.block.SetAccessMode(1);
        uint32_t counter = 0;
        ASSERT_TRUE(LoadXml(doc, counter));
        // The counter goes up by one for each topic read, so it must match the number of topics in
        // the source.
        EXPECT_EQ(counter, source.TheTree()._GetNeuronCount());
    }

    TopicMap source;
    TopicMap target;
};

// ---- Container header -------------------------------------------------------------------------

TEST_F(BranchIOTest, HeaderRecordCarriesTheGuid)
{
    const _GUID guid = source.nerve._GetInstUUID();
    const Bytes bytes = WrittenBlock([&](CKwzDataBlock& block) { EXPECT_TRUE(source.nerve._Serialize(block)); });
    ASSERT_EQ(Records(bytes), (std::vector<RecordSeen>{{PLVNERVE_RECORD_HEADER, 0, 0}}));
    BlockReader reader(bytes);
    EXPECT_TRUE(target.nerve._Serialize(*reader));
    EXPECT_EQ(target.nerve._GetInstUUID(), guid);
}

TEST_F(BranchIOTest, ShortHeaderRecordFailsAndKeepsTheGuid)
{
    const _GUID before = target.nerve._GetInstUUID();
    const Bytes bytes = WrittenBlock([](CKwzDataBlock& block) {
        block.BeginRecord(PLVNERVE_RECORD_HEADER);
        // The body holds 4 bytes where a GUID needs 16. The read has to fail without leaving a
        // half-read GUID in the map.
        block << 7u;
        block.EndRecord();
    });
    BlockReader reader(bytes);
    EXPECT_FALSE(target.nerve._Serialize(*reader));
    EXPECT_EQ(target.nerve._GetInstUUID(), before);
}

TEST_F(BranchIOTest, IdeaElementCarriesTheGuidAndItsAbsenceChangesNothing)
{
    XmlTestDoc doc;
    ASSERT_TRUE(source.nerve._SerializePLVX(doc.block));
    doc.block.SetAccessMode(1);
    ASSERT_TRUE(target.nerve._SerializePLVX(doc.block));
    EXPECT_EQ(target.nerve._GetInstUUID(), source.nerve._GetInstUUID());

    TopicMap other;
    const _GUID before = other.nerve._GetInstUUID();
    // An element without the GUID is not an error: the read succeeds and the map keeps its own.
    XmlTestDoc empty("<m:root><m:idea/></m:root>");
    EXPECT_TRUE(other.nerve._SerializePLVX(empty.block));
    EXPECT_EQ(other.nerve._GetInstUUID(), before);
}

// ---- Binary branches ------------------------------------------------------------------------------

// The records of one named topic with its title: the header, the property record, the
// topic's fields and the title's header, each level deeper as nested.
std::vector<RecordSeen> TopicRecords()
{
    return {{74, 0, 0}, {137, 1, 0}, {75, 2, 0}, {76, 2, 0}};
}

// The records of a branch: its count, then each entry (a topic, or a nested branch).
std::vector<RecordSeen> Branch(uint32_t count, const std::vector<std::vector<RecordSeen>>& entries)
{
    // Nested branches are added at level 0 like their parent, because branch and topic records do
    // not nest in each other. The shape of the tree lies only in the counts and the order of the
    // records.
    std::vector<RecordSeen> records{{73, 0, count}};
    for (const auto& entry : entries)
        records.insert(records.end(), entry.begin(), entry.end());
    return records;
}

TEST_F(BranchIOTest, RecordLayoutOfBranches)
{
    const std::vector<RecordSeen> end{{73, 0, PLVNERVE_BRANCH_END}};
    const auto topic = TopicRecords();
    // The central topic alone gives a branch of one topic and then the closing record, which is a
    // record 73 with a reserved count.
    EXPECT_EQ(Records(SaveBinary()), Branch(1, {topic, end}));

    BuildSmall();
    // H (A (A1, A2 (A21)), B)
    const auto a2 = Branch(1, {topic});
    // The count is the number of topics, not of entries: A announces 2 for A1 and A2, though A2's
    // own branch follows as a third entry.
    const auto a = Branch(2, {topic, topic, a2});
    EXPECT_EQ(Records(SaveBinary()), Branch(1, {topic, Branch(2, {topic, a, topic}), end}));
}

TEST_F(BranchIOTest, TreeWithoutTopicsWritesOnlyTheClosingRecord)
{
    source.TheTree()._Destroy(source.Ctx());
    EXPECT_EQ(Records(SaveBinary()), (std::vector<RecordSeen>{{73, 0, PLVNERVE_BRANCH_END}}));

    bool end = false;
    // The target has a central topic of its own. A form with only the closing record loads
    // successfully and leaves that topic in place.
    CPlvNeuron* head = target.head;
    EXPECT_TRUE(LoadBinary(SaveBinary(), end));
    EXPECT_TRUE(end);
    EXPECT_EQ(target.nerve._GetHeadNeuron(), head);
}

TEST_F(BranchIOTest, NestedSaveWritesOnlyTheChildrenOfThePosition)
{
    BuildSmall();
    CPlvNeuronTreeT& tree = source.TheTree();
    // An iterator is a parent node and a child index. The tree's first child is H's node, so index
    // 0 in it is A.
    const Position a(tree.child_at(0), 0);
    const Bytes bytes =
        WrittenBlock([&](CKwzDataBlock& block) { EXPECT_TRUE(source.nerve._SaveTopicBranch(block, a, 1)); });
    const auto topic = TopicRecords();
    // At level 1 no closing record follows, and A itself is not written: the output starts with
    // the count of its two children.
    EXPECT_EQ(Records(bytes), Branch(2, {topic, topic, Branch(1, {topic})}));
}

// Runs both round trips over five shapes of map, chosen by number. The wide and the deep shape put
// the load on the length of one branch and on the depth of nesting.
class BranchRoundTrip : public BranchIOTest, public ::testing::WithParamInterface<int> {
public:
    void Build()
    {
        switch (GetParam()) {
            case 0: break;
            case 1: BuildSmall(); break;
            case 2: BuildWide(2000); break;
            case 3: BuildDeep(3000); break;
            default: {
                // Two top-level topics, each with a branch.
                Add(source.head, 2, "A");
                CPlvNeuron* second = Add(source.head, 3, "S");
                Add(second, 2, "S1");
                Add(second, 2, "S2");
                break;
            }
        }
    }
};

TEST_P(BranchRoundTrip, BinaryFormRebuildsTheSameTree)
{
    Build();
    bool end = false;
    ASSERT_TRUE(LoadBinary(SaveBinary(), end));
    EXPECT_TRUE(end);
    EXPECT_EQ(Signature(target.nerve), Signature(source.nerve));
    // Every loaded topic belongs to the target and knows its parent topic.
    for (auto it = ++target.TheTree().pre_order_begin(); it != target.TheTree().pre_order_end(); ++it) {
        EXPECT_EQ((*it)->_GetParentNerve(), &target.nerve);
        // The topic's own idea of its parent is compared with the tree's. For a top-level topic
        // the parent node is the root, so the root's content is the expected value.
        const auto* parent = it.node()->parent();
        EXPECT_EQ((*it)->_GetParentNeuron(), *parent->get());
    }
}

TEST_P(BranchRoundTrip, XmlFormRebuildsTheSameTree)
{
    Build();
    // An ASSERT inside the helper only leaves the helper, so its failure has to be caught here
    // before the trees are compared.
    ASSERT_NO_FATAL_FAILURE(RoundTripXml());
    EXPECT_EQ(Signature(target.nerve), Signature(source.nerve));
}

std::string ShapeName(const ::testing::TestParamInfo<int>& info)
{
    // The parameter itself is the index into this list, so a new shape needs a name at the same
    // position.
    static const char* const names[] = {"CentralOnly", "Small", "Wide", "Deep", "TwoTopLevel"};
    return names[info.param];
}

INSTANTIATE_TEST_SUITE_P(Shapes, BranchRoundTrip, ::testing::Values(0, 1, 2, 3, 4), ShapeName);

TEST_F(BranchIOTest, LoadingReplacesTheCentralTopicAndMarksNumberingStale)
{
    BuildSmall();
    // Settling clears the stale mark first, so the mark found after the load must come from the
    // load.
    target.Settle();
    ASSERT_EQ(target.nerve._GetUpdateFlags() & PLVNERVE_UPDATE_NEURONINFO, 0);
    CPlvNeuron* oldHead = target.head;

    bool end = false;
    ASSERT_TRUE(LoadBinary(SaveBinary(), end));
    CPlvNeuron* head = target.nerve._GetHeadNeuron();
    EXPECT_NE(head, oldHead);
    // The loaded central topic took the place of the old one. Had it been added beside it, the
    // tree would have two top-level topics.
    EXPECT_EQ(target.TheTree().size(), 1u);
    // The topic chain must not keep the destroyed central topic.
    EXPECT_NE(target.nerve._GetUpdateFlags() & PLVNERVE_UPDATE_NEURONINFO, 0);
    // Rebuilding the numbering links the topics anew. The chain has to visit them in the same
    // order as a pre-order walk of the tree.
    target.nerve._UpdateNeuronInfo();
    std::vector<CPlvNeuron*> chain;
    for (CPlvNeuron* topic = head; topic != nullptr; topic = topic->_GetNext())
        chain.push_back(topic);
    std::vector<CPlvNeuron*> preOrder(++target.TheTree().pre_order_begin(), target.TheTree().pre_order_end());
    EXPECT_EQ(chain, preOrder);
}

TEST_F(BranchIOTest, CutBinaryFormAlwaysFails)
{
    BuildSmall();
    const Bytes bytes = SaveBinary();
    for (bool throwing : {false, true}) {
        // Tries each shorter length, from no bytes up to all but the last. Cuts that fall between
        // two records must fail as well, because the closing record is then missing.
        for (size_t size = 0; size < bytes.size(); ++size) {
            TopicMap into;
            ThrowMode mode(throwing);
            BlockReader reader(Bytes(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(size)));
            Position position = into.TheTree().begin();
            bool end = false;
            bool loaded = false;
            bool thrown = false;
            try {
                loaded = into.nerve._LoadTopicBranch(*reader, nullptr, end, position);
            } catch (uint32_t) {
                thrown = true;
            }
            // Each cut throws in the throw mode and returns false otherwise. On a throw, loaded
            // and end keep their starting values, so the two checks below hold in both modes.
            EXPECT_EQ(thrown, throwing) << size;
            EXPECT_FALSE(loaded) << size;
            EXPECT_FALSE(end) << size;
        }
    }
}

TEST_F(BranchIOTest, BinaryBranchesThatDoNotAddUpFail)
{
    auto topic = [&](CKwzDataBlock& block) {
        block.BeginRecord(PLVNERVE_RECORD_TOPIC);
        // Writes only the header pass of a topic, which is enough for the branch reader to take it
        // as one.
        source.head->_Archive(block, true);
        block.EndRecord();
    };
    auto count = [](CKwzDataBlock& block, uint32_t n) {
        block.BeginRecord(PLVNERVE_RECORD_BRANCH);
        block << n;
        block.EndRecord();
    };
    struct Case {
        const char* what;
        Bytes bytes;
    };
    // Each case breaks the agreement between counts and records in another way. The second one
    // must also fail promptly instead of working through the announced count.
    const Case cases[] = {
        // The tree is closed while the top-level branch still announces a topic.
        {"closed early", WrittenBlock([&](CKwzDataBlock& b) {
             count(b, 2);
             topic(b);
             count(b, PLVNERVE_BRANCH_END);
         })},
        // A count of four billion with one topic present.
        {"huge count", WrittenBlock([&](CKwzDataBlock& b) {
             count(b, 0xFFFFFFF0u);
             topic(b);
             count(b, PLVNERVE_BRANCH_END);
         })},
        // A record 73 whose body cannot hold a count.
        {"short count", WrittenBlock([](CKwzDataBlock& b) {
             b.BeginRecord(PLVNERVE_RECORD_BRANCH);
             b.EndRecord();
         })},
        // A topic where a count belongs.
        {"wrong record", WrittenBlock([&](CKwzDataBlock& b) { topic(b); })},
    };
    for (const Case& c : cases) {
        TopicMap into;
        bool end = false;
        BlockReader reader(c.bytes);
        Position position = into.TheTree().begin();
        EXPECT_FALSE(into.nerve._LoadTopicBranch(*reader, nullptr, end, position)) << c.what;
    }
}

TEST_F(BranchIOTest, TopicThatFailsToReadIsNotInserted)
{
    Bytes bytes = SaveBinary();
    // The header pass of the topic holds its archive id right after the record header
    // of record 74, which follows the 8 bytes of the first record 73.
    bytes[12] ^= 0xFF;
    ThrowMode mode(true);
    bool end = false;
    // The old central topic must stay until a topic has been read whole, so a failure in the first
    // topic leaves the map as it was.
    CPlvNeuron* head = target.head;
    EXPECT_THROW(LoadBinary(bytes, end), uint32_t);
    EXPECT_EQ(target.nerve._GetHeadNeuron(), head);
    EXPECT_EQ(target.TheTree()._GetNeuronCount(), 1u);
}

// ---- XML branches -----------------------------------------------------------------------------------

TEST_F(BranchIOTest, XmlNestsBranchesAsTheLastChildOfTheirTopic)
{
    Name(source.head, "");
    // These topics go in through the fixture directly and get titles but no control names, so they
    // show as question marks after loading.
    source.Add(source.head, 2, "1");
    source.Add(source.Add(source.head, 2, "2"), 2, "21");
    source.Add(source.head, 2, "3");

    XmlTestDoc doc;
    ASSERT_TRUE(source.nerve._SaveTopicBranchPLVX(doc.block, Position(), 0));
    // The frame alone: each branch with its count, each topic without its content.
    std::string frame;
    const std::string out = doc.Out();
    for (std::size_t at = out.find('<'); at != std::string::npos; at = out.find('<', at + 1)) {
        // A tag name ends at a space or at the closing bracket, whichever comes first. For
        // branches, the text from there to the bracket is kept, which holds the count attribute.
        const std::size_t end = out.find_first_of(" >", at + 1);
        const std::string name = out.substr(at + 1, end - at - 1);
        if (name == "m:topic" || name == "/m:topic" || name == "/m:topicBranch")
            frame += "<" + name + ">";
        else if (name == "m:topicBranch")
            frame += "<m:topicBranch" + out.substr(end, out.find('>', end) - end) + ">";
    }
    EXPECT_EQ(frame,
              "<m:topicBranch m:count=\"1\"><m:topic><m:topicBranch m:count=\"3\"><m:topic></m:topic><m:topic>"
              "<m:topicBranch m:count=\"1\"><m:topic></m:topic></m:topicBranch></m:topic><m:topic></m:topic>"
              "</m:topicBranch></m:topic></m:topicBranch>");

    // Parses the written text anew, so the escaping and layout of the output are tested along with
    // its structure.
    XmlTestDoc parsed(doc.Out().c_str());
    uint32_t counter = 5;
    ASSERT_TRUE(LoadXml(parsed, counter));
    // Five topics are added to the 5 passed in: the load counts on from the caller's value and
    // does not reset it.
    EXPECT_EQ(counter, 10u);
    EXPECT_EQ(Signature(target.nerve), "?/3 ?/0 ?/1 ?/0 ?/0");
}

// The read drops each topic's elements once its whole branch is read, so the document
// shrinks as the map grows: only the last topic of each branch is left.
TEST_F(BranchIOTest, XmlReadDropsTheElementsOfEachTopicRead)
{
    XmlTestDoc doc(
        "<m:root><m:topicBranch m:count=\"1\"><m:topic><m:topicBranch m:count=\"3\"><m:topic/><m:topic>"
        "<m:topicBranch m:count=\"2\"><m:topic/><m:topic/></m:topicBranch></m:topic><m:topic/></m:topicBranch>"
        "</m:topic></m:topicBranch></m:root>");
    uint32_t counter = 0;
    ASSERT_TRUE(LoadXml(doc, counter));
    // One central topic, three below it and two below the second of these make 6. Dropping
    // elements during the read must not cause any to be missed.
    EXPECT_EQ(counter, 6u);
    EXPECT_EQ(Signature(target.nerve), "?/3 ?/0 ?/2 ?/0 ?/0 ?/0");
    EXPECT_EQ(doc.Out(),
              "<m:root><m:topicBranch m:count=\"1\"><m:topic>"
              "<m:topicBranch m:count=\"3\"><m:topic /></m:topicBranch></m:topic></m:topicBranch></m:root>");
}

TEST_F(BranchIOTest, XmlTreeWithoutTopicsIsAnEmptyBranch)
{
    source.TheTree()._Destroy(source.Ctx());
    XmlTestDoc doc;
    ASSERT_TRUE(source.nerve._SaveTopicBranchPLVX(doc.block, Position(), 0));
    // An empty branch is written without a count attribute. The XML form has no closing record, so
    // this element alone stands for the empty tree.
    EXPECT_EQ(doc.Out(), "<?xml version=\"1.0\" encoding=\"UTF-8\" ?><m:root><m:topicBranch /></m:root>");
}

TEST_F(BranchIOTest, XmlCountsThatDoNotMatchTheTopics)
{
    // shape is the map expected after the load, whether it succeeded or not. Topics read before a
    // failure stay in the map, so a failed load can still have replaced the central topic.
    struct Case {
        const char* xml;
        bool loads;
        std::string shape;
    };
    // In the first case the missing count is taken as 0: the topic inside is ignored and the old
    // central topic H remains. In the second, one of two announced topics is read and kept, and
    // the load then fails.
    const Case cases[] = {
        {"<m:root><m:topicBranch><m:topic/></m:topicBranch></m:root>", true, "H/0"},
        {"<m:root><m:topicBranch m:count=\"2\"><m:topic/></m:topicBranch></m:root>", false, "?/0"},
        {"<m:root><m:topicBranch m:count=\"4294967295\"><m:topic/><m:topic/></m:topicBranch></m:root>", false,
         "?/0 ?/0"},
        {"<m:root><m:topicBranch m:count=\"70000\"><m:topic/></m:topicBranch></m:root>", false, "?/0"},
        // A nested branch announcing more topics than it holds.
        {"<m:root><m:topicBranch m:count=\"1\"><m:topic><m:topicBranch m:count=\"3\"><m:topic/>"
         "</m:topicBranch></m:topic></m:topicBranch></m:root>",
         false, "?/1 ?/0"},
        // Topics of a nested branch are never taken for topics of the outer one.
        {"<m:root><m:topicBranch m:count=\"2\"><m:topic><m:topicBranch m:count=\"1\"><m:topic/>"
         "</m:topicBranch></m:topic></m:topicBranch></m:root>",
         false, "?/1 ?/0"},
    };
    for (bool throwing : {false, true}) {
        for (const Case& c : cases) {
            TopicMap into;
            // The name marks the old central topic, so a shape starting with H means that nothing
            // was replaced.
            Name(into.head, "H");
            XmlTestDoc doc(c.xml);
            ThrowMode mode(throwing);
            uint32_t counter = 0;
            Position position = into.TheTree().begin();
            bool loaded = false;
            bool thrown = false;
            try {
                loaded = into.nerve._LoadTopicBranchPLVX(doc.block, nullptr, counter, position);
            } catch (uint32_t) {
                thrown = true;
            }
            EXPECT_EQ(loaded, c.loads) << c.xml;
            // A throw is expected only for the failing cases in the throw mode. Input that loads
            // must not throw in either mode.
            EXPECT_EQ(thrown, throwing && !c.loads) << c.xml;
            EXPECT_EQ(Signature(into.nerve), c.shape) << c.xml;
            // The read moves the block's parent element down into the branches. It has to be back
            // at the root afterwards, even when the load threw from a nested branch.
            EXPECT_EQ(doc.block._GetParentElement(), static_cast<IKWZXMLElement*>(doc.root)) << c.xml;
        }
    }
}

TEST_F(BranchIOTest, XmlWithoutABranchLoadsNothing)
{
    uint32_t counter = 0;
    Position position = target.TheTree().begin();
    // A topic directly below the root does not count as a branch. The load answers false, and
    // neither the tree nor the counter changes.
    XmlTestDoc none("<m:root><m:topic/></m:root>");
    EXPECT_FALSE(target.nerve._LoadTopicBranchPLVX(none.block, nullptr, counter, position));
    // A block without a parent element has nowhere to look for a branch and must be refused in the
    // same way.
    none.block._SetParentElement(nullptr);
    EXPECT_FALSE(target.nerve._LoadTopicBranchPLVX(none.block, nullptr, counter, position));
    EXPECT_EQ(target.nerve._GetHeadNeuron(), target.head);
    EXPECT_EQ(counter, 0u);
}

TEST_F(BranchIOTest, XmlWideBranchBeyondSixtyFiveThousandTopicsReadsBackWhole)
{
    // Written as text: empty topics keep the document small, the count is what matters.
    std::string xml = "<m:root><m:topicBranch m:count=\"1\"><m:topic><m:topicBranch m:count=\"65540\">";
    for (int i = 0; i < 65540; ++i)
        xml += "<m:topic/>";
    xml += "</m:topicBranch></m:topic></m:topicBranch></m:root>";
    XmlTestDoc doc(xml.c_str());
    uint32_t counter = 0;
    ASSERT_TRUE(LoadXml(doc, counter));
    // The 65540 topics of the wide branch and the central topic above them.
    EXPECT_EQ(counter, 65541u);
    EXPECT_EQ(target.TheTree()._GetNeuronCount(), 65541u);
}

}  // namespace
