// The colour value of the drawing library: a kind, a dirty flag and a cached ARGB
// value. Kinds other than plain ARGB (CMYK, HSL, system and scheme colours) keep
// components of their own and bring the ARGB cache up to date when it is read after a
// change.
#pragma once

#include <cstdint>

#include "drawing/type/ClassTypeEnum.h"
#include "drawing/type/ColorKind.h"

namespace Present::Type {

class Color {
public:
    // Opaque black.
    constexpr Color() = default;
    constexpr explicit Color(uint32_t argb)
        : m_alpha(static_cast<uint8_t>(argb >> 24)),
          m_red(static_cast<uint8_t>(argb >> 16)),
          m_green(static_cast<uint8_t>(argb >> 8)),
          m_blue(static_cast<uint8_t>(argb))
    {
    }
    Color(uint8_t red, uint8_t green, uint8_t blue);
    Color(uint8_t alpha, uint8_t red, uint8_t green, uint8_t blue);
    Color(const Color&) = default;
    virtual ~Color() = default;
    // Copies the kind, the dirty flag and the cached ARGB only: the target keeps its own
    // class and its kind's components.
    Color& operator=(const Color& other);

    // Recomputes the cached ARGB from the kind's components when they changed.
    virtual void UpdateArgb() {}
    // Derives the kind's components from the cached ARGB.
    virtual void UpdateComponents() { m_dirty = false; }

    // Stores the ARGB and lets the kind derive its components from it.
    void SetColor(uint8_t alpha, uint8_t red, uint8_t green, uint8_t blue);
    void SetColorFromArgb(uint32_t argb);
    void SetColorFromRGB(uint8_t red, uint8_t green, uint8_t blue);

    // The readers bring the cache up to date first.
    uint32_t GetColor();
    uint8_t GetRed();
    uint8_t GetGreen();
    uint8_t GetBlue();
    // The cached alpha, without an update.
    uint8_t GetAlpha() const { return m_alpha; }
    // Leaves the dirty flag and the kind's components alone.
    void SetAlpha(uint8_t alpha) { m_alpha = alpha; }

    ClassTypeEnum<uint8_t> GetKind() const { return m_kind; }
    bool IsDirty() const { return m_dirty; }
    bool IsTypeScheme() const { return m_kind == kScheme; }
    bool IsTypeArgb() const { return m_kind == kRGB; }

    static constexpr uint32_t MakeArgb(uint8_t alpha, uint8_t red, uint8_t green, uint8_t blue)
    {
        return static_cast<uint32_t>(alpha) << 24 | static_cast<uint32_t>(red) << 16 |
               static_cast<uint32_t>(green) << 8 | blue;
    }
    static constexpr uint8_t GetAlpha(uint32_t argb) { return static_cast<uint8_t>(argb >> 24); }
    static constexpr uint8_t GetRed(uint32_t argb) { return static_cast<uint8_t>(argb >> 16); }
    static constexpr uint8_t GetGreen(uint32_t argb) { return static_cast<uint8_t>(argb >> 8); }
    static constexpr uint8_t GetBlue(uint32_t argb) { return static_cast<uint8_t>(argb); }
    static void SetAlpha(uint32_t& argb, uint8_t alpha);

protected:
    constexpr explicit Color(ColorKind kind) : m_kind(kind) {}

    ClassTypeEnum<uint8_t> m_kind{kRGB};
    bool m_dirty = false;
    uint8_t m_alpha = 255;
    uint8_t m_red = 0;
    uint8_t m_green = 0;
    uint8_t m_blue = 0;
};

}  // namespace Present::Type
