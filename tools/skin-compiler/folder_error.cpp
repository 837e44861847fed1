/*
 * Builds the message of a skin-folder refusal by joining the parts that are present, such as
 * "objects.txt: object Form\Panel: property Left: reason", and also keeps each part apart.
 */
#include "tools/skin-compiler/folder_error.h"

namespace skin_compiler {
namespace {

std::string Compose(const std::string& file, const std::string& object, const std::string& property,
                    const std::string& reason) {
    std::string text = file;
    if (!object.empty()) {
        text += ": object " + object;
    }
    if (!property.empty()) {
        text += ": property " + property;
    }
    return text + ": " + reason;
}

} // namespace

// Compose reads the parameters before they are moved into the members, because the base class is
// initialised first.
ESkinFolderError::ESkinFolderError(std::string file, std::string object, std::string property,
                                   std::string reason)
    : vcl::Exception(Compose(file, object, property, reason)), m_File(std::move(file)),
      m_Object(std::move(object)), m_Property(std::move(property)), m_Reason(std::move(reason)) {}

} // namespace skin_compiler
