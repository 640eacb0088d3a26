#pragma once
// The chat control's window: the chat log above (each line in the face, size and colour of
// its format, wrapped to the width, the newest at the bottom, older ones scrolling away),
// and below it the person talked to, the input line (399 GBK bytes, Enter sends) and the
// send and save buttons. A line with a link opens it through the URL opener when clicked.
// The scroll bar beside the log and the mouse wheel go back to older lines; a new line
// moves the log on only while it shows the newest.

#include "platform/controls/IGChat.h"
#include "platform/gfx/Font.h"
#include "platform/ui/CButton.h"
#include "platform/ui/CEdit.h"
#include "platform/ui/CRowScroller.h"

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

namespace platform {

class CChatWnd : public CWnd {
public:
    static constexpr UINT kIdInput = 101;
    static constexpr UINT kIdSend = 102;
    static constexpr UINT kIdSave = 103;
    static constexpr UINT kIdScrollBar = 104;
    // The longest text of a chat line on the wire.
    static constexpr size_t kChatTextLimit = 399;
    static constexpr int kBarHeight = 24;
    static constexpr size_t kMaxLines = 500;

    struct Line {
        GChatLineFormat format;
        std::string text;
        std::string link;
    };
    struct Events {
        // The typed text (GBK) with the format it was typed in.
        std::function<void(const GChatLineFormat&, const std::string&)> send;
        std::function<void()> save;
    };

    CChatWnd() = default;
    ~CChatWnd() override;

    void SetEvents(Events events) { m_events = std::move(events); }
    // The oldest line goes when the log holds kMaxLines.
    void AddLine(Line line);
    const std::vector<Line>& Lines() const { return m_lines; }
    void SetBkColor(COLORREF colour);
    void SetChatTarget(std::string_view nickname);
    const std::string& ChatTarget() const { return m_target; }
    CEdit& Input() { return m_input; }
    // What the send button does: the input line's text goes out, and the line is emptied.
    void SendInput();
    // The newest line shown at the bottom of the log.
    int LastShownLine() const { return m_scroller.GetPos(); }
    CScrollBar& ScrollBar() { return m_scroller.Bar(); }

protected:
    int OnCreate() override;
    void OnSize(UINT type, int cx, int cy) override;
    void OnPaint() override;
    BOOL OnEraseBkgnd(CDC*) override { return TRUE; }
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnLButtonUp(UINT flags, POINT point) override;
    BOOL OnSetCursor(CWnd* wnd, UINT hitTest, UINT message) override;
    void OnVScroll(UINT code, UINT pos, CWnd*) override { m_scroller.OnVScroll(code, pos); }
    BOOL OnMouseWheel(UINT, int16_t delta, POINT) override
    {
        m_scroller.OnMouseWheel(delta);
        return TRUE;
    }

private:
    // The input line: Enter asks the chat window to send.
    class CInputEdit : public CEdit {
    protected:
        void OnKeyDown(UINT key, UINT repeat, UINT flags) override;
    };

    HFONT FontOf(const GChatLineFormat& format, bool underline);
    // The line cut into rows that fit the width, each on a character boundary.
    std::vector<std::string_view> Wrap(CDC& dc, std::string_view text, int width) const;
    RECT LogRect() const;
    // The scroll range over the lines; a page is as many lines as the last paint showed.
    void UpdateScroll();
    int TargetWidth();
    const std::string* LinkAt(POINT point) const;

    std::vector<Line> m_lines;
    COLORREF m_bkColour = RGB(255, 255, 255);
    std::string m_target;
    Events m_events;
    CInputEdit m_input;
    CButton m_send;
    CButton m_save;
    std::map<std::tuple<std::string, int, bool>, HFONT> m_fonts;
    // Where the lines with a link were drawn at the last paint.
    std::vector<std::pair<RECT, std::string>> m_links;
    CRowScroller m_scroller{*this};
    int m_nShownLines = 1;
};

} // namespace platform
