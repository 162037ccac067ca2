// The "Test" category's command (6): opens the application folder's default document into
// a scratch book without a view and gives the book up again; the answer tells whether the
// document could be opened. Writes its progress lines to standard output.
#pragma once

#include "params/axon/CKwzAxon.h"

class AGetBookPreview : public CKwzAxon {
protected:
    // False when the scratch book cannot be made, when "${App}/default.qdm" does not fit
    // the path buffers, or when the document does not open. The scratch book leaves the
    // engine's books in every case.
    bool OnExecute(CKwzParameterSet& set) override;
};

// The command's one process-wide instance.
IKwzAxon* PlvGetBookPreviewAxon();
