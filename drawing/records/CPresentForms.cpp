/*
 * Answers the object queries of both form classes with 0, holding a reference to the object until
 * the call returns.
 */
#include "drawing/records/CPresentForms.h"

#include "foundation/CKwzComPtr.h"

namespace {

int32_t QueryHolding(IUnknown* object)
{
    const CKwzComPtr<IUnknown> held(object, true);
    return 0;
}

}  // namespace

int32_t CPresentFigureForm::_QueryFigure(IUnknown* object)
{
    return QueryHolding(object);
}

int32_t CPresentPictureForm::_QueryPicture(IUnknown* object)
{
    return QueryHolding(object);
}
