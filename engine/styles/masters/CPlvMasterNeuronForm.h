// The form part of a topic master: the size, margins, spacings, outline and branch-line
// kinds, picture placement and text wrapping that a new or re-styled topic takes.
#pragma once

#include <cstdint>

class CKwzDataBlock;
class CKwzParameterSet;
class CKwzXMLBlock;
class CPlvNeuron;

// Text wrap width given to a form whose stored width is 0 (3.8 inch).
inline constexpr int32_t PLVMASTER_WRAP_WIDTH = 27360;

// The fields, lengths in 1/7200 inch. Growth direction: family in the high byte, side
// in the low byte, 0 automatic. Margins: left, right, top, bottom.
struct PLVMASTERNEURONFORM {
    uint32_t growthDir = 0;
    int32_t width = 0;
    int32_t height = 0;
    int32_t margins[4] = {};
    int32_t spacingParent = 0;
    int32_t spacingSiblings = 0;
    uint8_t pictureWrap = 0;
    uint8_t pictureHorzAlign = 0;
    uint8_t pictureVertAlign = 0;
    uint8_t fiberAnchor = 0;
    uint32_t neuronCatalog = 0;
    uint32_t fiberCatalog = 0;
    bool autoTextWrap = false;
    int32_t textWrapWidth = 0;
};

class CPlvMasterNeuronForm {
public:
    CPlvMasterNeuronForm() { _Init(); }

    // The defaults: a 2000 x 1000 rectangle with a straight branch line, margins 500,
    // 500, 200, 200, spacings of 2 mm to the parent and 1.4 mm to siblings, the picture
    // left of the text and centred, no automatic wrap at 3.8 inch.
    bool _Init();
    void _Copy(const CPlvMasterNeuronForm& other) { m_form = other.m_form; }

    // Setters store without checking.
    uint32_t _GetGrowthDir() const { return m_form.growthDir; }
    void _SetGrowthDir(uint32_t value) { m_form.growthDir = value; }
    int32_t _GetWidth() const { return m_form.width; }
    void _SetWidth(int32_t value) { m_form.width = value; }
    int32_t _GetHeight() const { return m_form.height; }
    void _SetHeight(int32_t value) { m_form.height = value; }
    // Index 0 left, 1 right, 2 top, 3 bottom; 0 for any other index, which setting
    // ignores.
    int32_t _GetInsideMargin(uint32_t index) const { return index < 4 ? m_form.margins[index] : 0; }
    void _SetInsideMargins(uint32_t index, int32_t value)
    {
        if (index < 4)
            m_form.margins[index] = value;
    }
    int32_t _GetSpacingParent() const { return m_form.spacingParent; }
    void _SetSpacingParent(int32_t value) { m_form.spacingParent = value; }
    int32_t _GetSpacingSiblings() const { return m_form.spacingSiblings; }
    void _SetSpacingSiblings(int32_t value) { m_form.spacingSiblings = value; }
    uint8_t _GetPictureWrap() const { return m_form.pictureWrap; }
    void _SetPictureWrap(uint8_t value) { m_form.pictureWrap = value; }
    uint8_t _GetPictureHorzAlign() const { return m_form.pictureHorzAlign; }
    void _SetPictureHorzAlign(uint8_t value) { m_form.pictureHorzAlign = value; }
    uint8_t _GetPictureVertAlign() const { return m_form.pictureVertAlign; }
    void _SetPictureVertAlign(uint8_t value) { m_form.pictureVertAlign = value; }
    uint8_t _GetFiberAnchor() const { return m_form.fiberAnchor; }
    void _SetFiberAnchor(uint8_t value) { m_form.fiberAnchor = value; }
    uint32_t _GetNeuronCatalog() const { return m_form.neuronCatalog; }
    void _SetNeuronCatalog(uint32_t value) { m_form.neuronCatalog = value; }
    uint32_t _GetFiberCatalog() const { return m_form.fiberCatalog; }
    void _SetFiberCatalog(uint32_t value) { m_form.fiberCatalog = value; }
    bool _GetAutoTextWrap() const { return m_form.autoTextWrap; }
    void _SetAutoTextWrap(bool value) { m_form.autoTextWrap = value; }
    int32_t _GetTextWrapWidth() const { return m_form.textWrapWidth; }
    void _SetTextWrapWidth(int32_t value) { m_form.textWrapWidth = value; }

    // ---- Topics ---------------------------------------------------------------------------
    // Every field from the topic, its current size as width and height; growth
    // direction 0 when automatic.
    bool _FillInfo(const CPlvNeuron* topic, bool automatic);
    // Margins, spacings, picture placement, branch anchor, outline and automatic wrap
    // differ from the topic's (growth, size, branch kind and wrap width do not count).
    bool _IsOverridden(const CPlvNeuron* topic) const;
    // A topic sized by the user whose size differs.
    bool _IsOverriddenSize(const CPlvNeuron* topic) const;

    // Every field into the set (margins as 16-bit items); from a set, each present item
    // replaces its field. Both answer true unless the set is empty.
    bool _GetParameterSet(CKwzParameterSet& set);
    bool _SetParameterSet(CKwzParameterSet& set);

    // Record 60, one level below the caller's. A stored wrap width of 0 reads as the
    // default width.
    bool _Serialize(CKwzDataBlock& block);
    // "m:topicForm" appended to (or found below) the block's parent element. Names
    // outside a field's table, and missing attributes, keep the field; lengths are
    // clamped to what a topic can take.
    void _SerializePLVX(CKwzXMLBlock& block);

private:
    PLVMASTERNEURONFORM m_form;
};
