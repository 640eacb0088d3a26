#pragma once
// The messages that the widgets send their owners.

#include "platform/ui/Message.h"

constexpr UINT WM_PAGE_PREV = WM_USER + 100;
constexpr UINT WM_PAGE_NEXT = WM_USER + 101;
// wParam: the absolute index of the chosen item (low 16 bits).
constexpr UINT WM_PREVIEW_SELECT = WM_USER + 102;
constexpr UINT WM_SETUP_SHOP = WM_USER + 300;
constexpr UINT WM_SETUP_HELP = WM_USER + 301;
constexpr UINT WM_SETUP_SETTINGS = WM_USER + 302;
constexpr UINT WM_SETUP_EXIT = WM_USER + 303;
