#pragma once
// The score list: a child window of the table over "scorelist.png" with one row per seat
// (name, this hand, total, wins, losses, draws) under a band of column captions.

#include "common/SCORE_INFO.h"
#include "platform/gfx/Image.h"
#include "platform/ui/CWnd.h"
#include "tablectl/CListTitleBar.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

class CTableList_Trans : public CWnd {
public:
    CTableList_Trans();
    ~CTableList_Trans() override;

    // The caption is cut to 49 bytes on a character boundary.
    void AddColumn(std::string_view caption, int16_t width);
    // The font stays the caller's.
    void SetFont(HFONT font) { m_hFont = font; }
    void SetUpPass(int16_t upPass) { m_nUpPass = upPass; }
    void SetSkinDir(std::string_view folder) { m_strSkinDir = folder; }
    void SetListBitmap(HBITMAP left, HBITMAP middle, HBITMAP right) { m_titleBar.SetBitmaps(left, middle, right); }
    // The width of every column side by side; the caption band, every row and the title band high.
    void CalcSize(uint16_t* width, uint16_t* height) const;
    std::vector<SCORE_INFO>& Rows() { return m_vecRows; }

protected:
    BOOL OnEraseBkgnd(CDC* dc) override;

private:
    struct Column {
        std::string caption;
        int16_t width = 0;
    };
    void DrawCell(CDC& dc, int x, int top, const Column& column, std::string_view text) const;

    int16_t m_nRowHeight = 20;
    int16_t m_nTitleHeight = 46;
    CListTitleBar m_titleBar;
    HPEN m_pen = nullptr;
    HFONT m_hFont = nullptr;
    int16_t m_nUpPass = 0;
    std::unique_ptr<Gdiplus::Image> m_pImgBack;
    // A picture that failed to load is not tried again.
    bool m_bTriedPicture = false;
    std::string m_strSkinDir = "c:";
    std::vector<Column> m_vecColumns;
    std::vector<SCORE_INFO> m_vecRows;
};
