// The map's marker definitions, read before the topics: the names the document gave
// the built-in signs and groups, custom icons, label sets and task resources, each made
// a sign that the topics' items then name. A definition that cannot be read is passed
// over and the next one is still read.
#pragma once

#include <string>

#include "filters/mindmanager/MindManagerImportState.h"

class IKWZXMLElement;
class MindManagerImportItems;

class MindManagerImportMarkers {
public:
    MindManagerImportMarkers(MindManagerImportState& state, MindManagerImportItems& items);

    bool _ReadMarkersSetGroup(IKWZXMLElement* map);

private:
    void _ReadIconMarkersSets(IKWZXMLElement* group);
    void _ReadIconMarkers(IKWZXMLElement* group);
    void _ReadIconMarker(IKWZXMLElement* icon);
    // The progress markers, or the priority markers.
    void _ReadTaskMarkers(IKWZXMLElement* group, bool percentage);
    void _ReadTaskMarker(IKWZXMLElement* element, bool percentage);
    void _ReadTextLabelMarkersSets(IKWZXMLElement* group);
    void _ReadTextLabelMarkers(IKWZXMLElement* set, const _GUID& group);
    void _ReadTaskResourceMarkers(IKWZXMLElement* group);
    bool _RenameSignGroup(const _GUID& group, const std::wstring& name);
    // True also when the sheet has no such sign.
    bool _RenameSign(const _GUID& sign, const std::wstring& name);

    MindManagerImportState& m_state;
    MindManagerImportItems& m_items;
};
