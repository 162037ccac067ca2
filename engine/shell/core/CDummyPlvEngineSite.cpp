/*
 * Keeps the site's options in one record and finds them by number through three tables, for
 * integers, flags and strings, whose entries pair an id with a pointer to a member of the record.
 * GetOption and SetOption try the integers and then the flags; the string calls search only the
 * strings, so an id of the wrong kind fails like an unknown one. Host requests do not touch the
 * options.
 */
#include "engine/shell/core/CDummyPlvEngineSite.h"

#include <cstddef>

#include "engine/shell/FrameApiDispatcher.h"

namespace {

// An option of the record and its type id.
template <class T>
struct OptionField {
    uint32_t id;
    // A pointer to member is bound to no object, so the tables can be constants and are applied to
    // a record only in FindOption.
    T PLVENGINESITEOPTIONS::*field;
};

// The options by kind; the ids of those the engine reads are named, the others' ids are
// all they are known by.
constexpr OptionField<int32_t> kIntegerOptions[] = {
    {PLVSITE_OPTION_BACKUP, &PLVENGINESITEOPTIONS::backup},
    {5, &PLVENGINESITEOPTIONS::option5},
    {7, &PLVENGINESITEOPTIONS::option7},
    {PLVSITE_OPTION_MEASUREMENT_UNIT, &PLVENGINESITEOPTIONS::measurementUnit},
    {9, &PLVENGINESITEOPTIONS::option9},
    {10, &PLVENGINESITEOPTIONS::option10},
    {PLVSITE_OPTION_NOTES_ROLLED, &PLVENGINESITEOPTIONS::notesRolled},
    {PLVSITE_OPTION_AUTOSAVE, &PLVENGINESITEOPTIONS::autoSave},
    {PLVSITE_OPTION_AUTOSAVE_INTERVAL, &PLVENGINESITEOPTIONS::autoSaveInterval},
    {31, &PLVENGINESITEOPTIONS::option31},
    {33, &PLVENGINESITEOPTIONS::option33},
    {PLVSITE_OPTION_RELATIONSHIP_SHAPE, &PLVENGINESITEOPTIONS::relationshipShape},
};
constexpr OptionField<uint8_t> kFlagOptions[] = {
    {11, &PLVENGINESITEOPTIONS::flag11},
    {12, &PLVENGINESITEOPTIONS::flag12},
    {19, &PLVENGINESITEOPTIONS::flag19},
    {PLVSITE_OPTION_CONVERT_PICTURES, &PLVENGINESITEOPTIONS::convertPictures},
};
constexpr OptionField<std::wstring> kStringOptions[] = {
    {6, &PLVENGINESITEOPTIONS::option6},   {PLVSITE_OPTION_DEFAULT_FOLDER, &PLVENGINESITEOPTIONS::defaultFolder},
    {20, &PLVENGINESITEOPTIONS::option20}, {21, &PLVENGINESITEOPTIONS::option21},
    {22, &PLVENGINESITEOPTIONS::option22}, {23, &PLVENGINESITEOPTIONS::option23},
    {24, &PLVENGINESITEOPTIONS::option24}, {PLVSITE_OPTION_USER_PICTURE, &PLVENGINESITEOPTIONS::userPicture},
    {29, &PLVENGINESITEOPTIONS::option29}, {30, &PLVENGINESITEOPTIONS::option30},
};

// The option of the id in the table; null for an id the table does not hold.
template <class T, size_t N>
T* FindOption(PLVENGINESITEOPTIONS& options, const OptionField<T> (&table)[N], uint32_t id)
{
    // The result points into the record itself, so the getters read and the setters write through
    // the same lookup.
    for (const OptionField<T>& entry : table)
        if (entry.id == id)
            return &(options.*entry.field);
    return nullptr;
}

}  // namespace

// Refuses every interface and sets the output to null, so object must point to a valid place.
PRESULT CDummyPlvEngineSite::QueryInterface(const _GUID&, void** object)
{
    *object = nullptr;
    return KWZ_E_NOINTERFACE;
}

int32_t* CDummyPlvEngineSite::IntegerOption(uint32_t id)
{
    return FindOption(m_options, kIntegerOptions, id);
}

uint8_t* CDummyPlvEngineSite::FlagOption(uint32_t id)
{
    return FindOption(m_options, kFlagOptions, id);
}

std::wstring* CDummyPlvEngineSite::StringOption(uint32_t id)
{
    return FindOption(m_options, kStringOptions, id);
}

bool CDummyPlvEngineSite::GetOption(uint32_t id, int32_t* value)
{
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
    // For an unknown id the caller's value stays as it was.
    return false;
}

bool CDummyPlvEngineSite::SetOption(uint32_t id, int32_t value)
{
    if (int32_t* option = IntegerOption(id)) {
        *option = value;
        return true;
    }
    // Only the low eight bits are kept: 256 is stored as 0, and -1 reads back as 255.
    if (uint8_t* flag = FlagOption(id)) {
        *flag = static_cast<uint8_t>(value);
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
    if (option == nullptr || text == nullptr)
        return false;
    *option = text;
    return true;
}

// The dispatcher's 0 means success and becomes true; the host is tested first, so without one the
// dispatcher is not called.
bool CDummyPlvEngineSite::HostDispatch(uint32_t code, void* pointer, uint64_t word)
{
    // Without a host nothing was asked, which is no success.
    return PlvFrameApiProc::Get() != nullptr && FrameApiDispatcher(code, pointer, word) == 0;
}
