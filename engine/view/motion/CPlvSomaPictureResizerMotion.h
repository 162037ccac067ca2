// The motion that resizes a topic's picture by the handles the drawing library shows on
// its border. The gesture's editor handler hit-tests the handles and traces the drag; the
// motion follows its status with the cursor and the picture's moving box, and at the
// release scales the picture by the traced factors as one undo step. Moving into the
// picture's inner area, a press off the handles, a cancel or a right click leave it.
#pragma once

#include <cstdint>

#include "engine/view/motion/CPlvMotion.h"

class CPlvCtrl;
class CPlvNeuron;
class CPlvSomaPicture;

class CPlvSomaPictureResizerMotion : public CPlvMotion {
public:
    CPlvSomaPictureResizerMotion() = default;

    // The resize cursor of the handle under the pointer: sent and true; false (nothing
    // sent) away from the handles.
    int32_t OnSetCursor(const tagPOINT& point) override;
    void OnCancel() override;
    void OnAfterMouseMove(const tagPOINT& point) override;
    void OnAfterPressDown(const tagPOINT& point) override;
    void OnAfterPressMove(const tagPOINT& point) override;
    void OnAfterPressUp(const tagPOINT& point) override;
    void OnAfterRightClick(const tagPOINT& point) override;
    void OnAfterRightDoubleClick(const tagPOINT& point) override;
    // Back to idle: an unresized picture's drawing restored, previews hidden, the view's
    // pointer mode left and the default motion current again.
    void OnFinish() override;

    // Starts on the picture in the view at the pixel point; always true.
    bool _BeginResize(CPlvView* view, const tagPOINT& point, CPlvSomaPicture* picture);
    // Whether the pixel point lies in the picture's rectangle shrunk by the handle border.
    bool _InnerRectHit(const tagPOINT& point);
    void _ShowResizeBox();
    // Scales the picture by the traced factors as one undo step; false when nothing was
    // applied.
    bool _ApplyResize();
    // Whether the picture is still one of its topic's items (and the same picture).
    bool _IsPictureAttached() const;

    uint32_t _GetCursorType() const { return m_cursorType; }
    void _SetCursorType(uint32_t type) { m_cursorType = type; }
    bool _GetRunResize() const { return m_runResize; }
    void _SetRunResize(bool on) { m_runResize = on; }
    CPlvNeuron* _GetNeuron() const { return m_topic; }
    CPlvSomaPicture* _GetPicture() const { return m_picture; }

private:
    // Leaves the motion, the event handled.
    void _Leave();
    // Whether the picture and its topic are still in the map; when not the motion forgets
    // them and leaves without an edit, and the answer is false.
    bool _KeepsItsPicture();

    uint32_t m_cursorType = 0;
    bool m_runResize = false;
    CPlvNeuron* m_topic = nullptr;
    CPlvSomaPicture* m_picture = nullptr;
    // The instance GUID of the topic and the instance id of the picture, to tell them
    // from new ones made where deleted ones were.
    _GUID m_topicID{};
    uint32_t m_pictureID = 0;
};

// The process's picture resizer, bound to the drawing library; null without one.
CPlvSomaPictureResizerMotion* PlvGetSomaPictureResizerMotion();
// The default motion's hand-over: the resizer starts on the picture (the object) at the
// pixel point of the view; false for an object that is no picture.
bool PlvBeginPictureResizer(CPlvView* view, const tagPOINT& point, CPlvCtrl* object);
