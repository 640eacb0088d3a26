#include "tablectl/CFlashWnd.h"

#include "platform/com/BSTR.h"
#include "platform/com/CComError.h"
#include "platform/sys/Diagnostics.h"
#include "platform/sys/Text.h"
#include "platform/ui/WindowManager.h"

#include <algorithm>

SIZE CFlashWnd::ShowSize(const CActionItem& item)
{
    if (item.m_bstrName == platform::gbk(u8"哈哈笑")) return SIZE{200, 200};
    const int screenWidth = std::max(GetSystemMetrics(SM_CXSCREEN), 1);
    const int screenHeight = std::max(GetSystemMetrics(SM_CYSCREEN), 1);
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

void CFlashWnd::ShowContent(const CActionItem* item, const char* tip)
{
    if (!m_pControl || item == nullptr) return;
    const std::string& path = item->m_bstrSwf;
    m_bShowing = true;
    m_strTip = tip != nullptr ? tip : "";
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
    if (!m_strTip.empty()) ComCall(m_pControl, &IShockwaveFlash::SetVariable, CComBSTR("tipword.text"), CComBSTR(m_strTip));
    ComCall(m_pControl, &IShockwaveFlash::Play);
}
