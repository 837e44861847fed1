// Opening the screen before anything else, as X programs open their display first. Our
// platform's business rather than the interface's, so it lives outside namespace win; the
// application calls it without seeing any backend.
#pragma once

namespace backend_host {

// Chooses the backend now rather than at the first window: without a usable display (and
// without VO_HEADLESS) the process ends here with status 1.
void OpenScreen();

} // namespace backend_host
