/*
 * Turns the style library's strings into the frame's colours, sizes and image folder name. Load
 * sends each number through ReadSkinNumber, then narrows it to 16 bits for sizes or keeps all 32
 * bits for colours. Which entries are read depends on the generation, and the advertisement height
 * also depends on the screen.
 */
#include "shell/skin/SkinValues.h"

#include "platform/sys/Path.h"
#include "platform/sys/ResourceLibrary.h"

#include <cstdlib>
#include <vector>

int32_t ReadSkinNumber(HINSTANCE library, UINT id, int size)
{
    // LoadString counts the terminator in size, so the default of 20 keeps 19 characters; the zero
    // fill makes a missing entry parse as 0.
    std::vector<char> buffer(size_t(size), '\0');
    LoadString(library, id, buffer.data(), size);
    // A number past the 32-bit range keeps its low 32 bits, so an absurd entry gives a
    // definite value instead of an overflow.
    return int32_t(uint32_t(std::strtoll(buffer.data(), nullptr, 10)));
}

namespace {

// Only the low 16 bits survive: an entry of 70000 becomes 4464, so skin sizes must stay within
// -32768 to 32767.
int16_t ReadSkinSize(HINSTANCE library, UINT id) { return int16_t(ReadSkinNumber(library, id)); }
// The signed result converts back without losing bits: 16711680 gives 0x00FF0000, which is pure
// blue in COLORREF order, and 4294967295 gives 0xFFFFFFFF.
uint32_t ReadSkinColor(HINSTANCE library, UINT id) { return uint32_t(ReadSkinNumber(library, id)); }

} // namespace

void SkinValues::Load(HINSTANCE library, int nScreenHeight, SkinGeneration generation)
{
    m_nTableColor = ReadSkinColor(library, IDS_SKIN_TABLE_COLOR);
    m_nFrameColor = ReadSkinColor(library, IDS_SKIN_FRAME_COLOR);
    m_nPersonListColor = ReadSkinColor(library, IDS_SKIN_PERSONLIST_COLOR);
    m_nBoardColor = ReadSkinColor(library, IDS_SKIN_BOARD_COLOR);
    m_nChatColor = ReadSkinColor(library, IDS_SKIN_CHAT_COLOR);
    m_nTableMarginLeft = ReadSkinSize(library, IDS_SKIN_TABLE_MARGIN_LEFT);
    m_nTableMarginTop = ReadSkinSize(library, IDS_SKIN_TABLE_MARGIN_TOP);
    m_nTableMarginRight = ReadSkinSize(library, IDS_SKIN_TABLE_MARGIN_RIGHT);
    m_nTableMarginBottom = ReadSkinSize(library, IDS_SKIN_TABLE_MARGIN_BOTTOM);
    m_nTableTop = ReadSkinSize(library, IDS_SKIN_TABLE_TOP);
    m_nAdvTop = ReadSkinSize(library, IDS_SKIN_ADV_TOP);
    m_nTitleHeight = ReadSkinSize(library, IDS_SKIN_TITLE_HEIGHT);
    m_nTableLeft = ReadSkinSize(library, IDS_SKIN_TABLE_LEFT);
    m_nTableBottom = ReadSkinSize(library, IDS_SKIN_TABLE_BOTTOM);
    m_nPaneRight = ReadSkinSize(library, IDS_SKIN_PANE_RIGHT);
    m_nPaneMarginLeft = ReadSkinSize(library, IDS_SKIN_PANE_MARGIN_LEFT);
    m_nPaneMarginRight = ReadSkinSize(library, IDS_SKIN_PANE_MARGIN_RIGHT);
    m_nPaneTop = ReadSkinSize(library, IDS_SKIN_PANE_TOP);
    m_nPaneBottom = ReadSkinSize(library, IDS_SKIN_PANE_BOTTOM);
    // A 600-pixel screen gets 80 without reading entry 124; a 768-pixel screen gets the skin's own
    // number, or 0 if it has none.
    m_nAdvHeight = nScreenHeight <= kSmallScreenHeight ? kSmallScreenAdvHeight : ReadSkinSize(library, IDS_SKIN_ADV_HEIGHT);
    m_bTitleStretch = ReadSkinSize(library, IDS_SKIN_TITLE_STRETCH);
    m_nCaptionIconTop = ReadSkinSize(library, IDS_SKIN_CAPTION_ICON_TOP);
    m_bTitleCenter = ReadSkinSize(library, IDS_SKIN_TITLE_CENTER);
    m_nTitleTextTop = ReadSkinSize(library, IDS_SKIN_TITLE_TEXT_TOP);
    m_nTitleTextLeft = ReadSkinSize(library, IDS_SKIN_TITLE_TEXT_LEFT);
    m_nTitleTextBottom = ReadSkinSize(library, IDS_SKIN_TITLE_TEXT_BOTTOM);
    m_nTitleTextRight = ReadSkinSize(library, IDS_SKIN_TITLE_TEXT_RIGHT);
    m_nCaptionIconWidth = ReadSkinSize(library, IDS_SKIN_CAPTION_ICON_WIDTH);
    m_nCaptionIconHeight = ReadSkinSize(library, IDS_SKIN_CAPTION_ICON_HEIGHT);
    m_nTitleTextColor = ReadSkinColor(library, IDS_SKIN_TITLE_TEXT_COLOR);
    m_nNoticeColor1 = ReadSkinColor(library, IDS_SKIN_NOTICE_COLOR1);
    m_nNoticeColor2 = ReadSkinColor(library, IDS_SKIN_NOTICE_COLOR2);
    m_nNoticeTextColor = ReadSkinColor(library, IDS_SKIN_NOTICE_TEXT_COLOR);
    m_nDialogColor4 = ReadSkinColor(library, IDS_SKIN_DIALOG_COLOR4);
    m_nDialogColor5 = ReadSkinColor(library, IDS_SKIN_DIALOG_COLOR5);
    // For the first generation the strip colour, setup top and image folder keep the values they
    // held before the call.
    if (generation != SkinGeneration::Second)
        return;
    m_nTitleButtonsColor = ReadSkinColor(library, IDS_SKIN_TITLEBUTTONS_COLOR);
    m_nSetupY = ReadSkinSize(library, IDS_SKIN_SETUP_Y);
    char folder[32] = {};
    LoadString(library, IDS_SKIN_PNG_FOLDER, folder, sizeof folder);
    // Assigned even when the entry is missing, so a reload with another skin does not keep the
    // former skin's folder.
    m_strPngFolder = folder;
    // The name becomes a path component below the program's folder.
    if (!m_strPngFolder.empty() && !platform::IsPlainFileName(m_strPngFolder, "skin image folder (147)"))
        m_strPngFolder.clear();
}

// Uses the name that Load has checked, so Load must run first for the result to follow the skin.
std::string SkinValues::ImageFolder(const std::string& programFolder) const
{
    return platform::JoinPath(programFolder, m_strPngFolder);
}
