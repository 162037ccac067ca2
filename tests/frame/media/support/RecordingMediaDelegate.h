// A media tab's delegate that records the pictures handed to it and the removals asked
// for, and takes a picture or refuses it as told.
#pragma once

#include <QStringList>

#include "frame/media/RVMBaseViewControllerDelegate.h"

class RecordingMediaDelegate final : public RVMBaseViewControllerDelegate {
public:
    bool _pictureDidSelected(const QString& path) override
    {
        paths.append(path);
        return accept;
    }
    void _removePicture() override { ++removals; }

    QStringList paths;
    int removals = 0;
    bool accept = true;
};
