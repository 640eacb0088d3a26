/*
 * Tracks which tool the mouse is over and shows its text in a popup driven by two one-shot timers.
 * RelayEvent records the tool in m_current and starts the show timer; Show fetches the text,
 * places the window and starts the pop timer, which hides it again. Pop is the common way back: it
 * stops both timers, clears the text and hides the window. The current tool is kept as window and
 * id, not as a pointer into m_tools, so it survives changes to that vector.
 */
#include "platform/ui/CToolTipCtrl.h"

#include "platform/sys/Text.h"
#include "platform/ui/SysColors.h"
#include "platform/ui/WindowManager.h"

#include <algorithm>
#include <cstring>

namespace platform {
namespace {

constexpr UINT_PTR kShowTimer = 1;
constexpr UINT_PTR kPopTimer = 2;
constexpr int kPadding = 3;
// The tip appears this far below the cursor's point, clear of the cursor.
constexpr int kBelowCursor = 20;

} // namespace

BOOL CToolTipCtrl::Create(CWnd* parent, DWORD style)
{
    return CreateEx(WS_EX_TOPMOST, {}, WS_POPUP | WS_BORDER | style, {}, parent);
}

BOOL CToolTipCtrl::AddTool(CWnd* wnd, const char* text, const RECT* rect, UINT_PTR id)
{
    if (!IsWindow(wnd))
        return FALSE;
    // Adding a window and id again replaces the earlier tool, so the pair stays unique.
    DelTool(wnd, id);
    Tool tool{wnd, id, rect ? std::optional<RECT>(*rect) : std::nullopt, std::nullopt};
    // The callback value is compared as a pointer and never read. It leaves the text unset, which
    // makes TextOf ask the window; a null text becomes an empty one, for which Show displays
    // nothing.
    if (text != LPSTR_TEXTCALLBACK)
        tool.text = text ? text : "";
    m_tools.push_back(std::move(tool));
    return TRUE;
}

void CToolTipCtrl::DelTool(CWnd* wnd, UINT_PTR id)
{
    std::erase_if(m_tools, [&](const Tool& tool) { return tool.wnd == wnd && tool.id == id; });
    if (m_current && m_current->first == wnd && m_current->second == id) {
        m_current.reset();
        Pop();
    }
}

void CToolTipCtrl::Activate(BOOL activate)
{
    m_active = activate;
    if (!activate)
        Pop();
}

void CToolTipCtrl::SetDelayTime(UINT initialMs)
{
    m_initialMs = static_cast<int>(initialMs);
    // An initial delay of 500 gives 5000 ms before the tip hides and 100 ms when moving from a
    // shown tip to another tool.
    m_autopopMs = 10 * m_initialMs;
    m_reshowMs = m_initialMs / 5;
}

void CToolTipCtrl::SetDelayTime(DWORD which, int ms)
{
    switch (which) {
    case TTDT_AUTOMATIC:
        SetDelayTime(static_cast<UINT>(std::max(0, ms)));
        return;
    case TTDT_RESHOW:
        m_reshowMs = ms;
        return;
    case TTDT_AUTOPOP:
        m_autopopMs = ms;
        return;
    case TTDT_INITIAL:
        m_initialMs = ms;
        return;
    default:
        return;
    }
}

const CToolTipCtrl::Tool* CToolTipCtrl::ToolAt(const CWnd* wnd, POINT client) const
{
    for (const Tool& tool : m_tools) {
        if (tool.wnd != wnd)
            continue;
        RECT area;
        if (tool.rect)
            area = *tool.rect;
        else
            wnd->GetClientRect(&area);
        // With overlapping tools of one window, the one added first wins.
        if (area.Contains(client))
            return &tool;
    }
    return nullptr;
}

void CToolTipCtrl::RelayEvent(const MSG* message)
{
    if (!message || !IsCreated() || !IsWindow(message->hwnd))
        return;
    switch (message->message) {
    case WM_MOUSEMOVE: {
        const Tool* tool = ToolAt(message->hwnd, {GET_X_LPARAM(message->lParam), GET_Y_LPARAM(message->lParam)});
        const auto under = tool ? std::optional(std::pair{tool->wnd, tool->id}) : std::nullopt;
        // Moves within one tool change nothing, so the delay runs from entering the tool, and a
        // tip that has timed out or been clicked away stays hidden until the mouse leaves that
        // tool.
        if (under == m_current)
            return;
        // Read before Pop hides the window; otherwise the shorter reshow delay would never be
        // chosen.
        const bool wasShown = IsWindowVisible();
        m_current = under;
        m_silenced = false;
        Pop();
        if (m_current && m_active)
            SetTimer(kShowTimer, static_cast<UINT>(std::max(0, wasShown ? m_reshowMs : m_initialMs)));
        return;
    }
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
        // A click silences the tip until the mouse goes to another tool.
        m_silenced = true;
        Pop();
        return;
    case WM_MOUSELEAVE:
        m_current.reset();
        Pop();
        return;
    default:
        return;
    }
}

void CToolTipCtrl::Pop()
{
    KillTimer(kShowTimer);
    KillTimer(kPopTimer);
    m_shown.clear();
    if (IsWindowVisible())
        ShowWindow(SW_HIDE);
}

std::string CToolTipCtrl::TextOf(const Tool& tool)
{
    if (tool.text)
        return std::string(GbkCut(*tool.text, kMaxTextBytes));
    TOOLTIPTEXT request;
    request.hdr = {this, tool.id, TTN_NEEDTEXT};
    tool.wnd->SendMessage(WM_NOTIFY, tool.id, reinterpret_cast<LPARAM>(&request));
    // A pointer set by the handler is used only if it leads somewhere other than the request's own
    // buffer, which is read with its size as the limit below.
    if (request.lpszText && request.lpszText != request.szText && request.lpszText != LPSTR_TEXTCALLBACK)
        return std::string(GbkCut(request.lpszText, kMaxTextBytes));
    // The buffer is read within its own size: a handler that filled it to the end gets its
    // text cut on a character boundary, not read past.
    return std::string(GbkCut(ReadTextField(request.szText), kMaxTextBytes));
}

void CToolTipCtrl::Show()
{
    if (!m_current || !m_active || m_silenced)
        return;
    const auto tool = std::find_if(m_tools.begin(), m_tools.end(), [this](const Tool& t) {
        return t.wnd == m_current->first && t.id == m_current->second;
    });
    // The tool is looked up anew when the timer fires, since it may have been removed or its
    // window destroyed in the meantime.
    if (tool == m_tools.end() || !IsWindow(tool->wnd))
        return;
    const std::string text = TextOf(*tool);
    // Asking for the text runs the tool window's handler, which might destroy this control, so its
    // window is checked again before use.
    if (text.empty() || !IsCreated())
        return;
    m_shown = text;
    CDC measure;
    measure.SelectObject(GetFont());
    const SIZE size = measure.GetTextExtent(text);
    POINT at;
    GetCursorPos(&at);
    // Padding on both sides plus a one-pixel frame on each; OnPaint starts the text at 1 +
    // kPadding to match. A text 50 wide gives 50 + 6 + 2 = 58.
    const int width = size.cx + 2 * kPadding + 2;
    const int height = size.cy + 2 * kPadding + 2;
    // Keeps the tip on the screen; the inner max holds the upper bound at 0 or more when the tip
    // is wider than the screen.
    at.x = std::clamp(at.x, 0, std::max(0, GetSystemMetrics(SM_CXSCREEN) - width));
    at.y = std::min(at.y + kBelowCursor, std::max(0, GetSystemMetrics(SM_CYSCREEN) - height));
    SetWindowPos(&wndTopMost, at.x, at.y, width, height, SWP_NOACTIVATE | SWP_SHOWWINDOW);
    Invalidate();
    SetTimer(kPopTimer, static_cast<UINT>(std::max(0, m_autopopMs)));
}

void CToolTipCtrl::OnTimer(UINT_PTR id)
{
    // Timers repeat until killed, so each is stopped on its first tick.
    KillTimer(id);
    if (id == kShowTimer)
        Show();
    else
        Pop();
}

std::optional<std::string> CToolTipCtrl::ShownText() const
{
    return IsWindowVisible() ? std::optional(m_shown) : std::nullopt;
}

void CToolTipCtrl::OnPaint()
{
    CPaintDC dc(this);
    RECT client;
    GetClientRect(&client);
    dc.FillSolidRect(client, GetSysColor(COLOR_INFOBK));
    dc.Draw3dRect(client, RGB(0, 0, 0), RGB(0, 0, 0));
    dc.SelectObject(GetFont());
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextColor(RGB(0, 0, 0));
    dc.TextOut(1 + kPadding, 1 + kPadding, m_shown);
}

} // namespace platform
