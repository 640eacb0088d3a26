/*
 * Computes the window's layout from the skin's numbers, paints it into a back buffer and turns
 * mouse drags into new pane sizes. LoadSkin has to run before RecalcLayout, because the layout
 * uses the skin's margins and bitmap sizes. RecalcLayout fills the shared rectangles and renders
 * the buffer, which OnEraseBkgnd copies to the window. During a drag the mouse handlers shift just
 * the split bands and the splitter bar; OnLButtonUp then converts the band's position into pane
 * sizes. The derived class divides the right pane, places the components and carries out the
 * commands.
 */
#include "shell/frame/CQorbTableWnd2_Adv3.h"

#include "platform/sys/Path.h"
#include "platform/sys/Text.h"
#include "shell/frame/ShellIds.h"
#include "shell/widgets/WidgetMessages.h"

#include <algorithm>

namespace {

// Window width of the program's folder name, as the module path is read.
constexpr size_t kMaxModulePath = 250;

// The nine-part frames by part: top-left, top-right, bottom-left, bottom-right, top, left,
// right, bottom.
constexpr CSkinFrame::PartNames kClientFrame = {"IDB_BORDER51", "IDB_BORDER53", "IDB_BORDER57", "IDB_BORDER59",
                                                "IDB_BORDER54", "IDB_BORDER55", "IDB_BORDER56", "IDB_BORDER58"};
constexpr CSkinFrame::PartNames kTableFrame = {"IDB_BORDER61", "IDB_BORDER63", "IDB_BORDER66", "IDB_BORDER68",
                                               "IDB_BORDER62", "IDB_BORDER64", "IDB_BORDER65", "IDB_BORDER67"};
constexpr CSkinFrame::PartNames kRightFrame = {"IDB_BORDER81", "IDB_BORDER83", "IDB_BORDER86", "IDB_BORDER88",
                                               "IDB_BORDER82", "IDB_BORDER84", "IDB_BORDER85", "IDB_BORDER87"};

std::string ProgramFolder()
{
    std::string path = platform::ModulePath();
    // The cut comes before the folder is taken, so with a path over 250 characters the folder is
    // that of the shortened path.
    if (path.size() > kMaxModulePath)
        path.resize(kMaxModulePath);
    return std::string(platform::FolderOf(path));
}

RECT Inflated(const RECT& r, int dx, int dy)
{
    return {r.left - dx, r.top - dy, r.right + dx, r.bottom + dy};
}

} // namespace

CQorbTableWnd2_Adv3::CQorbTableWnd2_Adv3() = default;

CQorbTableWnd2_Adv3::~CQorbTableWnd2_Adv3()
{
    if (m_hCaptionFont)
        DeleteObject(m_hCaptionFont);
    if (m_hSeparatorBrush)
        DeleteObject(m_hSeparatorBrush);
    if (m_hBackBitmap) {
        // GDI does not delete a bitmap that is still selected into a DC, so the original one is
        // put back first.
        m_backDC.SelectObject(m_hOldBackBitmap);
        DeleteObject(m_hBackBitmap);
    }
    // The children go before the bitmaps they were handed.
    DestroyWindow();
}

BOOL CQorbTableWnd2_Adv3::Create(UINT nID, CWnd* pParent)
{
    constexpr DWORD kChild = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN;
    if (!CWnd::Create("", kChild, RECT{}, pParent, nID))
        return FALSE;
    m_advBrowser = CreateControl<IWebBrowser2>(CLSID_WebBrowser, this, RECT{}, IDC_ADV_BROWSER);
    m_setupButtons.Create("", WS_CHILD | WS_VISIBLE, RECT{}, this, IDC_SETUP_BUTTONS);
    m_titleButtons.Create("", WS_CHILD | WS_VISIBLE, RECT{}, this, IDC_TITLE_BUTTONS);
    m_wndSplitter.Create("", kChild, RECT{}, this, IDC_SPLITTER_BAR);
    // kChild contains WS_VISIBLE, so the bar has to be hidden explicitly until a drag shows it.
    m_wndSplitter.ShowWindow(SW_HIDE);
    return TRUE;
}

void CQorbTableWnd2_Adv3::ReadSkinValues(HINSTANCE skin)
{
    m_skin.Load(skin, GetSystemMetrics(SM_CYSCREEN), SkinGeneration::Second);
    m_strImageFolder = m_skin.ImageFolder(m_strProgramFolder.empty() ? ProgramFolder() : m_strProgramFolder);
}

void CQorbTableWnd2_Adv3::LoadSkinBitmaps(HINSTANCE skin)
{
    m_hCursorWE = LoadCursor(nullptr, IDC_SIZEWE);
    m_hCursorArrow = LoadCursor(nullptr, IDC_ARROW);
    m_hCursorNS = LoadCursor(nullptr, IDC_SIZENS);
    m_separator.Load(skin, "IDB_SEPERATOR");
    m_dlgButtonBk.Load(skin, "IDB_DLG_BUTTON_BK");
    // This method runs again on every reload, so the previous brush is released before a new one
    // is made. Without a separator bitmap the brush is null.
    if (m_hSeparatorBrush)
        DeleteObject(m_hSeparatorBrush);
    m_hSeparatorBrush = m_separator ? CreatePatternBrush(m_separator.Get()) : nullptr;

    m_clientFrame.Load(skin, kClientFrame);
    m_clientFrame.SetFillColor(m_skin.m_nTableColor);
    m_tableFrame.Load(skin, kTableFrame);
    m_tableFrame.SetFillColor(m_skin.m_nTableColor);
    m_rightFrame.Load(skin, kRightFrame);
    m_rightFrame.SetFillColor(m_skin.m_nFrameColor);
    m_paneBar.Load(skin, "IDB_BORDER41", "IDB_BORDER42", "IDB_BORDER43");
    m_titleBar.Load(skin, "IDB_TITLE1", "IDB_TITLE2", "IDB_TITLE3");
    // This is the height of the pane title bars, taken from their own bitmaps. The height of the
    // window's title bar is m_skin.m_nTitleHeight.
    m_nTitleBarHeight = static_cast<int16_t>(m_paneBar.Height());
    m_listBitmaps[0].Load(skin, "IDB_LISTLEFT");
    m_listBitmaps[1].Load(skin, "IDB_LISTMID");
    m_listBitmaps[2].Load(skin, "IDB_LISTRIGHT");
    m_tableCenter.Load(skin, "TABLE_CENTER1");
    // The array borrows the handle; m_tableCenter owns it.
    m_hTableBitmaps[4] = m_tableCenter.Get();
}

void CQorbTableWnd2_Adv3::LoadSkin(HINSTANCE skin, HINSTANCE /*app*/)
{
    // Has to come first: it sets m_strImageFolder, which InitButtons reads, and the colours used
    // for the frames and the title buttons.
    ReadSkinValues(skin);
    if (!m_hCaptionFont)
        m_hCaptionFont = CreateFont(12, 6, 0, 0, 500, 0, 0, 0, 0, 0, 0, 0, 0, platform::gbk(u8"宋体"));
    LoadSkinBitmaps(skin);
    // The address of the handle is passed, not the handle itself, since LoadSkinBitmaps replaces
    // the brush on a reload.
    m_wndSplitter.SetBrush(&m_hSeparatorBrush);
    m_titleButtons.SetBkColor(m_skin.m_nTitleButtonsColor);
    InitButtons();
    CreateComponents();
}

// Leaves the rectangles and the back buffer as they were. The caller has to run RecalcLayout
// afterwards, as the WM_SKIN_RELOAD case does.
void CQorbTableWnd2_Adv3::ReloadSkin(HINSTANCE skin)
{
    ReadSkinValues(skin);
    LoadSkinBitmaps(skin);
}

void CQorbTableWnd2_Adv3::InitButtons()
{
    const std::string& folder = m_strImageFolder;
    m_setupButtons.LoadImages(folder + "\\setup_gray.png", folder + "\\setup_color.png", 4, 1);
    for (const char8_t* tip : {u8"商城", u8"帮助", u8"设置", u8"退出"})
        m_setupButtons.AddTip(platform::gbk(tip));
    // With this window as owner, the strip's commands are handled as the WM_SETUP_ messages in
    // OnMessage.
    m_setupButtons.SetOwner(this);
    m_setupButtons.EnableWindow(TRUE);
    m_setupButtons.ShowWindow(SW_SHOW);
    m_setupButtons.CreateTips();
    m_titleButtons.LoadImages(folder + "\\icon_1.png", folder + "\\icon_1_gray.png", folder + "\\icon_2.png",
                              folder + "\\icon_2_gray.png", 3, 1);
}

int16_t CQorbTableWnd2_Adv3::AdvHeight() const
{
    return m_skin.m_nAdvHeight;
}

void CQorbTableWnd2_Adv3::RecalcLayout(int x, int y, int cx, int cy)
{
    const SkinValues& s = m_skin;
    const int A = AdvHeight();
    // What remains for both stacked panes together. With cy 700, pane bottom 5, title 30, strip
    // 100, pane top 5 and table bottom 10, that is 550. SplitRightPane must leave its result in
    // m_nUpperHeight and m_nLowerHeight, because m_rcUpper and m_rcLower are built from them
    // below.
    const int16_t nPaneHeight = static_cast<int16_t>(cy - s.m_nPaneBottom - s.m_nTitleHeight - A - s.m_nPaneTop -
                                                     s.m_nTableBottom);
    // A client too small for the skin leaves empty panes, never negative ones.
    SplitRightPane(cy, std::max<int16_t>(nPaneHeight, 0));

    // With x 0, cx 1000, a left margin of 5 and a right pane of 300, the table ends at 705. The
    // lower bound keeps its width from going negative when the right pane is wider than the
    // client.
    const int tableRight = std::max(x + s.m_nTableLeft, x + s.m_nTableLeft + cx - m_nRightPaneWidth);
    m_rcTable = {x + s.m_nTableLeft, y + s.m_nTableTop, tableRight, std::max(y + s.m_nTableTop, y + cy - s.m_nTableBottom)};
    const int paneTop = y + s.m_nPaneTop + s.m_nAdvTop + A;
    const int paneRight = std::max<int>(m_rcTable.right, x + cx - s.m_nPaneRight);
    m_rcUpper = {m_rcTable.right, paneTop, paneRight, paneTop + m_nUpperHeight};

    const int stripWidth = m_setupButtons.GetImageSize().cx;
    const int stripHeight = m_setupButtons.GetImageSize().cy;
    // Centred between the table and the right pane's outer edge: for 705, 995 and a strip 200
    // wide, the left side is 705 + (290 - 200) / 2 = 750. While no images are loaded the width is
    // 0 and the strip starts 20 pixels right of the table.
    const int stripLeft = stripWidth > 0 ? m_rcTable.right + (x + cx - s.m_nPaneRight - m_rcTable.right - stripWidth) / 2
                                         : m_rcTable.right + 20;
    m_rcSetup = {stripLeft, s.m_nSetupY, stripLeft + stripWidth, s.m_nSetupY + stripHeight};
    RECT window;
    GetWindowRect(&window);
    // Measured from the width of the whole window, not the client, and aligned right: a window
    // 1000 wide with a border of 4 ends the strip at 988.
    const int titleRight = window.Width() - GetSystemMetrics(SM_CXFRAME) - 8;
    m_rcTitleStrip = {titleRight - m_titleButtons.GetImageSize().cx, s.m_nCaptionIconTop, titleRight,
                      s.m_nCaptionIconTop + m_titleButtons.GetImageSize().cy};

    // m_rcUpper.top lies exactly AdvHeight() below this, so the browser fills the gap above the
    // upper pane.
    const int advTop = y + s.m_nPaneTop + s.m_nAdvTop;
    m_rcAdvBrowser = {m_rcUpper.left + s.m_nPaneMarginLeft, advTop, m_rcUpper.right - s.m_nPaneMarginRight,
                      m_rcUpper.top};
    if (m_advBrowser.pWnd)
        m_advBrowser.pWnd->MoveWindow(m_rcAdvBrowser.left, m_rcAdvBrowser.top,
                                      std::max(0, m_rcAdvBrowser.Width()), std::max(0, m_rcAdvBrowser.Height()),
                                      FALSE);

    m_rcLower = {m_rcUpper.left, m_rcUpper.bottom, m_rcUpper.right, m_rcUpper.bottom + m_nLowerHeight};
    // The order matters: the pane title bars are ready before MoveComponents, which may need them
    // to place the components, and RenderBackBuffer comes last because it draws from the finished
    // rectangles.
    ComputeTitleBars();
    MoveComponents();
    ComputeBands();
    // Two areas 24 pixels square near the table's top right corner. With the table ending at 705,
    // exit spans 631 to 655 and settings, 60 further left, 571 to 595. The bottom is filled in on
    // the next line, once the top is known.
    m_rcExit = {m_rcTable.right - 74, y + s.m_nTableTop + s.m_nTableMarginTop + 1, m_rcTable.right - 50, 0};
    m_rcExit.bottom = m_rcExit.top + 24;
    m_rcSettings = m_rcExit.Offset(-60, 0);
    RenderBackBuffer();
}

// Called again by the drawing methods, because OnLButtonUp and CollapsePane move the border
// between the panes without a full layout.
void CQorbTableWnd2_Adv3::ComputeTitleBars()
{
    const SkinValues& s = m_skin;
    m_rcUpperTitle = {m_rcUpper.left + s.m_nPaneMarginLeft, m_rcUpper.top, m_rcUpper.right - s.m_nPaneMarginRight,
                      m_rcUpper.top + m_nTitleBarHeight};
    m_rcLowerTitle = {m_rcLower.left + s.m_nPaneMarginLeft, m_rcLower.top, m_rcLower.right - s.m_nPaneMarginRight,
                      m_rcLower.top + m_nTitleBarHeight};
}

void CQorbTableWnd2_Adv3::ComputeBands()
{
    // A band 10 pixels high, centred on the border between the panes: a border at 400 gives 395 to
    // 405. OnLButtonUp relies on this when it subtracts 5 from the bottom.
    m_rcHSplit = {m_rcUpper.left, m_rcUpper.bottom - 5, m_rcUpper.right, m_rcUpper.bottom + 5};
    m_rcVSplit = {m_rcTable.right, m_rcUpper.top + m_nTitleBarHeight, m_rcTable.right + m_skin.m_nPaneMarginLeft,
                  m_rcTable.bottom};
}

void CQorbTableWnd2_Adv3::DrawFrame(CDC& dc)
{
    RECT client;
    GetClientRect(&client);
    // Painted from back to front. The client frame covers the whole client, so the table frame,
    // right frame and pane bars must follow it.
    m_clientFrame.Draw(dc, 0, 0, client.Width(), client.Height());
    m_tableFrame.Draw(dc, m_rcTable.left, m_rcTable.top, m_rcTable.Width(), m_rcTable.Height());
    // Starts at m_nAdvTop rather than at the upper pane, so that one frame encloses the
    // advertisement strip and both panes.
    m_rightFrame.Draw(dc, m_rcUpper.left, m_skin.m_nAdvTop, m_rcUpper.Width(), m_rcTable.bottom - m_skin.m_nAdvTop);
    ComputeTitleBars();
    m_paneBar.DrawTiled(dc, m_rcLowerTitle.left, m_rcLowerTitle.top, m_rcLowerTitle.Width());
    m_paneBar.DrawTiled(dc, m_rcUpperTitle.left, m_rcUpperTitle.top, m_rcUpperTitle.Width());
    DrawCaptionText(dc);
    DrawCaptionButtons(dc);
    // The strips are real child windows, so drawing also moves them into place, even when dc is
    // the back buffer.
    m_setupButtons.SetWindowPos(nullptr, m_rcSetup.left, m_rcSetup.top, m_rcSetup.Width(), m_rcSetup.Height(),
                                SWP_NOZORDER);
    m_titleButtons.SetWindowPos(nullptr, m_rcTitleStrip.left, m_rcTitleStrip.top, m_rcTitleStrip.Width(),
                                m_rcTitleStrip.Height(), SWP_NOZORDER);
    // Repeated because the title strip may just have been moved or resized.
    DrawCaptionButtons(dc);
}

void CQorbTableWnd2_Adv3::DrawPaneBorders()
{
    if (!GetSafeHwnd())
        return;
    // Paints straight on the window and leaves the back buffer alone. It serves the horizontal
    // drag, during which OnEraseBkgnd copies nothing.
    CClientDC dc(this);
    ComputeTitleBars();
    m_rightFrame.Draw(dc, m_rcUpper.left, m_skin.m_nAdvTop, m_rcUpper.Width(), m_rcTable.bottom - m_skin.m_nAdvTop);
    m_paneBar.DrawTiled(dc, m_rcLowerTitle.left, m_rcLowerTitle.top, m_rcLowerTitle.Width());
    m_paneBar.DrawTiled(dc, m_rcUpperTitle.left, m_rcUpperTitle.top, m_rcUpperTitle.Width());
}

void CQorbTableWnd2_Adv3::DrawCaptionText(CDC& dc)
{
    const SkinValues& s = m_skin;
    RECT client;
    GetClientRect(&client);
    RECT box = s.m_bTitleCenter ? RECT{client.left, s.m_nTitleTextTop, client.right, s.m_nTitleTextBottom}
                                : RECT{s.m_nTitleTextLeft, s.m_nTitleTextTop, s.m_nTitleTextRight, s.m_nTitleTextBottom};
    dc.SetTextColor(s.m_nTitleTextColor);
    dc.SetBkMode(TRANSPARENT);
    HFONT old = m_hCaptionFont ? dc.SelectObject(m_hCaptionFont) : nullptr;
    dc.DrawText(m_strCaption, &box, DT_SINGLELINE | DT_VCENTER | (s.m_bTitleCenter ? DT_CENTER : DT_LEFT));
    // The back buffer's DC outlives this call, and the destructor deletes the font, so the font
    // must not stay selected there.
    if (old)
        dc.SelectObject(old);
}

void CQorbTableWnd2_Adv3::DrawTitle()
{
    if (!GetSafeHwnd())
        return;
    CClientDC dc(this);
    DrawTitleOn(dc);
}

void CQorbTableWnd2_Adv3::DrawTitleOn(CDC& dc)
{
    const SkinValues& s = m_skin;
    RECT client;
    GetClientRect(&client);
    if (s.m_bTitleStretch == 0)
        m_titleBar.DrawTiledTitle(dc, 0, 0, client.Width(), s.m_nTitleHeight);
    else
        m_titleBar.DrawStretched(dc, 0, 0, client.Width(), s.m_nTitleHeight);
    // The title bar has just painted over whatever reaches into its height. With a title of 30 and
    // a table top of 20, the first 10 rows of the table frame are gone, so the top margin of the
    // table frame and the part of the right frame above the upper pane are drawn again.
    if (m_rcTable.top < s.m_nTitleHeight) {
        m_tableFrame.DrawCached(dc, m_rcTable.left, m_rcTable.top, m_rcTable.Width(), m_rcTable.Height(),
                                m_rcTable.left, m_rcTable.top, m_rcTable.Width(), s.m_nTableMarginTop);
        const int rightHeight = m_rcTable.bottom - s.m_nAdvTop;
        m_rightFrame.DrawCached(dc, m_rcUpper.left, s.m_nAdvTop, m_rcUpper.Width(), rightHeight, m_rcUpper.left,
                                s.m_nAdvTop, m_rcUpper.Width(), m_rcUpper.top - s.m_nAdvTop);
    }
    DrawCaptionText(dc);
    DrawCaptionButtons(dc);
}

void CQorbTableWnd2_Adv3::DrawCaptionButtons(CDC& /*dc*/)
{
    CWnd* main = AfxGetMainWnd();
    // The state is set before the redraw so that the strip shows the right image. Without a main
    // window it counts as not maximized.
    m_titleButtons.SetMaximized(main && main->IsZoomed());
    if (m_titleButtons.GetSafeHwnd())
        m_titleButtons.RedrawWindow();
}

void CQorbTableWnd2_Adv3::RedrawFrame()
{
    if (!GetSafeHwnd())
        return;
    CClientDC dc(this);
    DrawFrame(dc);
}

void CQorbTableWnd2_Adv3::RenderBackBuffer()
{
    if (!GetSafeHwnd())
        return;
    RECT client;
    GetClientRect(&client);
    // The buffer follows the client size, so a grown window is never drawn half.
    if (!m_hBackBitmap || m_backSize.cx != client.Width() || m_backSize.cy != client.Height()) {
        if (m_hBackBitmap) {
            // The DC is made once and kept; on a size change just the bitmap is exchanged, after
            // it has been taken out of the DC.
            m_backDC.SelectObject(m_hOldBackBitmap);
            DeleteObject(m_hBackBitmap);
        } else {
            CClientDC dc(this);
            m_backDC.CreateCompatibleDC(&dc);
        }
        m_hBackBitmap = CreateCompatibleBitmap(&m_backDC, std::max(1, client.Width()), std::max(1, client.Height()));
        m_hOldBackBitmap = m_backDC.SelectObject(m_hBackBitmap);
        // The true client size is stored, even if the bitmap was raised to 1 by 1. An empty client
        // therefore compares equal next time and causes no new bitmap.
        m_backSize = {client.Width(), client.Height()};
    }
    DrawFrame(m_backDC);
    // This platform sends no non-client paints: the title bar is kept in the buffer so that
    // every repaint of the client shows it.
    DrawTitleOn(m_backDC);
}

BOOL CQorbTableWnd2_Adv3::OnEraseBkgnd(CDC* dc)
{
    // During a horizontal drag, ShowSplitterBar draws the borders directly on the window; copying
    // the buffer would paint over them.
    if (m_nDragState == kDragHorizontal)
        return FALSE;
    if (!m_hBackBitmap)
        RenderBackBuffer();
    RECT client;
    GetClientRect(&client);
    dc->BitBlt(0, 0, client.Width(), client.Height(), &m_backDC, 0, 0, SRCCOPY);
    return TRUE;
}

void CQorbTableWnd2_Adv3::GetCaptionButtonRect(int i, RECT* rect) const
{
    // Index 0 minimizes, 1 maximizes or restores, 2 exits. Buttons are 25 wide at a step of 24: in
    // a client 1000 wide they span 919 to 944, 943 to 968 and 967 to 992. Neighbours share one
    // column, which goes to the right-hand button because OnLButtonDown tests from 2 down to 0.
    RECT client;
    GetClientRect(&client);
    *rect = {client.right + 24 * i - 81, client.top + 2, client.right + 24 * i - 56, client.top + 27};
}

void CQorbTableWnd2_Adv3::OnLButtonDown(UINT /*flags*/, POINT point)
{
    RECT button;
    GetCaptionButtonRect(2, &button);
    if (button.Contains(point))
        return OnExit();
    CWnd* main = AfxGetMainWnd();
    GetCaptionButtonRect(1, &button);
    if (button.Contains(point)) {
        if (main)
            main->ShowWindow(main->IsZoomed() ? SW_RESTORE : SW_MAXIMIZE);
        return;
    }
    GetCaptionButtonRect(0, &button);
    if (button.Contains(point)) {
        if (main)
            main->ShowWindow(SW_MINIMIZE);
        return;
    }
    // The clickable areas reach 25 pixels further right than the stored ones, so copies are
    // widened. Settings at 571 to 595 then reaches 620, still short of exit at 631.
    RECT settings = m_rcSettings;
    settings.right += 25;
    if (settings.Contains(point))
        return OnSettings();
    RECT exit = m_rcExit;
    exit.right += 25;
    if (exit.Contains(point))
        return OnExit();
    // No button was hit, so this may become a splitter drag. The bands are recomputed to start it
    // from the panes' current border.
    m_bMouseDown = 1;
    m_ptDragStart = point;
    m_nDragState = kDragNone;
    ComputeBands();
    // The press may also turn into a window move, except when maximized. OnMoving then clears
    // m_bMouseDown, so that the move is not taken for a splitter drag.
    if (main && !main->IsZoomed())
        PostMessage(WM_NCLBUTTONDOWN, static_cast<WPARAM>(HTCAPTION), MAKELPARAM(point.x, point.y));
}

void CQorbTableWnd2_Adv3::OnMoving(UINT /*side*/, RECT* rect)
{
    if (CWnd* main = AfxGetMainWnd()) {
        RECT window;
        main->GetWindowRect(&window);
        // Takes the position alone from rect; the main window keeps its size.
        main->MoveWindow(rect->left, rect->top, window.Width(), window.Height());
    }
    m_bMouseDown = 0;
}

void CQorbTableWnd2_Adv3::OnMouseMove(UINT /*flags*/, POINT p)
{
    // A leave notification is sent once per request, so it is requested again after each leave. If
    // the request fails, the flag stays 0 and the next move retries.
    if (!m_bTracking) {
        TRACKMOUSEEVENT track;
        track.dwFlags = TME_LEAVE;
        track.hwndTrack = this;
        m_bTracking = TrackMouseEvent(&track) ? 1 : 0;
    }
    // The grab zones are larger than the bands: 30 pixels more above and below makes the 10-pixel
    // band 70 high, and the vertical one gains 50 on either side plus 20 at the top.
    const RECT hZone = Inflated(m_rcHSplit, 0, 30);
    RECT vZone = Inflated(m_rcVSplit, 50, 0);
    vZone.top -= 20;
    // With the button up, the state merely selects the cursor. Vertical hovering shares
    // kDragVertical with the drag, and m_bMouseDown tells them apart. Where the zones overlap the
    // vertical one wins, here by being tested last and below by being tested first.
    if (!m_bMouseDown) {
        if (hZone.Contains(p))
            m_nDragState = kHoverHorizontal;
        if (vZone.Contains(p))
            m_nDragState = kDragVertical;
        return;
    }
    RECT client;
    GetClientRect(&client);
    if (vZone.Contains(p)) {
        m_nDragState = kDragVertical;
        SetCapture();
        const int dx = p.x - m_ptDragStart.x;
        // Keeps the band at least 150 pixels from the client's right edge: with a client of 1000
        // and the band ending at 720, a dx of 140 would give 860, beyond 850, and is ignored.
        if (m_rcVSplit.right + dx > client.Width() - 150)
            return;
        // The start point advances just when the band moves, so slow moves of up to 5 pixels add
        // up instead of being lost.
        if (std::abs(dx) > 5) {
            m_rcVSplit = m_rcVSplit.Offset(dx, 0);
            m_ptDragStart.x = p.x;
            ShowSplitterBar();
        }
    } else if (hZone.Contains(p)) {
        m_nDragState = kDragHorizontal;
        const int dy = p.y - m_ptDragStart.y;
        // The split lies 5 above the band's bottom, so this leaves the lower pane at least 50
        // pixels: with its bottom at 700, the band ends at 655 at most and the split is 650.
        if (m_rcHSplit.bottom + dy > m_rcLower.bottom - 45)
            return;
        SetCapture();
        if (std::abs(dy) > 5 && m_rcHSplit.top + dy > m_rcUpper.top) {
            m_rcHSplit = m_rcHSplit.Offset(0, dy);
            m_ptDragStart.y = p.y;
            ShowSplitterBar();
        }
    }
}

void CQorbTableWnd2_Adv3::ShowSplitterBar()
{
    const SkinValues& s = m_skin;
    if (m_nDragState == kDragHorizontal) {
        // Repaints the borders to remove the traces of the bar's previous position.
        DrawPaneBorders();
        m_wndSplitter.MoveWindow(m_rcUpper.left + s.m_nPaneMarginLeft, m_rcHSplit.top,
                                 m_rcUpper.right - s.m_nPaneMarginRight - m_rcUpper.left - s.m_nPaneMarginLeft, 6);
    } else if (m_nDragState == kDragVertical) {
        m_wndSplitter.MoveWindow(m_rcVSplit.left, m_rcVSplit.top, 6, m_rcVSplit.Height());
    }
    m_wndSplitter.ShowWindow(SW_SHOW);
    m_wndSplitter.RedrawWindow();
}

void CQorbTableWnd2_Adv3::OnLButtonUp(UINT /*flags*/, POINT /*point*/)
{
    RECT client;
    GetClientRect(&client);
    if (m_nDragState == kDragHorizontal) {
        // Undoes the offset from ComputeBands: a band from 395 to 405 puts the split at 400. The
        // two heights are then taken from the unchanged outer edges, so their sum stays the same.
        const int split = m_rcHSplit.bottom - 5;
        m_rcUpper.bottom = m_rcLower.top = split;
        m_nUpperHeight = static_cast<int16_t>(split - m_rcUpper.top);
        m_nLowerHeight = static_cast<int16_t>(m_rcLower.bottom - split);
        UpdatePaneVisibility();
        RenderBackBuffer();
    } else if (m_nDragState == kDragVertical) {
        // The pane takes everything right of the band: in a client 1000 wide, a band at 650 gives
        // 350. Relayout derives the table and the panes from this width.
        m_nRightPaneWidth = static_cast<int16_t>(client.right - m_rcVSplit.left - client.left);
        Relayout();
    }
    // Reset after the branches above, which need to know which splitter was dragged.
    m_nDragState = kDragNone;
    ComputeBands();
    ReleaseCapture();
    m_bMouseDown = 0;
    m_bTracking = 0;
    m_wndSplitter.ShowWindow(SW_HIDE);
}

// Abandons a drag. The panes keep their sizes, because a dragged band takes effect in OnLButtonUp
// alone.
void CQorbTableWnd2_Adv3::OnMouseLeave()
{
    m_nDragState = kDragNone;
    m_bMouseDown = 0;
    m_bTracking = 0;
    ReleaseCapture();
}

BOOL CQorbTableWnd2_Adv3::OnSetCursor(CWnd* /*wnd*/, UINT /*hitTest*/, UINT /*message*/)
{
    // The cursor follows the state left by OnMouseMove, not the position. Returning TRUE keeps the
    // default handling from replacing it.
    if (m_nDragState == kDragHorizontal || m_nDragState == kHoverHorizontal)
        ::SetCursor(m_hCursorNS);
    else if (m_nDragState == kDragVertical)
        ::SetCursor(m_hCursorWE);
    else
        ::SetCursor(m_hCursorArrow);
    return TRUE;
}

void CQorbTableWnd2_Adv3::CollapsePane(int16_t nPane)
{
    if (nPane != 0 && nPane != 1)
        return;
    // At most one pane can be collapsed; while one is, further calls do nothing.
    if (!m_bUpperVisible || !m_bLowerVisible)
        return;
    if (nPane == 0) {
        m_bUpperVisible = 0;
        // A strip of 40 pixels stays for the upper pane, or 50 for the lower one, and the other
        // pane gets the rest. With panes from 100 to 700, collapsing the upper puts the split at
        // 140 and leaves 560 below; collapsing the lower puts it at 650 and leaves 550 above.
        m_rcUpper.bottom = m_rcLower.top = m_rcUpper.top + 40;
        m_nUpperHeight = 40;
        m_nLowerHeight = static_cast<int16_t>(m_rcLower.bottom - m_rcLower.top);
    } else {
        m_bLowerVisible = 0;
        m_rcLower.top = m_rcUpper.bottom = m_rcLower.bottom - 50;
        m_nLowerHeight = 50;
        m_nUpperHeight = static_cast<int16_t>(m_rcUpper.bottom - m_rcUpper.top);
    }
    UpdatePaneVisibility();
}

void CQorbTableWnd2_Adv3::Relayout()
{
    RECT client;
    GetClientRect(&client);
    RecalcLayout(0, 0, client.Width(), client.Height());
    // The layout has already redrawn the back buffer, so the erase triggered here copies the new
    // picture.
    Invalidate(TRUE);
    InvalidateComponents();
}

BOOL CQorbTableWnd2_Adv3::NarrowRightPane(int dx)
{
    // Tests the width before the change: an upper pane of 210 narrowed by 30 becomes 180, and the
    // next call returns FALSE.
    if (m_rcUpper.Width() < 200)
        return FALSE;
    m_nRightPaneWidth = static_cast<int16_t>(m_nRightPaneWidth - dx);
    Relayout();
    return TRUE;
}

BOOL CQorbTableWnd2_Adv3::WidenRightPane(int dx)
{
    // Likewise tests the table as it is now, before dx is taken from it.
    if (m_rcTable.Width() < 500)
        return FALSE;
    m_nRightPaneWidth = static_cast<int16_t>(m_nRightPaneWidth + dx);
    Relayout();
    return TRUE;
}

BOOL CQorbTableWnd2_Adv3::MaximizeRightPane()
{
    if (m_rcTable.right < 450)
        return FALSE;
    RECT client;
    GetClientRect(&client);
    // Leaves 400 pixels, shifted by the skin's left margin, for the table: a client of 1000 gives
    // a right pane of 600.
    m_nRightPaneWidth = static_cast<int16_t>(client.Width() - 400);
    Relayout();
    return TRUE;
}

BOOL CQorbTableWnd2_Adv3::ToggleRightPane()
{
    // A width of 300 becomes 200. Another width returns to 300 if the table ends left of 450;
    // otherwise nothing changes and the result is FALSE.
    if (m_nRightPaneWidth == 300)
        m_nRightPaneWidth = 200;
    else if (m_rcTable.right < 450)
        m_nRightPaneWidth = 300;
    else
        return FALSE;
    Relayout();
    return TRUE;
}

LRESULT CQorbTableWnd2_Adv3::OnMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_SETUP_SHOP: OnShop(); return 0;
    case WM_SETUP_HELP: OnHelp(); return 0;
    case WM_SETUP_SETTINGS: OnSettings(); return 0;
    case WM_SETUP_EXIT: OnExit(); return 0;
    case WM_SKIN_RELOAD:
        // If no library could be loaded, the current skin stays in use.
        if (HINSTANCE skin = LoadSkinDll()) {
            ReloadSkin(skin);
            ApplySkin(skin);
            RECT client;
            GetClientRect(&client);
            // The new skin may bring other margins and bar heights, so the layout is computed
            // again after both skin steps and before the redraw.
            RecalcLayout(0, 0, client.Width(), client.Height());
            RedrawFrame();
        }
        return 0;
    default: return CWnd::OnMessage(message, wParam, lParam);
    }
}
