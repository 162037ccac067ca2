// Text another application put on the pasteboard, pasted by one of the special pastes onto
// a topic of a small map. The first byte chooses the paste (as subtopics, as hyperlink,
// into the note, as callout); every later byte up to the first zero is one character of
// the text. Subtopics must be one per paragraph (a final empty paragraph makes none), each
// titled with its paragraph; the hyperlink is the first line, at most 100 characters; the
// note starts with the text's first paragraph; a callout holds it in its title. One undo
// gives the saved form back byte for byte; a paste that records no step leaves the saved
// form as it was.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "commands/core/CPlvAxonDataStore.h"
#include "commands/core/PlvAxonRun.h"
#include "commands/core/PlvSomaText.h"
#include "commands/core/PlvTopicItems.h"
#include "engine/edit/CPlvMarker.h"
#include "engine/model/neuron/CPlvNeuron.h"
#include "engine/shell/FrameApiImage.h"
#include "engine/text/ctrl/PlvCtrlKinds.h"
#include "fuzz/support/FuzzCheck.h"
#include "params/PlvHostIds.h"
#include "params/axon/PlvAxonIDs.h"
#include "tests/commands/support/CommandWorld.h"
#include "tests/engine/shell/support/Pasteboard.h"

namespace {

constexpr uint32_t kPastes[] = {PLVAXON_PASTE_MULTILINE_SUBTOPICS, PLVAXON_PASTE_HYPERLINK, PLVAXON_PASTE_NOTE,
                                PLVAXON_PASTE_CALLOUT};

// The paragraphs of the text, cut at CR, LF and CR LF, less the controls other than tabs
// that the clipboard's import drops.
std::vector<std::wstring> Paragraphs(const std::wstring& text)
{
    std::vector<std::wstring> paras(1);
    for (size_t i = 0; i < text.size(); ++i) {
        const wchar_t c = text[i];
        if (c == L'\r' || c == L'\n') {
            if (c == L'\r' && i + 1 < text.size() && text[i + 1] == L'\n')
                ++i;
            paras.emplace_back();
            continue;
        }
        if (c >= 32 || c == L'\t')
            paras.back() += c;
    }
    if (paras.size() > 1 && paras.back().empty())
        paras.pop_back();
    return paras;
}

// The link a first paragraph gives: tabs and spaces before the first character dropped,
// each later one a space, and at most 100 other characters.
std::wstring LinkOf(const std::wstring& para)
{
    std::wstring link;
    int kept = 0;
    for (size_t i = 0; i < para.size() && kept < PLVSOMATEXT_TEXTBOX_MAX; ++i) {
        if (para[i] != L'\t' && para[i] != L' ')
            ++kept;
        if (kept > 0)
            link += para[i] == L'\t' ? L' ' : para[i];
    }
    return link;
}

std::wstring ItemText(CommandWorld& world, CPlvNeuron* topic, uint32_t ctrlID)
{
    CPlvCtrl* item = PlvGetTopicSoma(topic, ctrlID);
    const wchar_t* text = item != nullptr ? PlvGetSomaText(*PlvGetAxonDataStore(), item, world.marker) : nullptr;
    return text != nullptr ? text : L"";
}

bool Paste(CommandWorld& world, uint32_t id)
{
    if (id == PLVAXON_PASTE_MULTILINE_SUBTOPICS || id == PLVAXON_PASTE_CALLOUT)
        return world.Run(id) == 1;
    CKwzParameterSet set(KwzCreateParameterSet(id == PLVAXON_PASTE_HYPERLINK ? PLVSET_HYPERLINK : PLVSET_TOPIC), false);
    return PlvAxonExecuteWithSet(id, world.marker, set.GetInterface());
}

// What the paste left on the target, checked against the text.
void CheckPasted(CommandWorld& world, uint32_t id, CPlvNeuron* target, const std::vector<std::wstring>& paras)
{
    const std::vector<std::wstring> children = CommandWorld::Children(target);
    if (id == PLVAXON_PASTE_MULTILINE_SUBTOPICS)
        FuzzCheck(children == paras);
    if (id == PLVAXON_PASTE_CALLOUT)
        FuzzCheck(children.size() == 1 && children[0].rfind(paras[0], 0) == 0);
    if (id == PLVAXON_PASTE_HYPERLINK)
        FuzzCheck(ItemText(world, target, PLVCTRLID_HYPERLINK) == LinkOf(paras[0]));
    if (id == PLVAXON_PASTE_NOTE)
        FuzzCheck(ItemText(world, target, PLVCTRLID_NOTE).rfind(paras[0], 0) == 0);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 2 || data[1] == 0)
        return 0;
    const uint32_t id = kPastes[data[0] % std::size(kPastes)];
    std::wstring text;
    for (size_t i = 1; i < size && data[i] != 0; ++i)
        text += static_cast<wchar_t>(data[i]);
    CommandWorld world;
    FuzzCheck(world.range != nullptr);
    // Outlives the world, whose shutdown may still reach the host's pasteboard.
    static Pasteboard board;
    board.PlayOnHost();
    board.Offer(text.c_str(), nullptr);
    CPlvNeuron* target = world.Topic(L"B");
    world.Caret(target);
    const PlvSavedForm before = world.Saved();
    const int32_t steps = world.UndoCount();
    const bool pasted = Paste(world, id);
    if (world.UndoCount() == steps) {
        FuzzCheck(world.Saved() == before);
        return 0;
    }
    FuzzCheck(pasted);
    CheckPasted(world, id, target, Paragraphs(text));
    FuzzCheck(world.UndoCount() == steps + 1);
    FuzzCheck(world.UndoOne());
    FuzzCheck(world.Saved() == before);
    return 0;
}
