/*
 * Fills three slots from which other code fetches what the view layer makes: the maker of view
 * containers and two tables of motion entries. An entry pairs a getter for a motion with the
 * function that begins it or sets it up. Installing stores these functions without calling them,
 * so no container or motion is made here. The container maker has to be in place before a sheet is
 * made, because PlvNewViewContainer answers null while its slot is empty.
 */
#include "engine/view/PlvViewInstall.h"

#include <new>

#include "engine/view/PlvViewContainerFactory.h"
#include "engine/view/container/CPlvViewContainer.h"
#include "engine/view/motion/CPlvFloatingTopicMotion.h"
#include "engine/view/motion/CPlvFormatPainterMotion.h"
#include "engine/view/motion/CPlvMotion.h"
#include "engine/view/motion/CPlvRelationshipMotion.h"
#include "engine/view/motion/CPlvSomaDraggerMotion.h"
#include "engine/view/motion/CPlvSomaPictureResizerMotion.h"
#include "engine/view/motion/CPlvSomaRelationshipRetouchMotion.h"
#include "engine/view/motion/CPlvTopicResizerMotion.h"
#include "engine/view/motion/PlvHandOverMotions.h"
#include "engine/view/motion/PlvModeMotions.h"

namespace {

IPlvViewContainer* NewViewContainer(CPlvSheet* sheet)
{
    // A failed allocation gives null rather than an exception, and PlvNewViewContainer passes that
    // null on to the sheet.
    auto* container = new (std::nothrow) CPlvViewContainer();
    if (container != nullptr)
        container->_SetSheet(sheet);
    return container;
}

}  // namespace

void PlvViewInstall()
{
    PlvViewContainerFactory::Install(&NewViewContainer);
    PLVHANDOVERMOTIONS handOvers;
    // The lambda turns the motion's own pointer type into CPlvMotion*; a function pointer would
    // not convert by its return type alone.
    handOvers.topicResizer = {[]() -> CPlvMotion* { return PlvGetTopicResizerMotion(); }, &PlvBeginTopicResizer};
    handOvers.pictureResizer = {[]() -> CPlvMotion* { return PlvGetSomaPictureResizerMotion(); },
                                &PlvBeginPictureResizer};
    handOvers.somaDragger = {[]() -> CPlvMotion* { return PlvGetSomaDraggerMotion(); }, &PlvBeginSomaDrag};
    handOvers.relationshipRetouch = {[]() -> CPlvMotion* { return PlvGetSomaRelationshipRetouchMotion(); },
                                     &PlvBeginRelationshipRetouch};
    PlvHandOverMotions::Install(handOvers);
    PLVMODEMOTIONS modes;
    modes.formatPainter = {[]() -> CPlvMotion* { return PlvGetFormatPainterMotion(); }, &PlvSetUpFormatPainter};
    modes.relationship = {[]() -> CPlvMotion* { return PlvGetRelationshipMotion(); }, &PlvSetUpRelationship};
    modes.floatingTopic = {[]() -> CPlvMotion* { return PlvGetFloatingTopicMotion(); }, &PlvSetUpFloatingTopic};
    PlvModeMotions::Install(modes);
}
