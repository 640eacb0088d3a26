#pragma once
// The table behind one kind of handle: objects owned by the table, found by handle value.
// Values come from one counter for every kind and are never reused, so a deleted handle, or
// a handle of another kind, finds nothing.

#include <cstdint>
#include <memory>
#include <unordered_map>

namespace platform {

uintptr_t NextHandleValue();

template <typename Handle, typename Object> class HandleTable {
public:
    Handle Add(std::unique_ptr<Object> object)
    {
        uintptr_t value = NextHandleValue();
        m_objects.emplace(value, std::move(object));
        return reinterpret_cast<Handle>(value);
    }
    Object* Find(Handle handle) const
    {
        auto it = m_objects.find(reinterpret_cast<uintptr_t>(handle));
        return it == m_objects.end() ? nullptr : it->second.get();
    }
    bool Remove(Handle handle) { return m_objects.erase(reinterpret_cast<uintptr_t>(handle)) == 1; }
    size_t Count() const { return m_objects.size(); }

private:
    std::unordered_map<uintptr_t, std::unique_ptr<Object>> m_objects;
};

} // namespace platform
