// A refusal of a skin folder: the file it concerns, the object (a path of names joined by "\",
// as skin lookups spell it) and the property, each empty where it does not apply, and why.
#pragma once

#include "platform/vcl/sysutils.h"

#include <string>

namespace skin_compiler {

class ESkinFolderError : public vcl::Exception {
public:
    ESkinFolderError(std::string file, std::string object, std::string property,
                     std::string reason);

    [[nodiscard]] const std::string& File() const { return m_File; }
    [[nodiscard]] const std::string& Object() const { return m_Object; }
    [[nodiscard]] const std::string& Property() const { return m_Property; }
    [[nodiscard]] const std::string& Reason() const { return m_Reason; }

private:
    std::string m_File;
    std::string m_Object;
    std::string m_Property;
    std::string m_Reason;
};

} // namespace skin_compiler
