/*
 * Builds controls that are each tied to a controller setting by their object name, which is also
 * the setting's key. A change by the person goes from the control to the controller; refresh goes
 * the other way and raises m_refreshing so that its own changes are not stored again. The
 * controller's reloadOverview signal updates the position text, the step buttons and the title,
 * while the picture listens to the same signal itself.
 */
#include "frame/panels/print/RVPrintContentView.h"

#include <QApplication>
#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QFontMetricsF>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QToolButton>

#include "app/core/Config.h"
#include "app/document/RVSheet.h"
#include "frame/panels/print/RVPrintOverview.h"
#include "frame/panels/print/RVPrintViewController.h"
#include "frame/properties/controls/RVPrintUnitValueTransformer.h"
#include "frame/properties/controls/RVUnitSpinBox.h"
#include "frame/views/RVShortenText.h"

RVPrintContentView::RVPrintContentView(RVPrintViewController& controller, QWidget* parent)
    : QWidget(parent), m_controller(controller)
{
    // The print dialog uses a tab widget's window title as the label of its tab.
    setWindowTitle(tr("Map"));
    Build();
    // Only the position and title follow this signal; control values are read again only by
    // refresh.
    connect(&m_controller, &RVPrintViewController::reloadOverview, this, [this] { ShowPosition(); });
    refresh();
}

void RVPrintContentView::Build()
{
    auto* form = new QFormLayout;
    form->addRow(SwitchControl("only_one_page", tr("Print each sheet on several pages")));
    form->addRow(tr("Pages across:"), IntegerControl("fit_to_width", RVPrintViewController::kMinPageCount,
                                                     RVPrintViewController::kMaxPageCount));
    form->addRow(tr("Pages down:"), IntegerControl("fit_to_height", RVPrintViewController::kMinPageCount,
                                                   RVPrintViewController::kMaxPageCount));
    form->addRow(tr("Scale (%):"), IntegerControl("page_scale", RVPrintViewController::kMinPageScale,
                                                  RVPrintViewController::kMaxPageScale));
    form->addRow(SwitchControl("onlyCurrentPage", tr("Only the current sheet")));
    form->addRow(SwitchControl("border", tr("Frame the map")));
    form->addRow(tr("Top margin:"), MarginControl("margin_top"));
    form->addRow(tr("Left margin:"), MarginControl("margin_left"));
    form->addRow(tr("Right margin:"), MarginControl("margin_right"));
    form->addRow(tr("Bottom margin:"), MarginControl("margin_bottom"));
    auto* steps = new QHBoxLayout;
    steps->addWidget(StepButton(QStringLiteral("|<"), -2));
    // The two single-step buttons are kept in members because ShowPosition enables and disables
    // them; the outer two are left as built.
    steps->addWidget(m_back = StepButton(QStringLiteral("<"), -1));
    steps->addWidget(m_position = new QLabel(this));
    steps->addWidget(m_forward = StepButton(QStringLiteral(">"), 1));
    steps->addWidget(StepButton(QStringLiteral(">|"), 2));
    m_title = new QLabel(this);
    m_title->setObjectName(QStringLiteral("currentMaptitle_"));
    // With the Ignored policy the text's own width does not count in the layout. Otherwise a long
    // title could widen the label it is being shortened to fit.
    m_title->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    auto* preview = new QPushButton(tr("Preview..."), this);
    connect(preview, &QPushButton::clicked, this, &RVPrintContentView::previewRequested);
    form->addRow(preview);
    m_overview = new RVPrintOverview(m_controller, this);
    auto* layout = new QHBoxLayout(this);
    auto* pictures = new QVBoxLayout;
    pictures->addWidget(m_overview, 1);
    pictures->addLayout(steps);
    pictures->addWidget(m_title);
    layout->addLayout(pictures, 1);
    layout->addLayout(form);
}

// The key serves as object name and is captured as a bare pointer by the handler, so it has to
// outlive the box; the string literals passed by Build do.
QSpinBox* RVPrintContentView::IntegerControl(const char* key, int minimum, int maximum)
{
    auto* box = new QSpinBox(this);
    box->setObjectName(QLatin1String(key));
    // The range is set before the handler is connected: moving the box's initial 0 up to a higher
    // minimum would otherwise store that minimum as if it had been chosen.
    box->setRange(minimum, maximum);
    // A number typed is one choice, taken once committed, not at each digit.
    box->setKeyboardTracking(false);
    connect(box, &QSpinBox::valueChanged, this, [this, key](int value) {
        if (!m_refreshing)
            m_controller.setValueForKey(QLatin1String(key), value);
    });
    return box;
}

// Margins show in the unit of the preferences and are stored in engine units; a typed
// margin outside the limits puts the last one back.
QDoubleSpinBox* RVPrintContentView::MarginControl(const char* key)
{
    // The limits are constants in engine units and are converted here, once, to the unit shown. A
    // limit that cannot be converted becomes 0.
    const RVPrintUnitValueTransformer units;
    auto* box = new RVUnitSpinBox(std::make_unique<RVUnitNumberFormatterEx>(
                                      units.transformedValue(RVPrintViewController::kMinMargin).value_or(0),
                                      units.transformedValue(RVPrintViewController::kMaxMargin).value_or(0)),
                                  this);
    box->setObjectName(QLatin1String(key));
    connect(box, &QDoubleSpinBox::valueChanged, this, [this, key](double value) {
        if (m_refreshing)
            return;
        // A value that cannot be converted back yields nothing, and the stored margin then stays
        // as it is.
        if (const std::optional<double> stored = RVPrintUnitValueTransformer().reverseTransformedValue(value))
            m_controller.setValueForKey(QLatin1String(key), static_cast<int>(*stored));
    });
    return box;
}

// Switches share the integer settings of the other controls: on is stored as 1, off as 0, and
// refresh shows any value other than 0 as on.
QCheckBox* RVPrintContentView::SwitchControl(const char* key, const QString& title)
{
    auto* box = new QCheckBox(title, this);
    box->setObjectName(QLatin1String(key));
    connect(box, &QCheckBox::toggled, this, [this, key](bool on) {
        if (!m_refreshing)
            m_controller.setValueForKey(QLatin1String(key), on ? 1 : 0);
    });
    return box;
}

// The step is handed unchanged to the controller, which decides the sheet it leads to. Build gives
// -1 and 1 to the inner buttons, -2 and 2 to the outer ones.
QToolButton* RVPrintContentView::StepButton(const QString& title, int step)
{
    auto* button = new QToolButton(this);
    button->setText(title);
    connect(button, &QToolButton::clicked, this, [this, step] { m_controller.setWindowIndex_(step); });
    return button;
}

void RVPrintContentView::refresh()
{
    // Setting a value emits the same signals as typing it. Without this flag, filling the controls
    // would write their values back to the controller, margins after a round trip through the unit
    // conversion.
    m_refreshing = true;
    // Finds controls by type and reads each by its object name, so a spin box or check box added
    // to this widget needs a setting's key as its name. QDoubleSpinBox does not derive from
    // QSpinBox, so margins are left to the next loop, which converts them.
    for (QSpinBox* box : findChildren<QSpinBox*>())
        box->setValue(m_controller.valueForKey(box->objectName()));
    const RVPrintUnitValueTransformer units;
    for (QDoubleSpinBox* box : findChildren<QDoubleSpinBox*>())
        box->setValue(units.transformedValue(m_controller.valueForKey(box->objectName())).value_or(0));
    for (QCheckBox* box : findChildren<QCheckBox*>())
        box->setChecked(m_controller.valueForKey(box->objectName()) != 0);
    m_refreshing = false;
    ShowPosition();
}

// Needs the labels and step buttons made by Build, which is why the constructor connects the
// signal only after building.
void RVPrintContentView::ShowPosition()
{
    m_position->setText(m_controller.currentSheetText());
    m_back->setEnabled(m_controller.prevSheetEnable());
    m_forward->setEnabled(m_controller.nextSheetEnable());
    ShowTitle();
}

// Starts from the sheet's full title each time, so a title cut for a narrow label grows again when
// the label widens. With no current sheet the line is empty.
void RVPrintContentView::ShowTitle()
{
    const RVSheet* sheet = m_controller.currentSheet();
    m_title->setText(sheet != nullptr ? shortenedTitle(sheet->title(), m_title->width()) : QString());
}

void RVPrintContentView::resizeEvent(QResizeEvent* event)
{
    // Qt lets the layout place its children before this handler runs, so the label already has its
    // new width when the title is measured.
    QWidget::resizeEvent(event);
    ShowTitle();
}

// Measured as a link shows it: the system font, underlined.
QString RVPrintContentView::shortenedTitle(const QString& sheetTitle, double width)
{
    QFont link = QApplication::font();
    link.setUnderline(true);
    const QFontMetricsF metrics(link);
    // The title is put into the localized text first and the whole line is shortened, so the words
    // around the title count towards the width too.
    return RVShortenText(RVLocalResString(QStringLiteral("RV_PRINT_PREVIEW_CURRENTMAP")).arg(sheetTitle), width,
                         [&metrics](const QString& text) { return metrics.horizontalAdvance(text); });
}
