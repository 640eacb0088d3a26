#pragma once
// A picture object's own interface, as a control reads the picture behind its stock
// Picture property: the bitmap it holds, its size and its attributes.

#include "platform/com/IUnknown.h"

#include <cstdint>

struct HBITMAP__;
using HBITMAP = HBITMAP__*;

struct IPicture : IUnknown {
    static constexpr IID iid = platform::MakeGuid("{7BF80980-BF32-101A-8BBB-00AA00300CAB}");

    // The bitmap stays the picture's.
    virtual HRESULT get_Handle(HBITMAP* handle) = 0;
    // HIMETRIC units on the original platform; pixels here, as only their sign is read.
    virtual HRESULT get_Width(int32_t* width) = 0;
    virtual HRESULT get_Height(int32_t* height) = 0;
    // Non-zero for a scalable or transparent picture, which no pattern can be made of.
    virtual HRESULT get_Attributes(uint32_t* attributes) = 0;

protected:
    ~IPicture() = default;
};
