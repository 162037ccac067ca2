// Sort key values from a topic's attached items.
#include "engine/edit/sort/PlvItemKeys.h"

#include "engine/edit/sort/CKeyObject.h"
#include "engine/model/neuron/CPlvNeuron.h"
#include "engine/model/sign/IPlvIconMarker.h"
#include "engine/model/soma/CPlvSomaComponent.h"
#include "engine/model/soma/IPlvSomaResource.h"
#include "engine/text/ctrl/PlvCtrlKinds.h"
#include "foundation/CKwzDatePresets.h"

namespace {

// A date text, or a preset's first and last days one behind the other.
constexpr int kDateText = 128;

// The sign number of an icon marker; false for another item.
bool SignNumber(CPlvSomaComponent& item, uint32_t* number)
{
    if (item._GetCtrlID() != PLVCTRLID_ICONMARKER)
        return false;
    auto* icon = dynamic_cast<IPlvIconMarker*>(&item);
    if (icon == nullptr)
        return false;
    *number = icon->_GetSignGUID().Data1;
    return true;
}

IPlvSomaResource* TaskOf(CPlvSomaComponent& item)
{
    return item._GetCtrlID() == PLVCTRLID_RESOURCE ? dynamic_cast<IPlvSomaResource*>(&item) : nullptr;
}

// Reads the icon or completion value for kinds 12, 13, 18 and 19. The missing value is written
// first and the walk goes through all items, so a later match replaces an earlier one and a topic
// without a match keeps the missing value.
bool IntegerKey(CPlvNeuron& topic, CKeyObjectTopic& key, uint32_t kind)
{
    const bool progress = kind >= 18;
    const uint32_t first = progress ? PLV_SORT_PROGRESS_FIRST : PLV_SORT_PRIORITY_FIRST;
    const uint32_t last = progress ? PLV_SORT_PROGRESS_LAST : PLV_SORT_PRIORITY_LAST;
    // Odd kinds take the descending missing value, even ones the ascending.
    key._SetUInt((kind & 1u) != 0 ? PLV_SORT_MISSING_DESCENDING : PLV_SORT_MISSING_ASCENDING);
    bool found = false;
    int32_t cursor = 1;
    while (CPlvSomaComponent* item = topic._GetNextSoma(&cursor, 0)) {
        uint32_t number = 0;
        // The range separates the two icon families: sign number 205 counts for kind 18 but is
        // passed over for kind 12.
        if (SignNumber(*item, &number) && number >= first && number <= last) {
            key._SetUInt(number);
            found = true;
        } else if (IPlvSomaResource* task = progress ? TaskOf(*item) : nullptr) {
            key._SetUInt(static_cast<uint32_t>(task->GetCompletionRate()));
            found = true;
        }
    }
    return found;
}

// Only the first task item is read. The empty text is set beforehand, so each failing exit leaves
// the key with a defined value.
bool TextKey(CPlvNeuron& topic, CKeyObjectTopic& key, uint32_t kind)
{
    key._SetString(L"");
    int32_t cursor = 1;
    CPlvSomaComponent* item = topic._GetNextSoma(&cursor, PLVCTRLID_RESOURCE);
    IPlvSomaResource* task = item != nullptr ? TaskOf(*item) : nullptr;
    if (task == nullptr)
        return false;
    if (kind >= 20) {
        wchar_t names[PLV_SORT_RESOURCE_TEXT + 1] = {};
        if (!task->GetResourceText(names, PLV_SORT_RESOURCE_TEXT + 1))
            return false;
        key._SetString(names);
        return true;
    }
    // Kinds 14 and 15 read the start date, 16 and 17 the due date; 18 and 19 do not get here, as
    // PlvMakeItemKey sends them to IntegerKey.
    const auto date = static_cast<int64_t>(kind <= 15 ? task->GetStartDate() : task->GetDueDate());
    if (date == KWZ_DATE_PRESET)
        return false;
    wchar_t text[kDateText] = {};
    if (!KwzFormatDateText(date, text, kDateText, false))
        return false;
    key._SetString(text);
    return true;
}

}  // namespace

// The integer kinds must be tested first, because 18 and 19 also lie within the range 14 to 21 of
// the text kinds.
bool PlvMakeItemKey(CPlvNeuron& topic, CKeyObjectTopic& key, uint32_t kind)
{
    if (kind == 12 || kind == 13 || kind == 18 || kind == 19)
        return IntegerKey(topic, key, kind);
    if (kind >= 14 && kind <= 21)
        return TextKey(topic, key, kind);
    return false;
}
