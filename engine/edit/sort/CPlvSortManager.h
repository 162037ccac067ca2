// The sort manager a controller owns: runs each sort on a child controller of its own,
// so that the user's selection and caret stay as they were.
#pragma once

#include <cstdint>

#include "engine/edit/sort/IPlvSortManager.h"

class CPlvMarker;

class CPlvSortManager : public IPlvSortManager {
public:
    explicit CPlvSortManager(CPlvMarker* marker) : m_marker(marker) {}
    virtual ~CPlvSortManager() = default;
    CPlvSortManager(const CPlvSortManager&) = delete;
    CPlvSortManager& operator=(const CPlvSortManager&) = delete;

    // The controller owns the manager: no interface of its own, no count.
    PRESULT QueryInterface(const _GUID& iid, void** object) override;
    uint64_t AddRef() override { return 1; }
    uint64_t Release() override { return 1; }

    // False without options or when no child controller can be made.
    bool SortTopics(IKwzParameterSet* options) override;
    // The selection is selected again from its begin to its end.
    uint32_t TestSortText(CPlvMarker* controller) override;

private:
    CPlvMarker* m_marker;
};
