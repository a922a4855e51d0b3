#include "surveycore/ProvisionalEngine.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <initializer_list>
#include <limits>
#include <map>
#include <numbers>
#include <random>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "PrintedAsPrintf.h"
#include "com/ClassRegistry.h"
#include "com/ErrorInfo.h"
#include "com/FailureInjection.h"
#include "com/Object.h"
#include "win/testing/ScopedTempDir.h"

namespace {

using com::ComPtr;
using namespace surveycore;

constexpr double kDegree = std::numbers::pi / 180;

// Hands points and observations to a new engine as the provisional coordinates method does:
// each under the next number of one sequence, as objects or, where `plain`, as plain values.
class Network {
 public:
  explicit Network(bool geographic, bool plain = false) : geographic_(geographic), plain_(plain) {
    EXPECT_EQ(com::CreateObject(kClsidProvisionalEngine, &engine_), S_OK);
    EXPECT_EQ(com::CreateObject(kClsidSurveyDataObjectFactory, &factory_), S_OK);
    engine_->SetMode(2);
    ComPtr<IAdjustmentDataContainer> container;
    engine_->DataContainer(container.ReleaseAndGetAddressOf());
    container->Observations(collection_.ReleaseAndGetAddressOf());
    ComPtr<IAdjustmentConfiguration> settings;
    container->AdjustmentConfiguration(settings.ReleaseAndGetAddressOf());
    if (geographic) {
      settings->SetCoordinateType(kGeographicCoordinates);
      settings->SetHeightType(0);
      settings->SetEllipsoid(6378137.0, 298.257223563);  // WGS 84
    } else {
      settings->SetCoordinateType(kGridCoordinates);
    }
  }

  // A point; a known one with its position (grid meters, or latitude and longitude in degrees).
  void Point(const std::string& name, bool known = false, double x = 0, double y = 0) {
    if (plain_) {
      const double position[] = {geographic_ ? x * kDegree : x, geographic_ ? y * kDegree : y};
      ASSERT_EQ(Values()->AddPoint(next_++, geographic_ ? kGeographicPointKind : kGridPointKind,
                                   name, known ? position : nullptr),
                S_OK);
      return;
    }
    ComPtr<IUnknown> point;
    ASSERT_EQ(factory_->MakeSurveyPoint(geographic_ ? kGeographicPointKind : kGridPointKind,
                                        point.ReleaseAndGetAddressOf()),
              S_OK);
    point.As<IEngineSurveyPoint>()->SetName(com::Bstr(name));
    if (known && geographic_) {
      point.As<IGeographicPoint>()->SetLatitude(x * kDegree);
      point.As<IGeographicPoint>()->SetLongitude(y * kDegree);
      point.As<IGeographicPoint>()->SetKnown(1);
    } else if (known) {
      point.As<IGridPoint>()->SetEasting(x);
      point.As<IGridPoint>()->SetNorthing(y);
      point.As<IGridPoint>()->SetKnown(1);
    }
    Add(point);
  }
  void TotalStation(const std::string& station, const std::string& target, double direction,
                    double distance) {
    if (plain_) return AddValues(1, {station, target}, 2, direction, distance);
    ComPtr<ITotalStationObservation> shot = Observation<ITotalStationObservation>(1);
    shot->SetStation(com::Bstr(station));
    shot->SetTarget(com::Bstr(target));
    shot->SetKind(2);
    shot->SetDirection(direction);
    shot->SetDistance(distance);
  }
  void Tape(const std::string& from, const std::string& to, double distance) {
    if (plain_) return AddValues(14, {from, to}, 0, distance, 0.0);
    ComPtr<ITapeDistanceObservation> shot = Observation<ITapeDistanceObservation>(14);
    shot->SetFromPoint(com::Bstr(from));
    shot->SetToPoint(com::Bstr(to));
    shot->SetDistance(distance);
  }
  void Angle(const std::string& station, const std::string& back, const std::string& fore,
             double angle) {
    if (plain_) return AddValues(6, {station, back, fore}, 0, angle, 0.0);
    ComPtr<IAngleObservation> shot = Observation<IAngleObservation>(6);
    shot->SetStation(com::Bstr(station));
    shot->SetBacksight(com::Bstr(back));
    shot->SetForesight(com::Bstr(fore));
    shot->SetAngle(angle);
  }

  HRESULT Run() { return engine_->Run(0); }
  IObservationCollection* Collection() { return collection_.Get(); }
  ComPtr<IObservationValues> Values() { return collection_.As<IObservationValues>(); }
  IProvisionalEngine* Engine() { return engine_.Get(); }
  ComPtr<IUnknown> Item(int32_t number) {
    ComPtr<IUnknown> item;
    EXPECT_EQ(collection_->Item(number, item.ReleaseAndGetAddressOf()), S_OK);
    return item;
  }

  // The point's position after the run; false when it has none.
  bool Position(int32_t number, double* x, double* y) {
    ComPtr<IUnknown> point;
    EXPECT_EQ(collection_->Item(number, point.ReleaseAndGetAddressOf()), S_OK);
    if (geographic_) {
      ComPtr<IGeographicPoint> g = point.As<IGeographicPoint>();
      return SUCCEEDED(g->Latitude(x)) && SUCCEEDED(g->Longitude(y));
    }
    ComPtr<IGridPoint> g = point.As<IGridPoint>();
    return SUCCEEDED(g->Easting(x)) && SUCCEEDED(g->Northing(y));
  }

 private:
  void Add(const ComPtr<IUnknown>& object) {
    ASSERT_EQ(collection_->Add(next_++, object.Get()), S_OK);
  }
  void AddValues(int32_t kind, std::initializer_list<std::string_view> names, int32_t flag,
                 double first, double second) {
    ASSERT_EQ(Values()->AddObservation(next_++, kind, names, flag, first, second), S_OK);
  }
  template <class I>
  ComPtr<I> Observation(int32_t kind) {
    ComPtr<IUnknown> made;
    EXPECT_EQ(factory_->MakeObservation(kind, made.ReleaseAndGetAddressOf()), S_OK);
    Add(made);
    return made.As<I>();
  }

  bool geographic_;
  bool plain_;
  int32_t next_ = 0;
  ComPtr<IProvisionalEngine> engine_;
  ComPtr<ISurveyDataObjectFactory> factory_;
  ComPtr<IObservationCollection> collection_;
};

// An engine, the factory of its observations and its collection of them.
struct EngineParts {
  EngineParts() {
    EXPECT_EQ(com::CreateObject(kClsidProvisionalEngine, &engine), S_OK);
    EXPECT_EQ(com::CreateObject(kClsidSurveyDataObjectFactory, &factory), S_OK);
    ComPtr<IAdjustmentDataContainer> container;
    if (engine) engine->DataContainer(container.ReleaseAndGetAddressOf());
    if (container) container->Observations(collection.ReleaseAndGetAddressOf());
  }
  ComPtr<IProvisionalEngine> engine;
  ComPtr<ISurveyDataObjectFactory> factory;
  ComPtr<IObservationCollection> collection;
};

double Azimuth(double x0, double y0, double x1, double y1) {
  return std::atan2(x1 - x0, y1 - y0);
}

TEST(ProvisionalEngine, collection_keeps_each_number_once_in_any_order) {
  EngineParts parts;
  ASSERT_TRUE(parts.collection);
  auto& [engine, factory, collection] = parts;

  struct Step {
    int32_t number;
    HRESULT expected;
  };
  const Step steps[] = {{5, S_OK},         {3, S_OK},  {5, E_INVALIDARG},
                        {3, E_INVALIDARG}, {4, S_OK},  {9, S_OK},
                        {9, E_INVALIDARG}, {-1, S_OK}, {-1, E_INVALIDARG}};
  std::map<int32_t, ComPtr<IUnknown>> kept;
  for (const Step& step : steps) {
    SCOPED_TRACE(step.number);
    ComPtr<IUnknown> point;
    ASSERT_EQ(factory->MakeSurveyPoint(kGridPointKind, point.ReleaseAndGetAddressOf()), S_OK);
    EXPECT_EQ(collection->Add(step.number, point.Get()), step.expected);
    if (step.expected == S_OK) kept[step.number] = point;
  }
  EXPECT_EQ(collection->Add(7, nullptr), E_INVALIDARG);
  int32_t count = 0;
  ASSERT_EQ(collection->Count(&count), S_OK);
  EXPECT_EQ(count, 5);
  for (const auto& [number, point] : kept) {
    ComPtr<IUnknown> item;
    ASSERT_EQ(collection->Item(number, item.ReleaseAndGetAddressOf()), S_OK);
    EXPECT_EQ(item.Get(), point.Get());
  }
  ComPtr<IUnknown> none;
  EXPECT_EQ(collection->Item(7, none.ReleaseAndGetAddressOf()), E_INVALIDARG);
}

// Each name field of `object`, as its setter and getter, gives back every name as it was put:
// unread it is null.
template <class I>
void ExpectNamesKept(
    I* object,
    std::vector<std::pair<HRESULT (I::*)(const com::Bstr&), HRESULT (I::*)(com::Bstr*)>> fields) {
  const com::Bstr names[] = {com::Bstr(),
                             com::Bstr(""),
                             com::Bstr("Pt-1"),
                             com::Bstr("14 characters!"),
                             com::Bstr("15 characters!!"),
                             com::Bstr(std::string(300, 'n')),
                             com::Bstr("Pt-2")};
  for (size_t f = 0; f < fields.size(); ++f) {
    SCOPED_TRACE(f);
    const auto [set, get] = fields[f];
    com::Bstr read("unread");
    EXPECT_EQ((object->*get)(&read), S_OK);
    EXPECT_TRUE(read.IsNull());
    for (const com::Bstr& name : names) {
      SCOPED_TRACE(name.str().substr(0, 20));
      ASSERT_EQ((object->*set)(name), S_OK);
      ASSERT_EQ((object->*get)(&read), S_OK);
      EXPECT_EQ(read, name);
    }
    EXPECT_EQ((object->*get)(nullptr), E_POINTER);
  }
}

// ExpectNamesKept over every name field of each kind of observation, each made by `make`.
void ExpectEveryKindKeepsNames(const std::function<ComPtr<IUnknown>(int32_t)>& make) {
  using A = IAngleObservation;
  using T = ITapeDistanceObservation;
  using S = ITotalStationObservation;
  ExpectNamesKept<A>(make(kAngleObservationKind).As<A>().Get(),
                     {{&A::SetStation, &A::Station},
                      {&A::SetBacksight, &A::Backsight},
                      {&A::SetForesight, &A::Foresight}});
  ExpectNamesKept<T>(make(kTapeDistanceObservationKind).As<T>().Get(),
                     {{&T::SetFromPoint, &T::FromPoint}, {&T::SetToPoint, &T::ToPoint}});
  ExpectNamesKept<S>(make(kTotalStationObservationKind).As<S>().Get(),
                     {{&S::SetStation, &S::Station}, {&S::SetTarget, &S::Target}});
}

// Names are kept in place up to 14 characters and apart beyond; null and empty stay apart.
TEST(ProvisionalEngine, observations_give_back_the_names_they_were_given) {
  ComPtr<ISurveyDataObjectFactory> factory;
  ASSERT_EQ(com::CreateObject(kClsidSurveyDataObjectFactory, &factory), S_OK);
  auto make = [&](int32_t kind) {
    ComPtr<IUnknown> made;
    EXPECT_EQ(factory->MakeObservation(kind, made.ReleaseAndGetAddressOf()), S_OK);
    return made;
  };
  ExpectEveryKindKeepsNames(make);
}

// The lines of a log file that start with `start`.
std::vector<std::string> LinesStartingWith(const std::string& path, const std::string& start) {
  std::ifstream in(path);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);)
    if (line.starts_with(start)) lines.push_back(line);
  return lines;
}

// A collection's observations are views of its records: names set after the observation was
// added come back the same, on it and on the object the collection gives for its number.
TEST(ProvisionalEngine, observations_a_collection_holds_give_back_the_names_they_were_given) {
  EngineParts parts;
  ASSERT_TRUE(parts.collection);
  // References, not a structured binding, which clang 14 cannot capture in the lambdas below.
  auto& factory = parts.factory;
  auto& collection = parts.collection;
  int32_t number = 0;
  auto added = [&](int32_t kind) {
    ComPtr<IUnknown> made;
    EXPECT_EQ(factory->MakeObservation(kind, made.ReleaseAndGetAddressOf()), S_OK);
    EXPECT_EQ(collection->Add(number++, made.Get()), S_OK);
    return made;
  };
  auto item = [&](int32_t n) {
    ComPtr<IUnknown> got;
    EXPECT_EQ(collection->Item(n, got.ReleaseAndGetAddressOf()), S_OK);
    return got;
  };
  ExpectEveryKindKeepsNames(added);
  using A = IAngleObservation;
  using T = ITapeDistanceObservation;
  using S = ITotalStationObservation;
  // Each was let go with the last name put, "Pt-2".
  com::Bstr name;
  item(0).As<A>()->Foresight(&name);
  EXPECT_EQ(name, com::Bstr("Pt-2"));
  item(1).As<T>()->ToPoint(&name);
  EXPECT_EQ(name, com::Bstr("Pt-2"));
  item(2).As<S>()->Target(&name);
  EXPECT_EQ(name, com::Bstr("Pt-2"));
}

// What an observation was told before and after it was added is what the collection gives for
// its number, while it is held (the same object) and after it was let go; a change made through
// the collection's object is what the run reads.
TEST(ProvisionalEngine, collection_gives_back_each_observation_as_it_was_told) {
  win::testing::ScopedTempDir dir;
  Network net(false);
  net.Point("Pt-0", true, 0, 0);
  net.Point("Pt-1");
  net.TotalStation("Pt-0", "Pt-1", 0.25, 12.5);  // 2
  net.Tape("Pt-1", "Pt-0", 7.125);               // 3
  net.Angle("Pt-0", "Pt-1", "Pt-0", 1.5);        // 4

  ComPtr<IUnknown> shot = net.Item(2), tape = net.Item(3), angle = net.Item(4);
  EXPECT_EQ(net.Item(2).Get(), shot.Get());
  com::Bstr a, b, c;
  double first = 0, second = 0;
  int32_t kind = 0;
  auto s = shot.As<ITotalStationObservation>();
  s->Station(&a), s->Target(&b), s->Direction(&first), s->Distance(&second), s->Kind(&kind);
  EXPECT_EQ(std::vector<std::string>({a.str(), b.str()}),
            std::vector<std::string>({"Pt-0", "Pt-1"}));
  EXPECT_EQ(first, 0.25);
  EXPECT_EQ(second, 12.5);
  EXPECT_EQ(kind, 2);
  auto t = tape.As<ITapeDistanceObservation>();
  t->FromPoint(&a), t->ToPoint(&b), t->Distance(&first);
  EXPECT_EQ(std::vector<std::string>({a.str(), b.str()}),
            std::vector<std::string>({"Pt-1", "Pt-0"}));
  EXPECT_EQ(first, 7.125);
  auto g = angle.As<IAngleObservation>();
  g->Station(&a), g->Backsight(&b), g->Foresight(&c), g->Angle(&first);
  EXPECT_EQ(std::vector<std::string>({a.str(), b.str(), c.str()}),
            std::vector<std::string>({"Pt-0", "Pt-1", "Pt-0"}));
  EXPECT_EQ(first, 1.5);
  EXPECT_EQ(t->Distance(nullptr), E_POINTER);

  t->SetDistance(8.0);
  shot.Reset(), tape.Reset(), angle.Reset(), s.Reset(), t.Reset(), g.Reset();
  net.Item(4).As<IAngleObservation>()->SetAngle(0.5);
  ComPtr<IEngineConfiguration> configuration;
  net.Engine()->Configuration(configuration.ReleaseAndGetAddressOf());
  configuration->SetLogFile(com::Bstr(dir.File("Move3.log")));
  ASSERT_EQ(net.Run(), S_OK);
  EXPECT_EQ(LinesStartingWith(dir.File("Move3.log"), "Tape distance "),
            std::vector<std::string>{"Tape distance 3 Pt-1 Pt-0 8.0000000"});
  EXPECT_EQ(LinesStartingWith(dir.File("Move3.log"), "Angle "),
            std::vector<std::string>{"Angle 4 Pt-0 Pt-1 Pt-0 0.5000000000"});
}

// The factory gives an object out again once it was let go, told nothing and a view of no record,
// while the collection's record keeps what it was told; an object still held is not given again.
TEST(ProvisionalEngine, factory_gives_a_let_go_object_out_again_as_new) {
  EngineParts parts;
  ComPtr<IUnknown> made;
  ASSERT_EQ(
      parts.factory->MakeObservation(kTapeDistanceObservationKind, made.ReleaseAndGetAddressOf()),
      S_OK);
  auto tape = made.As<ITapeDistanceObservation>();
  tape->SetFromPoint(com::Bstr("Pt-0"));
  tape->SetToPoint(com::Bstr("Pt-1"));
  tape->SetDistance(3.5);
  ASSERT_EQ(parts.collection->Add(7, made.Get()), S_OK);
  const IUnknown* first = made.Get();
  made.Reset(), tape.Reset();

  ASSERT_EQ(
      parts.factory->MakeObservation(kTapeDistanceObservationKind, made.ReleaseAndGetAddressOf()),
      S_OK);
  EXPECT_EQ(made.Get(), first);
  tape = made.As<ITapeDistanceObservation>();
  com::Bstr from, to;
  double distance = -1;
  tape->FromPoint(&from), tape->ToPoint(&to), tape->Distance(&distance);
  EXPECT_TRUE(from.IsNull() && to.IsNull());
  EXPECT_EQ(distance, 0.0);
  tape->SetDistance(9.0);

  ComPtr<IUnknown> recorded;
  ASSERT_EQ(parts.collection->Item(7, recorded.ReleaseAndGetAddressOf()), S_OK);
  EXPECT_NE(recorded.Get(), made.Get());
  auto kept = recorded.As<ITapeDistanceObservation>();
  kept->FromPoint(&from), kept->ToPoint(&to), kept->Distance(&distance);
  EXPECT_EQ(std::vector<std::string>({from.str(), to.str()}),
            std::vector<std::string>({"Pt-0", "Pt-1"}));
  EXPECT_EQ(distance, 3.5);

  ComPtr<IUnknown> another;
  ASSERT_EQ(parts.factory->MakeObservation(kTapeDistanceObservationKind,
                                           another.ReleaseAndGetAddressOf()),
            S_OK);
  EXPECT_NE(another.Get(), made.Get());
  ComPtr<IUnknown> point, secondPoint;
  ASSERT_EQ(parts.factory->MakeSurveyPoint(kGridPointKind, point.ReleaseAndGetAddressOf()), S_OK);
  point.As<IEngineSurveyPoint>()->SetName(com::Bstr("Pt-9"));
  const IUnknown* firstPoint = point.Get();
  point.Reset();
  ASSERT_EQ(parts.factory->MakeSurveyPoint(kGridPointKind, point.ReleaseAndGetAddressOf()), S_OK);
  EXPECT_EQ(point.Get(), firstPoint);
  com::Bstr name;
  point.As<IEngineSurveyPoint>()->Name(&name);
  EXPECT_EQ(name, com::Bstr(""));
}

// An observation held after its engine went keeps what it was told; one a collection holds
// twice does not keep the collection alive.
TEST(ProvisionalEngine, an_observation_outlives_its_collection_with_its_values) {
  ComPtr<ITapeDistanceObservation> tape;
  {
    Network net(false);
    net.Point("Pt-0", true, 0, 0);
    net.Tape("Pt-0", "a name longer than fourteen characters", 4.5);
    tape = net.Item(1).As<ITapeDistanceObservation>();
    ASSERT_TRUE(tape);
  }
  const long before = com::detail::LiveObjectCount().load();
  com::Bstr from, to;
  double distance = 0;
  ASSERT_EQ(tape->FromPoint(&from), S_OK);
  ASSERT_EQ(tape->ToPoint(&to), S_OK);
  ASSERT_EQ(tape->Distance(&distance), S_OK);
  EXPECT_EQ(from, com::Bstr("Pt-0"));
  EXPECT_EQ(to, com::Bstr("a name longer than fourteen characters"));
  EXPECT_EQ(distance, 4.5);
  tape->SetDistance(5.5);
  tape->Distance(&distance);
  EXPECT_EQ(distance, 5.5);
  tape.Reset();
  EXPECT_EQ(com::detail::LiveObjectCount().load(), before - 1);
}

// A collection's points are views of its records too: a point let go is made again with its name,
// values and placement, one held is the object the collection gives for its number, and it
// outlives the collection with its values.
TEST(ProvisionalEngine, points_a_collection_holds_give_back_their_names_and_values) {
  ComPtr<IGridPoint> kept;
  {
    Network net(false);
    net.Point("Pt-0", true, 100.0, 200.0);
    net.Point("a name longer than fourteen characters");
    net.Point("Pt-2", true, 5.0, 6.0);
    kept = net.Item(0).As<IGridPoint>();
    ASSERT_TRUE(kept);
    EXPECT_EQ(net.Item(0).Get(), kept.As<IUnknown>().Get());
    ASSERT_EQ(net.Run(), S_OK);
    double x = 0, y = 0;
    ASSERT_TRUE(net.Position(0, &x, &y));
    EXPECT_EQ(x, 100.0);
    EXPECT_EQ(y, 200.0);
    EXPECT_FALSE(net.Position(1, &x, &y));
    // Asked for in turn, each shows its own record.
    for (int round = 0; round < 2; ++round) {
      ASSERT_TRUE(net.Position(2, &x, &y));
      EXPECT_EQ(x, 5.0);
      EXPECT_EQ(y, 6.0);
      com::Bstr name;
      ASSERT_EQ(net.Item(1).As<IEngineSurveyPoint>()->Name(&name), S_OK);
      EXPECT_EQ(name, com::Bstr("a name longer than fourteen characters"));
    }
    com::Bstr name;
    // A name put after the collection took the point is the record's.
    kept.As<IEngineSurveyPoint>()->SetName(com::Bstr("Pt-9"));
    ASSERT_EQ(net.Item(0).As<IEngineSurveyPoint>()->Name(&name), S_OK);
    EXPECT_EQ(name, com::Bstr("Pt-9"));
  }
  double x = 0;
  int32_t known = 0;
  com::Bstr name;
  ASSERT_EQ(kept->Easting(&x), S_OK);
  ASSERT_EQ(kept->Known(&known), S_OK);
  ASSERT_EQ(kept.As<IEngineSurveyPoint>()->Name(&name), S_OK);
  EXPECT_EQ(x, 100.0);
  EXPECT_EQ(known, 1);
  EXPECT_EQ(name, com::Bstr("Pt-9"));
}

// Observations handed out of order, or one observation under two numbers, are run in number
// order with the points, as any are.
TEST(ProvisionalEngine, runs_observations_in_number_order_however_they_were_handed) {
  win::testing::ScopedTempDir dir;
  EngineParts parts;
  ASSERT_TRUE(parts.collection);
  // References, not a structured binding, which clang 14 cannot capture in the lambdas below.
  auto& engine = parts.engine;
  auto& factory = parts.factory;
  auto& collection = parts.collection;
  ComPtr<IEngineConfiguration> configuration;
  engine->Configuration(configuration.ReleaseAndGetAddressOf());
  configuration->SetLogFile(com::Bstr(dir.File("Move3.log")));

  auto point = [&](int32_t number, const char* name) {
    ComPtr<IUnknown> made;
    ASSERT_EQ(factory->MakeSurveyPoint(kGridPointKind, made.ReleaseAndGetAddressOf()), S_OK);
    made.As<IEngineSurveyPoint>()->SetName(com::Bstr(name));
    ASSERT_EQ(collection->Add(number, made.Get()), S_OK);
  };
  auto tape = [&](double distance) {
    ComPtr<IUnknown> made;
    EXPECT_EQ(factory->MakeObservation(kTapeDistanceObservationKind, made.ReleaseAndGetAddressOf()),
              S_OK);
    auto t = made.As<ITapeDistanceObservation>();
    t->SetFromPoint(com::Bstr("Pt-0"));
    t->SetToPoint(com::Bstr("Pt-1"));
    t->SetDistance(distance);
    return made;
  };
  ASSERT_EQ(collection->Add(20, tape(20.0).Get()), S_OK);
  ASSERT_EQ(collection->Add(10, tape(10.0).Get()), S_OK);
  point(15, "Pt-0");
  const ComPtr<IUnknown> twice = tape(30.0);
  ASSERT_EQ(collection->Add(30, twice.Get()), S_OK);
  ASSERT_EQ(collection->Add(31, twice.Get()), S_OK);
  ASSERT_EQ(collection->Add(20, tape(0.0).Get()), E_INVALIDARG);
  ASSERT_EQ(collection->Add(31, tape(0.0).Get()), E_INVALIDARG);
  point(25, "Pt-1");
  twice.As<ITapeDistanceObservation>()->SetDistance(31.0);
  int32_t count = 0;
  ASSERT_EQ(collection->Count(&count), S_OK);
  EXPECT_EQ(count, 6);

  ASSERT_EQ(engine->Run(0), S_OK);
  std::vector<std::string> lines = LinesStartingWith(dir.File("Move3.log"), "Tape distance ");
  std::vector<std::string> points = LinesStartingWith(dir.File("Move3.log"), "Point ");
  EXPECT_EQ(lines, std::vector<std::string>({"Tape distance 10 Pt-0 Pt-1 10.0000000",
                                             "Tape distance 20 Pt-0 Pt-1 20.0000000",
                                             "Tape distance 30 Pt-0 Pt-1 31.0000000",
                                             "Tape distance 31 Pt-0 Pt-1 31.0000000"}));
  EXPECT_EQ(points, std::vector<std::string>({"Point 15 Pt-0 unknown", "Point 25 Pt-1 unknown"}));
}

TEST(ProvisionalEngine, places_a_grid_network_to_the_millimetre) {
  // True positions: S1 and B known, P and T measured from S1, S2 a free station seeing B and T,
  // Q measured from S2.
  const double s1x = 1000, s1y = 2000, bx = 1000, by = 2150;
  const double px = s1x + 120 * std::sin(1.2), py = s1y + 120 * std::cos(1.2);
  const double tx = s1x + 200 * std::sin(2.0), ty = s1y + 200 * std::cos(2.0);
  const double s2x = 1150, s2y = 1900, qx = 1300, qy = 2000;
  Network net(false);
  net.Point("Pt-0", true, s1x, s1y);
  net.Point("Pt-1", true, bx, by);
  net.Point("Pt-2");  // P
  net.Point("Pt-3");  // T
  net.Point("Pt-4");  // S2
  net.Point("Pt-5");  // Q
  net.Point("Pt-6");  // only a distance from S1
  net.Point("Pt-7");  // never observed
  // Two single-measurement setups on S1: directions read from an instrument zero 0.3 left.
  net.TotalStation("Pt-0", "Pt-1", 0.3, 150.0);
  net.TotalStation("Pt-0", "Pt-2", 1.5, 120.0);
  // A setup on S1 with two measurements: tape distances and the angle between.
  net.Tape("Pt-0", "Pt-1", 150.0);
  net.Tape("Pt-0", "Pt-3", 200.0);
  net.Angle("Pt-0", "Pt-1", "Pt-3", 2.0);
  net.Tape("Pt-0", "Pt-6", 80.0);
  // S2, not known, sees B and T; then Q.
  net.Tape("Pt-4", "Pt-1", std::hypot(bx - s2x, by - s2y));
  net.Tape("Pt-4", "Pt-3", std::hypot(tx - s2x, ty - s2y));
  double toB = Azimuth(s2x, s2y, bx, by), toT = Azimuth(s2x, s2y, tx, ty);
  double turn = std::remainder(toT - toB, 2 * std::numbers::pi);
  if (turn >= 0)
    net.Angle("Pt-4", "Pt-1", "Pt-3", turn);
  else
    net.Angle("Pt-4", "Pt-3", "Pt-1", -turn);
  net.Tape("Pt-4", "Pt-5", std::hypot(qx - s2x, qy - s2y));
  double toQ = Azimuth(s2x, s2y, qx, qy);
  net.Angle("Pt-4", "Pt-3", "Pt-5",
            std::fmod(toQ - toT + 4 * std::numbers::pi, 2 * std::numbers::pi));
  ASSERT_EQ(net.Run(), S_OK);

  struct Expected {
    int32_t number;
    double x, y;
  };
  const Expected expected[] = {{0, s1x, s1y}, {1, bx, by},   {2, px, py},
                               {3, tx, ty},   {4, s2x, s2y}, {5, qx, qy}};
  for (const Expected& e : expected) {
    SCOPED_TRACE(e.number);
    double x = 0, y = 0;
    ASSERT_TRUE(net.Position(e.number, &x, &y));
    EXPECT_NEAR(x, e.x, 1e-3);
    EXPECT_NEAR(y, e.y, 1e-3);
  }
  double x = 0, y = 0;
  EXPECT_FALSE(net.Position(6, &x, &y));
  EXPECT_FALSE(net.Position(7, &x, &y));
}

// Reference positions from GeographicLib's GeodSolve (WGS 84, direct problem from S1 at
// latitude 47.5 with azimuth and distance): B 10 deg 150 m, P 75 deg 120 m, T 130 deg 200 m.
TEST(ProvisionalEngine, places_geographic_points_as_the_geodesics_give_them) {
  const double kLatB = 47.501328658981244, kDLonB = 0.000345721403297;
  const double kLatP = 47.500279339565218, kDLonP = 0.001538442074196;
  const double kLatT = 47.498843687186820, kDLonT = 0.002033425416757;
  for (double lon : {8.5, 351.5}) {  // east, and west of Greenwich as [0, 360)
    SCOPED_TRACE(lon);
    Network net(true);
    net.Point("Pt-0", true, 47.5, lon);
    net.Point("Pt-1", true, kLatB, lon + kDLonB);
    net.Point("Pt-2");
    net.Point("Pt-3");
    // Directions read from an instrument zero at azimuth 3 deg.
    net.TotalStation("Pt-0", "Pt-1", 7 * kDegree, 150.0);
    net.TotalStation("Pt-0", "Pt-2", 72 * kDegree, 120.0);
    net.Tape("Pt-0", "Pt-3", 200.0);
    net.Angle("Pt-0", "Pt-1", "Pt-3", 120 * kDegree);
    ASSERT_EQ(net.Run(), S_OK);
    const double metersPerRadian = 6378137.0;
    for (auto [number, lat, dlon] : {std::tuple{2, kLatP, kDLonP}, std::tuple{3, kLatT, kDLonT}}) {
      double latitude = 0, longitude = 0;
      ASSERT_TRUE(net.Position(number, &latitude, &longitude));
      EXPECT_GE(longitude, 0.0);
      EXPECT_LT(longitude, 2 * std::numbers::pi);
      EXPECT_NEAR((latitude - lat * kDegree) * metersPerRadian, 0.0, 1e-3);
      EXPECT_NEAR((longitude - (lon + dlon) * kDegree) * metersPerRadian * std::cos(47.5 * kDegree),
                  0.0, 1e-3);
    }
  }
}

TEST(ProvisionalEngine, writes_what_it_was_handed_and_placed_into_its_log) {
  win::testing::ScopedTempDir dir;
  Network net(false);
  net.Point("Pt-0", true, 100.0, 200.0);
  net.Point("Pt-1", true, 100.0, 300.0);
  net.Point("Pt-2");
  net.Point("Pt-3");
  net.TotalStation("Pt-0", "Pt-1", 0.0, 100.0);
  net.TotalStation("Pt-0", "Pt-2", std::numbers::pi / 2, 50.0);
  ComPtr<IEngineConfiguration> configuration;
  net.Engine()->Configuration(configuration.ReleaseAndGetAddressOf());
  configuration->SetLogFile(com::Bstr(dir.File("Move3.log")));
  ASSERT_EQ(net.Run(), S_OK);
  std::ifstream in(dir.File("Move3.log"));
  std::stringstream text;
  text << in.rdbuf();
  EXPECT_NE(text.str().find("Mode 2\nSettings\nCoordinate type 6\n"), std::string::npos);
  EXPECT_NE(text.str().find("Total station 5 Pt-0 Pt-2 1.5707963268 50.0000000 kind 2"),
            std::string::npos);
  EXPECT_NE(text.str().find("Result Pt-2 150.0000 200.0000"), std::string::npos);
  EXPECT_NE(text.str().find("Result Pt-3 not placed"), std::string::npos);
}

TEST(ProvisionalEngine, takes_plain_values_as_it_takes_objects_given_them) {
  for (const bool geographic : {false, true}) {
    SCOPED_TRACE(geographic ? "geographic" : "grid");
    win::testing::ScopedTempDir dir;
    std::string logs[2];
    double positions[2][4][2] = {};
    for (const bool plain : {false, true}) {
      Network net(geographic, plain);
      net.Point("Pt-0", true, 50.0, 10.0);
      net.Point("Pt-1", true, 50.001, 10.0);
      net.Point("Pt-2");
      net.Point("Pt-3");
      net.TotalStation("Pt-0", "Pt-1", 0.0, 111.2);
      net.Tape("Pt-0", "Pt-2", 80.0);
      net.Angle("Pt-0", "Pt-1", "Pt-2", std::numbers::pi / 2);
      net.Tape("Pt-0", "Pt-3", 60.0);
      net.Angle("Pt-0", "Pt-2", "Pt-3", std::numbers::pi / 4);
      ComPtr<IEngineConfiguration> configuration;
      net.Engine()->Configuration(configuration.ReleaseAndGetAddressOf());
      configuration->SetLogFile(com::Bstr(dir.File(plain ? "plain.log" : "objects.log")));
      ASSERT_EQ(net.Run(), S_OK);
      std::ifstream in(dir.File(plain ? "plain.log" : "objects.log"));
      std::stringstream text;
      text << in.rdbuf();
      logs[plain] = text.str();
      for (int32_t n = 0; n < 4; ++n) {
        EXPECT_TRUE(net.Position(n, &positions[plain][n][0], &positions[plain][n][1])) << n;
        // Read without the point's object, the same.
        double first = 0, second = 0;
        EXPECT_EQ(net.Values()->PointPosition(n, &first, &second), S_OK);
        EXPECT_EQ(first, positions[plain][n][0]);
        EXPECT_EQ(second, positions[plain][n][1]);
      }
    }
    EXPECT_EQ(logs[1], logs[0]);
    EXPECT_NE(logs[0].find("Angle 8 Pt-0 Pt-2 Pt-3"), std::string::npos);
    for (int n = 0; n < 4; ++n) {
      EXPECT_EQ(positions[1][n][0], positions[0][n][0]) << n;
      EXPECT_EQ(positions[1][n][1], positions[0][n][1]) << n;
    }
  }
}

TEST(ProvisionalEngine, leaves_plain_values_below_a_number_it_holds_to_an_object) {
  Network net(false, true);
  net.Point("Pt-0", true, 1.0, 2.0);
  net.Point("Pt-1");
  ComPtr<IObservationValues> values = net.Values();
  const double position[] = {3.0, 4.0};
  const std::string_view names[] = {"Pt-0", "Pt-1"};
  EXPECT_EQ(values->AddPoint(1, kGridPointKind, "Pt-9", position), S_FALSE);
  EXPECT_EQ(values->AddObservation(0, kTapeDistanceObservationKind, names, 0, 5.0, 0.0), S_FALSE);
  int32_t count = 0;
  ASSERT_EQ(net.Collection()->Count(&count), S_OK);
  EXPECT_EQ(count, 2);
  EXPECT_EQ(values->AddPoint(5, kTapeDistanceObservationKind, "Pt-5", nullptr), E_INVALIDARG);
  EXPECT_EQ(values->AddObservation(5, kGridPointKind, names, 0, 5.0, 0.0), E_INVALIDARG);
  // A failure on demand refuses it as Add would.
  com::testing::FailCall("ObservationCollection.Add", E_OUTOFMEMORY);
  EXPECT_EQ(values->AddObservation(5, kTapeDistanceObservationKind, names, 0, 5.0, 0.0),
            E_OUTOFMEMORY);
  com::testing::ClearFailures();
  EXPECT_EQ(values->AddObservation(5, kTapeDistanceObservationKind, names, 0, 5.0, 0.0), S_OK);
  ComPtr<ITapeDistanceObservation> tape = net.Item(5).As<ITapeDistanceObservation>();
  com::Bstr to;
  double distance = 0;
  ASSERT_TRUE(tape);
  EXPECT_EQ(tape->ToPoint(&to), S_OK);
  EXPECT_EQ(tape->Distance(&distance), S_OK);
  EXPECT_EQ(to, "Pt-1");
  EXPECT_EQ(distance, 5.0);
  // A known point gives its position; one neither known nor placed none; an observation's number
  // is for the item to answer.
  double first = 0, second = 0;
  EXPECT_EQ(values->PointPosition(0, &first, &second), S_OK);
  EXPECT_EQ(std::pair(first, second), std::pair(1.0, 2.0));
  EXPECT_EQ(values->PointPosition(1, &first, &second), E_FAIL);
  EXPECT_EQ(values->PointPosition(5, &first, &second), S_FALSE);
  EXPECT_EQ(values->PointPosition(6, &first, &second), S_FALSE);
}

TEST(ProvisionalEngine, heads_a_geographic_log_with_its_settings_and_ellipsoid) {
  win::testing::ScopedTempDir dir;
  Network net(true);
  net.Point("Pt-0", true, 47.5, 8.5);
  net.Point("Pt-1");
  net.TotalStation("Pt-0", "Pt-1", 0.0, 100.0);
  ComPtr<IEngineConfiguration> configuration;
  net.Engine()->Configuration(configuration.ReleaseAndGetAddressOf());
  const com::Variant settings[] = {com::Variant(int32_t{0}), com::Variant(1.0), com::Variant(0.125),
                                   com::Variant(int32_t{2})};
  for (int32_t i = 0; i < 4; ++i) configuration->SetSetting(i, settings[i]);
  configuration->SetLogFile(com::Bstr(dir.File("Move3.log")));
  ASSERT_EQ(net.Run(), S_OK);
  std::ifstream in(dir.File("Move3.log"));
  std::stringstream text;
  text << in.rdbuf();
  EXPECT_EQ(text.str(),
            "Provisional coordinates, geographic\n"
            "Mode 2\n"
            "Settings 0 1.0 0.125 2\n"
            "Coordinate type 0, height type 0, ellipsoid 6378137.000 298.257223563\n"
            "Point 0 Pt-0 known 0.829031394697 0.148352986420\n"
            "Point 1 Pt-1 unknown\n"
            "Total station 2 Pt-0 Pt-1 0.0000000000 100.0000000 kind 2\n"
            "Result Pt-0 0.829031394697 0.148352986420\n"
            "Result Pt-1 not placed\n");
}

// A log is put in place whole when its run succeeds (this one is longer than what is kept in
// memory); a failed run leaves the last one as it was, and no part of its own beside it.
TEST(ProvisionalEngine, puts_only_a_successful_runs_log_in_place) {
  win::testing::ScopedTempDir dir;
  const std::string log = dir.File("Move3.log");
  auto run = [&](Network& net) {
    ComPtr<IEngineConfiguration> configuration;
    net.Engine()->Configuration(configuration.ReleaseAndGetAddressOf());
    configuration->SetLogFile(com::Bstr(log));
    return net.Run();
  };
  auto text = [&] {
    std::ifstream in(log);
    std::stringstream read;
    read << in.rdbuf();
    return read.str();
  };
  auto filesInDir = [&] {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir.Path()))
      names.push_back(entry.path().filename().string());
    return names;
  };

  constexpr int kTapes = 3000;
  Network net(false);
  net.Point("Pt-0", true, 0, 0);
  net.Point("Pt-1");
  for (int i = 0; i < kTapes; ++i) net.Tape("Pt-0", "Pt-1", 10.0 + i * 1e-3);
  ASSERT_EQ(run(net), S_OK);
  const std::string first = text();
  ASSERT_GT(first.size(), 64u * 1024);
  EXPECT_EQ(LinesStartingWith(log, "Tape distance ").size(), static_cast<size_t>(kTapes));
  EXPECT_EQ(LinesStartingWith(log, "Result ").size(), 2u);

  Network failing(false);
  failing.Point("Pt-0", true, 0, 0);
  for (int i = 0; i < kTapes; ++i) failing.Tape("Pt-0", "Pt-9", 10.0);
  EXPECT_EQ(run(failing), E_FAIL);
  EXPECT_EQ(text(), first);
  EXPECT_EQ(filesInDir(), std::vector<std::string>{"Move3.log"});
}

// Numbers go into the log as the exact binary value rounded half to even, at 4 decimals for
// grid positions, 7 for distances and 10 for angles.
TEST(ProvisionalEngine, logs_numbers_as_printf_writes_them) {
  // Exact ties at each count of decimals and their neighbours, zeros of both signs, values that
  // round up into a new digit, tiny, huge and negative ones; then a spread of magnitudes.
  std::vector<double> values = {0.0,
                                -0.0,
                                1.0 / 32,
                                3.0 / 32,
                                -3.0 / 32,
                                1.0 / 256,
                                3.0 / 256,
                                std::nextafter(1.0 / 256, 1.0),
                                std::nextafter(1.0 / 256, 0.0),
                                std::ldexp(1.0, -11),
                                std::ldexp(3.0, -11),
                                9.99999995,
                                99.99999999999,
                                -2.5e-8,
                                1e-300,
                                5e-324,
                                4503599627370495.5,
                                1e15 + 0.3,
                                -1e22,
                                1e300,
                                std::numeric_limits<double>::max(),
                                6378137.0,
                                2 * std::numbers::pi};
  std::mt19937_64 random(20261215);
  std::uniform_real_distribution<double> exponent(-12.0, 12.0);
  for (int i = 0; i < 1500; ++i) {
    const double value = std::pow(10.0, exponent(random));
    values.push_back(i % 2 ? -value : value);
  }

  win::testing::ScopedTempDir dir;
  Network net(false);
  net.Point("Pt-0", true, 0.0, 0.0);
  net.Point("Pt-1");
  std::vector<std::string> points, tapes, angles;
  int32_t number = 2;
  for (size_t i = 0; i < values.size(); ++i) {
    const double v = values[i];
    const std::string name = "Pt-" + std::to_string(number);
    if (i < 40) {
      net.Point(name, true, v, -v);
      points.push_back("Point " + std::to_string(number++) + " " + name + " known " +
                       surveycore_test::PrintedAsPrintf(v, 4) + " " +
                       surveycore_test::PrintedAsPrintf(-v, 4));
    }
    net.Tape("Pt-0", "Pt-1", v);
    tapes.push_back("Tape distance " + std::to_string(number++) + " Pt-0 Pt-1 " +
                    surveycore_test::PrintedAsPrintf(v, 7));
    net.Angle("Pt-0", "Pt-1", "Pt-1", v);
    angles.push_back("Angle " + std::to_string(number++) + " Pt-0 Pt-1 Pt-1 " +
                     surveycore_test::PrintedAsPrintf(v, 10));
  }
  ComPtr<IEngineConfiguration> configuration;
  net.Engine()->Configuration(configuration.ReleaseAndGetAddressOf());
  const std::string log = dir.File("Move3.log");
  configuration->SetLogFile(com::Bstr(log));
  ASSERT_EQ(net.Run(), S_OK);

  std::vector<std::string> known = LinesStartingWith(log, "Point ");
  known.erase(known.begin(), known.begin() + 2);  // Pt-0 and Pt-1
  EXPECT_EQ(known, points);
  EXPECT_EQ(LinesStartingWith(log, "Tape distance "), tapes);
  EXPECT_EQ(LinesStartingWith(log, "Angle "), angles);
}

// Placement by an angle needs the distance to the new point: a taped one, else the one of a
// total station shot between the two either way round. Points may be handed after the
// observations that name them, and points of one name share a position.
TEST(ProvisionalEngine, takes_an_angle_distance_from_a_tape_before_a_total_station_shot) {
  Network net(false);
  // Shots whose stations never get oriented, so only the angles place the targets.
  net.TotalStation("Pt-0", "Pt-2", 0.0, 50.0);
  net.TotalStation("Pt-3", "Pt-0", 0.0, 40.0);
  net.Tape("Pt-2", "Pt-0", 60.0);
  net.Angle("Pt-0", "Pt-1", "Pt-2", std::numbers::pi / 2);
  net.Angle("Pt-0", "Pt-1", "Pt-3", std::numbers::pi);
  net.Point("Pt-0", true, 0.0, 0.0);    // 5
  net.Point("Pt-1", true, 0.0, 100.0);  // 6
  net.Point("Pt-2");                    // 7
  net.Point("Pt-3");                    // 8
  net.Point("Pt-2");                    // 9, a second point of the name
  ASSERT_EQ(net.Run(), S_OK);

  struct Expected {
    int32_t number;
    double x, y;
  };
  const Expected expected[] = {{7, 60.0, 0.0}, {8, 0.0, -40.0}, {9, 60.0, 0.0}};
  for (const Expected& e : expected) {
    SCOPED_TRACE(e.number);
    double x = 0, y = 0;
    ASSERT_TRUE(net.Position(e.number, &x, &y));
    EXPECT_NEAR(x, e.x, 1e-9);
    EXPECT_NEAR(y, e.y, 1e-9);
  }
}

// A free station with single shots is placed from the first two placed targets of its shots, in
// their order (a later pair, whose distance is off, is not taken), then places its other targets.
TEST(ProvisionalEngine, places_a_free_station_from_its_first_two_placed_targets) {
  const double sx = 1150, sy = 1900, ax = 1000, ay = 2150, bx = 1300, by = 2000, cx = 1000,
               cy = 1700, ux = 1200, uy = 1800;
  const double zero = 0.7;  // the instrument's circle reads azimuths less this
  Network net(false);
  net.Point("Pt-0");  // the station
  net.Point("Pt-1", true, ax, ay);
  net.Point("Pt-2", true, bx, by);
  net.Point("Pt-3", true, cx, cy);
  net.Point("Pt-4");  // unplaced target
  auto shoot = [&](const std::string& target, double x, double y, double distanceError) {
    net.TotalStation("Pt-0", target, Azimuth(sx, sy, x, y) - zero,
                     std::hypot(x - sx, y - sy) + distanceError);
  };
  shoot("Pt-4", ux, uy, 0.0);
  shoot("Pt-1", ax, ay, 0.0);
  shoot("Pt-2", bx, by, 0.0);
  shoot("Pt-3", cx, cy, 5.0);
  ASSERT_EQ(net.Run(), S_OK);

  struct Expected {
    int32_t number;
    double x, y;
  };
  const Expected expected[] = {{0, sx, sy}, {4, ux, uy}};
  for (const Expected& e : expected) {
    SCOPED_TRACE(e.number);
    double x = 0, y = 0;
    ASSERT_TRUE(net.Position(e.number, &x, &y));
    EXPECT_NEAR(x, e.x, 1e-9);
    EXPECT_NEAR(y, e.y, 1e-9);
  }
}

// Total station shots are checked first, then tape distances, then angles, whatever their
// numbers.
TEST(ProvisionalEngine, names_the_first_unknown_point_of_the_observations) {
  Network net(false);
  net.Point("Pt-0", true, 0, 0);
  net.Angle("Pt-0", "Pt-7", "Pt-0", 1.0);
  net.Tape("Pt-8", "Pt-0", 10.0);
  net.TotalStation("Pt-0", "Pt-9", 0.0, 10.0);
  EXPECT_EQ(net.Run(), E_FAIL);
  ComPtr<IErrorInfo> info;
  ASSERT_EQ(GetErrorInfo(0, info.ReleaseAndGetAddressOf()), S_OK);
  com::Bstr description;
  info->GetDescription(&description);
  EXPECT_EQ(description.str(), "An observation names the unknown point 'Pt-9'");
}

TEST(ProvisionalEngine, refuses_what_it_cannot_run) {
  Network unnamed(false);
  unnamed.Point("Pt-0", true, 0, 0);
  unnamed.Tape("Pt-0", "Pt-9", 10.0);
  EXPECT_EQ(unnamed.Run(), E_FAIL);

  ComPtr<IProvisionalEngine> engine;
  ASSERT_EQ(com::CreateObject(kClsidProvisionalEngine, &engine), S_OK);
  ComPtr<IAdjustmentDataContainer> container;
  ComPtr<IAdjustmentConfiguration> settings;
  engine->DataContainer(container.ReleaseAndGetAddressOf());
  container->AdjustmentConfiguration(settings.ReleaseAndGetAddressOf());
  settings->SetCoordinateType(kGeographicCoordinates);
  EXPECT_EQ(engine->Run(0), E_FAIL);  // no ellipsoid

  const HRESULT code = static_cast<HRESULT>(0x80045678u);
  com::testing::FailCall("ProvisionalEngine.Run", code);
  EXPECT_EQ(Network(false).Run(), code);
  com::testing::FailCall("ProvisionalEngine.SetMode", code);
  EXPECT_EQ(engine->SetMode(2), code);
}

}  // namespace
