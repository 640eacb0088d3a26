#pragma once
// The tooltip control as the button strips and the preview grid use it: one tool per cell,
// its text asked of the widget when the tip is about to show (TTN_NEEDTEXT), and the
// widget's mouse messages relayed to it.

#include "platform/ui/CWnd.h"

#include <memory>

constexpr DWORD TTS_ALWAYSTIP = 0x01;

// The text request: the widget copies the tip of tool `idFrom` into szText.
struct TOOLTIPTEXT {
    UINT_PTR idFrom = 0;
    char szText[80] = {};
};

class IToolTipCtrl {
public:
    virtual ~IToolTipCtrl() = default;

    // A popup owned by `parent`'s top-level window; `owner` answers the text requests.
    virtual BOOL Create(CWnd* parent, DWORD style) = 0;
    virtual void Activate(BOOL bActivate) = 0;
    // A tool over `rect` of `wnd` (client coordinates) whose text is asked for on request.
    virtual BOOL AddTool(CWnd* wnd, UINT_PTR id, const RECT& rect) = 0;
    virtual void DelTool(CWnd* wnd, UINT_PTR id) = 0;
    virtual int GetToolCount() const = 0;
    // The rectangle of tool `id`; FALSE when there is none.
    virtual BOOL GetToolRect(CWnd* wnd, UINT_PTR id, RECT* rect) const = 0;
    virtual void RelayEvent(CWnd* wnd, UINT message, WPARAM wParam, LPARAM lParam) = 0;
};

// The text requests reach the widget that made the tools through this.
class IToolTipTextSource {
public:
    // FALSE leaves the request unanswered.
    virtual BOOL OnToolTipNeedText(TOOLTIPTEXT* text) = 0;

protected:
    ~IToolTipTextSource() = default;
};

// The tooltip control for a widget that answers its text requests.
std::unique_ptr<IToolTipCtrl> CreateToolTipCtrl(IToolTipTextSource& source);
