#include "engine/layout/PlvMapFormatting.h"

#include <new>

#include "engine/format/CPlvFormatter.h"
#include "engine/format/PlvFormatting.h"
#include "engine/layout/CPlvCalloutMapping.h"
#include "engine/layout/CPlvFamilyMapping.h"
#include "engine/layout/CPlvGrowthMappingCtx.h"
#include "engine/layout/CPlvMapFinishing.h"
#include "engine/layout/CPlvPlacementWatch.h"
#include "engine/layout/PlvMappingTo.h"
#include "engine/model/nerve/CPlvNerve.h"
#include "engine/model/nerve/CPlvRootNerve.h"
#include "engine/model/neuron/CPlvNeuron.h"
#include "engine/text/list/CPlvUserPgnCtx.h"
#include "engine/view/IPlvMapView.h"
#include "engine/view/IPlvViewContainer.h"

namespace {

CPlvFormatter* MakeFormatter()
{
    return new (std::nothrow) CPlvFormatter();
}

void DisposeFormatter(CPlvFormatter* formatter)
{
    delete formatter;
}

// Binds the sheet's formatter to the map for one run (it keeps the binding after) and
// marks it busy until the run ends.
class FormatterRun {
public:
    FormatterRun(CPlvFormatter& formatter, CPlvNerve* nerve) : m_formatter(formatter)
    {
        m_formatter.m_nerve = nerve;
        m_formatter.m_running = true;
    }
    ~FormatterRun() { m_formatter.m_running = false; }
    FormatterRun(const FormatterRun&) = delete;
    FormatterRun& operator=(const FormatterRun&) = delete;

private:
    CPlvFormatter& m_formatter;
};

// A formatter borrowed from the cache for a map whose sheet has none (the own map of a
// controller made without a sheet): bound back to the map it served before and given
// back when the run ends.
class BorrowedFormatter {
public:
    BorrowedFormatter() : m_formatter(PlvFormatterCache::_Get())
    {
        if (m_formatter != nullptr)
            m_previous = m_formatter->m_nerve;
    }
    ~BorrowedFormatter()
    {
        if (m_formatter == nullptr)
            return;
        m_formatter->m_nerve = m_previous;
        PlvFormatterCache::_Release(m_formatter);
    }
    BorrowedFormatter(const BorrowedFormatter&) = delete;
    BorrowedFormatter& operator=(const BorrowedFormatter&) = delete;

    CPlvFormatter* _Get() const { return m_formatter; }

private:
    CPlvFormatter* m_formatter;
    CPlvNerve* m_previous = nullptr;
};

// Binds the request to the formatter and lays the map out.
int RunMapFormatting(CPlvFormatter& formatter, CPlvSheet* sheet, CPlvNerve* nerve, uint32_t flags, CPlvNeuron* start,
                     int32_t count, CPlvUserPgnCtx* ctx, void* idArray)
{
    FormatterRun run(formatter, nerve);
    formatter.m_userPgnCtx = ctx;
    if (ctx != nullptr)
        ctx->_SetValidateCtx(&formatter);
    formatter.m_requestFlags = flags;
    formatter.m_startNeuron = start;
    formatter.m_viewContainer = sheet != nullptr ? sheet->_GetViewContainer() : nullptr;
    formatter.m_viewIndex = formatter.m_viewContainer != nullptr ? 0 : -1;
    formatter.m_canvas = nullptr;
    formatter.m_count = count;
    formatter.m_idArray = idArray;
    const int answer = formatter._IsMappingUpToDate();
    if (answer != 0)
        return answer;
    CPlvPlacementWatch placements(sheet, nerve);
    const int laidOut = formatter._MapFormattingViews();
    placements._Record();
    return laidOut;
}

}  // namespace

bool PlvDoMappingTo(CPlvNerve* nerve, CPlvNeuron* topic, void* idArray, bool askOnly)
{
    CPlvRootNerve* root = nerve != nullptr ? nerve->_GetRootNerve() : nullptr;
    if (root == nullptr)
        return false;
    root->_UpdateLink();
    int8_t answer = 0;
    if (topic != nullptr)
        answer = PlvMapFormatting(root, 0, topic, 0, nullptr, nullptr);
    else if (idArray != nullptr)
        answer = PlvMapFormatting(root, PLVMAPPING_WHOLE, nullptr, 0, nullptr, idArray);
    else
        answer = PlvMapFormatting(root, PLVMAPPING_WHOLE | (askOnly ? PLVMAPPING_ASK_ONLY : 0), nullptr, 0, nullptr,
                                  nullptr);
    return answer != -1;
}

bool PlvLayoutMappingTo(CPlvRootNerve* root, CPlvNeuron* topic, void* idArray, bool askOnly)
{
    return PlvDoMappingTo(root, topic, idArray, askOnly);
}

int PlvDoMapFormatting(CPlvNerve* nerve, uint32_t flags, CPlvNeuron* start, int32_t count, CPlvUserPgnCtx* ctx,
                       void* idArray)
{
    // Only a root reaches its sheet (formatter, views, show/hide word): a nested map is
    // laid out with its root, never alone.
    if (nerve == nullptr || !nerve->_IsRootNerve())
        return -1;
    if (!nerve->_UpdateRequired() && (start == nullptr || !start->_IsInvalidMap()))
        return 1;
    if ((flags & PLVMAPPING_ASK_ONLY) != 0)
        return -1;
    // The formatter is the book's sheet's own; a map without one (no sheet, a sheet of
    // another kind, or no maker installed) borrows one from the cache.
    CPlvSheet* sheet = dynamic_cast<CPlvSheet*>(nerve->_GetSheet());
    CPlvFormatter* own = sheet != nullptr ? sheet->_GetFormatter() : nullptr;
    if (own == nullptr) {
        BorrowedFormatter borrowed;
        if (borrowed._Get() == nullptr)
            return -1;
        return RunMapFormatting(*borrowed._Get(), sheet, nerve, flags, start, count, ctx, idArray);
    }
    // A formatter serves one run at a time: a request made while the sheet's map is
    // being laid out is refused rather than overwriting the running state.
    if (own->m_running)
        return -1;
    return RunMapFormatting(*own, sheet, nerve, flags, start, count, ctx, idArray);
}

int8_t PlvMapFormatting(CPlvNerve* nerve, uint32_t flags, CPlvNeuron* start, int32_t count, CPlvUserPgnCtx* ctx,
                        void* idArray)
{
    return static_cast<int8_t>(PlvDoMapFormatting(nerve, flags, start, count, ctx, idArray) & 0xFF);
}

PLVFORMATTERMAKER PlvLayoutFormatterMaker()
{
    return PLVFORMATTERMAKER{&MakeFormatter, &DisposeFormatter};
}

void PlvInstallMapLayout()
{
    PlvMappingToProc::Install(&PlvLayoutMappingTo);
    PlvFormatterMaker::Install(PlvLayoutFormatterMaker());
    PlvInstallFormatting();
}

// ---- The run over the views ---------------------------------------------------------------------

int CPlvFormatter::_MapFormattingViews()
{
    int answer = 1;
    m_marksBeforeSketch.clear();
    if (m_nerve->_HasInvalidMap() || !m_nerve->_HasUpdateSketch()) {
        answer = _MeasureNeurons(0);
        if (answer != 1 && answer != 3 && answer != -1)
            answer = 2;
    }
    if (answer == 1) {
        m_viewIndex = 0;
        m_canvas = nullptr;
        const int32_t count = m_viewContainer != nullptr ? m_viewContainer->GetViewCount() : 0;
        if (count <= 0) {
            _MapFormattingView();
        } else {
            for (int32_t i = 0; i < count; ++i) {
                IPlvMapView* view = m_viewContainer->_GetViewAt(i);
                if (view == nullptr || view->_IsNoteEditView())
                    continue;
                m_canvas = view->_GetPresentCanvas();
                _MapFormattingView();
                ++m_viewIndex;
            }
        }
        m_viewIndex = -1;
        m_canvas = nullptr;
        m_curPage = 0;
        if (!m_nerve->_HasUpdateSketch())
            m_nerve->_SetInvalidMap(0);
        _KeepMeasuresOnceSketched();
    } else {
        m_nerve->_SetInvalidMap(PLVNEURON_INVALID_MAP);
        if (answer != -1)
            m_nerve->_ClearSuspendedMapping(0);
    }
    return answer;
}

void CPlvFormatter::_MapFormattingView()
{
    if (m_nerve->_HasInvalidMap() || !m_nerve->_HasUpdateSketch()) {
        if (!m_nerve->_HasSuspendedMapping()) {
            _GrowthMappingView();
            if (m_viewIndex == 0 && m_touchMapping != 0) {
                _ResolveTouchMapping();
                _ResolveTouchSnapping();
                m_touchMapping = 0;
                _GrowthMappingView();
            }
        }
        _FinishMapping();
        if (m_nerve->_HasSuspendedMapping())
            return;
    }
    _UpdateView();
}

void CPlvFormatter::_GrowthMappingView()
{
    CPlvNeuron* head = m_nerve->_GetHeadNeuron();
    if (head == nullptr)
        return;
    node_type* node = _FindNode(head);
    m_mainBranches = node != nullptr && !node->empty() ? node : nullptr;
    // The kept rectangles serve this view's passes only: the boxes are measured and the
    // show/hide word read before, finishing and the next view may see other offsets.
    struct KeptRects {
        CPlvBranchRectCache& rects;
        ~KeptRects() { rects._Stop(); }
    } kept{m_branchRects};
    m_branchRects._Start(&m_nerve->_GetTree(), m_viewIndex, m_showHide);
    _ResetHeadNeuron(head);
    // The passes hide what the sheet hides for the topics they lay out; the central
    // topic is laid out by none of them.
    if ((m_showHide & PLVSHOWHIDE_RELATIONSHIPS) != 0 && head->_SomaExist(PLVITEM_KIND_RELATIONSHIP))
        CPlvFamilyMapping(*this)._HideSomaDiagrams(head, PLVHIDE_RELATIONSHIPS);
    if ((m_showHide & PLVSHOWHIDE_BOUNDARIES) != 0 && head->_GetBoundaryType() != 0)
        CPlvFamilyMapping(*this)._HideSomaDiagrams(head, PLVHIDE_BOUNDARIES);
    uint32_t direction = head->_GetGrowthDir();
    if (direction == 0)
        direction = PLVGROWTH_DIR_MAP;
    if (m_mainBranches != nullptr) {
        CPlvGrowthMappingCtx ctx(0);
        head->_SetLevelAndMaster(0, 0, 0);
        CKwzRect bound = head->_GetRect(0);
        ctx._SetGrowthMappingCtx(direction, PlvGrowthSide(direction), direction, m_mainBranches, &bound, 0, 1, 1,
                                 nullptr);
        if (PlvIsTwoSidedFamily(PlvGrowthFamily(direction)))
            _PrepareGrowthMapping(ctx)._Run();
        _GrowthMapping(ctx)._Run();
        if (head->_GetFiberAnchor() == 2)
            _SpreadFiberStarts(ctx, m_mainBranches);
    }
    head->_ChangeMappingGrowthSide(false, static_cast<uint8_t>(PlvGrowthSide(direction)), m_touchMapping != 0);
}

int CPlvFormatter::_IsMappingUpToDate()
{
    const bool mapValid = !m_nerve->_HasInvalidMap() && !m_nerve->_HasUpdateSketch();
    return mapValid && (m_startNeuron == nullptr || !m_startNeuron->_IsInvalidMap()) ? 1 : 0;
}

void CPlvFormatter::_ResetHeadNeuron(CPlvNeuron* head)
{
    if (PLVMAPPINGDATANEURON* result = head->_GetMappingData(m_viewIndex)) {
        result->SetHorzOffset(0);
        result->SetVertOffset(0);
        m_branchRects._Moved(head);
    }
    head->_SetTopicMasterInfo(0);
    _MapNeuronCallouts(head, PLVCALLOUT_LINK, nullptr);
}

void CPlvFormatter::_ResolveTouchMapping()
{
    CPlvMapFinishing(*this)._ResolveTouchMapping();
}

void CPlvFormatter::_ResolveTouchSnapping()
{
    CPlvMapFinishing(*this)._ResolveTouchSnapping();
}

void CPlvFormatter::_FinishMapping()
{
    CPlvMapFinishing(*this)._FinishMapping();
}

void CPlvFormatter::_UpdateView()
{
    if (m_canvas == nullptr || m_viewContainer == nullptr)
        return;
    // The layout index counts the views that are no note editor.
    int32_t index = 0;
    for (int32_t i = 0; i < m_viewContainer->GetViewCount(); ++i) {
        IPlvMapView* view = m_viewContainer->_GetViewAt(i);
        if (view == nullptr || view->_IsNoteEditView())
            continue;
        if (index++ != m_viewIndex)
            continue;
        view->_SetMapUpdated();
        view->_UpdateDiagrams(m_canvas, m_viewIndex);
        break;
    }
    m_nerve->_SetUpdateSketch(false);
}

CPlvFormatter::node_type* CPlvFormatter::_FindNode(const CPlvNeuron* topic) const
{
    return m_nerve != nullptr ? m_nerve->_GetTree()._FindNode(topic) : nullptr;
}
