/*
 * Turns a request into a sign set and either updates the sign that already has the GUID or inserts
 * a new one into the group. A picture is embedded first, so that the sign set can carry its data
 * id. A new sign can also be assigned by running the resource command with a set built here.
 */
#include "commands/edit/signs/AMapSignItemInsert.h"

#include "commands/core/PlvAxonContext.h"
#include "commands/core/PlvAxonRun.h"
#include "commands/edit/signs/PlvSignCommands.h"
#include "engine/book/IPlvBinDataManager.h"
#include "engine/book/PlvBinDataPaths.h"
#include "engine/edit/CPlvMarker.h"
#include "engine/edit/IPlvSignManagerHandler.h"
#include "engine/shell/IPlvEngine.h"
#include "engine/styles/IPlvSignManager.h"
#include "engine/styles/signs/CPlvSignItem.h"
#include "engine/styles/signs/CPlvSignManager.h"
#include "params/PlvHostIds.h"
#include "params/axon/PlvAxonIDs.h"
#include "params/sets/CKwzParameterArray.h"
#include "params/sets/CKwzParameterSet.h"

namespace {

// Items of the request.
constexpr uint32_t kSign = 0x7000;
constexpr uint32_t kGroup = 0x7001;
constexpr uint32_t kName = 0x7002;
constexpr uint32_t kPicturePath = 0x7003;
constexpr uint32_t kAssign = 0x7004;
// The resources of a topic's task: an array of GUIDs.
constexpr uint32_t kResources = 0x4001;

}  // namespace

bool AMapSignItemInsert::OnExecute(CKwzParameterSet& set)
{
    IPlvSignManagerHandler* handler = PlvGetSignHandler(_GetMarker());
    CPlvSignManager* signs = PlvGetSignManager(_GetMarker());
    // The sign and group GUIDs are required; name, picture path and assignment are optional.
    if (handler == nullptr || signs == nullptr || set.IsEmpty() || !set.ItemExist(kSign) || !set.ItemExist(kGroup))
        return false;
    IPlvSignGroup* group = signs->FindGroup(set.GetGUID(kGroup));
    // A map made from a template may lack the resource group until its first resource.
    if (group == nullptr && set.GetGUID(kGroup) == PlvReservedSignGroupGUID(PLVSIGNGROUP_RESOURCES))
        group = signs->_GetResourceGroup();
    CKwzParameterSet sign(KwzCreateParameterSet(PLVSET_SIGN), false);
    if (group == nullptr || sign.IsEmpty())
        return false;
    const _GUID guid = set.GetGUID(kSign);
    sign.SetGUID(PLVSIGN_ITEM_GUID, guid);
    if (set.ItemExist(kName))
        sign.SetString(PLVSIGN_ITEM_TEXT, set.GetString(kName));
    // A picture that cannot be embedded ends the command before a sign is changed or inserted.
    if (set.ItemExist(kPicturePath) && !_EmbedPicture(sign, set.GetString(kPicturePath)))
        return false;
    // The type is taken from the group, not from the request.
    sign.SetUInt(PLVSIGN_ITEM_TYPE, KWZ_PARAM_ULONG, group->GetType());
    // A known GUID means an update, which returns here and does not reach the assignment below.
    if (auto* existing = dynamic_cast<CPlvSignItem*>(signs->FindItem(guid)))
        return handler->SetSignItemProperty(existing, sign.GetInterface());
    IPlvSignItem* made = handler->InsertSignItem(group, sign.GetInterface());
    if (made == nullptr)
        return false;
    // Only the presence of the assign item counts, its value is not read. The GUID comes from the
    // sign actually made.
    return !set.ItemExist(kAssign) || _AssignToTask(*made->GetGUID());
}

bool AMapSignItemInsert::_AssignToTask(const _GUID& resource)
{
    CKwzParameterSet request(KwzCreateParameterSet(PLVSET_RESOURCE), false);
    CKwzParameterArray resources;
    // An array of one element, filled at index 0 below.
    if (request.IsEmpty() || !request.CreateItemArray(kResources, 1, resources))
        return false;
    resources.SetGUID(0, resource);
    // Runs the insertion as a command of its own on this controller; its failure makes this
    // command return false although the sign has been inserted.
    return PlvAxonExecuteWithSet(PLVAXON_INSERT_RESOURCE, PlvGetController(_GetMarker()), request.GetInterface());
}

bool AMapSignItemInsert::_EmbedPicture(CKwzParameterSet& sign, const wchar_t* path)
{
    IPlvEngine* engine = _GetEngine();
    IPlvBinDataManager* data = engine != nullptr ? engine->_GetBinDataManager() : nullptr;
    // A folder, a device or a pipe would be read without end, or not at all.
    if (data == nullptr || !PlvIsRegularFile(path))
        return false;
    // An id of 0 means the file was not added.
    const uint32_t id = data->AddEmbeddedFile(path, 0);
    if (id == 0)
        return false;
    const bool stored = sign.SetBinData(PLVSIGN_ITEM_IMAGE, id, data);
    // Released only after the set has been given the id, and on failure too, which is why the
    // result is held in a variable.
    data->ReleaseData(id);
    return stored;
}
