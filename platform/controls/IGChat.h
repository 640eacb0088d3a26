#pragma once
// The platform's chat control as the system calls it. The chat component does not call it
// yet; its operations come with that component.

#include "platform/com/IDispatch.h"

struct IGChat : IDispatch {
    static constexpr IID iid = platform::MakeGuid("{B0260F7B-F787-44D9-A3AB-09ADF3398426}");
};

inline constexpr CLSID CLSID_GChat = platform::MakeGuid("{1BB8FCEB-E7A0-4E19-B9C9-F62261C80417}");
inline constexpr char kGChatName[] = "Reroziro.VUroz";
