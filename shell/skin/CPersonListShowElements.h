#pragma once
// The person-list element: the person list's numbers, colour and background of the picture
// library, its status icons, and the head icons of the head-icon libraries, numbered across
// the libraries in the order of their letters.

#include "platform/gfx/Image.h"
#include "shell/skin/CMFCShowElement.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

enum : UINT {
    IDS_PIC_PERSONLIST_1281 = 1281,
    IDS_PIC_PERSONLIST_1282 = 1282,
    IDS_PIC_PERSONLIST_1283 = 1283,
    IDS_PIC_PERSONLIST_COLOR = 1284,
    IDS_PIC_PERSONLIST_1285 = 1285,
    IDS_PIC_PERSONLIST_1286 = 1286,
    IDS_PIC_PERSONLIST_1287 = 1287,
    IDS_PIC_PERSONLIST_BITMAP = 1288,
    IDS_PIC_STATUS_ICON_COUNT = 1300, // the names follow from 1301
    IDS_PIC_HEADICON_STEM = 1311,
    IDS_HEADICON_COUNT = 1, // in each head-icon library
};

class CPersonListShowElements : public CMFCShowElement {
public:
    // Skin data cannot make the lists grow without bound.
    static constexpr int32_t kMaxStatusIcons = 10;
    static constexpr int32_t kMaxHeadIcons = 1000;
    // Head-icon libraries are tried with the letters 'a' to 'j'.
    static constexpr int kMaxExtensionDlls = 10;
    static constexpr size_t kMaxStemLength = 19;

    ~CPersonListShowElements() override;
    void FreeResources() override;
    // Does nothing when a head-icon library is loaded already; else tries the letters in
    // turn and stops at the first library that is not there.
    virtual void LoadExtensionDlls();
    // TRUE when the library of the letter was loaded; this element has none to load.
    virtual BOOL LoadExtensionDll(char /*letter*/) { return TRUE; }
    void LoadResources(HMODULE pictureLibrary);

    int32_t GetSkin1281() const { return m_nSkin1281; }
    int32_t GetSkin1282() const { return m_nSkin1282; }
    int32_t GetSkin1283() const { return m_nSkin1283; }
    uint32_t GetBkColor() const { return m_nBkColor; }
    int32_t GetSkin1285() const { return m_nSkin1285; }
    int32_t GetSkin1286() const { return m_nSkin1286; }
    int32_t GetSkin1287() const { return m_nSkin1287; }
    const Gdiplus::Image* GetBkBitmap() const { return m_pBkBitmap.get(); }
    // An icon that a library lacks is kept as null, so the numbers stay in step.
    const std::vector<std::unique_ptr<Gdiplus::Image>>& GetHeadIcons() const { return m_headIcons; }
    const std::vector<std::unique_ptr<Gdiplus::Image>>& GetStatusIcons() const { return m_statusIcons; }
    const std::string& GetStem() const { return m_strStem; }
    int32_t GetHeadIconCount() const { return m_nHeadIconCount; }
    size_t GetLoadedDllCount() const { return m_extensionDlls.size(); }

protected:
    // Appends the library's icons "IDI_<n>" for the next `count` numbers and keeps it.
    void AddHeadIconLibrary(HMODULE library, int32_t count);

private:
    int32_t m_nSkin1281 = 0;
    int32_t m_nSkin1282 = 0;
    int32_t m_nSkin1283 = 0;
    uint32_t m_nBkColor = 0;
    int32_t m_nSkin1285 = 0;
    int32_t m_nSkin1287 = 0;
    int32_t m_nSkin1286 = 0;
    std::unique_ptr<Gdiplus::Image> m_pBkBitmap;
    std::vector<std::unique_ptr<Gdiplus::Image>> m_headIcons;
    std::vector<std::unique_ptr<Gdiplus::Image>> m_statusIcons;
    std::vector<HMODULE> m_extensionDlls;
    std::string m_strStem;
    int32_t m_nHeadIconCount = 0;
};
