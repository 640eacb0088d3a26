#pragma once
// A table window for the chat and person-list components: the platform library registered
// in a registry of the test's own, the application's persons, the test font, and a socket
// control that records what is sent.

#include "core/CQorbPokeGameManager.h"
#include "core/CTaveloApp.h"
#include "platform/com/ComActivation.h"
#include "platform/gfx/Font.h"
#include "platform/ui/headless/HeadlessBackend.h"
#include "tests/fixtures/ListedPerson.h"
#include "tests/fixtures/net/RecordingGameSocket.h"
#include "tests/platform/com/TempRegistry.h"

#include <gtest/gtest.h>

#include <memory>

class ComponentTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_EQ(RegisterServerLibrary(PLATFORM_LIBRARY), S_OK);
        platform::UseTestFont(true);
        g_nSeatNum = 4;
        g_bDoubleStyle = 0;
        table.Create("table", WS_POPUP | WS_VISIBLE, RECT{0, 0, 400, 300}, nullptr);
        socket = fixtures::MakeRecordingGameSocket(&pSocket);
    }
    void TearDown() override
    {
        table.DestroyWindow();
        theApp.DeletePersons();
        platform::UseTestFont(false);
        platform::headless::ClearDialogAnswers();
        platform::headless::Pump();
    }
    // A person of desk 3, kept by the application; the first one added is the local person.
    TablePerson& AddPerson(uint32_t id, const char* user, const char* nick, int16_t status, int16_t seat,
                           int16_t watch = -1)
    {
        auto person = std::make_unique<TablePerson>(ListedPerson(id, user, nick, status, 3, seat));
        person->watchno = watch;
        theApp.m_persons.push_back(std::move(person));
        if (!theApp.m_pMe)
            theApp.m_pMe = theApp.m_persons.back().get();
        return *theApp.m_persons.back();
    }

    TempRegistry registry;
    CWnd table;
    fixtures::RecordingGameSocket* pSocket = nullptr;
    CComPtr<IGameSocket> socket;
};
