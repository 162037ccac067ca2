// Scans that give every unit of a stretch of text one shape context: each run of one
// character shape, each group of neighbouring paragraphs of one paragraph shape, each run
// of one range-tag value of a kind. A set lives on the stack of the change it makes; the
// caller owns the context and sets the scan's range before the walk.
#pragma once

#include <cstdint>

#include "engine/select/scan/CPlvShapeRunScans.h"

class CPlvCharShapeCtx;
class CPlvParaShapeCtx;
class CPlvRangeTagShapeCtx;

class CPlvCharShapeSet : public CPlvCharShapeScan {
public:
    explicit CPlvCharShapeSet(const CPlvCharShapeCtx* context) : m_context(context) {}

protected:
    // The run's shape with the context's specified properties, given to the run.
    bool _OnCharShapeRun(CKwzPara* para, uint32_t start, uint32_t end, IKwzCharShape* shape) override;

private:
    const CPlvCharShapeCtx* m_context;
};

class CPlvParaShapeSet : public CPlvParaShapeScan {
public:
    explicit CPlvParaShapeSet(const CPlvParaShapeCtx* context) : m_context(context) {}

protected:
    bool _OnParaShapeGroup(CKwzPara* first, CKwzPara* last, uint32_t shapeID) override;

private:
    const CPlvParaShapeCtx* m_context;
};

class CPlvRangeTagShapeSet : public CPlvRangeTagShapeScan {
public:
    explicit CPlvRangeTagShapeSet(const CPlvRangeTagShapeCtx* context) : m_context(context) {}

    // Walks the runs of the context's kind.
    bool _DoScan(uint32_t enterMask);

protected:
    // The run's value becomes the context's when that is specified, under the
    // context's kind.
    bool _OnRangeTagRun(CKwzPara* para, uint32_t start, uint32_t end, const CPlvRangeTagShape& shape) override;

private:
    const CPlvRangeTagShapeCtx* m_context;
};
