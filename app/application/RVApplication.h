// The application's delegate: the steps of a launch once the engine runs (the shared colour
// panel made and linked to the map windows among them) and the orderly end of a run. A run
// counts as running ("kMediaBrowser_safemode" 1) from the end of its launch until its
// orderly quit sets 0, so the next launch knows when one did not end cleanly: the media
// browser then stays closed, and the recovery copies it left are offered. The first launch
// of each version opens the introduction map.
#pragma once

#include <QPointer>
#include <memory>

class QString;
class RVAboutPanel;
class RVDocument;
class RVDocumentController;
class RVPreferenceWindow;
class RVUpdateController;
class RVUpdater;

class RVApplication {
public:
    explicit RVApplication(RVDocumentController& controller);
    ~RVApplication();

    void applicationDidFinishLaunching();
    // The introduction map the window texts name among the resources, opened as an
    // untitled copy titled after it, so the shipped file is never written; null with the
    // reason in error.
    RVDocument* openIntroMap(QString& error);

    // The quit goes on: the engine's settings are kept and the run ends cleanly.
    void applicationShouldTerminate();

    // The one update check of the run: fed from the configuration's feed address (none:
    // no check is ever made), its start time kept as "kC_PREFERENCE_LASTUPDATECHECK".
    // Made on first use.
    RVUpdater& updater();
    // The update panel: opened loading by the person's command, then checking.
    void orderFrontUpdatePanel();
    // Where a check's end arrives: the panel judges the reply; a daily check that finds
    // nothing new shows nothing.
    RVUpdateController& updatePanel();
    // The preferences window of the run, made on first use; showing it refills it.
    RVPreferenceWindow& preferenceWindow();

    // The About window, one for the run and shown whether or not a map is open, made on
    // first use. (The media browser and the find window are the windows' own singletons.)
    void orderFrontCustomAboutPanel();
    RVAboutPanel* aboutPanel() const { return m_aboutPanel.get(); }

    static constexpr const char* kIntroMapKey = "SHOW_INTROMAP";

private:
    void OpenIntroMapOncePerVersion();

    RVDocumentController& m_controller;
    std::unique_ptr<RVUpdater> m_updater;
    std::unique_ptr<RVUpdateController> m_updatePanel;
    std::unique_ptr<RVPreferenceWindow> m_preferenceWindow;
    std::unique_ptr<RVAboutPanel> m_aboutPanel;
};
