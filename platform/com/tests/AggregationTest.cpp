#include <gtest/gtest.h>

#include "com/Object.h"

namespace {

int g_alive = 0;

struct IInner : IUnknown {
  COM_INTERFACE_ID("{11111111-0000-0000-0000-000000000001}");
  virtual int InnerValue() = 0;
};
struct IMiddle : IUnknown {
  COM_INTERFACE_ID("{11111111-0000-0000-0000-000000000002}");
  virtual int MiddleValue() = 0;
};
struct IMiddleExt : IMiddle {
  COM_INTERFACE_ID("{11111111-0000-0000-0000-000000000004}");
  COM_INTERFACE_BASE(IMiddle);
  virtual int ExtValue() = 0;
};
struct IOuter : IUnknown {
  COM_INTERFACE_ID("{11111111-0000-0000-0000-000000000003}");
  virtual int OuterValue() = 0;
};

struct Counted {
  Counted() { ++g_alive; }
  ~Counted() { --g_alive; }
};

class Inner : public com::ComObject<IInner>, Counted {
 public:
  int InnerValue() override { return 3; }
};

// Aggregates Inner and forwards every identifier it does not know to it.
class Middle : public com::ComObject<IMiddleExt>, Counted {
 public:
  int MiddleValue() override { return 2; }
  int ExtValue() override { return 22; }
  HRESULT FinalConstruct() override {
    return com::CreateInstance<Inner>(ControllingUnknown(), IUnknown::kIid,
                                      inner_.ReleaseAndGetVoidAddress());
  }

 protected:
  HRESULT QueryFallback(REFIID iid, void** ppv) override {
    return inner_->QueryInterface(iid, ppv);
  }

 private:
  com::ComPtr<IUnknown> inner_;
};

class Outer : public com::ComObject<IOuter>, Counted {
 public:
  int OuterValue() override { return 1; }
  HRESULT FinalConstruct() override {
    HRESULT hr = com::CreateInstance<Middle>(ControllingUnknown(), IUnknown::kIid,
                                             inner_.ReleaseAndGetVoidAddress());
    if (FAILED(hr)) return hr;
    // The cached-pointer idiom: query the inner, then release the outer once.
    hr = inner_->QueryInterface(IMiddle::kIid, reinterpret_cast<void**>(&middle_));
    if (SUCCEEDED(hr)) ControllingUnknown()->Release();
    return hr;
  }

 protected:
  HRESULT QueryFallback(REFIID iid, void** ppv) override {
    return inner_->QueryInterface(iid, ppv);
  }

 private:
  com::ComPtr<IUnknown> inner_;
  IMiddle* middle_ = nullptr;  // not counted, see FinalConstruct
};

class NoAggregation : public com::ComObject<IInner> {
 public:
  static constexpr bool kAggregatable = false;
  int InnerValue() override { return 0; }
};

// Two interfaces over the object base, with a small member that the base's room may hold.
class Tagged : public com::ComObject<IInner, IOuter>, Counted {
 public:
  explicit Tagged(int32_t tag) : tag_(tag) {}
  int InnerValue() override { return tag_; }
  int OuterValue() override { return -tag_; }

 private:
  int32_t tag_;
};

TEST(Aggregation, three_layers_keep_one_identity) {
  {
    com::ComPtr<IOuter> outer;
    ASSERT_EQ(com::CreateInstance<Outer>(nullptr, IOuter::kIid, outer.ReleaseAndGetVoidAddress()),
              S_OK);
    EXPECT_EQ(g_alive, 3);

    auto middle = outer.As<IMiddle>();
    auto ext = outer.As<IMiddleExt>();
    auto inner = outer.As<IInner>();
    ASSERT_TRUE(middle && ext && inner);
    EXPECT_EQ(middle->MiddleValue(), 2);
    EXPECT_EQ(ext->ExtValue(), 22);
    EXPECT_EQ(inner->InnerValue(), 3);

    // Every interface reaches every other one and the same IUnknown.
    EXPECT_EQ(inner.As<IOuter>().Get(), outer.Get());
    EXPECT_EQ(middle.As<IOuter>().Get(), outer.Get());
    EXPECT_TRUE(com::IsSameObject(inner.Get(), outer.Get()));
    EXPECT_TRUE(com::IsSameObject(middle.Get(), inner.Get()));
    EXPECT_EQ(inner.As<IUnknown>().Get(), outer.As<IUnknown>().Get());

    // One count for the whole aggregate: held by outer, middle, ext, inner.
    ULONG count = inner->AddRef();
    inner->Release();
    EXPECT_EQ(count, 5u);
  }
  EXPECT_EQ(g_alive, 0);
}

TEST(Aggregation, unknown_identifier_is_refused) {
  com::ComPtr<IOuter> outer;
  ASSERT_EQ(com::CreateInstance<Outer>(nullptr, IOuter::kIid, outer.ReleaseAndGetVoidAddress()),
            S_OK);
  void* p = reinterpret_cast<void*>(1);
  EXPECT_EQ(outer->QueryInterface(com::GuidLiteral("{11111111-0000-0000-0000-0000000000FF}"), &p),
            E_NOINTERFACE);
  EXPECT_EQ(p, nullptr);
}

TEST(Aggregation, outer_may_ask_only_for_iunknown) {
  com::ComPtr<IOuter> outer;
  ASSERT_EQ(com::CreateInstance<Outer>(nullptr, IOuter::kIid, outer.ReleaseAndGetVoidAddress()),
            S_OK);
  void* p = nullptr;
  EXPECT_EQ(com::CreateInstance<Inner>(outer.Get(), IInner::kIid, &p), CLASS_E_NOAGGREGATION);
  EXPECT_EQ(com::CreateInstance<NoAggregation>(outer.Get(), IUnknown::kIid, &p),
            CLASS_E_NOAGGREGATION);
  EXPECT_EQ(p, nullptr);
}

TEST(Aggregation, make_object_gives_the_class) {
  com::ComPtr<Middle> middle;
  ASSERT_EQ(com::MakeObject(&middle), S_OK);
  EXPECT_EQ(middle->ExtValue(), 22);
  EXPECT_EQ(middle.As<IInner>()->InnerValue(), 3);
  EXPECT_TRUE(com::IsSameObject(middle.As<IInner>().Get(), middle.As<IMiddle>().Get()));
}

TEST(Aggregation, the_unknown_an_outer_holds_reaches_its_object_and_ends_it) {
  // Alone and aggregated: the non-delegating unknown finds the object it belongs to, and a count
  // that fills its four bytes leaves the member beside it as it was.
  com::ComPtr<IOuter> outer;
  ASSERT_EQ(com::CreateInstance<Outer>(nullptr, IOuter::kIid, outer.ReleaseAndGetVoidAddress()),
            S_OK);
  for (IUnknown* controlling : {static_cast<IUnknown*>(nullptr), outer.As<IUnknown>().Get()}) {
    SCOPED_TRACE(controlling ? "aggregated" : "alone");
    const int alive = g_alive;
    com::ComPtr<IUnknown> unknown;
    ASSERT_EQ(com::CreateInstance<Tagged>(controlling, IUnknown::kIid,
                                          unknown.ReleaseAndGetVoidAddress(), 0x5A5A5A5A),
              S_OK);
    EXPECT_EQ(g_alive, alive + 1);
    com::ComPtr<IInner> inner;
    com::ComPtr<IOuter> own;
    ASSERT_EQ(unknown->QueryInterface(IInner::kIid, inner.ReleaseAndGetVoidAddress()), S_OK);
    ASSERT_EQ(unknown->QueryInterface(IOuter::kIid, own.ReleaseAndGetVoidAddress()), S_OK);
    EXPECT_EQ(own->OuterValue(), -0x5A5A5A5A);
    void* same = nullptr;
    ASSERT_EQ(unknown->QueryInterface(IUnknown::kIid, &same), S_OK);
    EXPECT_EQ(same, unknown.Get());
    unknown->Release();

    const ULONG many = 0x1'0001;
    for (ULONG i = 0; i < many; ++i) unknown->AddRef();
    EXPECT_EQ(inner->InnerValue(), 0x5A5A5A5A);
    for (ULONG i = 0; i < many; ++i) unknown->Release();
    EXPECT_EQ(inner->InnerValue(), 0x5A5A5A5A);

    // Aggregated, the interfaces count on the outer; alone, on the object's own unknown.
    inner.Reset();
    own.Reset();
    EXPECT_EQ(g_alive, alive + 1);
    unknown.Reset();
    EXPECT_EQ(g_alive, alive);
  }
}

TEST(Aggregation, a_small_member_takes_the_room_behind_the_count) {
  // Three objects a record are made by the million: each keeps its first small member in the
  // room the object base leaves.
  EXPECT_EQ(sizeof(Tagged), sizeof(com::ComObject<IInner, IOuter>));
  // The base itself: a table pointer per interface, the outer, the own unknown's table pointer
  // and its count.
  EXPECT_EQ(sizeof(com::ComObject<IInner, IOuter>), 5 * sizeof(void*));
}

}  // namespace
