#pragma once
// The person menu's commands that the person-list control shows: a command of the table
// window's menu (its owner and command id), and the friend and dislike commands.

#include "platform/controls/IPersonList.h"
#include "platform/sys/Text.h"

#include <cstdint>

class CGameMenuCommand : public CGameCommand {
public:
    CGameMenuCommand(HWND hOwner, UINT nCommandId) : m_hOwner(hOwner), m_nCommandId(nCommandId) {}

    HWND GetOwner() const override { return m_hOwner; }
    UINT GetCommandId() const override { return m_nCommandId; }

private:
    HWND m_hOwner = nullptr;
    UINT m_nCommandId = 0;
};

class CMakeFriendAndDislike : public CGameMenuCommand {
public:
    CMakeFriendAndDislike(HWND hOwner, UINT nCommandId, int32_t nKind, int32_t bFriend)
        : CGameMenuCommand(hOwner, nCommandId), m_nKind(nKind), m_bFriend(bFriend)
    {
    }

    // The table window acts on the command id it receives.
    void Execute() override {}
    std::string GetCaption() const override { return m_bFriend ? platform::gbk(u8"朋友") : platform::gbk(u8"不受欢迎"); }
    int32_t GetKind() const { return m_nKind; }
    int32_t IsFriend() const { return m_bFriend; }

private:
    int32_t m_nKind = 1;
    int32_t m_bFriend = 0;
};
