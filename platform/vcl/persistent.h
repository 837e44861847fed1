// TPersistent: objects that can be assigned to one another and stored in descriptions.
#pragma once

#include "platform/vcl/typinfo.h"

#include <string>

namespace vcl {

class TFiler;

class TPersistent : public TObject {
    VCL_DECLARE_CLASS(TPersistent)
public:
    // Copies `source` into this object; raises EConvertError when neither side knows how.
    virtual void Assign(const TPersistent* source);
    // Declares properties that are not in the published table (binary data, lists).
    virtual void DefineProperties(TFiler& filer);
    [[nodiscard]] virtual TPersistent* GetOwner() const { return nullptr; }
    [[nodiscard]] virtual std::string GetNamePath() const;

protected:
    // Called by Assign when this object does not know the destination's class.
    virtual void AssignTo(TPersistent* dest) const;
    [[noreturn]] void AssignError(const TPersistent* source) const;
};

} // namespace vcl
