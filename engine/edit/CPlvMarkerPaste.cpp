// Readying the editing controller for content that comes in: ending or reshaping the
// current editing so that text, items, topics or a new floating topic can go in.
#include "engine/edit/CPlvMarker.h"
#include "engine/model/neuron/CPlvNeuron.h"
#include "engine/undo/IPlvUndoManager.h"
#include "engine/view/IPlvMapView.h"
#include "engine/view/IPlvView.h"
#include "engine/view/IPlvWorkingView.h"

namespace {

// Content kinds of _PrepareEdit besides text (0).
constexpr uint32_t kContentItems = 1;
constexpr uint32_t kContentTopics = 2;
constexpr uint32_t kContentFloating = 3;
// The text caret move that ends a text selection at the caret.
constexpr uint32_t kCaretCollapse = 33694;

}  // namespace

bool CPlvMarker::_PrepareEdit(signed char test, uint32_t kind)
{
    auto* working = dynamic_cast<IPlvWorkingView*>(m_view);
    // A controller without a view has no floating-insert place to put a new topic at.
    auto floatingMode = [&] { return working != nullptr && working->_IsFloatingInsertMode(); };
    if (m_view != nullptr) {
        auto* mapView = dynamic_cast<IPlvMapView*>(m_view);
        if (mapView != nullptr && mapView->_IsNoteEditView()) {
            if (_IsReadOnly())
                return false;
        } else {
            const uint32_t mode = m_range._GetEditMode();
            if (mode == PLV_EDITMODE_NONE || mode == PLV_EDITMODE_TOPIC) {
                if (kind == kContentItems || kind == kContentTopics) {
                    m_range._CancelSelection(true);
                    return true;
                }
                if (kind == kContentFloating)
                    return floatingMode();
                CPlvNeuron* topic = m_range._GetNeuron();
                CPlvCtrl* title = topic != nullptr ? topic->_GetMainSoma() : nullptr;
                if (!_MoveToList(test != 0, title, -1))
                    return false;
                m_range._CancelSelection(true);
                _MoveToList(false, title, -1);
            } else if (mode == PLV_EDITMODE_TEXT) {
                if (kind == kContentItems || kind == kContentTopics) {
                    m_range._MoveTextCaret(kCaretCollapse, 0);
                    return true;
                }
                if (kind == kContentFloating || _IsReadOnly())
                    return false;
            }
        }
    }
    const uint32_t mode = m_range._GetEditMode();
    if (mode == PLV_EDITMODE_NONE)
        return kind != kContentFloating || floatingMode();
    if (mode == PLV_EDITMODE_TEXT && m_range._GetSelectionMode() != 0) {
        if ((m_range._GetSelectionMode() & PLV_SELKIND_MASK) != PLV_SELKIND_TEXT) {
            m_range._CancelSelection(true);
            return true;
        }
        IPlvUndoManager* undo = _GetUndoManager();
        if (undo != nullptr)
            undo->BeginRecord();
        const bool deleted = _DeleteInText(test != 0, false);
        if (undo != nullptr)
            undo->EndRecord();
        return deleted;
    }
    return true;
}
