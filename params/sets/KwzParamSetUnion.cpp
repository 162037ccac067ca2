/*
 * Reduces one parameter set to the values it shares with another, working in place on the first.
 * KwzParamSetGetUnion walks the items and asks Agrees about them, and Agrees calls back into it
 * for nested sets, so inner sets are reduced while the outer walk still runs. Differing ids are
 * only collected during the walk and emptied afterwards.
 */
#include "params/sets/KwzParamSetUnion.h"

#include <new>
#include <vector>

#include "foundation/CKwzComPtr.h"
#include "params/sets/CKwzParameterSet.h"
#include "params/sets/IKwzParameterArray.h"
#include "params/sets/IKwzParameterSet.h"

namespace {

bool Agrees(uint32_t id, const tagKWZPARAM& mine, const tagKWZPARAM& theirs, KwzParamCompareFn compare)
{
    if (mine.type == KWZ_PARAM_SET || theirs.type == KWZ_PARAM_SET) {
        IKwzParameterSet* setMine = mine.GetSet();
        IKwzParameterSet* setTheirs = theirs.GetSet();
        // The order matters: the union first strips the nested set, then the count tells whether
        // anything is left. Two nested sets without items therefore do not agree.
        return setMine && setTheirs && KwzParamSetGetUnion(setMine, setTheirs, compare) && setMine->GetItemCount() > 0;
    }
    if (mine.type == KWZ_PARAM_ARRAY || theirs.type == KWZ_PARAM_ARRAY) {
        IKwzParameterArray* arrayMine = mine.GetArray();
        IKwzParameterArray* arrayTheirs = theirs.GetArray();
        if (!arrayMine || !arrayTheirs || arrayMine->GetCount() != arrayTheirs->GetCount())
            return false;
        for (int64_t i = 0; i < arrayMine->GetCount(); ++i) {
            // The comparison receives the index in place of an item id: element 2 is compared
            // under id 2.
            if (!Agrees(static_cast<uint32_t>(i), *arrayMine->GetItemParam(i), *arrayTheirs->GetItemParam(i), compare))
                return false;
        }
        return true;
    }
    return compare(id, &mine, &theirs);
}

}  // namespace

bool KwzParamSetGetUnion(IKwzParameterSet* mine, IKwzParameterSet* other, KwzParamCompareFn compare)
{
    if (!mine || !other || mine->GetSetID() != other->GetSetID())
        return false;
    // The other set may be nested in this one and lose its last reference here.
    const CKwzComPtr<IKwzParameterSet> hold(other, true);
    compare = compare ? compare : KwzParamIsEqual;
    std::vector<uint32_t> differing;
    try {
        CKwzParam view;
        for (KWZPOSITION position = mine->EnumItem(); position;) {
            const uint32_t id = mine->NextItem(position, view);
            const tagKWZPARAM* theirs = other->GetItemParam(id);
            if (theirs->type == KWZ_PARAM_EMPTY)
                continue;
            // Agreement is asked of a nested set too: it keeps what agreed of it.
            if (!Agrees(id, *mine->GetItemParam(id), *theirs, compare) && theirs->type != KWZ_PARAM_SET)
                differing.push_back(id);
        }
    } catch (const std::bad_alloc&) {
        return false;
    }
    // Writing after the loop keeps the enumeration off a set that changes under it. With mine {1:
    // 5, 2: 7, 3: 9} and other {1: 5, 2: 8}, an equality comparison puts only id 2 here.
    for (uint32_t id : differing) {
        CKwzParam empty;
        mine->SetItemValue(id, empty);
    }
    return true;
}

bool KwzParamSetIsChanged64(const CKwzParameterSet& set, uint32_t id, uint64_t number)
{
    return set.GetUInt64(id) != number;
}
