// The motion bound without a gesture handler: the gesture hit-tests nothing for it, and
// it takes every pointer event as the base motion does.
#pragma once

#include "engine/view/motion/CPlvMotion.h"

class CPlvTopicMotion : public CPlvMotion {};

// The process's topic motion, bound to the drawing library; null without one.
CPlvTopicMotion* PlvGetTopicMotion();
