// Every control kind the system knows, with the fixed fields of its class record. Each
// kind's class builds its PLVCTRLINFO from its row here, so the table is the one place
// that says which ids exist and what character, name key and property flags they have.
#pragma once

#include <cstddef>
#include <cstdint>

#include "engine/text/ctrl/PLVCTRLINFO.h"

struct PLVCTRLKIND {
    uint32_t ctrlID;
    uint32_t ctrlCh;
    const char* nameKey;
    uint32_t propertyFlags;
};

inline constexpr uint32_t PLVCTRLID_TEXTBOX = PlvMakeCtrlID("#so1");
inline constexpr uint32_t PLVCTRLID_PICTURE = PlvMakeCtrlID("#so2");
inline constexpr uint32_t PLVCTRLID_ICONMARKER = PlvMakeCtrlID("#so3");
inline constexpr uint32_t PLVCTRLID_TEXTMARKER = PlvMakeCtrlID("#so4");
inline constexpr uint32_t PLVCTRLID_RESOURCE = PlvMakeCtrlID("#so5");
inline constexpr uint32_t PLVCTRLID_LABEL = PlvMakeCtrlID("#so6");
inline constexpr uint32_t PLVCTRLID_BOOKMARK = PlvMakeCtrlID("#so7");
inline constexpr uint32_t PLVCTRLID_COMMENT = PlvMakeCtrlID("#so8");
inline constexpr uint32_t PLVCTRLID_HYPERLINK = PlvMakeCtrlID("#so9");
inline constexpr uint32_t PLVCTRLID_NOTE = PlvMakeCtrlID("#so:");
inline constexpr uint32_t PLVCTRLID_ATTACHMENT = PlvMakeCtrlID("#so;");
inline constexpr uint32_t PLVCTRLID_RELATIONSHIP = PlvMakeCtrlID("#so=");
inline constexpr uint32_t PLVCTRLID_CALLOUT = PlvMakeCtrlID("#so>");
inline constexpr uint32_t PLVCTRLID_BOUNDARY = PlvMakeCtrlID("#so?");
inline constexpr uint32_t PLVCTRLID_NEURON = PlvMakeCtrlID("#sne");
inline constexpr uint32_t PLVCTRLID_COLDEF = PlvMakeCtrlID("cold");
inline constexpr uint32_t PLVCTRLID_GENSHAPEOBJECT = PlvMakeCtrlID("gso ");
inline constexpr uint32_t PLVCTRLID_FIELD_UNKNOWN = PlvMakeCtrlID("%unk");
inline constexpr uint32_t PLVCTRLID_FIELD_DATE = PlvMakeCtrlID("%dte");
inline constexpr uint32_t PLVCTRLID_FIELD_STATICDATE = PlvMakeCtrlID("%dts");
inline constexpr uint32_t PLVCTRLID_FIELD_DOCDATE = PlvMakeCtrlID("%ddt");
inline constexpr uint32_t PLVCTRLID_FIELD_PATH = PlvMakeCtrlID("%pat");
inline constexpr uint32_t PLVCTRLID_FIELD_FORMULA = PlvMakeCtrlID("%fmu");

// Control characters of the kinds.
inline constexpr uint32_t PLVCTRLCH_COLDEF = 2;
inline constexpr uint32_t PLVCTRLCH_FIELD = 3;
inline constexpr uint32_t PLVCTRLCH_OBJECT = 11;

inline constexpr size_t PLVCTRL_KIND_COUNT = 23;
extern const PLVCTRLKIND g_plvCtrlKinds[PLVCTRL_KIND_COUNT];

// The row of a known kind, or null.
const PLVCTRLKIND* PlvFindCtrlKind(uint32_t ctrlID);
// An id whose high byte is '%' always denotes a field.
constexpr bool PlvIsFieldCtrlID(uint32_t ctrlID)
{
    return (ctrlID >> 24) == '%';
}

// The class record of a known kind with its factory and member table; the caller keeps
// it static. A kind missing from the table gives a record of character 0 and no name.
PLVCTRLINFO PlvMakeCtrlInfo(uint32_t ctrlID, PLVCTRLFACTORY factory, const KWZPARAMFIELD* exchange = nullptr);
