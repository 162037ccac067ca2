/*
 * Chooses which style section shows, from the engine's selection and edit modes. Construction
 * gives the sections their identities and hands them to the base controller; each refresh then
 * picks a section by identity and posts a notification saying whether the map itself is being
 * edited. The return value repeats that answer in reverse, so the caller learns whether the
 * section still needs refreshing.
 */
#include "frame/properties/panel/RVStyleProperty.h"

#include "frame/RVFrameController.h"
#include "frame/RVSheetView.h"
#include "frame/command/RVEngineModes.h"
#include "frame/properties/panel/RVPropertyItem.h"
#include "platform/ui/CNotificationCenter.h"

namespace {

// Only the low four bits are compared, so a raw mode of 0x17 counts as 7, a boundary.
constexpr uint32_t kSelectionKindMask = 0xF;
constexpr uint32_t kBoundarySelection = 7;
constexpr uint32_t kRelationSelection = 9;
constexpr uint32_t kNothingEdited = 0;
constexpr uint32_t kTopicEdited = 1;
constexpr uint32_t kTextEdited = 2;

void Name(RVPropertyItem* section, const char* identity)
{
    if (section != nullptr)
        section->setIdentity(QString::fromLatin1(identity));
}

}  // namespace

RVStyleProperty::RVStyleProperty(QStackedWidget* tabView, RVFrameController* parentWindowController,
                                 RVPropertyToolbarDelegate* toolbarDelegate, const Sections& sections)
    : RVPropertiesViewController(tabView, parentWindowController, toolbarDelegate),
      m_topicStyle(sections.topicStyle),
      m_boundaryStyle(sections.boundaryStyle),
      m_relationStyle(sections.relationStyle),
      m_emptyProperty(sections.emptyProperty)
{
    // The identities go on before the sections are added, because onUpdateUI selects pages by
    // these strings and not by pointer.
    Name(sections.topicStyle, kTopicStyle);
    Name(sections.boundaryStyle, kBoundaryStyle);
    Name(sections.relationStyle, kRelationStyle);
    Name(sections.emptyProperty, kEmptyProperty);
    for (RVPropertyItem* section :
         {sections.topicStyle, sections.boundaryStyle, sections.relationStyle, sections.emptyProperty})
        if (section != nullptr)
            addProperty(section);
    awakeFromNib();
}

// The selection kind is tested before the edit mode: kind 9 shows the relationship section even
// when the edit mode is 1. An edit mode outside 0 to 2 keeps the current section and still counts
// as no map editing.
bool RVStyleProperty::onUpdateUI()
{
    RVFrameController* controller = parentWindowController();
    const RVSheetView* view = controller != nullptr ? controller->activeSheetView() : nullptr;
    const std::optional<PLVMODES> read = RVEngineModes::read(view != nullptr ? view->windowID() : 0);
    if (!read)
        return true;
    const PLVMODES& modes = *read;
    bool mapEdit = false;
    const uint32_t selection = modes.selectionMode & kSelectionKindMask;
    if (selection == kBoundarySelection)
        selectPropertyFromIdentity(QString::fromLatin1(kBoundaryStyle));
    else if (selection == kRelationSelection)
        selectPropertyFromIdentity(QString::fromLatin1(kRelationStyle));
    else if (modes.editMode == kTopicEdited || modes.editMode == kTextEdited)
        selectPropertyFromIdentity(QString::fromLatin1(kTopicStyle));
    else if (modes.editMode == kNothingEdited)
        mapEdit = true;
    CNotificationCenter::Default().Post(QStringLiteral("kRVMapEditModeChange"), nullptr,
                                        QVariantMap{{QStringLiteral("EDITMODE"), mapEdit}});
    return !mapEdit;
}
