#pragma once
// The chat room component. Without the platform's chat control it hosts nothing, takes no
// message of the receive path and shows its lines only as diagnostics.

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
    BOOL OnGameMessage(uint16_t /*nType*/, uint32_t /*nLength*/, std::span<const uint8_t> /*data*/) override
    {
        return FALSE;
    }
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
