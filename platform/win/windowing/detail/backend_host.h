// Which backend the windowing core presents its top-levels on. Outside namespace win: this is
// our platform's business, not part of the interface the layers above call.
#pragma once

#include "platform/backend/backend.h"

#include <memory>

namespace backend_host {

// The backend in use; created by backend::CreateBackend on first use.
[[nodiscard]] backend::Backend& CurrentBackend();
// Installs a backend before any top-level exists; false (and `next` dropped) otherwise.
bool UseBackend(std::unique_ptr<backend::Backend> next);

} // namespace backend_host
