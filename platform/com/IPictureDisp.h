#pragma once
// The automation face of a picture object, as the stock Picture property of a control
// carries it.

#include "platform/com/IDispatch.h"

struct IPictureDisp : IDispatch {
    static constexpr IID iid = platform::MakeGuid("{7BF80981-BF32-101A-8BBB-00AA00300CAB}");

protected:
    ~IPictureDisp() = default;
};
