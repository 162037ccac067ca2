// The topic style section: the shape, branch, text and picture parts under a row of four
// toolbar buttons, refreshed from the six parameter sets they show.
#pragma once

#include "frame/properties/panel/RVPropertyContainer.h"

class RVTopicStyleProperty : public RVPropertyContainer {
    Q_OBJECT
public:
    enum Part : size_t { kShape, kBranch, kText, kPicture };

    explicit RVTopicStyleProperty(QWidget* parent = nullptr);

    RVPropertyItem* topicStyleShape() const { return part(kShape); }
    RVPropertyItem* topicStyleBranch() const { return part(kBranch); }
    RVPropertyItem* topicStyleText() const { return part(kText); }
    RVPropertyItem* topicStylePicture() const { return part(kPicture); }

    QStringList paramsetList() const override;
    // The shape, text and picture parts fill what their sets do not; the branch part
    // has nothing of its own.
    void updateUI() override;
};
