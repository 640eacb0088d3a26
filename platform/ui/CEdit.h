#pragma once
// The edit control: single- or multi-line GBK text with a caret and a selection (mouse and
// Shift with the arrow keys, Home and End), Backspace and Delete, the clipboard (Ctrl+C,
// Ctrl+X, Ctrl+V, Ctrl+A), read-only mode, a limit in GBK bytes that never splits a
// character, scrolling that keeps the caret in view, and EN_CHANGE to the parent after
// every change the user makes. Lines end in "\r\n" and do not wrap. While it has the
// focus it takes an input method's text: the composition is shown at the caret and the
// committed text (UTF-8) enters as GBK.

#include "platform/ui/CWnd.h"
#include "platform/ui/EditLines.h"

#include <string>

constexpr DWORD ES_MULTILINE = 0x0004;
constexpr DWORD ES_AUTOVSCROLL = 0x0040;
constexpr DWORD ES_AUTOHSCROLL = 0x0080;
constexpr DWORD ES_READONLY = 0x0800;
constexpr DWORD ES_WANTRETURN = 0x1000;
constexpr UINT EN_CHANGE = 0x0300;

namespace platform {

class CEdit : public CWnd {
public:
    // The default limit, as on the original platform.
    static constexpr size_t kDefaultLimit = 30000;

    // The selection in bytes; end -1 means the end of the text. Both ends move to the
    // start of the character they fall in.
    void SetSel(int start, int end, BOOL noScroll = FALSE);
    void GetSel(int& start, int& end) const;
    // Replaces the selection as typing would (cut at the limit), without EN_CHANGE.
    void ReplaceSel(std::string_view gbk, BOOL canUndo = FALSE);
    // 0 restores the default. Text already longer stays.
    void LimitText(int bytes = 0);
    void SetLimitText(UINT bytes) { LimitText(static_cast<int>(bytes)); }
    UINT GetLimitText() const { return static_cast<UINT>(m_limit); }
    BOOL SetReadOnly(BOOL readOnly = TRUE);
    int GetLineCount() const { return static_cast<int>(EditLines(GetWindowText()).Count()); }
    int GetFirstVisibleLine() const { return m_firstLine; }
    void Copy();
    void Cut();
    void Paste();
    void Clear();
    // What is being composed (GBK), shown at the caret until committed.
    const std::string& Composition() const { return m_composition; }

protected:
    LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    void OnPaint() override;
    BOOL OnEraseBkgnd(CDC*) override { return TRUE; }
    void OnLButtonDown(UINT flags, POINT point) override;
    void OnMouseMove(UINT flags, POINT point) override;
    void OnLButtonUp(UINT flags, POINT point) override;
    void OnKeyDown(UINT key, UINT repeat, UINT flags) override;
    void OnChar(UINT ch, UINT repeat, UINT flags) override;
    void OnSetFocus(CWnd* oldWnd) override;
    void OnKillFocus(CWnd* newWnd) override;
    LRESULT OnGetDlgCode(UINT key) override;

private:
    bool Multiline() const { return GetStyle() & ES_MULTILINE; }
    bool ReadOnly() const { return GetStyle() & ES_READONLY; }
    int TextWidth(std::string_view gbk) const;
    int LineHeight() const;
    RECT TextArea() const;
    // Client coordinates of the caret's top-left, and the text position nearest a point.
    POINT CaretPoint(const EditLines& lines, size_t pos) const;
    size_t PositionAt(const EditLines& lines, POINT client) const;
    void MoveCaret(const EditLines& lines, size_t pos, bool extend);
    void Insert(std::string_view gbk, bool notify);
    void Changed(const EditLines& lines, bool notify);
    void ScrollToCaret(const EditLines& lines);
    void PlaceTextInput(const EditLines& lines);
    void OnComposition(std::string_view utf8, LPARAM kind);

    size_t m_caret = 0;
    size_t m_anchor = 0;
    size_t m_limit = kDefaultLimit;
    int m_scrollX = 0;
    int m_firstLine = 0;
    bool m_selecting = false;
    // Set while the edit writes its own text, which keeps the caret.
    bool m_editing = false;
    // The lead byte of a double-byte character typed as two WM_CHAR.
    int m_lead = -1;
    std::string m_composition;
};

} // namespace platform

using platform::CEdit;
