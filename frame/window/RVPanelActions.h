// What a map window does with the shared panels' choices: the font panel's font and the
// colour panel's colour go to the selection, the background-fill choices to the map, and
// the document-information sheet edits the document's properties.
#pragma once

#include <QPointer>
#include <QString>
#include <cstdint>

#include "frame/window/RVDocumentInfoSheet.h"

class QFont;
class QWidget;
class RVAxonTable;
class RVColor;
class RVColorWells;

class RVPanelActions {
public:
    // The character-format command the font panel applies.
    static constexpr uint64_t kCharFormatAxon = 40549;

    RVPanelActions(RVAxonTable& table, RVColorWells& wells, QWidget* window);
    ~RVPanelActions();
    RVPanelActions(const RVPanelActions&) = delete;
    RVPanelActions& operator=(const RVPanelActions&) = delete;

    // Applies the font's family, traits and size to the selection; false when the engine
    // refused the read or the apply.
    bool changeFont(const QFont& font) const;
    // Gives the colour to what is selected: a boundary's line, a relationship, the map's
    // background with nothing selected, or the topics' fill. Nothing while a colour well
    // follows the panel (the well takes the colour itself) or is becoming active.
    void changeRvcolor(const RVColor& color, bool wellActivating) const;
    // The background-fill choices by command id; the texture asks for a picture file.
    void backgroundFill(int64_t axonID) const;
    // Makes the picture file the map's background texture.
    void setBackgroundTexture(const QString& path) const;
    // Reads the document's properties into the sheet and shows it on the window; OK
    // applies the edited properties, Cancel discards them.
    void orderFrontDocinfoPanel();
    RVDocumentInfoSheet* documentInfoSheet() const { return m_docinfo; }

private:
    const char* ColorTarget(const char*& setKey) const;

    RVAxonTable& m_table;
    RVColorWells& m_wells;
    QWidget* m_window;
    QPointer<RVDocumentInfoSheet> m_docinfo;
};
