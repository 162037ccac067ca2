// The maker of a sheet's view container: the view layer installs it, every sheet calls it
// once when it is made and owns what it answers.
#pragma once

#include <utility>

class CPlvSheet;
class IPlvViewContainer;

using PLVVIEWCONTAINERFACTORY = IPlvViewContainer* (*)(CPlvSheet* sheet);

// The installed maker; null before the view layer installs one.
inline PLVVIEWCONTAINERFACTORY& PlvViewContainerFactory()
{
    static PLVVIEWCONTAINERFACTORY factory = nullptr;
    return factory;
}

// Installs the maker (null removes it); answers the previous one.
inline PLVVIEWCONTAINERFACTORY PlvSetViewContainerFactory(PLVVIEWCONTAINERFACTORY factory)
{
    return std::exchange(PlvViewContainerFactory(), factory);
}

// A new view container bound to the sheet; null without a maker or when it fails.
inline IPlvViewContainer* PlvNewViewContainer(CPlvSheet* sheet)
{
    PLVVIEWCONTAINERFACTORY factory = PlvViewContainerFactory();
    return factory != nullptr ? factory(sheet) : nullptr;
}
