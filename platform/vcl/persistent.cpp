/*
 * Assign uses double dispatch: it hands the copy to the source's AssignTo, whose default calls
 * back into the destination's AssignError. A copy therefore raises EConvertError unless one of the
 * two classes overrides its side.
 */
#include "platform/vcl/persistent.h"

#include "platform/vcl/sysutils.h"

namespace vcl {

// The metaclass is built once, on first use, with TObject's metaclass as its parent.
const TMetaClass& TPersistent::StaticClass() {
    static const TClassOf<TPersistent> meta("TPersistent", &TObject::StaticClass());
    return meta;
}

void TPersistent::Assign(const TPersistent* source) {
    if (source == nullptr) {
        AssignError(nullptr);
    }
    source->AssignTo(this);
}

void TPersistent::AssignTo(TPersistent* dest) const {
    dest->AssignError(this);
}

void TPersistent::AssignError(const TPersistent* source) const {
    const std::string sourceName = source != nullptr ? source->ClassName() : "nil";
    throw EConvertError("Cannot assign a " + sourceName + " to a " + ClassName());
}

void TPersistent::DefineProperties(TFiler&) {}

std::string TPersistent::GetNamePath() const {
    return ClassName();
}

} // namespace vcl
