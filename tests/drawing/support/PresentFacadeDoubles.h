// Doubles of the drawing facade for tests of its callers: a designer and a facade engine
// that answer nothing (tests derive and override what they need), and the installation
// of a facade engine for the life of a test, which is how the engine's callers reach the
// designer and the typography.
#pragma once

#include "drawing/IPresentDesigner.h"
#include "drawing/IPresentEngine.h"
#include "drawing/records/PresentUncounted.h"
#include "tests/engine/support/PlvEngineDoubles.h"

// These doubles stand in for the chain by which callers reach the drawing code: the installed
// facade engine is asked for its designer, and the designer for canvases, typography and the rest.
// A test overrides the designer's methods it cares about and hands the object to the scope at the
// end, which puts it into an engine double and installs that engine. Whatever is not overridden
// answers a fixed value and does no work, so callers under test must cope with null results.
class DesignerDouble : public PresentUncounted<IPresentDesigner> {
public:
    IPresentCanvas* CreateCanvas() override { return nullptr; }
    bool FreeCanvas(IPresentCanvas*) override { return false; }
    IPresentCanvas* CreateSharedCanvas(IPresentCanvas*) override { return nullptr; }
    bool DisposeDiagram(IPresentObject*) override { return false; }
    bool IsDiagramValid(IPresentObject*) override { return false; }
    int MeasureFigure(const PresentFigureRequest*, PresentFigureSize*) override { return 0; }
    bool SetPictureFrameCatalog(IPresentObject*, uint32_t) override { return false; }
    int64_t FirstConnectSite(IPresentObject*) override { return 0; }
    // Zeroes the cursor through the pointer without a check, so callers must pass a valid one. The
    // zero matches what FirstConnectSite returns and the site count of 0.
    tagPOINT NextConnectSite(IPresentObject*, int64_t* cursor) override
    {
        *cursor = 0;
        return {};
    }
    int32_t GetConnectSiteCount(IPresentObject*) override { return 0; }
    tagPOINT SnapToOutline(IPresentObject*, int64_t, int64_t) override { return {}; }
    IPresentGesture* GetGesture() override { return nullptr; }
    IPresentTypography* GetTypography() override { return nullptr; }
    IPresentCalligraphy* CreateCalligraphy(Present::Rendering::Surface*) override { return nullptr; }
    IPresentCalligraphy* CreateContextCalligraphy(IPresentContext*) override { return nullptr; }
    // The calligraphy and context releases report success although their create methods hand out
    // null.
    bool FreeCalligraphy(IPresentCalligraphy*) override { return true; }
    IPresentContext* CreateContext() override { return nullptr; }
    bool FreeContext(IPresentContext*) override { return true; }
    IPresentObject* ImageOperationA(const void*, uint32_t) override { return nullptr; }
    IPresentObject* ImageOperationB(const wchar_t*, int32_t, int32_t, uint32_t) override { return nullptr; }
    bool ImageOperationC(const void*, const void*, uint8_t) override { return false; }
    bool ImageOperationD(const void*, const void*, uint8_t) override { return false; }
    bool ImageOperationE(const void*, const void*, uint32_t) override { return false; }
    bool ImageOperationF(const void*, const void*, uint8_t, int32_t, int32_t, uint8_t) override { return false; }
    bool ImageOperationG(const void*, const void*, uint8_t, int32_t) override { return false; }
    bool MeasureImage(const wchar_t*, tagSIZE&, uint32_t, uint32_t) override { return false; }
    bool ImageOperationH(const void*, uint8_t) override { return true; }
    int32_t ReservedA(const void*) override { return 0; }
};

// Unlike the designer double, this one carries state: the designer and colour context a test
// places in its public fields are what the getters return, and SetHost records the host it was
// given. The other getters and create methods return null.
class PresentEngineDouble : public PresentUncounted<IPresentEngine> {
public:
    IPresentShapeHandler* GetShapeHandler() override { return nullptr; }
    IPresentShapeCtx* CopyShapeCtx(IPresentShapeCtx*) override { return nullptr; }
    IPresentShapeCtx* CreateShapeCtx(IPresentShape*) override { return nullptr; }
    void FreeShapeCtx(IPresentShapeCtx*) override {}
    IPresentShape* CreateShape(IPresentShape*) override { return nullptr; }
    void FreeShape(IPresentShape*) override {}
    IKwzSubShapeMapperCtx* CreateShapeMapper(IKwzShapeMapperCtx*) override { return nullptr; }
    void FreeShapeMapper(IKwzSubShapeMapperCtx*) override {}
    IPresentDesigner* GetDesigner() override { return designer; }
    void SetHost(IKwzBinDataManager* newHost) override { host = newHost; }
    IPresentColorCtx* GetColorCtx() override { return colorCtx; }

    // Borrowed pointers: nothing here frees them, so whatever a test assigns must outlive its use
    // through the engine. Left unset, they make the getters return null.
    IPresentDesigner* designer = nullptr;
    IPresentColorCtx* colorCtx = nullptr;
    IKwzBinDataManager* host = nullptr;
};

// A facade engine that answers the designer, installed as the process's facade for the
// scope.
class ScopedPresentDesigner {
public:
    // The designer is put in place before the engine is installed, so the facade is complete from
    // the moment callers can reach it. The colour context stays null in this scope.
    explicit ScopedPresentDesigner(IPresentDesigner* designer)
    {
        m_present.designer = designer;
        m_facade = &m_present;
    }

private:
    PresentEngineDouble m_present;
    // Declared after the engine so that it is destroyed first, while the engine it points to still
    // exists.
    TestRequestService<PlvPresentEngineProc, IPresentEngine*> m_facade;
};
