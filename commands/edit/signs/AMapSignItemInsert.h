// Adding a sign to a group of the sheet, or changing the sign of that GUID (33048): the
// request names the sign and its group, and may give a name and a picture file, which is
// embedded as binary data, and may ask (0x7004) for a new sign to be assigned to the
// selected topics' tasks as a resource in the same step. The icon marker commands import
// built-in signs through it.
#pragma once

#include "commands/core/TPlvAxon.h"
#include "foundation/KwzTypes.h"

class AMapSignItemInsert : public TPlvAxon<AMapSignItemInsert> {
protected:
    // False, nothing changed, without the sign or a group of the sheet, for a picture
    // path that is no regular file or cannot be embedded, and when the sign manager
    // refuses.
    bool OnExecute(CKwzParameterSet& set) override;

private:
    // The picture file as binary data under the sign set's picture item.
    bool _EmbedPicture(CKwzParameterSet& sign, const wchar_t* path);
    bool _AssignToTask(const _GUID& resource);
};
