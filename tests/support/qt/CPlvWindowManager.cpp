#include "tests/support/qt/CPlvWindowManager.h"

#include <sys/wait.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <thread>

#include "tests/support/PlvChildProcess.h"
#include "tests/support/PlvTempFolder.h"

namespace {

constexpr auto kStartWait = std::chrono::seconds(20);
constexpr auto kStopWait = std::chrono::seconds(5);
constexpr auto kPoll = std::chrono::milliseconds(20);

}  // namespace

CPlvWindowManager::CPlvWindowManager(const std::string& display)
    : m_folder(std::make_unique<PlvTempFolder>()), m_display(display)
{
    const std::string log = (*m_folder / "openbox.log").string();
    // A manager stopped earlier on this server leaves its mark on the root window: it goes
    // first, so that only this manager's own mark says that it has taken the screen. A
    // window shown while it is still taking it would be lost between the two.
    static_cast<void>(RootProperty("-remove _NET_SUPPORTING_WM_CHECK"));
    int error = 0;
    m_pid =
        PlvSpawn({"openbox", "--sm-disable"}, {"DISPLAY=" + display, "HOME=" + m_folder->Path().string()}, log, &error);
    if (error != 0) {
        m_failure = error == ENOENT ? "openbox is not installed (scripts/install-deps installs it)"
                                    : std::string("openbox cannot be started: ") + std::strerror(error);
        return;
    }
    const auto deadline = std::chrono::steady_clock::now() + kStartWait;
    while (!Manages()) {
        if (waitpid(m_pid, nullptr, WNOHANG) == m_pid) {
            m_pid = -1;
            m_failure = "openbox stopped at its start: " + PlvReadText(*m_folder / "openbox.log");
            return;
        }
        if (std::chrono::steady_clock::now() > deadline) {
            Stop();
            m_failure = "openbox did not manage the screen within " +
                        std::to_string(std::chrono::duration_cast<std::chrono::seconds>(kStartWait).count()) + " s";
            return;
        }
        std::this_thread::sleep_for(kPoll);
    }
}

CPlvWindowManager::~CPlvWindowManager()
{
    Stop();
}

// A manager that has taken the screen names its own window on the root window.
bool CPlvWindowManager::Manages() const
{
    return RootProperty("_NET_SUPPORTING_WM_CHECK").find("window id") != std::string::npos;
}

std::string CPlvWindowManager::RootProperty(const std::string& words) const
{
    const std::string command = "xprop -display " + m_display + " -root " + words + " 2>/dev/null";
    FILE* output = popen(command.c_str(), "r");
    if (output == nullptr)
        return {};
    std::string text;
    char chunk[256];
    while (std::fgets(chunk, sizeof chunk, output) != nullptr)
        text += chunk;
    pclose(output);
    return text;
}

void CPlvWindowManager::Stop()
{
    if (m_pid <= 0)
        return;
    PlvStop(m_pid, kStopWait);
    m_pid = -1;
}
