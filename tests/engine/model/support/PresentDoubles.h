// Doubles of the drawing library for the model tests: a designer whose figures leave a
// fixed inset around their text zone, a canvas that records what it is asked to create
// and place, the view it draws for, and a present-shape table of plain value shapes
// (line fill type and width, fill type, picture) that shares equal shapes and counts
// references. Each installs itself for the scope of a test.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "drawing/DiagramRecords.h"
#include "drawing/IPresentCanvas.h"
#include "drawing/IPresentDesigner.h"
#include "drawing/IPresentEngine.h"
#include "drawing/IPresentShape.h"
#include "drawing/IPresentShapeCtx.h"
#include "drawing/IPresentShapeHandler.h"
#include "drawing/PresentUtilView.h"
#include "drawing/geometry/DiagramType.h"
#include "drawing/records/CPresentPicture.h"
#include "drawing/records/PresentRecordTables.h"
#include "engine/files/IKwzShapeMapperCtx.h"
#include "engine/shell/IPlvEngineSite.h"
#include "engine/view/IPlvDrawView.h"
#include "params/sets/CKwzParameterSet.h"
#include "tests/drawing/support/PresentFacadeDoubles.h"
#include "tests/drawing/support/QuietCanvas.h"
#include "tests/drawing/support/QuietView.h"
#include "tests/engine/support/PlvEngineDoubles.h"

// Items of the shape parameter sets of the doubles.
inline constexpr uint32_t kShapeLineFillItem = 1;
inline constexpr uint32_t kShapeLineWidthItem = 2;
inline constexpr uint32_t kShapeFillItem = 3;
// The picture of a shape, as the items hand it over: nested set 28676, item 28672.
inline constexpr uint32_t kShapePictureSet = 28676;
inline constexpr uint32_t kShapePictureItem = 28672;

// The figure of every catalog leaves `inset` around its text zone on each side; the
// catalogs asked are recorded. The engine reaches it through ScopedPresentEngine.
class TestDesigner : public DesignerDouble {
public:
    bool DisposeDiagram(IPresentObject* diagram) override
    {
        disposed.push_back(diagram);
        return live.erase(diagram) != 0;
    }
    bool IsDiagramValid(IPresentObject* diagram) override { return live.count(diagram) != 0; }
    int MeasureFigure(const PresentFigureRequest* request, PresentFigureSize* size) override
    {
        if (request == nullptr || size == nullptr || (request->m_zone == nullptr && request->m_figure == nullptr))
            return 0;
        catalogs.push_back(request->m_catalog);
        const int32_t inset = Inset(request->m_catalog);
        if (request->m_zone != nullptr) {
            size->m_zoneWidth = request->m_zone->m_width;
            size->m_zoneHeight = request->m_zone->m_height;
            size->m_width = size->m_zoneWidth + 2 * inset;
            size->m_height = size->m_zoneHeight + 2 * inset;
        } else {
            size->m_width = request->m_figure->m_width;
            size->m_height = request->m_figure->m_height;
            size->m_zoneWidth = size->m_width - 2 * inset;
            size->m_zoneHeight = size->m_height - 2 * inset;
        }
        size->m_zoneX = inset;
        size->m_zoneY = inset;
        return 1;
    }
    bool SetPictureFrameCatalog(IPresentObject* diagram, uint32_t catalog) override
    {
        if (live.count(diagram) == 0 || catalog < 400 || catalog > 411)
            return false;
        frameCatalogs[diagram] = catalog;
        return true;
    }
    int32_t Inset(uint32_t catalog) const
    {
        auto found = insets.find(catalog);
        return found != insets.end() ? found->second : defaultInset;
    }

    int32_t defaultInset = 100;
    std::map<uint32_t, int32_t> insets;
    std::vector<uint32_t> catalogs;
    std::vector<IPresentObject*> disposed;
    std::set<IPresentObject*> live;
    std::map<IPresentObject*, uint32_t> frameCatalogs;
};

// The view of a canvas, with the rectangle of the map it shows.
class TestView : public plv_test::QuietView, public IPlvDrawView {
public:
    bool _IsSavePreviewMode() override { return false; }
    uint32_t _GetSelectionMode() override { return selectionMode; }
    int32_t _GetSelCount() override { return 0; }
    bool _GetTextSel(int32_t, PLVTEXTSEL&) override { return false; }
    bool _IsRectVisible(const tagRECT& rect) override
    {
        CKwzRect common;
        return common.IntersectRect(visible, rect);
    }
    int32_t _FindSelectedNeuron(const CPlvNeuron* topic) override
    {
        for (std::size_t i = 0; i < selected.size(); ++i) {
            if (selected[i] == topic)
                return static_cast<int32_t>(i);
        }
        return -1;
    }
    CKwzRect visible{0, 0, 100000, 100000};
    uint32_t selectionMode = 0;
    // The topics of the view's topic selection, the focused one first.
    std::vector<const CPlvNeuron*> selected;
};

// Records the diagrams it is asked to create and place; every new diagram gets a fresh
// handle, which the designer then holds as live.
class RecordingCanvas : public plv_test::QuietCanvas {
public:
    struct Update {
        IPresentObject* diagram;
        uint32_t catalog;
        uint32_t shapeID;
        uint32_t signType;
        int64_t zOrder;
        int64_t owner;
        bool hasData;
        int32_t width;
        int32_t height;
        std::vector<CKwzPoint> points;
    };
    struct Sketch {
        IPresentObject* diagram = nullptr;
        int32_t x = 0;
        int32_t y = 0;
        int32_t width = 0;
        int32_t height = 0;
        std::vector<CKwzPoint> points;
        uint8_t collapseState = 0;
        CKwzPoint collapseBegin{0, 0};
        CKwzPoint collapseEnd{0, 0};
        uint8_t direction = 0;
        CKwzPoint moveZone{0, 0};
        bool hasTitle = false;
        SketchGeometry title;
        bool hasNote = false;
        TextData note;
    };

    explicit RecordingCanvas(TestDesigner* designer = nullptr) : m_designer(designer) {}

    bool UpdateDiagram(DiagramDesc* desc) override
    {
        // The drawing library makes no diagram of a kind it does not know.
        if (!IsKnownKind(desc->m_catalog)) {
            refused.push_back(desc->m_catalog);
            return false;
        }
        Update update{desc->m_diagram,
                      desc->m_catalog,
                      desc->m_shapeID,
                      desc->m_signType,
                      desc->m_zOrder,
                      desc->m_owner,
                      desc->m_data != nullptr,
                      0,
                      0,
                      {}};
        if (desc->m_data != nullptr) {
            update.width = desc->m_data->m_width;
            update.height = desc->m_data->m_height;
            for (int32_t i = 0; i < desc->m_data->m_count; ++i)
                update.points.emplace_back(desc->m_data->m_points[i]);
        }
        updates.push_back(update);
        if (desc->m_diagram == nullptr) {
            handles.push_back(std::make_unique<char>());
            desc->m_diagram = reinterpret_cast<IPresentObject*>(handles.back().get());
            if (m_designer != nullptr)
                m_designer->live.insert(desc->m_diagram);
        }
        return true;
    }
    bool SketchDiagram(SketchInfo* info) override
    {
        Sketch sketch;
        sketch.diagram = info->m_diagram;
        sketch.x = info->m_x;
        sketch.y = info->m_y;
        sketch.width = info->m_data != nullptr ? info->m_data->m_width : 0;
        sketch.height = info->m_data != nullptr ? info->m_data->m_height : 0;
        if (info->m_data != nullptr) {
            for (int32_t i = 0; i < info->m_data->m_count; ++i)
                sketch.points.emplace_back(info->m_data->m_points[i]);
        }
        sketch.collapseState = info->m_collapseState;
        sketch.collapseBegin = CKwzPoint(info->m_beginX, info->m_beginY);
        sketch.collapseEnd = CKwzPoint(info->m_endX, info->m_endY);
        sketch.direction = info->m_flag;
        sketch.moveZone = CKwzPoint(info->m_length1, info->m_length2);
        sketch.hasTitle = info->m_geometry != nullptr;
        if (sketch.hasTitle)
            sketch.title = *info->m_geometry;
        sketch.hasNote = info->m_text != nullptr;
        if (sketch.hasNote)
            sketch.note = *info->m_text;
        sketches.push_back(sketch);
        return true;
    }
    Present::Util::View* GetPresentView() override { return view; }
    // Branch lines, relationship lines, boundary outlines and figures.
    static bool IsKnownKind(uint32_t kind)
    {
        using namespace Present::Drawing;
        return _IsTwigCatalog(kind) || _IsRelationCatalog(kind) || _IsOutlineCatalog(kind) ||
               (kind >= 400 && kind <= 411);
    }
    bool IsSelected(IPresentObject* diagram) override { return diagram != nullptr && selected.count(diagram) != 0; }
    void SetSelected(IPresentObject* diagram, bool on) override { Mark(selected, diagram, on); }
    void SetFocused(IPresentObject* diagram, bool on) override { Mark(focused, diagram, on); }
    bool IsFocused(IPresentObject* diagram) override { return diagram != nullptr && focused.count(diagram) != 0; }
    // Answers the anchor set for the branch line, when one is.
    bool GetFiberAnchorPoint(PresentFiberAnchorRequest* request) override
    {
        anchorAsked.push_back(request->m_fiber);
        auto found = anchors.find(request->m_fiber);
        if (request->m_data == nullptr || request->m_fiber == nullptr || found == anchors.end())
            return false;
        request->m_anchorX = static_cast<int32_t>(found->second.x);
        request->m_anchorY = static_cast<int32_t>(found->second.y);
        return true;
    }

    std::vector<Update> updates;
    std::vector<Sketch> sketches;
    // The kinds asked for that no diagram exists of.
    std::vector<uint32_t> refused;
    Present::Util::View* view = nullptr;
    std::set<IPresentObject*> selected;
    std::set<IPresentObject*> focused;
    // How often each diagram was marked selected or focused.
    std::map<IPresentObject*, int> markCalls;
    std::map<IPresentObject*, CKwzPoint> anchors;
    std::vector<IPresentObject*> anchorAsked;

private:
    void Mark(std::set<IPresentObject*>& marks, IPresentObject* diagram, bool on)
    {
        if (diagram == nullptr)
            return;
        ++markCalls[diagram];
        if (on)
            marks.insert(diagram);
        else
            marks.erase(diagram);
    }

    TestDesigner* m_designer;
    std::vector<std::unique_ptr<char>> handles;
};

// ---- Present shapes ----------------------------------------------------------------------------

struct ShapeValue {
    uint8_t lineFill = PRESENT_FILL_SOLID;
    int32_t lineWidth = 25;
    uint8_t fill = PRESENT_FILL_SOLID;
    uint32_t picture = 0;

    auto Key() const { return std::tie(lineFill, lineWidth, fill, picture); }
    bool operator==(const ShapeValue& other) const { return Key() == other.Key(); }
    bool operator<(const ShapeValue& other) const { return Key() < other.Key(); }
};

class TestFill : public PlvUncounted<IPresentFill> {
public:
    explicit TestFill(uint8_t type) : m_type(type) {}
    bool GetParameterSet(IKwzParameterSet*) override { return true; }
    uint8_t GetFillType() override { return m_type; }
    // The model reads the type only.
    uint64_t GetColor() override { return 0; }
    int32_t GetTransparency() override { return 0; }
    IPresentGradient* GetGradient() override { return nullptr; }
    IPresentTexture* GetTexture() override { return nullptr; }
    IPresentHatch* GetHatch() override { return nullptr; }

private:
    uint8_t m_type;
};

// Fill records shared by value, so that equal line fills are the very same record.
inline TestFill* SharedFill(uint8_t type)
{
    static std::map<uint8_t, std::unique_ptr<TestFill>> fills;
    std::unique_ptr<TestFill>& fill = fills[type];
    if (!fill)
        fill = std::make_unique<TestFill>(type);
    return fill.get();
}

class TestShape : public PlvUncounted<IPresentShape> {
    class Line : public PlvUncounted<IPresentLine> {
    public:
        explicit Line(TestShape* shape) : m_shape(shape) {}
        bool GetParameterSet(IKwzParameterSet*) override { return true; }
        IPresentFill* GetFill() override { return SharedFill(m_shape->value.lineFill); }
        int32_t GetWidth() override { return m_shape->value.lineWidth; }
        // The model reads the fill and the width only.
        uint8_t GetCompoundType() override { return 0; }
        uint8_t GetDashType() override { return 0; }
        uint8_t GetCapType() override { return 0; }
        uint8_t GetJoinType() override { return 0; }
        uint8_t GetBeginArrowType() override { return 0; }
        uint8_t GetBeginArrowSize() override { return 0; }
        uint8_t GetEndArrowType() override { return 0; }
        uint8_t GetEndArrowSize() override { return 0; }

    private:
        TestShape* m_shape;
    };
    class Picture : public PlvUncounted<IPresentPicture> {
    public:
        explicit Picture(TestShape* shape) : m_shape(shape) {}
        bool GetParameterSet(IKwzParameterSet*) override { return true; }
        uint32_t GetBinDataID() override { return m_shape->value.picture; }
        uint8_t GetRecolor() override { return 0; }
        uint64_t GetRecolorColor() override { return 0; }
        int32_t GetBrightness() override { return 0; }
        int32_t GetContrast() override { return 0; }
        int32_t GetTransparency() override { return 0; }

    private:
        TestShape* m_shape;
    };

public:
    explicit TestShape(const ShapeValue& shapeValue) : value(shapeValue) {}
    bool GetParameterSet(IKwzParameterSet* set) override
    {
        CKwzParameterSet out(set, true);
        return out.SetInt(kShapeLineFillItem, 2, value.lineFill) &&
               out.SetInt(kShapeLineWidthItem, 4, value.lineWidth) && out.SetInt(kShapeFillItem, 2, value.fill);
    }
    IPresentLine* GetLine() override { return &m_line; }
    IPresentFill* GetFill() override { return SharedFill(value.fill); }
    IPresentPicture* GetPicture() override { return &m_picture; }
    bool IsEqual(IPresentShape* other) override { return static_cast<TestShape*>(other)->value == value; }
    // Shadows, 3D formats and the shapes' document forms are not the model's.
    IPresentShadow* GetShadow() override { return nullptr; }
    IPresent3DFormat* Get3DFormat() override { return nullptr; }
    // The picture is the one record of these shapes a save needs.
    void _CollectIds(IKwzShapeMapperCtx& collector) override
    {
        if (value.picture != 0)
            collector.AddID(PRESENT_TBL_BINDATA, value.picture);
    }
    bool _Serialize(CKwzDataBlock&) override { return false; }
    void _SerializePLVX(CKwzXMLBlock&, uint32_t) override {}
    bool _SerializeFull(CKwzDataBlock&) override { return false; }

    ShapeValue value;

private:
    Line m_line{this};
    Picture m_picture{this};
};

// Entry 0 is the empty shape and entry 1 the default; both are never counted.
class TestShapeTable : public PlvUncounted<IPresentShapeHandler> {
public:
    TestShapeTable()
    {
        Add(ShapeValue{PRESENT_FILL_NONE, 0, PRESENT_FILL_NONE, 0});
        Add(ShapeValue{});
    }
    int32_t ReservedA() override { return 0; }
    int32_t ReservedB() override { return 0; }
    IPresentShape* GetShape(uint32_t id) override { return m_shapes[id < m_shapes.size() ? id : 0].get(); }
    uint32_t FindShape(IPresentShape* shape) override { return Find(static_cast<TestShape*>(shape)->value); }
    // The model never edits shapes in place.
    uint32_t ReserveShape() override { return 0xFFFFFFFF; }
    uint32_t CommitShape(uint32_t, IPresentShape*) override { return 0xFFFFFFFF; }
    void ReleaseShape(uint32_t id) override
    {
        if (id > 1 && id != 0xFFFFFFFF)
            --refs[id];
    }
    void AddShapeRef(uint32_t id) override
    {
        if (id > 1 && id != 0xFFFFFFFF)
            ++refs[id];
    }

    // The id of a shape of that value with one reference for the caller.
    uint32_t Find(const ShapeValue& value)
    {
        for (uint32_t id = 0; id < m_shapes.size(); ++id) {
            if (m_shapes[id]->value == value) {
                AddShapeRef(id);
                return id;
            }
        }
        const uint32_t id = Add(value);
        AddShapeRef(id);
        return id;
    }
    const ShapeValue& Value(uint32_t id) { return static_cast<TestShape*>(GetShape(id))->value; }

    std::map<uint32_t, int> refs;

private:
    uint32_t Add(const ShapeValue& value)
    {
        m_shapes.push_back(std::make_unique<TestShape>(value));
        return static_cast<uint32_t>(m_shapes.size() - 1);
    }
    std::vector<std::unique_ptr<TestShape>> m_shapes;
};

// An editable copy: items 1 to 3 set the line fill, line width and fill; nested set
// 28676 item 28672 the picture.
class TestShapeCtx : public PlvUncounted<IPresentShapeCtx> {
public:
    explicit TestShapeCtx(const ShapeValue& value) : m_shape(value) {}
    // What the model does not call changes nothing.
    void SetPropertyStates(uint8_t) override {}
    void ReservedA() override {}
    void SetPropertyState(uint32_t, uint8_t) override {}
    bool Assign(IPresentShape*) override { return false; }
    void ApplyTo(IPresentShape*) override {}
    void Merge(IPresentShape*) override {}
    bool IsMatch(IPresentShape*) override { return false; }
    bool Serialize(CKwzDataBlock*) override { return false; }
    IPresentShape* GetPresentShape() override { return &m_shape; }
    bool GetParameterSet(IKwzParameterSet* set) override { return m_shape.GetParameterSet(set); }
    bool SetParameterSet(IKwzParameterSet* set, bool* unchanged) override
    {
        CKwzParameterSet in(set, true);
        const ShapeValue before = m_shape.value;
        if (in.ItemExist(kShapeLineFillItem))
            m_shape.value.lineFill = static_cast<uint8_t>(in.GetInt(kShapeLineFillItem));
        if (in.ItemExist(kShapeLineWidthItem))
            m_shape.value.lineWidth = in.GetInt(kShapeLineWidthItem);
        if (in.ItemExist(kShapeFillItem))
            m_shape.value.fill = static_cast<uint8_t>(in.GetInt(kShapeFillItem));
        CKwzParameterSet picture;
        if (in.GetItemSet(kShapePictureSet, picture))
            m_shape.value.picture = picture.GetBinData(kShapePictureItem);
        *unchanged = m_shape.value == before;
        return true;
    }
    void AssignLineFill(IPresentShape* source) override
    {
        const ShapeValue& from = static_cast<TestShape*>(source)->value;
        m_shape.value.lineFill = from.lineFill;
        m_shape.value.lineWidth = from.lineWidth;
    }

private:
    TestShape m_shape;
};

// The drawing library's engine with the shape table and the designer given to it;
// installed in a test engine, which also carries an engine site whose setting 14 the
// test may set.
class ScopedPresentEngine : public PresentEngineDouble {
public:
    class Site : public PlvUncounted<IPlvEngineSite> {
    public:
        void OnBusy(int32_t delta) override { busy += delta; }
        bool GetOption(uint32_t id, int32_t* value) override
        {
            auto found = options.find(id);
            if (found == options.end())
                return false;
            *value = found->second;
            return true;
        }
        int busy = 0;
        std::map<uint32_t, int32_t> options;
    };

    explicit ScopedPresentEngine(IPresentDesigner* testDesigner = nullptr)
    {
        designer = testDesigner;
        engine.presentEngine = this;
        engine.site = &site;
        g_pPlvEngine = &engine;
    }
    ~ScopedPresentEngine() override { g_pPlvEngine = nullptr; }

    IPresentShapeHandler* GetShapeHandler() override { return &table; }
    IPresentShapeCtx* CreateShapeCtx(IPresentShape* shape) override
    {
        ++openCtxs;
        return new TestShapeCtx(shape != nullptr ? static_cast<TestShape*>(shape)->value : ShapeValue{});
    }
    void FreeShapeCtx(IPresentShapeCtx* ctx) override
    {
        if (ctx == nullptr)
            return;
        --openCtxs;
        delete static_cast<TestShapeCtx*>(ctx);
    }
    // A copy of a context of these doubles, as an undo item keeps it.
    IPresentShapeCtx* CopyShapeCtx(IPresentShapeCtx* ctx) override
    {
        if (ctx == nullptr)
            return nullptr;
        ++openCtxs;
        return new TestShapeCtx(static_cast<TestShape*>(ctx->GetPresentShape())->value);
    }

    TestShapeTable table;
    Site site;
    TestEngine engine;
    int openCtxs = 0;
};

// A context that applies everything it holds onto a shape.
class ApplyingShapeCtx : public TestShapeCtx {
public:
    using TestShapeCtx::TestShapeCtx;
    void ApplyTo(IPresentShape* target) override
    {
        static_cast<TestShape*>(target)->value = static_cast<TestShape*>(GetPresentShape())->value;
    }
};

// The engine with applying contexts, their copies, and free-standing shapes to apply them
// to, for changes that edit a copy of a shape (the sheet's background).
class ApplyingPresentEngine : public ScopedPresentEngine {
public:
    IPresentShapeCtx* CreateShapeCtx(IPresentShape* shape) override
    {
        ++openCtxs;
        return new ApplyingShapeCtx(shape != nullptr ? static_cast<TestShape*>(shape)->value : ShapeValue{});
    }
    IPresentShapeCtx* CopyShapeCtx(IPresentShapeCtx* ctx) override
    {
        return ctx != nullptr ? CreateShapeCtx(ctx->GetPresentShape()) : nullptr;
    }
    IPresentShape* CreateShape(IPresentShape* shape) override
    {
        ++openShapes;
        return new TestShape(shape != nullptr ? static_cast<TestShape*>(shape)->value : ShapeValue{});
    }
    void FreeShape(IPresentShape* shape) override
    {
        --openShapes;
        delete static_cast<TestShape*>(shape);
    }
    int openShapes = 0;
};
