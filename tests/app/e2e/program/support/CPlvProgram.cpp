/*
 * Starts a child process with its own home and runtime folders and keeps its pid, which the
 * waiting, timing and clean-up all work from. Its output goes to a log inside the home folder, so
 * that folder must outlast any reading of the log. A wait that collects the exit status also
 * settles whether the destructor still has a process to kill.
 */
#include "tests/app/e2e/program/support/CPlvProgram.h"

#include <unistd.h>

#include <fstream>
#include <sstream>

#include "tests/support/PlvChildProcess.h"
#include "tests/support/PlvTempFolder.h"

CPlvProgram::CPlvProgram(const std::string& program, const std::filesystem::path& home,
                         const std::filesystem::path& runtime, const std::vector<std::string>& arguments,
                         const std::vector<std::string>& additions)
    : m_log(home / "program.log")
{
    // The XDG rules want the runtime folder open to its owner alone, mode 0700.
    std::filesystem::permissions(runtime, std::filesystem::perms::owner_all);
    std::vector<std::string> words{program};
    words.insert(words.end(), arguments.begin(), arguments.end());
    std::vector<std::string> environment{"XDG_RUNTIME_DIR=" + runtime.string(), "HOME=" + home.string(),
                                         "QT_QPA_PLATFORM=xcb"};
    environment.insert(environment.end(), additions.begin(), additions.end());
    m_pid = PlvSpawn(words, environment, m_log);
}

CPlvProgram::~CPlvProgram()
{
    // Once reaped, a pid may be given to another process, so an ended program is left alone.
    if (m_pid > 0 && !m_ended)
        PlvReap(m_pid, std::chrono::milliseconds(0), true);
}

std::optional<int> CPlvProgram::WaitForEnd(std::chrono::milliseconds limit)
{
    if (m_pid <= 0)
        return std::nullopt;
    // A timeout leaves the program running and m_ended false, so the destructor still kills it.
    const std::optional<int> status = PlvReap(m_pid, limit, false);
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
    // The text now starts at field 3, the state; eleven reads drop fields 3 to 13.
    std::string field;
    // utime and stime are the 14th and 15th fields; the name was the 2nd.
    for (int skipped = 3; skipped < 14; ++skipped)
        fields >> field;
    long long user = 0;
    long long system = 0;
    fields >> user >> system;
    // The sum is in clock ticks: 250 at 100 per second give 2.5 s.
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
    const pid_t pid = PlvSpawn(words, {}, output);
    // An empty result, as after a timeout, never equals 0 and so counts as failure.
    return pid > 0 && PlvReap(pid, limit, true) == 0;
}
