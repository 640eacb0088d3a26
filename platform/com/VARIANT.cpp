/*
 * Creates, copies and frees tagged values. The tag alone decides ownership: texts and interface
 * references belong to the VARIANT, while numbers and addresses are plain bits, so a union member
 * must be set together with its matching tag.
 */
#include "platform/com/VARIANT.h"

#include "platform/com/IUnknown.h"

void VariantInit(VARIANT* value)
{
    *value = VARIANT{};
}

HRESULT VariantClear(VARIANT* value)
{
    if (!value) return E_POINTER;
    switch (value->vt) {
    case VT_BSTR: SysFreeString(value->bstrVal); break;
    case VT_UNKNOWN:
    case VT_DISPATCH:
        if (value->punkVal) value->punkVal->Release();
        break;
    default: break;
    }
    *value = VARIANT{};
    return S_OK;
}

HRESULT VariantCopy(VARIANT* target, const VARIANT* source)
{
    if (!target || !source) return E_POINTER;
    // Clearing the target first would free the very text about to be copied.
    if (target == source) return S_OK;
    VariantClear(target);
    VARIANT copy = *source;
    if (copy.vt == VT_BSTR && source->bstrVal) {
        copy.bstrVal = SysAllocStringLen(source->bstrVal, SysStringLen(source->bstrVal));
        // The target was cleared above, so it stays empty on this failure.
        if (!copy.bstrVal) return E_OUTOFMEMORY;
    } else if ((copy.vt == VT_UNKNOWN || copy.vt == VT_DISPATCH) && copy.punkVal) {
        copy.punkVal->AddRef();
    }
    *target = copy;
    return S_OK;
}

VARIANT VariantOf(int16_t value)
{
    VARIANT v;
    v.vt = VT_I2;
    v.iVal = value;
    return v;
}

VARIANT VariantOf(int32_t value)
{
    VARIANT v;
    v.vt = VT_I4;
    v.lVal = value;
    return v;
}

VARIANT VariantOf(const void* address)
{
    VARIANT v;
    // VariantClear has no case for VT_PTR, so the address is never freed.
    v.vt = VT_PTR;
    v.byref = const_cast<void*>(address);
    return v;
}
