// The loop the commands that change every topic they act on share: a child controller of
// the command's, so that the view's own caret and selection stay where the user left them,
// and one step for each target topic (PlvGetTargetTopics) in that child, the first step
// that fails ending the run.
#pragma once

#include <functional>

class CPlvMarker;
class CPlvNeuron;

// What the child's selection is while a step runs.
enum class PlvTopicFocus {
    // The command's selection as the child copied it, for steps that name their topic.
    Selection,
    // Each topic selected alone before its step, for steps that act on the selection.
    EachAlone,
};

// Runs the step with the child controller and each target topic of the marker's range in
// turn. False when no child could be made or a step returns false (the steps before it
// keep their effect in the run's undo group); true otherwise, also without target topics.
bool PlvEachTargetTopic(CPlvMarker* marker, PlvTopicFocus focus,
                        const std::function<bool(CPlvMarker* child, CPlvNeuron* topic)>& step);
