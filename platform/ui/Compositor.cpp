/*
 * Draws top-level windows into a surface by walking the rectangles of a clipped region and copying
 * or blending pixel by pixel. ComposeScreen runs ComposeWindow in the order the window manager
 * lists the windows, so a later one lands on top of an earlier one.
 */
#include "platform/ui/Compositor.h"

#include "platform/ui/WindowManager.h"

namespace platform {

void ComposeWindow(Surface& target, POINT origin, const CWnd& topLevel)
{
    const Surface* picture = topLevel.GetSurface();
    const bool layered = topLevel.GetExStyle() & WS_EX_LAYERED;
    if (!picture || !topLevel.IsWindowVisible() || topLevel.IsIconic() || (layered && !topLevel.HasLayeredPicture()))
        return;
    RECT window;
    topLevel.GetWindowRect(&window);
    Region shape = topLevel.WindowRgn() ? *topLevel.WindowRgn() : Region(picture->Bounds());
    // A window region may reach past the picture. This cut, and the one to the target below, keep
    // both row accesses in range without a test per pixel.
    shape = Region::Combine(shape, Region(picture->Bounds()), RGN_AND);
    // From the window's coordinates to the target's.
    const int dx = window.left - origin.x;
    // With window.left 300 and origin.x 100, dx is 200: the picture's column 5 goes to target
    // column 205.
    const int dy = window.top - origin.y;
    shape.Offset(dx, dy);
    shape = Region::Combine(shape, Region(target.Bounds()), RGN_AND);
    const uint32_t alpha = topLevel.LayeredAlpha();
    for (const RECT& part : shape.Rects())
        for (int y = part.top; y < part.bottom; ++y) {
            const auto from = picture->Row(y - dy);
            const auto to = target.Row(y);
            for (int x = part.left; x < part.right; ++x) {
                const uint32_t pixel = from[size_t(x - dx)];
                // An ordinary window has no alpha of its own: the premultiplied colour is what shows.
                to[size_t(x)] = !layered ? pixel | 0xFF000000
                                         : BlendOver(to[size_t(x)], alpha == 255 ? pixel : Mix255(0, pixel, alpha));
            }
        }
}

Surface ComposeScreen()
{
    Surface screen(GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN), PackArgb(255, 0, 0, 0));
    for (const CWnd* wnd : WindowManager::Get().TopLevels())
        ComposeWindow(screen, {0, 0}, *wnd);
    return screen;
}

bool IsComposedIntoOwner(const CWnd& topLevel)
{
    const CWnd* owner = topLevel.GetOwner();
    return owner && (topLevel.GetExStyle() & (WS_EX_LAYERED | WS_EX_TRANSPARENT) || topLevel.WindowRgn());
}

const CWnd& ShownIn(const CWnd& topLevel)
{
    const CWnd* wnd = &topLevel;
    // A window without an owner ends the walk, so wnd never becomes null.
    while (IsComposedIntoOwner(*wnd))
        wnd = wnd->GetOwner();
    return *wnd;
}

} // namespace platform
