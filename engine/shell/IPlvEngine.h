// The engine object as the lower layers see it: the command manager, the test of a
// command's state mask, the undo grouping around a command run, the XML factory, the
// drawing facade, the engine site, and the process-wide keepers of payloads, icons, theme
// colour schemes and paper sizes it owns.
#pragma once

#include <cstdint>

#include "engine/edit/IPlvMarkerList.h"
#include "foundation/IUnknown.h"
#include "foundation/KwzSlot.h"

struct tagAxonCtx;
class CKwzStorage;
class IKwzAxonManager;
class IPlvBinDataManager;
class IPlvFileSignManager;
class IPlvOpenAttachmentFileManager;
class CPlvEngineMisc;
class CPlvListPos;
class CPlvNervePos;
class CPlvRootNerve;
class CPlvSomaComponent;
class CPlvTopicPos2;
class IPlvBook;
class IPlvClipboard;
class IPlvBookContainer;
class IPlvSheetContainer;
class IPlvFilterManager;
class IPlvMarker;
class IPlvPaperList;
class IPlvSheet;
class IPlvView;
class IPlvFontList;
class IKwzParameterSet;
class IPlvThemeColorManager;
class IKWZXML;
class IPlvEngineSite;
class IPlvMapView;
class IPresentEngine;

class IPlvEngine : public IUnknown, public IPlvMarkerList {
public:
    // The engine's command manager.
    virtual IKwzAxonManager* GetAxonManager() = 0;
    // Whether a command with this state mask may run for the controller (null: none).
    virtual bool CheckAxonState(IPlvMarker* marker, uint32_t mask) = 0;
    // The process's XML factory, made on the first call and kept; callers do not
    // release it.
    virtual IKWZXML* GetXML() = 0;
    // Opens an undo group on the sheet of the context's controller and answers that
    // sheet's id; 0, with nothing opened, without a controller or sheet.
    virtual uint32_t BeginAxon(const tagAxonCtx* ctx) = 0;
    // Closes the undo group of the sheet with that id; nothing for 0 or a sheet that
    // is gone.
    virtual void EndAxon(uint32_t sheetId) = 0;
    // The drawing facade, made on the first request and kept; null when it cannot be
    // made.
    virtual IPresentEngine* GetPresentEngine() = 0;
    // A shared drawing shape made from the default shape (id 1) with the formats of the
    // set: its id, with one reference for the caller, goes to shapeID. False, with
    // shapeID 1, when the set holds no format or the shape cannot be made.
    virtual bool CreatePresentShape(IKwzParameterSet*, uint32_t& shapeID)
    {
        shapeID = 1;
        return false;
    }
    // The formats of the shape with that id (an id beyond the table reads entry 0) into
    // the set; false without a drawing library.
    virtual bool GetPresentShape(uint32_t, IKwzParameterSet*) { return false; }
    // Drops one reference of the shape; false when the table holds no shape of that id.
    virtual bool ReleasePresentShape(uint32_t) { return false; }
    // The binary-data manager that serves every open book.
    virtual IPlvBinDataManager* _GetBinDataManager() = 0;
    // The temporary compound storage that holds the payloads of open books between
    // saves.
    virtual CKwzStorage* _GetTempStorage() = 0;
    // The built-in sign catalogue, made and loaded on the first call and kept.
    virtual IPlvFileSignManager* _GetIconFileManager() = 0;
    // The keeper of attachment copies opened in other applications; null when none.
    virtual IPlvOpenAttachmentFileManager* _GetOpenAttachmentFileManager() = 0;
    // The named theme colour schemes the user chooses from, loaded at start.
    virtual IPlvThemeColorManager* _GetThemeColorManager() = 0;
    // The paper sizes, built-in and the user's.
    virtual IPlvPaperList* _GetPaperList() = 0;
    // The engine's site: its settings and the host's notices.
    virtual IPlvEngineSite* GetSite() = 0;
    // The engine's settings set (no reference added): the pointer mode among them; null
    // when the engine could not make it.
    virtual IKwzParameterSet* GetSettings() = 0;
    // Hands a request to the site's Request and answers its answer; 0 without a site.
    virtual int32_t ForwardToSite(uint32_t, void*, uint64_t) { return 0; }
    // The host's idle call: every sheet hears it with the level, in order; answers
    // whether the level is below 2.
    virtual bool OnIdle(int32_t level) { return level < 2; }
    // Fixed answers the host may ask for.
    virtual bool QueryTrue() { return true; }
    virtual bool QueryFalse() { return false; }
    // A value the host keeps with the engine; no engine code reads it.
    virtual void SetHostData(void*) {}
    virtual void* GetHostData() { return nullptr; }
    // The map (the root of the sheet) a host window shows and, when view is not null, that
    // window's view; null (and no view) for a window that shows no sheet.
    virtual CPlvRootNerve* _GetWindowRoot(int32_t windowID, IPlvMapView** view) = 0;
    // The next book id and the next sheet id: each call answers the counter and adds 1;
    // both counters start at 1.
    virtual uint32_t _GetLastBookID() = 0;
    virtual uint32_t _GetLastSheetID() = 0;
    // The next view id: answers the counter and adds 1; the counter starts at 1.
    virtual uint32_t _GetLastViewID() = 0;
    // A new editing controller (kind PLV_MARKER_*) of the sheet with the view and parent
    // given, listed by the engine; null when out of memory.
    virtual IPlvMarker* _NewMarker(IPlvSheet* sheet, IPlvView* view, int kind, IPlvMarker* parent) = 0;
    // Every controller on the map of the root is reset.
    virtual void _OnReset(CPlvRootNerve* root) = 0;
    // Takes the controller out of the list without releasing it (its destruction calls
    // this); false when it was not listed.
    virtual bool _RemoveMarker(IPlvMarker* marker) = 0;
    // A book or a sheet is being destroyed: the engine drops what it keeps of it.
    virtual void _OnRemoveBook(IPlvBook* book) = 0;
    virtual void _OnRemoveSheet(IPlvSheet* sheet) = 0;
    // The filter manager that opens and saves books.
    virtual IPlvFilterManager* _GetFilterManager() = 0;
    // The engine's font list, made and destroyed with the engine.
    virtual IPlvFontList* _GetFontList() = 0;
    // The engine's list of open books.
    virtual IPlvBookContainer* _GetBookContainer() = 0;
    // The engine's list of every sheet of its books; null while it has none.
    virtual IPlvSheetContainer* _GetSheetContainer() { return nullptr; }
    // The engine's clipboard; null without one.
    virtual IPlvClipboard* GetClipboard() { return nullptr; }
    // The engine's miscellany (picture copies, document kinds); null without one.
    virtual CPlvEngineMisc* _GetEngineMisc() { return nullptr; }

    // After a text edit by the controller (a PLVTEXTADJUST_ kind at the position, count
    // cells): every controller of the same map repairs itself, then every registered
    // text position in that map. Nothing without a controller or a map.
    virtual void _DoAdjusting(int, const CPlvListPos&, uint32_t, IPlvMarker*) {}
    // After a topic edit (a PLVADJUST_ kind at the map position, the item or null): the
    // same for the controllers and the registered topic positions; a topic position that
    // moves takes its text caret to the start of its text.
    virtual void _DoAdjustingTopic(int, const CPlvNervePos&, IPlvMarker*, CPlvSomaComponent*) {}
    // Positions kept outside the controllers that the adjusting repairs; the caller keeps
    // each alive until it unregisters it. Registering answers false for a position
    // already registered, unregistering for one that is not.
    virtual bool _RegisterTextPos(CPlvListPos*) { return false; }
    virtual bool _UnregisterTextPos(CPlvListPos*) { return false; }
    virtual bool _RegisterTopicPos(CPlvTopicPos2*) { return false; }
    virtual bool _UnregisterTopicPos(CPlvTopicPos2*) { return false; }
};

// What the engine's exit releases of the layers above the shell (the formatters kept
// for text runs); installed by those layers when the engine starts.
using PLVENGINEEXITPROC = void (*)();
struct PlvEngineExitProc : KwzSlot<PLVENGINEEXITPROC, PlvEngineExitProc> {};
