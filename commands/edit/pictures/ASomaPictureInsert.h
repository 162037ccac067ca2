// A picture on the caret topic or on every selected topic (33067, 33068): the set holds
// the picture's drawing shape with its image, made binary data by the user interface.
// The picture takes its image's natural size, scaled down to fit the largest new
// picture; a topic that has a picture gets the new image and size in place. Hidden
// pictures are shown first.
#pragma once

#include <cstdint>

#include "commands/core/TPlvAxon.h"

class CPlvCtrl;
class CPlvMarker;
class CPlvNeuron;

class ASomaPictureInsert : public TPlvAxon<ASomaPictureInsert> {
protected:
    uint32_t OnGetSetID() override;
    // False without a shape set, an image or its size, without a caret topic, for other
    // selection kinds, and at the first topic that refuses the picture (the ones before
    // keep theirs). Writes the size and the shape's fill marks into the caller's set.
    bool OnExecute(CKwzParameterSet& set) override;

private:
    // The properties' size from the image.
    bool _FitPictureSize(const CKwzParameterSet& shape, CKwzParameterSet& properties);
    // Through the marker for the insertion; the shape goes through the command's own.
    bool _InsertPicture(CPlvMarker* marker, CPlvNeuron* topic, CKwzParameterSet& properties, CKwzParameterSet& shape);
    bool _ReplacePicture(CPlvCtrl* picture, CKwzParameterSet& properties, CKwzParameterSet& shape);
    bool _InsertOnCaret(CPlvMarker* marker, CKwzParameterSet& properties, CKwzParameterSet& shape);
};
