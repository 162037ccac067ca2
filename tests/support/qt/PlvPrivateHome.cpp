/*
 * Pins an unset XDG_CACHE_HOME under the old HOME before HOME itself is replaced.
 */
#include "tests/support/qt/PlvPrivateHome.h"

#include <cstdlib>
#include <string>

PlvPrivateHome::PlvPrivateHome()
{
    const char* home = std::getenv("HOME");
    // A cache path already set is kept.
    if (home != nullptr && std::getenv("XDG_CACHE_HOME") == nullptr)
        setenv("XDG_CACHE_HOME", (std::string(home) + "/.cache").c_str(), 1);
    setenv("HOME", m_home.Path().c_str(), 1);
}
