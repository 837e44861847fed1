// Process-wide tables that turn handles into objects. Handle values are multiples of four that
// are never reused, so a stale handle finds nothing. Lookups hand out shared ownership so that a
// handle closed on another thread cannot free an object in the middle of a call.
#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <unordered_map>

namespace win::detail {

template <class T> class HandleTable {
public:
    std::uintptr_t Insert(std::shared_ptr<T> object) {
        std::lock_guard lock(m_Mutex);
        m_Next += 4;
        m_Objects.emplace(m_Next, std::move(object));
        return m_Next;
    }

    [[nodiscard]] std::shared_ptr<T> Find(std::uintptr_t handle) const {
        std::lock_guard lock(m_Mutex);
        const auto it = m_Objects.find(handle);
        return it == m_Objects.end() ? nullptr : it->second;
    }

    std::shared_ptr<T> Remove(std::uintptr_t handle) {
        std::lock_guard lock(m_Mutex);
        const auto it = m_Objects.find(handle);
        if (it == m_Objects.end()) {
            return nullptr;
        }
        auto object = std::move(it->second);
        m_Objects.erase(it);
        return object;
    }

private:
    mutable std::mutex m_Mutex;
    std::unordered_map<std::uintptr_t, std::shared_ptr<T>> m_Objects;
    std::uintptr_t m_Next = 0;
};

// Anything a HANDLE can stand for; closing the handle destroys it.
class KernelObject {
public:
    virtual ~KernelObject() = default;
};

HandleTable<KernelObject>& KernelHandles();

} // namespace win::detail
