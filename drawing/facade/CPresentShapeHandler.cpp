/*
 * Maps the engine's unsigned shape ids onto the signed indices of the shape table, so that a
 * caller can reserve an id, commit a record under it and count references through the same number.
 */
#include "drawing/facade/CPresentShapeHandler.h"

#include "drawing/records/CPresentShape.h"

namespace {

constexpr uint32_t kNoID = 0xFFFFFFFF;

uint32_t Answer(int32_t id)
{
    // Negative indices collapse into one value: -1 and -5 both become 0xFFFFFFFF, while 7 stays 7.
    return id < 0 ? kNoID : static_cast<uint32_t>(id);
}

}  // namespace

IPresentShape* CPresentShapeHandler::GetShape(uint32_t id)
{
    return GetPresentShapeTbl()->_Get(static_cast<int32_t>(id));
}

uint32_t CPresentShapeHandler::FindShape(IPresentShape* shape)
{
    const CPresentShape* record = PresentShapeOf(shape);
    return record ? Answer(GetPresentShapeTbl()->_New(*record)) : kNoID;
}

uint32_t CPresentShapeHandler::ReserveShape()
{
    CKwzShapeTbl<CPresentShape>* table = GetPresentShapeTbl();
    const CPresentShape* empty = table->_Get(0);
    // Entry 0 supplies the content of the reserved slot, so nothing can be reserved before it
    // exists.
    return empty ? Answer(table->_Reserve(*empty)) : kNoID;
}

uint32_t CPresentShapeHandler::CommitShape(uint32_t id, IPresentShape* shape)
{
    const CPresentShape* record = PresentShapeOf(shape);
    return record ? Answer(GetPresentShapeTbl()->_Commit(static_cast<int32_t>(id), *record)) : kNoID;
}

void CPresentShapeHandler::ReleaseShape(uint32_t id)
{
    GetPresentShapeTbl()->_Dec(static_cast<int32_t>(id));
}

void CPresentShapeHandler::AddShapeRef(uint32_t id)
{
    GetPresentShapeTbl()->_Inc(static_cast<int32_t>(id));
}
