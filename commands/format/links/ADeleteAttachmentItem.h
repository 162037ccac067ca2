// Removing one attached file (33043): the attachment pop-over names the file by its
// binary-data reference (PLVSET_ATTACHMENT_FILE); the first file of the focused
// topic's attachment holding the same payload goes with its name, and the attachment
// itself goes with its last file. Hidden attachments are shown first.
#pragma once

#include <cstdint>

#include "commands/core/TPlvAxon.h"
#include "params/PlvHostIds.h"

class CKwzAxonState;
class CKwzParameterArray;

class ADeleteAttachmentItem : public TPlvAxon<ADeleteAttachmentItem> {
public:
    // Enabled for at most one selected object and a focused topic with an attachment.
    static bool _UpdateState(IKwzAxonManager* manager, const tagAxonCtx* ctx, CKwzAxonState* state);

protected:
    // False, nothing changed, without the file's reference, without an attachment on the
    // focused topic or when its files cannot be read. A reference matching no file keeps
    // every file and answers true.
    bool OnExecute(CKwzParameterSet& set) override;

private:
    // The index of the first file holding the payload of the id; -1 when none does.
    int64_t _FindFile(const CKwzParameterArray& files, uint32_t id);
};
