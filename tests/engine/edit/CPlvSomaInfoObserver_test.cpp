// The item information observers: values of the selected boundaries, relationships and
// pictures merged into a set (nothing past 513 items), and previews that leave the
// history and the modified state alone and are taken back on release.
#include "engine/edit/CPlvSomaInfoObserver.h"

#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "engine/model/soma/CPlvSomaBoundary.h"
#include "engine/model/soma/CPlvSomaPicture.h"
#include "engine/model/soma/CPlvSomaRelationship.h"
#include "tests/engine/edit/support/PresentShapeKit.h"

namespace {

constexpr uint32_t kBoundaryType = 0x4000;
constexpr uint32_t kCatalog = 0x4001;

// A context of the catalog (all kinds) and the boundary type (boundaries), kept as
// plain numbers with their states.
class SomaInfoCtx : public IPlvSomaInfoCtx {
public:
    explicit SomaInfoCtx(uint32_t selKind, uint8_t state) : m_kind(selKind)
    {
        for (uint32_t id : Ids())
            m_states[id] = state;
    }
    inline static bool s_writeFails = false;

    bool _GetProperty(IKwzParameterSet* set) override
    {
        CKwzParameterSet out(set, true);
        out.RemoveAll(out.GetSetID());
        if (s_writeFails)
            return false;
        for (uint32_t id : Ids())
            if (m_states[id] == PLVINFO_SPECIFIED && !out.SetInt(id, 6, static_cast<int32_t>(m_values[id])))
                return false;
        return true;
    }
    bool _SetProperty(IKwzParameterSet* set, bool* nothingFound) override
    {
        CKwzParameterSet in(set, true);
        *nothingFound = true;
        for (uint32_t id : Ids()) {
            if (!in.ItemExist(id))
                continue;
            m_values[id] = static_cast<uint32_t>(in.GetInt(id));
            m_states[id] = PLVINFO_SPECIFIED;
            *nothingFound = false;
        }
        return true;
    }
    void _ApplyToSoma(CPlvSomaComponent* item) override
    {
        if (m_states[kCatalog] != PLVINFO_SPECIFIED)
            return;
        CPlvSoma* soma = item->_GetSoma();
        if (auto* boundary = dynamic_cast<CPlvSomaBoundary*>(soma))
            boundary->_SetBoundaryCatalog(m_values[kCatalog]);
        else if (auto* relationship = dynamic_cast<CPlvSomaRelationship*>(soma))
            relationship->_SetCatalog(m_values[kCatalog]);
        else if (auto* picture = dynamic_cast<CPlvSomaPicture*>(soma))
            picture->_SetPictureCatalog(m_values[kCatalog]);
    }
    void _MergeFromSoma(CPlvSomaComponent* item) override
    {
        CPlvSoma* soma = item->_GetSoma();
        if (auto* boundary = dynamic_cast<CPlvSomaBoundary*>(soma)) {
            Merge(kBoundaryType, static_cast<uint32_t>(boundary->_GetBoundary()));
            Merge(kCatalog, boundary->_GetBoundaryCatalog());
        } else if (auto* relationship = dynamic_cast<CPlvSomaRelationship*>(soma)) {
            Merge(kCatalog, relationship->_GetCatalog());
        } else if (auto* picture = dynamic_cast<CPlvSomaPicture*>(soma)) {
            Merge(kCatalog, picture->_GetPictureCatalog());
        }
    }
    bool _Assign(const IPlvSomaInfoCtx*) override { return false; }
    void _SetTags(uint8_t state) override
    {
        for (auto& [id, each] : m_states)
            each = state;
    }
    uint8_t _GetState(uint32_t id) const override { return m_states.at(id); }
    void _SetState(uint32_t id, uint8_t state) override { m_states[id] = state; }
    void _SetSpecified(uint32_t id) override { m_states[id] = PLVINFO_SPECIFIED; }
    bool _IsSpecified(uint32_t id) const override { return m_states.at(id) == PLVINFO_SPECIFIED; }
    bool _HasMixed() const override { return false; }

    static IPlvSomaInfoCtx* Make(uint32_t selKind, uint8_t state) { return new SomaInfoCtx(selKind, state); }

private:
    std::vector<uint32_t> Ids() const
    {
        return m_kind == PLV_SELKIND_BOUNDARY ? std::vector<uint32_t>{kBoundaryType, kCatalog}
                                              : std::vector<uint32_t>{kCatalog};
    }
    void Merge(uint32_t id, uint32_t value)
    {
        uint8_t& state = m_states[id];
        if (state == PLVINFO_UNSET) {
            state = PLVINFO_SPECIFIED;
            m_values[id] = value;
        } else if (state == PLVINFO_SPECIFIED && m_values[id] != value) {
            state = PLVINFO_MIXED;
        }
    }

    uint32_t m_kind;
    std::map<uint32_t, uint8_t> m_states;
    std::map<uint32_t, uint32_t> m_values;
};

class SomaInfoTest : public PresentShapeTest {
protected:
    SomaInfoTest() { marker->_GetRange()->_SetEditMode(PLV_EDITMODE_TOPIC); }
    template <class Item>
    Item* Attach(CPlvNeuron* topic)
    {
        auto* item = new Item;
        root->_InsertSubSoma(root->_GetRootNerveCtx(), topic, nullptr, item);
        return item;
    }
    CPlvSomaBoundary* Boundary(CPlvNeuron* topic, uint32_t type, uint32_t catalog)
    {
        auto* item = Attach<CPlvSomaBoundary>(topic);
        item->_SetBoundary(type);
        item->_SetBoundaryCatalog(catalog);
        return item;
    }
    static std::map<uint32_t, int32_t> Values(IKwzParameterSet* set)
    {
        std::map<uint32_t, int32_t> values;
        CKwzParameterSet in(set, true);
        for (uint32_t id : {kBoundaryType, kCatalog})
            if (in.ItemExist(id))
                values[id] = in.GetInt(id);
        return values;
    }
    void Update()
    {
        CPlvUpdateCtx update(static_cast<CPlvList*>(nullptr), 2, 0);
        marker->_OnUpdate(&update);
    }

    PlvSomaInfoCtxMaker::Scoped contexts{SomaInfoCtx::Make};
    IPlvSomaInfoObserver& boundaries = *marker->_GetBoundaryInfoObserver();
    IPlvSomaInfoObserver& relationships = *marker->_GetRelationshipInfoObserver();
    IPlvSomaInfoObserver& pictures = *marker->_GetPictureInfoObserver();
};

TEST_F(SomaInfoTest, AReadMergesTheSelectedItemsUpTo513)
{
    CPlvSomaBoundary* first = Boundary(a, 1, 5);
    CPlvSomaBoundary* second = Boundary(b, 2, 5);
    EXPECT_EQ(boundaries._GetProperties(), nullptr) << "no boundary selected";
    ASSERT_TRUE(marker->_GetRange()->_SelectBoundary(first));
    ASSERT_TRUE(marker->_GetRange()->_SelectBoundary(second));
    IKwzParameterSet* read = boundaries._GetProperties();
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(Values(read), (std::map<uint32_t, int32_t>{{kCatalog, 5}})) << "the types differ";
    for (int i = 0; i < 511; ++i)
        ASSERT_TRUE(marker->_GetRange()->_SelectBoundary(Boundary(c, 2, 5)));
    Update();
    EXPECT_EQ(Values(boundaries._GetProperties()).size(), 1u) << "513 items";
    ASSERT_TRUE(marker->_GetRange()->_SelectBoundary(Boundary(c, 2, 5)));
    Update();
    read = boundaries._GetProperties();
    ASSERT_NE(read, nullptr);
    EXPECT_TRUE(Values(read).empty()) << "the 514th item gives no property";
    CaretAt(a, 0, 0);
    Update();
    EXPECT_EQ(relationships._GetProperties(), nullptr) << "text editing";
}

// A set that cannot be written is not answered as fresh.
TEST_F(SomaInfoTest, AFailedWriteAnswersNullAndStaysStale)
{
    ASSERT_TRUE(marker->_GetRange()->_SelectRelationship(Attach<CPlvSomaRelationship>(a)));
    SomaInfoCtx::s_writeFails = true;
    EXPECT_EQ(relationships._GetProperties(), nullptr);
    SomaInfoCtx::s_writeFails = false;
    IKwzParameterSet* read = relationships._GetProperties();
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(Values(read).count(kCatalog), 1u);
}

TEST_F(SomaInfoTest, APreviewLeavesHistoryAndModifiedStateAndIsTakenBack)
{
    CPlvSomaBoundary* first = Boundary(a, 1, 5);
    CPlvSomaBoundary* second = Boundary(b, 2, 6);
    CKwzParameterSet catalog(KwzCreateParameterSet(547), false);
    ASSERT_TRUE(catalog.SetInt(kCatalog, 6, 9));
    SelectTopics({a});
    EXPECT_FALSE(boundaries._LivePreview(catalog.GetInterface())) << "topics selected";
    marker->_GetRange()->_CancelSelection(true);
    ASSERT_TRUE(marker->_GetRange()->_SelectBoundary(first));
    ASSERT_TRUE(marker->_GetRange()->_SelectBoundary(second));
    sheet._SetModifiedFlag(0);
    const std::size_t history = Undo().items.size();
    ASSERT_TRUE(boundaries._SetSnapshot());
    EXPECT_FALSE(boundaries._SetSnapshot()) << "one snapshot at a time";
    ASSERT_TRUE(boundaries._LivePreview(catalog.GetInterface()));
    EXPECT_EQ(first->_GetBoundaryCatalog(), 9u);
    EXPECT_EQ(second->_GetBoundaryCatalog(), 9u);
    EXPECT_EQ(Undo().items.size(), history);
    EXPECT_EQ(sheet._IsModified(), 0u);
    marker->_PauseLivewPreview(1);
    EXPECT_FALSE(boundaries._ReleaseSnapshot(true));
    marker->_PauseLivewPreview(0);
    ASSERT_TRUE(boundaries._ReleaseSnapshot(true));
    EXPECT_EQ(first->_GetBoundaryCatalog(), 5u);
    EXPECT_EQ(second->_GetBoundaryCatalog(), 6u);
    EXPECT_EQ(first->_GetBoundary(), 1);
    EXPECT_FALSE(boundaries._ReleaseSnapshot(true)) << "nothing kept";
}

// A picture's snapshot holds its shape id; a release without restore keeps the preview
// and gives the reference back.
TEST_F(SomaInfoTest, APictureReleasedWithoutRestoreKeepsThePreviewAndNoReference)
{
    auto* picture = Attach<CPlvSomaPicture>(a);
    picture->_SetPictureCatalog(401);
    Give(picture, ShapeValue{PRESENT_FILL_SOLID, 25, 8, 0});
    const std::map<uint32_t, int> refs = drawing.table.refs;
    CPlvTopicPos2 caret;
    caret._GetNervePos()._Set(root, a, 0);
    marker->_GetRange()->_SetTopicPos(&caret, 0);
    ASSERT_TRUE(pictures._SetSnapshot());
    EXPECT_NE(drawing.table.refs, refs) << "the record holds the id";
    CKwzParameterSet catalog(KwzCreateParameterSet(539), false);
    ASSERT_TRUE(catalog.SetInt(kCatalog, 6, 405));
    ASSERT_TRUE(pictures._LivePreview(catalog.GetInterface()));
    EXPECT_EQ(picture->_GetPictureCatalog(), 405u);
    ASSERT_TRUE(pictures._ReleaseSnapshot(false));
    EXPECT_EQ(picture->_GetPictureCatalog(), 405u);
    ExpectRefs(refs);
    EXPECT_EQ(Values(pictures._GetProperties()), (std::map<uint32_t, int32_t>{{kCatalog, 405}}));
}

}  // namespace
