// The drawing facade's engine as the engine reaches it (through IPlvEngine): the shape
// handler, shape records and their editing contexts, the document-part mapper of the
// record tables, the designer, the host object (the engine's binary-data manager) and
// the colour context. The parts it answers live as long as the facade.
#pragma once

#include "foundation/IUnknown.h"

class IKwzBinDataManager;
class IKwzShapeMapperCtx;
class IKwzSubShapeMapperCtx;
class IPresentColorCtx;
class IPresentDesigner;
class IPresentShape;
class IPresentShapeCtx;
class IPresentShapeHandler;

class IPresentEngine : public IUnknown {
public:
    virtual IPresentShapeHandler* GetShapeHandler() = 0;
    // A copy of an editing context; null for null or when the copy fails.
    virtual IPresentShapeCtx* CopyShapeCtx(IPresentShapeCtx* ctx) = 0;
    // An editable copy of the shape (of an empty shape for null); null on failure.
    virtual IPresentShapeCtx* CreateShapeCtx(IPresentShape* shape) = 0;
    // Frees a copy; null is ignored.
    virtual void FreeShapeCtx(IPresentShapeCtx* ctx) = 0;
    // A free-standing shape record: a copy of the given one, or an empty one for null.
    virtual IPresentShape* CreateShape(IPresentShape* shape) = 0;
    virtual void FreeShape(IPresentShape* shape) = 0;
    // The mapper of the record tables for a document save or load, over the document's
    // main mapper.
    virtual IKwzSubShapeMapperCtx* CreateShapeMapper(IKwzShapeMapperCtx* main) = 0;
    virtual void FreeShapeMapper(IKwzSubShapeMapperCtx* mapper) = 0;
    virtual IPresentDesigner* GetDesigner() = 0;
    // The object through which records reach the engine's binary data; kept, never called.
    virtual void SetHost(IKwzBinDataManager* host) = 0;
    // The colour context, a part of the facade engine valid until it shuts down.
    virtual IPresentColorCtx* GetColorCtx() = 0;

protected:
    ~IPresentEngine() override = default;
};
