// The look of the pictures attached to topics. In topic editing the handler serves the
// pictures of the selected topics (the caret's picture, or every picture of the caret
// topic, when no topic is selected); a boundary or relationship selection has no picture
// to serve. An apply records one undo item per topic position, taken before its first
// picture changes: the position's picture, or every picture of the topic.
#pragma once

#include "engine/edit/CPlvSomaShapeHandler.h"

class CPlvPictureShapeHandler : public CPlvSomaShapeHandler<PLVCTRLID_PICTURE> {
public:
    using CPlvSomaShapeHandler::CPlvSomaShapeHandler;

protected:
    // Topic editing groups its apply unless boundaries or relationships are selected,
    // which refuses it, as text editing does; other edit modes change nothing.
    PLVAPPLYGATE _GetApplyGate() override;
    bool _WalkApplies() override;
    bool _Walk() override;
    bool _RecordUndo(const PLVPRESENTTHING& thing) override;

private:
    bool _InItemSelection();
    // The picture at the position, or every picture of its topic; a topic without a
    // picture has nothing to change and answers true.
    bool _DoTopicAt(const CPlvTopicPos2& pos);

    // The picture the position names (null: its whole topic), and whether its undo item
    // has been recorded.
    CPlvSoma* m_positionPicture = nullptr;
    bool m_positionRecorded = false;
};
