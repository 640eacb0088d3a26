/*
 * Tests the module that hands out class factories and counts what keeps it loaded. A factory
 * obtained from the module creates counter objects; those objects and explicit server locks raise
 * the lock count, while the factory itself does not. The second test checks the error of each
 * refusal and that a refused creation leaves no lock behind.
 */
#include "platform/com/CComModule.h"

#include "platform/com/CComObject.h"

#include <gtest/gtest.h>

namespace {

struct ICounter : IUnknown {
    static constexpr IID iid = platform::MakeGuid("{3C4D5E6F-0A1B-4C2D-8E3F-405162738401}");
    virtual HRESULT Next(int32_t* value) = 0;
};
constexpr CLSID kCounterClass = platform::MakeGuid("{3C4D5E6F-0A1B-4C2D-8E3F-405162738402}");

class CCounter : public CComObjectRoot, public ICounter {
public:
    using InterfaceMap = ComInterfaceMap<ICounter>;
    HRESULT Next(int32_t* value) override
    {
        *value = ++m_nValue;
        return S_OK;
    }

private:
    int32_t m_nValue = 0;
};


// Modules are not copied: each test makes its own in place.
struct CounterModule : CComModule {
    // The module has a single class and, with nullopt, no type library.
    CounterModule()
        : CComModule({ComClassEntry{.clsid = kCounterClass, .description = "Counter Class",
                                    .createInstance = &CreateComInstance<CCounter>}},
                     std::nullopt)
    {
    }
};

TEST(CComModule, ObjectsAndServerLocksKeepTheModuleLockedButFactoriesDoNot)
{
    CounterModule module;
    CComPtr<IClassFactory> factory;
    ASSERT_EQ(module.GetClassObject(kCounterClass, IClassFactory::iid, reinterpret_cast<void**>(&factory)), S_OK);
    // The factory is still held here, yet the module may unload.
    EXPECT_EQ(module.GetLockCount(), 0);
    EXPECT_EQ(module.CanUnloadNow(), S_OK);

    CComPtr<ICounter> a, b;
    ASSERT_EQ(factory->CreateInstance(nullptr, ICounter::iid, reinterpret_cast<void**>(&a)), S_OK);
    ASSERT_EQ(factory->CreateInstance(nullptr, ICounter::iid, reinterpret_cast<void**>(&b)), S_OK);
    EXPECT_EQ(module.GetLockCount(), 2);
    factory->LockServer(TRUE);
    a.Release();
    b.Release();
    // Both objects are gone, so the remaining lock is the one from LockServer(TRUE); it has to be
    // undone by a matching LockServer(FALSE).
    EXPECT_EQ(module.GetLockCount(), 1);
    EXPECT_EQ(module.CanUnloadNow(), S_FALSE);
    factory->LockServer(FALSE);
    EXPECT_EQ(module.CanUnloadNow(), S_OK);
}

TEST(CComModule, RefusesUnknownClassesAggregationAndUnknownInterfaces)
{
    CounterModule module;
    CComPtr<IClassFactory> factory;
    // An interface id passed as a class id matches no entry of the module.
    EXPECT_EQ(module.GetClassObject(ICounter::iid, IClassFactory::iid, reinterpret_cast<void**>(&factory)),
              CLASS_E_CLASSNOTAVAILABLE);
    ASSERT_EQ(module.GetClassObject(kCounterClass, IClassFactory::iid, reinterpret_cast<void**>(&factory)), S_OK);
    CComPtr<ICounter> counter;
    ASSERT_EQ(factory->CreateInstance(nullptr, ICounter::iid, reinterpret_cast<void**>(&counter)), S_OK);
    // Starts out non-null, so that the null check after the aggregation attempt proves that the
    // failed call cleared it.
    void* p = &p;
    EXPECT_EQ(factory->CreateInstance(counter, ICounter::iid, &p), CLASS_E_NOAGGREGATION);
    EXPECT_EQ(p, nullptr);
    // The class is found and no outer object is given, so the failure comes from the interface:
    // the counter's map does not list IClassFactory.
    EXPECT_EQ(factory->CreateInstance(nullptr, IClassFactory::iid, &p), E_NOINTERFACE);
    EXPECT_EQ(p, nullptr);
    EXPECT_EQ(module.GetLockCount(), 1); // the refused object is gone again
}

} // namespace
