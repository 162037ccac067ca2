// The picture of a shape or of a texture: which picture of the book's binary data, and
// how it is recoloured and faded.
#pragma once

#include <cstdint>
#include <memory>

#include "drawing/type/Color.h"
#include "drawing/type/DrawingEnums.h"

namespace Present::Drawing {

using Present::Type::Color;

// The alpha byte of a transparency fraction: truncate((1 - t) * 255), low byte kept, 0
// for NaN.
uint8_t _TransparencyToAlpha(float transparency);

class Picture {
public:
    Picture() = default;
    Picture(const Picture&) = delete;
    Picture& operator=(const Picture&) = delete;

    int32_t GetIndex() const { return m_index; }
    void SetIndex(int32_t index) { m_index = index; }
    // 0 when there is no picture.
    uint32_t GetBinDataID() const { return m_binDataID; }
    void SetBinDataID(uint32_t id) { m_binDataID = id; }
    RecolorType GetRecolor() const { return m_recolor; }
    void SetRecolor(RecolorType recolor) { m_recolor = recolor; }
    // The target colour of Colorify.
    Color* GetColorify() const { return m_colorify.get(); }
    void SetColorify(std::unique_ptr<Color> color) { m_colorify = std::move(color); }
    float GetBrightness() const { return m_brightness; }
    void SetBrightness(float brightness) { m_brightness = brightness; }
    float GetContrast() const { return m_contrast; }
    void SetContrast(float contrast) { m_contrast = contrast; }
    float GetTransparency() const { return m_transparency; }
    void SetTransparency(float transparency) { m_transparency = transparency; }
    uint8_t GetAlpha() const { return _TransparencyToAlpha(m_transparency); }

    bool IsRecolorNone() const { return m_recolor == RecolorType::None; }
    bool IsRecolorGrayscale() const { return m_recolor == RecolorType::Grayscale; }
    bool IsRecolorSepia() const { return m_recolor == RecolorType::Sepia; }
    bool IsRecolorWashout() const { return m_recolor == RecolorType::Washout; }
    bool IsRecolorBlackWhite() const { return m_recolor == RecolorType::BlackWhite; }
    bool IsRecolorColorify() const { return m_recolor == RecolorType::Colorify; }
    // A recolour, or a transparency, brightness or contrast other than 0.
    bool HasEffects() const;

private:
    int32_t m_index = 0;
    uint32_t m_binDataID = 0;
    RecolorType m_recolor{RecolorType::None};
    std::unique_ptr<Color> m_colorify;
    float m_brightness = 0;
    float m_contrast = 0;
    float m_transparency = 0;
};

}  // namespace Present::Drawing
