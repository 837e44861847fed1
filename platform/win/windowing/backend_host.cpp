/*
 * Keeps the single backend the windowing core presents on in a function-local static, created by
 * backend::CreateBackend the first time CurrentBackend runs. OpenScreen exists only to force that
 * creation.
 */
#include "platform/win/windowing/backend_host.h"

#include "platform/win/windowing/detail/input_state.h"
#include "platform/win/windowing/detail/queue.h"
#include "platform/win/windowing/detail/window_table.h"

namespace backend_host {

namespace {

std::unique_ptr<backend::Backend>& Installed() {
    static std::unique_ptr<backend::Backend> installed;
    return installed;
}

} // namespace

void OpenScreen() {
    static_cast<void>(CurrentBackend());
}

backend::Backend& CurrentBackend() {
    std::unique_ptr<backend::Backend>& installed = Installed();
    if (!installed) {
        installed = backend::CreateBackend();
    }
    return *installed;
}

backend::Backend* InstalledBackend() {
    return Installed().get();
}

bool UseBackend(std::unique_ptr<backend::Backend> next) {
    // A null `next` or any live top-level refuses the swap, and `next` is then destroyed on
    // return. After a swap, the queued raw input and input messages of the old backend are
    // dropped.
    if (!next || !win::detail::TopLevels().empty()) {
        return false;
    }
    Installed() = std::move(next);
    // Events of the backend that goes away mean nothing to the next one.
    win::detail::DropRawInput();
    win::detail::DropInputMessages();
    return true;
}

} // namespace backend_host
