// The application object: it holds the configuration and the engine bridge, is the
// portal manager's container with its map of notify services, and serves the engine's
// host messages, handing those for windows and sheet views to the application's site.
#pragma once

#include <cstdint>
#include <memory>

#include "app/bridge/PortalMapObject.h"
#include "app/bridge/VavoDodEventHandlerDelegate.h"
#include "app/bridge/VavoDodFastPortalDelegate.h"
#include "app/bridge/ViroVozOredavDelegate.h"
#include "app/core/Config.h"
#include "app/core/RVHostTimers.h"
#include "app/core/RVOSDString.h"

class MindDataset;
class PortalManager;
class RVApplicationSite;
class ViroVozOredav;

class App final : public ViroVozOredavDelegate, public VavoDodEventHandlerDelegate, public VavoDodFastPortalDelegate {
public:
    static constexpr int64_t kNoView = 0x80004004;
    static constexpr int64_t kUnserved = 0x80004005;

    explicit App(const Config::Places& places = Config::besideProgram());
    // Lets go of the portal manager, then stops the engine, then drops the configuration.
    ~App() override;
    App(const App&) = delete;
    App& operator=(const App&) = delete;

    // Makes the configuration, installs the portal map and starts the engine; answers
    // whether the engine started (the map is installed either way).
    bool initialize();
    bool initEngine_();
    void initPortal();
    // The 22 rows of the portal map, ended by a row of id 0.
    static const PORTAL_MAP_* portalMap();

    ViroVozOredav* engine() const { return m_engine.get(); }
    Config* getCfg() override { return m_cfg.get(); }
    // The engine's timers, per window and uid.
    RVHostTimers& hostTimers() { return m_timers; }
    ViewInfoDelegate* viewFromWindowID(uint64_t windowID) override;

    int64_t callback(uint32_t code, void* pointer, uint64_t word) override;
    int64_t callbackDataset(uint32_t code, void* dataset) override;

    int64_t onPaint(uint64_t portalID, uint64_t windowID, CGraphicsContext* context) override;
    int64_t onFastPortal(uint64_t portalID, uint64_t windowID, uint64_t param, void* pointer) override;
    int64_t onEventHandler(uint64_t eventID, uint64_t windowID, void* wParam, void* lParam) override;
    int64_t onAxonHandler(uint64_t axonID, uint64_t windowID, void* wParam, void* lParam) override;
    int64_t onAxonOnInitialize(uint64_t axonID, uint64_t windowID, CKwzParameterSet& paramSet) override;
    int64_t onAxonOnApply(uint64_t axonID, uint64_t windowID, const CKwzParameterSet& paramSet) override;
    int64_t onAxonOnFinalize(uint64_t axonID, uint64_t windowID, CKwzParameterSet paramSet) override;
    bool respondsToOperation(const char* operation) const override;
    int64_t performOperation(const char* operation, uint64_t portalID, MindDataset& dataset) override;

    int64_t onOpenBook_(uint64_t serviceID, MindDataset& dataset);
    int64_t onNewBook_(uint64_t serviceID, MindDataset& dataset);
    int64_t onSheetList_(uint64_t serviceID, MindDataset& dataset);
    int64_t onGetSheetTitle_(uint64_t serviceID, MindDataset& dataset);
    int64_t onGetSelectedSheetID_(uint64_t serviceID, MindDataset& dataset);
    int64_t onSelectSheet_(uint64_t serviceID, MindDataset& dataset);
    int64_t callCommonPortalFunction__(uint64_t serviceID, MindDataset& dataset);
    int64_t onCommonEngineService_(uint64_t serviceID, MindDataset& dataset);
    // Turns the dataset's sheet ids into sheet records with their titles; 1 when the book
    // has sheets and its active sheet is known, else 0.
    int64_t openNewBookInternal_(MindDataset& dataset);

private:
    // On-screen texts from the engine show this long.
    static constexpr double kOSDStringSeconds = 1.0;

    static void ShowOSDStrings(RVApplicationSite& application, uint64_t windowID, const RVOSDSTRING& record);
    int64_t ServeViewMessage(uint32_t code, void* pointer, ViewInfoDelegate* view);
    static int64_t Service(uint64_t serviceID, MindDataset* dataset, uint64_t param, uint64_t book);

    Config::Places m_places;
    std::unique_ptr<Config> m_cfg;
    PortalManager* m_portal = nullptr;
    std::unique_ptr<ViroVozOredav> m_engine;
    RVHostTimers m_timers;
};
