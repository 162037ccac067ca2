// The motions the default motion hands the pointer over to when a press or a move starts
// their work: the topic resizer, the picture resizer, the relationship retouch motion and
// the item dragger. Each motion's own code fills in its entry: the accessor answers the
// bound motion, and the begin operation binds it to the view, prepares it for the object
// at the pixel point and answers whether it takes over.
#pragma once

#include <cstdint>

#include "foundation/CKwzRect.h"
#include "foundation/KwzSlot.h"

class CPlvCtrl;
class CPlvMotion;
class CPlvView;

struct PLVHANDOVERMOTION {
    CPlvMotion* (*motion)() = nullptr;
    bool (*begin)(CPlvView* view, const tagPOINT& point, CPlvCtrl* object) = nullptr;
};

struct PLVHANDOVERMOTIONS {
    // Begins for a topic.
    PLVHANDOVERMOTION topicResizer;
    // Begins for a picture.
    PLVHANDOVERMOTION pictureResizer;
    // Begins for a relationship.
    PLVHANDOVERMOTION relationshipRetouch;
    // Begins for a picture or an icon marker; also captures the pointer.
    PLVHANDOVERMOTION somaDragger;
};

// The installed motions; every entry null until their code installs them.
struct PlvHandOverMotions : KwzSlot<PLVHANDOVERMOTIONS, PlvHandOverMotions> {};

// Asks the entry's motion to begin for the object at the pixel point and makes it the
// gesture's current motion (not the default one) when it takes over.
bool PlvHandOverMotion(const PLVHANDOVERMOTION& entry, CPlvView* view, const tagPOINT& point, CPlvCtrl* object);
