/*
 * Turns the host's IBoard calls into operations on the board window, checking raw pointers and
 * counts before they become views. A row has to be inserted before the texts and cards that lie in
 * it. A refused addition comes back as E_INVALIDARG, but writing to an item that does not exist
 * still returns S_OK, with only a diagnostic line from the window.
 */
#include "platform/controls/CBoardControl.h"

#include "platform/sys/Diagnostics.h"

namespace platform {

// A refused item is a fault of the host's numbering, not of outside input: the call fails.
HRESULT CBoardControl::AddItem(int32_t nId, int32_t nParent, int32_t, int32_t, int32_t, int32_t, int32_t nFlag)
{
    // Flag 1 asks for a column heading, which the window grants only at the top level, parent 0.
    return m_wnd.AddText(nId, nParent, nFlag == 1) ? S_OK : E_INVALIDARG;
}

HRESULT CBoardControl::AddCardItem(int32_t nId, int32_t nRow, int32_t nStep, int32_t nLeft, int32_t, int32_t,
                                   int32_t, int32_t)
{
    return m_wnd.AddCards(nId, nRow, nStep, nLeft) ? S_OK : E_INVALIDARG;
}

HRESULT CBoardControl::InsertRow(int32_t nRow, int32_t, int32_t)
{
    return m_wnd.AddRow(nRow) ? S_OK : E_INVALIDARG;
}

HRESULT CBoardControl::SetBkColor(uint32_t nColour, uint32_t nTextColour)
{
    // The masks drop the top byte, so only the three colour channels reach the window.
    m_wnd.SetColours(nColour & 0xFFFFFF, nTextColour & 0xFFFFFF);
    return S_OK;
}

HRESULT CBoardControl::SetItemText(int32_t nParent, int32_t nId, int32_t nLength, const char* pText)
{
    // A negative length must stop here, as the cast to size_t below would make it enormous. The
    // text needs no ending zero, since nLength bounds it.
    if (nLength < 0 || (nLength > 0 && !pText)) {
        Diag("board: text of %d bytes for item %d refused", nLength, nId);
        return E_INVALIDARG;
    }
    // A text for an item that is not there is dropped, as the host may write one it never made.
    m_wnd.SetText(nParent, nId, std::string_view(pText ? pText : "", static_cast<size_t>(nLength)));
    return S_OK;
}

HRESULT CBoardControl::SetCardBitmap(HBITMAP hSmallCards, HBITMAP hCardBack)
{
    m_wnd.SetCardBitmaps(hSmallCards, hCardBack);
    return S_OK;
}

HRESULT CBoardControl::SetItemHeight(int32_t nHeight)
{
    m_wnd.SetItemHeight(nHeight);
    return S_OK;
}

HRESULT CBoardControl::Clear()
{
    m_wnd.Clear();
    return S_OK;
}

HRESULT CBoardControl::SetItemCards(int32_t nId, int32_t nRow, int32_t nCount, const BoardCard* pCards, int32_t)
{
    // Zero cards with a null pointer is valid and empties the item; 109 cards are refused whole,
    // not cut to 108.
    if (nCount < 0 || nCount > CBoardWnd::kMaxCards || (nCount > 0 && !pCards)) {
        Diag("board: %d cards for item %d refused", nCount, nId);
        return E_INVALIDARG;
    }
    m_wnd.SetCards(nId, nRow, std::span<const BoardCard>(pCards, static_cast<size_t>(nCount)));
    return S_OK;
}

HRESULT CBoardControl::ClearItemCards(int32_t nId, int32_t nRow)
{
    // An empty span removes the cards but keeps the item for later SetItemCards calls.
    m_wnd.SetCards(nId, nRow, {});
    return S_OK;
}

HRESULT CBoardControl::AddCardItemEx(int32_t nId, int32_t nRow, int32_t nStep, int32_t nLeft, int32_t n1, int32_t n2,
                                     int32_t n3, int32_t n4)
{
    return AddCardItem(nId, nRow, nStep, nLeft, n1, n2, n3, n4);
}

HRESULT CBoardControl::AddItemEx(int32_t nId, int32_t nParent, int32_t n1, int32_t n2, int32_t n3, int32_t n4,
                                 int32_t nFlag)
{
    return AddItem(nId, nParent, n1, n2, n3, n4, nFlag);
}

} // namespace platform
