/*
 * Starts child processes, waits for them within a limit and ends them. The id from PlvSpawn has to
 * reach PlvReap or PlvStop, because an ended child keeps its process entry until it is waited for.
 * PlvStop only sends SIGTERM and leaves the waiting, and the SIGKILL after it, to PlvReap.
 */
#include "tests/support/PlvChildProcess.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <string_view>
#include <thread>

extern char** environ;

namespace {

constexpr auto kPoll = std::chrono::milliseconds(20);

std::string_view NameOf(std::string_view variable)
{
    return variable.substr(0, variable.find('='));
}

}  // namespace

pid_t PlvSpawn(std::vector<std::string> words, const std::vector<std::string>& variables,
               const std::filesystem::path& output, int* error)
{
    std::vector<char*> argv;
    for (std::string& word : words)
        argv.push_back(word.data());
    // The system expects a null pointer at the end of this array and of envp. Both point into
    // strings owned here, which must not change until the start is done.
    argv.push_back(nullptr);
    std::vector<std::string> environment(variables);
    // An inherited variable is added only when the caller gave none of that name: HOME=/x keeps
    // the inherited HOME out.
    for (char** variable = environ; *variable != nullptr; ++variable)
        if (std::none_of(variables.begin(), variables.end(),
                         [&](const std::string& own) { return NameOf(own) == NameOf(*variable); }))
            environment.emplace_back(*variable);
    std::vector<char*> envp;
    for (std::string& variable : environment)
        envp.push_back(variable.data());
    envp.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (!output.empty()) {
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        // Has to follow the open, so that errors go to the file too.
        posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
    }
    pid_t pid = -1;
    const int failed = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (error != nullptr)
        *error = failed;
    return failed == 0 ? pid : -1;
}

std::optional<int> PlvReap(pid_t pid, std::chrono::milliseconds limit, bool killLate)
{
    const auto deadline = std::chrono::steady_clock::now() + limit;
    int status = 0;
    while (waitpid(pid, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > deadline) {
            if (killLate) {
                kill(pid, SIGKILL);
                // SIGKILL cannot be caught, so this wait may block without a limit of its own.
                waitpid(pid, nullptr, 0);
            }
            return std::nullopt;
        }
        std::this_thread::sleep_for(kPoll);
    }
    return WIFEXITED(status) ? std::optional<int>(WEXITSTATUS(status)) : std::optional<int>(-1);
}

void PlvStop(pid_t pid, std::chrono::milliseconds wait)
{
    kill(pid, SIGTERM);
    PlvReap(pid, wait, true);
}
