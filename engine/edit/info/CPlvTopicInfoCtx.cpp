/*
 * Collects the layout and look values of topics in a detached topic, writes them into a parameter
 * set, and carries a previewed choice from a set back onto topics. Two tables pair each plain
 * value's id with a getter and a setter, so merging, writing, reading and applying run over the
 * same entries. Width, height and the outline group are handled outside the tables. The state of
 * each id links the steps: merging or reading a set marks it, and writing or applying skips
 * whatever is not specified.
 */
#include "engine/edit/info/CPlvTopicInfoCtx.h"

#include <new>

#include "engine/text/numbering/CPlvNumberingShape.h"
#include "foundation/CKwzRect.h"
#include "params/PlvHostIds.h"
#include "params/sets/CKwzParam.h"
#include "params/sets/CKwzParameterSet.h"

namespace {

// Value codes the panels read the set by; a number keeps its whole value whatever its
// code.
constexpr uint16_t kCodeValue = KWZ_PARAM_UINT8;
constexpr uint16_t kCodeLength = KWZ_PARAM_INT32;
constexpr uint16_t kCodeSize = KWZ_PARAM_ULONG;

// A topic catalog above this one is a callout's.
constexpr uint32_t kLastTopicCatalog = 6;
// A topic whose picture placement or text wrap changed lays out its figure and text
// zone again too.
constexpr uint32_t kInvalidZones = 3;

// One value of a topic carried as it is.
struct TopicValue {
    uint32_t id;
    uint16_t code;
    // Read from a set and applied to the topics by a preview.
    bool previewed;
    // Both are plain function pointers, so the table lambdas capture nothing. The int64_t carries
    // signed, unsigned and boolean values alike; each setter casts back to the type its topic
    // method takes.
    int64_t (*get)(const CPlvNeuron&);
    void (*set)(CPlvNeuron&, int64_t);
};

// The side is a template argument because a lambda that captured it could not become a function
// pointer. The four margin ids are consecutive: Margin<2>() has the id PLVTOPIC_ITEM_MARGIN_LEFT +
// 2 and reads and sets side 2.
template <int Side>
constexpr TopicValue Margin()
{
    return {PLVTOPIC_ITEM_MARGIN_LEFT + Side, kCodeLength, false,
            [](const CPlvNeuron& t) -> int64_t { return t._GetInsideMargin(Side); },
            [](CPlvNeuron& t, int64_t v) { t._SetInsideMargins(Side, static_cast<int32_t>(v)); }};
}

// The values before the outline, in the order they are merged and written.
constexpr TopicValue kLayoutValues[] = {
    Margin<0>(),
    Margin<1>(),
    Margin<2>(),
    Margin<3>(),
    {PLVTOPIC_ITEM_CATALOG, kCodeSize, true, [](const CPlvNeuron& t) -> int64_t { return t._GetNeuronCatalog(); },
     [](CPlvNeuron& t, int64_t v) { t._SetNeuronCatalog(static_cast<uint32_t>(v)); }},
    {PLVTOPIC_ITEM_GROWTH_DIR, kCodeSize, false, [](const CPlvNeuron& t) -> int64_t { return t._GetGrowthDir(); },
     [](CPlvNeuron& t, int64_t v) { t._SetGrowthDir(static_cast<uint32_t>(v)); }},
    {PLVTOPIC_ITEM_FIBER_CATALOG, kCodeValue, true, [](const CPlvNeuron& t) -> int64_t { return t._GetFiberCatalog(); },
     [](CPlvNeuron& t, int64_t v) { t._SetFiberCatalog(static_cast<uint32_t>(v)); }},
    {PLVTOPIC_ITEM_FIBER_ANCHOR, kCodeValue, false, [](const CPlvNeuron& t) -> int64_t { return t._GetFiberAnchor(); },
     [](CPlvNeuron& t, int64_t v) { t._SetFiberAnchor(static_cast<uint32_t>(v)); }},
    {PLVTOPIC_ITEM_USER_LAYOUT, kCodeValue, false,
     [](const CPlvNeuron& t) -> int64_t { return t._GetUserDefinedLayout(); },
     [](CPlvNeuron& t, int64_t v) { t._SetUserDefinedLayout(v != 0); }},
    {PLVTOPIC_ITEM_COLLAPSED, kCodeValue, false, [](const CPlvNeuron& t) -> int64_t { return t._GetCollapse(); },
     [](CPlvNeuron& t, int64_t v) { t._SetCollapse(v != 0); }},
};

// The values after the outline.
constexpr TopicValue kPlacementValues[] = {
    {PLVTOPIC_ITEM_HORZ_OFFSET, kCodeLength, false,
     [](const CPlvNeuron& t) -> int64_t { return t._GetHorzLocalOffset(); },
     [](CPlvNeuron& t, int64_t v) { t._SetHorzLocalOffset(static_cast<int32_t>(v)); }},
    {PLVTOPIC_ITEM_VERT_OFFSET, kCodeLength, false,
     [](const CPlvNeuron& t) -> int64_t { return t._GetVertLocalOffset(); },
     [](CPlvNeuron& t, int64_t v) { t._SetVertLocalOffset(static_cast<int32_t>(v)); }},
    {PLVTOPIC_ITEM_SPACING_PARENT, kCodeLength, false,
     [](const CPlvNeuron& t) -> int64_t { return t._GetSpacingToParent(); },
     [](CPlvNeuron& t, int64_t v) { t._SetSpacing(static_cast<int32_t>(v), t._GetSpacingBetweenSiblings()); }},
    {PLVTOPIC_ITEM_SPACING_SIBLINGS, kCodeLength, false,
     [](const CPlvNeuron& t) -> int64_t { return t._GetSpacingBetweenSiblings(); },
     [](CPlvNeuron& t, int64_t v) { t._SetSpacing(t._GetSpacingToParent(), static_cast<int32_t>(v)); }},
    {PLVTOPIC_ITEM_PICTURE_WRAP, kCodeValue, true, [](const CPlvNeuron& t) -> int64_t { return t._GetPictureWrap(); },
     [](CPlvNeuron& t, int64_t v) { t._SetPictureWrap(static_cast<uint8_t>(v)); }},
    {PLVTOPIC_ITEM_PICTURE_HORZ, kCodeValue, true,
     [](const CPlvNeuron& t) -> int64_t { return t._GetPictureHorzAlign(); },
     [](CPlvNeuron& t, int64_t v) { t._SetPictureHorzAlign(static_cast<uint8_t>(v)); }},
    {PLVTOPIC_ITEM_PICTURE_VERT, kCodeValue, true,
     [](const CPlvNeuron& t) -> int64_t { return t._GetPictureVertAlign(); },
     [](CPlvNeuron& t, int64_t v) { t._SetPictureVertAlign(static_cast<uint8_t>(v)); }},
    {PLVTOPIC_ITEM_AUTO_WRAP, kCodeValue, true, [](const CPlvNeuron& t) -> int64_t { return t._GetAutoTextWrap(); },
     [](CPlvNeuron& t, int64_t v) { t._SetAutoTextWrap(v != 0); }},
    {PLVTOPIC_ITEM_WRAP_WIDTH, kCodeSize, false, [](const CPlvNeuron& t) -> int64_t { return t._GetTextWrapWidth(); },
     [](CPlvNeuron& t, int64_t v) { t._SetTextWrapWidth(static_cast<int32_t>(v)); }},
};

// Every table, in the order of the set.
template <class Visit>
void EachValue(Visit&& visit)
{
    // Width, height and the outline are in neither table, so a visitor does not see them. Code
    // that must place the outline between the tables loops over each table itself.
    for (const TopicValue& value : kLayoutValues)
        visit(value);
    for (const TopicValue& value : kPlacementValues)
        visit(value);
}

// Both sides are yes-or-no answers that must match. A callout with catalog 7 gives true == true
// and is accepted, with 6 it gives true == false and is refused; any other topic with 6 gives
// false == false and is accepted.
bool TakesCatalog(const CPlvNeuron& topic, uint32_t catalog)
{
    const bool callout = topic._GetKindNeuron() == PLVNEURON_KIND_CALLOUT;
    return callout == (catalog > kLastTopicCatalog);
}

}  // namespace

CPlvTopicInfoCtx::CPlvTopicInfoCtx(uint8_t state) : m_states(state) {}

// The states start unset so that the merge takes the topic's values. Had they started as
// specified, _MergeOutline would compare the topic with the fresh detached one and mark any
// difference as mixed. The tags are therefore set only after the merge.
CPlvTopicInfoCtx::CPlvTopicInfoCtx(CPlvNeuron* topic) : m_states(PLVINFO_UNSET)
{
    _MergeFromTopic(topic);
    m_states._SetTags(PLVINFO_SPECIFIED);
}

CPlvTopicInfoCtx::~CPlvTopicInfoCtx()
{
    // The member is destroyed only after this body ends, so the release still works on a whole
    // topic.
    m_topic._ReleaseCtrl(nullptr);
}

void CPlvTopicInfoCtx::_MergeFromTopic(CPlvNeuron* topic)
{
    if (topic == nullptr)
        return;
    // The topic's size is taken from its bounding rectangle, while the held size is the detached
    // topic's own width and height.
    const CKwzRect bound = topic->_GetNeuronBoundRect_Lock(0);
    const auto width = static_cast<int32_t>(bound.Width());
    const auto height = static_cast<int32_t>(bound.Height());
    // _SetSize takes both dimensions at once, so each step passes the held value of the other one
    // to leave it unchanged.
    m_states._Merge(PLVTOPIC_ITEM_WIDTH, m_topic._GetWidth() == width,
                    [&] { m_topic._SetSize(width, m_topic._GetHeight()); });
    m_states._Merge(PLVTOPIC_ITEM_HEIGHT, m_topic._GetHeight() == height,
                    [&] { m_topic._SetSize(m_topic._GetWidth(), height); });
    // The same getter reads both topics, so the comparison is between like values, and the setter
    // runs only as the copy step of the merge.
    const auto merge = [&](const TopicValue& value) {
        const int64_t theirs = value.get(*topic);
        m_states._Merge(value.id, value.get(m_topic) == theirs, [&] { value.set(m_topic, theirs); });
    };
    for (const TopicValue& value : kLayoutValues)
        merge(value);
    _MergeOutline(topic);
    for (const TopicValue& value : kPlacementValues)
        merge(value);
}

void CPlvTopicInfoCtx::_MergeOutline(CPlvNeuron* topic)
{
    // The numbering has a state of its own, so topics that agree on flag and depth can still
    // differ in it alone.
    const auto mergeShape = [&] {
        const uint32_t theirs = topic->_GetOutlineShapeID();
        m_states._Merge(PLVTOPIC_ITEM_OUTLINE_SHAPE, m_topic._GetOutlineShapeID() == theirs,
                        [&] { m_topic._SetOutlineShapeID(theirs); });
    };
    // The state of the outline flag steers the whole group. Once it is mixed, later topics change
    // nothing, since the group cannot become uniform again.
    switch (m_states._GetState(PLVTOPIC_ITEM_OUTLINE)) {
        case PLVINFO_UNSET:
            // The first topic gives flag and depth together, even when its outline is off, so that
            // the next topic has both to be compared with.
            m_topic._SetOutline(topic->_GetOutline());
            m_topic._SetOutlineDepth(topic->_GetOutlineDepth());
            m_states._SetSpecified(PLVTOPIC_ITEM_OUTLINE);
            m_states._SetSpecified(PLVTOPIC_ITEM_OUTLINE_DEPTH);
            mergeShape();
            break;
        case PLVINFO_SPECIFIED:
            if (m_topic._GetOutline() == topic->_GetOutline() &&
                m_topic._GetOutlineDepth() == topic->_GetOutlineDepth()) {
                mergeShape();
            } else {
                // A difference in flag or depth makes all three mixed. Two topics with the outline
                // on at depths 2 and 3 thus lose the flag as well, and none of the three is
                // written.
                for (uint32_t id : {PLVTOPIC_ITEM_OUTLINE, PLVTOPIC_ITEM_OUTLINE_DEPTH, PLVTOPIC_ITEM_OUTLINE_SHAPE})
                    m_states._SetState(id, PLVINFO_MIXED);
            }
            break;
        default: break;
    }
}

bool CPlvTopicInfoCtx::_GetProperty(IKwzParameterSet* set)
{
    CKwzParameterSet out(set, true);
    out.RemoveAll(out.GetSetID());
    // An unspecified id counts as success. The cast keeps the low 32 bits, so an offset of -10 is
    // passed on as 4294967286.
    const auto write = [&](const TopicValue& value) {
        return !m_states._IsSpecified(value.id) ||
               out.SetUInt(value.id, value.code, static_cast<uint32_t>(value.get(m_topic)));
    };
    if ((m_states._IsSpecified(PLVTOPIC_ITEM_WIDTH) &&
         !out.SetInt(PLVTOPIC_ITEM_WIDTH, kCodeSize, m_topic._GetWidth())) ||
        (m_states._IsSpecified(PLVTOPIC_ITEM_HEIGHT) &&
         !out.SetInt(PLVTOPIC_ITEM_HEIGHT, kCodeSize, m_topic._GetHeight())))
        return false;
    for (const TopicValue& value : kLayoutValues)
        if (!write(value))
            return false;
    // The depth goes with the flag, and the numbering only with an outline that is on.
    if (m_states._IsSpecified(PLVTOPIC_ITEM_OUTLINE) &&
        (!out.SetUInt(PLVTOPIC_ITEM_OUTLINE, kCodeValue, m_topic._GetOutline() ? 1 : 0) ||
         !out.SetUInt(PLVTOPIC_ITEM_OUTLINE_DEPTH, kCodeValue, m_topic._GetOutlineDepth()) ||
         (m_topic._GetOutline() && m_states._IsSpecified(PLVTOPIC_ITEM_OUTLINE_SHAPE) && !_WriteOutlineShape(out))))
        return false;
    for (const TopicValue& value : kPlacementValues)
        if (!write(value))
            return false;
    // Success does not mean that the set has content: with no id specified it comes back empty.
    return true;
}

bool CPlvTopicInfoCtx::_WriteOutlineShape(CKwzParameterSet& set) const
{
    // An outline without a numbering shape is no failure; the set just gets no nested numbering.
    const CPlvNumberingShape* shape = m_topic._GetOutlineShape();
    if (shape == nullptr)
        return true;
    CKwzParameterSet nested;
    // The nested set must be created before the shape can fill it, and a failed creation skips the
    // filling.
    return set.CreateItemSet(PLVSET_NUMBERING, PLVSET_NUMBERING, nested) && shape->_GetParameterSet(nested);
}

bool CPlvTopicInfoCtx::_SetProperty(IKwzParameterSet* set, bool* nothingFound)
{
    CKwzParameterSet in(set, true);
    bool found = false;
    // Only previewed values are looked for; an id the set lacks keeps its held value and state. A
    // catalog is taken here whatever its number, because the topic's kind is known only in
    // _ApplyToTopic.
    EachValue([&](const TopicValue& value) {
        if (value.previewed && in.ItemExist(value.id)) {
            value.set(m_topic, in.GetUInt(value.id));
            m_states._SetSpecified(value.id);
            found = true;
        }
    });
    *nothingFound = !found;
    // The result does not tell whether a value was read; that is what nothingFound is for, and it
    // must not be null.
    return true;
}

void CPlvTopicInfoCtx::_ApplyToTopic(CPlvNeuron* topic)
{
    if (topic == nullptr)
        return;
    const uint32_t catalog = m_topic._GetNeuronCatalog();
    // A refused catalog does not stop the rest. With catalog 8 held and an ordinary topic, the
    // catalog steps are skipped and the other specified values still apply.
    const bool takesCatalog = m_states._IsSpecified(PLVTOPIC_ITEM_CATALOG) && TakesCatalog(*topic, catalog);
    if (takesCatalog && topic->_GetNeuronCatalog() != catalog)
        topic->_ChangeNeuronCatalog(catalog, nullptr);
    uint32_t flags = PLVNEURON_INVALID_MAP;
    // The test is on the states, not on a difference, so a wrap equal to the topic's own still
    // adds the zones.
    if (m_states._IsSpecified(PLVTOPIC_ITEM_PICTURE_WRAP) || m_states._IsSpecified(PLVTOPIC_ITEM_AUTO_WRAP))
        flags |= kInvalidZones;
    // A branch line of another catalog changes the parent's layout too.
    topic->_SetInvalidFlags(flags, m_states._IsSpecified(PLVTOPIC_ITEM_FIBER_CATALOG) &&
                                       topic->_GetFiberCatalog() != m_topic._GetFiberCatalog());
    // The invalidation above has to come before the new values are set: it compares the topic's
    // old branch-line catalog with the held one, and after the loop below the two would always be
    // equal.
    if (takesCatalog)
        topic->_SetNeuronCatalog(catalog);
    // The topic catalog is left out because this loop does not check the topic's kind; it was
    // handled above.
    EachValue([&](const TopicValue& value) {
        if (value.previewed && value.id != PLVTOPIC_ITEM_CATALOG && m_states._IsSpecified(value.id))
            value.set(*topic, value.get(m_topic));
    });
}

IPlvTopicInfoCtx* PlvNewTopicInfoCtx(uint8_t state)
{
    // Null when memory runs out; otherwise the caller owns the context.
    return new (std::nothrow) CPlvTopicInfoCtx(state);
}

IPlvTopicInfoCtx* PlvNewTopicInfoCtxFrom(CPlvNeuron* topic)
{
    // A null topic gives null here, so the constructor does not mark the defaults of a detached
    // topic as specified values.
    return topic != nullptr ? new (std::nothrow) CPlvTopicInfoCtx(topic) : nullptr;
}
