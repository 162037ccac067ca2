// A receiver that takes over what the media browser does with a chosen picture and with
// the request to remove the picture: set on the browser, it gets both instead of the map.
#pragma once

#include <QString>

class RVMPanelDelegate {
public:
    virtual ~RVMPanelDelegate() = default;
    virtual void pictureDidSelected(const QString& path) = 0;
    virtual void removePicture() = 0;
};
