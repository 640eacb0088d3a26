#pragma once
// Automation values, for the kinds that the system's events and calls carry: 16- and
// 32-bit integers, booleans, texts, interfaces, and addresses (which the original passes
// "in a long" and which travel here as VT_PTR, never narrowed).

#include "platform/com/BSTR.h"
#include "platform/com/HRESULT.h"

#include <cstdint>

struct IUnknown;
struct IDispatch;

using VARTYPE = uint16_t;
using VARIANT_BOOL = int16_t;
constexpr VARIANT_BOOL VARIANT_TRUE = -1;
constexpr VARIANT_BOOL VARIANT_FALSE = 0;

enum VARENUM : VARTYPE {
    VT_EMPTY = 0,
    VT_I2 = 2,
    VT_I4 = 3,
    VT_BSTR = 8,
    VT_DISPATCH = 9,
    VT_BOOL = 11,
    VT_UNKNOWN = 13,
    VT_UI4 = 19,
    VT_PTR = 26,
};

struct VARIANT {
    VARTYPE vt = VT_EMPTY;
    union {
        void* byref = nullptr;
        int16_t iVal;
        int32_t lVal;
        uint32_t ulVal;
        VARIANT_BOOL boolVal;
        BSTR bstrVal;
        IUnknown* punkVal;
        IDispatch* pdispVal;
    };
};

void VariantInit(VARIANT* value);
// Frees the text or releases the interface that the value holds; leaves it empty.
HRESULT VariantClear(VARIANT* value);
// A deep copy: a new text, another reference.
HRESULT VariantCopy(VARIANT* target, const VARIANT* source);

// Values for an event's arguments; the caller keeps what an address points to.
VARIANT VariantOf(int16_t value);
VARIANT VariantOf(int32_t value);
VARIANT VariantOf(const void* address);
