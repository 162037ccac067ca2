// The map's background, read before the topics: a solid colour and a picture, each
// written over the sheet's own background as the background command writes it. A
// background that cannot be read leaves the sheet's own, and the map is still read.
#pragma once

#include "filters/mindmanager/MindManagerImportState.h"

class IKWZXMLElement;

class MindManagerImportStyles {
public:
    explicit MindManagerImportStyles(MindManagerImportState& state);

    bool _ReadStyleGroup(IKWZXMLElement* map);

private:
    bool _ReadBackgroundFill(IKWZXMLElement* group);
    bool _ReadBackgroundImage(IKWZXMLElement* group);
    bool _ReadPicturePlacement(IKWZXMLElement* image, CKwzParameterSet& picture);

    MindManagerImportState& m_state;
};
