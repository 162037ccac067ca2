// The items a topic carries besides its text and notes: icons, text labels, a task with
// its resources, bookmarks and comments, and the signs they name. Signs are made once per
// import and shared by every topic that needs them; an item that names no sign is not
// made.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "filters/mindmanager/MindManagerImportState.h"

class CPlvCtrl;
class CPlvNeuron;
class IKWZXMLElement;
class MindManagerImportLinks;

class MindManagerImportItems {
public:
    // One comment of a topic, its date as the user's locale shows it.
    struct CommentInfo {
        std::wstring text;
        std::wstring date;
        std::wstring author;
    };
    // The task attributes of a topic as written; duration hours of 0 are dropped.
    struct TaskInfo {
        bool hasTask = false;
        std::wstring percentage;
        std::wstring priority;
        std::wstring durationUnit;
        std::wstring durationHours;
        std::wstring startDate;
        std::wstring deadline;
    };

    MindManagerImportItems(MindManagerImportState& state, MindManagerImportLinks& links);

    // The topic's items; each answers whether its own item was made.
    bool _ReadIconsGroup(IKWZXMLElement* element, CPlvNeuron* topic);
    bool _RegisterCustomIcon(const std::wstring& signature, const std::wstring& name, const wchar_t* uri);
    bool _ReadTextLabels(IKWZXMLElement* element, CPlvNeuron* topic);
    bool _ReadTaskResources(IKWZXMLElement* element, CPlvNeuron* topic);
    bool _ReadTaskInfo(IKWZXMLElement* element, CPlvNeuron* topic);
    void _EnsureBuiltInSign(const _GUID& sign, const _GUID& group);
    bool _ReadTopicBookmark(IKWZXMLElement* element, CPlvNeuron* topic);
    bool _ReadBookmark(IKWZXMLElement* element, CPlvNeuron* topic);
    bool _ReadComments(IKWZXMLElement* element, CPlvNeuron* topic);
    static _GUID BuiltInGroup(uint32_t first);
    // Signs and groups, made through the sheet's sign handler; each answers false when
    // nothing could be tried (no group), true with out unchanged when the sign was refused.
    bool _NewTextMarkerGroup(_GUID& out, const std::wstring& name);
    bool _NewSignInGroup(const _GUID& group, _GUID& out, const std::wstring& text);

private:
    // The icon names in order; false when the last custom icon met could not be made.
    bool _ReadIcons(IKWZXMLElement* element, std::vector<std::wstring>& names);
    // The import's one sign of icons nothing else names; null when it cannot be made.
    _GUID _UnknownIconSign();
    bool _InsertIconMarker(const _GUID& sign);
    // The sign of the label, made in the import's label group at the first need.
    _GUID _LabelSign(const std::wstring& name);
    static TaskInfo _ReadTaskAttributes(IKWZXMLElement* element);
    bool _WriteTask(const TaskInfo& info, CPlvNeuron* topic);
    // An icon marker of the progress or priority sign the text maps to; an unmapped
    // text makes nothing and answers true.
    bool _InsertTaskSign(const std::wstring& text, uint32_t group);
    static std::vector<CommentInfo> _ReadCommentList(IKWZXMLElement* element);
    static std::wstring _CommentsToXML(const std::vector<CommentInfo>& comments);
    CPlvCtrl* _GetTopicItem(CPlvNeuron* topic, uint32_t ctrlID);
    // Signs and groups as above.
    bool _NewIconMarkerGroup(_GUID& out, const std::wstring& name);
    bool _NewUnknownIconSign(_GUID& out, const std::wstring& name, const wchar_t* path);
    // A picture sign of the package part the address names, in the import's icon group.
    bool _NewCustomIconSign(_GUID& out, const std::wstring& name, const wchar_t* uri);
    bool _NewPictureSign(_GUID& out, const std::wstring& name, const wchar_t* path);
    bool _HasSign(const _GUID& sign);

    MindManagerImportState& m_state;
    MindManagerImportLinks& m_links;
};
