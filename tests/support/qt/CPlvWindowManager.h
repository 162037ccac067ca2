// A window manager on a test's X server, so that the windows of a program under test are
// placed, framed, focused and activated as on a desktop: openbox, which needs no one to
// place a window. It is stopped when the object goes. Where it is not installed the tests
// still run on the bare server, and Failure() says why.
#pragma once

#include <sys/types.h>

#include <memory>
#include <string>

class PlvTempFolder;

class CPlvWindowManager {
public:
    // Starts the manager on the display and waits, for a bounded time, until it manages
    // the screen.
    explicit CPlvWindowManager(const std::string& display);
    ~CPlvWindowManager();
    CPlvWindowManager(const CPlvWindowManager&) = delete;
    CPlvWindowManager& operator=(const CPlvWindowManager&) = delete;

    bool IsRunning() const { return m_pid > 0; }
    const std::string& Failure() const { return m_failure; }

private:
    bool Manages() const;
    // What xprop answers for the root window with the words (a property to show, or
    // "-remove" and one to take away).
    std::string RootProperty(const std::string& words) const;
    void Stop();

    std::unique_ptr<PlvTempFolder> m_folder;
    std::string m_display;
    pid_t m_pid = -1;
    std::string m_failure;
};
