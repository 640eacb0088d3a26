#pragma once
// The skinned table frame: the whole game window drawn from the skin library's bitmaps (title
// bar with the caption and its buttons, nine-part frames around the client, the table and the
// right pane, the pane title bars), divided into the table on the left and the advertisement
// strip over two stacked panes on the right, with splitters the user drags. It paints through
// a back buffer. Placing and creating the room components is the table window's.

#include "platform/com/CComPtr.h"
#include "platform/controls/IWebBrowser2.h"
#include "platform/gfx/Font.h"
#include "platform/ui/ControlHost.h"
#include "platform/ui/WindowManager.h"
#include "shell/frame/CSkinBar.h"
#include "shell/frame/CSkinFrame.h"
#include "shell/frame/CSplitter_Wnd.h"
#include "shell/skin/SkinValues.h"
#include "shell/widgets/CSetup_Buttons.h"
#include "shell/widgets/CTitle_Buttons.h"

#include <array>
#include <cstdint>
#include <string>

class CQorbTableWnd2_Adv3 : public CWnd {
public:
    // What the mouse is doing with the splitters.
    enum : int16_t { kDragNone = -1, kDragHorizontal = 4, kHoverHorizontal = 10, kDragVertical = 14 };

    CQorbTableWnd2_Adv3();
    ~CQorbTableWnd2_Adv3() override;

    // The frame as a visible child with an empty rectangle, then its advertisement browser,
    // button strips and the hidden splitter bar; nothing more when the frame fails.
    virtual BOOL Create(UINT nID, CWnd* pParent);
    // Once: the skin values, font, cursors, bitmaps and frames of the style library, then
    // the buttons and the room components.
    virtual void LoadSkin(HINSTANCE skin, HINSTANCE app);
    // Every rectangle of the frame from the client size, then the components placed and the
    // back buffer drawn.
    virtual void RecalcLayout(int x, int y, int cx, int cy);

    virtual void CreateComponents() = 0;
    virtual void SplitRightPane(int nClientHeight, int nPaneHeight) = 0;
    virtual void MoveComponents() = 0;
    virtual void InvalidateComponents() = 0;
    virtual void UpdatePaneVisibility() = 0;
    virtual void OnShop() = 0;
    virtual void OnSettings() = 0;
    virtual void OnHelp() = 0;
    virtual void OnExit() = 0;
    // The style library loaded again; null when none could be had.
    virtual HINSTANCE LoadSkinDll() = 0;
    virtual void ApplySkin(HINSTANCE skin) = 0;
    // The skin values and bitmaps of another library; no windows, font or buttons.
    virtual void ReloadSkin(HINSTANCE skin);

    virtual void DrawFrame(CDC& dc);
    virtual void RedrawFrame();
    void DrawTitle();
    virtual void DrawCaptionButtons(CDC& dc);
    void DrawPaneBorders();

    BOOL NarrowRightPane(int dx);
    BOOL WidenRightPane(int dx);
    BOOL MaximizeRightPane();
    BOOL ToggleRightPane();
    void RenderBackBuffer();
    void CollapsePane(int16_t nPane);
    void GetCaptionButtonRect(int i, RECT* rect) const;

    // The folder that holds the skin's image folder: the program's own unless set.
    void SetProgramFolder(std::string folder) { m_strProgramFolder = std::move(folder); }

    // The main frame clears it when it is activated.
    void ClearMouseDown() { m_bMouseDown = 0; }

    int16_t GetRightPaneWidth() const { return m_nRightPaneWidth; }
    int16_t GetDragState() const { return m_nDragState; }
    int16_t GetTitleBarHeight() const { return m_nTitleBarHeight; }
    const SkinValues& Skin() const { return m_skin; }
    const std::string& GetImageFolder() const { return m_strImageFolder; }
    const RECT& TableRect() const { return m_rcTable; }
    const RECT& UpperPane() const { return m_rcUpper; }
    const RECT& LowerPane() const { return m_rcLower; }
    const RECT& UpperTitle() const { return m_rcUpperTitle; }
    const RECT& LowerTitle() const { return m_rcLowerTitle; }
    const RECT& HorizontalBand() const { return m_rcHSplit; }
    const RECT& VerticalBand() const { return m_rcVSplit; }
    const RECT& SettingsArea() const { return m_rcSettings; }
    const RECT& ExitArea() const { return m_rcExit; }
    const RECT& SetupStripRect() const { return m_rcSetup; }
    const RECT& TitleStripRect() const { return m_rcTitleStrip; }
    const RECT& AdvBrowserRect() const { return m_rcAdvBrowser; }
    CWnd* GetAdvBrowserWnd() const { return m_advBrowser.pWnd; }
    IWebBrowser2* GetAdvBrowser() const { return m_advBrowser.pControl; }
    CWnd& GetSplitterBar() { return m_wndSplitter; }
    const std::array<HBITMAP, 5>& TableBitmaps() const { return m_hTableBitmaps; }
    HBITMAP GetListBitmap(int i) const { return m_listBitmaps[i].Get(); }
    HBITMAP GetDialogButtonBitmap() const { return m_dlgButtonBk.Get(); }

protected:
    LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    void OnLButtonDown(UINT flags, POINT point) override;
    void OnLButtonUp(UINT flags, POINT point) override;
    void OnMouseMove(UINT flags, POINT point) override;
    void OnMouseLeave() override;
    BOOL OnEraseBkgnd(CDC* dc) override;
    BOOL OnSetCursor(CWnd* wnd, UINT hitTest, UINT message) override;
    void OnMoving(UINT side, RECT* rect) override;

    // The image folder and the numbers of the skin library.
    void ReadSkinValues(HINSTANCE skin);
    // The bitmaps, cursors and brush of the skin library, each freed before its successor.
    void LoadSkinBitmaps(HINSTANCE skin);
    virtual void InitButtons();

    int16_t m_nRightPaneWidth = 300;
    std::string m_strCaption;
    // Which of the two stacked panes show their component; their heights.
    int m_bUpperVisible = 1;
    int m_bLowerVisible = 1;
    int16_t m_nUpperHeight = 0;
    int16_t m_nLowerHeight = 0;
    int16_t m_nTitleBarHeight = 25;

private:
    void ComputeTitleBars();
    void DrawCaptionText(CDC& dc);
    void DrawTitleOn(CDC& dc);
    void Relayout();
    void ComputeBands();
    void ShowSplitterBar();
    int16_t AdvHeight() const;

    HFONT m_hCaptionFont = nullptr;
    SkinValues m_skin;
    HCURSOR m_hCursorWE = nullptr;
    HCURSOR m_hCursorArrow = nullptr;
    HCURSOR m_hCursorNS = nullptr;
    CSkinFrame m_tableFrame;
    CSkinFrame m_rightFrame;
    CSkinFrame m_clientFrame;
    CSkinBar m_paneBar;
    CSkinBar m_titleBar;
    std::array<SkinBitmap, 3> m_listBitmaps;
    SkinBitmap m_tableCenter;
    // Handed to the card-table control: the first four stay empty.
    std::array<HBITMAP, 5> m_hTableBitmaps{};
    SkinBitmap m_dlgButtonBk;
    SkinBitmap m_separator;
    HBRUSH m_hSeparatorBrush = nullptr;
    int m_bMouseDown = 0;
    int m_bTracking = 0;
    POINT m_ptDragStart{0, 0};
    int16_t m_nDragState = kDragNone;
    HostedControl<IWebBrowser2> m_advBrowser;
    RECT m_rcTable, m_rcUpper, m_rcLower, m_rcHSplit, m_rcLowerTitle, m_rcUpperTitle, m_rcSettings, m_rcExit,
        m_rcSetup, m_rcVSplit, m_rcTitleStrip, m_rcAdvBrowser;
    CDC m_backDC;
    HBITMAP m_hBackBitmap = nullptr;
    HBITMAP m_hOldBackBitmap = nullptr;
    SIZE m_backSize{0, 0};
    std::string m_strProgramFolder;
    std::string m_strImageFolder;
    CSplitter_Wnd m_wndSplitter;
    CSetup_Buttons m_setupButtons;
    CTitle_Buttons m_titleButtons;
};
