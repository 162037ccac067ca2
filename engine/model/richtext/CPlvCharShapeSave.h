// What an undo step keeps of a paragraph's character shapes before a formatting command
// changes them: the runs (or the one shape) with a reference on every shape, so that an
// undo can always put the old shapes back.
#pragma once

#include <cstdint>
#include <memory>

#include "engine/text/para/CKwzCharShapeBuf.h"
#include "foundation/CKwzShapeTbl.h"

class CKwzPara;
class IKwzCharShape;

class CPlvCharShapeSave {
public:
    CPlvCharShapeSave() = default;
    CPlvCharShapeSave(CPlvCharShapeSave&& other) noexcept;
    CPlvCharShapeSave& operator=(CPlvCharShapeSave&& other) noexcept;
    CPlvCharShapeSave(const CPlvCharShapeSave&) = delete;
    CPlvCharShapeSave& operator=(const CPlvCharShapeSave&) = delete;
    // Gives back the references the record holds.
    ~CPlvCharShapeSave();

    // Keeps the paragraph's runs; false (last error 2, the record empty) when memory
    // runs out.
    bool _Save(CKwzPara* para);
    // Puts the kept runs back over the whole paragraph; false, the paragraph unchanged,
    // when its run buffer cannot grow.
    bool _Restore(CKwzPara* para) const;

    uint32_t _GetRunCount() const { return m_runCount; }
    uint16_t _GetCharCount() const { return m_charCount; }
    // Whether the paragraph still holds as many characters as when it was kept, counted
    // in 16 bits as kept.
    bool _Check(const CKwzPara* para) const;
    // Whether the paragraph holds the kept runs as they were kept: a restore would
    // change nothing of it.
    bool _Matches(CKwzPara* para) const;

private:
    void _Release();

    // Counted in 32 bits: every kept run holds a reference that must be given back.
    uint32_t m_runCount = 0;
    uint16_t m_charCount = 0;
    uint32_t m_shapeID = 0;
    std::unique_ptr<CKwzCharShapeBuf[]> m_runs;
    IKwzShapeTbl<IKwzCharShape>* m_table = nullptr;
};
