#pragma once
// The tooltip control: tools are a window's rectangles (by id); the window relays its mouse
// messages, and when the mouse rests on a tool for the initial delay the tip asks for the
// tool's text (TTN_NEEDTEXT to the tool's window, unless the tool has a fixed text) and
// shows it in an owned popup below the cursor, until the autopop delay, a click, or the
// mouse leaving the tool hides it. Texts are shown cut to 79 bytes on a GBK character
// boundary.

#include "platform/ui/CWnd.h"

#include <optional>
#include <string>
#include <vector>

constexpr DWORD TTS_ALWAYSTIP = 0x01;
constexpr DWORD TTS_NOPREFIX = 0x02;
constexpr UINT TTN_NEEDTEXT = static_cast<UINT>(-520);
constexpr DWORD TTDT_AUTOMATIC = 0;
constexpr DWORD TTDT_RESHOW = 1;
constexpr DWORD TTDT_AUTOPOP = 2;
constexpr DWORD TTDT_INITIAL = 3;

// The text that AddTool takes to mean "ask when shown".
inline char* const LPSTR_TEXTCALLBACK = reinterpret_cast<char*>(-1);

// A message as a window's procedure received it, for RelayEvent.
struct MSG {
    HWND hwnd = nullptr;
    UINT message = 0;
    WPARAM wParam = 0;
    LPARAM lParam = 0;
};

// The request for a tool's text: the handler copies a text into szText, or points lpszText
// at one that lives until the call returns.
struct TOOLTIPTEXT {
    NMHDR hdr;
    char* lpszText = nullptr;
    char szText[80] = {};
    HINSTANCE hinst = nullptr;
    UINT uFlags = 0;
    LPARAM lParam = 0;
};

namespace platform {

class CToolTipCtrl : public CWnd {
public:
    static constexpr size_t kMaxTextBytes = 79;
    static constexpr int kInitialMs = 500;

    // A hidden popup owned by the parent's top-level window.
    BOOL Create(CWnd* parent, DWORD style = 0);
    // Without a rectangle the tool is the window's whole client area.
    BOOL AddTool(CWnd* wnd, const char* text = LPSTR_TEXTCALLBACK, const RECT* rect = nullptr, UINT_PTR id = 0);
    void DelTool(CWnd* wnd, UINT_PTR id = 0);
    int GetToolCount() const { return static_cast<int>(m_tools.size()); }
    void Activate(BOOL activate);
    void RelayEvent(const MSG* message);
    // The initial delay, with the others derived from it as by default.
    void SetDelayTime(UINT initialMs);
    void SetDelayTime(DWORD which, int ms);
    void Pop();
    // The text shown now; nothing while no tip is shown.
    std::optional<std::string> ShownText() const;

protected:
    void OnPaint() override;
    void OnTimer(UINT_PTR id) override;
    LRESULT OnNcHitTest(POINT) override { return HTTRANSPARENT; }

private:
    struct Tool {
        CWnd* wnd = nullptr;
        UINT_PTR id = 0;
        std::optional<RECT> rect;
        std::optional<std::string> text;
    };
    const Tool* ToolAt(const CWnd* wnd, POINT client) const;
    void Show();
    std::string TextOf(const Tool& tool);

    std::vector<Tool> m_tools;
    bool m_active = true;
    int m_initialMs = kInitialMs;
    int m_autopopMs = 10 * kInitialMs;
    int m_reshowMs = kInitialMs / 5;
    // The tool under the mouse, by window and id, and whether a click silenced it.
    std::optional<std::pair<CWnd*, UINT_PTR>> m_current;
    bool m_silenced = false;
    std::string m_shown;
};

} // namespace platform

using platform::CToolTipCtrl;
