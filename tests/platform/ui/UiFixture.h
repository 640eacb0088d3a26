/*
 * Lets window tests check the order of events and the drawn pixels as plain values. Probe
 * overrides window handlers to append an entry to the test's Log, and its switches make it react
 * by capturing the mouse, starting a drag or asking for a leave message. Reading a pixel runs
 * pending paints first, which can add entries of their own. The fixture owns the Log, so it is
 * still alive when TearDown pumps the last messages.
 */
#pragma once
// Windows that record what reaches them, and a fixture that leaves the desktop clean.

#include "platform/ui/CDialog.h"
#include "platform/ui/MessageLoop.h"
#include "platform/ui/VirtualClock.h"
#include "platform/ui/headless/HeadlessBackend.h"

#include <functional>
#include <optional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace uitest {

using Log = std::vector<std::string>;

// Writes "name:event" for the messages tests look at; paints its client area in `fill`.
class Probe : public CWnd {
public:
    // Without a fill the probe logs its paints but draws nothing. The log is kept by reference and
    // must outlive the window.
    Probe(std::string name, Log& log, std::optional<COLORREF> fill = {}) : m_name(std::move(name)), m_log(log), m_fill(fill) {}

    bool transparent = false;
    bool captureOnDown = false;
    bool trackLeave = false;
    bool dragOnDown = false;
    std::function<void(UINT_PTR)> onTimer;

    void Note(const std::string& event) { m_log.push_back(m_name + ":" + event); }

protected:
    static std::string At(POINT p) { return "(" + std::to_string(p.x) + "," + std::to_string(p.y) + ")"; }

    BOOL OnEraseBkgnd(CDC*) override
    {
        Note("erase");
        // TRUE says the background is done, so no default erasing follows.
        return TRUE;
    }
    void OnPaint() override
    {
        Note("paint");
        // Made even when there is no fill: as in MFC, it is this object that marks the area as
        // painted. Without it the window would go on asking for paint.
        CPaintDC dc(this);
        RECT client;
        GetClientRect(&client);
        if (m_fill)
            dc.FillSolidRect(client, *m_fill);
    }
    void OnTimer(UINT_PTR id) override
    {
        Note("timer" + std::to_string(id));
        if (onTimer)
            onTimer(id);
    }
    void OnLButtonDown(UINT flags, POINT p) override
    {
        // A press at (5,7) with Shift held is logged as "down(5,7) shift".
        Note("down" + At(p) + (flags & MK_SHIFT ? " shift" : "") + (flags & MK_CONTROL ? " ctrl" : ""));
        if (captureOnDown)
            SetCapture();
        // Pretends the press was on the caption. Being posted, it is handled only after this
        // handler has returned.
        if (dragOnDown)
            PostMessage(WM_NCLBUTTONDOWN, static_cast<WPARAM>(HTCAPTION), MAKELPARAM(p.x, p.y));
    }
    void OnLButtonUp(UINT, POINT p) override
    {
        Note("up" + At(p));
        if (captureOnDown)
            ::ReleaseCapture();
    }
    void OnLButtonDblClk(UINT, POINT p) override { Note("dblclk" + At(p)); }
    void OnRButtonDown(UINT flags, POINT p) override
    {
        // " held" comes from the message's flags and " down" from the key state, where a negative
        // value means pressed. Logging both shows whether the two agree.
        Note("rdown" + At(p) + (flags & MK_RBUTTON ? " held" : "") + (GetKeyState(VK_RBUTTON) < 0 ? " down" : ""));
    }
    void OnRButtonUp(UINT, POINT p) override { Note("rup" + At(p) + (GetKeyState(VK_RBUTTON) < 0 ? " down" : "")); }
    void OnMouseMove(UINT, POINT p) override
    {
        Note("move" + At(p));
        // A leave request is used up by one WM_MOUSELEAVE, so it is made again on each move.
        if (trackLeave) {
            TRACKMOUSEEVENT track;
            track.dwFlags = TME_LEAVE;
            track.hwndTrack = this;
            TrackMouseEvent(&track);
        }
    }
    void OnMouseLeave() override { Note("leave"); }
    // HTTRANSPARENT passes the mouse on to the window underneath.
    LRESULT OnNcHitTest(POINT screen) override { return transparent ? HTTRANSPARENT : CWnd::OnNcHitTest(screen); }
    BOOL OnCommand(WPARAM wParam, LPARAM) override
    {
        // The low word is the control's id and the high word its notification code. Returning TRUE
        // marks the command as handled.
        Note("command" + std::to_string(LOWORD(wParam)) + "/" + std::to_string(HIWORD(wParam)));
        return TRUE;
    }
    void OnDrawItem(int id, DRAWITEMSTRUCT* item) override
    {
        Note("drawitem" + std::to_string(id) + ((item->itemState & ODS_SELECTED) ? " selected" : ""));
        // Blue when selected and green otherwise, so a pixel alone shows which state was drawn.
        item->hDC->FillSolidRect(item->rcItem, item->itemState & ODS_SELECTED ? RGB(0, 0, 255) : RGB(0, 255, 0));
    }
    void OnDestroy() override { Note("destroy"); }
    void OnKeyDown(UINT key, UINT, UINT) override { Note("key" + std::to_string(key)); }
    void OnChar(UINT ch, UINT, UINT) override { Note("char" + std::to_string(ch)); }

private:
    std::string m_name;
    Log& m_log;
    std::optional<COLORREF> m_fill;
};

// Every font draws as the deterministic test font while the guard lives.
struct TestFontGuard {
    TestFontGuard() { platform::UseTestFont(true); }
    ~TestFontGuard() { platform::UseTestFont(false); }
    // A copy would switch the test font off when it died, while the first guard still lived.
    TestFontGuard(const TestFontGuard&) = delete;
    TestFontGuard& operator=(const TestFontGuard&) = delete;
};

// The colour of a pixel of a top-level window's surface, after pending paints.
inline COLORREF PixelAt(const CWnd& topLevel, int x, int y)
{
    platform::WindowManager::Get().PaintAll();
    // Converted to a COLORREF, so that tests can compare it with RGB() values.
    return platform::ColorrefFromArgb(topLevel.GetSurface()->Pixel(x, y));
}

class UiTest : public testing::Test {
protected:
    void TearDown() override
    {
        // Cleared before pumping, so a message handled below cannot use up an answer meant for the
        // finished test. Windows local to the test body are already destroyed by now.
        platform::headless::ClearDialogAnswers();
        platform::headless::Pump();
    }
    static void Pump() { platform::headless::Pump(); }
    static platform::VirtualClock& Clock() { return platform::headless::Clock(); }

    Log log;
};

} // namespace uitest
