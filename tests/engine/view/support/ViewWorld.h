// A sheet with its real view container, an engine double that makes editing
// controllers, the real drawing facade, a layout that lays the map out as a box of a
// chosen size, and a host that records what the views ask of it. Everything is installed
// for the world's life and put back afterwards. The tests and the benchmarks share it.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "drawing/IPresentShapeCtx.h"
#include "drawing/PlvPresentShapes.h"
#include "drawing/facade/CPresentEngine.h"
#include "engine/book/CPlvSheet.h"
#include "engine/book/CPlvSheetContainer.h"
#include "engine/layout/PlvMappingTo.h"
#include "engine/model/nerve/CPlvRootNerve.h"
#include "engine/shell/FrameApiDispatcher.h"
#include "engine/shell/FrameApiImage.h"
#include "engine/view/PlvViewContainerFactory.h"
#include "engine/view/PlvViewInstall.h"
#include "engine/view/container/CPlvViewContainer.h"
#include "engine/view/core/CPlvView.h"
#include "engine/view/platform/CPlvViewiOS.h"
#include "params/PlvHostIds.h"
#include "params/sets/CKwzParam.h"
#include "params/sets/CKwzParameterSet.h"
#include "tests/engine/support/PlvEngineDoubles.h"
#include "tests/engine/support/ScopedDrawing.h"

// The host of the views: a client area of clientWidth × clientHeight pixels at 132 dots
// per inch, and the record of every request.
class RecordingViewHost {
public:
    struct Request {
        uint32_t code;
        int32_t window;
        uint32_t value;
        PLVTIMERRECORD timer;
        PLVSCROLLZOOMRECORD scroll;
        // A tooltip record: its control id and kind, and its text.
        PLVTOOLTIPRECORD toolTip{};
        std::wstring text;
    };
    struct Invalidation {
        int32_t window;
        bool whole;
    };

    RecordingViewHost() : m_outer(std::exchange(Current(), this)), m_table(Table()), m_proc(&Dispatch) {}
    ~RecordingViewHost() { Current() = m_outer; }
    RecordingViewHost(const RecordingViewHost&) = delete;
    RecordingViewHost& operator=(const RecordingViewHost&) = delete;

    // The requests of the code, in order.
    std::vector<Request> Of(uint32_t code) const
    {
        std::vector<Request> found;
        for (const Request& request : requests)
            if (request.code == code)
                found.push_back(request);
        return found;
    }

    int32_t clientWidth = 1000;
    int32_t clientHeight = 600;
    int64_t mouseX = 0;
    int64_t mouseY = 0;
    // The host's scroll point in pixels; none: the host does not answer.
    std::optional<std::pair<int64_t, int64_t>> scrollPoint;
    // The answer to timer requests; bit 31 set refuses them.
    int64_t timerAnswer = 0;
    std::vector<Request> requests;
    std::vector<Invalidation> invalidations;
    std::vector<std::array<int32_t, 3>> scrolls;  // window, dx, dy
    std::vector<std::array<int32_t, 3>> contentSizes;
    std::vector<int32_t> rangeNotices;
    std::vector<std::array<int32_t, 5>> textBoxes;     // window, x, y, width, height
    std::vector<std::array<int32_t, 3>> contextMenus;  // window, x, y

private:
    static RecordingViewHost*& Current()
    {
        static RecordingViewHost* current = nullptr;
        return current;
    }
    static VeroRareZorezezar Table()
    {
        VeroRareZorezezar table;
        table.getDPI = [] { return PLV_CONTENT_PIXELS_PER_INCH; };
        table.getClientRect = [](int32_t, int32_t* rect) {
            rect[0] = 0;
            rect[1] = 0;
            rect[2] = Current()->clientWidth;
            rect[3] = Current()->clientHeight;
            return true;
        };
        table.invalidateRect = [](int32_t window, const int32_t* rect, bool) {
            Current()->invalidations.push_back({window, rect == nullptr});
        };
        table.scrollWindow = [](int32_t window, int32_t dx, int32_t dy, bool) {
            Current()->scrolls.push_back({window, dx, dy});
        };
        table.setContentSize = [](int32_t window, const int32_t* size) {
            Current()->contentSizes.push_back({window, size[0], size[1]});
        };
        table.rangeNotify = [](int32_t code) { Current()->rangeNotices.push_back(code); };
        table.showTextBox = [](int32_t window, const int32_t* box) {
            Current()->textBoxes.push_back({window, box[0], box[1], box[2], box[3]});
        };
        table.showContextMenu = [](int32_t window, const int32_t* point) {
            Current()->contextMenus.push_back({window, point[0], point[1]});
        };
        return table;
    }
    static int64_t Dispatch(uint32_t code, void* pointer, uint64_t word)
    {
        RecordingViewHost* host = Current();
        Request request{code, static_cast<int32_t>(word), 0, {}, {}, {}, {}};
        switch (code) {
            case PLV_FRAMEAPI_SET_ZOOM: request.value = *static_cast<uint32_t*>(pointer); break;
            case PLV_FRAMEAPI_CURSOR:
            case PLV_FRAMEAPI_SHOW_HINT: request.value = static_cast<uint32_t>(*static_cast<int32_t*>(pointer)); break;
            case PLV_FRAMEAPI_ITEM_PANE: request.value = *static_cast<uint32_t*>(pointer); break;
            case PLV_FRAMEAPI_TOOLTIP:
                request.toolTip = *static_cast<PLVTOOLTIPRECORD*>(pointer);
                request.text.assign(request.toolTip.text, static_cast<size_t>(request.toolTip.length));
                request.toolTip.text = nullptr;
                break;
            case PLV_FRAMEAPI_TIMER: request.timer = *static_cast<PLVTIMERRECORD*>(pointer); break;
            case PLV_FRAMEAPI_SCROLL_ZOOM: request.scroll = *static_cast<PLVSCROLLZOOMRECORD*>(pointer); break;
            case PLV_FRAMEAPI_GET_MOUSE_POINT:
                static_cast<int64_t*>(pointer)[0] = host->mouseX;
                static_cast<int64_t*>(pointer)[1] = host->mouseY;
                break;
            case PLV_FRAMEAPI_GET_ZOOM: *static_cast<uint32_t*>(pointer) = 1000; break;
            case PLV_FRAMEAPI_GET_SCROLL_POINT:
                if (!host->scrollPoint)
                    return 0x80004005;
                static_cast<int64_t*>(pointer)[0] = host->scrollPoint->first;
                static_cast<int64_t*>(pointer)[1] = host->scrollPoint->second;
                return 0;
            default: break;
        }
        host->requests.push_back(request);
        return code == PLV_FRAMEAPI_TIMER ? host->timerAnswer : 0;
    }

    RecordingViewHost* m_outer;
    PlvHostTable::Scoped m_table;
    PlvFrameApiProc::Scoped m_proc;
};

class ViewWorld {
public:
    ViewWorld() : m_previous(std::exchange(g_pPlvEngine, &engine))
    {
        LayoutRuns() = 0;
        LayoutWorks() = true;
        MapSize() = CKwzSize(7200, 7200);
        PlvViewInstall();
        engine.presentEngine = drawing.engine;
        engine.madeMarker = &marker;
        marker.range = &range;
        marker.engine = &engine;
        sheet = new BaseComObject<CPlvSheet>();
        sheet->AddRef();
        initialised = sheet->_Init(nullptr);
        sheet->_SetSheetContainer(&sheets);
        // A page of 60000 × 42000 units with margins of 1000, 2000, 1500 and 2500.
        CPlvPageDef& page = sheet->_GetPageDef();
        page._SetPaperWidth(60000);
        page._SetPaperHeight(42000);
        page._SetLeftMargin(1000);
        page._SetRightMargin(2000);
        page._SetTopMargin(1500);
        page._SetBottomMargin(2500);
        marker.root = sheet->_GetRootNerve();
        views = dynamic_cast<CPlvViewContainer*>(sheet->_GetViewContainer());
    }
    ~ViewWorld()
    {
        sheet->Release();
        g_pPlvEngine = m_previous;
    }
    ViewWorld(const ViewWorld&) = delete;
    ViewWorld& operator=(const ViewWorld&) = delete;

    // Gives the sheet a background filled white.
    void FillBackground()
    {
        const uint32_t id = FilledShape();
        sheet->_SetBackgroundPresentShapeID(id, false);
        PlvReleaseShape(id);
    }

    // The id of a shape filled with the packed colour (white unless given) in the shared
    // table, with one reference for the caller.
    uint32_t FilledShape(uint64_t color = 0xFF0000FFFFFFFF)
    {
        CKwzParameterSet set(KwzCreateParameterSet(PLVSET_SHAPE), false);
        CKwzParameterSet fill;
        set.CreateItemSet(0x7001, PLVSET_FILL, fill);
        CKwzParam type(uint16_t{6}, int32_t{1});
        CKwzParam packed(uint16_t{11}, color);
        fill.SetItemValue(0x7000, type);
        fill.SetItemValue(0x7001, packed);
        IPresentShape* shape = drawing.engine->CreateShape(nullptr);
        CPlvShapeCtxHolder ctx(shape);
        bool nothing = false;
        if (ctx && ctx->SetParameterSet(set.GetInterface(), &nothing))
            ctx->ApplyTo(shape);
        const uint32_t id = PlvFindShape(shape);
        drawing.engine->FreeShape(shape);
        return id;
    }

    CPlvView* NewView(int32_t window = 1) { return dynamic_cast<CPlvView*>(views->CreateView(window, nullptr)); }
    CPlvRootNerve* Root() { return sheet->_GetRootNerve(); }

    // The map laid out as one box of width × height units centred on the origin.
    static void LayOut(CPlvRootNerve* root, int32_t width, int32_t height)
    {
        for (CPlvNerve* nerve : {static_cast<CPlvNerve*>(root)}) {
            nerve->_SetNerveHorzOffset(-width / 2);
            nerve->_SetNerveVertOffset(-height / 2);
            nerve->_SetNerveWidth(width);
            nerve->_SetNerveHeight(height);
            nerve->_SetNerveRealHorzOffset(-width / 2);
            nerve->_SetNerveRealVertOffset(-height / 2);
            nerve->_SetNerveRealWidth(width);
            nerve->_SetNerveRealHeight(height);
        }
    }
    static bool Layout(CPlvRootNerve* root, CPlvNeuron*, void*, bool)
    {
        ++LayoutRuns();
        if (!LayoutWorks())
            return false;
        LayOut(root, MapSize().cx, MapSize().cy);
        root->_SetUpdateSketch(false);
        return true;
    }
    static int& LayoutRuns()
    {
        static int runs = 0;
        return runs;
    }
    static bool& LayoutWorks()
    {
        static bool works = true;
        return works;
    }
    static CKwzSize& MapSize()
    {
        static CKwzSize size(7200, 7200);
        return size;
    }

    RecordingViewHost host;
    ScopedDrawing drawing;
    PlvViewContainerFactory::Scoped maker{nullptr};
    PlvMappingToProc::Scoped layout{&Layout};
    TestEngine engine;
    TestRange range;
    TestMarker marker;
    CPlvSheetContainer sheets{&engine};
    BaseComObject<CPlvSheet>* sheet = nullptr;
    CPlvViewContainer* views = nullptr;
    // The sheet was initialised and has its view container.
    bool initialised = false;

private:
    IPlvEngine* m_previous;
};
