#include "engine/book/CPlvSheet.h"

#include <algorithm>
#include <cwctype>
#include <string>

#include "drawing/PlvPresentShapes.h"
#include "engine/book/CPlvBook.h"
#include "engine/book/CPlvSheetContainer.h"
#include "engine/edit/IPlvMarkerCore.h"
#include "engine/model/nerve/CPlvRootNerve.h"
#include "engine/shell/IPlvEngine.h"
#include "engine/styles/colors/CPlvThemeColor.h"
#include "engine/styles/masters/CPlvMapMasterManager.h"
#include "engine/styles/queries/CPlvPowerQueryManager.h"
#include "engine/styles/signs/CPlvSignManager.h"
#include "engine/undo/IPlvUndoManager.h"
#include "engine/undo/PlvUndoManagerFactory.h"
#include "engine/view/IPlvMapView.h"
#include "engine/view/IPlvViewContainer.h"
#include "engine/view/PlvViewContainerFactory.h"
#include "foundation/KwzStrUtil.h"
#include "params/PlvHostIds.h"
#include "params/sets/CKwzParameterSet.h"

namespace {

// The shape table's answer for a shape it could not enter.
constexpr uint32_t kNoShape = 0xFFFFFFFF;

}  // namespace

void CPlvSheetPartDelete::operator()(IKwzParameterSet* set) const
{
    set->Release();
}

void CPlvSheetPartDelete::operator()(IPlvViewContainer* container) const
{
    delete container;
}

void CPlvSheetPartDelete::operator()(CPlvSignManager* signs) const
{
    delete signs;
}

void CPlvSheetPartDelete::operator()(CPlvPowerQueryManager* queries) const
{
    delete queries;
}

void CPlvSheetPartDelete::operator()(CPlvSheetNerve* nerve) const
{
    delete nerve;
}

void CPlvSheetPartDelete::operator()(CPlvMapMasterManager* masters) const
{
    delete masters;
}

CPlvSheet::CPlvSheet()
    : m_viewContainer(PlvNewViewContainer(this)),
      m_undoManager(PlvNewUndoManager(this)),
      m_signs(new CPlvSignManager()),
      m_signCatalogue(m_signs.get()),
      m_queries(new CPlvPowerQueryManager()),
      m_nerve(new CPlvSheetNerve(this)),
      m_root(m_nerve.get()),
      m_ownMasters(new CPlvMapMasterManager())
{
    // A new sheet records nothing until its builder resumes recording.
    if (m_undoManager != nullptr)
        m_undoManager->SuspendRecord(true);
}

void CPlvSheet::_Release()
{
    if (m_container != nullptr)
        m_container->_RemoveSheet(this);
    _ForgetAttachments();
    delete m_undoManager;
    m_undoManager = nullptr;
    m_viewContainer.reset();
    _SetBackgroundPresentShapeID(0, false);
    _SetThemeColorID(0);
}

bool CPlvSheet::_Init(CPlvBook* book)
{
    m_params.reset(KwzCreateParameterSet(PLVSET_SHEET));
    if (m_params == nullptr)
        return false;
    m_book = book;
    m_statistics = book != nullptr ? &book->_GetBookStatistics() : nullptr;
    // The masters first: the map's central topic is made with the map and takes its
    // master's form, shapes and text style as it is made.
    const bool masters = m_ownMasters->_Init(m_nerve->_GetRootNerveCtx());
    if (masters)
        m_masters = m_ownMasters.get();
    const bool map = m_nerve->_Init(nullptr, nullptr);
    m_modified = 0;
    return masters && map;
}

CKwzStorage* CPlvSheet::_GetStorage() const
{
    return m_book != nullptr ? static_cast<CPlvBook*>(m_book)->_GetStorage() : nullptr;
}

void CPlvSheet::_SetSheetContainer(CPlvSheetContainer* container)
{
    m_container = container;
    m_engine = container != nullptr ? container->_GetEngine() : nullptr;
    m_markers = m_engine;
}

bool CPlvSheet::_IsEmpty() const
{
    return m_modified == 0 && _IsEmptyMap();
}

bool CPlvSheet::_IsEmptyMap() const
{
    return m_nerve->_IsEmptyMap();
}

// ---- Title ---------------------------------------------------------------------------------

namespace {

constexpr size_t kTitleLength = PLVSHEET_TITLE_SIZE - 1;

// The base followed by the suffix, the base cut so that the whole fits the title buffer.
std::wstring Joined(const std::wstring& base, const std::wstring& suffix)
{
    return base.substr(0, kTitleLength - std::min(suffix.size(), kTitleLength)) + suffix;
}

// "Map (2)" becomes "Map (3)", "Map (x)" becomes "Map (1)"; another title gains " (2)".
std::wstring NextNumbered(const std::wstring& candidate)
{
    const size_t open = candidate.find(L'(');
    if (candidate.empty() || candidate.back() != L')' || open == std::wstring::npos)
        return Joined(candidate, L" (2)");
    uint64_t number = 0;
    for (size_t i = open + 1; i < candidate.size() && iswdigit(candidate[i]) && number < 0xFFFFFFFF; ++i)
        number = number * 10 + static_cast<uint64_t>(candidate[i] - L'0');
    return Joined(candidate.substr(0, open), L"(" + std::to_wstring(number + 1) + L")");
}

}  // namespace

bool CPlvSheet::_SetTitle(const wchar_t* title, bool makeUnique)
{
    std::wstring candidate(title != nullptr ? title : L"");
    candidate.resize(std::min(candidate.size(), kTitleLength));
    // Passes go on while one changed the candidate, so that a sheet earlier in the list is
    // compared with the changed candidate too. Every change makes the number bigger, so a
    // pass more than there are sheets never changes it.
    bool changed = makeUnique && m_book != nullptr;
    for (uint32_t pass = 0; changed && pass <= m_book->GetSheetCount(); ++pass) {
        changed = false;
        uint32_t cursor = m_book->EnumSheet();
        while (IPlvSheet* other = m_book->NextSheet(cursor)) {
            if (other != this && CommonMain::Util::StringUtil::Ustricmp(other->GetTitle(), candidate.c_str()) == 0) {
                candidate = NextNumbered(candidate);
                changed = true;
            }
        }
    }
    CommonMain::Util::StringUtil::Ustrlcpy(m_title, candidate.c_str(), PLVSHEET_TITLE_SIZE);
    _SetModifiedFlag(1);
    return true;
}

// ---- Modified state, flags and host data ---------------------------------------------------

bool CPlvSheet::_MergeParameterSet(IKwzParameterSet* set)
{
    CKwzParameterSet mine(m_params.get(), true);
    const bool merged = set != nullptr && !mine.IsEmpty() && mine.Merge(CKwzParameterSet(set, true));
    _SetModifiedFlag(1);
    return merged;
}

void CPlvSheet::_SetActive()
{
    if (m_book == nullptr || m_book->GetSheetCount() == 0) {
        m_active = 1;
        return;
    }
    uint32_t cursor = m_book->EnumSheet();
    while (IPlvSheet* sheet = m_book->NextSheet(cursor))
        static_cast<CPlvSheet*>(sheet)->m_active = sheet == this ? 1 : 0;
}

// ---- Views and controllers -------------------------------------------------------------------

IPlvMapView* CPlvSheet::_GetView(uint32_t viewType) const
{
    const int32_t count = m_viewContainer != nullptr ? m_viewContainer->GetViewCount() : 0;
    for (int32_t i = 0; i < count; ++i) {
        IPlvMapView* view = m_viewContainer->_GetViewAt(i);
        if (view != nullptr && view->_GetViewType() == viewType)
            return view;
    }
    return nullptr;
}

IPlvMapView* CPlvSheet::_GetWorkingView(uint32_t viewType) const
{
    const int32_t count = m_viewContainer != nullptr ? m_viewContainer->GetViewCount() : 0;
    for (int32_t i = 0; i < count; ++i) {
        IPlvMapView* view = m_viewContainer->_GetViewAt(i);
        if (view != nullptr && view->_GetViewType() == viewType && view->_IsWorkingView())
            return view;
    }
    return nullptr;
}

IPlvMarkerCore* CPlvSheet::_CreateMarker()
{
    return m_markers != nullptr ? m_markers->_NewSheetMarker(this, PLV_MARKER_SHEET) : nullptr;
}

bool CPlvSheet::_InvalidateMap()
{
    m_nerve->_SetInvalidMap(0x100);
    return true;
}

void CPlvSheet::_SyncViewsThemeColor()
{
    const int32_t count = m_viewContainer != nullptr ? m_viewContainer->GetViewCount() : 0;
    for (int32_t i = 0; i < count; ++i)
        if (IPlvMapView* view = m_viewContainer->_GetViewAt(i))
            view->_SyncThemeColor();
}

void CPlvSheet::_OnIdle(int32_t code)
{
    if (m_viewContainer != nullptr)
        m_viewContainer->_OnIdle(code);
}

// ---- Theme colours and background -------------------------------------------------------------

void CPlvSheet::_SetThemeColorID(uint32_t id)
{
    // Nothing moves for the id held, so a sheet that holds none never reaches the table
    // (which may be gone when the last sheets go at the end of the process).
    if (id == m_themeColorID)
        return;
    CKwzShapeTbl<CPlvThemeColor>* table = GetPlvThemeColorTbl();
    table->_Inc(static_cast<int32_t>(id));
    table->_Dec(static_cast<int32_t>(m_themeColorID));
    m_themeColorID = id;
}

const CPlvThemeColor* CPlvSheet::_GetThemeColor() const
{
    return GetPlvThemeColorTbl()->_Get(static_cast<int32_t>(m_themeColorID));
}

bool CPlvSheet::_SetThemeColor(const CPlvThemeColor& scheme)
{
    const int32_t id = GetPlvThemeColorTbl()->_New(scheme);
    if (id < 0)
        return false;
    _SetThemeColorID(static_cast<uint32_t>(id));
    GetPlvThemeColorTbl()->_Dec(id);
    _SyncViewsThemeColor();
    return true;
}

IPresentShape* CPlvSheet::_GetBackgroundPresentShape() const
{
    return m_backgroundID != 0 ? PlvGetShape(m_backgroundID) : nullptr;
}

bool CPlvSheet::_SetBackgroundPresentShape(IPresentShape* shape)
{
    // A background that specifies nothing is the empty shape, entry 0 of the table, which
    // is the sheet without a background: taking the fill away must leave no solid fill.
    const uint32_t id = PlvFindShape(shape);
    if (id == kNoShape)
        return false;
    _SetBackgroundPresentShapeID(id, true);
    PlvReleaseShape(id);
    return true;
}

void CPlvSheet::_SetBackgroundPresentShapeID(uint32_t id, bool invalidate)
{
    if (id != m_backgroundID)
        PlvMoveShapeRef(m_backgroundID, id);
    if (invalidate)
        m_nerve->_SetInvalidMap(0x100);
}
