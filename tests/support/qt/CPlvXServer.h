// An X server of a test program's own: Xvfb started on a display no other server holds,
// and stopped when the object goes. The end-to-end tests run their windows on it, so
// real input events travel through a real server.
#pragma once

#include <sys/types.h>

#include <memory>
#include <string>

class PlvTempFolder;

class CPlvXServer {
public:
    // Starts Xvfb and waits, for a bounded time, until it takes connections.
    CPlvXServer();
    ~CPlvXServer();
    CPlvXServer(const CPlvXServer&) = delete;
    CPlvXServer& operator=(const CPlvXServer&) = delete;

    bool IsRunning() const { return m_pid > 0; }
    // Why the server is not running, with the end of its own output when it said why.
    const std::string& Failure() const { return m_failure; }
    // The display's name for DISPLAY (":3").
    const std::string& Display() const { return m_display; }

private:
    bool Spawn(int displayFd);
    bool ReadDisplay(int readFd);
    void Fail(const std::string& why);
    void Stop();

    std::unique_ptr<PlvTempFolder> m_folder;
    pid_t m_pid = -1;
    std::string m_display;
    std::string m_failure;
};
