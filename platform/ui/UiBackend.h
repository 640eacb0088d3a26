#pragma once
// The user-interface backend, chosen once at start.

namespace platform {

enum class UiBackend { Headless, Sdl };

// QORB_UI=headless|sdl; without it sdl when a display is available, else headless.
UiBackend SelectedUiBackend();

} // namespace platform
