// The colour value of the user-interface layer: the engine's raw colour with its
// transparency (thousandths), its kind, the window it was read for and the platform
// colour it shows as. The command table's rows carry it between the engine's parameter
// sets and the colour controls; the conversions between the two colour worlds live here,
// with a one-entry cache of the latest platform-to-raw conversion, so converting a colour
// just chosen back asks the engine nothing.
#pragma once

#include <QColor>
#include <QMetaType>
#include <cstdint>

class RVColor {
public:
    // The colour kinds the engine writes beside a raw colour.
    static constexpr uint64_t kNone = 0;
    static constexpr uint64_t kSolid = 1;
    static constexpr uint64_t kAutomatic = 5;

    // A fresh colour is solid, with no value yet (raw colour 0, nothing to show); none and
    // automatic colours are asked for by name.
    RVColor() = default;
    RVColor(uint64_t rawColor, uint64_t transparency, uint64_t colorType, uint64_t windowID)
        : m_raw(rawColor), m_transparency(transparency), m_type(colorType), m_windowID(windowID)
    {
    }

    // From a platform colour: the raw colour (alpha 255) and the transparency come from
    // its components and alpha, and the conversion cache remembers the pair.
    RVColor(const QColor& color, uint64_t colorType);
    // The raw colour resolved for the window (the cache, else the engine's answer); a
    // colour the engine cannot resolve keeps its values and shows as nothing.
    static RVColor fromRawColor(uint64_t rawColor, uint64_t transparency, uint64_t colorType, uint64_t windowID);
    static RVColor noneColor() { return RVColor(0, 0, kNone, 0); }
    static RVColor autoColor() { return RVColor(0, 0, kAutomatic, 0); }

    uint64_t rawcolor() const { return m_raw; }
    void setRawcolor(uint64_t raw) { m_raw = raw; }
    uint64_t transparency() const { return m_transparency; }
    // Also gives the platform colour the alpha 1 - transparency / 1000.
    void setTransparency(uint64_t transparency);
    uint64_t colortype() const { return m_type; }
    void setColortype(uint64_t type) { m_type = type; }
    uint64_t windowID() const { return m_windowID; }
    bool isNone() const { return m_type == kNone; }
    bool isAuto() const { return m_type == kAutomatic; }
    // Invalid when there is none to show.
    const QColor& nscolor() const { return m_nscolor; }
    void setNscolor(const QColor& color) { m_nscolor = color; }

    // The raw colour of a platform colour (kind solid, alpha 255) and its transparency in
    // thousandths; remembered as the cache's one entry.
    static uint64_t rawColorFromColor(const QColor& color, uint64_t* transparency = nullptr);
    // The platform colour of a raw colour in the window's theme; invalid when the engine
    // cannot resolve it.
    static QColor colorFromRawColor(uint64_t rawColor, uint64_t windowID);

    // The engine's value decides; the platform colour only shows it.
    friend bool operator==(const RVColor& a, const RVColor& b)
    {
        return a.m_raw == b.m_raw && a.m_transparency == b.m_transparency && a.m_type == b.m_type &&
               a.m_windowID == b.m_windowID;
    }

private:
    uint64_t m_raw = 0;
    uint64_t m_transparency = 0;
    uint64_t m_type = kSolid;
    uint64_t m_windowID = 0;
    QColor m_nscolor;
};

Q_DECLARE_METATYPE(RVColor)
