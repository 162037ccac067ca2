// The engine's site as the engine runs it: the host's settings mirrored into one record
// of numbered options, and requests handed to the host's dispatcher. It lives from
// start-up to shut-down and is not reference counted.
#pragma once

#include <cstdint>
#include <string>

#include "engine/shell/IPlvEngineSite.h"

class IPlvEngine;

// The site's options with their defaults; the comment names each one's type id. The
// fourth has none and is not reachable.
struct PLVENGINESITEOPTIONS {
    int32_t autoSave = 2;          // 15
    int32_t backup = 0;            // 2
    int32_t autoSaveInterval = 5;  // 16
    int32_t unreachable = 100;
    int32_t option5 = 0;                                     // 5
    std::wstring option6;                                    // 6
    int32_t option7 = 15;                                    // 7
    int32_t measurementUnit = 0;                             // 8
    int32_t option9 = 0;                                     // 9
    int32_t option10 = 0;                                    // 10
    uint8_t flag11 = 1;                                      // 11
    uint8_t flag12 = 0;                                      // 12
    uint8_t convertPictures = 1;                             // 32
    int32_t option33 = 0;                                    // 33
    int32_t notesRolled = 1;                                 // 14
    uint8_t flag19 = 0;                                      // 19
    std::wstring defaultFolder;                              // 18
    std::wstring option20;                                   // 20
    std::wstring option21;                                   // 21
    std::wstring option22;                                   // 22
    std::wstring option23;                                   // 23
    std::wstring option24;                                   // 24
    std::wstring userPicture = L"${UserData}\\UserPic.bmp";  // 25
    std::wstring option29;                                   // 29
    std::wstring option30;                                   // 30
    int32_t option31 = -1;                                   // 31
    int32_t relationshipShape = -1;                          // 37
};

class CDummyPlvEngineSite : public IPlvEngineSite {
public:
    PRESULT QueryInterface(const _GUID& iid, void** object) override;
    uint64_t AddRef() override { return 1; }
    uint64_t Release() override { return 1; }

    // Nothing: the site keeps no busy state.
    void OnBusy(int32_t) override {}
    // Flags are read and written as 0 to 255 through the whole integer.
    bool GetOption(uint32_t id, int32_t* value) override;
    bool SetOption(uint32_t id, int32_t value) override;
    bool GetStringOption(uint32_t id, std::wstring* text) override;
    // A null text changes nothing and answers false.
    bool SetStringOption(uint32_t id, const wchar_t* text) override;
    bool HostDispatch(uint32_t code, void* pointer, uint64_t word) override;

    // The engine the site serves; null until start-up records it.
    IPlvEngine* GetEngine() const { return m_engine; }
    void SetEngine(IPlvEngine* engine) { m_engine = engine; }

private:
    int32_t* IntegerOption(uint32_t id);
    uint8_t* FlagOption(uint32_t id);
    std::wstring* StringOption(uint32_t id);

    IPlvEngine* m_engine = nullptr;
    PLVENGINESITEOPTIONS m_options;
};
