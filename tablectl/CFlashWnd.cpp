/*
 * Plays a magic action in a layered popup that hosts the movie control. PlayOver makes the window
 * on first use, places and shows it, hands the item to ShowContent and restarts the table's hide
 * timer. ShowContent compares the item's path with the movie kept in m_strMovie and takes one of
 * two hooks, for a new or a repeated movie; both end in PlayMovie.
 */
#include "tablectl/CFlashWnd.h"

#include "platform/com/BSTR.h"
#include "platform/com/CComError.h"
#include "platform/sys/Diagnostics.h"
#include "platform/sys/Text.h"
#include "platform/ui/CMessageBox.h"
#include "platform/ui/WindowManager.h"

#include <algorithm>

SIZE CFlashWnd::ShowSize(const CActionItem& item)
{
    if (item.m_bstrName == platform::gbk(u8"哈哈笑")) return SIZE{200, 200};
    // std::clamp needs an upper bound no lower than its lower one, so a metric of 0 is raised to
    // 1.
    const int screenWidth = std::max(GetSystemMetrics(SM_CXSCREEN), 1);
    const int screenHeight = std::max(GetSystemMetrics(SM_CYSCREEN), 1);
    // On a screen of 1920 x 1080 an item of 3000 x 400 becomes 1920 x 400 and is logged.
    const SIZE size{std::clamp(item.m_nShowWidth, 1, screenWidth), std::clamp(item.m_nShowHeight, 1, screenHeight)};
    if (size.cx != item.m_nShowWidth || size.cy != item.m_nShowHeight) {
        platform::Diag("magic action %d: show size %d x %d kept within the screen", item.m_nId, item.m_nShowWidth,
                       item.m_nShowHeight);
    }
    return size;
}

bool CFlashWnd::OnAfterCreate()
{
    ComCall(m_pControl, &IShockwaveFlash::get_FlashVersion, &m_nFlashVersion);
    // Version 8 draws its transparency wrongly; its frames are rendered twice instead.
    m_bFixTransparency = ((m_nFlashVersion >> 16) & 0xFF) == 8;
    platform::Diag(m_bFixTransparency ? "m_bFixTransparency=TRUE" : "m_bFixTransparency=FALSE");
    ComCall(m_pControl, &IShockwaveFlash::put_WMode, CComBSTR(m_bTransparent ? "transparent" : "Opaque"));
    ComCall(m_pControl, &IShockwaveFlash::put_Scale, CComBSTR("showAll"));
    ComCall(m_pControl, &IShockwaveFlash::put_BackgroundColor, 0);
    ComCall(m_pControl, &IShockwaveFlash::put_EmbedMovie, VARIANT_FALSE);
    return true;
}

std::unique_ptr<CFlashWnd> CFlashWnd::MakeOver(CWnd& table)
{
    auto flash = std::make_unique<CFlashWnd>();
    flash->SetUpdateLayeredWindow(&::UpdateLayeredWindow);
    flash->Create(CLSID_ShockwaveFlash, WS_EX_LAYERED, WS_POPUP | WS_VISIBLE | WS_CLIPSIBLINGS, &table);
    // The object is returned even without a window, so callers have to check IsCreated before
    // using it.
    if (!flash->IsCreated()) AfxMessageBox("InitFlash() error");
    return flash;
}

void CFlashWnd::PlayOver(std::unique_ptr<CFlashWnd>& flash, CWnd& table, UINT hideTimer, const RECT& rect,
                         const CActionItem& item, const char* tip)
{
    // Stopped first, so that the hide still pending from an earlier action cannot cut this one
    // short; the full time starts again below.
    table.KillTimer(hideTimer);
    if (!flash) flash = MakeOver(table);
    if (flash->IsCreated()) {
        flash->PlaceOver(rect);
        flash->ShowWindow(SW_SHOW);
        flash->ShowContent(&item, tip);
    }
    table.SetTimer(hideTimer, kHideAfterMs);
}

void CFlashWnd::ShowContent(const CActionItem* item, const char* tip)
{
    if (!m_pControl || item == nullptr) return;
    const std::string& path = item->m_bstrSwf;
    m_bShowing = true;
    m_strTip = tip != nullptr ? tip : "";
    // Case is ignored because Windows paths do not depend on it. The tip and the new path are
    // stored before the hooks run, since PlayMovie reads the tip and the hooks read the path.
    if (!platform::EqualsNoCase(path, m_strMovie)) {
        m_strMovie = path;
        OnAfterShowingContent();
        return;
    }
    OnAfterShowingContent_WithoutLoad();
}

bool CFlashWnd::OnAfterShowingContent()
{
    PlayMovie(m_strMovie);
    return true;
}

bool CFlashWnd::OnAfterShowingContent_WithoutLoad()
{
    platform::Diag("CFlashWnd::OnAfterShowingContent_WithoutLoad()");
    // A blank movie first, so that the same path starts again at its first frame.
    ComCall(m_pControl, &IShockwaveFlash::put_Movie, CComBSTR(" "));
    PlayMovie(m_strMovie);
    return true;
}

void CFlashWnd::PlayMovie(const std::string& path)
{
    ComCall(m_pControl, &IShockwaveFlash::put_EmbedMovie, VARIANT_TRUE);
    ComCall(m_pControl, &IShockwaveFlash::put_Movie, CComBSTR(path));
    // The variable belongs to the loaded movie, so the tip is set after the path; an empty tip
    // leaves the movie's own text alone.
    if (!m_strTip.empty()) ComCall(m_pControl, &IShockwaveFlash::SetVariable, CComBSTR("tipword.text"), CComBSTR(m_strTip));
    ComCall(m_pControl, &IShockwaveFlash::Play);
}
