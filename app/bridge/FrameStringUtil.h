// Small text helpers of the windows: a path relative to a document, the e-mail address
// test of hyperlinks, the face name the engine is given for a font family, and a map's
// texts as a window shows them.
#pragma once

#include <QString>
#include <optional>

class FrameStringUtil {
public:
    // The target's path from the folder of the file at from: "./c/pic.png" below it,
    // "../x/pic.png" beside it, the target unchanged when the two share no leading
    // component; none when the two are the same path.
    static std::optional<QString> relativePathFrom(const QString& from, const QString& target);
    // Every part between ";" is a whole address (name@domain.tld, a top-level part of 2
    // to 6 letters) or a bare name without "@"; an empty part fails.
    static bool validateEmail(const QString& text);
    // The name under which the engine's text layer finds the family's faces, without the
    // foundry a family's name may carry ("C059 [UKWN]"); none for a family without faces.
    // Answers are kept for the life of the process.
    static std::optional<QString> baseFontNameForFamilyName(const QString& family);
    // A title, an address or a name from a map as a window shows it on one line: without
    // the control characters (below 32) a foreign file may have left in it, which the map
    // keeps as they are.
    static QString shownText(const QString& text);
    // The same for a text of several lines, whose line feeds still end its lines.
    static QString shownLines(const QString& text);
};
