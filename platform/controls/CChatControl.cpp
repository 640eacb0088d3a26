/*
 * Sits between the host and the chat window: incoming lines are copied, bounded and handed to
 * m_wnd, while the window's send and save requests go out to the connected sinks as events. Lines
 * arrive as raw pointers, so the methods that show them check for null and then copy both format
 * and text; the caller may reuse its memory once the call returns.
 */
#include "platform/controls/CChatControl.h"

#include "platform/sys/Text.h"

#include <cstring>

namespace platform {

namespace {
constexpr COLORREF kSystemColour = RGB(160, 0, 0);
constexpr size_t kSystemTextMax = 510;
// Lines come from the system, zero-terminated; the bound only keeps a stray one finite.
constexpr size_t kChatWndTextMax = 4096;

// The text of a record from outside ends at its zero or at the field's end, and on a whole
// character.
std::string TextOf(const char* text, size_t max)
{
    const size_t length = strnlen(text, max);
    return std::string(GbkCut({text, length}, length));
}

// Copying bytes asks no alignment of the caller's record, and the forced last zero ends a face
// name that fills its field.
GChatLineFormat FormatAt(const void* format)
{
    GChatLineFormat copy;
    std::memcpy(&copy, format, sizeof copy);
    copy.m_szFace[sizeof copy.m_szFace - 1] = '\0';
    return copy;
}
} // namespace

CChatControl::CChatControl() : IControlWindowImpl(m_wnd, kGChatName), CComConnectionPointContainer({IGChatEvents::iid})
{
    m_wnd.SetEvents({.send =
                         [this](const GChatLineFormat& format, const std::string& text) {
                             // The two addresses are lent for the length of the event, so a sink
                             // must copy what it wants to keep.
                             Fire(DISPID_GChat_SendChat,
                                  {VariantOf(static_cast<const void*>(&format)), VariantOf(int32_t(0)),
                                   VariantOf(static_cast<const void*>(text.c_str()))});
                         },
                     .save = [this] { Fire(DISPID_GChat_SaveChat); }});
}

void CChatControl::Fire(DISPID dispid, std::initializer_list<VARIANT> args)
{
    // A sink may release the last reference to the control meanwhile.
    CComPtr<IGChat> self(this);
    ConnectionPoint(IGChatEvents::iid).Fire(dispid, args);
}

HRESULT CChatControl::SetValue(size_t index, int32_t value)
{
    m_values[index] = value;
    return S_OK;
}

HRESULT CChatControl::SetObject(size_t index, HANDLE object)
{
    m_objects[index] = object;
    return S_OK;
}

HRESULT CChatControl::ShowMessage(const void* format, int32_t /*mine*/, const char* text)
{
    if (!format || !text)
        return E_POINTER;
    m_wnd.AddLine({.format = FormatAt(format), .text = TextOf(text, kChatWndTextMax), .link = {}});
    return S_OK;
}

HRESULT CChatControl::ShowAdvMessage(const void* format, const char* link, const char* text)
{
    if (!format || !text)
        return E_POINTER;
    // A null link is allowed and gives an empty one, as in ShowMessage.
    m_wnd.AddLine({.format = FormatAt(format), .text = TextOf(text, kChatWndTextMax),
                   .link = link ? TextOf(link, kChatWndTextMax) : std::string()});
    return S_OK;
}

HRESULT CChatControl::ShowSystemMessage(const void* record, int32_t)
{
    if (!record)
        return E_POINTER;
    GChatSystemLine line;
    // The whole record is read, so the host must supply all of its bytes even for a short text.
    std::memcpy(&line, record, sizeof line);
    GChatLineFormat format;
    WriteTextField(format.m_szFace, gbk(u8"宋体"));
    // Face and colour are fixed here; nothing in the record is used for them.
    format.m_nColor = int32_t(kSystemColour);
    m_wnd.AddLine({.format = format, .text = TextOf(line.m_szText, kSystemTextMax), .link = {}});
    return S_OK;
}

HRESULT CChatControl::SetBkColor(COLORREF colour)
{
    m_wnd.SetBkColor(colour);
    return S_OK;
}

HRESULT CChatControl::SetChatTarget(const char* nickname)
{
    if (!nickname)
        return E_POINTER;
    m_wnd.SetChatTarget(TextOf(nickname, 33));
    return S_OK;
}

} // namespace platform
