// The class record of a control kind and the process-wide registry that creates a
// control from its four-character id alone (files, the clipboard and undo only know
// the id).
#pragma once

#include <cstdint>

class CPlvCtrl;
struct KWZPARAMFIELD;

// A four-character control id: the bytes, high byte first, spell the id ("#so1").
constexpr uint32_t PlvMakeCtrlID(const char (&text)[5])
{
    return (static_cast<uint32_t>(static_cast<unsigned char>(text[0])) << 24) |
           (static_cast<uint32_t>(static_cast<unsigned char>(text[1])) << 16) |
           (static_cast<uint32_t>(static_cast<unsigned char>(text[2])) << 8) |
           static_cast<uint32_t>(static_cast<unsigned char>(text[3]));
}

// Property flags of a class record.
inline constexpr uint32_t PLVCTRL_PROP_SHAPE = 0x1;        // a drawing component
inline constexpr uint32_t PLVCTRL_PROP_SOMA = 0x2;         // an attached-item component
inline constexpr uint32_t PLVCTRL_PROP_SNAPSHOT = 0x4;     // undone through a binary snapshot
inline constexpr uint32_t PLVCTRL_PROP_NAMED = 0x2000000;  // its name is unique in the map

// Characters of a kind's user description, its terminator included.
inline constexpr int PLVCTRL_USERDESC_SIZE = 32;

struct PLVCTRLINFO;
using PLVCTRLFACTORY = CPlvCtrl* (*)(const PLVCTRLINFO* info);

// One static record per kind, never freed. Only the user-description cache changes
// after construction, once, on first request.
struct PLVCTRLINFO {
    uint32_t m_ctrlCh;         // character in paragraph text
    const char* m_nameKey;     // key in the "engine" string table, or null
    uint32_t m_ctrlID;         // four-character id
    uint32_t m_propertyFlags;  // PLVCTRL_PROP_*; bits 24-31 a field's attributes
    PLVCTRLFACTORY m_factory;
    const KWZPARAMFIELD* m_exchange;                    // member table for KwzParamExchange, or null
    mutable wchar_t m_userDesc[PLVCTRL_USERDESC_SIZE];  // filled on first _GetUserDesc

    uint32_t _GetCtrlCh() const { return m_ctrlCh; }
    uint32_t _GetCtrlID() const { return m_ctrlID; }
    uint32_t _GetPropertyFlag() const { return m_propertyFlags; }
    bool _IsShapeComponent() const { return (m_propertyFlags & PLVCTRL_PROP_SHAPE) != 0; }
    bool _IsSomaComponent() const { return (m_propertyFlags & PLVCTRL_PROP_SOMA) != 0; }

    // A new control of the kind; null, with last error 2, when the factory fails.
    CPlvCtrl* _Create() const;
    // The kind's display name from the string table, else the id in braces ("{%dte}").
    const wchar_t* _GetUserDesc() const;

    // Enters the record under its id; a record whose id is already registered is not
    // entered (the first stays). Answers whether this record was entered.
    static bool _Register(const PLVCTRLINFO* info);
    // The record registered for the id, or null.
    static const PLVCTRLINFO* _Lookup(uint32_t ctrlID);
    // Takes the record out again; false when it is not the record registered for its id.
    static bool _Unregister(const PLVCTRLINFO* info);
    // Takes the built-in text kinds out, so that the next lookup enters them again as in
    // a new process; records registered otherwise stay.
    static void _ResetTextKinds();
};
