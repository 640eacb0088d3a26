#pragma once
// The framework's game manager over the game's four room components: it owns them and
// keeps their fixed orders of creation, set-up, placing and deletion.

#include "core/CQorbPokeGameManager.h"

#include <memory>
#include <span>

template <class PlayTable, class ShowBoard, class Chat, class PersonList>
class CQorbCommGameManager : public CQorbPokeGameManager {
public:
    CQorbCommGameManager()
        : m_pPlayTableImp(std::make_unique<PlayTable>()), m_pShowBoardImp(std::make_unique<ShowBoard>()),
          m_pChatImp(std::make_unique<Chat>()), m_pPersonListImp(std::make_unique<PersonList>())
    {
    }
    ~CQorbCommGameManager() override
    {
        m_socketEvents.Unadvise();
        m_pPersonListImp.reset();
        m_pShowBoardImp.reset();
        m_pChatImp.reset();
        m_pPlayTableImp.reset();
    }

    // The base closes the connection when the manager goes, not before.
    void CloseSocket() override {}
    void Init() override
    {
        m_pChatImp->Init();
        m_pShowBoardImp->Init();
        m_pPlayTableImp->Init();
        m_pPersonListImp->Init();
    }
    void UpdateChatSettings() override { m_pChatImp->UpdateSettings(); }
    BOOL CreateShowBoard(CWnd* pParent, CWnd* pSecond) override { return m_pShowBoardImp->Create(pParent, pSecond); }
    BOOL CreateExtraComponent(CWnd* /*pParent*/, CWnd* /*pSecond*/) override { return TRUE; }
    // The chat sends and reads through the manager's socket control.
    BOOL CreateChat(CWnd* pParent, CWnd* pSecond) override
    {
        if (!m_pChatImp->Create(pParent, pSecond))
            return FALSE;
        m_pChatImp->SetChatSocket(m_pSocket);
        m_pChatImp->RegisterSkinWindow();
        return TRUE;
    }
    BOOL CreatePersonList(CWnd* pParent, CWnd* pSecond)
    {
        if (!m_pPersonListImp->Create(pParent, pSecond))
            return FALSE;
        m_pPersonListImp->RegisterSkinWindow();
        return TRUE;
    }
    BOOL CreatePlayTable(CWnd* pParent, CWnd* pSecond) override
    {
        m_pPlayTableImp->SetBoardParts(m_pShowBoardImp.get(), nullptr);
        if (!m_pPlayTableImp->Create(pParent, pSecond))
            return FALSE;
        m_pPlayTableImp->SetPersonListImp(m_pPersonListImp.get());
        m_pPlayTableImp->SetChatImp(m_pChatImp.get());
        BOOL bCreated = TRUE;
        if (g_bReview) {
            m_pPlayTableImp->LoadReview();
        } else if (m_pSocket) {
            m_pPlayTableImp->SetSocket(m_pSocket);
            AdviseSocketEvents(pParent);
            m_pPlayTableImp->Connect();
        } else {
            // Without the socket control the table could never play: close at once.
            bCreated = FALSE;
        }
        ReadSoundSetting();
        m_pPlayTableImp->SetSoundOn(m_bSoundOn);
        return bCreated;
    }
    void MoveShowBoard(int x, int y, int cx, int cy) override { m_pShowBoardImp->Move(x, y, cx, cy); }
    void MovePlayTable(int x, int y, int cx, int cy) override { m_pPlayTableImp->Move(x, y, cx, cy); }
    void MoveChat(int x, int y, int cx, int cy) override { m_pChatImp->Move(x, y, cx, cy); }

    PlayTable& GetPlayTable() { return *m_pPlayTableImp; }
    ShowBoard& GetShowBoard() { return *m_pShowBoardImp; }
    Chat& GetChat() { return *m_pChatImp; }
    PersonList& GetPersonList() { return *m_pPersonListImp; }

protected:
    // The table window's entries for the socket control: its events reach the play table
    // with the table window as their owner.
    void AdviseSocketEvents(CWnd* pOwner)
    {
        m_socketEvents.Advise(m_pSocket, IGameSocketEvents::iid, [this, pOwner](DISPID id, const DISPPARAMS& params) {
            const VARIANT* pFirst = DispArg(params, 0);
            const VARIANT* pSecond = DispArg(params, 1);
            if (id == DISPID_ConnectResult && pFirst && pFirst->vt == VT_I2) {
                m_pPlayTableImp->OnSocketConnect(pOwner, pFirst->iVal);
            } else if (id == DISPID_DataArrived && pFirst && pFirst->vt == VT_PTR && pSecond && pSecond->vt == VT_I4 &&
                       pSecond->lVal >= 0) {
                const auto* pData = static_cast<const uint8_t*>(pFirst->byref);
                m_pPlayTableImp->OnSocketData(pOwner, std::span<const uint8_t>(pData, size_t(pSecond->lVal)));
            }
        });
    }

    std::unique_ptr<PlayTable> m_pPlayTableImp;
    std::unique_ptr<ShowBoard> m_pShowBoardImp;
    std::unique_ptr<Chat> m_pChatImp;
    std::unique_ptr<PersonList> m_pPersonListImp;
};
