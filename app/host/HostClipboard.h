// The engine's copy and paste through the application's clipboard. The engine writes its
// copy's text and picture, reads the clipboard's text and picture file when it pastes,
// and asks whether the clipboard holds something newer than its own copy.
//
// The clipboard has no change count of its own here: changes are counted from its
// change signal, and every copy this process writes carries a private mark, so a late
// signal of the application's own write never makes its copy look foreign.
#pragma once

#include <QString>
#include <cstdint>
#include <string>

class HostClipboard {
public:
    // The private format of the mark on the engine's copies.
    static constexpr const char* kMarkFormat = "application/x-ploravine-copy";

    // Starts counting the clipboard's changes; the engine's own count starts at 0.
    static void start();

    // The clipboard's text and the path of a PNG file of its picture, each null when
    // absent; the texts stay valid until the next call. Asked twice without a change,
    // the same file answers; a picture is written once, into "PasteboardImages" of the
    // private temporary folder, and replaces the file written before. A picture that is
    // not written whole answers no path.
    static bool getClipBoard(const wchar_t** text, const wchar_t** picturePath);
    // Puts the copy's text (unless only blanks) and picture (when its file reads) onto
    // the clipboard together; with neither the clipboard is cleared.
    static bool setClipBoard(const wchar_t* text, const wchar_t* picturePath);
    // 1 when the clipboard changed since the engine's last write or reset, the change is
    // not the engine's own copy, and it holds a text or a picture; else 0.
    static int32_t getClipBoardStatus();
    static void resetClipBoardStatus();

    // The temporary folder in which pasted pictures are written; empty without one.
    static void setTemporaryFolder(const QString& folder);

private:
    struct State;
    static State& Shared();
    static bool CarriesOwnMark();
    static QString WritePicture(State& state);
};
