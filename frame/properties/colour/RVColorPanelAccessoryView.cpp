/*
 * Fills the colour panel's lower part with a grid of theme colours and their shades, above the
 * automatic and no colour buttons. A theme or sheet notification rebuilds the grid from the active
 * window's palette, and a single-shot timer tries again while there is no window or its palette
 * cannot be read. A click on a swatch or button ends in the shared panel's setRvcolor, which holds
 * the colour and passes it on. The swatch widgets themselves are the only record of the grid.
 */
#include "frame/properties/colour/RVColorPanelAccessoryView.h"

#include <QLabel>
#include <QPushButton>
#include <algorithm>
#include <array>

#include "app/bridge/FrameColorUtil.h"
#include "frame/properties/colour/RVColor.h"
#include "frame/properties/colour/RVColorPanel.h"
#include "frame/properties/colour/RVColorPanelColorButton.h"
#include "frame/properties/colour/RVCurrentWindow.h"

namespace {

constexpr int kSwatchSize = 14;
constexpr int kSwatchPitch = 16;
constexpr int kGridLeft = 8;
constexpr int kBaseTop = 25;
constexpr int kShadeTop = 45;
// Neighbouring shade rows overlap by one point.
constexpr int kShadePitch = 13;
// The fifth shade row starts at 45 + 4 * 13 = 97 and ends at 111, which leaves 4 points above the
// buttons.
constexpr int kButtonTop = 115;
constexpr int kButtonWidth = 85;
constexpr int kButtonHeight = 28;

// A brightness band of base colours (by the mean of their 0-255 components) and its light
// steps, in percent, for the five shade rows. The first band holding the mean decides.
struct ShadeBand {
    int from;
    int to;
    std::array<int32_t, RVColorPanelAccessoryView::kShades> steps;
};

// The bands do not overlap and together cover 0 to 255, so their order does not matter and a mean
// always finds one. Black has only positive steps and white only negative ones, as neither can go
// further its own way.
constexpr std::array<ShadeBand, 5> kBands{{
    {0, 0, {50, 35, 25, 15, 5}},
    {255, 255, {-5, -15, -25, -35, -50}},
    {51, 174, {80, 60, 40, -25, -50}},
    {1, 50, {90, 75, 50, 25, 10}},
    {175, 254, {-10, -25, -50, -75, -90}},
}};

}  // namespace

RVColorPanelAccessoryView::RVColorPanelAccessoryView(QWidget* parent)
    : QWidget(parent),
      m_title(new QLabel(tr("Theme Colors"), this)),
      m_autoColorButton(MakeButton(tr("Auto Color"), 0)),
      m_noneColorButton(MakeButton(tr("No Color"), kButtonWidth + 5))
{
    setFixedSize(kWidth, kHeight);
    // One pending retry at most, however many changes arrive meanwhile.
    m_retry.setSingleShot(true);
    // Starting a running timer sets it back to the full interval, so a burst of failed refreshes
    // leads to one retry after the last.
    m_retry.setInterval(kRetryMillis);
    connect(&m_retry, &QTimer::timeout, this, &RVColorPanelAccessoryView::mainWindowChanged);
    m_title->setGeometry(0, 5, kWidth, 17);
    m_title->setAlignment(Qt::AlignCenter);
    connect(m_autoColorButton, &QPushButton::clicked, this, &RVColorPanelAccessoryView::autoColorSelected);
    connect(m_noneColorButton, &QPushButton::clicked, this, &RVColorPanelAccessoryView::noneColorSelected);
    // The grid stays empty until the map window names a palette.
    const auto refresh = [this](const PlvNotification&) { mainWindowChanged(); };
    m_themeObserver =
        CNotificationCenter::Default().AddObserver(this, QStringLiteral("kRVUpdateThemeColorList"), nullptr, refresh);
    m_sheetObserver =
        CNotificationCenter::Default().AddObserver(this, QStringLiteral("keyRVSheetChanged"), nullptr, refresh);
}

RVColorPanelAccessoryView::~RVColorPanelAccessoryView()
{
    // The observers' callbacks capture this, so both registrations end with the view.
    CNotificationCenter::Default().RemoveObserver(m_themeObserver);
    CNotificationCenter::Default().RemoveObserver(m_sheetObserver);
}

QPushButton* RVColorPanelAccessoryView::MakeButton(const QString& title, int x)
{
    auto* button = new QPushButton(title, this);
    button->setGeometry(x, kButtonTop, kButtonWidth, kButtonHeight);
    QFont small = button->font();
    small.setPointSizeF(small.pointSizeF() * 0.85);
    button->setFont(small);
    return button;
}

// The colour only chooses the band; the result is built from the scheme index and the step, not
// from the colour's components. A mean of 126 falls in 51 to 174, so row 0 gives step 80 and row 3
// gives -25. A row outside the grid is clamped to the nearest one.
uint64_t RVColorPanelAccessoryView::rawcolorWithThemeColor(const QColor& color, int64_t schemeIndex, int64_t row)
{
    const QColor rgb = color.toRgb();
    const int mean = (static_cast<int>(255 * rgb.redF()) + static_cast<int>(255 * rgb.greenF()) +
                      static_cast<int>(255 * rgb.blueF())) /
                     3;
    const size_t shade = static_cast<size_t>(std::clamp<int64_t>(row, 0, kShades - 1));
    int32_t step = 0;
    for (const ShadeBand& band : kBands) {
        if (mean >= band.from && mean <= band.to) {
            step = band.steps[shade];
            break;
        }
    }
    return FrameColorUtil::FromScheme(static_cast<uint8_t>(schemeIndex), step);
}

// Appends to the list, so the caller passes an empty one. On false the list may hold the colours
// read before the failure and is not to be used.
bool RVColorPanelAccessoryView::ReadSchemeColors(uint64_t windowID, QList<QColor>& colors) const
{
    for (int index = 0; index < kSchemeColors; ++index) {
        const QColor color =
            RVColor::colorFromRawColor(FrameColorUtil::FromScheme(static_cast<uint8_t>(index)), windowID);
        if (!color.isValid())
            return false;
        colors.append(color);
    }
    return true;
}

void RVColorPanelAccessoryView::mainWindowChanged()
{
    const uint64_t windowID = RVCurrentWindow::activeWindowID();
    // Without a window the present swatches stay until a retry finds one. When a window exists but
    // its palette cannot be read, the grid has already been emptied and stays so until a later
    // attempt succeeds.
    if (windowID == 0) {
        m_retry.start();
        return;
    }
    removeAllColorCells();
    QList<QColor> colors;
    if (!ReadSchemeColors(windowID, colors)) {
        m_retry.start();
        return;
    }
    m_retry.stop();
    // The window is set before the cells are made, because setColorCells resolves the shades for
    // it.
    setWindowID(windowID);
    setColorCells(colors);
}

RVColorPanelColorButton* RVColorPanelAccessoryView::AddSwatch(const QColor& color, uint64_t rcolor, int column, int y)
{
    auto* swatch = new RVColorPanelColorButton(this);
    swatch->setGeometry(kGridLeft + kSwatchPitch * column, y, kSwatchSize, kSwatchSize);
    swatch->setColor(color);
    swatch->setRcolor(rcolor);
    connect(swatch, &RVColorPanelColorButton::selected, this, &RVColorPanelAccessoryView::colorButtonSelected);
    // A child added to a parent that is already visible stays hidden until it is shown.
    swatch->show();
    return swatch;
}

void RVColorPanelAccessoryView::setColorCells(const QList<QColor>& colors)
{
    for (int column = 0; column < colors.size(); ++column) {
        AddSwatch(colors[column], FrameColorUtil::FromScheme(static_cast<uint8_t>(column)), column, kBaseTop);
        // Rows are made from top to bottom, so where two overlap the lower swatch lies above the
        // upper one.
        for (int row = 0; row < kShades; ++row) {
            const uint64_t raw = rawcolorWithThemeColor(colors[column], column, row);
            AddSwatch(RVColor::colorFromRawColor(raw, m_windowID), raw, column, kShadeTop + kShadePitch * row);
        }
    }
}

QList<RVColorPanelColorButton*> RVColorPanelAccessoryView::colorCells() const
{
    return findChildren<RVColorPanelColorButton*>(Qt::FindDirectChildrenOnly);
}

void RVColorPanelAccessoryView::removeAllColorCells()
{
    // A swatch may be inside its own colour drag, whose event loop runs the retry and the
    // sheet notifications that rebuild the grid: it leaves the grid now and goes later.
    for (RVColorPanelColorButton* swatch : colorCells()) {
        swatch->hide();
        // Without its parent the swatch is no longer found by colorCells, so the new grid does not
        // mix with the old while deletion is pending.
        swatch->setParent(nullptr);
        swatch->deleteLater();
    }
}

void RVColorPanelAccessoryView::colorButtonSelected(RVColorPanelColorButton* swatch)
{
    RVColor chosen(swatch->rcolor(), 0, RVColor::kSolid, m_windowID);
    // The panel puts this colour into its chooser, so the swatch's own colour is handed over with
    // the raw value and no new lookup is needed.
    chosen.setNscolor(swatch->color());
    if (RVColorPanel* panel = RVColorPanel::shared())
        panel->setRvcolor(chosen);
}

void RVColorPanelAccessoryView::autoColorSelected()
{
    // An automatic colour has raw value 0, so the panel sends it at once and leaves its chooser as
    // it is; the same holds for no colour below.
    if (RVColorPanel* panel = RVColorPanel::shared())
        panel->setRvcolor(RVColor::autoColor());
}

void RVColorPanelAccessoryView::noneColorSelected()
{
    if (RVColorPanel* panel = RVColorPanel::shared())
        panel->setRvcolor(RVColor::noneColor());
}

void RVColorPanelAccessoryView::setAutoColorButtonEnabled(bool enabled)
{
    m_autoColorButton->setEnabled(enabled);
}

void RVColorPanelAccessoryView::setNoneColorButtonEnabled(bool enabled)
{
    m_noneColorButton->setEnabled(enabled);
}
