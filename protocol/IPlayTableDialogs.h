#pragma once
// The notices that the play table opens: the wait notice while connecting, short timed
// notices, the message dialog of failures and game over, the question about another
// player's leave request, the exit dialog and the plain message box.

#include "platform/sys/Diagnostics.h"
#include "platform/ui/CWnd.h"

#include <cstdint>
#include <string_view>

class IQorbPokePlayTable;

// The colours every notice of the play table gets, and the bitmap it is lent.
struct DialogColours {
    uint32_t m_nColour1 = 0xFFFFFF;
    uint32_t m_nColour2 = 0xFCBF82;
    uint32_t m_nTextColour = 0;
    uint32_t m_nColour4 = 0xFFFFFF;
    uint32_t m_nColour5 = 0;
    uintptr_t m_hBrush = 0;
};

class IPlayTableDialogs {
public:
    virtual ~IPlayTableDialogs() = default;

    virtual void SetColours(const DialogColours& colours) = 0;
    // Modeless, notice only; replaces a wait notice still shown.
    virtual void ShowWaitNotice(std::string_view text, uint32_t nTimeOutMs) = 0;
    virtual void CloseWaitNotice() = 0;
    virtual bool IsWaitNoticeShown() const = 0;
    // Modal, notice only, gone after the time-out.
    virtual void ShowTimedNotice(std::string_view text, uint32_t nTimeOutMs) = 0;
    // Modal; with bCloseMain its OK closes the main window.
    virtual void ShowMessage(CWnd* pOwner, std::string_view text, bool bCloseMain) = 0;
    // The play table's one message dialog, modeless; with bCloseMain its OK closes the main
    // window.
    virtual void ShowMessageDialog(CWnd* pOwner, std::string_view text, bool bCloseMain) = 0;
    // The question about person nRequesterId's leave request, modeless over the play table's
    // owner; it answers the server itself (a time-out refuses). Replaces an earlier one.
    virtual void AskLeaveConsent(IQorbPokePlayTable& playTable, uint32_t nRequesterId, std::string_view text) = 0;
    // The exit dialog with its pictures from the image folder: made once, shown modeless over
    // the owner; its buttons call the play table's leave operations.
    virtual void ShowCloseDialog(CWnd* pOwner, std::string_view imageFolder) = 0;
    virtual void ShowMessageBox(std::string_view text) = 0;
    // The magic-action picker at the owner's bottom-right corner; its send box opens from it.
    // Outside the game window there is none.
    virtual void ShowActionPicker(CWnd* /*pOwner*/) { platform::Diag("play table: no magic-action picker here"); }
};
