/*
 * Keeps a constant table that ties each catalogue name to a GUID and a type number, and gives it
 * out in two ways: whole, as a pointer to the first record, or one record at a time, by a search
 * on the name. The search walks the table from the top and stops at the closing record, whose name
 * is null. Nothing here changes at run time, so the calls need no order.
 */
#include "engine/styles/signs/PlvBuiltInSigns.h"

#include <cwchar>

namespace {

// The extra slot beyond PLV_BUILTIN_SIGN_COUNT is for the closing record, so a new entry needs the
// count raised with it; otherwise the initialiser has too many rows to compile. The type numbers
// are sums of bits: 20 is 16 + 4, 7 is 4 + 2 + 1 and 5 is 4 + 1, with 4, the icon bit, in all
// three.
const PLVBUILTINSIGNINFO kBuiltInSigns[PLV_BUILTIN_SIGN_COUNT + 1] = {
    // System icons (icon and system bits).
    {{1, 0, 0, {}}, 20, L"SystemGroup"},
    {{2, 0, 0, {}}, 20, L"SystemIconHyperlink"},
    {{3, 0, 0, {}}, 20, L"SystemIconLabel"},
    {{4, 0, 0, {}}, 20, L"SystemIconComment"},
    {{5, 0, 0, {}}, 20, L"SystemIconNote"},
    {{6, 0, 0, {}}, 20, L"SystemIconAttachment"},
    {{7, 0, 0, {}}, 20, L"SystemIconAlert"},
    {{8, 0, 0, {}}, 20, L"SystemIconCallout"},
    {{9, 0, 0, {}}, 20, L"SystemIconBookmark"},
    {{10, 0, 0, {}}, 20, L"SystemIconLock"},
    {{11, 0, 0, {}}, 20, L"SystemIconXMark"},
    {{12, 0, 0, {}}, 20, L"SystemIconTransmission"},
    {{13, 0, 0, {}}, 20, L"SystemIconFloatingPoint"},
    {{14, 0, 0, {}}, 20, L"SystemIconHyperlinkUrl"},
    {{15, 0, 0, {}}, 20, L"SystemIconHyperlinkQdm"},
    {{16, 0, 0, {}}, 20, L"SystemIconHyperlinkEmail"},
    {{17, 0, 0, {}}, 20, L"SystemIconHyperlinkFile"},
    {{18, 0, 0, {}}, 20, L"SystemIconHyperlinkFoler"},
    {{19, 0, 0, {}}, 20, L"SystemIconHyperlinkTopic"},
    {{20, 0, 0, {}}, 20, L"SystemIconImageFail"},
    // Task priorities and completion, and the ordered sets (default, ordered and icon
    // bits): ordered groups sort by the first field, so these sort in table order.
    {{99, 0, 0, {}}, 7, L"PriorityGroup"},
    {{101, 0, 0, {}}, 7, L"Priority1"},
    {{102, 0, 0, {}}, 7, L"Priority2"},
    {{103, 0, 0, {}}, 7, L"Priority3"},
    {{104, 0, 0, {}}, 7, L"Priority4"},
    {{105, 0, 0, {}}, 7, L"Priority5"},
    {{106, 0, 0, {}}, 7, L"Priority6"},
    {{107, 0, 0, {}}, 7, L"Priority7"},
    {{108, 0, 0, {}}, 7, L"Priority8"},
    {{109, 0, 0, {}}, 7, L"Priority9"},
    {{199, 0, 0, {}}, 7, L"CompleteGroup"},
    {{200, 0, 0, {}}, 7, L"Complete0"},
    {{210, 0, 0, {}}, 7, L"Complete10"},
    {{225, 0, 0, {}}, 7, L"Complete25"},
    {{235, 0, 0, {}}, 7, L"Complete35"},
    {{250, 0, 0, {}}, 7, L"Complete50"},
    {{265, 0, 0, {}}, 7, L"Complete65"},
    {{275, 0, 0, {}}, 7, L"Complete75"},
    {{290, 0, 0, {}}, 7, L"Complete90"},
    {{300, 0, 0, {}}, 7, L"Complete100"},
    {{301, 0, 0, {}}, 7, L"SmileysGroup"},
    {{302, 0, 0, {}}, 7, L"SmileysHappy"},
    {{303, 0, 0, {}}, 7, L"SmileysNeutral"},
    {{304, 0, 0, {}}, 7, L"SmileysUpset"},
    {{305, 0, 0, {}}, 7, L"SmileysSad"},
    {{306, 0, 0, {}}, 7, L"SmileysFurious"},
    {{321, 0, 0, {}}, 7, L"ArrowGroup"},
    {{322, 0, 0, {}}, 7, L"ArrowUp"},
    {{323, 0, 0, {}}, 7, L"ArrowDown"},
    {{324, 0, 0, {}}, 7, L"ArrowLeft"},
    {{325, 0, 0, {}}, 7, L"ArrowRight"},
    {{341, 0, 0, {}}, 7, L"FlagGroup"},
    {{342, 0, 0, {}}, 7, L"FlagGreen"},
    {{343, 0, 0, {}}, 7, L"FlagYellow"},
    {{344, 0, 0, {}}, 7, L"FlagOrange"},
    {{345, 0, 0, {}}, 7, L"FlagRed"},
    {{346, 0, 0, {}}, 7, L"FlagPurple"},
    {{347, 0, 0, {}}, 7, L"FlagBlue"},
    {{348, 0, 0, {}}, 7, L"FlagBlack"},
    // Single icons and the general group (default and icon bits).
    {{361, 0, 0, {}}, 5, L"SingleGroup"},
    {{362, 0, 0, {}}, 5, L"SingleUp"},
    {{363, 0, 0, {}}, 5, L"SingleDown"},
    {{364, 0, 0, {}}, 5, L"SingleQuestion"},
    {{365, 0, 0, {}}, 5, L"SingleAttention"},
    {{366, 0, 0, {}}, 5, L"SingleDecision"},
    {{367, 0, 0, {}}, 5, L"SingleDate"},
    {{368, 0, 0, {}}, 5, L"SingleCost"},
    {{369, 0, 0, {}}, 5, L"SingleAlarm"},
    {{501, 0, 0, {}}, 5, L"GeneralGroup"},
    {{0, 0, 0, {}}, 0, nullptr},
};

}  // namespace

const PLVBUILTINSIGNINFO* PlvGetBuiltInSigns()
{
    // The array has static storage: the pointer stays valid while the program runs and must not be
    // freed.
    return kBuiltInSigns;
}

PLVBUILTINSIGNINFO PlvFindBuiltInSign(const wchar_t* name)
{
    // The null test keeps wcscmp from a null argument. L"Priority3" gives the record with first
    // GUID field 103 and number 7, while L"priority3" matches nothing.
    if (name != nullptr)
        for (const PLVBUILTINSIGNINFO* entry = kBuiltInSigns; entry->name != nullptr; ++entry)
            if (std::wcscmp(entry->name, name) == 0)
                return *entry;
    // Reached for a null name and for an unknown one; a null name field in the result tells the
    // caller so.
    return PLVBUILTINSIGNINFO{{0, 0, 0, {}}, 0, nullptr};
}
