// What the add-icon panel hands back: the new icon's name, the path of its picture and
// the identifier text of the group it joins.
#pragma once

#include <QString>

class RVIconSelectorPanelDelegate {
public:
    virtual ~RVIconSelectorPanelDelegate() = default;
    virtual void iconAdded(const QString& name, const QString& path, const QString& groupGuid) = 0;
};
