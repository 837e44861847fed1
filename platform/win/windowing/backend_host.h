// Which backend the windowing core presents its top-levels on. Choosing one is our platform's
// business, not part of the interface the layers above call, so it lives outside namespace win.
#pragma once

#include "platform/backend/backend.h"
#include "platform/win/windowing/open_screen.h"

#include <memory>

namespace backend_host {

// The backend in use; created by backend::CreateBackend on first use.
[[nodiscard]] backend::Backend& CurrentBackend();
// The backend in use, or null while none has been chosen.
[[nodiscard]] backend::Backend* InstalledBackend();
// Installs a backend before any top-level exists; false (and `next` dropped) otherwise.
bool UseBackend(std::unique_ptr<backend::Backend> next);

} // namespace backend_host
