#pragma once
// The board control's window: the items the host made, by their ids, and their drawing. The
// top-level texts (the title first) fill the head line, the column headings share the line
// below it, and each row shows its texts on the left and its cards fanned to the right, as
// the top strips of the small card faces.

#include "platform/controls/BoardCard.h"
#include "platform/gfx/Color.h"
#include "platform/gfx/GdiObjects.h"
#include "platform/ui/CWnd.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class CBoardWnd : public CWnd {
public:
    // The most cards a card item shows: two packs.
    static constexpr int32_t kMaxCards = 108;
    // The width of a row's text before its cards.
    static constexpr int kTextWidth = 72;
    static constexpr int kMargin = 4;

    struct TextItem {
        int32_t nId = 0;
        int32_t nParent = 0;
        bool bColumn = false;
        std::string text;
    };
    struct CardItem {
        int32_t nId = 0;
        int32_t nRow = 0;
        int32_t nStep = 12;
        int32_t nLeft = 0;
        std::vector<BoardCard> cards;
    };

    // False when the id is taken, or the parent is neither the top level nor a row.
    bool AddText(int32_t nId, int32_t nParent, bool bColumn);
    bool AddCards(int32_t nId, int32_t nRow, int32_t nStep, int32_t nLeft);
    bool AddRow(int32_t nRow);
    // A top-level text that does not exist yet is made; false for an unknown text in a row.
    bool SetText(int32_t nParent, int32_t nId, std::string_view text);
    bool SetCards(int32_t nId, int32_t nRow, std::span<const BoardCard> cards);
    void SetColours(COLORREF background, COLORREF text);
    void SetCardBitmaps(HBITMAP hSmallCards, HBITMAP hCardBack);
    void SetItemHeight(int nHeight);
    void Clear();

    const TextItem* FindText(int32_t nParent, int32_t nId) const;
    const CardItem* FindCards(int32_t nId, int32_t nRow) const;
    const std::vector<int32_t>& Rows() const { return m_rows; }
    int ItemHeight() const { return m_nItemHeight; }
    // Where row index i (in insertion order) lies in the client area.
    RECT RowRect(size_t i);

protected:
    void OnPaint() override;

private:
    TextItem* Text(int32_t nParent, int32_t nId);
    CardItem* Cards(int32_t nId, int32_t nRow);
    bool IsRow(int32_t nId) const;
    bool IdTaken(int32_t nId) const;
    int HeadHeight() const;
    void DrawCard(CDC& dc, const RECT& place, const BoardCard& c);

    std::vector<TextItem> m_texts;
    std::vector<CardItem> m_cardItems;
    std::vector<int32_t> m_rows;
    COLORREF m_background = RGB(0xFC, 0xFA, 0xD6);
    COLORREF m_textColour = RGB(0, 0, 0);
    HBITMAP m_hSmallCards = nullptr;
    HBITMAP m_hCardBack = nullptr;
    int m_nItemHeight = 20;
};

} // namespace platform
