#include "engine/layout/PlvCalloutTail.h"

#include "engine/layout/PlvSignRow.h"
#include "engine/model/PlvPresentFacade.h"
#include "engine/model/neuron/CPlvNeuron.h"

namespace {

// The owner's small items (its note, link and label signs) stand in a row right of its
// figure. A callout beside the owner on that side would point across them from the
// figure's edge: its pointer ends instead where it meets the box that holds the figure
// with its signs. Any other callout keeps the point on the figure's outline.
void ClearOwnersSigns(CPlvNeuron* owner, const CKwzRect& callout, const CKwzPoint& at, CKwzPoint* out)
{
    CKwzRect signs = PlvSignRowRect(owner);
    if (signs.Width() <= 0)
        return;
    signs.OffsetRect(at);
    CKwzRect withSigns = owner->_GetNeuronBoundRect_Lock(0);
    withSigns.OffsetRect(at);
    withSigns.right = signs.right;
    const CKwzPoint centre(callout.left + callout.Width() / 2, callout.top + callout.Height() / 2);
    if (_GetRectOutCode(centre.x, centre.y, withSigns) == 0)
        return;
    CKwzPoint edge;
    _ClipPointToRect(centre.x, centre.y, withSigns, &edge);
    if (edge.x > signs.left)
        *out = edge;
}

}  // namespace

bool _GetCalloutTailPoint(CPlvNeuron* callout, CPlvNeuron* owner, int32_t view, CKwzPoint* out, bool prepare,
                          const CKwzPoint* ownerShift, const CKwzPoint* calloutOffset)
{
    CKwzPoint at = prepare ? owner->_GetMappingOffset(view) : owner->_GetOffset(view);
    if (ownerShift != nullptr)
        at.Offset(*ownerShift);
    CKwzRect box = callout->_GetRect(0);
    if (prepare) {
        box.OffsetRect(callout->_GetMappingOffset(view));
    } else if (calloutOffset != nullptr) {
        box.OffsetRect(*calloutOffset);
    } else {
        box.OffsetRect(callout->_GetMappingOffset(view));
        box.OffsetRect(callout->_GetHorzLocalOffset(), callout->_GetVertLocalOffset());
    }
    _GetShapeConnectPoint(owner, box, at, out);
    ClearOwnersSigns(owner, box, at, out);
    return true;
}

void _GetShapeConnectPoint(CPlvNeuron* owner, const CKwzRect& rect, const CKwzPoint& offset, CKwzPoint* out)
{
    const CKwzPoint toward(rect.left + rect.Width() / 2 - offset.x, rect.top + rect.Height() / 2 - offset.y);
    IPresentDesigner* designer = PlvGetPresentDesigner();
    IPresentObject* figure = owner->_GetNeuronDiagrams()._GetDiagram(PLVNEURON_DIAGRAM_FIGURE);
    const tagPOINT edge =
        designer != nullptr && figure != nullptr ? designer->SnapToOutline(figure, toward.x, toward.y) : tagPOINT{};
    *out = CKwzPoint(edge.x + offset.x, edge.y + offset.y);
}

int _GetRectOutCode(int64_t x, int64_t y, const CKwzRect& rect)
{
    int code = 0;
    if (y < rect.top)
        code = 2;
    else if (y > rect.bottom)
        code = 1;
    if (x < rect.left)
        code |= 4;
    else if (x > rect.right)
        code |= 8;
    return code;
}

bool _ClipPointToRect(int64_t x, int64_t y, const CKwzRect& rect, CKwzPoint* out)
{
    const CKwzPoint centre(rect.left + rect.Width() / 2, rect.top + rect.Height() / 2);
    *out = CKwzPoint(x, y);
    // Each step puts the point on one edge; a well-formed rectangle needs at most two. An
    // inverted one (right before left) would send the point back and forth for ever, so
    // the steps are counted.
    for (int step = 0; step < 4; ++step) {
        const int code = _GetRectOutCode(out->x, out->y, rect);
        if (code == 0)
            break;
        const int64_t dx = centre.x - out->x;
        const int64_t dy = centre.y - out->y;
        if ((code & 2) != 0 && dy != 0)
            *out = CKwzPoint(out->x + dx * (rect.top - out->y) / dy, rect.top);
        else if ((code & 1) != 0 && dy != 0)
            *out = CKwzPoint(out->x + dx * (rect.bottom - out->y) / dy, rect.bottom);
        else if ((code & 8) != 0 && dx != 0)
            *out = CKwzPoint(rect.right, out->y + dy * (rect.right - out->x) / dx);
        else if ((code & 4) != 0 && dx != 0)
            *out = CKwzPoint(rect.left, out->y + dy * (rect.left - out->x) / dx);
        else
            break;
    }
    return true;
}
