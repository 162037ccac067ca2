// The root of the drawing facade, one per process: it embeds the shape handler, the
// designer and the colour context for its whole life, makes and frees shape records,
// shape editing contexts and the record tables' document mapper, keeps the host (the
// engine's binary-data manager) and serves the records as their host while it exists.
// The library's start seeds the record tables and starts the drawing engine; its
// shutdown empties the tables, stops the drawing engine and destroys the facade.
#pragma once

#include "drawing/IPresentEngine.h"
#include "drawing/facade/CPresentColorCtx.h"
#include "drawing/facade/CPresentShapeHandler.h"
#include "drawing/facade/Presentation.h"
#include "drawing/records/IPresentRecordHost.h"
#include "drawing/records/PresentUncounted.h"

class CPresentEngine final : public PresentUncounted<IPresentEngine>, public IPresentRecordHost {
public:
    // Becomes the records' host.
    CPresentEngine();
    // Stops being their host before its parts go.
    ~CPresentEngine() override;
    CPresentEngine(const CPresentEngine&) = delete;
    CPresentEngine& operator=(const CPresentEngine&) = delete;

    IPresentShapeHandler* GetShapeHandler() override { return &m_shapeHandler; }
    IPresentShapeCtx* CopyShapeCtx(IPresentShapeCtx* ctx) override;
    IPresentShapeCtx* CreateShapeCtx(IPresentShape* shape) override;
    void FreeShapeCtx(IPresentShapeCtx* ctx) override;
    IPresentShape* CreateShape(IPresentShape* shape) override;
    void FreeShape(IPresentShape* shape) override;
    IKwzSubShapeMapperCtx* CreateShapeMapper(IKwzShapeMapperCtx* main) override;
    void FreeShapeMapper(IKwzSubShapeMapperCtx* mapper) override;
    IPresentDesigner* GetDesigner() override { return &m_designer; }
    void SetHost(IKwzBinDataManager* host) override { m_host = host; }
    IPresentColorCtx* GetColorCtx() override { return &m_colorCtx; }

    IKwzBinDataManager* _GetBinDataManager() override { return m_host; }
    void _ReleaseCachedObject(int32_t table, int32_t cacheIndex) override;

    Presentation& GetPresentation() { return m_designer; }

private:
    CPresentShapeHandler m_shapeHandler;
    Presentation m_designer;
    CPresentColorCtx m_colorCtx;
    IKwzBinDataManager* m_host = nullptr;
};

// The facade engine while one exists; null otherwise.
CPresentEngine* PresentGetEngine();
// A new facade engine (the process's one); the caller keeps it until PresentShutdown.
IPresentEngine* CreatePresentEngine();
// True unless seeding the record tables failed.
bool PresentStartup();
// Seeds the record tables (stopping at the first that cannot be seeded), starts the
// drawing engine and binds its resource folder; 0, or -1 when a table cannot be seeded.
int PresentInitialize();
// Empties the tables, stops the drawing engine and destroys the facade engine; nothing
// without one.
void PresentShutdown();
// Empties the record tables and stops the drawing engine when it runs.
void PresentExitTables();
