// The process's pointer motions: one object holds them all, so that they are made in one
// fixed order before the program starts (the default motion first) and destroyed in the
// reverse order at exit, whatever order other files are initialised in. Each accessor
// binds its motion with its handler on first use and again after the bindings were
// released (PlvReleasePresentMotions).

#include "engine/view/motion/CPlvDefaultMotion.h"
#include "engine/view/motion/CPlvFloatingTopicMotion.h"
#include "engine/view/motion/CPlvFormatPainterMotion.h"
#include "engine/view/motion/CPlvMotion.h"
#include "engine/view/motion/CPlvRelationshipMotion.h"
#include "engine/view/motion/CPlvSomaDraggerMotion.h"
#include "engine/view/motion/CPlvSomaPictureResizerMotion.h"
#include "engine/view/motion/CPlvSomaRelationshipRetouchMotion.h"
#include "engine/view/motion/CPlvTopicDraggerMotion.h"
#include "engine/view/motion/CPlvTopicMotion.h"
#include "engine/view/motion/CPlvTopicResizerMotion.h"

namespace {

struct PlvMotionSingletons {
    CPlvDefaultMotion defaultMotion;
    CPlvTopicMotion topic;
    CPlvTopicResizerMotion topicResizer;
    CPlvTopicDraggerMotion topicDragger;
    CPlvSomaDraggerMotion somaDragger;
    CPlvSomaPictureResizerMotion pictureResizer;
    CPlvRelationshipMotion relationship;
    CPlvSomaRelationshipRetouchMotion relationshipRetouch;
    CPlvFormatPainterMotion formatPainter;
    CPlvFloatingTopicMotion floatingTopic;
};

PlvMotionSingletons g_motions;

}  // namespace

CPlvDefaultMotion* PlvGetDefaultMotion()
{
    return PlvBoundMotion(g_motions.defaultMotion, PLVMOTION_HANDLER_GENERAL);
}

CPlvTopicMotion* PlvGetTopicMotion()
{
    return PlvBoundMotion(g_motions.topic, PLVMOTION_HANDLER_NONE);
}

CPlvTopicResizerMotion* PlvGetTopicResizerMotion()
{
    return PlvBoundMotion(g_motions.topicResizer, PLVMOTION_HANDLER_EDITOR);
}

CPlvTopicDraggerMotion* PlvGetTopicDraggerMotion()
{
    return PlvBoundMotion(g_motions.topicDragger, PLVMOTION_HANDLER_GENERAL);
}

CPlvSomaPictureResizerMotion* PlvGetSomaPictureResizerMotion()
{
    return PlvBoundMotion(g_motions.pictureResizer, PLVMOTION_HANDLER_EDITOR);
}

CPlvRelationshipMotion* PlvGetRelationshipMotion()
{
    return PlvBoundMotion(g_motions.relationship, PLVMOTION_HANDLER_GENERAL);
}

CPlvSomaRelationshipRetouchMotion* PlvGetSomaRelationshipRetouchMotion()
{
    return PlvBoundMotion(g_motions.relationshipRetouch, PLVMOTION_HANDLER_EDITOR);
}

CPlvFormatPainterMotion* PlvGetFormatPainterMotion()
{
    return PlvBoundMotion(g_motions.formatPainter, PLVMOTION_HANDLER_GENERAL);
}

CPlvFloatingTopicMotion* PlvGetFloatingTopicMotion()
{
    return PlvBoundMotion(g_motions.floatingTopic, PLVMOTION_HANDLER_GENERAL);
}

CPlvSomaDraggerMotion* PlvGetSomaDraggerMotion()
{
    return PlvBoundMotion(g_motions.somaDragger, PLVMOTION_HANDLER_GENERAL);
}
