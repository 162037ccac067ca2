#include "foundation/KwzRandom.h"

#include <pthread.h>
#include <sys/random.h>

#include <cerrno>
#include <cstring>
#include <iterator>
#include <mutex>
#include <random>

namespace {

class Generator {
public:
    // Made once and never destroyed, so that calls during the process's exit still
    // find it.
    static Generator& Instance()
    {
        static Generator* const instance = [] {
            auto* made = new Generator;
            pthread_atfork(&Prepare, &Parent, &Child);
            return made;
        }();
        return *instance;
    }

    void Fill(uint8_t* bytes, size_t count)
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        if (!m_seeded)
            Seed();
        while (count > 0) {
            const uint64_t word = m_engine();
            const size_t n = count < sizeof word ? count : sizeof word;
            std::memcpy(bytes, &word, n);
            bytes += n;
            count -= n;
        }
    }

private:
    Generator() = default;

    void Seed()
    {
        uint32_t words[8] = {};
        size_t got = 0;
        while (got < sizeof words) {
            const ssize_t n = getrandom(reinterpret_cast<char*>(words) + got, sizeof words - got, 0);
            if (n > 0)
                got += static_cast<size_t>(n);
            else if (n < 0 && errno != EINTR)
                break;
        }
        if (got < sizeof words) {
            // No system entropy (a kernel without getrandom): the device is the last resort.
            std::random_device device;
            for (uint32_t& word : words)
                word ^= device();
        }
        std::seed_seq sequence(std::begin(words), std::end(words));
        m_engine.seed(sequence);
        m_seeded = true;
    }

    // The lock is held across fork, so the child finds the generator whole and
    // unlocked; the child then draws from a fresh seed.
    static void Prepare() { Instance().m_mutex.lock(); }
    static void Parent() { Instance().m_mutex.unlock(); }
    static void Child()
    {
        Instance().m_seeded = false;
        Instance().m_mutex.unlock();
    }

    std::mutex m_mutex;
    std::mt19937_64 m_engine;
    bool m_seeded = false;
};

}  // namespace

void KwzRandomBytes(uint8_t* bytes, size_t count)
{
    if (bytes != nullptr && count > 0)
        Generator::Instance().Fill(bytes, count);
}
