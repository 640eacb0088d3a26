#pragma once
// Marshalling of an interface's calls for the local server, generated from the list of its
// methods in virtual-table order. Arguments are [in] only: integers by value, pointers to
// plain records as a presence byte and the record's bytes (a null pointer arrives null).

#include "platform/com/CWireReader.h"
#include "platform/com/CWireWriter.h"
#include "platform/com/HRESULT.h"

#include <optional>
#include <tuple>
#include <type_traits>

template <class T>
struct WireArg;

template <class T>
    requires std::is_integral_v<T>
struct WireArg<T> {
    static void Write(CWireWriter& w, T value) { w.Put(value); }
    bool Read(CWireReader& r) { return r.Get(m_value); }
    T Get() const { return m_value; }

private:
    T m_value{};
};

template <class R>
    requires std::is_trivially_copyable_v<R>
struct WireArg<const R*> {
    static void Write(CWireWriter& w, const R* record)
    {
        w.Put(uint8_t(record ? 1 : 0));
        if (record) w.PutBytes(record, sizeof(R));
    }
    bool Read(CWireReader& r)
    {
        uint8_t present = 0;
        if (!r.Get(present) || present > 1) return false;
        if (!present) return true;
        m_record.emplace();
        return r.GetBytes(&m_record->value, sizeof(R));
    }
    const R* Get() const { return m_record ? &m_record->value : nullptr; }

private:
    // A NUL after the record, so a text field that the sender left unterminated still ends
    // inside this copy.
    struct Guarded {
        R value;
        char guard = 0;
    };
    std::optional<Guarded> m_record;
};

template <auto Method>
struct MethodTag {};

// The methods of interface I in virtual-table order; a method's wire number is its index.
template <class I, auto... Methods>
struct ComMethodTable {
    using Interface = I;
    static constexpr uint32_t kCount = sizeof...(Methods);

    template <auto Method>
    static constexpr uint32_t IndexOf()
    {
        uint32_t index = 0, found = kCount;
        ((std::is_same_v<MethodTag<Method>, MethodTag<Methods>> ? found = index : 0, ++index), ...);
        static_assert(sizeof...(Methods) > 0);
        return found;
    }

    template <class... Params, class... Args>
    static void WriteArgs(CWireWriter& w, HRESULT (I::*)(Params...), Args... args)
    {
        (WireArg<Params>::Write(w, args), ...);
    }

    // Decodes the arguments of method `index` and makes the call; a packet whose arguments
    // are short, malformed or followed by more bytes is refused without a call.
    static HRESULT Invoke(I* object, uint32_t index, CWireReader& args)
    {
        HRESULT hr = DISP_E_MEMBERNOTFOUND;
        uint32_t at = 0;
        ((at++ == index ? (hr = InvokeOne(object, Methods, args), 0) : 0), ...);
        return hr;
    }

private:
    template <class... Params>
    static HRESULT InvokeOne(I* object, HRESULT (I::*method)(Params...), CWireReader& r)
    {
        std::tuple<WireArg<std::remove_cvref_t<Params>>...> values;
        bool whole = std::apply([&](auto&... v) { return (v.Read(r) && ... && true); }, values);
        if (!whole || !r.AtEnd()) return RPC_E_INVALID_DATAPACKET;
        return std::apply([&](auto&... v) { return (object->*method)(v.Get()...); }, values);
    }
};
