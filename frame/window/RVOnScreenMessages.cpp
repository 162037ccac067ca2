/*
 * Turns a message number into a text or picture overlay on a view, and notes that number on the
 * view itself as a dynamic property. Because the record lives on the view, hide can end a message
 * only while its number is still the latest one there.
 */
#include "frame/window/RVOnScreenMessages.h"

#include <QVariant>
#include <QWidget>
#include <iterator>

#include "app/core/Config.h"
#include "frame/panels/RVOverlayService.h"

namespace {

struct Message {
    const char* titleKey;
    const char* subtitleKey;
    const char* imageName;
};

// By message number from 1.
constexpr Message kMessages[] = {
    {"RVOSD_FLOAT_TITLE", "RVOSD_FLOAT_SUBTITLE", nullptr},
    {"RVOSD_RELATION_BEGIN_TITLE", "RVOSD_RELATION_BEGIN_SUBTITLE", nullptr},
    {"RVOSD_RELATION_END_TITLE", "RVOSD_RELATION_END_SUBTITLE", nullptr},
    {"RVOSD_FORMAT_TITLE", "RVOSD_FORMAT_SUBTITLE", nullptr},
    {nullptr, nullptr, "RV_FIND_NEXTEND"},
    {nullptr, nullptr, "RV_FIND_PREVEND"},
    {nullptr, nullptr, "RV_FIND_NONE"},
};

// The view's record of the message number it shows.
constexpr char kShownProperty[] = "plvOnScreenMessage";

}  // namespace

std::optional<RVOnScreenMessages::Entry> RVOnScreenMessages::entryFor(int32_t number)
{
    if (number < 1 || number > static_cast<int32_t>(std::size(kMessages)))
        return std::nullopt;
    // Numbers start at 1, so 5 reads kMessages[4], the RV_FIND_NEXTEND picture. Null keys become
    // empty strings, which is how show tells pictures from texts.
    const Message& message = kMessages[number - 1];
    return Entry{QString::fromLatin1(message.titleKey), QString::fromLatin1(message.subtitleKey),
                 QString::fromLatin1(message.imageName)};
}

void RVOnScreenMessages::show(QWidget* view, int32_t number)
{
    const std::optional<Entry> entry = entryFor(number);
    if (!entry)
        return;
    if (!entry->imageName.isEmpty())
        RVOverlayService::beginOverlayWithImage(view, entry->imageName, 0);
    else
        show(view, RVLocalResString(entry->titleKey), RVLocalResString(entry->subtitleKey), 0);
    // Set last, because the text overload has just recorded 0.
    if (view != nullptr)
        view->setProperty(kShownProperty, number);
}

void RVOnScreenMessages::show(QWidget* view, const QString& title, const QString& comment, double seconds)
{
    RVOverlayService::beginOverlayWithLabel(view, title, comment, seconds);
    if (view != nullptr)
        view->setProperty(kShownProperty, 0);
}

void RVOnScreenMessages::hide(QWidget* view, int32_t number)
{
    // 0 is refused because it stands for free texts and for views without a record.
    if (number != 0 && shownNumber(view) == number)
        RVOverlayService::endOverlay(view);
}

int32_t RVOnScreenMessages::shownNumber(const QWidget* view)
{
    return view != nullptr ? view->property(kShownProperty).toInt() : 0;
}
