// What a media tab reports to the browser: a picture chosen for the map, and the request
// to remove the picture from the selected topic.
#pragma once

#include <QString>

class RVMBaseViewControllerDelegate {
public:
    virtual ~RVMBaseViewControllerDelegate() = default;
    virtual bool _pictureDidSelected(const QString& path) = 0;
    virtual void _removePicture() = 0;
};
