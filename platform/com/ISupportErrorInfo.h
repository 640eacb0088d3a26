#pragma once
// The question whether an object's interface reports rich error information.

#include "platform/com/IUnknown.h"

struct ISupportErrorInfo : IUnknown {
    static constexpr IID iid = platform::MakeGuid("{DF0B3D60-548F-101B-8E65-08002B2BD119}");

    // S_OK for an interface that does, S_FALSE for any other.
    virtual HRESULT InterfaceSupportsErrorInfo(const IID& riid) = 0;
};
