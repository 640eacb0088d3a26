#pragma once
// The card-table control Table: the host pushes every change through ICommTable and ITable,
// and the control reports the player's actions as _ITableEvents. Every method answers S_OK,
// also where it ignores its arguments. Its window, made when the host asks for it, is where
// the table is drawn and where its timers run.

#include "common/ITable.h"
#include "common/_ITableEvents.h"
#include "platform/com/CComConnectionPoint.h"
#include "platform/com/CComObject.h"
#include "platform/com/IControlWindow.h"
#include "tablectl/CTableWnd.h"
#include "tablectl/CVeskPokeTable.h"

#include <memory>

class CTable : public CComObjectRoot,
               public IDispatchImpl<ITable>,
               public CComConnectionPointContainer,
               public IControlWindow {
public:
    using InterfaceMap = ComInterfaceMap<ITable, ICommTable, IDispatch, IConnectionPointContainer, IControlWindow>;

    CTable();
    void FinalRelease();

    // IControlWindow: the dialog IDD_TABLE of the control's own resource library, moved to
    // `rect`; E_FAIL when the library has no such template.
    HRESULT CreateControlWindow(CWnd* parent, const RECT& rect, UINT id) override;
    CWnd* GetControlWindow() override { return m_wnd.GetSafeHwnd(); }

    // ICommTable
    HRESULT InitPoke(int16_t xinter, int16_t yinter, int16_t high, int16_t size, uint32_t bk_color) override;
    HRESULT InitTable(int16_t num, int16_t isplay, int16_t poketype) override;
    HRESULT AddPersonInOtherDesk(int16_t loc, const TablePerson* person) override;
    HRESULT Update(int16_t locate) override;
    HRESULT SetTimerOut(int32_t timerout, int32_t timercount) override;
    HRESULT StartChoice(int16_t loc) override;
    HRESULT ShowButtons() override;
    HRESULT HideButtons() override;
    HRESULT StartGame(int16_t loc) override;
    HRESULT HideStartButton() override;
    HRESULT ClearAllSend() override;
    HRESULT SetTrickNo(int16_t trickno) override;
    HRESULT SetAdvUrl(const char* str) override;
    HRESULT SetPokeSeparater(int16_t isseparater) override;
    HRESULT HideStartSign() override;
    HRESULT AddCardsToMyHandWithSort(int16_t count, const card* cards) override;
    HRESULT SetRecvCards(int16_t loc, int16_t num, const card* cards, int16_t isauto, int16_t issend,
                         int16_t isexchange, int16_t isshuaipai) override;
    HRESULT StartOneTrick(int16_t loc) override;
    HRESULT AddCardsToMyHandWithoutSort(int16_t count, const card* cards) override;
    HRESULT DeleteAllFromMyHand() override;
    HRESULT EnableSend(int16_t yes_no) override;
    HRESULT DeleteAllFromSend(int16_t loc) override;
    HRESULT StartDeal() override;
    HRESULT SetPersonLocation(int16_t loc, int32_t icon, const TablePerson* per) override;
    HRESULT Setup() override;
    HRESULT SetBkColor(int32_t color) override;
    HRESULT SetMyCardBitmap(HBITMAP cardbit, HBITMAP back) override;
    HRESULT SetCardBitmap(HBITMAP face, HBITMAP back) override;
    HRESULT SetUpPass(int16_t value) override;
    HRESULT SetDlgTimeOut(int32_t time) override;
    HRESULT SetDlgString(const char* str) override;
    HRESULT StartOneHand() override;
    HRESULT ResetTable() override;
    HRESULT ShowControlButtons(int16_t isshow) override;
    HRESULT SetTrump(int16_t trump, int16_t is_sortwithcolor) override;
    HRESULT SetReviewStyle(int16_t is_review) override;
    HRESULT SetLeftCards(int16_t loc, int16_t count, const card* cards) override;
    HRESULT SetBkBitmap(HBITMAP bitmap) override;
    HRESULT AddCardsToMyHandWithSort_InDeal(int16_t count, const card* cards) override;
    HRESULT SetSubType(int16_t subtype) override;
    HRESULT ResetSound(int16_t issound) override;

    // ITable
    HRESULT put_BackColor(OLE_COLOR clr) override;
    HRESULT get_BackColor(OLE_COLOR* pclr) override;
    HRESULT put_ForeColor(OLE_COLOR clr) override;
    HRESULT get_ForeColor(OLE_COLOR* pclr) override;
    HRESULT putref_Picture(IPictureDisp* pPicture) override;
    HRESULT put_Picture(IPictureDisp* pPicture) override;
    HRESULT get_Picture(IPictureDisp** ppPicture) override;
    HRESULT LightGuoPai(int16_t isguo) override;
    HRESULT LightSend(int16_t issend) override;
    HRESULT AfterSendCard() override;
    HRESULT SetSortLoc(int16_t loc, int16_t sortno) override;
    HRESULT SetDealNum(int16_t loc, int16_t num) override;
    HRESULT SetRecvCardsInRecover(int16_t loc, int16_t num, const card* cards) override;
    HRESULT AddCardsToHandInReview(int16_t loc, int16_t num, const card* cards) override;
    HRESULT SetAutoSend(int16_t isauto) override;
    HRESULT SetScoreInfo(int16_t num, int16_t index, const SCORE_INFO* info) override;
    HRESULT ShowScoreInfo(int16_t isshow) override;
    HRESULT SetJiaoBitmap(int16_t num, const HBITMAP* bmps) override;
    HRESULT SetStartTimerOut(int32_t timercount) override;
    HRESULT SetControlButtonVisible(int16_t isvisible) override;
    HRESULT SetListBitmap(HBITMAP left, HBITMAP mid, HBITMAP right) override;
    HRESULT SetAvactItem(int16_t loc, CAvact_Adv_Item* pitem) override;
    HRESULT InitTable_Avact(int16_t num, int16_t isplay, int16_t poketype, const char* path) override;
    HRESULT PlayFlash(int16_t send_loc, int16_t recv_loc, CActionItem* item, const char* con_str) override;
    HRESULT SetStatusInOneTrick(int16_t loc, int16_t status) override;
    HRESULT GetHandNum(int16_t* num) override;

    // The events that the control window raises from the player's input and its timers.
    // cards stays the caller's and must outlive the call.
    void Fire_RequestSend(int16_t num, const card* cards);
    void Fire_TimeOut(int16_t loc);
    void Fire_RequestDeal();
    void Fire_GuoPai();
    void Fire_PreTrick();
    void Fire_SelectAction();

    // The messages of the control's window.
    void OnSize();
    void OnEraseBkgnd(CDC& dc);
    void OnTimer(UINT_PTR id);
    void OnLButtonDown(POINT point);
    // Sends the selected cards as the send button does, once the host has lit it.
    void OnRButtonDown();
    void OnClickedSend();
    void OnClickedGuo();
    // The start button pressed, or pressing itself at its time-out.
    void OnClickedStart();
    void OnPreTrick() { Fire_PreTrick(); }
    void OnSelectAction() { Fire_SelectAction(); }

    CWnd& Window() { return m_wnd; }
    // The painter; null until InitTable or InitTable_Avact.
    CVeskPokeTable* PokeTable() { return m_pPokeTable.get(); }
    COLORREF BackColour() const { return m_clrBack; }
    IPictureDisp* Picture() const { return m_pPicture.get(); }

private:
    // Steps shared by both forms of InitTable.
    void MakePokeTable(int16_t num, int16_t isplay, int16_t poketype, const char* path);
    void FillMyHand(int16_t count, const card* cards, bool sorted);
    bool ValidSeat(int16_t loc) const { return m_pPokeTable && m_pPokeTable->ValidSeat(loc); }
    // Play mode without automatic sending: only then do the player's buttons act.
    bool PlayerActs() const { return m_pPokeTable && m_pPokeTable->m_bPlaying && !m_pPokeTable->m_bAutoSend; }

    CTableWnd m_wnd{*this};
    std::unique_ptr<CVeskPokeTable> m_pPokeTable;
    COLORREF m_clrBack = 0;
    CComPtr<IPictureDisp> m_pPicture;
    // The control's own resource pack, VeskTable.dll beside its library (the window's
    // template and the ping).
    HMODULE m_hResource = nullptr;
};
