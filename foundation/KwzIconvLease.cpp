#include "foundation/KwzIconvLease.h"

#include <mutex>
#include <unordered_map>
#include <utility>
#include <vector>

namespace {

// Free converters by "to<newline>from". Only conversions iconv could open are ever
// kept, so the table stays as small as the set of encodings in use.
class Pool {
public:
    // Made once and never destroyed, so that conversions during the process's exit
    // still find it.
    static Pool& Instance()
    {
        static Pool* const instance = new Pool;
        return *instance;
    }

    iconv_t Take(const std::string& key)
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        const auto found = m_free.find(key);
        if (found == m_free.end() || found->second.empty())
            return reinterpret_cast<iconv_t>(-1);
        const iconv_t cd = found->second.back();
        found->second.pop_back();
        return cd;
    }

    void Give(const std::string& key, iconv_t cd)
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        m_free[key].push_back(cd);
    }

private:
    std::mutex m_mutex;
    std::unordered_map<std::string, std::vector<iconv_t>> m_free;
};

}  // namespace

KwzIconvLease::KwzIconvLease(const std::string& to, const std::string& from) : m_key(to + '\n' + from)
{
    m_cd = Pool::Instance().Take(m_key);
    if (m_cd == kNone)
        m_cd = iconv_open(to.c_str(), from.c_str());
}

KwzIconvLease::~KwzIconvLease()
{
    if (m_cd == kNone)
        return;
    // Back to the initial shift state, so the next lease starts as a fresh converter.
    iconv(m_cd, nullptr, nullptr, nullptr, nullptr);
    Pool::Instance().Give(m_key, m_cd);
}
