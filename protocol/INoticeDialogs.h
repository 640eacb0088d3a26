#pragma once
// The play table's notices as the message handlers show them.

#include <cstdint>
#include <string>

class INoticeDialogs {
public:
    // The play table's one message dialog (ShowMessageDialog, SetText, Show (owner, 1)):
    // its OK closes the main window.
    virtual void ShowMessageDialog(const std::string& text) = 0;
    // A modal CTimerDialog, notice only, with the play table's dialog colours and image folder.
    virtual void ShowTimerNotice(const std::string& text, int32_t nTimeOut) = 0;
    // Closes and deletes the notice shown while connecting or waiting (m_pWaitDialog).
    virtual void CloseWaitDialog() = 0;

protected:
    ~INoticeDialogs() = default;
};
