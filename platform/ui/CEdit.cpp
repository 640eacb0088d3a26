/*
 * Edits GBK text with a caret and an anchor, both byte offsets into the window text, and the
 * selection is what lies between them. Typing, deletion, pasting and committed input-method text
 * go through Insert, which replaces the selection within the limit and hands over to Changed;
 * arrow keys and the mouse go through MoveCaret. Both paths scroll to the caret, repaint and move
 * the input-method area. Line positions are not stored: handlers build an EditLines from the
 * current text and pass it down, so one made before a change must not be used after it.
 */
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

// The range overlaps ASCII: 0x41 is the letter A or the second half of a character, so a byte can
// be judged only when it is known whether a lead byte came before it.
bool IsTrailByte(unsigned char byte) { return byte >= 0x40 && byte <= 0xFE && byte != 0x7F; }

// GetKeyState sets the top bit of its signed result while the key is down, which makes it
// negative.
bool ControlDown() { return GetKeyState(VK_CONTROL) < 0; }
bool ShiftDown() { return GetKeyState(VK_SHIFT) < 0; }

} // namespace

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
    // At least 1, because PositionAt and ScrollToCaret divide by it.
    return std::max(1, static_cast<int>(measure.GetTextExtent("X").cy));
}

RECT CEdit::TextArea() const
{
    RECT client;
    GetClientRect(&client);
    const int border = GetStyle() & WS_BORDER ? 1 : 0;
    // A 100 by 20 client with a border gives {3, 2, 97, 18}: border and margin at the sides,
    // border and one pixel above and below.
    return {client.left + border + kMargin, client.top + border + 1, client.right - border - kMargin, client.bottom - border - 1};
}

POINT CEdit::CaretPoint(const EditLines& lines, size_t pos) const
{
    const size_t line = lines.LineOf(pos);
    const RECT area = TextArea();
    // The point may lie outside the text area when the position is scrolled away. The width of a
    // composition is not included; callers that need it add it.
    return {area.left - m_scrollX + TextWidth(std::string_view(lines.Text()).substr(lines.Start(line), pos - lines.Start(line))),
            area.top + (static_cast<int>(line) - m_firstLine) * LineHeight()};
}

size_t CEdit::PositionAt(const EditLines& lines, POINT client) const
{
    const RECT area = TextArea();
    // Division would round a small negative offset to row 0 (-5 / 16 is 0), so a point above the
    // area is given row -1 explicitly. Dragging above the text thus reaches the line before the
    // first visible one, and the clamp keeps the result on a line that exists.
    const int row = client.y < area.top ? -1 : (client.y - area.top) / LineHeight();
    const size_t line = static_cast<size_t>(std::clamp(m_firstLine + row, 0, static_cast<int>(lines.Count()) - 1));
    const std::string_view text = lines.Text();
    const int x = client.x - area.left + m_scrollX;
    // The line's prefix widths are summed character by character, never measured again.
    int left = 0;
    for (size_t pos = lines.Start(line); pos < lines.End(line);) {
        const size_t next = lines.Next(pos);
        const int right = left + TextWidth(text.substr(pos, next - pos));
        // The nearer side of a character wins: for one spanning 10 to 18 the middle is 14, so x =
        // 13 puts the caret before it and x = 14 goes on to the next.
        if (x < (left + right) / 2)
            return pos;
        left = right;
        pos = next;
    }
    return lines.End(line);
}

void CEdit::SetSel(int start, int end, BOOL noScroll)
{
    const EditLines lines(GetWindowText());
    // In either argument a negative value means the end of the text and a value past the end is
    // cut to it. The two keep their order, so the caret may stand before the anchor; GetSel sorts
    // them.
    const auto clampPos = [&](int pos) { return lines.Boundary(pos < 0 ? lines.Size() : std::min(static_cast<size_t>(pos), lines.Size())); };
    m_anchor = clampPos(start);
    m_caret = clampPos(end);
    if (!noScroll)
        ScrollToCaret(lines);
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
    // Insert refuses a read-only edit, so the style must be off during this call and is put back
    // only if it was set.
    Insert(gbk, false);
    ModifyStyle(0, readOnly ? ES_READONLY : 0);
}

void CEdit::LimitText(int bytes)
{
    m_limit = bytes <= 0 ? kDefaultLimit : static_cast<size_t>(bytes);
}

BOOL CEdit::SetReadOnly(BOOL readOnly)
{
    // The background colour depends on the style, so a real change needs a repaint.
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
    // Tested before Copy, so that a refused cut leaves the clipboard as it was.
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
    // A single-line edit takes only what stands before the first line break: "ab\r\ncd" enters as
    // "ab".
    if (!Multiline())
        gbk = gbk.substr(0, gbk.find_first_of("\r\n"));
    // The replaced bytes free their room: with a limit of 10 and 10 bytes of which 4 are selected,
    // 6 are kept and 4 may enter. Text may already exceed the limit, and the comparison then gives
    // 0 where the unsigned subtraction would wrap.
    const size_t kept = text.size() - (end - start);
    std::string_view fits = GbkCut(gbk, kept < m_limit ? m_limit - kept : 0);
    // Half of a line break is no character either.
    if (!fits.empty() && fits.back() == '\r' && fits.size() < gbk.size() && gbk[fits.size()] == '\n')
        fits.remove_suffix(1);
    // No change means no EN_CHANGE. If there is a selection but nothing fits, the selection is
    // still removed.
    if (fits.empty() && start == end)
        return;
    text.replace(start, end - start, fits);
    m_caret = m_anchor = start + fits.size();
    // SetWindowText comes back as WM_SETTEXT, whose handler would otherwise reset the caret just
    // placed and the scrolling.
    m_editing = true;
    SetWindowText(text);
    m_editing = false;
    Changed(EditLines(std::move(text)), notify);
}

void CEdit::Changed(const EditLines& lines, bool notify)
{
    ScrollToCaret(lines);
    Invalidate();
    PlaceTextInput(lines);
    // Sent last, so that the parent's handler finds the text, caret and scroll position already
    // settled.
    if (notify && GetParent())
        GetParent()->SendMessage(WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(), EN_CHANGE), reinterpret_cast<LPARAM>(this));
}

void CEdit::MoveCaret(const EditLines& lines, size_t pos, bool extend)
{
    // Without extending, a selection has to collapse even if the caret itself stays where it is,
    // so that case goes on.
    if (pos == m_caret && (extend || m_anchor == pos))
        return;
    m_caret = pos;
    if (!extend)
        m_anchor = pos;
    ScrollToCaret(lines);
    Invalidate();
    PlaceTextInput(lines);
}

void CEdit::ScrollToCaret(const EditLines& lines)
{
    const RECT area = TextArea();
    const size_t line = lines.LineOf(m_caret);
    const size_t start = lines.Start(line);
    const int x = TextWidth(std::string_view(lines.Text()).substr(start, m_caret - start)) + TextWidth(m_composition);
    // Going left, the view jumps so that the caret stands a third of the way in: with a width of
    // 90 and x = 100, the scroll becomes 70. Going right, it moves just enough to put the caret in
    // the last pixel column: x = 200 gives 111.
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

void CEdit::PlaceTextInput(const EditLines& lines)
{
    // Text can change without the focus, through ReplaceSel for example, and must not pull text
    // input away from the focused window.
    if (::GetFocus() != this)
        return;
    POINT caret = CaretPoint(lines, m_caret);
    caret.x += TextWidth(m_composition);
    ClientToScreen(&caret);
    StartTextInput(*this, {caret.x, caret.y, caret.x + 1, caret.y + LineHeight()});
}

void CEdit::OnComposition(std::string_view utf8, LPARAM kind)
{
    if (ReadOnly())
        return;
    if (kind & GCS_RESULTSTR) {
        // Cleared before Insert, since scrolling and placing the input area add the width of the
        // composition.
        m_composition.clear();
        Insert(GbkFromUtf8(utf8), true);
        return;
    }
    // The text being composed is kept apart from the window text, so it counts against no limit
    // and raises no EN_CHANGE until it is committed.
    m_composition = GbkFromUtf8(utf8);
    const EditLines lines(GetWindowText());
    ScrollToCaret(lines);
    Invalidate();
    PlaceTextInput(lines);
}

LRESULT CEdit::OnMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_IME_COMPOSITION) {
        // wParam carries the address of a string_view, which must stay alive until the message has
        // been handled.
        if (wParam)
            OnComposition(*reinterpret_cast<const std::string_view*>(wParam), lParam);
        return 0;
    }
    const LRESULT result = CWnd::OnMessage(message, wParam, lParam);
    // Text set from outside may be shorter than the old offsets, so caret, anchor and scrolling go
    // back to the start.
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
    // Scrolled lines start left of the area and may run past its right edge; the clip keeps them
    // off the border and margin.
    dc.IntersectClipRect(area);
    dc.SelectObject(GetFont());
    dc.SetBkMode(TRANSPARENT);
    const EditLines lines(GetWindowText());
    const size_t caretLine = lines.LineOf(m_caret);
    const size_t selStart = std::min(m_anchor, m_caret);
    const size_t selEnd = std::max(m_anchor, m_caret);
    const bool focused = ::GetFocus() == this;
    const int height = LineHeight();
    const COLORREF ink = IsWindowEnabled() ? RGB(0, 0, 0) : RGB(128, 128, 128);
    for (size_t line = static_cast<size_t>(m_firstLine); line < lines.Count(); ++line) {
        const int y = area.top + static_cast<int>(line - m_firstLine) * height;
        if (y >= area.bottom)
            break;
        const size_t begin = lines.Start(line);
        const size_t end = lines.End(line);
        const std::string_view shown = lines.Shown(line);
        const int x = area.left - m_scrollX;
        const bool composing = !m_composition.empty() && caretLine == line;
        // The line is drawn in three pieces, with the text after the caret pushed right by the
        // width of the composition. The selection is not highlighted on this line.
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
        // Clamping leaves each line its own share: for a line spanning 10 to 20, a selection of 5
        // to 15 gives 10 to 15, and one of 25 to 30 gives 20 to 20, which draws nothing.
        const size_t from = std::clamp(selStart, begin, end);
        const size_t to = std::clamp(selEnd, begin, end);
        if (focused && from < to) {
            const int left = x + TextWidth(shown.substr(0, from - begin));
            const std::string_view selected = shown.substr(from - begin, to - from);
            // The selected part is painted a second time over the plain text, in the highlight
            // colours.
            dc.FillSolidRect(left, y, TextWidth(selected), height, GetSysColor(COLOR_HIGHLIGHT));
            dc.SetTextColor(GetSysColor(COLOR_HIGHLIGHTTEXT));
            dc.TextOut(left, y, selected);
        }
    }
    if (focused) {
        POINT caret = CaretPoint(lines, m_caret);
        caret.x += TextWidth(m_composition);
        dc.FillSolidRect(caret.x, caret.y, 1, height, RGB(0, 0, 0));
    }
}

void CEdit::OnLButtonDown(UINT, POINT point)
{
    SetFocus();
    const EditLines lines(GetWindowText());
    MoveCaret(lines, PositionAt(lines, point), ShiftDown());
    // With the capture held, a drag goes on receiving moves when the pointer leaves the control.
    m_selecting = true;
    SetCapture();
}

void CEdit::OnMouseMove(UINT, POINT point)
{
    // Another window may have taken the capture during the drag; the selection then stops
    // following the pointer.
    if (!m_selecting || ::GetCapture() != this)
        return;
    const EditLines lines(GetWindowText());
    MoveCaret(lines, PositionAt(lines, point), true);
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
    const EditLines lines(GetWindowText());
    const size_t line = lines.LineOf(m_caret);
    const bool selection = m_anchor != m_caret;
    // Other keys fall through to the switch below, which is how Ctrl+Home and Ctrl+End reach their
    // cases.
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
        // Without Shift an arrow first drops the selection and goes to its edge: for 3 to 7, Left
        // goes to 3 and Right to 7.
        MoveCaret(lines, selection && !shift ? std::min(m_anchor, m_caret) : lines.Previous(m_caret), shift);
        return;
    case VK_RIGHT:
        MoveCaret(lines, selection && !shift ? std::max(m_anchor, m_caret) : lines.Next(m_caret), shift);
        return;
    case VK_HOME:
        MoveCaret(lines, ControlDown() ? 0 : lines.Start(line), shift);
        return;
    case VK_END:
        MoveCaret(lines, ControlDown() ? lines.Size() : lines.End(line), shift);
        return;
    case VK_UP:
    case VK_DOWN: {
        if (!Multiline())
            return;
        const int row = static_cast<int>(line) - m_firstLine + (key == VK_UP ? -1 : 1);
        if ((key == VK_UP && line == 0) || (key == VK_DOWN && line + 1 >= lines.Count()))
            return;
        // The caret's pixel column is carried to the neighbouring line. It is measured afresh on
        // each key, so passing over a short line loses the former column.
        const POINT caret = CaretPoint(lines, m_caret);
        MoveCaret(lines, PositionAt(lines, {caret.x, TextArea().top + row * LineHeight()}), shift);
        return;
    }
    case VK_DELETE:
        if (ReadOnly())
            return;
        // With nothing selected, the next character becomes the selection, and the Insert below
        // removes it. Shift+Delete on a selection copies first and so works as a cut.
        if (!selection)
            m_anchor = lines.Next(m_caret);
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
    // The bytes 0xC4 and 0xE3 arrive separately and enter as one character. If the second byte
    // cannot be a trail byte, the waiting lead is dropped and the byte is treated as a new
    // character.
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
            m_anchor = EditLines(GetWindowText()).Previous(m_caret);
        Insert({}, true);
        return;
    }
    if (ch == '\r') {
        // A single-line edit ignores Enter here.
        if (Multiline())
            Insert("\r\n", true);
        return;
    }
    // Ctrl combinations also arrive as control characters, Ctrl+C as 0x03 for example; OnKeyDown
    // has dealt with them, so they must not enter the text.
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
    PlaceTextInput(EditLines(GetWindowText()));
}

void CEdit::OnKillFocus(CWnd*)
{
    // An unfinished composition and a lone lead byte are dropped, not committed, so neither can
    // join text typed after the focus returns.
    m_composition.clear();
    m_lead = -1;
    StopTextInput(*this);
    Invalidate();
}

LRESULT CEdit::OnGetDlgCode(UINT key)
{
    // Enter is claimed only by a multi-line edit with ES_WANTRETURN; otherwise it is left to the
    // dialog for its default button. Tab and Esc are not claimed in either case.
    const bool wantsReturn = Multiline() && GetStyle() & ES_WANTRETURN && key == VK_RETURN;
    return DLGC_WANTCHARS | DLGC_WANTARROWS | (wantsReturn ? DLGC_WANTALLKEYS : 0);
}

} // namespace platform
