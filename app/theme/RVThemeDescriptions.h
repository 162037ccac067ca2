// Reading a folder of theme descriptions: small XML files the engine reads for us, each
// naming a template document, a preview picture and a display name. Paths are engine
// paths, which may hold path variables and backslashes.
#pragma once

#include <QString>
#include <optional>
#include <vector>

#include "app/theme/RVThemeItem.h"

class RVThemeDescriptions {
public:
    // The themes of the folder (of its parent folder when the path names an XML file),
    // by file name. A description that does not read, lacks a text, names a missing
    // template or a preview that is not a picture is left out. On a high-resolution
    // screen the preview's "@2x" file is taken when it exists. Empty when the folder
    // cannot be expanded or listed.
    static std::vector<RVThemeItem> load(const QString& enginePath, bool highResolution);

    // The engine's expansion of the path; none when it refused it.
    static std::optional<QString> expandedPath(const QString& enginePath);
    // The theme one description file names; none when it is left out.
    static std::optional<RVThemeItem> read(const QString& file, bool highResolution);
    // Whether the file's name marks a kind of picture the image reader decodes.
    static bool isPicture(const QString& file);
    // The "@2x" file beside the preview when it exists, else the preview.
    static QString previewFor(const QString& preview, bool highResolution);
};
