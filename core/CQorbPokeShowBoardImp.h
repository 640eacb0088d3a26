#pragma once
// The framework's show-board component: it hosts the platform's board control and speaks
// to it in rows of plays instead of the control's item numbers. Rows are never deleted:
// ClearRows empties the filled ones and the next hand fills them again, in order.

#include "core/IShowBoard.h"
#include "core/VRoomImp.h"
#include "platform/com/CComPtr.h"
#include "platform/controls/IBoard.h"

#include <cstdint>
#include <string_view>

class CQorbPokeShowBoardImp : public VRoomImp, public IShowBoard {
public:
    // Item ids of the board control.
    static constexpr int32_t kTitleItem = 139;
    static constexpr int32_t kCardItemBase = 150;
    static constexpr int32_t kRowBase = 300;
    static constexpr int32_t kRowTextBase = 400;
    static constexpr int32_t kStatusItem = 450;
    static constexpr int32_t kSeatColumnBase = 500;
    // Longer row texts are cut to their first characters, unless they name the cards left.
    static constexpr size_t kWholeTextBytes = 10;
    static constexpr size_t kShortTextChars = 5;

    ~CQorbPokeShowBoardImp() override;

    void Init() override {}
    void UpdateSettings() override {}
    BOOL Create(CWnd* pParent, CWnd* pSecond) override;
    void Move(int x, int y, int cx, int cy) override;

    virtual BOOL CreateControl(CWnd* pParent) = 0;
    virtual HBITMAP GetCardBackBitmap() = 0;
    virtual HBITMAP GetSmallCardBitmap() = 0;
    virtual void SetupBoard();

    void ClearRows() override;
    void AddPlayRow(const char* pText, std::span<const card> cards, int16_t a, int16_t b, int16_t c, int16_t d,
                    int16_t e) override;
    void SetRowCards(int16_t n, std::span<const card> cards, int32_t d);
    void SetBkColor(uint32_t nColour, uint32_t nSecond);
    void SetHandTitle(int16_t nHand);
    void SetHandTrickTitle(int16_t nHand, int16_t nTrick) override;
    void ClearBoard();
    void SetRowText(int16_t n, std::string_view text);
    void ResetSeatColumns() override;
    void SetBoardValue(int32_t a, int32_t b);
    void SetRowCardsEx(int16_t a, int16_t b, int32_t c, int32_t d);
    void SetGameStatus(bool bRunning) override;
    void SetRowTextRaw(int16_t n, std::string_view text);
    void AddPlayRowEx(const char* pText, std::span<const card> cards, int16_t a, int16_t b, int16_t c, int16_t d,
                      int16_t e);

    int16_t GetRowCount() const { return m_nRowCount; }
    int16_t GetRowUsed() const { return m_nRowUsed; }
    IBoard* GetBoard() const { return m_pBoard.get(); }
    CWnd* GetSiteWindow() const { return m_pSiteWnd; }

protected:
    void SetItemText(int32_t nParent, int32_t nId, std::string_view text);
    // The board control made in pParent, kept with its window; false without the interface.
    BOOL CreateBoardControl(CWnd* pParent);

    CWnd* m_pParent = nullptr;
    CWnd* m_pSecond = nullptr;
    int16_t m_nRowCount = 0;
    int16_t m_nRowUsed = 0;
    CComPtr<IBoard> m_pBoard;
    // The control's window: the control owns it.
    CWnd* m_pSiteWnd = nullptr;

private:
    enum class RowKind { Plain, Ex };
    void AddRow(const char* pText, std::span<const card> cards, int16_t a, int16_t b, int16_t c, int16_t d, int16_t e,
                RowKind kind);
    // Row n made, or the created one reused.
    void PrepareRow(int16_t n, int16_t a, int16_t b, int16_t c, int16_t e, RowKind kind);
};
