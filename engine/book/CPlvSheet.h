// One sheet of a book: its map with the sign catalogue, saved queries, masters, page
// setup, note bundles, theme colours and background that belong to that map alone, its
// title, identity, show/hide word and zoom, its undo history and its views. The object
// made is a BaseComObject<CPlvSheet>, created and numbered by the sheet container.
//
// The topics, their text and the styles reach their sheet through IPlvSheetMap, never
// through this class. What the sheet owns is held through pointers, so that this header
// needs nothing of the folders that implement it.
#pragma once

#include <cstdint>
#include <memory>
#include <utility>

#include "engine/book/CPlvBookStatistics.h"
#include "engine/book/IPlvBook.h"
#include "engine/edit/IPlvMarkerCore.h"
#include "engine/edit/IPlvMarkerList.h"
#include "engine/model/geometry/CPlvPageDef.h"
#include "engine/model/nerve/IPlvSheetMap.h"
#include "engine/view/IPlvMapView.h"
#include "engine/view/IPlvViewContainer.h"
#include "foundation/BaseComObject.h"
#include "foundation/KwzSlot.h"

class CKwzStorage;
class CPlvBook;
class CPlvDataBlock;
class CPlvFormatter;
class CPlvMapMasterManager;
class CPlvNoteBundleList;
class CPlvRootNerve;
class CPlvSheetContainer;
class CPlvSheetNerve;
class CPlvThemeColor;
class CPlvXMLBlock;
class IKwzProgress;
class IKwzShapeMapperCtx;
class IKwzParameterSet;
class IPlvMapMasterManager;
class IPlvSignManager;
class IPlvWorkingView;
class IPresentShape;

// Characters of the title buffer, terminator included.
inline constexpr uint32_t PLVSHEET_TITLE_SIZE = 256;

// Deletes the parts a sheet owns; defined in the book's library, where they are whole.
struct CPlvSheetPartDelete {
    // Releases the reference.
    void operator()(IKwzParameterSet* set) const;
    void operator()(IPlvViewContainer* container) const;
    void operator()(CPlvSignManager* signs) const;
    void operator()(CPlvPowerQueryManager* queries) const;
    void operator()(CPlvSheetNerve* nerve) const;
    void operator()(CPlvMapMasterManager* masters) const;
};

// The maker of a sheet's own formatter and its disposal; the layout installs both. The
// formatter's class lives above the book, so the sheet holds it through these.
struct PLVFORMATTERMAKER {
    CPlvFormatter* (*make)() = nullptr;
    void (*dispose)(CPlvFormatter* formatter) = nullptr;
};
struct PlvFormatterMaker : KwzSlot<PLVFORMATTERMAKER, PlvFormatterMaker> {};

class CPlvSheet : public BaseComObjectRoot, public IPlvSheetMap {
public:
    CPlvSheet();
    ~CPlvSheet() override { _Release(); }
    CPlvSheet(const CPlvSheet&) = delete;
    CPlvSheet& operator=(const CPlvSheet&) = delete;

    // Set-up by the sheet container: the parameter set, the book and the map. False when
    // one of them fails.
    bool _Init(CPlvBook* book);

    // ---- IPlvSheet ---------------------------------------------------------------------
    IPlvBook* GetBook() override { return m_book; }
    bool IsEmpty() override { return _IsEmpty(); }
    bool IsEmptyMap() override { return _IsEmptyMap(); }
    int8_t IsModified() override { return static_cast<int8_t>(_IsModified()); }
    void SetModified(int8_t state) override { _SetModifiedFlag(static_cast<uint32_t>(state)); }
    const wchar_t* GetTitle() override { return m_title; }
    bool SetTitle(const wchar_t* title, uint8_t makeUnique) override { return _SetTitle(title, makeUnique != 0); }
    IPlvEngine* GetEngine() override { return m_engine; }
    void Clear() override { _Clear(); }
    bool RefreshViews() override { return _ResetViews(); }
    uint32_t GetSheetID() override { return m_sheetID; }
    _GUID GetSheetUUID() override { return m_sheetUUID; }
    void SetShowHideFlag(uint32_t flags) override { _ApplyShowHideFlag(flags); }
    uint32_t GetShowHideFlag() override { return m_showHide; }
    bool IsShowHideFlag(uint32_t mask) override { return _IsShowHideFlag(mask); }
    IPlvMarker* CreateMarker() override { return PlvAsMarker(_CreateMarker()); }
    IPlvViewContainer* GetViewContainer() override { return m_viewContainer.get(); }
    void DeleteView(int32_t viewID) override
    {
        if (m_viewContainer != nullptr)
            m_viewContainer->ReleaseViews(viewID);
    }
    // Indexes 0 to 7; other indexes are ignored and read as null.
    void SetHostData(int32_t index, void* data) override
    {
        if (index >= 0 && index < PLVSHEET_HOSTDATA_COUNT)
            m_hostData[index] = data;
    }
    void* GetHostData(int32_t index) override
    {
        return index >= 0 && index < PLVSHEET_HOSTDATA_COUNT ? m_hostData[index] : nullptr;
    }
    IPlvUndoManager* GetUndoManager() override { return m_undoManager; }
    IKwzParameterSet* GetParameterSet() override { return m_params.get(); }
    bool SetParameterSet(IKwzParameterSet* set) override { return _MergeParameterSet(set); }
    bool ResetViews() override { return _ResetViews(); }
    IPlvMarker* GetActiveMarker() override { return PlvAsMarker(_GetActiveMarker()); }
    IPlvMarker* GetMarker() override { return PlvAsMarker(_GetMarker()); }
    bool RemoveRangeTags(uint32_t kind) override { return _RemoveRangeTags(kind); }
    void Reserved() override {}
    uint16_t GetSheetFlags() override { return static_cast<uint16_t>(m_sheetFlags); }
    void SetSheetFlags(uint16_t flags) override { m_sheetFlags = flags; }
    CPlvSignManager* GetSignManager() override { return m_signs.get(); }
    CPlvPowerQueryManager* GetPowerQueryManager() override { return m_queries.get(); }
    IPlvMapView* GetWorkingView(uint32_t viewType) override { return _GetWorkingView(viewType); }
    void SetActive() override { _SetActive(); }
    uint8_t IsActive() override { return m_active; }
    void SetExtraFlag(uint8_t flag) override { m_extraFlag = flag; }
    uint8_t GetExtraFlag() override { return m_extraFlag; }
    bool InvalidateMap() override { return _InvalidateMap(); }
    bool IsDirtyComment() override { return m_dirtyComment; }
    void SetDirtyComment(bool dirty) override { m_dirtyComment = dirty; }
    bool IsModifiedComment() override { return m_modifiedComment; }
    void SetModifiedComment(bool modified) override { m_modifiedComment = modified; }
    bool CopyFrom(uint32_t sheetID) override { return _CopyFrom(sheetID); }
    IPlvPageDef* GetPageDef() override { return &m_pageDef; }

    // ---- IPlvSheetMap ------------------------------------------------------------------
    CPlvRootNerve* _GetRootNerve() const override { return m_root; }
    // The counters are the book's, from _Init on.
    void _CountSaved(int kind) override
    {
        if (m_statistics != nullptr)
            m_statistics->_Counting(kind);
    }
    IPlvMapMasterManager* _GetMapMasterManager() const override { return m_masters; }
    CPlvNoteBundleList* _GetNoteBundleList() const override { return m_noteBundles.get(); }
    void _SetNoteBundleList(std::shared_ptr<CPlvNoteBundleList> list) override { m_noteBundles = std::move(list); }
    IPlvSignManager* _GetSignManager() const override { return m_signCatalogue; }
    IPlvWorkingView* _GetWorkingView() const override { return m_workingView; }
    const CPlvPageDef& _GetPageDef() const override { return m_pageDef; }
    CKwzStorage* _GetStorage() const override;

    // ---- The book's own ------------------------------------------------------------------
    // The book that holds the sheet; null until _Init.
    IPlvBook* _GetBook() const { return m_book; }
    // The engine of the sheet's container; null for a sheet outside one.
    IPlvEngine* _GetEngine() const { return m_engine; }
    CPlvSheetContainer* _GetSheetContainer() const { return m_container; }
    // Binds the sheet to its container and the container's engine (null: none).
    void _SetSheetContainer(CPlvSheetContainer* container);

    // The two-bit modified state (0 unchanged).
    uint32_t _IsModified() const { return m_modified; }
    // Stores the low two bits; a state other than 0 marks the book changed.
    void _SetModifiedFlag(uint32_t state)
    {
        m_modified = state & 0x3;
        if (state != 0 && m_book != nullptr && m_book->IsModified(false) != 1)
            m_book->MarkSheetChanged();
    }

    CPlvPageDef& _GetPageDef() { return m_pageDef; }

    // The sheet's view container; null when no factory made one.
    IPlvViewContainer* _GetViewContainer() const { return m_viewContainer.get(); }
    IPlvUndoManager* _GetUndoManager() const { return m_undoManager; }
    // The sheet's saved queries.
    CPlvPowerQueryManager* _GetPowerQueryManager() const { return m_queries.get(); }

    // The editing controller of the first view; null without views.
    IPlvMarkerCore* _GetActiveMarker() const
    {
        IPlvMapView* first = m_viewContainer != nullptr && m_viewContainer->GetViewCount() > 0
                                 ? m_viewContainer->_GetViewAt(0)
                                 : nullptr;
        return first != nullptr ? first->_GetMarker() : nullptr;
    }
    // The sheet's editing controller: the first view's, else the first of the engine's
    // controllers bound to this sheet's map; null when there is none.
    IPlvMarkerCore* _GetMarker() const override
    {
        if (IPlvMarkerCore* marker = _GetActiveMarker())
            return marker;
        int64_t cursor = m_markers != nullptr ? m_markers->_EnumMarker() : 0;
        while (IPlvMarkerCore* marker = cursor != 0 ? m_markers->_NextMarker(cursor) : nullptr)
            if (marker->_GetRootNerve() == m_root)
                return marker;
        return nullptr;
    }

    // Carets of the map views back to the start, every view laid out again.
    bool _ResetViews()
    {
        const int32_t count = m_viewContainer != nullptr ? m_viewContainer->GetViewCount() : 0;
        for (int32_t i = 0; i < count; ++i) {
            if (IPlvMapView* view = m_viewContainer->_GetViewAt(i)) {
                if (view->_GetViewType() == 0)
                    view->_ResetCaret();
                view->_UpdateViewLayout();
            }
        }
        return true;
    }

    void _SetWorkingView(IPlvWorkingView* view) { m_workingView = view; }

    // The 32-bit show/hide word; the setter only stores.
    uint32_t _GetShowHideFlag() const { return m_showHide; }
    void _SetShowHideFlag(uint32_t flags) { m_showHide = flags; }
    bool _IsShowHideFlag(uint32_t mask) const { return (m_showHide & mask) == mask; }

    // A comment of the sheet's map changed since the comments were last listed.
    bool _IsDirtyComment() const { return m_dirtyComment; }
    void _SetDirtyComment(bool dirty) { m_dirtyComment = dirty; }
    bool _IsModifiedComment() const { return m_modifiedComment; }
    void _SetModifiedComment(bool modified) { m_modifiedComment = modified; }

    // The map master manager: the sheet's own from _Init on, unless another is set.
    void _SetMapMasterManager(IPlvMapMasterManager* masters) { m_masters = masters; }

    // The formatter that lays the sheet's map out, made on first use and kept; null when
    // no maker is installed or making fails (a later call tries again).
    CPlvFormatter* _GetFormatter()
    {
        if (m_formatter == nullptr) {
            const PLVFORMATTERMAKER maker = PlvFormatterMaker::Get();
            CPlvFormatter* made = maker.make != nullptr && maker.dispose != nullptr ? maker.make() : nullptr;
            if (made != nullptr)
                m_formatter = std::shared_ptr<CPlvFormatter>(made, maker.dispose);
        }
        return m_formatter.get();
    }

    // The sheet's flags (PLVSHEET_FLAG_*) and its identity, by which in-document links
    // name it.
    uint32_t _GetSheetFlags() const { return m_sheetFlags; }
    void _SetSheetFlags(uint32_t flags) { m_sheetFlags = flags; }
    const _GUID& _GetSheetUUID() const { return m_sheetUUID; }
    void _SetSheetUUID(const _GUID& guid) { m_sheetUUID = guid; }

    const wchar_t* _GetTitle() const { return m_title; }

    // The theme colour scheme: an id of the shared table, 0 for none.
    uint32_t _GetThemeColorID() const { return m_themeColorID; }
    // The background: an id of the drawing library's shape table, 0 for none.
    uint32_t _GetBackgroundPresentShapeID() const { return m_backgroundID; }

    uint32_t _GetViewZoomRatio() const { return m_zoomRatio; }
    void _SetViewZoomRatio(uint32_t ratio) { m_zoomRatio = ratio; }

    // ---- The book's library ------------------------------------------------------------
    // Unchanged and its map empty; the map alone.
    bool _IsEmpty() const;
    bool _IsEmptyMap() const;
    // Stores the title (at most 255 characters), with makeUnique numbered so that no
    // other sheet of the book has it (ASCII letters compared without case), and marks
    // the sheet changed. Always true.
    bool _SetTitle(const wchar_t* title, bool makeUnique);
    // Stores the show/hide word and brings the map up to date for the bits that changed.
    void _ApplyShowHideFlag(uint32_t flags);
    // A new controller of the sheet without a view, from the engine's list.
    IPlvMarkerCore* _CreateMarker() override;
    // Merges the set into the sheet's and marks the sheet changed.
    bool _MergeParameterSet(IKwzParameterSet* set);
    // This sheet becomes the book's only active one.
    void _SetActive();
    // The map needs layout again.
    bool _InvalidateMap();
    bool _RemoveRangeTags(uint32_t kind);
    bool _CopyFrom(uint32_t sheetID);

    // Moves the sheet's reference to the entry with the id.
    void _SetThemeColorID(uint32_t id);
    const CPlvThemeColor* _GetThemeColor() const;
    // Refers to the table's entry equal to the scheme (adding one); every view takes the
    // scheme into its palette. False when the table cannot take it.
    bool _SetThemeColor(const CPlvThemeColor& scheme);
    // Moves the background reference to the id; with invalidate the map needs layout
    // again.
    void _SetBackgroundPresentShapeID(uint32_t id, bool invalidate);
    // The background's shape in the drawing library's table; null for none.
    IPresentShape* _GetBackgroundPresentShape() const;
    // The shape, entered into the drawing library's table, becomes the background and the
    // map needs layout again (the empty shape leaves the sheet without one); false, the
    // background kept, when the table cannot take it.
    bool _SetBackgroundPresentShape(IPresentShape* shape);

    // The first view of the type; the first working view of the type.
    IPlvMapView* _GetView(uint32_t viewType) const;
    IPlvMapView* _GetWorkingView(uint32_t viewType) const;

    // Empties the map and what belongs to it; the title, identity, show/hide word, zoom,
    // saved queries and views stay.
    void _Clear();
    // Every view takes the sheet's theme colour scheme into its palette.
    void _SyncViewsThemeColor();

    // The element "mapHead" (under the block's parent element), then the sign catalogue's
    // and the saved queries' elements, in the block's direction. Reading without an id
    // mapper takes only the identity from "mapHead".
    void _SerializeMapHeadPLVX(CPlvXMLBlock& block);
    // Record 17 one level down, record 30 (the parameter set, when it holds items) and
    // the catalogue's and queries' records one level down, in the block's direction; an
    // online sub-list has record 17 alone. False when record 17 or the queries cannot be
    // read.
    bool _Serialize(CPlvDataBlock& block, IKwzProgress* progress);
    // Notes the theme colour, the catalogue's payloads and the background a save writes.
    void _CollectShapeIDs(IKwzShapeMapperCtx* mapper);
    // The map master of the sheet's manager: its records one level down, or its element,
    // in the block's direction. False without a manager of the sheet's kind or when the
    // records cannot be read.
    bool _SerializeMapMaster(CPlvDataBlock& block);
    void _SerializeMapMasterPLVX(CPlvXMLBlock& block);
    // The idle code goes to the sheet's views.
    void _OnIdle(int32_t code);
    void _OnCoEdit() {}

private:
    template <class T>
    using Part = std::unique_ptr<T, CPlvSheetPartDelete>;

    // What the destructor does before the parts go: leaves the container, forgets the
    // attachment copies, releases the undo history and the shared references.
    void _Release();
    // The engine's keeper of attachment copies forgets and deletes this sheet's.
    void _ForgetAttachments();
    void _WriteMapHead(CPlvXMLBlock& block);
    void _ReadMapHead(CPlvXMLBlock& block);
    // A background shape whose fill is not none; a save counts such sheets.
    bool _IsBackgroundFilled() const;
    void _CountBackground();

    // The container gives the sheet its id.
    friend class CPlvSheetContainer;

    uint32_t m_sheetID = 0;
    _GUID m_sheetUUID{};
    Part<IKwzParameterSet> m_params;
    uint32_t m_modified = 0;
    bool m_dirtyComment = false;
    bool m_modifiedComment = false;
    uint32_t m_sheetFlags = 0;
    IPlvBook* m_book = nullptr;
    CPlvBookStatistics* m_statistics = nullptr;
    CPlvSheetContainer* m_container = nullptr;
    IPlvEngine* m_engine = nullptr;
    IPlvMarkerList* m_markers = nullptr;
    Part<IPlvViewContainer> m_viewContainer;
    IPlvUndoManager* m_undoManager = nullptr;
    Part<CPlvSignManager> m_signs;
    IPlvSignManager* m_signCatalogue = nullptr;
    Part<CPlvPowerQueryManager> m_queries;
    Part<CPlvSheetNerve> m_nerve;
    CPlvRootNerve* m_root = nullptr;
    IPlvWorkingView* m_workingView = nullptr;
    // Shared so that the sheet can hold a list whose class lives above it.
    std::shared_ptr<CPlvNoteBundleList> m_noteBundles;
    // Shared for the same reason; its deleter comes with the maker.
    std::shared_ptr<CPlvFormatter> m_formatter;
    Part<CPlvMapMasterManager> m_ownMasters;
    IPlvMapMasterManager* m_masters = nullptr;
    void* m_hostData[PLVSHEET_HOSTDATA_COUNT] = {};
    wchar_t m_title[PLVSHEET_TITLE_SIZE] = {};
    uint32_t m_showHide = 0;
    CPlvPageDef m_pageDef;
    uint32_t m_themeColorID = 0;
    uint32_t m_backgroundID = 0;
    uint8_t m_active = 0;
    uint8_t m_extraFlag = 0;
    uint32_t m_zoomRatio = 100;
};
