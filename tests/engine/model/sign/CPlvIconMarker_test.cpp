/*
 * Binds icon markers to signs of a sheet's catalogue and checks the sign each one names, the
 * picture it shows and the sign's reference count. A property set carries either a sign GUID or a
 * picture; Attach inserts the marker under a topic and binds it through _InitCtrl, and later
 * changes go through _SetProperty. Cloning copies a sign the target sheet lacks into that sheet's
 * general icon group. Reading a stored marker leaves the counts alone, while binding, cloning and
 * deleting an attached marker change them.
 */
#include "engine/model/sign/CPlvIconMarker.h"

#include <gtest/gtest.h>

#include "engine/book/CPlvSheetContainer.h"
#include "engine/model/nerve/CPlvXMLBlock.h"
#include "engine/shell/PlvLoadString.h"
#include "params/PlvHostIds.h"
#include "params/sets/CKwzParameterSet.h"
#include "tests/engine/model/support/DocumentRun.h"
#include "tests/engine/model/support/ItemStoredForms.h"
#include "tests/engine/model/support/SignedMap.h"
#include "tests/engine/support/SignTestKit.h"

namespace {

// Holds the GUID and no picture, so binding has to find an existing sign and cannot create one.
CKwzParameterSet SignSet(const _GUID& sign)
{
    CKwzParameterSet set(KwzCreateParameterSet(0), false);
    set.SetGUID(PLVICONMARKER_ITEM_SIGN, sign);
    return set;
}

class IconMarkerTest : public ::testing::Test, public SignedMap {
protected:
    // A sign of the group showing a picture of its own.
    _GUID AddSign(CPlvSignGroup* group, uint32_t guid, const char* bytes)
    {
        // The sign takes its type from the group. The number names both the GUID and the picture
        // file, so sign 1 uses "sign1.png" and two signs of a test don't share a file name.
        CKwzParameterSet set = NewSignSet(TestGuid(guid), L"sign", group->_GetType());
        set.SetBinData(PLVSIGN_ITEM_IMAGE, Picture("sign" + std::to_string(guid) + ".png", bytes), &data.manager);
        EXPECT_NE(group->_NewSignItem(set), nullptr);
        return TestGuid(guid);
    }
    CPlvIconMarker* Attach(CPlvNeuron* topic, CKwzParameterSet* set = nullptr)
    {
        auto* marker = new CPlvIconMarker;
        nerve._InsertSubSoma(Ctx(), topic, nullptr, marker);
        // With no set the marker starts without a sign. The check is EXPECT because gtest's ASSERT
        // macros need a function that returns void, and this one returns the marker.
        EXPECT_TRUE(marker->_InitCtrl(Ctx(), set != nullptr ? set->GetInterface() : nullptr));
        return marker;
    }
    void Delete(CPlvIconMarker* marker)
    {
        CPlvNeuron* topic = marker->_GetParentNeuron();
        // Removes exactly one soma, at the marker's current position in its topic. Callers must
        // not use the marker pointer afterwards; they go on with the sign's count.
        topic->_DeleteSomas(Ctx(), topic->_FindSomaComponentPos(marker), 1);
    }
    // The picture the marker's present shape shows.
    uint32_t Shown(CPlvIconMarker* marker)
    {
        // Returns 0 both for a marker without a shape and for a shape without a picture, so a
        // nonzero result proves that a picture is really shown.
        IPresentShape* shape = marker->_GetPresentShape();
        IPresentPicture* picture = shape != nullptr ? shape->GetPicture() : nullptr;
        return picture != nullptr ? picture->GetBinDataID() : 0;
    }

    // These initializers run after the SignedMap base is built, which they need because they reach
    // into its catalogue. The user group starts empty; AddSign fills it.
    CPlvSignGroup* icons = own.signs._GetGeneralIconGroup();
    CPlvSignGroup* user = AddUserGroup(own.signs, 50, PLVSIGN_TYPE_ICON, {});
};

TEST_F(IconMarkerTest, NewMarkerIsASquareWithoutSign)
{
    CPlvIconMarker* marker = Attach(head);
    EXPECT_EQ(marker->_GetRect(0), CKwzRect(0, 0, 1400, 1400));
    EXPECT_EQ(marker->_GetSignGUID(), _GUID{});
    EXPECT_EQ(marker->_GetPresentShapeID(), 0u);
    EXPECT_EQ(marker->GetKindInterface(), static_cast<IPlvIconMarker*>(marker));
}

TEST_F(IconMarkerTest, BindingShowsThePictureAndMovesTheReference)
{
    const _GUID a = AddSign(user, 1, "A");
    const _GUID b = AddSign(user, 2, "B");
    CKwzParameterSet first = SignSet(a);
    CPlvIconMarker* marker = Attach(head, &first);
    EXPECT_EQ(Refs(a), 1u);
    EXPECT_NE(Shown(marker), 0u);
    // The marker's own sign again changes nothing.
    ASSERT_TRUE(marker->_SetProperty(first));
    EXPECT_EQ(Refs(a), 1u);
    CKwzParameterSet second = SignSet(b);
    // Changing the sign moves one reference: the counts of a and b go from 1 and 0 to 0 and 1.
    ASSERT_TRUE(marker->_SetProperty(second));
    EXPECT_EQ(marker->_GetSignGUID(), b);
    EXPECT_EQ(Refs(a), 0u);
    EXPECT_EQ(Refs(b), 1u);
    CKwzParameterSet read(KwzCreateParameterSet(0), false);
    ASSERT_TRUE(marker->_GetProperty(read));
    EXPECT_EQ(read.GetGUID(PLVICONMARKER_ITEM_SIGN), b);
    // The set gave a GUID alone; the keyword read back is the one AddSign stored in the sign.
    EXPECT_STREQ(read.GetString(PLVICONMARKER_ITEM_KEYWORD), L"sign");
    Delete(marker);
    EXPECT_EQ(Refs(b), 0u);
}

// An unknown sign once released the marker's reference before failing, so a sign two
// markers showed was dropped when the other marker went.
TEST_F(IconMarkerTest, FailedBindingKeepsMarkerAndCounts)
{
    const _GUID shared = AddSign(icons, 7, "S");
    CKwzParameterSet set = SignSet(shared);
    CPlvIconMarker* first = Attach(head, &set);
    CPlvIconMarker* second = Attach(Add(head, 2, "A"), &set);
    ASSERT_EQ(Refs(shared), 2u);
    // Kept so that the picture can be compared after the failed call, as well as the GUID.
    const uint32_t shown = Shown(first);

    CKwzParameterSet unknown = SignSet(TestGuid(999));
    EXPECT_FALSE(first->_SetProperty(unknown));
    EXPECT_EQ(first->_GetSignGUID(), shared);
    EXPECT_EQ(Shown(first), shown);
    EXPECT_EQ(Refs(shared), 2u);

    Delete(first);
    EXPECT_EQ(Refs(shared), 1u);
    // The count went from 2 to 1 and not to 0, so the sign has to stay for the second marker.
    EXPECT_NE(own.signs._GetSignItem(shared), nullptr);
    EXPECT_EQ(second->_GetSignGUID(), shared);
}

TEST_F(IconMarkerTest, IdenticalPicturesShareOneGeneralSign)
{
    const uint32_t picture = Picture("star.png", "STAR");
    CKwzParameterSet set(KwzCreateParameterSet(0), false);
    set.SetBinData(PLVICONMARKER_ITEM_IMAGE, picture, &data.manager);
    // The part before the semicolon alone becomes the sign's keyword, here "Star".
    set.SetString(PLVICONMARKER_ITEM_KEYWORD, L"Star;Bright");
    CPlvIconMarker* first = Attach(head, &set);
    // The same set again must find the sign the first marker made, which gives one sign with two
    // references and not two signs with one each.
    CPlvIconMarker* second = Attach(Add(head, 2, "A"), &set);
    ASSERT_NE(first->_GetSignGUID(), _GUID{});
    EXPECT_EQ(second->_GetSignGUID(), first->_GetSignGUID());
    EXPECT_EQ(icons->_GetCount(), 1u);
    EXPECT_STREQ(icons->_FindSignItem(first->_GetSignGUID())->_GetKeyword(), L"Star");
    EXPECT_EQ(Refs(first->_GetSignGUID()), 2u);
}

TEST_F(IconMarkerTest, UnnamedPictureTakesTheEngineName)
{
    // Stands in for the text lookup while the object lives. It succeeds for this one key, and just
    // when the buffer holds the text: swprintf returns a negative value unless n is at least 9,
    // eight characters and the terminator.
    PlvLoadStringProc::Scoped texts([](const char*, const char* key, wchar_t* out, int n) {
        return std::string(key) == "ENGINE_IDS_MARKER_NEW_NAME" && std::swprintf(out, n, L"New icon") > 0;
    });
    CKwzParameterSet set(KwzCreateParameterSet(0), false);
    set.SetBinData(PLVICONMARKER_ITEM_IMAGE, Picture("p.png", "P"), &data.manager);
    CPlvIconMarker* marker = Attach(head, &set);
    EXPECT_STREQ(own.signs._GetSignItem(marker->_GetSignGUID())->_GetKeyword(), L"New icon");
}

TEST_F(IconMarkerTest, CloneIntoAnotherSheetCopiesTheSignOnce)
{
    const _GUID sign = AddSign(user, 3, "C");
    CKwzParameterSet set = SignSet(sign);
    CPlvIconMarker* marker = Attach(head, &set);

    BaseComObject<CPlvSheet> otherSheet;
    CPlvSheetNerve otherMap(&otherSheet);
    ASSERT_TRUE(otherMap._Init(nullptr, nullptr));
    SignedSheet other(otherSheet, &otherMap);
    CPlvRootNerveCtx* target = otherMap._GetRootNerveCtx();
    // The first pass copies the sign into the target's general icons; the second finds it there by
    // its GUID and adds a reference. The group therefore stays at one sign while the count goes
    // from 1 to 2.
    for (uint32_t expected : {1u, 2u}) {
        CPlvCtrl* copy = marker->_Clone(target);
        ASSERT_NE(copy, nullptr);
        auto* cloned = static_cast<CPlvIconMarker*>(static_cast<CPlvSomaComponent*>(copy));
        EXPECT_EQ(cloned->_GetSignGUID(), sign);
        // The clone was never put under a topic, so the test deletes it itself. Deleting does not
        // give back the clone's reference, which is why the second pass expects 2.
        delete cloned;
        CPlvSignGroup* general =
            other.signs._FindSignGroup(PlvReservedSignGroupGUID(PLVSIGNGROUP_GENERAL_ICONS), nullptr, false);
        ASSERT_NE(general, nullptr);
        EXPECT_EQ(general->_GetCount(), 1u);
        EXPECT_EQ(other.signs._GetSignItem(sign)->_GetReferCount(), expected);
    }
    EXPECT_EQ(Refs(sign), 1u);
}

TEST_F(IconMarkerTest, CloneIntoASheetWithoutAControllerCopiesThroughOneTheEngineMakes)
{
    const _GUID sign = AddSign(user, 3, "C");
    CKwzParameterSet set = SignSet(sign);
    CPlvIconMarker* marker = Attach(head, &set);

    CPlvSheetContainer container(&present.engine);
    BaseComObject<CPlvSheet> otherSheet;
    otherSheet._SetSheetContainer(&container);
    CPlvSheetNerve otherMap(&otherSheet);
    ASSERT_TRUE(otherMap._Init(nullptr, nullptr));
    // The last argument leaves the sheet without a controller, so _Clone has to ask the engine for
    // one through the container set above.
    SignedSheet other(otherSheet, &otherMap, false);
    ASSERT_EQ(otherSheet._GetMarker(), nullptr);
    present.engine.madeMarker = &other.marker;
    CPlvCtrl* copy = marker->_Clone(otherMap._GetRootNerveCtx());
    // The controller belongs to a local of this test, while the engine lives in the fixture and
    // outlasts it, so the pointer is taken back.
    present.engine.madeMarker = nullptr;
    ASSERT_NE(copy, nullptr);
    delete static_cast<CPlvSomaComponent*>(copy);
    EXPECT_EQ(present.engine.newMarkers, 1);
    ASSERT_NE(other.signs._GetSignItem(sign), nullptr) << "the copy's sign reached the target's catalogue";
    EXPECT_EQ(other.signs._GetSignItem(sign)->_GetReferCount(), 1u);
}

TEST_F(IconMarkerTest, StoredFormsKeepAKnownSign)
{
    const _GUID sign = AddSign(user, 4, "D");
    CKwzParameterSet set = SignSet(sign);
    CPlvIconMarker* written = Attach(head, &set);
    for (StoredForm form : {StoredForm::Binary, StoredForm::Xml}) {
        SCOPED_TRACE(form == StoredForm::Binary ? "binary" : "xml");
        // Each pass reads into a fresh marker without a sign, so the GUID found afterwards can
        // come from the stored form alone.
        CPlvIconMarker* read = Attach(Add(head, 2, "R"));
        RoundTrip(form, *written, *read);
        EXPECT_EQ(read->_GetSignGUID(), sign);
        // Loading relies on the counts stored with the catalogue.
        EXPECT_EQ(Refs(sign), 1u);
        EXPECT_FALSE(read->_GetHasSize());
    }
    CPlvIconMarker* unsigned_ = Attach(Add(head, 2, "U"));
    LoadItemXml("<m:root><m:iconMarker/></m:root>", *unsigned_);
    EXPECT_EQ(unsigned_->_GetSignGUID(), _GUID{});
    // A well-formed GUID the catalogue does not hold ends like a missing attribute: the marker has
    // no sign.
    LoadItemXml("<m:root><m:iconMarker m:uuid=\"{00000999-0000-0000-0000-000000000000}\"/></m:root>", *unsigned_);
    EXPECT_EQ(unsigned_->_GetSignGUID(), _GUID{});
}

TEST_F(IconMarkerTest, SavingCountsIconMarkers)
{
    DocumentRun document;
    XmlTestDocT<CPlvXMLBlock> out;
    // The block gets its context and sheet before the marker is written, because the document's
    // tally is read back below.
    out.block._SetMainCtx(&document);
    out.block._SetCurrentSheet(&document.sheet);
    Attach(head)->_XMLArchive(out.block);
    EXPECT_EQ(document.Saved(4), 1u);
}

}  // namespace
