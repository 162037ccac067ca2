// The editing controller's presentation handlers and information observers: made on first use,
// kept for its life.
#include <new>

#include "engine/edit/CPlvMarker.h"

namespace {

// Gives out the object a field owns and builds it on the first call, with the controller as its
// constructor argument. Taking the field by reference lets one template serve each handler and
// observer type; the unique_ptr stays the owner, so callers hold a borrowed pointer and must not
// delete it.
template <class Handler>
Handler* Made(std::unique_ptr<Handler>& field, CPlvMarker* marker)
{
    // When memory runs out, the nothrow new leaves the field null. The getter then returns null,
    // and the next call tries again.
    if (field == nullptr)
        field.reset(new (std::nothrow) Handler(marker));
    return field.get();
}

}  // namespace

CPlvDrawShapeHandler* CPlvMarker::_GetDrawShapeHandler()
{
    return Made(m_drawShapeHandler, this);
}

CPlvFiberShapeHandler* CPlvMarker::_GetFiberShapeHandler()
{
    return Made(m_fiberShapeHandler, this);
}

CPlvPictureShapeHandler* CPlvMarker::_GetPictureShapeHandler()
{
    return Made(m_pictureShapeHandler, this);
}

CPlvBoundaryShapeHandler* CPlvMarker::_GetBoundaryShapeHandler()
{
    return Made(m_boundaryShapeHandler, this);
}

CPlvRelationshipShapeHandler* CPlvMarker::_GetRelationshipShapeHandler()
{
    return Made(m_relationshipShapeHandler, this);
}

CPlvTopicInfoObserver* CPlvMarker::_GetTopicInfoObserver()
{
    return Made(m_topicInfoObserver, this);
}

CPlvSomaInfoObserver<PLV_SELKIND_BOUNDARY>* CPlvMarker::_GetBoundaryInfoObserver()
{
    return Made(m_boundaryInfoObserver, this);
}

CPlvSomaInfoObserver<PLV_SELKIND_RELATIONSHIP>* CPlvMarker::_GetRelationshipInfoObserver()
{
    return Made(m_relationshipInfoObserver, this);
}

CPlvSomaInfoObserver<PLV_SELKIND_PICTUREINFO>* CPlvMarker::_GetPictureInfoObserver()
{
    return Made(m_pictureInfoObserver, this);
}

CPlvTaskInfoObserver* CPlvMarker::_GetTaskInfoObserver()
{
    return Made(m_taskInfoObserver, this);
}
