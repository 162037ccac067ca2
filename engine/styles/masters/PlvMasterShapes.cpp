/*
 * Reads and edits shared drawing shapes by id. An edit never alters the shape behind the id in
 * place: it goes through an editing context, and the result is looked up as an id of its own.
 */
#include "engine/styles/masters/PlvMasterShapes.h"

#include "drawing/IPresentShape.h"
#include "drawing/IPresentShapeCtx.h"
#include "drawing/PlvPresentShapes.h"
#include "engine/files/IKwzShapeMapperCtx.h"
#include "params/sets/CKwzParameterSet.h"

namespace {

constexpr uint32_t kNoShape = 0xFFFFFFFF;

}  // namespace

bool PlvMasterGetShapeSet(uint32_t id, CKwzParameterSet& set)
{
    CPlvShapeCtxHolder editor(PlvGetShape(id));
    return editor && !set.IsEmpty() && editor->GetParameterSet(set.GetInterface());
}

bool PlvMasterSetShapeSet(uint32_t& held, CKwzParameterSet& set)
{
    CPlvShapeCtxHolder editor(PlvGetShape(held));
    bool unchanged = false;
    if (!editor || set.IsEmpty() || !editor->SetParameterSet(set.GetInterface(), &unchanged))
        return false;
    if (unchanged)
        return true;
    // The new id is obtained before the old one is released, so a failed lookup leaves held naming
    // a shape it still has its reference to.
    const uint32_t id = PlvFindShape(editor->GetPresentShape());
    if (id == kNoShape)
        return false;
    PlvReleaseShape(held);
    held = id;
    return true;
}

void PlvCollectShapeRecords(IKwzShapeMapperCtx& mapper, uint32_t id)
{
    IPresentShape* shape = id != 0 ? PlvGetShape(id) : nullptr;
    IKwzShapeMapperCtx* drawing = mapper.GetCtx(1);
    if (shape != nullptr && drawing != nullptr)
        shape->_CollectIds(*drawing);
}
