/*
 * Builds a one-line row of a link and two buttons and turns a click on each into the dispatch
 * signal, leaving the action itself to the receiver.
 */
#include "frame/popups/RVSomaAttachResource.h"

#include <QHBoxLayout>
#include <QToolButton>

#include "app/core/Config.h"
#include "frame/views/RVLinkTextField.h"

RVSomaAttachResource::RVSomaAttachResource(QWidget* parent)
    : QWidget(parent),
      m_link(new RVLinkTextField(this)),
      m_btnSaveAs(new QToolButton(this)),
      m_btnDelete(new QToolButton(this))
{
    m_btnSaveAs->setText(QStringLiteral("\u2193"));
    m_btnSaveAs->setToolTip(RVLocalResString(QStringLiteral("RV_SOMA_ATTACHMENT_SAVEAS_TOOLTIP")));
    m_btnDelete->setText(QStringLiteral("\u2715"));
    m_btnDelete->setToolTip(RVLocalResString(QStringLiteral("ID_AXON_ATTACHMENT_DELETE_ITEM")));
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // The stretch of 1 gives the link all the spare width; the buttons keep their own.
    layout->addWidget(m_link, 1);
    layout->addWidget(m_btnSaveAs);
    layout->addWidget(m_btnDelete);
    setFixedHeight(kRowHeight);
    // The row passes itself along, so one receiver can serve several rows and tell which was
    // clicked.
    connect(m_link, &RVLinkTextField::textFieldClicked, this, [this] { Q_EMIT dispatch(Open, this); });
    connect(m_btnSaveAs, &QToolButton::clicked, this, [this] { Q_EMIT dispatch(SaveAs, this); });
    connect(m_btnDelete, &QToolButton::clicked, this, [this] { Q_EMIT dispatch(Delete, this); });
}
