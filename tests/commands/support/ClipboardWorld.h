// A command world whose host plays the pasteboard (tests/engine/shell/support/Pasteboard.h):
// what the engine's clipboard puts there and takes from it stays with the world.
#pragma once

#include <string>
#include <vector>

#include "engine/model/neuron/CPlvNeuron.h"
#include "engine/shell/FrameApiImage.h"
#include "tests/commands/support/CommandWorld.h"
#include "tests/engine/shell/support/Pasteboard.h"

class ClipboardWorld : public CommandWorld {
public:
    explicit ClipboardWorld(const std::wstring& outline = L"Central\n\tA\n\t\tA1\n\tB\n\tC") : CommandWorld(outline)
    {
        Pasteboard::Current() = &board;
        const VeroRareZorezezar played = Pasteboard::Table();
        VeroRareZorezezar& installed = PlvHostTable::Get();
        installed.getClipBoard = played.getClipBoard;
        installed.setClipBoard = played.setClipBoard;
        installed.getClipBoardStatus = played.getClipBoardStatus;
        installed.resetClipBoardStatus = played.resetClipBoardStatus;
    }
    ~ClipboardWorld() { Pasteboard::Current() = nullptr; }
    ClipboardWorld(const ClipboardWorld&) = delete;
    ClipboardWorld& operator=(const ClipboardWorld&) = delete;

    // The branch below the topic, one line per topic, children indented by a tab.
    static std::wstring Outline(const CPlvNeuron* topic, const std::wstring& indent = L"")
    {
        std::wstring text;
        for (const CPlvNeuron* child : ChildTopics(topic))
            text += indent + Title(child) + L"\n" + Outline(child, indent + L"\t");
        return text;
    }
    static std::vector<const CPlvNeuron*> ChildTopics(const CPlvNeuron* topic)
    {
        std::vector<const CPlvNeuron*> children;
        auto* parent = const_cast<CPlvNeuron*>(topic);
        int32_t cursor = parent->HasChild() ? 1 : 0;
        while (CPlvNeuron* child = parent->GetNextChild(&cursor))
            children.push_back(child);
        return children;
    }

    Pasteboard board;
};
