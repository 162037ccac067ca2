/*
 * Decides from a bit mask whether a command is available for a marker. The test runs in two
 * stages: conditions on the marker, its view and its book come first, and the range is fetched
 * only when the mask holds a range bit. Each condition can only refuse, so the answer is true when
 * none of them objects.
 */
#include "engine/shell/core/PlvCheckAxonState.h"

#include "engine/book/IPlvBook.h"
#include "engine/edit/IPlvMarker.h"
#include "engine/select/IPlvRange.h"

namespace {

// The marker must not be null. One without a book reads as flags 0 and so passes both book-flag
// conditions.
uint16_t BookFlags(IPlvMarker* marker)
{
    IPlvBook* book = marker->_GetBook();
    return book ? book->GetBookFlags() : 0;
}

bool Has(uint32_t mask, uint32_t bits)
{
    // True when at least one of the bits is set, not only when all are; the combined view test and
    // the range-bits test rely on this.
    return (mask & bits) != 0;
}

// The conditions of PLV_AXON_RANGE_BITS, each refusing when its bit is set and the
// range does not meet it.
bool RangeAllows(IPlvRange* range, uint32_t mask)
{
    const uint32_t editMode = range->_GetEditMode();
    // The conditions add up and are not alternatives: a mask of 0xC asks for edit mode 1 and edit
    // mode 2 at once, so it refuses every range.
    if (Has(mask, PLV_AXON_EDIT_NONE) && editMode != PLV_EDITMODE_NONE)
        return false;
    if (Has(mask, PLV_AXON_EDIT_ANY) && editMode == PLV_EDITMODE_NONE)
        return false;
    if (Has(mask, PLV_AXON_EDIT_TOPIC) && editMode != PLV_EDITMODE_TOPIC)
        return false;
    if (Has(mask, PLV_AXON_EDIT_TEXT) && editMode != PLV_EDITMODE_TEXT)
        return false;

    const uint32_t selMode = range->_GetSelectionMode();
    const uint32_t kind = selMode & PLV_SELKIND_MASK;
    struct KindRule {
        uint32_t require;
        uint32_t forbid;
        uint32_t kind;
    };
    // Each row pairs the bit that demands a kind with the bit that rules it out. Two demanding
    // bits together, such as 0x100 and 0x1000, refuse every selection.
    static constexpr KindRule kKindRules[] = {
        {PLV_AXON_SEL_TEXT, PLV_AXON_NOT_TEXT, PLV_SELKIND_TEXT},
        {PLV_AXON_SEL_BOUNDARY, PLV_AXON_NOT_BOUNDARY, PLV_SELKIND_BOUNDARY},
        {PLV_AXON_SEL_RELATIONSHIP, PLV_AXON_NOT_RELATIONSHIP, PLV_SELKIND_RELATIONSHIP},
        {PLV_AXON_SEL_KIND3, PLV_AXON_NOT_KIND3, 3},
        {PLV_AXON_SEL_CTRL, PLV_AXON_NOT_CTRL, PLV_SELKIND_CTRL},
    };
    for (const KindRule& rule : kKindRules) {
        if (Has(mask, rule.require) && kind != rule.kind)
            return false;
        if (Has(mask, rule.forbid) && kind == rule.kind)
            return false;
    }
    // These two look at the whole selection mode and not at the masked kind, so a mode with only
    // bits outside the kind mask still counts as a selection.
    if (Has(mask, PLV_AXON_SEL_ANY) && selMode == 0)
        return false;
    if (Has(mask, PLV_AXON_SEL_NONE) && selMode != 0)
        return false;

    if (Has(mask, PLV_AXON_CARET_LIST)) {
        uint32_t listKind = 0;
        if (range->_GetCaretListKind(&listKind) && !Has(listKind, PLV_LISTKIND_CARET_OK))
            return false;
    }
    return true;
}

}  // namespace

bool PlvCheckAxonState(IPlvMarker* marker, uint32_t mask)
{
    IPlvView* view = nullptr;
    // For a marker of another type view stays null: the conditions that need a view then refuse,
    // and the one that forbids a view passes.
    if (marker && marker->_GetMarkerType() == PLV_MARKER_VIEW)
        view = marker->_GetView();

    if (!Has(mask, PLV_AXON_NO_MARKER_OK) && !marker)
        return false;
    if (Has(mask, PLV_AXON_NEED_VIEW | PLV_AXON_NEED_VIEW_OPEN) && !view)
        return false;
    if (Has(mask, PLV_AXON_BOOK_UNFLAGGED) && marker && BookFlags(marker) != 0)
        return false;
    if (Has(mask, PLV_AXON_NEED_VIEW_OPEN) && marker && marker->_IsEncrypt())
        return false;
    // This bit and the no-marker bit grant permission where the others restrict, so a mask of 0
    // still demands a marker that is not read-only.
    if (!Has(mask, PLV_AXON_READONLY_OK) && marker && marker->_IsReadOnly())
        return false;
    if (Has(mask, PLV_AXON_BOOK_NOT_20) && marker && (BookFlags(marker) & 0x20) != 0)
        return false;
    if (Has(mask, PLV_AXON_NO_VIEW) && view)
        return false;

    if (!Has(mask, PLV_AXON_RANGE_BITS))
        return true;
    // Reached with a null marker only when the mask permits none but also sets a range bit.
    if (!marker)
        return false;
    IPlvRange* range = marker->_GetRange();
    return range && RangeAllows(range, mask);
}
