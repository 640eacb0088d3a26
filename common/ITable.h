/*
 * Declares the calls a client makes on the control beyond those of ICommTable, together with the
 * ids that name its class and type library. Every method added here is pure virtual and returns an
 * HRESULT, so results come back through pointer parameters and errors through the return value.
 * The interface holds no state of its own; the implementing class supplies it.
 */
#pragma once
// The card-table control's default interface, the class Table and its type library.

#include "common/ICommTable.h"
#include "platform/com/IPictureDisp.h"

using OLE_COLOR = uint32_t;

constexpr CLSID CLSID_Table = platform::MakeGuid("{59E0FDC1-6B12-4E42-AF87-2E5597666B06}");
constexpr GUID LIBID_VESKTABLELib = platform::MakeGuid("{6FC674F5-261D-4117-98E3-A4E1FF00D6EA}");
constexpr uint16_t VESKTABLELib_Major = 1;
constexpr uint16_t VESKTABLELib_Minor = 2;

// The slots follow those of ICommTable in declaration order, so inserting, removing or reordering
// a method here shifts the later ones for a client already built against this iid.
struct ITable : ICommTable {
    static constexpr IID iid = platform::MakeGuid("{6DAF482B-DAA6-4AFA-9183-996264C9328D}");

    virtual HRESULT put_BackColor(OLE_COLOR clr) = 0;
    virtual HRESULT get_BackColor(OLE_COLOR* pclr) = 0;
    virtual HRESULT put_ForeColor(OLE_COLOR clr) = 0;
    virtual HRESULT get_ForeColor(OLE_COLOR* pclr) = 0;
    // By Automation convention putref_ assigns a reference to the object and put_ assigns by
    // value, which is why the property has both.
    virtual HRESULT putref_Picture(IPictureDisp* pPicture) = 0;
    virtual HRESULT put_Picture(IPictureDisp* pPicture) = 0;
    virtual HRESULT get_Picture(IPictureDisp** ppPicture) = 0;
    virtual HRESULT LightGuoPai(int16_t isguo) = 0;
    virtual HRESULT LightSend(int16_t issend) = 0;
    virtual HRESULT AfterSendCard() = 0;
    virtual HRESULT SetSortLoc(int16_t loc, int16_t sortno) = 0;
    virtual HRESULT SetDealNum(int16_t loc, int16_t num) = 0;
    virtual HRESULT SetRecvCardsInRecover(int16_t loc, int16_t num, const card* cards) = 0;
    virtual HRESULT AddCardsToHandInReview(int16_t loc, int16_t num, const card* cards) = 0;
    virtual HRESULT SetAutoSend(int16_t isauto) = 0;
    virtual HRESULT SetScoreInfo(int16_t num, int16_t index, const SCORE_INFO* info) = 0;
    virtual HRESULT ShowScoreInfo(int16_t isshow) = 0;
    // bmps: num bitmap handles.
    virtual HRESULT SetJiaoBitmap(int16_t num, const HBITMAP* bmps) = 0;
    virtual HRESULT SetStartTimerOut(int32_t timercount) = 0;
    virtual HRESULT SetControlButtonVisible(int16_t isvisible) = 0;
    virtual HRESULT SetListBitmap(HBITMAP left, HBITMAP mid, HBITMAP right) = 0;
    virtual HRESULT SetAvactItem(int16_t loc, CAvact_Adv_Item* pitem) = 0;
    virtual HRESULT InitTable_Avact(int16_t num, int16_t isplay, int16_t poketype, const char* path) = 0;
    virtual HRESULT PlayFlash(int16_t send_loc, int16_t recv_loc, CActionItem* item, const char* con_str) = 0;
    virtual HRESULT SetStatusInOneTrick(int16_t loc, int16_t status) = 0;
    virtual HRESULT GetHandNum(int16_t* num) = 0;

protected:
    // Protected, so a delete through an ITable pointer does not compile; lifetime is left to COM
    // reference counting.
    ~ITable() = default;
};
