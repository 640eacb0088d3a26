#pragma once
// The child windows, messages and timer of the table window and its frame.

#include "core/ControlIds.h"
#include "platform/ui/Message.h"

#include <cstdint>

// The hosted controls' own ids are the game core's, which creates them.
inline constexpr UINT IDC_TABLEWND = 0x8100;
inline constexpr UINT IDC_SPLITTER_BAR = 0x8101;
inline constexpr UINT IDC_ADV_BROWSER = 0x9008;
inline constexpr UINT IDC_SETUP_BUTTONS = 0x9009;
inline constexpr UINT IDC_TITLE_BUTTONS = 0x9016;

inline constexpr UINT ID_MAKE_FRIEND = 50001;

// Any sender that wants the style library loaded again.
inline constexpr UINT WM_SKIN_RELOAD = WM_USER + 112;

// Once, 5 seconds after the components exist: the advertisement page.
inline constexpr UINT_PTR ID_TIMER_ADVERT = 230;
