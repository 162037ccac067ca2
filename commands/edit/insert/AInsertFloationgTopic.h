// Starting the placement of a floating topic (33031): floating topics are shown, text
// editing ends and the view enters the pointer mode in which the next click places the
// topic, with the host's hint. The placement itself is the pointer mode's.
#pragma once

#include "commands/core/TPlvAxon.h"

class AInsertFloationgTopic : public TPlvAxon<AInsertFloationgTopic> {
protected:
    // False while another pointer mode is on (after floating topics were shown) and when
    // the view cannot take the mode.
    bool OnExecute(CKwzParameterSet& set) override;
};
