// The topic items that carry package parts: a picture and attached files. Each part
// is extracted into a temporary file that is gone again when the reader answers; a part
// the package lacks makes no item, and the topic's other content is still read.
#pragma once

#include <string>
#include <vector>

#include "filters/mindmanager/MindManagerImportState.h"

class CPlvNeuron;
class IKWZXMLElement;

class MindManagerImportFiles {
public:
    // An attached file: the name it is stored under and the package part holding it.
    struct AttachmentInfo {
        std::wstring name;
        std::wstring payload;
    };

    explicit MindManagerImportFiles(MindManagerImportState& state);

    bool _ReadOneImage(IKWZXMLElement* element, CPlvNeuron* topic);
    bool _ReadAttachmentGroup(IKWZXMLElement* element, CPlvNeuron* topic);

private:
    // The files in order up to the first that brings the parts' recorded sizes over the
    // limit, each under a plain file name.
    std::vector<AttachmentInfo> _ReadAttachments(IKWZXMLElement* element);
    // One attachment item of the files the package gives (none when it gives none); a
    // file it cannot give is left out and counted (PlvLeftOutFiles).
    bool _InsertAttachments(const std::vector<AttachmentInfo>& files, CPlvNeuron* topic);

    MindManagerImportState& m_state;
};
