/*
 * Exposes one board object through IBoard, IDispatch and IControlWindow, the entries of its
 * interface map. The calls that change the board go to the single window member, which holds the
 * items, colours and bitmaps, so the control has no second copy to keep in step.
 */
#pragma once
// The board control: IBoard over its window, which keeps the items and draws them.

#include "platform/com/CComObject.h"
#include "platform/controls/CBoardWnd.h"
#include "platform/controls/IBoard.h"
#include "platform/ui/IControlWindowImpl.h"

namespace platform {

class CBoardControl : public CComObjectRoot, public IDispatchImpl<IBoard>, public IControlWindowImpl {
public:
    using InterfaceMap = ComInterfaceMap<IBoard, IDispatch, IControlWindow>;

    // The base is built before m_wnd, so its constructor may keep a reference to the window but
    // must not use it yet.
    CBoardControl() : IControlWindowImpl(m_wnd, kBoardName) {}

    HRESULT AddItem(int32_t nId, int32_t nParent, int32_t, int32_t, int32_t, int32_t, int32_t nFlag) override;
    HRESULT AddCardItem(int32_t nId, int32_t nRow, int32_t nStep, int32_t nLeft, int32_t, int32_t, int32_t,
                        int32_t) override;
    HRESULT InsertRow(int32_t nRow, int32_t, int32_t) override;
    HRESULT SetBkColor(uint32_t nColour, uint32_t nTextColour) override;
    // The board draws with the bitmaps it is given, not from the skin library.
    HRESULT SetResourceModule(HMODULE, int32_t) override { return S_OK; }
    HRESULT SetItemText(int32_t nParent, int32_t nId, int32_t nLength, const char* pText) override;
    HRESULT SetCardBitmap(HBITMAP hSmallCards, HBITMAP hCardBack) override;
    HRESULT SetItemHeight(int32_t nHeight) override;
    HRESULT Clear() override;
    HRESULT SetItemCards(int32_t nId, int32_t nRow, int32_t nCount, const BoardCard* pCards, int32_t) override;
    HRESULT ClearItemCards(int32_t nId, int32_t nRow) override;
    // Success without effect: a host that checks the result carries on, and the board looks the
    // same.
    HRESULT SetValue(int32_t, int32_t) override { return S_OK; }
    HRESULT SetItemCardsEx(int32_t, int32_t, int32_t, int32_t) override { return S_OK; }
    HRESULT SetStyle(int32_t) override { return S_OK; }
    HRESULT AddCardItemEx(int32_t nId, int32_t nRow, int32_t nStep, int32_t nLeft, int32_t n1, int32_t n2, int32_t n3,
                          int32_t n4) override;
    HRESULT AddItemEx(int32_t nId, int32_t nParent, int32_t n1, int32_t n2, int32_t n3, int32_t n4,
                      int32_t nFlag) override;

    // Read-only, so changes still have to pass the checks in the IBoard methods.
    const CBoardWnd& Window() const { return m_wnd; }

private:
    // Lives inside the control, so a reference to it is valid only as long as the control.
    CBoardWnd m_wnd;
};

} // namespace platform
