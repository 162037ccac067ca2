// The lists the shared browser's tabs write in the user's application folder on their
// first start go again when a test ends, so that the next test starts from the shipped
// lists.
#pragma once

#include <QFile>

#include "frame/media/RVMBackgroundViewController.h"
#include "frame/media/RVMClipArtViewController.h"

inline void RemoveBrowserLists()
{
    QFile::remove(RVMBackgroundViewController::backgroundFilePath());
    QFile::remove(RVMClipArtViewController::clipArtFilePath());
}
