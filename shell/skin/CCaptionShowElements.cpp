/*
 * Fills the caption's picture slots from the picture library in two steps: a string id gives a
 * resource name, and that name gives the image. Loading again replaces each slot and so frees its
 * former picture.
 */
#include "shell/skin/CCaptionShowElements.h"

#include "platform/sys/ResourceLibrary.h"
#include "shell/skin/PictureLibrary.h"
#include "shell/skin/ResourceImage.h"

void CCaptionShowElements::FreeResources()
{
    for (auto& icon : m_icons)
        icon.reset();
    m_extraIcon.reset();
    for (auto& bitmap : m_bitmaps)
        bitmap.reset();
}

void CCaptionShowElements::LoadResources(HMODULE pictureLibrary)
{
    auto icon = [&](UINT id) { return LoadResourceImage(pictureLibrary, ReadPictureName(pictureLibrary, id), RT_ICON); };
    auto bitmap = [&](UINT id) { return LoadResourceImage(pictureLibrary, ReadPictureName(pictureLibrary, id), RT_BITMAP); };
    // Slot i takes string 1237 + i, so slot 3 takes 1240, just below the extra icon's 1241.
    for (UINT i = 0; i < m_icons.size(); ++i)
        m_icons[i] = icon(IDS_PIC_CAPTION_ICON_FIRST + i);
    m_extraIcon = icon(IDS_PIC_CAPTION_ICON_EXTRA);
    m_bitmaps[0] = bitmap(IDS_PIC_CAPTION_BITMAP_LIST);
    m_bitmaps[1] = bitmap(IDS_PIC_CAPTION_BITMAP_BAR);
}
