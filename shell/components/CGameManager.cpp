/*
 * Loads the shared bitmaps into global handles and frees them on reload or destruction.
 */
#include "shell/components/CGameManager.h"

#include "core/CTaveloApp.h"
#include "platform/gfx/GdiObjects.h"

CGameManager::~CGameManager()
{
    DeleteBitmaps();
}

void CGameManager::DeleteBitmaps()
{
    // Each handle is nulled after deletion, so a second call, or the destructor after a reload,
    // deletes nothing twice.
    for (HBITMAP* bitmap : {&g_hCardsLarge, &g_hCardsSmall, &g_hCardsBack, &g_hTableBk}) {
        if (*bitmap)
            DeleteObject(*bitmap);
        *bitmap = nullptr;
    }
}

void CGameManager::LoadBitmaps()
{
    DeleteBitmaps();
    g_hCardsLarge = LoadBitmap(theApp.GetResDll(), "CARDS_LARGE");
    g_hCardsSmall = LoadBitmap(theApp.GetResDll(), "CARDS_SMALL");
    g_hCardsBack = LoadBitmap(theApp.GetResDll(), "CARDS_BACK");
    g_hTableBk = LoadBitmap(theApp.GetResDll(), "TABLE_BK2");
}
