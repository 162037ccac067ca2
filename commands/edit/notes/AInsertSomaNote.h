// A note on the caret topic or on every selected topic (33071), made from the run's set.
// Hidden notes are shown first; while the host shows notes unrolled item by item (its
// "notes rolled" option reads 0), each new note is unrolled at once by the note roll
// command.
#pragma once

#include "commands/core/TPlvAxon.h"

class CPlvMarker;

class AInsertSomaNote : public TPlvAxon<AInsertSomaNote> {
protected:
    // True, nothing changed, for a text, inline object, boundary or relationship
    // selection. On a topic selection the caret goes through the topics (the view's
    // selection ends) and the first topic that refuses a note (one that has a note) ends
    // the run with false, the notes made before staying.
    bool OnExecute(CKwzParameterSet& set) override;

private:
    static bool _InsertOnSelection(CPlvMarker* marker, CKwzParameterSet& set);
    // Runs the note roll command on the caret topic unless the host keeps notes rolled.
    static bool _UnrollNote(CPlvMarker* marker);
};
