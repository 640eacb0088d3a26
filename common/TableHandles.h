#pragma once
// The handles and records that cross the card-table control's interfaces by address. The
// control keeps the bitmaps and records it is given but never owns or frees them.

#include "platform/gfx/Color.h"
#include "platform/gfx/GdiObjects.h"

// The program's person record; the control reads its user name and nickname.
struct TablePerson;
// The avatar entry shown on a seat's boards.
struct CAvact_Adv_Item;
// The magic-action item played in a Flash window.
struct CActionItem;
