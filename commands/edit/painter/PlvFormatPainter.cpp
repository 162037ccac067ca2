/*
 * Carries a look from one object to others through a format set made of nested sets. Capture and
 * application both branch on the kind of the current selection: boundaries and relationships share
 * one path, each described by a table entry, and anything else is treated as a topic if an edit
 * mode is on. Capture trims own properties to a keep list. The source recorded at capture later
 * decides whether own properties fit the target, while the drawing part is applied across kinds.
 */
#include "commands/edit/painter/PlvFormatPainter.h"

#include <initializer_list>
#include <vector>

#include "commands/core/CPlvAxonDataStore.h"
#include "commands/core/PlvAxonContext.h"
#include "commands/core/PlvShapeHandlers.h"
#include "commands/core/PlvTopicItems.h"
#include "engine/edit/CPlvMarker.h"
#include "engine/model/neuron/CPlvNeuron.h"
#include "engine/select/range/CPlvRange.h"
#include "params/PlvHostIds.h"
#include "params/axon/PlvAxonIDs.h"
#include "params/sets/CKwzParameterSet.h"

namespace {

// The drawing items a boundary's and a relationship's format leave out (their geometry),
// and those a boundary's fill leaves out.
constexpr std::initializer_list<uint32_t> kBoundaryDrawingSkipped = {0x7002, 0x7003};
constexpr std::initializer_list<uint32_t> kRelationshipDrawingSkipped = {0x7001, 0x7002, 0x7003, 0x7004};
constexpr uint32_t kBoundaryFill = 0x7000;
constexpr std::initializer_list<uint32_t> kBoundaryFillSkipped = {0x7006, 0x7007, 0x7008, 0x7009};

// The two drawing-item kinds a format treats alike: the selected item kind, its handler,
// its source kind and the drawing items it leaves out.
struct ItemFormat {
    uint32_t selKind;
    uint32_t source;
    // Looked up for the marker at each use and may give null, so callers test the result before
    // relying on it.
    IPlvPresentShapeHandler* (*handler)(CPlvMarker* marker);
    // An initializer_list only refers to its elements; they stay valid here because the lists are
    // constants at namespace scope.
    std::initializer_list<uint32_t> skipped;
    // Points to an array ended by 0, unlike skipped, which knows its own length.
    const uint32_t* keep;
};

const ItemFormat kBoundaryFormat{
    PLV_SELKIND_BOUNDARY, PLVFORMAT_SOURCE_BOUNDARY,
    [](CPlvMarker* marker) -> IPlvPresentShapeHandler* { return marker->_GetBoundaryShapeHandler(); },
    kBoundaryDrawingSkipped, PLVFORMAT_KEEP_BOUNDARY};
const ItemFormat kRelationshipFormat{
    PLV_SELKIND_RELATIONSHIP, PLVFORMAT_SOURCE_RELATIONSHIP,
    [](CPlvMarker* marker) -> IPlvPresentShapeHandler* { return marker->_GetRelationshipShapeHandler(); },
    kRelationshipDrawingSkipped, PLVFORMAT_KEEP_RELATIONSHIP};

void RemoveItems(CKwzParameterSet& set, std::initializer_list<uint32_t> ids)
{
    for (uint32_t id : ids)
        set.RemoveItem(id);
}

// The handler's properties of the selection merged into the set; nothing without a
// handler or properties.
void MergeHandlerProperties(IPlvPresentShapeHandler* handler, CKwzParameterSet& set)
{
    IKwzParameterSet* properties = handler != nullptr ? handler->_GetProperties() : nullptr;
    if (properties != nullptr)
        set.Merge(CKwzParameterSet(properties, true));
}

// ---- Capture ----------------------------------------------------------------------------

bool CopyItem(const ItemFormat& format, CPlvMarker* marker, CKwzParameterSet& set)
{
    CPlvCtrl* item = PlvGetSomaCtrl(marker->_GetRange()->_GetSelectedSoma(0));
    CKwzParameterSet own;
    CKwzParameterSet drawing;
    if (item == nullptr || !set.CreateItemSet(PLVFORMAT_ITEM_OWN, PLVSET_SHAPE, own) ||
        !set.CreateItemSet(PLVFORMAT_ITEM_DRAWING, PLVSET_SHAPE, drawing) ||
        !marker->_GetCtrlProperty(item, own.GetInterface()))
        return false;
    set.SetUInt(PLVFORMAT_ITEM_SOURCE, KWZ_PARAM_ULONG, format.source);
    // The geometry items are removed after the merge because the handler's properties may bring
    // them in. Without a handler the drawing set stays empty and the capture still succeeds.
    if (IPlvPresentShapeHandler* handler = format.handler(marker)) {
        MergeHandlerProperties(handler, drawing);
        RemoveItems(drawing, format.skipped);
    }
    // For a boundary only 0x4000 and 0x4001 survive of whatever the control reported.
    PlvFormatKeepItems(own, format.keep);
    return true;
}

// The character and paragraph formats at the selection, as the handlers read them.
bool CopyTextFormats(CPlvMarker* marker, CKwzParameterSet& set)
{
    CKwzParameterSet chars;
    CKwzParameterSet paras;
    if (!set.CreateItemSet(PLVFORMAT_ITEM_CHAR, PLVSET_CHAR_SHAPE, chars) ||
        !set.CreateItemSet(PLVFORMAT_ITEM_PARA, PLVSET_PARA_SHAPE, paras))
        return false;
    // A missing handler or missing properties are no failure: the nested set created above simply
    // receives nothing.
    if (IPlvCharShapeHandler* handler = marker->_GetCharShapeHandler())
        if (IKwzParameterSet* properties = handler->_GetProperties(false))
            chars.Merge(CKwzParameterSet(properties, true));
    if (IPlvParaShapeHandler* handler = marker->_GetParaShapeHandler())
        if (IKwzParameterSet* properties = handler->_GetProperties())
            paras.Merge(CKwzParameterSet(properties, true));
    return true;
}

bool CopyTopic(CPlvAxonDataStore& store, CPlvMarker* marker, CKwzParameterSet& set)
{
    CPlvNeuron* topic = marker->_GetRange()->_GetNeuron();
    CKwzParameterSet own;
    CKwzParameterSet drawing;
    CKwzParameterSet fiber;
    // The box and the branch line are read from the same topic, told apart by the last argument,
    // and kept in separate items so that each can be applied by itself.
    if (topic == nullptr || !set.CreateItemSet(PLVFORMAT_ITEM_OWN, PLVSET_TOPIC, own) ||
        !set.CreateItemSet(PLVFORMAT_ITEM_DRAWING, PLVSET_SHAPE, drawing) ||
        !set.CreateItemSet(PLVFORMAT_ITEM_FIBER, PLVSET_SHAPE, fiber) ||
        !marker->_GetSomaShape(topic, drawing.GetInterface(), PLVNEURON_SHAPE_TOPIC) ||
        !marker->_GetSomaShape(topic, fiber.GetInterface(), PLVNEURON_SHAPE_FIBER) ||
        !marker->_GetCtrlProperty(topic, own.GetInterface()))
        return false;
    const bool callout = topic->_GetKindNeuron() == PLVNEURON_KIND_CALLOUT;
    set.SetUInt(PLVFORMAT_ITEM_SOURCE, KWZ_PARAM_ULONG, callout ? PLVFORMAT_SOURCE_CALLOUT : PLVFORMAT_SOURCE_TOPIC);
    // With 1 stored, the set gets neither a character nor a paragraph item, and PasteTextFormat
    // later passes over both.
    const bool fontsLeftOut = store.PlvGetStoredValue(PLVAXON_FORMAT_INCLUDE_FONT) != 0;
    if (!fontsLeftOut && !CopyTextFormats(marker, set))
        return false;
    PlvFormatKeepItems(own, PLVFORMAT_KEEP_TOPIC);
    return true;
}

// ---- Application -------------------------------------------------------------------------

// The nested set of the item as a copy of its own, so that what an application leaves
// out stays in the caller's set; false for an item that is there but no set.
bool NestedCopy(const CKwzParameterSet& set, uint32_t item, CKwzParameterSet& copy)
{
    CKwzParameterSet nested;
    return set.GetItemSet(item, nested) && nested.Clone(copy);
}

bool PasteItem(const ItemFormat& format, CPlvMarker* marker, CKwzParameterSet& set)
{
    // Own properties go only between objects of one kind: a relationship format (3) pasted on a
    // boundary (4) skips this block and goes on to the drawing part.
    if (set.ItemExist(PLVFORMAT_ITEM_SOURCE) && set.GetUInt(PLVFORMAT_ITEM_SOURCE) == format.source) {
        CPlvCtrl* item = PlvGetSomaCtrl(marker->_GetRange()->_GetSelectedSoma(0));
        if (item == nullptr)
            return false;
        CKwzParameterSet own;
        if (set.ItemExist(PLVFORMAT_ITEM_OWN) &&
            (!NestedCopy(set, PLVFORMAT_ITEM_OWN, own) || !marker->_SetCtrlProperty(false, item, own.GetInterface())))
            return false;
    }
    if (!set.ItemExist(PLVFORMAT_ITEM_DRAWING))
        return true;
    CKwzParameterSet drawing;
    if (!NestedCopy(set, PLVFORMAT_ITEM_DRAWING, drawing))
        return false;
    // The left-out items are removed again here because the set may come from another kind:
    // CopyTopic, for one, removes no geometry from its drawing set.
    if (format.handler(marker) != nullptr)
        RemoveItems(drawing, format.skipped);
    CKwzParameterSet fill;
    // The fill is a set inside the drawing copy, so its left-out items need a removal of their
    // own.
    if (format.source == PLVFORMAT_SOURCE_BOUNDARY && drawing.GetItemSet(kBoundaryFill, fill))
        RemoveItems(fill, kBoundaryFillSkipped);
    // The source in the table entry stands for the target's kind here, not for the kind the format
    // was taken from.
    return format.source == PLVFORMAT_SOURCE_BOUNDARY
               ? PlvSetBoundaryShapeProperties(marker, drawing.GetInterface())
               : PlvSetRelationshipShapeProperties(marker, drawing.GetInterface());
}

// Applies the nested set of the item through the handler, when the set has the item.
template <class Handler>
bool PasteTextFormat(const CKwzParameterSet& set, uint32_t item, Handler* handler)
{
    // A missing item counts as success, so a format copied without fonts still goes on to the
    // topic parts; an item that is there but holds no set fails.
    if (!set.ItemExist(item))
        return true;
    CKwzParameterSet format;
    if (!set.GetItemSet(item, format))
        return false;
    return handler == nullptr || handler->_SetProperties(format.GetInterface());
}

// A target takes the shape catalogue only from a source of its own class.
bool TakesCatalogue(const CPlvNeuron* target, uint32_t source)
{
    const bool callout = target->_GetKindNeuron() == PLVNEURON_KIND_CALLOUT;
    // A callout accepts only source 2, any other topic only source 1.
    return callout ? source == PLVFORMAT_SOURCE_CALLOUT : source == PLVFORMAT_SOURCE_TOPIC;
}

bool PasteOwnProperties(CPlvMarker* marker, const std::vector<CPlvNeuron*>& targets, const CKwzParameterSet& set)
{
    const uint32_t source = set.GetUInt(PLVFORMAT_ITEM_SOURCE);
    // Boundary and relationship formats use the same item ids for other properties, 0x4001 for
    // instance, so topics skip them and the paste goes on.
    if (!set.ItemExist(PLVFORMAT_ITEM_OWN) || (source != PLVFORMAT_SOURCE_TOPIC && source != PLVFORMAT_SOURCE_CALLOUT))
        return true;
    for (CPlvNeuron* target : targets) {
        // Each target gets a fresh copy, as the catalogue may be removed from it. With a topic
        // format and a callout followed by a topic as targets, the callout's copy loses the
        // catalogue and the topic's copy still has it.
        CKwzParameterSet own;
        if (!NestedCopy(set, PLVFORMAT_ITEM_OWN, own))
            return false;
        if (!TakesCatalogue(target, source))
            own.RemoveItem(PLVTOPIC_ITEM_CATALOG);
        if (!marker->_SetCtrlProperty(false, target, own.GetInterface()))
            return false;
    }
    return true;
}

bool PasteShape(CPlvMarker* marker, const std::vector<CPlvNeuron*>& targets, const CKwzParameterSet& set, uint32_t item,
                int shape)
{
    if (!set.ItemExist(item))
        return true;
    CKwzParameterSet drawing;
    if (!set.GetItemSet(item, drawing))
        return false;
    // All targets share one nested set because nothing is trimmed from it here. A refusal stops
    // the loop, with the earlier targets already changed.
    for (CPlvNeuron* target : targets)
        if (!marker->_ChangeSomaShape(0, target, drawing.GetInterface(), shape))
            return false;
    return true;
}

bool PasteTopic(CPlvAxonDataStore& store, CPlvMarker* marker, CKwzParameterSet& set)
{
    // The text formats act through the handlers on the selection itself; only the parts below go
    // target by target.
    if (!PasteTextFormat(set, PLVFORMAT_ITEM_CHAR, marker->_GetCharShapeHandler()) ||
        !PasteTextFormat(set, PLVFORMAT_ITEM_PARA, marker->_GetParaShapeHandler()))
        return false;
    const std::vector<CPlvNeuron*> targets = PlvGetTargetTopics(marker->_GetRange());
    if (!PasteOwnProperties(marker, targets, set) ||
        !PasteShape(marker, targets, set, PLVFORMAT_ITEM_DRAWING, PLVNEURON_SHAPE_TOPIC))
        return false;
    // The branch line decides whether the topics are marked for new measurement: without the item
    // the paste ends here, and with it the marking comes last, after all shapes are set.
    if (!set.ItemExist(PLVFORMAT_ITEM_FIBER))
        return true;
    if (!PasteShape(marker, targets, set, PLVFORMAT_ITEM_FIBER, PLVNEURON_SHAPE_FIBER))
        return false;
    return PlvFormatInvalidateTopics(store, marker);
}

}  // namespace

bool PlvFormatCopy(CPlvAxonDataStore& store, IPlvMarker* marker, CKwzParameterSet& set)
{
    auto* controller = PlvGetController(marker);
    if (controller == nullptr || set.IsEmpty())
        return false;
    CPlvRange* range = controller->_GetRange();
    // The switch compares whole values, so the mode is first cut down to its kind bits.
    switch (range->_GetSelectionMode() & PLV_SELKIND_MASK) {
        case PLV_SELKIND_BOUNDARY: return CopyItem(kBoundaryFormat, controller, set);
        case PLV_SELKIND_RELATIONSHIP: return CopyItem(kRelationshipFormat, controller, set);
        default: break;
    }
    // The edit mode is tested first, so outside one CopyTopic does not run and the set stays
    // untouched.
    return range->_GetEditMode() != PLV_EDITMODE_NONE && CopyTopic(store, controller, set);
}

bool PlvFormatPaste(CPlvAxonDataStore& store, IPlvMarker* marker, CKwzParameterSet& set)
{
    auto* controller = PlvGetController(marker);
    if (controller == nullptr || set.IsEmpty())
        return false;
    CPlvRange* range = controller->_GetRange();
    // The target's kind picks the path, not the recorded source. A topic format can therefore be
    // pasted on a boundary, where only its drawing part is applied.
    switch (range->_GetSelectionMode() & PLV_SELKIND_MASK) {
        case PLV_SELKIND_BOUNDARY: return PasteItem(kBoundaryFormat, controller, set);
        case PLV_SELKIND_RELATIONSHIP: return PasteItem(kRelationshipFormat, controller, set);
        default: break;
    }
    return range->_GetEditMode() != PLV_EDITMODE_NONE && PasteTopic(store, controller, set);
}

void PlvFormatKeepItems(CKwzParameterSet& set, const uint32_t* list)
{
    // Ids are collected first and removed after the walk, so that no removal disturbs the position
    // the enumeration still depends on.
    std::vector<uint32_t> dropped;
    for (KWZPOSITION position = set.EnumItem(); position != 0;) {
        uint32_t id = 0;
        set.NextItemID(position, id);
        bool listed = false;
        // The search stops at the first match or at the 0. With the boundary list, 0x4001 is found
        // second and kept, while 0x4005 reaches the 0 and is dropped. A list that starts with 0
        // empties the set.
        for (const uint32_t* kept = list; *kept != 0 && !listed; ++kept)
            listed = *kept == id;
        if (!listed)
            dropped.push_back(id);
    }
    for (uint32_t item : dropped)
        set.RemoveItem(item);
}

bool PlvFormatInvalidateTopics(CPlvAxonDataStore&, IPlvMarker* marker)
{
    auto* controller = PlvGetController(marker);
    // No controller means nothing to mark, which is still a success; PasteTopic returns this
    // result as its own.
    if (controller == nullptr)
        return true;
    for (CPlvNeuron* topic : PlvGetTargetTopics(controller->_GetRange()))
        controller->_InvalidateTopics(topic, 1);
    return true;
}
