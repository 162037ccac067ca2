// The sort manager a controller owns: runs the topic sort on a child controller of its
// own, so that the user's selection and caret stay as they were; the text sort reorders
// the controller's selected paragraphs and ends with them selected.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/edit/sort/CKeyObject.h"
#include "engine/edit/sort/IPlvSortManager.h"

class CPlvMarker;
class CKwzPara;
class CPlvList;
class CSortHandler;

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
    // One undo step: the sorted copies go after the last selected paragraph, then the
    // selected paragraphs go, and the copies are selected. False without a text
    // selection of at least two paragraphs, without keys, or when a paragraph cannot be
    // copied or deleted (nothing changed then beyond what the open step undoes).
    bool SortText(IKwzParameterSet* options) override;
    // The selection is selected again from its begin to its end.
    uint32_t TestSortText(CPlvMarker* controller) override;

    // One record per selected paragraph and key, key-major ((paragraph i, key j) at
    // i + count * j) and chained key after key, each holding what its key reads of the
    // paragraph's selected piece: the whole piece, or, for a key with a field number, that
    // field of the piece split at the delimiters; count is the number of paragraphs
    // walked. False, no records, for fewer than two paragraphs.
    bool _MakeParaKeys(const CSortHandler& handler, std::vector<CKeyObjectParaTPos>& records, uint32_t& count);

private:
    // Puts copies of the count paragraphs from first on, in the order of the indices,
    // after the last of them and deletes the originals, recorded; the copies are
    // selected.
    bool _ReplaceWithSorted(CPlvList* list, CKwzPara* first, const std::vector<uint32_t>& order);

    CPlvMarker* m_marker;
};
