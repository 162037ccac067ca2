/*
 * Prepares and performs symbol input in two independent steps: each looks up the marker itself and
 * relies on nothing the other left behind. Characters are filtered before typing, so the document
 * receives them through a single _InputText call.
 */
#include "commands/edit/text/AInputSymbol.h"

#include <string>

#include "engine/edit/IPlvCharShapeHandler.h"
#include "engine/edit/IPlvMarker.h"
#include "params/PlvHostIds.h"
#include "params/sets/CKwzParameterSet.h"

namespace {

// The text to type.
constexpr uint32_t kItemText = 0x7001;

}  // namespace

uint32_t AInputSymbol::OnGetSetID()
{
    return PLVSET_SYMBOL;
}

bool AInputSymbol::OnInitialize(CKwzParameterSet& set)
{
    IPlvMarker* marker = PlvAsMarker(_GetMarker());
    IPlvCharShapeHandler* handler = marker != nullptr ? marker->_GetCharShapeHandler() : nullptr;
    if (handler == nullptr)
        return false;
    // Having no properties to hand out is no failure: the set stays as it came.
    if (IKwzParameterSet* properties = handler->_GetProperties(false))
        set.Merge(CKwzParameterSet(properties, true));
    return true;
}

bool AInputSymbol::OnExecute(CKwzParameterSet& set)
{
    IPlvMarker* marker = PlvAsMarker(_GetMarker());
    const wchar_t* text = set.IsEmpty() ? nullptr : set.GetString(kItemText);
    // Nothing to type counts as done, and so does a missing marker.
    if (marker == nullptr || text == nullptr || *text == L'\0')
        return true;
    // A symbol is characters only: a control in it gives no paragraph end, tab or cell.
    std::wstring symbol;
    // For example, "a", a tab and "b" become "ab".
    for (const wchar_t* c = text; *c != L'\0'; ++c)
        if (static_cast<uint32_t>(*c) >= 32)
            symbol += *c;
    return marker->_InputText(false, symbol.c_str(), static_cast<int64_t>(symbol.size()));
}
