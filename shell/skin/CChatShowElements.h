#pragma once
// The chat element. Nothing in this program loads chat pictures into it: it keeps the chat
// control's windows for the skin's changes.

#include "shell/skin/CMFCShowElement.h"

class CChatShowElements : public CMFCShowElement {};
