// A walk over the topics of a map or over the paragraphs of a text list, one element per
// call. Over topics it goes in pre-order, topics that a collapsed ancestor hides
// included, from the container's topics on to those of the containers after it; over
// paragraphs it follows the list's ring once.
#pragma once

#include <cstdint>

class CKwzPara;
class CPlvList;
class CPlvNerve;
class CPlvNeuron;

class CPlvNerveScan2 {
public:
    // Topic mode: from first (null: the container's head topic) to last (null: to the
    // end of the last container).
    CPlvNerveScan2(CPlvNerve* nerve, CPlvNeuron* first = nullptr, CPlvNeuron* last = nullptr);
    // Paragraph mode: from first (null: the list's head paragraph) to last (null: the
    // paragraph before the head).
    CPlvNerveScan2(CPlvList* list, CKwzPara* first = nullptr, CKwzPara* last = nullptr);

    // The current topic, then the walk moves on; null at the end and in paragraph mode.
    CPlvNeuron* _EnumNeuron();
    // The current paragraph, then the walk moves on; null at the end and in topic mode.
    CKwzPara* _EnumPara();
    // Bit 0 of the scan mode.
    void _SetScanMode(bool on) { m_mode = on ? (m_mode | 1u) : (m_mode & ~1u); }
    uint32_t _GetScanMode() const { return m_mode; }
    // After a paragraph's numbering changed: invalidates the list's layout from the
    // paragraph, once per list as the walk goes, except that in the list invalidated
    // last a paragraph under a type-2 column definition invalidates again (its columns
    // are laid out apart).
    void _InvalidatePos(CKwzPara* para, uint32_t index, CPlvList* list, bool flag);

private:
    CPlvNerve* m_nerve = nullptr;
    CPlvNeuron* m_topic = nullptr;
    CPlvNeuron* m_lastTopic = nullptr;
    CPlvList* m_list = nullptr;
    CKwzPara* m_para = nullptr;
    CKwzPara* m_lastPara = nullptr;
    uint32_t m_mode = 0;
    CPlvList* m_lastInvalidated = nullptr;
};
