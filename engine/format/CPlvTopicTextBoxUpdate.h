// Whether a topic's title or note must be resized after a line of its text was re-broken
// in place. The title's box, or the title box holding a shown note, takes its size from
// the text, so a text whose width or height changed marks the box for measuring and the
// topic for layout; where the map is not laid out to rely on (invalid, no views), the
// text is simply laid out again from the start.
#pragma once

#include <cstdint>

#include "engine/format/CPlvFormatter.h"

class CPlvList;
class CPlvNeuron;
class CPlvSoma;
class IPlvSheetMap;

class CPlvTopicTextBoxUpdate : public CPlvFormatter {
public:
    // Binds the item (a topic's text box or note), its topic and, when the formatter has
    // none, the topic's branch container.
    explicit CPlvTopicTextBoxUpdate(CPlvSoma* item);

    // Decides whether to defer (the update defers until this says otherwise): laying the
    // text out again instead of measuring the item, where the map is invalid, the sheet
    // shows no view, the topic waits for layout or the item's text for pagination.
    // Always true.
    bool _CheckDefer();
    // Deferred (or not allowed): the list is laid out again from its first page; true.
    // Otherwise, when the text's extent changed: the box is marked for measuring, the
    // topic for layout and the list's page invalid; true. False when nothing changes
    // size.
    bool _Resize(CPlvList* list, CPlvPara* para, bool allowed);

    bool _IsDeferred() const { return (m_boxFlags & kDefer) != 0; }

private:
    static constexpr uint8_t kDefer = 0x2;

    IPlvSheetMap* m_sheet = nullptr;
    CPlvNeuron* m_topic = nullptr;
    CPlvSoma* m_item = nullptr;
    uint8_t m_boxFlags = kDefer;
};
