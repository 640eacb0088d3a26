/*
 * Exercises connection points through a small bell object that raises one event per ring to
 * recording sinks. The fixture creates the bell, asks it for its container and takes the
 * connection point of its event interface; the tests then advise sinks, ring, and compare the text
 * each sink recorded. They cover the order of delivery, changes to the sink list while an event
 * runs, refusals, and the identity of the object across its interfaces.
 */
#include "platform/com/CComConnectionPoint.h"

#include "tests/platform/com/CRecordingSink.h"

#include <gtest/gtest.h>

namespace {

struct IBell : IUnknown {
    static constexpr IID iid = platform::MakeGuid("{8D7E0C52-3A41-4B7B-9E0D-1F2A3B4C5D01}");
    virtual HRESULT Ring(int16_t times) = 0;
};
struct _IBellEvents : IDispatch {
    static constexpr IID iid = platform::MakeGuid("{8D7E0C52-3A41-4B7B-9E0D-1F2A3B4C5D02}");
};
// An interface the bell has no connection point for, used both to offer a wrong sink and to ask
// for a missing point.
constexpr IID kOtherEvents = platform::MakeGuid("{8D7E0C52-3A41-4B7B-9E0D-1F2A3B4C5D03}");

class CBell : public CComObjectRoot, public IBell, public CComConnectionPointContainer {
public:
    using InterfaceMap = ComInterfaceMap<IBell, IConnectionPointContainer>;
    CBell() : CComConnectionPointContainer({_IBellEvents::iid}) {}
    HRESULT Ring(int16_t times) override
    {
        // Ring(3) raises event 7 with the short 3 and the long 3000, which a sink records as "7 s3
        // l3000".
        ConnectionPoint(_IBellEvents::iid).Fire(7, {VariantOf(times), VariantOf(int32_t(times) * 1000)});
        return S_OK;
    }
};

class ConnectionPoint : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_bell = CComObject<CBell>::Create<IBell>(nullptr);
        ASSERT_TRUE(m_bell);
        CComPtr<IConnectionPointContainer> container;
        ASSERT_EQ(m_bell.QueryInterface(container), S_OK);
        ASSERT_EQ(container->FindConnectionPoint(_IBellEvents::iid, &m_point), S_OK);
    }
    DWORD Advise(const CComPtr<IDispatch>& sink)
    {
        DWORD cookie = 0;
        EXPECT_EQ(m_point->Advise(sink, &cookie), S_OK);
        return cookie;
    }

    CComPtr<IBell> m_bell;
    CComPtr<IConnectionPoint> m_point;
};

TEST_F(ConnectionPoint, RaisesToEverySinkInOrderOfConnectionWithArgumentsInDeclarationOrder)
{
    std::vector<std::string> order;
    CRecordingSink *a = nullptr, *b = nullptr;
    // The raw pointers a and b own nothing; they stay valid as long as sinkA and sinkB, or the
    // connection point, hold a reference.
    auto sinkA = MakeSink(_IBellEvents::iid, &a), sinkB = MakeSink(_IBellEvents::iid, &b);
    a->onEvent = [&] { order.push_back("a"); };
    b->onEvent = [&] { order.push_back("b"); };
    DWORD cookieA = Advise(sinkA), cookieB = Advise(sinkB);
    EXPECT_NE(cookieA, cookieB);
    m_bell->Ring(3);
    EXPECT_EQ(order, (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(a->events, std::vector<std::string>{"7 s3 l3000"});
    EXPECT_EQ(m_point->Unadvise(cookieA), S_OK);
    m_bell->Ring(1);
    // The second ring came after a was unadvised, so a still has its single event while b received
    // both.
    EXPECT_EQ(a->events.size(), 1u);
    EXPECT_EQ(b->events.back(), "7 s1 l1000");
}

TEST_F(ConnectionPoint, SinkMayUnadviseItselfAndOthersAndCallBackWhileAnEventRuns)
{
    CRecordingSink *a = nullptr, *b = nullptr, *c = nullptr;
    DWORD cookieA = 0, cookieB = 0;
    {
        // This inner scope ends the test's own references, so that the sinks' lifetime depends on
        // the connection point alone.
        auto sinkA = MakeSink(_IBellEvents::iid, &a), sinkB = MakeSink(_IBellEvents::iid, &b),
             sinkC = MakeSink(_IBellEvents::iid, &c);
        cookieA = Advise(sinkA);
        cookieB = Advise(sinkB);
        Advise(sinkC);
    }
    // Only the connection point holds the sinks now: unadvising frees them at once.
    a->onEvent = [&] {
        // The first sink removes b before b's turn and then itself. Its own handler is still
        // running at that moment, so the event in progress must keep the sink alive until the call
        // returns.
        EXPECT_EQ(m_point->Unadvise(cookieB), S_OK);
        EXPECT_EQ(m_point->Unadvise(cookieA), S_OK);
    };
    int rings = 0;
    c->onEvent = [&] {
        // The ring below comes back into this same handler; without this return each ring would
        // start another without end.
        if (++rings > 1) return;
        // b, unadvised before its turn, is still alive through the event's copy but is skipped.
        EXPECT_TRUE(b->events.empty());
        m_bell->Ring(2);
    };
    m_bell->Ring(1);
    // The sink records its line before it runs its action, so the outer event stands ahead of the
    // nested one.
    EXPECT_EQ(c->events, (std::vector<std::string>{"7 s1 l1000", "7 s2 l2000"}));
}

TEST_F(ConnectionPoint, RefusesSinksOfOtherInterfacesAndUnknownCookies)
{
    DWORD cookie = 99;
    EXPECT_EQ(m_point->Advise(MakeSink(kOtherEvents), &cookie), CONNECT_E_CANNOTCONNECT);
    // The cookie started at 99, so a zero proves that the refused Advise wrote it.
    EXPECT_EQ(cookie, 0u);
    EXPECT_EQ(m_point->Advise(nullptr, &cookie), E_POINTER);
    EXPECT_EQ(m_point->Unadvise(12345), CONNECT_E_NOCONNECTION);
    CComPtr<IConnectionPointContainer> container;
    ASSERT_EQ(m_bell.QueryInterface(container), S_OK);
    CComPtr<IConnectionPoint> none;
    EXPECT_EQ(container->FindConnectionPoint(kOtherEvents, &none), CONNECT_E_NOCONNECTION);
    IID iid{};
    EXPECT_EQ(m_point->GetConnectionInterface(&iid), S_OK);
    EXPECT_EQ(iid, _IBellEvents::iid);
}

TEST_F(ConnectionPoint, ObjectAnswersItsInterfaceMapWithOneIdentity)
{
    CComPtr<IUnknown> viaBell, viaContainer;
    CComPtr<IConnectionPointContainer> container;
    ASSERT_EQ(m_bell.QueryInterface(viaBell), S_OK);
    ASSERT_EQ(m_bell.QueryInterface(container), S_OK);
    ASSERT_EQ(container.QueryInterface(viaContainer), S_OK);
    // COM identity: asking for IUnknown through either interface must give the same pointer, even
    // though the two interfaces are separate bases of the object.
    EXPECT_EQ(viaBell.get(), viaContainer.get());
    CComPtr<IDispatch> none;
    // The event interface derives from IDispatch, but the bell only raises it. Its interface map
    // does not list IDispatch, so the query fails and leaves the pointer empty.
    EXPECT_EQ(m_bell.QueryInterface(none), E_NOINTERFACE);
    EXPECT_FALSE(none);
}

} // namespace
