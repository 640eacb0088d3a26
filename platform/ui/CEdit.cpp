#include "platform/ui/CEdit.h"

#include "platform/sys/Text.h"
#include "platform/ui/Clipboard.h"
#include "platform/ui/SysColors.h"
#include "platform/ui/TextInput.h"
#include "platform/ui/WindowManager.h"

#include <algorithm>
#include <utility>

namespace platform {
namespace {

constexpr int kMargin = 2;

bool IsTrailByte(unsigned char byte) { return byte >= 0x40 && byte <= 0xFE && byte != 0x7F; }

bool ControlDown() { return GetKeyState(VK_CONTROL) < 0; }
bool ShiftDown() { return GetKeyState(VK_SHIFT) < 0; }

} // namespace

std::vector<size_t> CEdit::LineStarts() const
{
    const std::string text = GetWindowText();
    std::vector<size_t> starts{0};
    for (size_t i = 0; i < text.size(); i = Next(i))
        if (text[i] == '\n' || (text[i] == '\r' && text.compare(i, 2, "\r\n") == 0))
            starts.push_back(text[i] == '\n' ? i + 1 : i + 2);
    return starts;
}

size_t CEdit::LineOf(size_t pos) const
{
    const std::vector<size_t> starts = LineStarts();
    return static_cast<size_t>(std::upper_bound(starts.begin(), starts.end(), pos) - starts.begin()) - 1;
}

size_t CEdit::Next(size_t pos) const
{
    const std::string text = GetWindowText();
    if (pos >= text.size())
        return text.size();
    if (text.compare(pos, 2, "\r\n") == 0)
        return pos + 2;
    const auto lead = static_cast<unsigned char>(text[pos]);
    return pos + std::min(GbkCharLength(lead), text.size() - pos);
}

size_t CEdit::Boundary(size_t pos) const
{
    size_t at = 0;
    for (size_t next = Next(at); next <= pos && next != at; next = Next(at))
        at = next;
    return at;
}

size_t CEdit::Previous(size_t pos) const
{
    return pos == 0 ? 0 : Boundary(pos - 1);
}

int CEdit::TextWidth(std::string_view gbk) const
{
    CDC measure;
    measure.SelectObject(GetFont());
    return measure.GetTextExtent(gbk).cx;
}

int CEdit::LineHeight() const
{
    CDC measure;
    measure.SelectObject(GetFont());
    return std::max(1, static_cast<int>(measure.GetTextExtent("X").cy));
}

RECT CEdit::TextArea() const
{
    RECT client;
    GetClientRect(&client);
    const int border = GetStyle() & WS_BORDER ? 1 : 0;
    return {client.left + border + kMargin, client.top + border + 1, client.right - border - kMargin, client.bottom - border - 1};
}

POINT CEdit::CaretPoint(size_t pos) const
{
    const std::string text = GetWindowText();
    const std::vector<size_t> starts = LineStarts();
    const size_t line = LineOf(pos);
    const RECT area = TextArea();
    return {area.left - m_scrollX + TextWidth(std::string_view(text).substr(starts[line], pos - starts[line])),
            area.top + (static_cast<int>(line) - m_firstLine) * LineHeight()};
}

size_t CEdit::PositionAt(POINT client) const
{
    const std::string text = GetWindowText();
    const std::vector<size_t> starts = LineStarts();
    const RECT area = TextArea();
    const int row = client.y < area.top ? -1 : (client.y - area.top) / LineHeight();
    const size_t line = static_cast<size_t>(std::clamp(m_firstLine + row, 0, static_cast<int>(starts.size()) - 1));
    const size_t end = line + 1 < starts.size() ? Previous(starts[line + 1]) : text.size();
    const int x = client.x - area.left + m_scrollX;
    size_t best = starts[line];
    for (size_t pos = starts[line]; pos < end;) {
        const size_t next = Next(pos);
        const int left = TextWidth(std::string_view(text).substr(starts[line], pos - starts[line]));
        const int right = TextWidth(std::string_view(text).substr(starts[line], next - starts[line]));
        if (x < (left + right) / 2)
            return pos;
        best = next;
        pos = next;
    }
    return best;
}

void CEdit::SetSel(int start, int end, BOOL noScroll)
{
    const size_t size = GetWindowText().size();
    const auto clampPos = [&](int pos) { return Boundary(pos < 0 ? size : std::min(static_cast<size_t>(pos), size)); };
    m_anchor = clampPos(start);
    m_caret = clampPos(end);
    if (!noScroll)
        ScrollToCaret();
    Invalidate();
}

void CEdit::GetSel(int& start, int& end) const
{
    start = static_cast<int>(std::min(m_anchor, m_caret));
    end = static_cast<int>(std::max(m_anchor, m_caret));
}

void CEdit::ReplaceSel(std::string_view gbk, BOOL)
{
    const bool readOnly = ReadOnly();
    // A program may write into a read-only edit; only the user may not.
    ModifyStyle(ES_READONLY, 0);
    Insert(gbk, false);
    ModifyStyle(0, readOnly ? ES_READONLY : 0);
}

void CEdit::LimitText(int bytes)
{
    m_limit = bytes <= 0 ? kDefaultLimit : static_cast<size_t>(bytes);
}

BOOL CEdit::SetReadOnly(BOOL readOnly)
{
    if (ModifyStyle(readOnly ? 0 : ES_READONLY, readOnly ? ES_READONLY : 0))
        Invalidate();
    return TRUE;
}

void CEdit::Copy()
{
    int start = 0;
    int end = 0;
    GetSel(start, end);
    if (start != end)
        SetClipboardText(GetWindowText().substr(static_cast<size_t>(start), static_cast<size_t>(end - start)));
}

void CEdit::Cut()
{
    if (ReadOnly())
        return;
    Copy();
    Insert({}, true);
}

void CEdit::Paste()
{
    Insert(GetClipboardText(), true);
}

void CEdit::Clear()
{
    Insert({}, true);
}

void CEdit::Insert(std::string_view gbk, bool notify)
{
    if (ReadOnly())
        return;
    std::string text = GetWindowText();
    const size_t start = std::min(m_anchor, m_caret);
    const size_t end = std::max(m_anchor, m_caret);
    if (!Multiline())
        gbk = gbk.substr(0, gbk.find_first_of("\r\n"));
    const size_t kept = text.size() - (end - start);
    std::string_view fits = GbkCut(gbk, kept < m_limit ? m_limit - kept : 0);
    // Half of a line break is no character either.
    if (!fits.empty() && fits.back() == '\r' && fits.size() < gbk.size() && gbk[fits.size()] == '\n')
        fits.remove_suffix(1);
    if (fits.empty() && start == end)
        return;
    text.replace(start, end - start, fits);
    m_caret = m_anchor = start + fits.size();
    m_editing = true;
    SetWindowText(text);
    m_editing = false;
    Changed(notify);
}

void CEdit::Changed(bool notify)
{
    ScrollToCaret();
    Invalidate();
    PlaceTextInput();
    if (notify && GetParent())
        GetParent()->SendMessage(WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(), EN_CHANGE), reinterpret_cast<LPARAM>(this));
}

void CEdit::MoveCaret(size_t pos, bool extend)
{
    if (pos == m_caret && (extend || m_anchor == pos))
        return;
    m_caret = pos;
    if (!extend)
        m_anchor = pos;
    ScrollToCaret();
    Invalidate();
    PlaceTextInput();
}

void CEdit::ScrollToCaret()
{
    const RECT area = TextArea();
    const std::string text = GetWindowText();
    const std::vector<size_t> starts = LineStarts();
    const size_t line = LineOf(m_caret);
    const int x = TextWidth(std::string_view(text).substr(starts[line], m_caret - starts[line]) ) + TextWidth(m_composition);
    if (x < m_scrollX)
        m_scrollX = std::max(0, x - area.Width() / 3);
    else if (x >= m_scrollX + area.Width())
        m_scrollX = x - area.Width() + 1;
    const int rows = std::max(1, static_cast<int>(area.Height() / LineHeight()));
    const int row = static_cast<int>(line);
    if (row < m_firstLine)
        m_firstLine = row;
    else if (row >= m_firstLine + rows)
        m_firstLine = row - rows + 1;
}

void CEdit::PlaceTextInput()
{
    if (::GetFocus() != this)
        return;
    POINT caret = CaretPoint(m_caret);
    caret.x += TextWidth(m_composition);
    ClientToScreen(&caret);
    StartTextInput(*this, {caret.x, caret.y, caret.x + 1, caret.y + LineHeight()});
}

void CEdit::OnComposition(std::string_view utf8, LPARAM kind)
{
    if (ReadOnly())
        return;
    if (kind & GCS_RESULTSTR) {
        m_composition.clear();
        Insert(GbkFromUtf8(utf8), true);
        return;
    }
    m_composition = GbkFromUtf8(utf8);
    ScrollToCaret();
    Invalidate();
    PlaceTextInput();
}

LRESULT CEdit::OnMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_IME_COMPOSITION) {
        if (wParam)
            OnComposition(*reinterpret_cast<const std::string_view*>(wParam), lParam);
        return 0;
    }
    const LRESULT result = CWnd::OnMessage(message, wParam, lParam);
    if (message == WM_SETTEXT && !m_editing) {
        m_caret = m_anchor = 0;
        m_scrollX = 0;
        m_firstLine = 0;
        Invalidate();
    }
    if (message == WM_ENABLE || message == WM_SETFONT)
        Invalidate();
    return result;
}

void CEdit::OnPaint()
{
    CPaintDC dc(this);
    RECT client;
    GetClientRect(&client);
    dc.FillSolidRect(client, ReadOnly() || !IsWindowEnabled() ? GetSysColor(COLOR_BTNFACE) : GetSysColor(COLOR_WINDOW));
    if (GetStyle() & WS_BORDER)
        dc.Draw3dRect(client, GetSysColor(COLOR_WINDOWFRAME), GetSysColor(COLOR_WINDOWFRAME));
    const RECT area = TextArea();
    dc.IntersectClipRect(area);
    dc.SelectObject(GetFont());
    dc.SetBkMode(TRANSPARENT);
    const std::string text = GetWindowText();
    const std::vector<size_t> starts = LineStarts();
    const size_t selStart = std::min(m_anchor, m_caret);
    const size_t selEnd = std::max(m_anchor, m_caret);
    const bool focused = ::GetFocus() == this;
    const int height = LineHeight();
    const COLORREF ink = IsWindowEnabled() ? RGB(0, 0, 0) : RGB(128, 128, 128);
    for (size_t line = static_cast<size_t>(m_firstLine); line < starts.size(); ++line) {
        const int y = area.top + static_cast<int>(line - m_firstLine) * height;
        if (y >= area.bottom)
            break;
        const size_t begin = starts[line];
        const size_t end = line + 1 < starts.size() ? Previous(starts[line + 1]) : text.size();
        const std::string_view shown = std::string_view(text).substr(begin, end - begin);
        const int x = area.left - m_scrollX;
        const bool composing = !m_composition.empty() && LineOf(m_caret) == line;
        if (composing) {
            const size_t at = m_caret - begin;
            const int compX = x + TextWidth(shown.substr(0, at));
            const int compWidth = TextWidth(m_composition);
            dc.SetTextColor(ink);
            dc.TextOut(x, y, shown.substr(0, at));
            dc.TextOut(compX, y, m_composition);
            dc.TextOut(compX + compWidth, y, shown.substr(at));
            // The composition is underlined, as input methods show it.
            dc.FillSolidRect(compX, y + height - 1, compWidth, 1, ink);
            continue;
        }
        dc.SetTextColor(ink);
        dc.TextOut(x, y, shown);
        const size_t from = std::clamp(selStart, begin, end);
        const size_t to = std::clamp(selEnd, begin, end);
        if (focused && from < to) {
            const int left = x + TextWidth(shown.substr(0, from - begin));
            const std::string_view selected = shown.substr(from - begin, to - from);
            dc.FillSolidRect(left, y, TextWidth(selected), height, GetSysColor(COLOR_HIGHLIGHT));
            dc.SetTextColor(GetSysColor(COLOR_HIGHLIGHTTEXT));
            dc.TextOut(left, y, selected);
        }
    }
    if (focused) {
        POINT caret = CaretPoint(m_caret);
        caret.x += TextWidth(m_composition);
        dc.FillSolidRect(caret.x, caret.y, 1, height, RGB(0, 0, 0));
    }
}

void CEdit::OnLButtonDown(UINT, POINT point)
{
    SetFocus();
    MoveCaret(PositionAt(point), ShiftDown());
    m_selecting = true;
    SetCapture();
}

void CEdit::OnMouseMove(UINT, POINT point)
{
    if (m_selecting && ::GetCapture() == this)
        MoveCaret(PositionAt(point), true);
}

void CEdit::OnLButtonUp(UINT, POINT)
{
    if (!m_selecting)
        return;
    m_selecting = false;
    if (::GetCapture() == this)
        ::ReleaseCapture();
}

void CEdit::OnKeyDown(UINT key, UINT, UINT)
{
    const bool shift = ShiftDown();
    const std::string text = GetWindowText();
    const std::vector<size_t> starts = LineStarts();
    const size_t line = LineOf(m_caret);
    const size_t lineEnd = line + 1 < starts.size() ? Previous(starts[line + 1]) : text.size();
    const bool selection = m_anchor != m_caret;
    if (ControlDown()) {
        switch (key) {
        case 'A':
            SetSel(0, -1);
            return;
        case 'C':
            Copy();
            return;
        case 'X':
            Cut();
            return;
        case 'V':
            Paste();
            return;
        default:
            break;
        }
    }
    switch (key) {
    case VK_LEFT:
        MoveCaret(selection && !shift ? std::min(m_anchor, m_caret) : Previous(m_caret), shift);
        return;
    case VK_RIGHT:
        MoveCaret(selection && !shift ? std::max(m_anchor, m_caret) : Next(m_caret), shift);
        return;
    case VK_HOME:
        MoveCaret(ControlDown() ? 0 : starts[line], shift);
        return;
    case VK_END:
        MoveCaret(ControlDown() ? text.size() : lineEnd, shift);
        return;
    case VK_UP:
    case VK_DOWN: {
        if (!Multiline())
            return;
        const int row = static_cast<int>(line) - m_firstLine + (key == VK_UP ? -1 : 1);
        if ((key == VK_UP && line == 0) || (key == VK_DOWN && line + 1 >= starts.size()))
            return;
        const POINT caret = CaretPoint(m_caret);
        MoveCaret(PositionAt({caret.x, TextArea().top + row * LineHeight()}), shift);
        return;
    }
    case VK_DELETE:
        if (ReadOnly())
            return;
        if (!selection)
            m_anchor = Next(m_caret);
        if (shift && selection)
            Copy();
        Insert({}, true);
        return;
    default:
        return;
    }
}

void CEdit::OnChar(UINT ch, UINT, UINT)
{
    if (m_lead >= 0) {
        const int lead = std::exchange(m_lead, -1);
        if (IsTrailByte(static_cast<unsigned char>(ch))) {
            const char pair[] = {static_cast<char>(lead), static_cast<char>(ch)};
            Insert({pair, 2}, true);
            return;
        }
    }
    if (ch == VK_BACK) {
        if (ReadOnly())
            return;
        if (m_anchor == m_caret)
            m_anchor = Previous(m_caret);
        Insert({}, true);
        return;
    }
    if (ch == '\r') {
        if (Multiline())
            Insert("\r\n", true);
        return;
    }
    if (ch < 0x20 || ch == 0x7F || ch > 0xFF)
        return;
    if (GbkCharLength(static_cast<unsigned char>(ch)) == 2) {
        m_lead = static_cast<int>(ch);
        return;
    }
    const char byte = static_cast<char>(ch);
    Insert({&byte, 1}, true);
}

void CEdit::OnSetFocus(CWnd*)
{
    Invalidate();
    PlaceTextInput();
}

void CEdit::OnKillFocus(CWnd*)
{
    m_composition.clear();
    m_lead = -1;
    StopTextInput(*this);
    Invalidate();
}

LRESULT CEdit::OnGetDlgCode(UINT key)
{
    const bool wantsReturn = Multiline() && GetStyle() & ES_WANTRETURN && key == VK_RETURN;
    return DLGC_WANTCHARS | DLGC_WANTARROWS | (wantsReturn ? DLGC_WANTALLKEYS : 0);
}

} // namespace platform
