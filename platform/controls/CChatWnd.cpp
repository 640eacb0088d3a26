/*
 * Keeps a list of chat lines and paints it from the bottom up, starting at the line the scroll
 * position names. That position is an index into m_lines, and a paint counts the lines it could
 * fit, which UpdateScroll then takes as the page size. Painting also records where links landed,
 * and the click and cursor handlers look only there. Enter and the send button share one path:
 * OnCommand calls SendInput, which raises the send event. The child controls have to exist before
 * OnSize can place them.
 */
#include "platform/controls/CChatWnd.h"

#include "platform/sys/Text.h"
#include "platform/ui/UrlOpener.h"
#include "platform/ui/WindowManager.h"

#include <algorithm>

namespace platform {

namespace {
constexpr int kMargin = 3;
constexpr int kButtonWidth = 44;
constexpr COLORREF kLinkColour = RGB(0, 0, 238);
constexpr COLORREF kBarColour = RGB(236, 233, 216);
} // namespace

CChatWnd::~CChatWnd()
{
    for (const auto& [key, font] : m_fonts)
        ::DeleteObject(font);
}

void CChatWnd::AddLine(Line line)
{
    // Must be read before the list changes, because the new line moves the last position.
    const bool following = m_lines.empty() || m_scroller.GetPos() == m_scroller.GetLastPos();
    int shown = m_scroller.GetPos();
    if (m_lines.size() == kMaxLines) {
        m_lines.erase(m_lines.begin());
        // Erasing the front shifts the indexes down by one: with 500 lines held, the line shown at
        // 200 is now at 199.
        --shown;
    }
    m_lines.push_back(std::move(line));
    // The range has to cover the new line first, so that GetLastPos below already means that line.
    UpdateScroll();
    // Scrolled back, the log keeps the lines it shows.
    m_scroller.SetPos(following ? m_scroller.GetLastPos() : shown);
    const RECT log = LogRect();
    InvalidateRect(&log);
}

void CChatWnd::UpdateScroll()
{
    m_scroller.SetRange(int(m_lines.size()) - 1, m_nShownLines);
    const RECT log = LogRect();
    m_scroller.MoveBar({log.right - CRowScroller::kBarWidth, log.top, log.right, log.bottom});
}

void CChatWnd::SetBkColor(COLORREF colour)
{
    if (m_bkColour == colour)
        return;
    m_bkColour = colour;
    Invalidate();
}

void CChatWnd::SetChatTarget(std::string_view nickname)
{
    if (m_target == nickname)
        return;
    m_target = nickname;
    RECT client;
    GetClientRect(&client);
    // The input line starts after the label, so a target of another width needs a new layout;
    // before the window is created OnSize returns at once.
    OnSize(0, client.right, client.bottom);
    Invalidate();
}

void CChatWnd::SendInput()
{
    const std::string text = m_input.GetWindowText();
    if (text.empty())
        return;
    // Emptied before the event is raised, so a handler that looks at the input finds it already
    // clear.
    m_input.SetWindowText({});
    GChatLineFormat format;
    WriteTextField(format.m_szFace, gbk(u8"宋体"));
    if (m_events.send)
        m_events.send(format, text);
}

int CChatWnd::OnCreate()
{
    // The paint fills the whole client area; clipping keeps that fill off the input, buttons and
    // scroll bar.
    ModifyStyle(0, WS_CLIPCHILDREN);
    m_input.Create({}, WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL, RECT{}, this, kIdInput);
    m_input.LimitText(int(kChatTextLimit));
    m_send.Create(gbk(u8"发送"), WS_VISIBLE | WS_TABSTOP, RECT{}, this, kIdSend);
    m_save.Create(gbk(u8"保存"), WS_VISIBLE | WS_TABSTOP, RECT{}, this, kIdSave);
    m_scroller.CreateBar(kIdScrollBar);
    RECT client;
    GetClientRect(&client);
    OnSize(0, client.right, client.bottom);
    return 0;
}

void CChatWnd::OnSize(UINT, int cx, int cy)
{
    if (!m_input.GetSafeHwnd())
        return;
    const int top = std::max(0, cy - kBarHeight) + 2;
    const int height = kBarHeight - 4;
    // Left edge of the send button, counted from the right. With cx 300 and no target it is 206:
    // the input takes 3 to 203, send 206 to 250, save 253 to 297.
    const int buttons = cx - 2 * (kButtonWidth + kMargin);
    const int left = kMargin + TargetWidth();
    m_input.MoveWindow(left, top, std::max(0, buttons - kMargin - left), height);
    m_send.MoveWindow(buttons, top, kButtonWidth, height);
    m_save.MoveWindow(buttons + kButtonWidth + kMargin, top, kButtonWidth, height);
    UpdateScroll();
}

RECT CChatWnd::LogRect() const
{
    RECT client;
    GetClientRect(&client);
    client.bottom = std::max(client.top, client.bottom - kBarHeight);
    return client;
}

int CChatWnd::TargetWidth()
{
    if (m_target.empty())
        return 0;
    CClientDC dc(this);
    return dc.GetTextExtent(m_target + ":").cx + kMargin;
}

HFONT CChatWnd::FontOf(const GChatLineFormat& format, bool underline)
{
    const std::string face = ReadTextField(format.m_szFace);
    // Points to pixels at 96 dots per inch; a size from outside stays readable.
    const int pixels = std::clamp(int(format.m_nSize), 6, 36) * 4 / 3;
    // The key holds the clamped pixel size, so 36 and 72 points share one 48-pixel font. A new key
    // starts as null, and a failed creation is tried again at the next call. The destructor
    // deletes the fonts.
    HFONT& font = m_fonts[{face, pixels, underline}];
    if (!font)
        font = ::CreateFont(pixels, 0, 0, 0, 400, 0, underline, 0, DEFAULT_CHARSET, 0, 0, 0, 0,
                            face.empty() ? gbk(u8"宋体") : face);
    return font;
}

std::vector<std::string_view> CChatWnd::Wrap(CDC& dc, std::string_view text, int width) const
{
    std::vector<std::string_view> rows;
    size_t start = 0;
    int used = 0;
    for (size_t i = 0; i < text.size();) {
        // A lead byte cut off at the end of the text counts as one byte, so the view stays in
        // bounds.
        const size_t length = std::min(GbkCharLength(static_cast<unsigned char>(text[i])), text.size() - i);
        const int advance = dc.GetTextExtent(text.substr(i, length)).cx;
        // The second test gives a row at least one character, even when the width is tiny or
        // negative. With width 30 and characters 12 wide, two fit and the third starts a new row.
        if (used + advance > width && i > start) {
            rows.push_back(text.substr(start, i - start));
            start = i;
            used = 0;
        }
        used += advance;
        i += length;
    }
    // Empty text still yields one empty row, so a blank line takes up height in the log. The rows
    // are views into the text and last only as long as it does.
    rows.push_back(text.substr(start));
    return rows;
}

void CChatWnd::OnPaint()
{
    CPaintDC dc(this);
    RECT client;
    GetClientRect(&client);
    const RECT log = LogRect();
    dc.FillSolidRect(log, m_bkColour);
    dc.FillSolidRect(RECT{client.left, log.bottom, client.right, client.bottom}, kBarColour);
    dc.SetBkMode(TRANSPARENT);
    if (!m_target.empty()) {
        dc.SetTextColor(RGB(0, 0, 0));
        RECT label{kMargin, log.bottom, client.right, client.bottom};
        dc.DrawText(m_target + ":", &label, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    }
    m_links.clear();
    const int bar = m_scroller.IsBarShown() ? CRowScroller::kBarWidth : 0;
    const int width = log.right - log.left - 2 * kMargin - bar;
    int bottom = log.bottom - kMargin;
    int shown = 0;
    // Skips the lines below the scroll position: with 10 lines and position 7, the two newest are
    // passed over and painting starts at index 7.
    const auto newest = m_lines.rbegin() + (m_lines.empty() ? 0 : std::ptrdiff_t(m_lines.size()) - 1 - m_scroller.GetPos());
    for (auto line = newest; line != m_lines.rend() && bottom > log.top; ++line, ++shown) {
        const bool linked = !line->link.empty();
        // Selected before Wrap and the row height, since both measure with the font in the
        // context.
        dc.SelectObject(FontOf(line->format, linked));
        dc.SetTextColor(linked ? kLinkColour : COLORREF(line->format.m_nColor) & 0xFFFFFF);
        const int rowHeight = dc.GetTextExtent(gbk(u8"国")).cy + 1;
        const std::vector<std::string_view> rows = Wrap(dc, line->text, width);
        // The line's rows are placed upwards from its bottom edge, then read downwards; its top
        // becomes the bottom of the next older line.
        const int top = bottom - rowHeight * int(rows.size());
        for (size_t i = 0; i < rows.size(); ++i)
            dc.TextOut(log.left + kMargin, top + rowHeight * int(i), rows[i]);
        if (linked)
            m_links.emplace_back(RECT{log.left, top, log.right - bar, bottom}, line->link);
        bottom = top;
    }
    // Lines wrap to different heights, so the page size is known only after drawing. The range is
    // touched only when the count changed, and never with a page of 0.
    if (std::max(1, shown) != m_nShownLines) {
        m_nShownLines = std::max(1, shown);
        UpdateScroll();
    }
}

// The pointer refers into m_links, which the next paint clears, so it must not be kept.
const std::string* CChatWnd::LinkAt(POINT point) const
{
    for (const auto& [rect, link] : m_links)
        if (rect.Contains(point))
            return &link;
    return nullptr;
}

void CChatWnd::OnLButtonUp(UINT, POINT point)
{
    if (const std::string* link = LinkAt(point))
        OpenUrl(*link);
}

BOOL CChatWnd::OnSetCursor(CWnd* wnd, UINT hitTest, UINT message)
{
    POINT point;
    GetCursorPos(&point);
    ScreenToClient(&point);
    if (!LinkAt(point))
        return CWnd::OnSetCursor(wnd, hitTest, message);
    SetCursor(LoadCursor(nullptr, IDC_HAND));
    return TRUE;
}

BOOL CChatWnd::OnCommand(WPARAM wParam, LPARAM)
{
    const UINT id = LOWORD(wParam);
    // The edit reports its changes through WM_COMMAND too; this lets only clicks through.
    if (HIWORD(wParam) != BN_CLICKED)
        return FALSE;
    if (id == kIdSend || id == IDOK) {
        SendInput();
        return TRUE;
    }
    if (id == kIdSave && m_events.save) {
        m_events.save();
        return TRUE;
    }
    return FALSE;
}

void CChatWnd::CInputEdit::OnKeyDown(UINT key, UINT repeat, UINT flags)
{
    if (key == VK_RETURN) {
        // Enter is passed on as a click with IDOK, the form OnCommand accepts, and the edit itself
        // does not handle the key.
        GetParent()->SendMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
        return;
    }
    CEdit::OnKeyDown(key, repeat, flags);
}

} // namespace platform
