// The one reading of a path from a media list: every backslash becomes "/", then
// "${Contents}" becomes the content folder of the resource bundle; and where the user's
// media lists live: the user's application folder.
#pragma once

#include <QString>

class RVMediaPath {
public:
    static QString resolve(const QString& stored);
    static QString resolve(const QString& stored, const QString& contentFolder);
    // The file of the name in the user's application folder; none without one, so that a
    // list then lives in memory only rather than in whatever folder the process started
    // from.
    static QString applicationFile(const QString& name);
};
