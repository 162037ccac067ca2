#include "engine/view/PlvViewInstall.h"

#include <new>

#include "engine/view/PlvViewContainerFactory.h"
#include "engine/view/container/CPlvViewContainer.h"

namespace {

IPlvViewContainer* NewViewContainer(CPlvSheet* sheet)
{
    auto* container = new (std::nothrow) CPlvViewContainer();
    if (container != nullptr)
        container->_SetSheet(sheet);
    return container;
}

}  // namespace

void PlvViewInstall()
{
    PlvViewContainerFactory::Install(&NewViewContainer);
}
