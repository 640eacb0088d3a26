#pragma once
// The chat room component. Without the platform's chat control it hosts nothing, takes no
// message of the receive path and shows its lines only as diagnostics.

#include "core/VRoomImp.h"
#include "protocol/IQorbChat.h"

#include <cstdint>
#include <span>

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
};
