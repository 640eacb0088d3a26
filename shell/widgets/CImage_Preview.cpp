#include "shell/widgets/CImage_Preview.h"

#include "platform/gfx/Graphics.h"
#include "shell/widgets/TipTexts.h"
#include "shell/widgets/WidgetMessages.h"

#include <algorithm>

CImage_Preview::CImage_Preview() : m_hGridPen(CreatePen(PS_SOLID, 1, RGB(3, 3, 3))) {}

CImage_Preview::~CImage_Preview()
{
    DeleteObject(m_hGridPen);
}

void CImage_Preview::SetItems(const Items* pItems, const RECT& area, int16_t nCellWidth, int16_t nCellHeight)
{
    m_nCellWidth = nCellWidth;
    m_nCellHeight = nCellHeight;
    m_pItems = pItems;
    m_hOwner = nullptr;
    m_nCols = int16_t(std::max(1, nCellWidth > 0 ? area.Width() / nCellWidth : 1));
    m_nRows = int16_t(std::max(1, nCellHeight > 0 ? area.Height() / nCellHeight : 1));
    m_nCurrentPage = 0;
    const int n = pItems ? int(pItems->size()) : 0;
    const int perPage = m_nRows * m_nCols;
    m_nPageCount = int16_t(n > perPage ? (n + perPage - 1) / perPage : 1);
    m_images.clear();
    m_images.resize(size_t(n));
    m_toolIds.clear();
    m_pToolTip = CreateToolTipCtrl(*this);
    if (m_pToolTip->Create(this, TTS_ALWAYSTIP))
        m_pToolTip->Activate(TRUE);
    m_tips.clear();
    for (int i = 0; i < n; ++i)
        m_tips.push_back((*pItems)[size_t(i)] ? (*pItems)[size_t(i)]->m_bstrName : std::string());
    Relayout();
}

void CImage_Preview::SetBkImage(std::string_view file)
{
    m_pBkImage = Gdiplus::Image::FromFile(file);
    Invalidate();
}

void CImage_Preview::Relayout()
{
    RECT client;
    GetClientRect(&client);
    m_nCols = int16_t(m_nCellWidth > 0 ? client.Width() / m_nCellWidth : 0);
    m_nRows = int16_t(m_nCellHeight > 0 ? client.Height() / m_nCellHeight : 0);
    // Pictures are loaded when their page is first shown and kept from then on.
    const int first = FirstItemOfPage();
    // The items are the caller's: a vector that shrank since SetItems loads no more.
    const int last = std::min({first + m_nRows * m_nCols, int(m_images.size()), int(m_pItems ? m_pItems->size() : 0)});
    for (int i = first; i < last; ++i)
        if (!m_images[size_t(i)] && (*m_pItems)[size_t(i)])
            m_images[size_t(i)] = Gdiplus::Image::FromFile((*m_pItems)[size_t(i)]->m_bstrPreview);
    AddPageTools();
}

void CImage_Preview::AddPageTools()
{
    if (!m_pToolTip)
        return;
    for (UINT_PTR id : m_toolIds)
        m_pToolTip->DelTool(this, id);
    m_toolIds.clear();
    for (int cell = 0; cell < m_nRows * m_nCols; ++cell) {
        m_toolIds.push_back(UINT_PTR(cell + FirstItemOfPage() + 1));
        m_pToolTip->AddTool(this, m_toolIds.back(), GetCellRect(cell));
    }
}

BOOL CImage_Preview::PrevPage()
{
    if (m_nCurrentPage == 0 || m_nPageCount < 2) {
        m_nCurrentPage = 0;
        return FALSE;
    }
    --m_nCurrentPage;
    Relayout();
    return TRUE;
}

BOOL CImage_Preview::NextPage()
{
    if (m_nCurrentPage >= m_nPageCount - 1) {
        m_nCurrentPage = int16_t(m_nPageCount - 1);
        return FALSE;
    }
    ++m_nCurrentPage;
    Relayout();
    return TRUE;
}

RECT CImage_Preview::GetCellRect(int nCell) const
{
    if (m_nCols <= 0 || nCell < 0)
        return {};
    const int r = nCell / m_nCols, k = nCell % m_nCols;
    return {k * m_nCellWidth, r * m_nCellHeight, (k + 1) * m_nCellWidth, (r + 1) * m_nCellHeight};
}

int CImage_Preview::HitTest(POINT point) const
{
    for (int cell = 0; cell < m_nRows * m_nCols; ++cell)
        if (GetCellRect(cell).Contains(point))
            return cell;
    return -1;
}

BOOL CImage_Preview::OnToolTipNeedText(TOOLTIPTEXT* text)
{
    return CopyTipText(m_tips, text);
}

LRESULT CImage_Preview::OnMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (m_pToolTip)
        m_pToolTip->RelayEvent(this, message, wParam, lParam);
    return CWnd::OnMessage(message, wParam, lParam);
}

BOOL CImage_Preview::OnEraseBkgnd(CDC* dc)
{
    RECT client;
    GetClientRect(&client);
    Gdiplus::Graphics graphics(*dc);
    graphics.DrawImage(m_pBkImage.get(), 0, 0, client.Width(), client.Height());
    const int first = FirstItemOfPage();
    for (int cell = 0; cell < m_nRows * m_nCols && first + cell < int(m_images.size()); ++cell) {
        const RECT r = GetCellRect(cell);
        graphics.DrawImage(m_images[size_t(first + cell)].get(), r.left + 1, r.top + 1, r.Width() - 2, r.Height() - 2);
    }
    const HPEN old = dc->SelectObject(m_hGridPen);
    for (int i = 1; i < m_nCols; ++i) {
        dc->MoveTo(i * m_nCellWidth, 0);
        dc->LineTo(i * m_nCellWidth, m_nRows * m_nCellHeight);
    }
    for (int i = 1; i < m_nRows; ++i) {
        dc->MoveTo(0, i * m_nCellHeight);
        dc->LineTo(m_nCols * m_nCellWidth, i * m_nCellHeight);
    }
    dc->SelectObject(old);
    return TRUE;
}

void CImage_Preview::OnMouseMove(UINT flags, POINT point)
{
    // The grid draws no hover state: nothing is repainted.
    const int cell = HitTest(point);
    m_hover.Move(*this, flags, point, cell < 0 ? -1 : cell + FirstItemOfPage());
}

void CImage_Preview::OnMouseLeave()
{
    m_hover.Clear();
    Invalidate();
}

void CImage_Preview::OnKillFocus(CWnd* newWnd)
{
    m_hover.Clear();
    CWnd::OnKillFocus(newWnd);
}

void CImage_Preview::OnLButtonDown(UINT flags, POINT point)
{
    CWnd::OnLButtonDown(flags, point);
    const int cell = HitTest(point);
    if (cell >= 0)
        ::SendMessage(m_hOwner, WM_PREVIEW_SELECT, WPARAM(uint16_t(cell + FirstItemOfPage())));
}
