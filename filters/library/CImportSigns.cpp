/*
 * Changes to the sign catalogue go through the marker's sign-manager handler, while lookups read
 * the manager behind it. Each change is first packed by SignSet into a parameter set, which the
 * handler then inserts or applies to an existing sign or group. An empty set signals that packing
 * failed, and the callers then leave the handler alone. Without a marker there is no handler, and
 * lookups and changes answer null or false.
 */
#include "filters/library/CImportSigns.h"

#include "engine/book/IPlvBinDataManager.h"
#include "engine/edit/IPlvMarker.h"
#include "engine/edit/IPlvSignManagerHandler.h"
#include "engine/shell/IPlvEngine.h"
#include "engine/shell/PlvEngineLocator.h"
#include "engine/styles/signs/CPlvSignGroup.h"
#include "engine/styles/signs/CPlvSignItem.h"
#include "engine/styles/signs/CPlvSignManager.h"
#include "params/PlvHostIds.h"
#include "params/sets/CKwzParam.h"
#include "params/sets/CKwzParameterSet.h"
#include "params/sets/IKwzParameterSet.h"

namespace {

// A sign or group set (524, 525) with its GUID when one is given, its type and its text.
CKwzParameterSet SignSet(uint32_t setID, uint32_t type, const wchar_t* text, const _GUID& guid)
{
    CKwzParameterSet set(KwzCreateParameterSet(setID), false);
    if (set.IsEmpty())
        return set;
    // A null GUID, type 0 or null text is left out of the set instead of being written as a value,
    // so the same helper serves full inserts and changes of the text alone. One failed write
    // discards the whole set, so a half-filled one never reaches the handler.
    const bool filled = (guid == _GUID{} || set.SetGUID(PLVSIGN_ITEM_GUID, guid)) &&
                        (type == 0 || set.SetUInt(PLVSIGN_ITEM_TYPE, KWZ_PARAM_ULONG, type)) &&
                        (text == nullptr || set.SetString(PLVSIGN_ITEM_TEXT, CImportSigns::PlainName(text).c_str()));
    return filled ? set : CKwzParameterSet();
}

}  // namespace

std::wstring CImportSigns::PlainName(const wchar_t* name)
{
    std::wstring plain;
    for (const wchar_t* at = name; at != nullptr && *at != L'\0'; ++at) {
        // Dropped characters leave no space behind: "A", tab, "B" becomes "AB". Where wchar_t is
        // signed, the cast turns a negative value into a large one, so it is kept and not taken
        // for a control character.
        if (static_cast<uint32_t>(*at) >= 32)
            plain += *at;
    }
    return plain;
}

CImportSigns::CImportSigns(IPlvMarker* marker)
    : m_handler(marker != nullptr ? marker->_GetSignManagerHandler() : nullptr)
{
}

IPlvSignGroup* CImportSigns::FindGroup(const _GUID& guid)
{
    CPlvSignManager* manager = m_handler != nullptr ? m_handler->GetSignManager() : nullptr;
    return manager != nullptr ? manager->FindGroup(guid) : nullptr;
}

IPlvSignItem* CImportSigns::FindItem(const _GUID& guid)
{
    CPlvSignManager* manager = m_handler != nullptr ? m_handler->GetSignManager() : nullptr;
    return manager != nullptr ? manager->FindItem(guid) : nullptr;
}

IPlvSignGroup* CImportSigns::InsertGroup(uint32_t type, const wchar_t* name)
{
    CKwzParameterSet set = SignSet(PLVSET_SIGN_GROUP, type, name, _GUID{});
    return m_handler != nullptr && !set.IsEmpty() ? m_handler->InsertSignGroup(set.GetInterface()) : nullptr;
}

IPlvSignItem* CImportSigns::InsertTextSign(IPlvSignGroup* group, const wchar_t* text, const _GUID& guid)
{
    // A null GUID is not written to the set, which leaves the new sign's GUID to the handler.
    CKwzParameterSet set = SignSet(PLVSET_SIGN, PLVSIGN_TYPE_TEXT, text, guid);
    return m_handler != nullptr && group != nullptr && !set.IsEmpty()
               ? m_handler->InsertSignItem(group, set.GetInterface())
               : nullptr;
}

IPlvSignItem* CImportSigns::InsertPictureSign(IPlvSignGroup* group, const wchar_t* path, const wchar_t* keyword,
                                              const _GUID& guid)
{
    IPlvEngine* engine = PlvGetEngineInline();
    IPlvBinDataManager* data = engine != nullptr ? engine->_GetBinDataManager() : nullptr;
    // All conditions are checked before AddFile, so a call that cannot succeed adds no data to the
    // book.
    if (m_handler == nullptr || group == nullptr || path == nullptr || data == nullptr)
        return nullptr;
    const uint32_t picture = data->AddFile(path, 0, true);
    if (picture == 0)
        return nullptr;
    CKwzParameterSet set = SignSet(PLVSET_SIGN, PLVSIGN_TYPE_ICON, keyword, guid);
    IPlvSignItem* made = nullptr;
    // If the set cannot take the image, no sign is inserted, and control still reaches the release
    // below.
    if (!set.IsEmpty() && set.SetBinData(PLVSIGN_ITEM_IMAGE, picture, data))
        made = m_handler->InsertSignItem(group, set.GetInterface());
    // The set held its own reference to the data; the sign holds one when it was made.
    data->ReleaseData(picture);
    return made;
}

bool CImportSigns::SetGroupName(IPlvSignGroup* group, const wchar_t* name)
{
    // The handler's property call takes the concrete class. A null group, or one of another class,
    // casts to null and gives false.
    auto* own = dynamic_cast<CPlvSignGroup*>(group);
    // Type 0 and the null GUID keep both out of the set, so only the name is changed.
    CKwzParameterSet set = SignSet(PLVSET_SIGN_GROUP, 0, name, _GUID{});
    return m_handler != nullptr && own != nullptr && !set.IsEmpty() &&
           m_handler->SetSignGroupProperty(own, set.GetInterface());
}

bool CImportSigns::SetSignKeyword(IPlvSignItem* sign, const wchar_t* keyword)
{
    auto* own = dynamic_cast<CPlvSignItem*>(sign);
    // As with a group's name, the set carries the keyword alone, leaving the sign's type and GUID
    // out of the change.
    CKwzParameterSet set = SignSet(PLVSET_SIGN, 0, keyword, _GUID{});
    return m_handler != nullptr && own != nullptr && !set.IsEmpty() &&
           m_handler->SetSignItemProperty(own, set.GetInterface());
}
