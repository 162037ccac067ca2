/*
 * Assembles the topic style section by handing the container four toolbar items and one part for
 * each. The items and the Part values run in the same order, so a new part needs its place in
 * both: kBranch is 1, and its toolbar item is the second.
 */
#include "frame/properties/topic/RVTopicStyleProperty.h"

#include "frame/properties/topic/RVTopicStyleBranchProperty.h"
#include "frame/properties/topic/RVTopicStylePictureProperty.h"
#include "frame/properties/topic/RVTopicStyleShapeProperty.h"
#include "frame/properties/topic/RVTopicStyleTextProperty.h"

RVTopicStyleProperty::RVTopicStyleProperty(QWidget* parent)
    : RVPropertyContainer({{"RV_PROPERTY_TOOLBAR_TOPIC"},
                           {"RV_PROPERTY_TOOLBAR_RELATIONSHIP"},
                           {"RV_PROPERTY_TOOLBAR_TEXT"},
                           {"RV_PROPERTY_TOOLBAR_PICTURE"}},
                          QStringLiteral("RV_PROPERTYTITLE_TOPIC"), parent)
{
    // No pointer to a part is kept here: the accessors of the class fetch them back through part()
    // with these same indices.
    setPart(kShape, new RVTopicStyleShapeProperty);
    setPart(kBranch, new RVTopicStyleBranchProperty);
    setPart(kText, new RVTopicStyleTextProperty);
    setPart(kPicture, new RVTopicStylePictureProperty);
}

QStringList RVTopicStyleProperty::paramsetList() const
{
    return {QStringLiteral("ID_AXON_TOPIC_NEURON_SHAPE_POPUP"),
            QStringLiteral("ID_AXON_TOPIC_PRESENT_SHAPE_POPUP"),
            QStringLiteral("ID_AXON_BRANCH_PRESENT_SHAPE_POPUP"),
            QStringLiteral("ID_AXON_BRANCH_NEURON_SHAPE_POPUP"),
            QStringLiteral("ID_AXON_PICTURE_UPDATE"),
            QStringLiteral("ID_AXON_TEXT_PARA_SHAPE_POPUP")};
}

void RVTopicStyleProperty::updateUI()
{
    for (const size_t row : {kShape, kText, kPicture})
        updatePartUI(row);
}
