#pragma once
// The skin values of the style resource library's string table, as the table frame reads
// them at LoadSkin and ReloadSkin: numbers written as decimal text (colours as 0x00BBGGRR),
// and the name of the skin's image folder.

#include "platform/sys/WinTypes.h"

#include <cstdint>
#include <string>

enum : UINT {
    IDS_SKIN_TABLE_COLOR = 101,
    IDS_SKIN_FRAME_COLOR = 102,
    IDS_SKIN_PERSONLIST_COLOR = 103,
    IDS_SKIN_BOARD_COLOR = 104,
    IDS_SKIN_CHAT_COLOR = 106,
    IDS_SKIN_TABLE_MARGIN_LEFT = 107,
    IDS_SKIN_TABLE_MARGIN_TOP = 108,
    IDS_SKIN_TABLE_TOP = 110,
    IDS_SKIN_ADV_TOP = 112,
    IDS_SKIN_TITLE_HEIGHT = 113,
    IDS_SKIN_TABLE_LEFT = 114,
    IDS_SKIN_TABLE_BOTTOM = 115,
    IDS_SKIN_PANE_RIGHT = 116,
    IDS_SKIN_PANE_MARGIN_LEFT = 118,
    IDS_SKIN_PANE_TOP = 119,
    IDS_SKIN_PANE_MARGIN_RIGHT = 120,
    IDS_SKIN_PANE_BOTTOM = 121,
    IDS_SKIN_ADV_HEIGHT = 124,
    IDS_SKIN_TABLE_MARGIN_RIGHT = 125,
    IDS_SKIN_TABLE_MARGIN_BOTTOM = 126,
    IDS_SKIN_TITLE_STRETCH = 127,
    IDS_SKIN_CAPTION_ICON_TOP = 128,
    IDS_SKIN_TITLE_CENTER = 130,
    IDS_SKIN_TITLE_TEXT_TOP = 131,
    IDS_SKIN_TITLE_TEXT_LEFT = 132,
    IDS_SKIN_TITLE_TEXT_BOTTOM = 133,
    IDS_SKIN_TITLE_TEXT_RIGHT = 134,
    IDS_SKIN_CAPTION_ICON_WIDTH = 135,
    IDS_SKIN_CAPTION_ICON_HEIGHT = 136,
    IDS_SKIN_TITLE_TEXT_COLOR = 137,
    IDS_SKIN_TITLEBUTTONS_COLOR = 141,
    IDS_SKIN_NOTICE_COLOR1 = 142,
    IDS_SKIN_NOTICE_TEXT_COLOR = 143,
    IDS_SKIN_NOTICE_COLOR2 = 144,
    IDS_SKIN_DIALOG_COLOR4 = 145,
    IDS_SKIN_DIALOG_COLOR5 = 146,
    IDS_SKIN_PNG_FOLDER = 147,
    IDS_SKIN_SETUP_Y = 148,
};

// A string-table entry read as text of at most size - 1 characters into a zero-filled
// buffer of `size` bytes and converted as a signed decimal number: a missing entry or one
// that does not start with a number gives 0; letters after the digits are ignored.
int32_t ReadSkinNumber(HINSTANCE library, UINT id, int size = 20);

// The frame generations: the second also reads the caption-strip colour, the image folder
// and the setup strip's top.
enum class SkinGeneration { First, Second };

struct SkinValues {
    // Screens this high or lower get an 80-pixel advertisement strip whatever the skin says.
    static constexpr int kSmallScreenHeight = 600;
    static constexpr int16_t kSmallScreenAdvHeight = 80;

    uint32_t m_nTableColor = 0;
    uint32_t m_nFrameColor = 0;
    uint32_t m_nPersonListColor = 0;
    uint32_t m_nBoardColor = 0;
    uint32_t m_nChatColor = 0;
    int16_t m_nTableMarginLeft = 0;
    int16_t m_nTableMarginTop = 0;
    int16_t m_nTableMarginRight = 0;
    int16_t m_nTableMarginBottom = 0;
    int16_t m_nTableTop = 0;
    int16_t m_nAdvTop = 0;
    int16_t m_nTitleHeight = 0;
    int16_t m_nTableLeft = 0;
    int16_t m_nTableBottom = 0;
    int16_t m_nPaneRight = 0;
    int16_t m_nPaneMarginLeft = 0;
    int16_t m_nPaneMarginRight = 0;
    int16_t m_nPaneTop = 0;
    int16_t m_nPaneBottom = 0;
    int16_t m_nAdvHeight = 0;
    int16_t m_bTitleStretch = 0;
    int16_t m_nCaptionIconTop = 0;
    int16_t m_bTitleCenter = 0;
    int16_t m_nTitleTextTop = 0;
    int16_t m_nTitleTextLeft = 0;
    int16_t m_nTitleTextBottom = 0;
    int16_t m_nTitleTextRight = 0;
    int16_t m_nCaptionIconWidth = 0;
    int16_t m_nCaptionIconHeight = 0;
    uint32_t m_nTitleTextColor = 0;
    uint32_t m_nTitleButtonsColor = 0;
    // The notices' colours as they are handed on: 142, 144, then the text colour 143.
    uint32_t m_nNoticeColor1 = 0xFFFFFF;
    uint32_t m_nNoticeColor2 = 0xFCBF82;
    uint32_t m_nNoticeTextColor = 0;
    uint32_t m_nDialogColor4 = 0xFFFFFF;
    uint32_t m_nDialogColor5 = 0;
    // A plain folder name (at most 31 characters); empty when the skin names none or one
    // that is not a plain name.
    std::string m_strPngFolder;
    int16_t m_nSetupY = 0;

    // Reads every entry the generation reads; each one read replaces the value held, so a
    // missing entry gives 0 rather than the initial value.
    void Load(HINSTANCE library, int nScreenHeight, SkinGeneration generation);
    // "%s\%s" of the program's folder and the image folder's name.
    std::string ImageFolder(const std::string& programFolder) const;
};
