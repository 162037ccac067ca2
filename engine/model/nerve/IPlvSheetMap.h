// A sheet as its map sees it: what the topics, their text and the styles need of the
// sheet that holds the map beyond IPlvSheet (the root branch container, the counters a
// save counts into, the masters, the note bundles, the sign catalogue, the view that
// places a paste, the page setup and its editing controllers). The book's sheet implements it, so that the map
// reaches its sheet without the book's library.
#pragma once

#include <memory>

#include "engine/book/IPlvSheet.h"

class CKwzStorage;
class CPlvNoteBundleList;
class CPlvPageDef;
class CPlvRootNerve;
class IPlvMapMasterManager;
class IPlvMarkerCore;
class IPlvSignManager;
class IPlvWorkingView;

class IPlvSheetMap : public IPlvSheet {
public:
    virtual CPlvRootNerve* _GetRootNerve() const = 0;
    // Adds one to the book's save counter of the kind; nothing for a sheet without a book.
    virtual void _CountSaved(int kind) = 0;
    // The map master manager that styles the map; null before the sheet is set up.
    virtual IPlvMapMasterManager* _GetMapMasterManager() const = 0;
    // The list in which the notes of the sheet are paginated for the note editor; null
    // until the map gives the sheet one (PlvGetNoteBundleList).
    virtual CPlvNoteBundleList* _GetNoteBundleList() const = 0;
    virtual void _SetNoteBundleList(std::shared_ptr<CPlvNoteBundleList> list) = 0;
    // The sheet's sign catalogue.
    virtual IPlvSignManager* _GetSignManager() const = 0;
    // The view whose settings place what is pasted, null without one.
    virtual IPlvWorkingView* _GetWorkingView() const = 0;
    virtual const CPlvPageDef& _GetPageDef() const = 0;
    // The compound storage of the sheet's book; null for a sheet without a book.
    virtual CKwzStorage* _GetStorage() const = 0;
    // The sheet's editing controller (GetMarker), and a new controller of the sheet
    // without a view holding one reference for the caller (CreateMarker), as the layers
    // below the engine hold them; null when there is none or it cannot be made.
    virtual IPlvMarkerCore* _GetMarker() const = 0;
    virtual IPlvMarkerCore* _CreateMarker() = 0;
};
