/*
 * Paints the score grid entirely from the erase message: the picture stretched over the client
 * area, then captions, lines and cells at offsets worked out from the column widths and the two
 * band heights. Rows are read afresh at each erase, so a change made through Rows() shows only
 * once the window is erased again. CalcSize uses the same widths and heights, so a change of
 * layout belongs in both.
 */
#include "tablectl/CTableList_Trans.h"

#include "platform/gfx/Graphics.h"
#include "platform/sys/Diagnostics.h"
#include "platform/sys/Text.h"

#include <cstring>
#include <string>

namespace {
constexpr size_t kCaptionBytes = 49;
constexpr uint32_t kCellFormat = DT_CENTER | DT_VCENTER | DT_SINGLELINE;
} // namespace

CTableList_Trans::CTableList_Trans() : m_pen(CreatePen(PS_SOLID, 1, RGB(3, 3, 3))) {}

CTableList_Trans::~CTableList_Trans()
{
    DeleteObject(m_pen);
}

void CTableList_Trans::AddColumn(std::string_view caption, int16_t width)
{
    m_vecColumns.push_back({std::string(platform::GbkCut(caption, kCaptionBytes)), width});
}

void CTableList_Trans::CalcSize(uint16_t* width, uint16_t* height) const
{
    int w = 0;
    // With 4 rows and the default heights the result is (4 + 1) * 20 + 46 + 13 = 159; the extra
    // row is the caption band.
    for (const Column& column : m_vecColumns) w += column.width;
    *width = static_cast<uint16_t>(w);
    *height = static_cast<uint16_t>((static_cast<int>(m_vecRows.size()) + 1) * m_nRowHeight + m_nTitleHeight + 13);
}

void CTableList_Trans::DrawCell(CDC& dc, int x, int top, const Column& column, std::string_view text) const
{
    RECT cell{x, top, x + column.width, top + m_nRowHeight};
    dc.DrawText(text, &cell, kCellFormat);
}

BOOL CTableList_Trans::OnEraseBkgnd(CDC* dc)
{
    RECT client;
    GetClientRect(&client);
    const int W = client.Width();
    const int H = client.Height();
    const std::string path = m_strSkinDir + "\\scorelist.png";
    platform::Diag("%s", path.c_str());
    // The picture is loaded at the first erase from the folder set by then; a later SetSkinDir
    // does not replace it.
    if (!m_pImgBack && !m_bTriedPicture) {
        m_bTriedPicture = true;
        m_pImgBack = Gdiplus::Image::FromFile(path);
    }
    Gdiplus::Graphics(*dc).DrawImage(m_pImgBack.get(), 0, 0, W, H);

    const HFONT oldFont = m_hFont != nullptr ? dc->SelectObject(m_hFont) : nullptr;
    const HPEN oldPen = dc->SelectObject(m_pen);
    dc->SetTextColor(RGB(255, 255, 255));
    dc->SetBkMode(TRANSPARENT);
    int x = 0;
    for (const Column& column : m_vecColumns) {
        DrawCell(*dc, x, m_nTitleHeight, column, column.caption);
        x += column.width;
    }
    x = 0;
    // Stops one short of the end: lines go between columns, none after the last.
    for (size_t c = 0; c + 1 < m_vecColumns.size(); ++c) {
        x += m_vecColumns[c].width;
        dc->MoveTo(x, m_nTitleHeight);
        dc->LineTo(x, H - 2);
    }
    if (!m_vecRows.empty()) {
        // Each line is the top edge of a band, captions included: 4 rows give lines at 46, 66, 86,
        // 106 and 126, and none under the last row.
        for (size_t k = 0; k <= m_vecRows.size(); ++k) {
            const int y = m_nTitleHeight + static_cast<int>(k) * m_nRowHeight;
            dc->MoveTo(5, y);
            dc->LineTo(W - 5, y);
        }
    }
    for (size_t i = 0; i < m_vecRows.size(); ++i) {
        const SCORE_INFO& row = m_vecRows[i];
        const int top = m_nTitleHeight + static_cast<int>(i + 1) * m_nRowHeight;
        x = 0;
        for (size_t c = 0; c < m_vecColumns.size(); ++c) {
            std::string text = " ";
            if (c == 0) {
                // The length is bounded because a name may fill its array without a terminator.
                // Columns past the sixth keep the blank text.
                text = std::string(row.name, strnlen(row.name, sizeof(row.name)));
            } else if (c <= 5) {
                text = std::to_string(row.values[c - 1]);
            }
            DrawCell(*dc, x, top, m_vecColumns[c], text);
            x += m_vecColumns[c].width;
        }
    }
    if (oldFont != nullptr) dc->SelectObject(oldFont);
    // The pen must leave the device context, since the destructor deletes it.
    dc->SelectObject(oldPen);
    // The table window's own pixels stay under the parts the picture leaves transparent.
    return FALSE;
}
