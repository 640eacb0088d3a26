/*
 * Loads the person list's skin in two stages. LoadResources reads numbers, background, status
 * icons and the stem from the picture library; LoadExtensionDlls then asks the virtual
 * LoadExtensionDll for one library per letter, and an override hands each one to
 * AddHeadIconLibrary. The stem must therefore be read before the second stage.
 */
#include "shell/skin/CPersonListShowElements.h"

#include "platform/sys/Diagnostics.h"
#include "platform/sys/ResourceLibrary.h"
#include "platform/sys/Text.h"
#include "shell/skin/PictureLibrary.h"
#include "shell/skin/ResourceImage.h"

#include <algorithm>

CPersonListShowElements::~CPersonListShowElements()
{
    // Virtual calls in a destructor no longer reach a derived class, so the qualified name shows
    // which version runs.
    CPersonListShowElements::FreeResources();
}

void CPersonListShowElements::FreeResources()
{
    m_pBkBitmap.reset();
    m_headIcons.clear();
    m_statusIcons.clear();
    // The libraries stay loaded until here, because AddHeadIconLibrary keeps their handles; the
    // images made from them are released first.
    for (HMODULE library : m_extensionDlls)
        FreeLibrary(library);
    m_extensionDlls.clear();
}

void CPersonListShowElements::LoadExtensionDlls()
{
    if (!m_extensionDlls.empty())
        return;
    for (int i = 0; i < kMaxExtensionDlls; ++i)
        if (!LoadExtensionDll(char('a' + i)))
            return;
}

void CPersonListShowElements::LoadResources(HMODULE pictureLibrary)
{
    m_nSkin1281 = ReadPictureNumber(pictureLibrary, IDS_PIC_PERSONLIST_1281);
    m_nSkin1282 = ReadPictureNumber(pictureLibrary, IDS_PIC_PERSONLIST_1282);
    m_nSkin1283 = ReadPictureNumber(pictureLibrary, IDS_PIC_PERSONLIST_1283);
    m_nBkColor = uint32_t(ReadPictureNumber(pictureLibrary, IDS_PIC_PERSONLIST_COLOR));
    m_nSkin1285 = ReadPictureNumber(pictureLibrary, IDS_PIC_PERSONLIST_1285);
    m_nSkin1286 = ReadPictureNumber(pictureLibrary, IDS_PIC_PERSONLIST_1286);
    m_nSkin1287 = ReadPictureNumber(pictureLibrary, IDS_PIC_PERSONLIST_1287);
    m_pBkBitmap = LoadResourceImage(pictureLibrary, ReadPictureName(pictureLibrary, IDS_PIC_PERSONLIST_BITMAP), RT_BITMAP);
    int32_t nStatusIcons = ReadPictureNumber(pictureLibrary, IDS_PIC_STATUS_ICON_COUNT);
    // With a count of 14, ten icons are kept, from strings 1301 to 1310; the limit also stops the
    // loop short of 1311, the stem's string.
    if (nStatusIcons < 0 || nStatusIcons > kMaxStatusIcons) {
        platform::Diag("person-list skin: %d status icons, %d kept", nStatusIcons, std::clamp(nStatusIcons, 0, kMaxStatusIcons));
        nStatusIcons = std::clamp(nStatusIcons, 0, kMaxStatusIcons);
    }
    m_statusIcons.clear();
    for (int32_t i = 1; i <= nStatusIcons; ++i) {
        const std::string name = ReadPictureName(pictureLibrary, UINT(IDS_PIC_STATUS_ICON_COUNT + i));
        // A missing icon is stored as null, so index 0 still belongs to string 1301.
        m_statusIcons.push_back(LoadResourceImage(pictureLibrary, name, RT_ICON));
    }
    m_strStem = platform::GbkCut(ReadPictureName(pictureLibrary, IDS_PIC_HEADICON_STEM), kMaxStemLength);
}

void CPersonListShowElements::AddHeadIconLibrary(HMODULE library, int32_t count)
{
    // With 990 icons numbered there is room for 10, so a library that claims 30 adds only 10.
    const int32_t room = kMaxHeadIcons - m_nHeadIconCount;
    if (count < 0 || count > room) {
        platform::Diag("head icons: a library of %d icons, %d taken", count, std::clamp(count, 0, room));
        count = std::clamp(count, 0, room);
    }
    // Numbers run on across libraries: after a first one of 120 icons, the next starts at IDI_120,
    // not at IDI_0.
    for (int32_t n = m_nHeadIconCount; n < m_nHeadIconCount + count; ++n)
        m_headIcons.push_back(LoadResourceImage(library, "IDI_" + std::to_string(n), RT_ICON));
    m_nHeadIconCount += count;
    m_extensionDlls.push_back(library);
}
