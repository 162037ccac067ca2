// The resource item ('#so5') of a topic: the topic's task information and the resources
// (signs of the sheet's resource group) assigned to the task, shown as a framed text the
// item composes itself: the task's dates, duration and completion, then the resource
// group's name and the resources' names.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/model/sign/CPlvSignTextItem.h"
#include "engine/model/soma/CPlvSomaKind.h"
#include "engine/model/soma/IPlvSomaResource.h"
#include "engine/model/soma/PlvTaskInfo.h"

class IPlvSignGroup;
class IPlvSignItem;
class IPlvSignManager;

// Record of the resources and the task information.
inline constexpr uint32_t PLVSOMARESOURCE_RECORD = 79;
// At most this many resources are taken from a parameter set.
inline constexpr int64_t PLVSOMARESOURCE_MAX_RESOURCES = 256;

class CPlvSomaResource : public CPlvSomaKind<CPlvSignTextItem, IPlvSomaResource> {
public:
    static const PLVCTRLINFO* _ClassInfo();

    // No resources, no task information, item id 5, one layout result.
    CPlvSomaResource();
    ~CPlvSomaResource() override;

    // ---- The kind interface IPlvSomaResource ---
    uint32_t GetResourceCount() override { return static_cast<uint32_t>(m_resources.size()); }
    bool HasResource() override { return !m_resources.empty(); }
    _GUID GetNextResource(uint32_t* cursor) override;
    uint64_t GetStartDate() override { return m_task.m_startDate; }
    uint64_t GetDueDate() override { return m_task.m_dueDate; }
    uint8_t GetDurationUnit() override { return m_task.m_durationUnit; }
    int32_t GetDuration() override { return m_task.m_duration; }
    int32_t GetCompletionRate() override { return m_task.m_completionRate; }
    bool GetResourceText(wchar_t* buffer, int length) override;
    bool GetTaskInfoText(wchar_t* buffer, int length) override;

    // ---- The control ---------------------------------------------------------------------
    const PLVCTRLINFO* _GetCtrlInfo() const override { return _ClassInfo(); }
    // The task emptied, then the text item's initialisation.
    bool _InitCtrl(CPlvRootNerveCtx* ctx, IKwzParameterSet* set) override;
    bool _SetProperty(CKwzParameterSet& set) override;
    bool _GetProperty(CKwzParameterSet& set) override;
    // Record 79 after the item's records; a count larger than the record can hold is
    // bad data.
    void _Archive(CKwzDataBlock& block, bool header) override;
    // "m:resource" around "m:element", the task as attributes and time elements, one
    // "m:resourceUUID" per resource.
    void _XMLArchive(CKwzXMLBlock& block) override;
    void _Reset(CPlvRootNerveCtx* ctx) override;
    bool _RefSigns(CPlvNerve* nerve, int mode) override;
    bool _OnSignChanged(IPlvSignManager* manager, const _GUID& sign, uint32_t change) override;
    bool _OnSignRefresh(IPlvSignManager* manager, int kind) override;
    // The names of the resources the controller's sheet knows, in order; false, and the
    // list untouched, without a controller or resources.
    bool _GetDisplayTexts(std::vector<CKwzStringW>& names, IPlvMarkerCore* marker) override;

    // ---- The item's own --------------------------------------------------------------------
    const std::vector<_GUID>& _GetResources() const { return m_resources; }
    const tagPlvTaskInfo& _GetTaskInfo() const { return m_task; }
    // The task text, then the resource text on a line of its own.
    bool _UpdateText(IPlvSignManager* manager);
    // The resource group's name (unless the sheet hides group titles) and the names of
    // the resources the group holds; empty without resources or a resource group.
    std::wstring _ComposeResourceText(IPlvSignManager* manager) const;
    std::wstring _ComposeTaskInfoText() const;
    bool _HasResourceGUID(const _GUID& guid) const;

protected:
    bool _HasContent() const override { return !m_resources.empty() || m_task.IsValidate(); }
    uint32_t _GetHideFlag() const override;
    // A tree's topics show their task beside the branch: 900 units in, or from the
    // bound's far side for a left-growing tree.
    int64_t _GetSketchShift(int view) override;
    void _CopyContentTo(CPlvSignTextItem& copy) const override;
    bool _HasSignRefs() const override { return !m_resources.empty(); }
    // Copies the resources the target catalogue lacks into its resource group.
    void _CopySignsTo(IPlvSignManager* from, IPlvSheetMap* target, IPlvSignManagerHandler& handler) override;

private:
    void _CompleteLoad(IPlvSheetMap* sheet);
    void _TakeResources(CKwzParameterSet& set);
    void _TakeTaskInfo(CKwzParameterSet& set);
    // After a change: text rebuilt from the manager, layout invalid.
    void _RebuildShownText(IPlvSignManager* manager);

    std::vector<_GUID> m_resources;
    tagPlvTaskInfo m_task;
};
