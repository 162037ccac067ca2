// The services of the engine double as the layers below the engine reach them: like the
// engine's own, each is what the service's slot holds. Setting one installs it; the
// double's end puts back what the slot held before the first setting.
#pragma once

#include <type_traits>

// A service kept in a value slot (a manager, a list, a storage, the site).
template <class Slot>
class TestSlotService {
public:
    using Value = std::remove_reference_t<decltype(Slot::Get())>;

    TestSlotService() = default;
    TestSlotService(const TestSlotService&) = delete;
    TestSlotService& operator=(const TestSlotService&) = delete;
    ~TestSlotService()
    {
        if (m_installed)
            Slot::Install(m_before);
    }

    TestSlotService& operator=(Value value)
    {
        Value before = Slot::Install(value);
        if (!m_installed)
            m_before = before;
        m_installed = true;
        m_value = value;
        return *this;
    }
    operator Value() const { return m_value; }

private:
    Value m_value{};
    Value m_before{};
    bool m_installed = false;
};

// A service answered through a request slot (one the engine makes on the first request):
// the installed request answers the value last set.
template <class Slot, class Value>
class TestRequestService {
public:
    TestRequestService() = default;
    TestRequestService(const TestRequestService&) = delete;
    TestRequestService& operator=(const TestRequestService&) = delete;
    ~TestRequestService()
    {
        if (!m_installed)
            return;
        Current() = m_beforeValue;
        Slot::Install(m_beforeRequest);
    }

    TestRequestService& operator=(Value value)
    {
        if (!m_installed) {
            m_beforeRequest = Slot::Install(&Answer);
            m_beforeValue = Current();
            m_installed = true;
        }
        Current() = value;
        m_value = value;
        return *this;
    }
    operator Value() const { return m_value; }

private:
    static Value& Current()
    {
        static Value current{};
        return current;
    }
    static Value Answer() { return Current(); }

    Value m_value{};
    Value m_beforeValue{};
    std::remove_reference_t<decltype(Slot::Get())> m_beforeRequest{};
    bool m_installed = false;
};
