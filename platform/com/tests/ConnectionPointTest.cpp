/*
 * Exercises event connections between a source and its sinks. The source owns one connection
 * point, the sinks write what they hear into one shared log, and the tests compare that log as
 * text. A fixture creates the source and takes its connection point before each test, which then
 * connects sinks, fires numbered events and reads the order of calls from the log. Handlers run
 * inside the raise, so a test can change connections, raise again or drop the source while the
 * raise is under way. The last tests connect through com::EventConnection, which holds one
 * connection at a time.
 */
#include "com/ConnectionPoint.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "com/EventConnection.h"

namespace {

struct ITestEvents : IUnknown {
  COM_INTERFACE_ID("{6E0D3B52-8C1F-4A27-B3D9-5F2A7C41E803}");
  virtual HRESULT Happened(int n) = 0;
};

class Source : public com::ComObject<IConnectionPointContainer> {
 public:
  // The connection point is reference counted and can outlive the source, so its sinks are dropped
  // here and not left to its last release. This also cuts short a raise in progress when a handler
  // lets go of the source.
  ~Source() override { events_->DisconnectAll(); }
  // The point must exist before the first FindConnectionPoint, Fire or Connections, because they
  // use events_ without a check.
  HRESULT FinalConstruct() override { return com::MakeObject(&events_); }
  HRESULT FindConnectionPoint(REFIID iid, IConnectionPoint** point) override {
    return com::FindConnectionPointIn({events_.Get()}, iid, point);
  }
  void Fire(int n) {
    // The sink's HRESULT is dropped, so a failing sink does not change what Fire does.
    events_->Raise([&](ITestEvents* sink) { sink->Happened(n); });
  }
  size_t Connections() const { return events_->ConnectionCount(); }

 private:
  com::ComPtr<com::ConnectionPoint<ITestEvents>> events_;
};

// Writes "<name><n> " into a shared log and then runs its handler.
class Sink : public com::ComObject<ITestEvents> {
 public:
  Sink(std::string name, std::string* log) : name_(std::move(name)), log_(log) {}
  // Logging the destructor lets a test see when the last reference to a sink goes.
  ~Sink() override { *log_ += "~" + name_ + " "; }
  HRESULT Happened(int n) override {
    *log_ += name_ + std::to_string(n) + " ";
    if (handler) handler(n);
    return S_OK;
  }
  // Runs after the entry is logged, so whatever a handler sets off appears behind the entry that
  // caused it.
  std::function<void(int)> handler;

 private:
  std::string name_;
  std::string* log_;
};

class ConnectionPointTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(com::MakeObject(&source_), S_OK);
    ASSERT_EQ(source_->FindConnectionPoint(ITestEvents::kIid, point_.ReleaseAndGetAddressOf()),
              S_OK);
  }
  com::ComPtr<Sink> NewSink(const char* name) {
    com::ComPtr<Sink> sink;
    com::MakeObject(&sink, name, &log_);
    return sink;
  }
  DWORD Advise(const com::ComPtr<Sink>& sink) {
    DWORD cookie = 0;
    EXPECT_EQ(point_->Advise(static_cast<ITestEvents*>(sink.Get()), &cookie), S_OK);
    return cookie;
  }

  // Declared first and so destroyed last: sinks released along with source_ or point_ still write
  // to it from their destructors.
  std::string log_;
  com::ComPtr<Source> source_;
  com::ComPtr<IConnectionPoint> point_;
};

TEST_F(ConnectionPointTest, raises_in_connection_order) {
  auto a = NewSink("a"), b = NewSink("b"), c = NewSink("c");
  Advise(a);
  DWORD cookieB = Advise(b);
  Advise(c);
  source_->Fire(1);
  // Taking out the middle sink must not disturb the order of the others: the second raise gives
  // "a2 c2 ".
  ASSERT_EQ(point_->Unadvise(cookieB), S_OK);
  source_->Fire(2);
  EXPECT_EQ(log_, "a1 b1 c1 a2 c2 ");
  // A cookie is good for one Unadvise; after that it names no connection.
  EXPECT_EQ(point_->Unadvise(cookieB), CONNECT_E_NOCONNECTION);
}

TEST_F(ConnectionPointTest, refuses_sinks_and_interfaces_it_does_not_know) {
  com::ComPtr<Source> notASink;
  com::MakeObject(&notASink);
  // Starts non-zero, so the check for 0 proves that the refused Advise wrote to it.
  DWORD cookie = 7;
  EXPECT_EQ(point_->Advise(static_cast<IConnectionPointContainer*>(notASink.Get()), &cookie),
            CONNECT_E_CANNOTCONNECT);
  EXPECT_EQ(cookie, 0u);
  com::ComPtr<IConnectionPoint> other;
  EXPECT_EQ(source_->FindConnectionPoint(IUnknown::kIid, other.ReleaseAndGetAddressOf()),
            CONNECT_E_NOCONNECTION);
}

TEST_F(ConnectionPointTest, handlers_may_disconnect_and_connect_while_raising) {
  auto a = NewSink("a"), b = NewSink("b"), c = NewSink("c"), d = NewSink("d");
  DWORD cookieA = Advise(a);
  Advise(b);
  DWORD cookieC = Advise(c);
  // Raise 1 logs "a1 " and goes on to b, giving "a1 b1 "; raise 2 finds b and d connected and adds
  // "b2 d2 ".
  a->handler = [&](int n) {
    if (n != 1) return;
    point_->Unadvise(cookieA);  // itself
    point_->Unadvise(cookieC);  // a later sink: not called any more
    Advise(d);                  // hears from the next raise on
  };
  source_->Fire(1);
  source_->Fire(2);
  EXPECT_EQ(log_, "a1 b1 b2 d2 ");
}

TEST_F(ConnectionPointTest, a_handler_may_raise_again) {
  auto a = NewSink("a"), b = NewSink("b");
  Advise(a);
  Advise(b);
  // The nested raise runs to its end inside a's handler, so both sinks hear 2 before b hears 1.
  // The test on n stops the recursion, since a hears the nested raise too.
  a->handler = [&](int n) {
    if (n == 1) source_->Fire(2);
  };
  source_->Fire(1);
  EXPECT_EQ(log_, "a1 a2 b2 b1 ");
}

TEST_F(ConnectionPointTest, a_handler_may_release_the_source) {
  auto a = NewSink("a"), b = NewSink("b");
  Advise(a);
  Advise(b);
  // The handler clears source_ while Fire is still running, so the call goes through a raw
  // pointer. It must not be used once Fire has returned.
  Source* raw = source_.Get();
  a->handler = [&](int) {
    point_ = nullptr;
    source_ = nullptr;  // the last references: the source goes away while raising
  };
  raw->Fire(1);
  EXPECT_EQ(log_, "a1 ");  // a source that went away has no sinks left to call
  // By now the raise and the point hold no references to the sinks, so each reset destroys one and
  // logs it.
  a = nullptr;
  b = nullptr;
  EXPECT_EQ(log_, "a1 ~a ~b ");
}

class EventConnectionTest : public ConnectionPointTest {};

TEST_F(EventConnectionTest, connecting_to_a_new_source_leaves_the_old_one) {
  com::ComPtr<Source> second;
  com::MakeObject(&second);
  auto a = NewSink("a");
  com::EventConnection connection;
  ASSERT_EQ(connection.Connect<ITestEvents>(source_.Get(), a.Get()), S_OK);
  // Connecting again ends the first connection, so the raise with 1 reaches no sink.
  ASSERT_EQ(connection.Connect<ITestEvents>(second.Get(), a.Get()), S_OK);
  source_->Fire(1);
  second->Fire(2);
  EXPECT_EQ(log_, "a2 ");
  EXPECT_EQ(source_->Connections(), 0u);
  // A null source is no error: the call just ends the current connection.
  ASSERT_EQ(connection.Connect<ITestEvents>(nullptr, a.Get()), S_OK);
  EXPECT_FALSE(connection.IsConnected());
  EXPECT_EQ(second->Connections(), 0u);
}

TEST_F(EventConnectionTest, destruction_and_failures_leave_no_connection) {
  auto a = NewSink("a");
  {
    com::EventConnection connection;
    connection.Connect<ITestEvents>(source_.Get(), a.Get());
    EXPECT_EQ(source_->Connections(), 1u);
  }
  EXPECT_EQ(source_->Connections(), 0u);
  com::EventConnection connection;
  connection.Connect<ITestEvents>(source_.Get(), a.Get());
  // The sink is no event source, so this fails, yet the connection made just before is ended all
  // the same.
  EXPECT_EQ(connection.Connect<ITestEvents>(static_cast<ITestEvents*>(a.Get()), a.Get()),
            E_NOINTERFACE);
  EXPECT_FALSE(connection.IsConnected());
  EXPECT_EQ(source_->Connections(), 0u);
}

TEST_F(EventConnectionTest, a_handler_may_end_its_own_connection) {
  auto a = NewSink("a"), b = NewSink("b");
  com::EventConnection first, second;
  first.Connect<ITestEvents>(source_.Get(), a.Get());
  second.Connect<ITestEvents>(source_.Get(), b.Get());
  // The running handler is a member of the sink, so the sink must not die before the handler
  // returns. The log shows "~a " after "b1 " and before the second raise.
  a->handler = [&](int) {
    first.Disconnect();
    a = nullptr;  // the sink lives on until the raise no longer needs it
  };
  source_->Fire(1);
  source_->Fire(2);
  EXPECT_EQ(log_, "a1 b1 ~a b2 ");
}

}  // namespace
