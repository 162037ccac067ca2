// The maker of a sheet's view container: the view layer installs it, every sheet calls it
// once when it is made and owns what it answers.
#pragma once

#include "foundation/KwzSlot.h"

class CPlvSheet;
class IPlvViewContainer;

using PLVVIEWCONTAINERFACTORY = IPlvViewContainer* (*)(CPlvSheet* sheet);

// The installed maker; null before the view layer installs one.
struct PlvViewContainerFactory : KwzSlot<PLVVIEWCONTAINERFACTORY, PlvViewContainerFactory> {};

// A new view container bound to the sheet; null without a maker or when it fails.
inline IPlvViewContainer* PlvNewViewContainer(CPlvSheet* sheet)
{
    PLVVIEWCONTAINERFACTORY factory = PlvViewContainerFactory::Get();
    return factory != nullptr ? factory(sheet) : nullptr;
}
