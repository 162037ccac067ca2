// The application's delegate: the steps of a launch once the engine runs (the shared colour
// panel made and linked to the map windows among them) and the orderly end of a run. A run
// counts as running ("kMediaBrowser_safemode" 1) from the end of its launch until its
// orderly quit sets 0, so the next launch knows when one did not end cleanly: the media
// browser then stays closed, and the recovery copies it left are offered.
#pragma once

class RVDocumentController;

class RVApplication {
public:
    explicit RVApplication(RVDocumentController& controller) : m_controller(controller) {}

    void applicationDidFinishLaunching();
    // The quit goes on: the engine's settings are kept and the run ends cleanly.
    void applicationShouldTerminate();

private:
    RVDocumentController& m_controller;
};
