// The application's one find and replace window. It does not search itself: each action
// copies the shared find state into the find parameters of the current document's map
// window and runs the engine's find command of the control's tag on that window.
#pragma once

#include <QPointer>
#include <QRect>
#include <QWidget>
#include <array>
#include <cstdint>

class QFrame;
class QLineEdit;
class QPropertyAnimation;
class QToolButton;
class RVFrameController;

class RVFindPanel : public QWidget {
    Q_OBJECT
public:
    // The tags of the actions; any other tag copies the parameters and runs nothing.
    static constexpr int kTagFindNext = 2;
    static constexpr int kTagFindPrevious = 3;
    static constexpr int kTagReplace = 12;
    static constexpr int kTagReplaceAll = 13;
    // The content heights with the options hidden and shown.
    static constexpr int kHeightWithoutOptions = 95;
    static constexpr int kHeightWithOptions = 320;
    static constexpr int kAnimationMillis = 200;

    struct FindKey {
        const char* key;
        bool isText;
    };
    // The find parameters in the order they are copied.
    static const std::array<FindKey, 17>& findKeys();
    // The command a tag runs; 0 for none.
    static uint64_t axonForTag(int tag);

    explicit RVFindPanel(QWidget* parent = nullptr);

    // The process's panel, made on first use.
    static RVFindPanel* sharedFindPanel();
    // Whether find next may run from a menu: there is a find text to search for again,
    // whether or not the panel is still shown.
    static bool canFindNext();

    // Tags 2 and 3 run at once without showing the panel; any other shows it with the
    // caret in the find field.
    void orderFront(int tag);
    // Gives the keys to the find field with its text selected.
    void focusFindField();
    void toggleOptions();
    // The frame for the option button's state, keeping the top and left edges.
    QRect resizeTargetRect() const;
    // Copies the find state into the current map window and runs the tag's command;
    // false when there was no window or the engine refused.
    bool onAction(int tag);

    QToolButton* optionButton() const { return btnOption_; }
    QWidget* optionsArea() const { return m_options; }

private:
    void BuildFields(class QVBoxLayout* layout);
    void BuildOptions(class QVBoxLayout* layout);
    void BuildButtons(class QVBoxLayout* layout);
    QWidget* BoundCheckBox(const char* key, const QString& title);
    static RVFrameController* CurrentMapWindow();
    static void CopyFindState(RVFrameController& window);

    QToolButton* btnOption_ = nullptr;
    QFrame* line_ = nullptr;
    QLineEdit* m_findField = nullptr;
    QWidget* m_options = nullptr;
    QPointer<QPropertyAnimation> m_animation;
};
