#pragma once
// The chat control: IGChat over the chat window, raising IGChatEvents when a line is sent
// or the log is to be saved. The skin's numbers and GDI objects are kept; this control's
// look takes only the background colour from them.

#include "platform/com/CComConnectionPoint.h"
#include "platform/com/CComObject.h"
#include "platform/controls/CChatWnd.h"
#include "platform/controls/IGChat.h"
#include "platform/ui/IControlWindowImpl.h"

#include <array>

namespace platform {

class CChatControl : public CComObjectRoot,
                     public IDispatchImpl<IGChat>,
                     public IControlWindowImpl,
                     public CComConnectionPointContainer {
public:
    using InterfaceMap = ComInterfaceMap<IGChat, IDispatch, IControlWindow, IConnectionPointContainer>;

    CChatControl();

    HRESULT SetSkinValue1(int32_t value) override { return SetValue(0, value); }
    HRESULT SetSkinValue2(int32_t value) override { return SetValue(1, value); }
    HRESULT SetSkinValue3(int32_t value) override { return SetValue(2, value); }
    HRESULT ShowMessage(const void* format, int32_t mine, const char* text) override;
    HRESULT SetSkinObject1(HANDLE object) override { return SetObject(0, object); }
    HRESULT SetSkinObject2(HANDLE object) override { return SetObject(1, object); }
    HRESULT SetSkinObject3(HANDLE object) override { return SetObject(2, object); }
    HRESULT SetSkinObject4(HANDLE object) override { return SetObject(3, object); }
    HRESULT SetSkinObject5(HANDLE object) override { return SetObject(4, object); }
    HRESULT SetSkinObject6(HANDLE object) override { return SetObject(5, object); }
    HRESULT SetSkinObject7(HANDLE object) override { return SetObject(6, object); }
    HRESULT SetSkinObject8(HANDLE object) override { return SetObject(7, object); }
    HRESULT SetBkColor(COLORREF colour) override;
    HRESULT ShowAdvMessage(const void* format, const char* link, const char* text) override;
    HRESULT SetChatTarget(const char* nickname) override;
    // Nothing in this control answers the two commands.
    HRESULT Command1() override { return S_OK; }
    HRESULT Command2() override { return S_OK; }
    HRESULT ShowSystemMessage(const void* record, int32_t reserved) override;

    CChatWnd& Window() { return m_wnd; }
    int32_t SkinValue(size_t index) const { return m_values.at(index); }
    HANDLE SkinObject(size_t index) const { return m_objects.at(index); }

private:
    HRESULT SetValue(size_t index, int32_t value);
    HRESULT SetObject(size_t index, HANDLE object);
    void Fire(DISPID dispid, std::initializer_list<VARIANT> args = {});

    CChatWnd m_wnd;
    std::array<int32_t, 3> m_values{};
    std::array<HANDLE, 8> m_objects{};
};

} // namespace platform
