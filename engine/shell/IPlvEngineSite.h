// The engine's site: the engine's view of its host for what is not a host callback. It
// keeps the host's numbered settings and hears that a long operation starts or ends.
#pragma once

#include <cstdint>
#include <string>

#include "foundation/IUnknown.h"
#include "foundation/KwzSlot.h"

// The numbered settings the engine and the host exchange (type ids of the site's
// options). Integer settings:
inline constexpr uint32_t PLVSITE_OPTION_BACKUP = 2;  // bit 0x2: write a back-up file
inline constexpr uint32_t PLVSITE_OPTION_MEASUREMENT_UNIT = 8;
// Its values: millimetres, centimetres, inches, screen pixels.
inline constexpr int32_t PLVUNIT_MILLIMETRE = 0;
inline constexpr int32_t PLVUNIT_CENTIMETRE = 1;
inline constexpr int32_t PLVUNIT_INCH = 2;
inline constexpr int32_t PLVUNIT_PIXEL = 3;
// Shows notes rolled up when it is not 0.
inline constexpr uint32_t PLVSITE_OPTION_NOTES_ROLLED = 14;
// A new note's text takes the typefaces (38), the colours (39) of its topic's title when
// they are not 0.
inline constexpr uint32_t PLVSITE_OPTION_NOTE_FACES = 38;
inline constexpr uint32_t PLVSITE_OPTION_NOTE_COLORS = 39;
inline constexpr uint32_t PLVSITE_OPTION_AUTOSAVE = 15;           // bit 0x2: auto-save on
inline constexpr uint32_t PLVSITE_OPTION_AUTOSAVE_INTERVAL = 16;  // minutes
inline constexpr uint32_t PLVSITE_OPTION_CONVERT_PICTURES = 32;   // PNG copies of pictures
// The line shape last chosen for drawing relationships; -1 the map's own.
inline constexpr uint32_t PLVSITE_OPTION_RELATIONSHIP_SHAPE = 37;
// Text settings:
inline constexpr uint32_t PLVSITE_OPTION_DEFAULT_FOLDER = 18;
inline constexpr uint32_t PLVSITE_OPTION_USER_PICTURE = 25;

class IPlvEngineSite : public IUnknown {
public:
    // A long operation starts (+1) or ends (-1).
    virtual void OnBusy(int32_t delta) = 0;
    // The numbered setting; false, value unchanged, for a setting the site does not keep.
    virtual bool GetOption(uint32_t id, int32_t* value) = 0;
    // Sets the numbered setting; false, nothing changed, for a setting the site does not
    // keep.
    virtual bool SetOption(uint32_t, int32_t) { return false; }
    // The numbered text setting into *text; false, text unchanged, for a setting the
    // site does not keep as text.
    virtual bool GetStringOption(uint32_t, std::wstring*) { return false; }
    virtual bool SetStringOption(uint32_t, const wchar_t*) { return false; }
    // Hands a request to the host's dispatcher; true when the host answered 0.
    virtual bool HostDispatch(uint32_t, void*, uint64_t) { return false; }
    // A request the engine forwards to its site; the engine's own site takes none and
    // answers 0.
    virtual int32_t Request(uint32_t, void*, uint64_t) { return 0; }
};

// The site of the process's engine: the engine installs its site when it is given one
// and takes it out when it goes.
struct PlvEngineSiteSlot : KwzSlot<IPlvEngineSite*, PlvEngineSiteSlot> {};

// The installed site; null without an engine or before it has a site.
inline IPlvEngineSite* PlvGetEngineSite()
{
    return PlvEngineSiteSlot::Get();
}

// Whether the engine's setting reads 0, a missing site or setting counting as 0.
inline bool PlvIsEngineStateOff(uint32_t id)
{
    int32_t value = 0;
    if (IPlvEngineSite* site = PlvGetEngineSite())
        site->GetOption(id, &value);
    return value == 0;
}
