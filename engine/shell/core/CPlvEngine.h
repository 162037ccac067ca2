// The process's one engine object: it owns what every open book shares (the command
// manager, the book and sheet containers with their id counters, the editing
// controllers, the binary-data manager, the font and paper lists, the theme colour and
// sign catalogues, the temporary compound storage, the engine settings and the
// miscellany) and publishes itself for the whole engine while it lives. It is not
// reference counted.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/edit/IPlvMarker.h"
#include "engine/files/IPlvFilterManager.h"
#include "engine/shell/IPlvEngine.h"
#include "engine/shell/PlvEngineUpdate.h"
#include "engine/shell/clipboard/CPlvClipboard.h"
#include "engine/shell/core/CPlvAxonManager.h"
#include "engine/shell/core/CPlvEngineMisc.h"
#include "engine/styles/resources/CPlvFontList.h"
#include "engine/styles/resources/CPlvPaperList.h"
#include "engine/view/IPlvOpenAttachmentFileManager.h"
#include "params/sets/CKwzParameterSet.h"
#include "storage/cfb/CKwzMainStorage.h"

class CPlvBinDataManager;
class CPlvBookContainer;
class CPlvFileSignManager;
class CPlvSheetContainer;
class CPlvThemeColorManager;

class CPlvUpdateCtx;

class CPlvEngine : public IPlvEngine {
public:
    // Builds the members and publishes the engine and its services.
    CPlvEngine();
    // Takes everything down in order and withdraws the published engine.
    ~CPlvEngine() override;
    CPlvEngine(const CPlvEngine&) = delete;
    CPlvEngine& operator=(const CPlvEngine&) = delete;

    // Loads the theme colour schemes, makes the settings and the temporary storage,
    // gives the storage to the binary-data manager and makes the clipboard. Every step
    // is tried; answers the first failure (KWZ_E_ABORT for the schemes or the storage,
    // KWZ_E_OUTOFMEMORY for the settings, the attachment or the clipboard), 0 when all
    // succeeded. A member that failed stays
    // missing and its getter answers null.
    PRESULT _Initialize();

    PRESULT QueryInterface(const _GUID& iid, void** object) override;
    uint64_t AddRef() override { return 1; }
    uint64_t Release() override { return 1; }

    IKwzAxonManager* GetAxonManager() override { return &m_axonManager; }
    bool CheckAxonState(IPlvMarker* marker, uint32_t mask) override;
    IKWZXML* GetXML() override;
    uint32_t BeginAxon(const tagAxonCtx* ctx) override;
    void EndAxon(uint32_t sheetId) override;
    // The drawing library's engine, made and started on the first request with the
    // binary-data manager as its picture source; the default motion becomes the
    // gesture's motion when the library started. Kept until the engine goes.
    IPresentEngine* GetPresentEngine() override;
    bool CreatePresentShape(IKwzParameterSet* set, uint32_t& shapeID) override;
    bool GetPresentShape(uint32_t shapeID, IKwzParameterSet* set) override;
    bool ReleasePresentShape(uint32_t shapeID) override;
    IPlvBinDataManager* _GetBinDataManager() override;
    // Null when the initialisation could not create it.
    CKwzStorage* _GetTempStorage() override;
    IPlvFileSignManager* _GetIconFileManager() override;
    // The attachment manager the view layer installed a maker for; null without one.
    IPlvOpenAttachmentFileManager* _GetOpenAttachmentFileManager() override { return m_attachmentManager; }
    IPlvThemeColorManager* _GetThemeColorManager() override;
    IPlvPaperList* _GetPaperList() override;
    IPlvEngineSite* GetSite() override { return m_site; }
    int32_t ForwardToSite(uint32_t code, void* pointer, uint64_t word) override;
    bool OnIdle(int32_t level) override;
    void SetHostData(void* data) override { m_hostData = data; }
    void* GetHostData() override { return m_hostData; }
    CPlvRootNerve* _GetWindowRoot(int32_t windowID, IPlvMapView** view) override;
    uint32_t _GetLastBookID() override { return m_lastBookID++; }
    uint32_t _GetLastSheetID() override { return m_lastSheetID++; }
    IPlvMarker* _NewMarker(IPlvSheet* sheet, IPlvView* view, int kind, IPlvMarker* parent) override;
    void _OnReset(CPlvRootNerve* root) override;
    void _OnRemoveBook(IPlvBook*) override {}
    void _OnRemoveSheet(IPlvSheet* sheet) override;
    // The filter manager the document files installed a maker for; null without one.
    IPlvFilterManager* _GetFilterManager() override { return m_filterManager; }
    IPlvFontList* _GetFontList() override;
    IPlvBookContainer* _GetBookContainer() override;
    IPlvSheetContainer* _GetSheetContainer() override;
    // Null when the initialisation could not make it.
    IPlvClipboard* GetClipboard() override { return m_clipboard.get(); }
    int64_t _EnumMarker() override { return m_markers.empty() ? 0 : -1; }
    IPlvMarker* _NextMarker(int64_t& cursor) override;
    IPlvMarkerCore* _NewSheetMarker(IPlvSheet* sheet, int kind) override
    {
        return _NewMarker(sheet, nullptr, kind, nullptr);
    }
    // An update notice of a map: every controller of that map takes it, except a visual
    // one, which goes to the views of view controllers, and only while the gesture works
    // in a view. The engine receives the notices from its construction to its destruction.
    void _OnUpdate(const CPlvUpdateCtx& ctx);
    void _DoAdjusting(int kind, const CPlvListPos& at, uint32_t count, IPlvMarker* marker) override;
    void _DoAdjustingTopic(int kind, const CPlvNervePos& at, IPlvMarker* marker, CPlvSomaComponent* item) override;
    bool _RegisterTextPos(CPlvListPos* pos) override;
    bool _UnregisterTextPos(CPlvListPos* pos) override;
    bool _RegisterTopicPos(CPlvTopicPos2* pos) override;
    bool _UnregisterTopicPos(CPlvTopicPos2* pos) override;

    // The engine's site, installed for the layers below the engine too.
    void SetSite(IPlvEngineSite* site);
    // The settings set (no reference added); null when the initialisation failed.
    IKwzParameterSet* GetSettings() override { return m_settings.GetInterface(); }
    uint32_t _GetLastViewID() override { return m_lastViewID++; }
    CPlvEngineMisc* _GetEngineMisc() override { return &m_misc; }
    bool _RemoveMarker(IPlvMarker* marker) override;

private:
    template <typename Pos>
    static bool _Register(std::vector<Pos*>& registry, Pos* pos);
    template <typename Pos>
    static bool _Unregister(std::vector<Pos*>& registry, Pos* pos);

    // Publishes the engine and fills the slots through which the layers below it reach
    // its services; the withdrawal empties those that still hold this engine's.
    void _PublishServices();
    void _WithdrawServices();
    bool _CreateTempStorage();
    void _DeleteTempStorage();
    // Hands the motions' drawing-library motions back and shuts the library down.
    void _ReleasePresentEngine();

    // Opaque to the engine.
    void* m_hostData = nullptr;
    IPlvEngineSite* m_site = nullptr;
    // The update dispatch in place before this engine installed its own.
    PLVENGINEUPDATEPROC m_previousUpdate = nullptr;
    std::unique_ptr<CPlvBinDataManager> m_binDataManager;
    std::unique_ptr<CPlvBookContainer> m_bookContainer;
    std::unique_ptr<CPlvSheetContainer> m_sheetContainer;
    CPlvAxonManager m_axonManager;
    uint32_t m_lastBookID = 1;
    uint32_t m_lastSheetID = 1;
    uint32_t m_lastViewID = 1;
    // One reference to each.
    std::vector<IPlvMarker*> m_markers;
    CPlvFontList m_fontList;
    CKwzParameterSet m_settings;
    CKwzMainStorage m_tempStorage;
    bool m_tempStorageOpen = false;
    // The answer of the temporary name, which makes the same name again at the end.
    uint64_t m_tempUnique = 0;
    CPlvPaperList m_paperList;
    // Not owned.
    std::vector<CPlvListPos*> m_textPositions;
    std::vector<CPlvTopicPos2*> m_topicPositions;
    IKWZXML* m_xml = nullptr;
    // The drawing library's engine; the library's shutdown destroys it.
    IPresentEngine* m_presentEngine = nullptr;
    std::unique_ptr<CPlvThemeColorManager> m_themeColorManager;
    std::unique_ptr<CPlvFileSignManager> m_iconFileManager;
    CPlvEngineMisc m_misc;
    std::unique_ptr<CPlvClipboard> m_clipboard;
    // Made and ended through the makers installed when the engine was built.
    PLVFILTERMANAGERPROCS m_filterProcs;
    IPlvFilterManager* m_filterManager = nullptr;
    PLVATTACHMENTMANAGERPROCS m_attachmentProcs;
    IPlvOpenAttachmentFileManager* m_attachmentManager = nullptr;
};
