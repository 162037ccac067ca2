// A view and its editing controller as the hit scans see them: the controller answers
// the sheet's map, the top-level list it edits and its range; the view places page n's
// origin at (n * 100000, 0) and may be the note editor.
#pragma once

#include <cstdint>

#include "engine/edit/IPlvMarker.h"
#include "engine/view/IPlvGridView.h"
#include "engine/view/IPlvMapView.h"
#include "foundation/CKwzRect.h"
#include "foundation/KwzTypes.h"
#include "tests/engine/support/QuietMapView.h"

// Only the map, the top-level list and the range are answered, from public fields that start null,
// so a test fills in just what its scan reads. The other queries give fixed answers.
class ScanMarker : public IPlvMarker {
public:
    PRESULT QueryInterface(const _GUID&, void**) override { return KWZ_E_NOINTERFACE; }
    // The counts are constant, so releasing the marker never destroys it; it lives as a plain
    // member of ScanView.
    uint64_t AddRef() override { return 1; }
    uint64_t Release() override { return 1; }
    IPlvEngine* _GetEngine() override { return nullptr; }
    IPlvSheet* _GetSheet() override { return nullptr; }
    IPlvBook* _GetBook() override { return nullptr; }
    IPlvView* _GetView() override { return nullptr; }
    int _GetMarkerType() override { return PLV_MARKER_VIEW; }
    IPlvRange* _GetRange() override { return range; }
    bool _IsEncrypt() override { return false; }
    bool _IsReadOnly() override { return false; }
    CPlvRootNerve* _GetRootNerve() override { return map; }
    IPlvUndoManager* _GetUndoManager() override { return nullptr; }
    IPlvSignManagerHandler* _GetSignManagerHandler() override { return nullptr; }
    bool _SetCtrlProperty(bool, CPlvCtrl*, IKwzParameterSet*) override { return false; }
    CPlvList* _GetTopLevelList() override { return list; }
    bool _DeleteSoma(CPlvNerve*, CPlvNeuron*, int32_t) override { return false; }

    // Borrowed pointers: the marker frees none of them, so their owners have to outlive the scan.
    CPlvRootNerve* map = nullptr;
    CPlvList* list = nullptr;
    IPlvRange* range = nullptr;
};

class ScanView : public QuietMapView, public IPlvGridView {
public:
    static constexpr int64_t kPageStride = 100000;

    int32_t _GetViewID() override { return 0; }
    IPlvMarker* _GetMarker() override { return &marker; }
    bool _IsNoteEditView() override { return noteEditor; }
    // The view is its own grid view, which leads a caller asking for the grid to the page
    // placement below.
    IPlvGridView* _GetGridView() override { return this; }

    // Both conversions leave the values as they are, so view offsets and absolute offsets are the
    // same numbers here.
    void _AbsViewOffsetToViewOffset(int64_t&, int64_t&) override {}
    void _ViewPosToAbsViewPos(int64_t&, int64_t&, bool) override {}
    // The three arguments stay unwritten, so a caller can learn no page from this answer.
    bool _FindViewLayout(int32_t&, int64_t&, int64_t&) override { return false; }
    bool _PagePosToViewPos(int32_t band, CKwzPoint& point) override
    {
        // Only x moves: (300, 50) on page 1 becomes (100300, 50), while page 0 keeps its
        // coordinates.
        point = CKwzPoint(point.x + band * kPageStride, point.y);
        return true;
    }
    void InvalidateRect(const CKwzRect*, bool) override {}
    CKwzRect GetClientRect() override { return CKwzRect(); }
    void _GetMapPageSize(int32_t& width, int32_t& height) override { width = height = 0; }
    IPlvAlignNeuronSite* _GetAlignNeuronSite() override { return nullptr; }

    ScanMarker marker;
    bool noteEditor = false;
};
