// Giving the icon marker at the caret another sign (33127). A marker of the caret topic
// that already shows the sign stays and the one at the caret goes; a marker showing
// another sign of the new sign's group takes the sign and the one at the caret goes.
#pragma once

#include "commands/core/TPlvAxon.h"

class AIconMarkerReplaceWith : public TPlvAxon<AIconMarkerReplaceWith> {
protected:
    // False, nothing changed, with more than one selected object, without a sign, and
    // unless the caret is on an icon marker.
    bool OnExecute(CKwzParameterSet& set) override;
};
