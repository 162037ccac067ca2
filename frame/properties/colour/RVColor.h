// The colour value of the user-interface layer: the engine's raw colour with its
// transparency (thousandths), its kind and the window it was read for. The command
// table's rows carry it between the engine's parameter sets and the colour controls.
#pragma once

#include <QMetaType>
#include <cstdint>

class RVColor {
public:
    // The colour kinds the engine writes beside a raw colour.
    static constexpr uint64_t kNone = 0;
    static constexpr uint64_t kSolid = 1;
    static constexpr uint64_t kAutomatic = 5;

    RVColor() = default;
    RVColor(uint64_t rawColor, uint64_t transparency, uint64_t colorType, uint64_t windowID)
        : m_raw(rawColor), m_transparency(transparency), m_type(colorType), m_windowID(windowID)
    {
    }

    uint64_t rawcolor() const { return m_raw; }
    uint64_t transparency() const { return m_transparency; }
    uint64_t colortype() const { return m_type; }
    uint64_t windowID() const { return m_windowID; }
    bool isNone() const { return m_type == kNone; }
    bool isAuto() const { return m_type == kAutomatic; }

    friend bool operator==(const RVColor&, const RVColor&) = default;

private:
    uint64_t m_raw = 0;
    uint64_t m_transparency = 0;
    uint64_t m_type = kNone;
    uint64_t m_windowID = 0;
};

Q_DECLARE_METATYPE(RVColor)
