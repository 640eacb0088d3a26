// The platform library as an in-process server of the platform's controls with a window:
// chat, person list, board, web pane and movie. Registering the library (its
// DllRegisterServer, as the platform's set-up does) makes them creatable by class id and
// ProgID; unregistered, the movie control is absent as an uninstalled player is.
#include "platform/com/CComModule.h"
#include "platform/com/CComObject.h"
#include "platform/controls/CBoardControl.h"
#include "platform/controls/CChatControl.h"
#include "platform/controls/CMovieControl.h"
#include "platform/controls/CPersonListControl.h"
#include "platform/controls/CWebPane.h"
#include "platform/controls/IBoard.h"
#include "platform/controls/IGChat.h"
#include "platform/controls/IPersonList.h"

namespace {

using namespace platform;

template <class T>
ComClassEntry Control(const CLSID& clsid, std::string_view description, std::string_view progId,
                      std::string_view versionIndependentProgId)
{
    return ComClassEntry{.clsid = clsid,
                         .description = description,
                         .progId = progId,
                         .versionIndependentProgId = versionIndependentProgId,
                         .createInstance = &CreateComInstance<T>,
                         .extraValues = {{"Control", "", std::nullopt}}};
}

CComModule& Module()
{
    static CComModule module(
        {Control<CChatControl>(CLSID_GChat, "Chat Control", "", kGChatName),
         Control<CPersonListControl>(CLSID_PersonList, "Person List Control", "", kPersonListName),
         Control<CBoardControl>(CLSID_Board, "Board Control", "", kBoardName),
         Control<CWebPane>(CLSID_WebBrowser, "Web Pane", "", kWebBrowserName),
         Control<CMovieControl>(CLSID_ShockwaveFlash, "Shockwave Flash", kShockwaveFlashVersionedName,
                                kShockwaveFlashName)},
        ComTypeLibEntry{LIBID_ShowBoardLib, kShowBoardLibMajor, kShowBoardLibMinor, "ShowBoard 1.1 Type Library"});
    return module;
}

} // namespace

extern "C" HRESULT DllGetClassObject(const CLSID& clsid, const IID& iid, void** ppv)
{
    return Module().GetClassObject(clsid, iid, ppv);
}

extern "C" HRESULT DllCanUnloadNow()
{
    return Module().CanUnloadNow();
}

extern "C" HRESULT DllRegisterServer()
{
    return Module().RegisterServer();
}

extern "C" HRESULT DllUnregisterServer()
{
    return Module().UnregisterServer();
}
