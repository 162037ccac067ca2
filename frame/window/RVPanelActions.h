// What a map window does with the shared panels' choices: the font panel's font and the
// colour panel's colour go to the selection, the background-fill choices to the map, and
// the document-information sheet edits the document's properties.
#pragma once

#include <QPointer>
#include <QString>
#include <cstdint>
#include <optional>

#include "frame/properties/topic/RVCharFormat.h"
#include "frame/window/RVDocumentInfoSheet.h"

class QFont;
class QWidget;
class RVAxonTable;
class RVColor;
class RVColorPanel;
class RVColorWells;
class RVFontPanel;

class RVPanelActions {
public:
    // The character-format command the font panel applies.
    static constexpr uint64_t kCharFormatAxon = 40549;

    RVPanelActions(RVAxonTable& table, RVColorWells& wells, QWidget* window);
    ~RVPanelActions();
    RVPanelActions(const RVPanelActions&) = delete;
    RVPanelActions& operator=(const RVPanelActions&) = delete;

    // Applies to the selection the parts of the font the person chose (family, bold,
    // italic, size, each on its own); false when the engine refused the read or the
    // apply. No part, or none the format can hold, applies nothing.
    bool changeFont(const QFont& font, RVCharFormat::FontParts parts) const;
    // Gives the colour to what is selected: a boundary's line, a relationship, the map's
    // background with nothing selected, or the topics' fill. Nothing while a colour well
    // follows the panel (the well takes the colour itself) or is becoming active, nor
    // while the panel is being shown the selection's colour.
    void changeRvcolor(const RVColor& color, bool wellActivating) const;
    // Shows the selection's font in the panel without sending it back, blank in what the
    // selected topics do not share; nothing when the engine refuses the read or the panel
    // already shows that font.
    void showSelectionFont(RVFontPanel& panel) const;
    // Shows the colour of what is selected in the panel, with the Auto and No Color
    // buttons that fit it, without applying it back; nothing for a selection without a
    // colour (text editing, other items) or a colour the panel already holds.
    void showSelectionColor(RVColorPanel& panel);
    bool isColorUpdating() const { return m_colorUpdating; }
    // The background-fill choices by command id; the texture asks for a picture file.
    void backgroundFill(int64_t axonID) const;
    // Makes the picture file the map's background texture.
    void setBackgroundTexture(const QString& path) const;
    // Reads the document's properties into the sheet and shows it on the window; OK
    // applies the edited properties, Cancel discards them.
    void orderFrontDocinfoPanel();
    RVDocumentInfoSheet* documentInfoSheet() const { return m_docinfo; }

private:
    // Where the colour panel's colour goes for the selection, and which of its buttons
    // fit there.
    struct ColorTarget {
        const char* setKey;
        const char* rowKey;
        bool autoButton;
        bool noneButton;
    };
    std::optional<ColorTarget> SelectionColorTarget() const;

    RVAxonTable& m_table;
    RVColorWells& m_wells;
    QWidget* m_window;
    QPointer<RVDocumentInfoSheet> m_docinfo;
    bool m_colorUpdating = false;
};
