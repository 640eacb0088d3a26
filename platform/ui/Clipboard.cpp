/*
 * The backend is asked on each call, and text is converted between GBK and UTF-8 only for SDL;
 * otherwise the caller's bytes are kept unchanged.
 */
#include "platform/ui/Clipboard.h"

#include "platform/sys/Text.h"
#include "platform/ui/UiBackend.h"
#include "platform/ui/sdl/SdlClipboard.h"

namespace platform {
namespace {

std::string& HeldText()
{
    // Empty until the first set.
    static std::string text;
    return text;
}

} // namespace

void SetClipboardText(std::string_view gbk)
{
    if (SelectedUiBackend() == UiBackend::Sdl)
        sdl::SetClipboardUtf8(Utf8FromGbk(gbk));
    else
        HeldText() = gbk;
}

std::string GetClipboardText()
{
    if (SelectedUiBackend() == UiBackend::Sdl)
        return GbkFromUtf8(sdl::ClipboardUtf8());
    return HeldText();
}

} // namespace platform
