// The test world's application folder is the source tree: the lists the shared browser's
// tabs write there on their first start go again when a test ends.
#pragma once

#include <QFile>

#include "frame/media/RVMBackgroundViewController.h"
#include "frame/media/RVMClipArtViewController.h"

inline void RemoveBrowserLists()
{
    QFile::remove(RVMBackgroundViewController::backgroundFilePath());
    QFile::remove(RVMClipArtViewController::clipArtFilePath());
}
