/*
 * Answers the engine's numbered options from the fields of m_options. Three lookups turn an id
 * into the address of its field, one lookup per value type, and the getters and setters share
 * them, so an id that can be read can also be set. Integers and flags go through the same pair of
 * calls, strings through their own.
 */
#include "engine/shell/CDummyPlvEngineSite.h"

#include "engine/shell/FrameApiDispatcher.h"

PRESULT CDummyPlvEngineSite::QueryInterface(const _GUID&, void** object)
{
    *object = nullptr;
    return KWZ_E_NOINTERFACE;
}

// GetOption and SetOption ask this lookup before FlagOption, so an id listed in both would never
// reach its flag. A null answer means the id is not an integer option.
int32_t* CDummyPlvEngineSite::IntegerOption(uint32_t id)
{
    switch (id) {
        case 2: return &m_options.backup;
        case 5: return &m_options.option5;
        case 7: return &m_options.option7;
        case 8: return &m_options.measurementUnit;
        case 9: return &m_options.option9;
        case 10: return &m_options.option10;
        case 14: return &m_options.notesRolled;
        case 15: return &m_options.autoSave;
        case 16: return &m_options.autoSaveInterval;
        case 31: return &m_options.option31;
        case 33: return &m_options.option33;
        default: return nullptr;
    }
}

uint8_t* CDummyPlvEngineSite::FlagOption(uint32_t id)
{
    switch (id) {
        case 11: return &m_options.flag11;
        case 12: return &m_options.flag12;
        case 19: return &m_options.flag19;
        case 32: return &m_options.convertPictures;
        default: return nullptr;
    }
}

std::wstring* CDummyPlvEngineSite::StringOption(uint32_t id)
{
    switch (id) {
        case 6: return &m_options.option6;
        case 18: return &m_options.defaultFolder;
        case 20: return &m_options.option20;
        case 21: return &m_options.option21;
        case 22: return &m_options.option22;
        case 23: return &m_options.option23;
        case 24: return &m_options.option24;
        case 25: return &m_options.userPicture;
        case 29: return &m_options.option29;
        case 30: return &m_options.option30;
        default: return nullptr;
    }
}

bool CDummyPlvEngineSite::GetOption(uint32_t id, int32_t* value)
{
    // On a false answer the caller's value is left as it was, so a default set beforehand survives
    // an unknown id.
    if (value == nullptr)
        return false;
    if (const int32_t* option = IntegerOption(id)) {
        *value = *option;
        return true;
    }
    if (const uint8_t* flag = FlagOption(id)) {
        *value = *flag;
        return true;
    }
    return false;
}

bool CDummyPlvEngineSite::SetOption(uint32_t id, int32_t value)
{
    if (int32_t* option = IntegerOption(id)) {
        *option = value;
        return true;
    }
    if (uint8_t* flag = FlagOption(id)) {
        *flag = static_cast<uint8_t>(value);
        // Only the low byte is kept: 1 reads back as 1, but -1 reads back as 255.
        return true;
    }
    return false;
}

bool CDummyPlvEngineSite::GetStringOption(uint32_t id, std::wstring* text)
{
    const std::wstring* option = StringOption(id);
    if (option == nullptr || text == nullptr)
        return false;
    *text = *option;
    return true;
}

bool CDummyPlvEngineSite::SetStringOption(uint32_t id, const wchar_t* text)
{
    std::wstring* option = StringOption(id);
    // A null text is refused, not taken as empty, since a std::wstring cannot be assigned from a
    // null pointer.
    if (option == nullptr || text == nullptr)
        return false;
    *option = text;
    return true;
}

// The dispatcher is called only when a proc is set; its answer 0 becomes true and any other answer
// false.
bool CDummyPlvEngineSite::HostDispatch(uint32_t code, void* pointer, uint64_t word)
{
    // Without a host nothing was asked, which is no success.
    return PlvFrameApiProc::Get() != nullptr && FrameApiDispatcher(code, pointer, word) == 0;
}
