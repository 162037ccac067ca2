#include "tests/app/e2e/program/support/CPlvProgram.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <sstream>
#include <thread>

#include "tests/support/PlvTempFolder.h"

extern char** environ;

namespace {

constexpr auto kPoll = std::chrono::milliseconds(20);

// Starts the words with our environment and the additions; output to the file when one
// is named.
pid_t Spawn(std::vector<std::string> words, const std::vector<std::string>& additions,
            const std::filesystem::path& output)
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
    if (!output.empty()) {
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
    }
    pid_t pid = -1;
    const int error = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    return error == 0 ? pid : -1;
}

// The exit status, or none when the process did not end in time (killed then when asked).
std::optional<int> Reap(pid_t pid, std::chrono::milliseconds limit, bool killLate)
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
        std::this_thread::sleep_for(kPoll);
    }
    return WIFEXITED(status) ? std::optional<int>(WEXITSTATUS(status)) : std::optional<int>(-1);
}

}  // namespace

CPlvProgram::CPlvProgram(const std::string& program, const std::filesystem::path& home,
                         const std::filesystem::path& runtime, const std::vector<std::string>& arguments,
                         const std::vector<std::string>& additions)
    : m_log(home / "program.log")
{
    std::filesystem::permissions(runtime, std::filesystem::perms::owner_all);
    std::vector<std::string> words{program};
    words.insert(words.end(), arguments.begin(), arguments.end());
    std::vector<std::string> environment{"XDG_RUNTIME_DIR=" + runtime.string(), "HOME=" + home.string(),
                                         "QT_QPA_PLATFORM=xcb"};
    environment.insert(environment.end(), additions.begin(), additions.end());
    m_pid = Spawn(words, environment, m_log);
}

CPlvProgram::~CPlvProgram()
{
    if (m_pid > 0 && !m_ended)
        Reap(m_pid, std::chrono::milliseconds(0), true);
}

std::optional<int> CPlvProgram::WaitForEnd(std::chrono::milliseconds limit)
{
    if (m_pid <= 0)
        return std::nullopt;
    const std::optional<int> status = Reap(m_pid, limit, false);
    m_ended = status.has_value();
    return status;
}

std::chrono::duration<double> CPlvProgram::ProcessorTime() const
{
    std::ifstream stat("/proc/" + std::to_string(m_pid) + "/stat");
    std::string line;
    std::getline(stat, line);
    // The fields after the command's name, which is in parentheses and may hold spaces.
    std::istringstream fields(line.substr(line.rfind(')') + 2));
    std::string field;
    // utime and stime are the 14th and 15th fields; the name was the 2nd.
    for (int skipped = 3; skipped < 14; ++skipped)
        fields >> field;
    long long user = 0;
    long long system = 0;
    fields >> user >> system;
    return std::chrono::duration<double>(static_cast<double>(user + system) /
                                         static_cast<double>(sysconf(_SC_CLK_TCK)));
}

std::string CPlvProgram::Log() const
{
    return PlvReadText(m_log);
}

bool PlvRunToEnd(const std::vector<std::string>& words, std::chrono::milliseconds limit,
                 const std::filesystem::path& output)
{
    const pid_t pid = Spawn(words, {}, output);
    return pid > 0 && Reap(pid, limit, true) == 0;
}
