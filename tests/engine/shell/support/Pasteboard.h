// The host's pasteboard as the engine's clipboard tests play it: what it offers, whether
// it changed since the engine's last reset, and what the engine did with it. The test
// makes one, points Current() at it and installs Table() as the host's entries.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "tests/engine/support/FakeHostTable.h"

struct Pasteboard {
    const wchar_t* text = nullptr;
    const wchar_t* picture = nullptr;
    int32_t status = 0;
    int reads = 0;
    int resets = 0;
    std::vector<std::pair<std::wstring, std::wstring>> written;

    static Pasteboard*& Current()
    {
        static Pasteboard* current = nullptr;
        return current;
    }
    static VeroRareZorezezar Table()
    {
        VeroRareZorezezar table = FakeHostTable::Complete();
        table.getClipBoard = [](const wchar_t** outText, const wchar_t** outPicture) {
            ++Current()->reads;
            *outText = Current()->text;
            *outPicture = Current()->picture;
            return true;
        };
        table.setClipBoard = [](const wchar_t* copiedText, const wchar_t* copiedPicture) {
            Current()->written.emplace_back(copiedText, copiedPicture);
            return true;
        };
        table.getClipBoardStatus = [] { return Current()->status; };
        table.resetClipBoardStatus = [] {
            ++Current()->resets;
            Current()->status = 0;
        };
        return table;
    }
    // Makes this the pasteboard the installed host table's clipboard entries play, its
    // other entries left as they are.
    void PlayOnHost()
    {
        Current() = this;
        const VeroRareZorezezar played = Table();
        VeroRareZorezezar& installed = PlvHostTable::Get();
        installed.getClipBoard = played.getClipBoard;
        installed.setClipBoard = played.setClipBoard;
        installed.getClipBoardStatus = played.getClipBoardStatus;
        installed.resetClipBoardStatus = played.resetClipBoardStatus;
    }
    // Another application puts this on the pasteboard.
    void Offer(const wchar_t* newText, const wchar_t* newPicture)
    {
        text = newText;
        picture = newPicture;
        status = 1;
    }
};
