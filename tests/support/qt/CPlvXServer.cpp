#include "tests/support/qt/CPlvXServer.h"

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <thread>
#include <vector>

#include "tests/support/PlvChildProcess.h"
#include "tests/support/PlvTempFolder.h"

extern char** environ;

namespace {

// Generous for a loaded machine; a server that takes longer is counted as not started.
constexpr int kStartMillis = 30000;
constexpr auto kStopWait = std::chrono::seconds(5);

// The last lines of the server's own output, which say why it stopped.
std::string Tail(const std::string& text)
{
    constexpr size_t kKeep = 600;
    return text.size() <= kKeep ? text : "..." + text.substr(text.size() - kKeep);
}

}  // namespace

CPlvXServer::CPlvXServer() : m_folder(std::make_unique<PlvTempFolder>())
{
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0) {
        Fail(std::string("no pipe: ") + std::strerror(errno));
        return;
    }
    const bool spawned = Spawn(fds[1]);
    close(fds[1]);
    if (spawned && !ReadDisplay(fds[0]))
        Stop();
    close(fds[0]);
}

CPlvXServer::~CPlvXServer()
{
    Stop();
}

// Xvfb picks a free display itself and writes its number to the descriptor once it
// takes connections, so two programs started at once never race for one display.
bool CPlvXServer::Spawn(int displayFd)
{
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The child's copy of the pipe's end as descriptor 3, which outlives the exec.
    posix_spawn_file_actions_adddup2(&actions, displayFd, 3);
    const std::string log = (*m_folder / "xvfb.log").string();
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
    std::vector<std::string> words = {"Xvfb", "-displayfd", "3", "-nolisten", "tcp", "-screen", "0", "1280x1024x24"};
    std::vector<char*> argv;
    for (std::string& word : words)
        argv.push_back(word.data());
    argv.push_back(nullptr);
    const int error = posix_spawnp(&m_pid, "Xvfb", &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (error != 0) {
        m_pid = -1;
        Fail(error == ENOENT ? "Xvfb is not installed (scripts/install-deps installs it)"
                             : std::string("Xvfb cannot be started: ") + std::strerror(error));
        return false;
    }
    return true;
}

bool CPlvXServer::ReadDisplay(int readFd)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kStartMillis);
    std::string number;
    while (number.empty() || number.back() != '\n') {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        pollfd waiting{readFd, POLLIN, 0};
        if (left.count() <= 0 || poll(&waiting, 1, static_cast<int>(left.count())) == 0) {
            Fail("Xvfb did not take connections within " + std::to_string(kStartMillis / 1000) + " s");
            return false;
        }
        char chunk[16];
        const ssize_t got = read(readFd, chunk, sizeof chunk);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0 || number.size() > 8) {
            Fail("Xvfb stopped before it took connections: " + Tail(PlvReadText(*m_folder / "xvfb.log")));
            return false;
        }
        number.append(chunk, static_cast<size_t>(got));
    }
    number.pop_back();
    m_display = ":" + number;
    return true;
}

void CPlvXServer::Fail(const std::string& why)
{
    m_failure = why;
}

void CPlvXServer::Stop()
{
    if (m_pid <= 0)
        return;
    PlvStop(m_pid, kStopWait);
    m_pid = -1;
}
