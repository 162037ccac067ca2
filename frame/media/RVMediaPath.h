// The one reading of a path from a media list: every backslash becomes "/", then
// "${Contents}" becomes the content folder of the resource bundle.
#pragma once

#include <QString>

class RVMediaPath {
public:
    static QString resolve(const QString& stored);
    static QString resolve(const QString& stored, const QString& contentFolder);
};
