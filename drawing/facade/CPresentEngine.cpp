/*
 * Ties the facade's life to the record tables and the drawing engine. The constructor publishes
 * the object in g_engine and as the records' host, and PresentInitialize seeds the tables before
 * it starts the drawing engine. PresentShutdown empties the tables, stops the drawing engine and
 * only then deletes the facade. The shape calls just forward to the record functions.
 */
#include "drawing/facade/CPresentEngine.h"

#include "drawing/paint/DrawingEngine.h"
#include "drawing/records/CKwzFilePresentationShapeMapper.h"
#include "drawing/records/CPresentShapeCtx.h"
#include "drawing/records/PresentRecordTables.h"

namespace {

CPresentEngine* g_engine = nullptr;

}  // namespace

CPresentEngine::CPresentEngine()
{
    PresentSetRecordHost(this);
    g_engine = this;
}

CPresentEngine::~CPresentEngine()
{
    // A destructor's body runs before the members are destroyed, so neither g_engine nor the host
    // pointer leads to the facade while its parts go.
    g_engine = nullptr;
    PresentSetRecordHost(nullptr);
}

IPresentShapeCtx* CPresentEngine::CopyShapeCtx(IPresentShapeCtx* ctx)
{
    return PresentCopyShapeCtx(ctx);
}

IPresentShapeCtx* CPresentEngine::CreateShapeCtx(IPresentShape* shape)
{
    return PresentCreateShapeCtx(shape);
}

void CPresentEngine::FreeShapeCtx(IPresentShapeCtx* ctx)
{
    PresentFreeShapeCtx(ctx);
}

IPresentShape* CPresentEngine::CreateShape(IPresentShape* shape)
{
    return PresentCreateShape(shape);
}

void CPresentEngine::FreeShape(IPresentShape* shape)
{
    PresentFreeShape(shape);
}

IKwzSubShapeMapperCtx* CPresentEngine::CreateShapeMapper(IKwzShapeMapperCtx* main)
{
    return new CKwzFilePresentationShapeMapper(main);
}

void CPresentEngine::FreeShapeMapper(IKwzSubShapeMapperCtx* mapper)
{
    // The cast holds only for mappers that came from CreateShapeMapper.
    delete static_cast<CKwzFilePresentationShapeMapper*>(mapper);
}

void CPresentEngine::_ReleaseCachedObject(int32_t table, int32_t cacheIndex)
{
    m_designer.GetAttributeCache()._Release(table, cacheIndex);
}

CPresentEngine* PresentGetEngine()
{
    return g_engine;
}

IPresentEngine* CreatePresentEngine()
{
    return new CPresentEngine;
}

bool PresentStartup()
{
    return PresentInitialize() != -1;
}

int PresentInitialize()
{
    if (!PresentInitRecordTables())
        return -1;
    Present::Drawing::DrawingEngine& drawing = Present::Drawing::GetDrawingEngine();
    if (!drawing.IsRunning())
        drawing._Start();
    drawing._BindResourceFolder();
    return 0;
}

void PresentShutdown()
{
    if (!g_engine)
        return;
    // The facade must still exist here, since it is the records' host and the way to the attribute
    // cache through _ReleaseCachedObject.
    PresentExitTables();
    // The destructor clears g_engine, so a second shutdown returns at the check above.
    delete g_engine;
}

void PresentExitTables()
{
    PresentExitRecordTables();
    Present::Drawing::DrawingEngine& drawing = Present::Drawing::GetDrawingEngine();
    if (drawing.IsRunning())
        drawing._Stop();
}
