#include "frame/menu/RVMenuItem.h"

#include <QIcon>
#include <QPainter>
#include <QPixmap>
#include <utility>

#include "app/core/Config.h"
#include "frame/window/RVFrameActions.h"

namespace {

// The mark of a partly checked item: a dash where the check would be.
QIcon MixedMark()
{
    QPixmap dash(16, 16);
    dash.fill(Qt::transparent);
    QPainter painter(&dash);
    painter.fillRect(QRect(3, 7, 10, 2), Qt::black);
    return QIcon(dash);
}

// The key's text: command texts first, then the window's own texts.
std::optional<QString> TitleOf(const QString& key)
{
    Config* config = Config::getConfig();
    if (config == nullptr)
        return std::nullopt;
    const std::string name = key.toStdString();
    if (auto text = config->engineText("axon", name))
        return text;
    return config->engineText("frame", name);
}

}  // namespace

RVMenuItem::RVMenuItem(RVMenuAction action, int64_t tag, QObject* parent)
    : QAction(parent), m_action(action), m_tag(tag)
{
    connect(this, &QAction::triggered, this, [this] { RVFrameActions::send(this); });
}

void RVMenuItem::setAxonKey(const QString& key)
{
    m_axonKey = key;
    if (key.isEmpty())
        return;
    if (const auto title = TitleOf(key); title && !title->isEmpty())
        setText(*title);
}

void RVMenuItem::setCheckState(Qt::CheckState state)
{
    // The dash stands in for the item's own picture only while the item is partly
    // checked; a theme colour's strip stays through its check mark.
    if (state == Qt::PartiallyChecked && m_checkState != Qt::PartiallyChecked) {
        m_ownIcon = icon();
        setIcon(MixedMark());
    } else if (state != Qt::PartiallyChecked && m_checkState == Qt::PartiallyChecked) {
        setIcon(std::exchange(m_ownIcon, QIcon()));
    }
    m_checkState = state;
    setCheckable(state != Qt::Unchecked);
    setChecked(state == Qt::Checked);
}
