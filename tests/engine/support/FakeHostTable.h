// A host callback table for tests: each entry records what the engine asked of it, and
// the table is installed for the fake's life the way start-up installs the host's.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "engine/shell/FrameApiImage.h"
#include "engine/shell/PlvEngineApi.h"

// The path variables the engine binds from the host's folders when it starts.
inline const wchar_t* const kHostPathVarNames[] = {L"Temp",     L"App",      L"ProgramInfo",
                                                   L"UserData", L"Contents", L"Present"};

class FakeHostTable {
public:
    // Dispatcher requests: code, pointer and word as given.
    struct Request {
        uint32_t code;
        void* pointer;
        uint64_t word;
    };

    std::vector<Request> requests;
    int64_t dispatchAnswer = 0;
    std::vector<std::string> calls;
    std::vector<std::array<int32_t, 3>> contentSizes;  // window, width, height
    std::vector<int32_t> invalidated;                  // windows repainted whole
    int32_t dpi = 96;

    // The complete table: every entry points at the fake.
    static VeroRareZorezezar Complete()
    {
        VeroRareZorezezar table;
        table.tmpPath = L"/tmp/plv-host/";
        table.dispatcher = Dispatch;
        table.getDPI = [] { return Current().dpi; };
        table.loadString = [](const char*, const char* key, wchar_t* buffer, int capacity) {
            Current().calls.push_back(std::string("load ") + key);
            if (capacity < 2)
                return false;
            buffer[0] = L'T';
            buffer[1] = L'\0';
            return true;
        };
        table.getCGContext = [] {
            Current().calls.push_back("context");
            return ScreenContext();
        };
        table.releaseCGContext = [](CGraphicsContext* context) {
            Current().calls.push_back(context == ScreenContext() ? "release screen" : "release other");
        };
        table.setContentSize = [](int32_t window, const int32_t* size) {
            Current().contentSizes.push_back({window, size[0], size[1]});
        };
        table.invalidateRect = [](int32_t window, const int32_t* rect, bool erase) {
            if (rect == nullptr && !erase)
                Current().invalidated.push_back(window);
        };
        return table;
    }

    explicit FakeHostTable(const VeroRareZorezezar& table = Complete())
        : m_previousTable(PlvHostTable::Get()),
          m_previousDispatcher(PlvFrameApiProc::Get()),
          m_previousLoadString(PlvLoadStringProc::Get()),
          m_previousFontList(PlvGetFontListProc::Get()),
          m_previousGrid(PlvDrawGridLinesProc::Get()),
          m_previousFake(std::exchange(CurrentPointer(), this))
    {
        PlvInstallHostTable(table);
    }
    ~FakeHostTable()
    {
        PlvHostTable::Install(m_previousTable);
        PlvFrameApiProc::Install(m_previousDispatcher);
        PlvLoadStringProc::Install(m_previousLoadString);
        PlvGetFontListProc::Install(m_previousFontList);
        PlvDrawGridLinesProc::Install(m_previousGrid);
        CurrentPointer() = m_previousFake;
    }
    FakeHostTable(const FakeHostTable&) = delete;
    FakeHostTable& operator=(const FakeHostTable&) = delete;

    // The context the fake hands out for the screen; never drawn on.
    static CGraphicsContext* ScreenContext()
    {
        static char token;
        return reinterpret_cast<CGraphicsContext*>(&token);
    }

private:
    static FakeHostTable*& CurrentPointer()
    {
        static FakeHostTable* current = nullptr;
        return current;
    }
    static FakeHostTable& Current() { return *CurrentPointer(); }
    static int64_t Dispatch(uint32_t code, void* pointer, uint64_t word)
    {
        Current().requests.push_back({code, pointer, word});
        return Current().dispatchAnswer;
    }

    VeroRareZorezezar m_previousTable;
    PLVFRAMEAPIPROC m_previousDispatcher;
    PLVLOADSTRINGPROC m_previousLoadString;
    PLVGETFONTLISTPROC m_previousFontList;
    PLVDRAWGRIDLINESPROC m_previousGrid;
    FakeHostTable* m_previousFake;
};
