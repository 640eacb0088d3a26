#pragma once
// The screen as one picture: every shown top-level window laid over what is below it, in
// z-order. An ordinary window covers its rectangle (only its region when it is shaped);
// a layered window is blended by the alpha of the picture UpdateLayeredWindow gave it.
// The headless backend dumps this picture; the sdl backend composes the same way the
// popups that it shows inside the SDL window of their owner.

#include "platform/gfx/Surface.h"
#include "platform/ui/CWnd.h"

namespace platform {

// Lays the top-level window over `target`, whose pixel (0, 0) is at `origin` on the screen.
// A hidden or minimised window, and a layered one without a picture yet, leave it as it is.
void ComposeWindow(Surface& target, POINT origin, const CWnd& topLevel);
// The whole screen (SM_CXSCREEN by SM_CYSCREEN) over black.
Surface ComposeScreen();
// An owned popup that is layered, shaped or transparent to the mouse (WS_EX_TRANSPARENT,
// which WindowFromPoint passes over): a backend without
// per-pixel window alpha shows it inside its owner's window rather than as a window of
// its own, so it looks the same without a compositing window manager.
bool IsComposedIntoOwner(const CWnd& topLevel);
// The window whose backend window shows this one: itself, or for a popup composed into its
// owner, the first owner up the chain that is not composed.
const CWnd& ShownIn(const CWnd& topLevel);

} // namespace platform
