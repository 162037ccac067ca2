// Effectors change a prepared brush before it paints: the default one changes nothing,
// the editing one fades line, fill and picture and drops the shadow, so previews of
// dragged items look faded.
#pragma once

#include <cstdint>

namespace Present::Drawing {

class Geometry;
class PaintBox;
class PaintBrush;

class PaintEffector {
public:
    enum Kind : uint8_t { kDefault = 0, kEditing = 2, kBase = 3 };

    PaintEffector(const PaintEffector&) = delete;
    PaintEffector& operator=(const PaintEffector&) = delete;
    virtual ~PaintEffector() = default;

    uint8_t GetKind() const { return m_kind; }
    // 0 when the brush is ready.
    virtual int Effect(PaintBrush& brush) const;

    // Prepares the brush from its shape with the paint box, places it in the geometry's
    // path bounds and guideline frame, and lets the effector change it; true when the
    // effector answered 0.
    static bool _Effect(const PaintEffector& effector, const PaintBox* box, const Geometry& geometry,
                        PaintBrush& brush);

protected:
    explicit PaintEffector(uint8_t kind = kBase) : m_kind(kind) {}

private:
    uint8_t m_kind;
};

class PaintDefaultEffector final : public PaintEffector {
public:
    PaintDefaultEffector() : PaintEffector(kDefault) {}
    int Effect(PaintBrush& brush) const override;
};

class PaintEditingEffector final : public PaintEffector {
public:
    PaintEditingEffector() : PaintEffector(kEditing) {}
    int Effect(PaintBrush& brush) const override;
};

// Kinds 1 and 2 the editing effector, any other the default one; both made on first use.
const PaintEffector& _GetPaintEffector(uint8_t kind);

}  // namespace Present::Drawing
