#pragma once
// The chat room component. Without the platform's chat control it hosts nothing; it takes
// the in-table chat lines of the receive path and shows them only as diagnostics.

#include "common/ChatLineFormat.h"
#include "common/SystemLineRecord.h"
#include "core/VRoomImp.h"
#include "platform/sys/Diagnostics.h"
#include "protocol/IQorbChat.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

class CGameChatImp : public VRoomImp, public IQorbChat {
public:
    void Init() override {}
    void UpdateSettings() override {}
    BOOL Create(CWnd* /*pParent*/, CWnd* /*pSecond*/) override { return TRUE; }
    void Move(int /*x*/, int /*y*/, int /*cx*/, int /*cy*/) override {}
    // TRUE for 3009, 3021 and 3819, also when the line is too short to show: a line that
    // nobody took would leave the receive path without a next read.
    BOOL OnGameMessage(uint16_t nType, uint32_t nLength, std::span<const uint8_t> data) override;
    // A local line in the given format, and a system line whose record stays the caller's.
    virtual void ShowChatLine(const ChatLineFormat& /*format*/, std::string_view text)
    {
        platform::Diag("chat line: %s", std::string(text).c_str());
    }
    virtual void ShowSystemMessage(const SystemLineRecord& record)
    {
        platform::Diag("system line: %s", platform::ReadTextField(record.m_szText).c_str());
    }
};
