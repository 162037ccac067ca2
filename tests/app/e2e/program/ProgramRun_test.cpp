// The program as a person runs it: started with no file, it shows a new map's window;
// Ctrl+Q sent to that window through the X server ends it with status 0 and leaves no
// temporary folder behind.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/PlvTempFolder.h"
#include "tests/support/qt/PlvXServerTest.h"

extern char** environ;

namespace {

constexpr auto kQuitWait = std::chrono::milliseconds(10000);
constexpr auto kWindowWait = std::chrono::seconds(60);
constexpr int kKeyAttempts = 5;

// Starts the program with its words; its environment is ours with the given additions,
// its output goes to the log when one is named.
pid_t Start(std::vector<std::string> words, const std::vector<std::string>& additions, const std::string& log = "")
{
    std::vector<char*> argv;
    for (std::string& word : words)
        argv.push_back(word.data());
    argv.push_back(nullptr);
    std::vector<std::string> variables(additions);
    for (char** variable = environ; *variable != nullptr; ++variable)
        variables.emplace_back(*variable);
    std::vector<char*> envp;
    for (std::string& variable : variables)
        envp.push_back(variable.data());
    envp.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (!log.empty()) {
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        posix_spawn_file_actions_adddup2(&actions, STDERR_FILENO, STDOUT_FILENO);
    }
    pid_t pid = -1;
    const int error = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    return error == 0 ? pid : -1;
}

// The exit status, or none when the program did not end in time (killed then, unless
// the caller waits on).
std::optional<int> WaitFor(pid_t pid, std::chrono::milliseconds limit, bool killLate = true)
{
    const auto deadline = std::chrono::steady_clock::now() + limit;
    int status = 0;
    while (waitpid(pid, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > deadline) {
            if (killLate) {
                kill(pid, SIGKILL);
                waitpid(pid, nullptr, 0);
            }
            return std::nullopt;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return WIFEXITED(status) ? std::optional<int>(WEXITSTATUS(status)) : std::optional<int>(-1);
}

// Runs a short command to its end; true when it ended with status 0.
bool RunToEnd(const std::vector<std::string>& words)
{
    const pid_t pid = Start(words, {});
    return pid > 0 && WaitFor(pid, kWindowWait) == 0;
}

class ProgramRun : public PlvXServerTest {};

TEST_F(ProgramRun, CtrlQEndsTheProgramWithStatusZeroAndNoTemporaryFolder)
{
    PlvTempFolder runtime;
    PlvTempFolder home;
    std::filesystem::permissions(runtime.Path(), std::filesystem::perms::owner_all);
    const pid_t program = Start({PLV_PROGRAM},
                                {"XDG_RUNTIME_DIR=" + runtime.Path().string(), "HOME=" + home.Path().string(),
                                 "QT_QPA_PLATFORM=xcb", std::string("LSAN_OPTIONS=suppressions=") + PLV_SYSTEM_LEAKS},
                                (home.Path() / "program.log").string());
    ASSERT_GT(program, 0);
    // A version's first launch opens the introduction map in place of a new one.
    ASSERT_TRUE(RunToEnd({"xdotool", "search", "--sync", "--onlyvisible", "--name", "Introduction"}))
        << "the introduction's window shows; the program said: " << PlvReadText(home.Path() / "program.log");
    bool madeItsFolder = false;
    for (const auto& entry : std::filesystem::directory_iterator(runtime.Path()))
        madeItsFolder = madeItsFolder || entry.path().filename().string().rfind("PloraVine-", 0) == 0;
    EXPECT_TRUE(madeItsFolder);
    // A key the window gets before it has the focus is lost: it is sent again until the
    // program ends, within the time allowed.
    std::optional<int> status;
    for (int attempt = 0; attempt < kKeyAttempts && !status; ++attempt) {
        RunToEnd({"sh", "-c", "xdotool search --onlyvisible --name Introduction windowfocus --sync key ctrl+q"});
        status = WaitFor(program, kQuitWait / kKeyAttempts, attempt + 1 == kKeyAttempts);
    }
    EXPECT_EQ(status, 0) << PlvReadText(home.Path() / "program.log");
    for (const auto& entry : std::filesystem::directory_iterator(runtime.Path()))
        EXPECT_NE(entry.path().filename().string().rfind("PloraVine-", 0), 0u) << entry.path();
}

}  // namespace
