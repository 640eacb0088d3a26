#pragma once
// The platform's web pane as the system calls it: it is sent to an address and shows it.
// The navigation options (flags, target frame, post data, headers) are accepted and
// ignored, as the system passes none.

#include "platform/com/IDispatch.h"

struct IWebBrowser2 : IDispatch {
    static constexpr IID iid = platform::MakeGuid("{44FC66FE-35C4-4D07-B04B-84B5640DD43C}");

    virtual HRESULT Navigate(BSTR url, VARIANT* flags, VARIANT* targetFrame, VARIANT* postData,
                             VARIANT* headers) = 0;
    // The address last navigated to; an empty text before the first.
    virtual HRESULT get_LocationURL(BSTR* url) = 0;
};

inline constexpr CLSID CLSID_WebBrowser = platform::MakeGuid("{06E980A8-4846-4F8E-BC60-3EB6B0B8ACD8}");
inline constexpr char kWebBrowserName[] = "Shell.Explorer";
