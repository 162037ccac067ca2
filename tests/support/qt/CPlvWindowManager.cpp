#include "tests/support/qt/CPlvWindowManager.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <thread>
#include <vector>

#include "tests/support/PlvTempFolder.h"

extern char** environ;

namespace {

constexpr auto kStartWait = std::chrono::seconds(20);
constexpr auto kStopWait = std::chrono::seconds(5);
constexpr auto kPoll = std::chrono::milliseconds(20);

}  // namespace

CPlvWindowManager::CPlvWindowManager(const std::string& display)
    : m_folder(std::make_unique<PlvTempFolder>()), m_display(display)
{
    std::vector<std::string> words = {"openbox", "--sm-disable"};
    std::vector<char*> argv;
    for (std::string& word : words)
        argv.push_back(word.data());
    argv.push_back(nullptr);
    std::vector<std::string> variables = {"DISPLAY=" + display, "HOME=" + m_folder->Path().string()};
    for (char** variable = environ; *variable != nullptr; ++variable)
        if (std::strncmp(*variable, "DISPLAY=", 8) != 0 && std::strncmp(*variable, "HOME=", 5) != 0)
            variables.emplace_back(*variable);
    std::vector<char*> envp;
    for (std::string& variable : variables)
        envp.push_back(variable.data());
    envp.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    const std::string log = (*m_folder / "openbox.log").string();
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
    const int error = posix_spawnp(&m_pid, "openbox", &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (error != 0) {
        m_pid = -1;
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
    const std::string command = "xprop -display " + m_display + " -root _NET_SUPPORTING_WM_CHECK 2>/dev/null";
    FILE* output = popen(command.c_str(), "r");
    if (output == nullptr)
        return false;
    std::string text;
    char chunk[256];
    while (std::fgets(chunk, sizeof chunk, output) != nullptr)
        text += chunk;
    pclose(output);
    return text.find("window id") != std::string::npos;
}

void CPlvWindowManager::Stop()
{
    if (m_pid <= 0)
        return;
    kill(m_pid, SIGTERM);
    const auto deadline = std::chrono::steady_clock::now() + kStopWait;
    while (waitpid(m_pid, nullptr, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > deadline) {
            kill(m_pid, SIGKILL);
            waitpid(m_pid, nullptr, 0);
            break;
        }
        std::this_thread::sleep_for(kPoll);
    }
    m_pid = -1;
}
