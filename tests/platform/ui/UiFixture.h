#pragma once
// Windows that record what reaches them, and a fixture that leaves the desktop clean.

#include "platform/ui/CDialog.h"
#include "platform/ui/MessageLoop.h"
#include "platform/ui/VirtualClock.h"
#include "platform/ui/headless/HeadlessBackend.h"

#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace uitest {

using Log = std::vector<std::string>;

// Writes "name:event" for the messages tests look at; paints its client area in `fill`.
class Probe : public CWnd {
public:
    Probe(std::string name, Log& log, uint32_t fill = 0) : m_name(std::move(name)), m_log(log), m_fill(fill) {}

    bool transparent = false;
    bool captureOnDown = false;
    bool trackLeave = false;
    bool dragOnDown = false;
    std::function<void(UINT_PTR)> onTimer;

    void Note(const std::string& event) { m_log.push_back(m_name + ":" + event); }

protected:
    static std::string At(POINT p) { return "(" + std::to_string(p.x) + "," + std::to_string(p.y) + ")"; }

    BOOL OnEraseBkgnd(Canvas&) override
    {
        Note("erase");
        return TRUE;
    }
    void OnPaint(Canvas& canvas) override
    {
        Note("paint");
        RECT client;
        GetClientRect(&client);
        if (m_fill)
            canvas.FillRect(client, m_fill);
    }
    void OnTimer(UINT_PTR id) override
    {
        Note("timer" + std::to_string(id));
        if (onTimer)
            onTimer(id);
    }
    void OnLButtonDown(UINT, POINT p) override
    {
        Note("down" + At(p));
        if (captureOnDown)
            SetCapture();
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
    void OnMouseMove(UINT, POINT p) override
    {
        Note("move" + At(p));
        if (trackLeave) {
            TRACKMOUSEEVENT track;
            track.dwFlags = TME_LEAVE;
            track.hwndTrack = this;
            TrackMouseEvent(&track);
        }
    }
    void OnMouseLeave() override { Note("leave"); }
    LRESULT OnNcHitTest(POINT screen) override { return transparent ? HTTRANSPARENT : CWnd::OnNcHitTest(screen); }
    BOOL OnCommand(WPARAM wParam, LPARAM) override
    {
        Note("command" + std::to_string(LOWORD(wParam)) + "/" + std::to_string(HIWORD(wParam)));
        return TRUE;
    }
    void OnDrawItem(int id, DRAWITEMSTRUCT* item) override
    {
        Note("drawitem" + std::to_string(id) + ((item->itemState & ODS_SELECTED) ? " selected" : ""));
        item->hDC->FillRect(item->rcItem, item->itemState & ODS_SELECTED ? 0xFF0000FF : 0xFF00FF00);
    }
    void OnDestroy() override { Note("destroy"); }

private:
    std::string m_name;
    Log& m_log;
    uint32_t m_fill = 0;
};

class UiTest : public testing::Test {
protected:
    void TearDown() override
    {
        platform::headless::ClearDialogAnswers();
        platform::headless::Pump();
    }
    static void Pump() { platform::headless::Pump(); }
    static platform::VirtualClock& Clock() { return platform::headless::Clock(); }

    Log log;
};

} // namespace uitest
