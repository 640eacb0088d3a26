#pragma once
// A timed notice (text only) or a timed question (text with an agree and a disagree
// button) that shows how many seconds it has been open and closes itself after its time-out
// as if the player had refused. Shown modally or modelessly.

#include "shell/dialogs/CSkinNoticeDialog.h"
#include "shell/widgets/CImageButton.h"

class CTimerDialog : public CSkinNoticeDialog {
public:
    static constexpr UINT_PTR TIMER_DLG_TIMEOUT = 213;
    static constexpr UINT_PTR TIMER_DLG_COUNTER = 214;
    static constexpr UINT kDefaultTimeOutMs = 3000;
    static constexpr int kNoticeHeight = 60;
    static constexpr int kQuestionHeight = 85;
    // Where the seconds are drawn, and the part a tick redraws.
    static constexpr POINT kCounterOrigin{6, 25};
    static constexpr RECT kCounterRect{4, 25, 30, 50};

    explicit CTimerDialog(CWnd* parent = nullptr);
    ~CTimerDialog() override;

    void SetTimeout(UINT nMilliseconds) { m_nTimeOut = nMilliseconds; }
    void SetNoticeOnly() { m_bNoticeOnly = TRUE; }
    void SetQuestion() { m_bNoticeOnly = FALSE; }

    // Over `over`'s client area, or the screen's centre without one; topmost, not activated.
    void ShowModeless(CWnd* over);
    // Clears the answer; a box that is up is ended as refused.
    void Close();

    BOOL m_bOk = FALSE;
    BOOL m_bCancel = FALSE;
    int16_t GetElapsed() const { return m_nElapsed; }

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    void OnTimer(UINT_PTR id) override;
    // The time-out ends the box as refused.
    virtual void OnTimeOut();
    BOOL OnEraseBkgnd(CDC* dc) override;

    void KillTimers();

private:
    void AttachButtons();
    // Sizes the box for its text and places the buttons (their top at `buttonTop` when the
    // box is wide enough to centre them).
    void LayOut(int nButtonTop);
    SIZE BoxSize(int nTextWidth) const;

    UINT m_nTimeOut = kDefaultTimeOutMs;
    int16_t m_nElapsed = 0;
    BOOL m_bNoticeOnly = FALSE;
    CImageButton m_btnOk;
    CImageButton m_btnCancel;
};
