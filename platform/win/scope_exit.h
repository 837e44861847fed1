// The general saver: runs an undo step at the end of a scope, also when the scope is left by an
// exception. For state that has no saver of its own (a busy flag, an update count); the savers
// of device-context state are in gdi/dc_savers.h.
#pragma once

#include <utility>

namespace scope {

template <typename Undo> class OnExit {
public:
    explicit OnExit(Undo undo) : m_Undo(std::move(undo)) {}
    ~OnExit() { m_Undo(); }
    OnExit(const OnExit&) = delete;
    OnExit& operator=(const OnExit&) = delete;

private:
    Undo m_Undo;
};

} // namespace scope
