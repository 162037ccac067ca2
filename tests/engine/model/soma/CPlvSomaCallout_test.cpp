/*
 * Exercises a callout's references: the topic it shows, the topic it connects to, and the item on
 * that topic. References are stored as UUIDs and an item id and are turned into pointers by lookup
 * in the topic map, so a callout outside a map resolves nothing. The tests set them through stored
 * forms, parameter sets and direct setters, then check both the stored values and what they
 * resolve to. The fixture supplies a map in which those lookups can succeed.
 */
#include "engine/model/soma/CPlvSomaCallout.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/model/soma/CPlvSomaBoundary.h"
#include "engine/model/soma/CPlvSomaRelationship.h"
#include "foundation/KwzCharClass.h"
#include "params/sets/CKwzParameterSet.h"
#include "tests/engine/model/support/ItemStoredForms.h"
#include "tests/engine/model/support/PresentDoubles.h"
#include "tests/engine/model/support/TopicMapFixture.h"

namespace {

// A topic A with a relationship (item id 7) and a boundary, and a callout topic C.
class CalloutTest : public ::testing::Test, public TopicMap {
protected:
    CalloutTest()
    {
        a = Add(head, 2, "A");
        c = Add(head, 1, "C", PLVNEURON_KIND_CALLOUT);
        relationship = new CPlvSomaRelationship;
        // Id 7 is what the property tests pass as the connected item. It must stay in step with
        // them, or the lookup finds nothing.
        relationship->_SetItemID(7);
        nerve._InsertSubSoma(Ctx(), a, nullptr, relationship);
        nerve._InsertSubSoma(Ctx(), a, nullptr, new CPlvSomaBoundary);
        callout = new CPlvSomaCallout;
        // A constructor cannot hold gtest's fatal assertions, so a failure here is reported but
        // the setup carries on.
        EXPECT_TRUE(callout->_InitCtrl(Ctx(), nullptr));
        nerve._InsertSubSoma(Ctx(), a, nullptr, callout);
    }
    static CKwzParameterSet NewSet() { return CKwzParameterSet(KwzCreateParameterSet(0), false); }

    TestDesigner designer;
    ScopedPresentEngine present{&designer};
    CPlvNeuron* a = nullptr;
    CPlvNeuron* c = nullptr;
    CPlvSomaRelationship* relationship = nullptr;
    CPlvSomaCallout* callout = nullptr;
};

// The type name Topic is not recognised, so the type reads as none while the id 15 and the UUID
// are kept. Saving then leaves the type attribute out, and a second reading must give the same
// state, so a load and save cycle turns the callout into nothing new.
TEST(CPlvSomaCallout, WithoutAKnownTypeItConnectsToNothingAndStaysSo)
{
    CPlvSomaCallout read;
    LoadItemXml(
        "<m:root><m:somaCallout m:uuid=\"{00000001-0002-0003-0405-060708090A0B}\">"
        "<m:calloutConnect m:id=\"15\" m:type=\"Topic\"/></m:somaCallout></m:root>",
        read);
    EXPECT_EQ(read._GetConnectType(), PLVCALLOUT_CONNECT_NONE);
    EXPECT_EQ(read._GetConnectSomaInstID(), 15u);
    EXPECT_EQ(read._GetCalloutUUID().Data1, 1u);
    const std::string written = SavedItemXml(read);
    EXPECT_EQ(written.find("m:type"), std::string::npos);
    CPlvSomaCallout again;
    LoadItemXml(written, again);
    EXPECT_EQ(again._GetConnectType(), PLVCALLOUT_CONNECT_NONE);
    EXPECT_EQ(again._GetConnectSomaInstID(), 15u);
}

TEST(CPlvSomaCallout, BothStoredFormsKeepTheReferences)
{
    for (StoredForm form : {StoredForm::Binary, StoredForm::Xml}) {
        SCOPED_TRACE(form == StoredForm::Binary ? "binary" : "xml");
        CPlvSomaCallout written;
        // The two UUIDs differ in every field that is set, so mixing up the callout's topic with
        // the connected one would fail the comparison.
        written._SetCalloutUUID(_GUID{1, 2, 3, {4}});
        written._SetConnectNeuronUUID(_GUID{5, 6, 7, {8}});
        // The top bit is set on purpose: an id that passed through a signed or narrower number on
        // the way could come back changed.
        written._SetConnectSomaInstID(0x80001234u);
        written._SetConnectType(PLVCALLOUT_CONNECT_RELATIONSHIP);
        CPlvSomaCallout read;
        RoundTrip(form, written, read);
        EXPECT_TRUE(PlvIsEqualGUID(read._GetCalloutUUID(), written._GetCalloutUUID()));
        EXPECT_TRUE(PlvIsEqualGUID(read._GetConnectNeuronUUID(), written._GetConnectNeuronUUID()));
        EXPECT_EQ(read._GetConnectSomaInstID(), 0x80001234u);
        EXPECT_EQ(read._GetConnectTypeWord(), 1u);
    }
}

// The set names the item by id alone, and the connect type follows as a relationship. The callout
// is then visible from both ends: it resolves to the relationship, and the relationship counts it.
TEST_F(CalloutTest, SetConnectsToARelationshipAndAZeroIdLeavesItUnresolvable)
{
    CKwzParameterSet set = NewSet();
    set.SetGUID(PLVCALLOUT_ITEM_NEURON, c->_GetInstUUID());
    set.SetGUID(PLVCALLOUT_ITEM_CONNECT_NEURON, a->_GetInstUUID());
    set.SetInt(PLVCALLOUT_ITEM_CONNECT_SOMA, 9, 7);
    EXPECT_TRUE(callout->_SetProperty(set));
    EXPECT_EQ(callout->_GetConnectType(), PLVCALLOUT_CONNECT_RELATIONSHIP);
    EXPECT_EQ(callout->_GetConnectSomaInstID(), 7u);
    EXPECT_EQ(callout->_GetCalloutNeuron(), c);
    EXPECT_EQ(callout->_GetConnectNeuron(&nerve), a);
    EXPECT_EQ(callout->_GetConnectSoma(&nerve), relationship);
    EXPECT_EQ(relationship->GetCalloutCount(), 1);

    // An id of 0 is stored like any other and the type stays a relationship, so type alone does
    // not prove that a connection exists. Callers need the result of resolving it.
    CKwzParameterSet zero = NewSet();
    zero.SetInt(PLVCALLOUT_ITEM_CONNECT_SOMA, 9, 0);
    EXPECT_TRUE(callout->_SetProperty(zero));
    EXPECT_EQ(callout->_GetConnectType(), PLVCALLOUT_CONNECT_RELATIONSHIP);
    EXPECT_EQ(callout->_GetConnectSomaInstID(), 0u);
    EXPECT_FALSE(callout->_ResolveConnect(&nerve));
    EXPECT_EQ(callout->_GetConnectSoma(&nerve), nullptr);

    // An item id that names no relationship resolves nothing.
    callout->_SetConnectSomaInstID(15);
    EXPECT_FALSE(callout->_ResolveConnect(&nerve));

    // An empty UUID in the set detaches the callout from its topic, and the call still reports
    // success.
    CKwzParameterSet cleared = NewSet();
    cleared.SetGUID(PLVCALLOUT_ITEM_NEURON, _GUID{});
    EXPECT_TRUE(callout->_SetProperty(cleared));
    EXPECT_EQ(callout->_GetCalloutNeuron(), nullptr);
}

// The connected topic and item count only once the callout has a topic of its own. Here they are
// dropped without an error: the call returns true but the id stays 0. Reading the properties back
// still writes the topic entry, and leaves out the connected topic.
TEST_F(CalloutTest, ConnectedItemsAreIgnoredWhileTheCalloutHasNoTopic)
{
    CPlvSomaCallout loose;
    CKwzParameterSet set = NewSet();
    set.SetGUID(PLVCALLOUT_ITEM_CONNECT_NEURON, a->_GetInstUUID());
    set.SetInt(PLVCALLOUT_ITEM_CONNECT_SOMA, 9, 7);
    EXPECT_TRUE(loose._SetProperty(set));
    EXPECT_EQ(loose._GetConnectSomaInstID(), 0u);
    CKwzParameterSet out = NewSet();
    EXPECT_TRUE(loose._GetProperty(out));
    EXPECT_TRUE(out.ItemExist(PLVCALLOUT_ITEM_NEURON));
    EXPECT_FALSE(out.ItemExist(PLVCALLOUT_ITEM_CONNECT_NEURON));
}

TEST_F(CalloutTest, CopyKeepsTheReferencesAndLooksThemUpAgain)
{
    callout->_SetCalloutUUID(c->_GetInstUUID());
    callout->_SetConnectNeuronUUID(a->_GetInstUUID());
    // Resolves the topic before cloning, so a looked-up pointer wrongly carried into the copy
    // would show in the checks below.
    ASSERT_EQ(callout->_GetCalloutNeuron(), c);
    callout->_SetUnmatched(2);
    std::unique_ptr<CPlvSomaComponent> copy(static_cast<CPlvSomaComponent*>(callout->_Clone(Ctx())));
    auto* cloned = static_cast<CPlvSomaCallout*>(copy.get());
    EXPECT_EQ(cloned->_GetUnmatched(), 0);
    // The copy is not in a map yet, so its UUID finds no topic. The same call succeeds after the
    // insertion.
    EXPECT_EQ(cloned->_GetCalloutNeuron(), nullptr);
    // Ownership leaves the `unique_ptr` here, and `cloned` remains usable as a plain pointer to
    // the inserted item.
    nerve._InsertSubSoma(Ctx(), head, nullptr, copy.release());
    EXPECT_EQ(cloned->_GetCalloutNeuron(), c);
    EXPECT_EQ(cloned->_GetConnectNeuron(&nerve), a);
    // Called on the topic, this also puts the unmatched count of the callout lying on it, 2 until
    // now, back to 0.
    a->_ResetLinkStates();
    EXPECT_EQ(callout->_GetUnmatched(), 0);
}

}  // namespace
