#include "ProvisionalEngine.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <memory>
#include <numbers>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <utility>
#include <vector>

#include "EngineObjects.h"
#include "FixedDecimals.h"
#include "LocalPlane.h"
#include "NetworkPlacement.h"
#include "com/ComError.h"
#include "com/FailureInjection.h"
#include "com/OutParam.h"

namespace surveycore {

// --- Configuration ----------------------------------------------------------

HRESULT EngineConfiguration::SetSetting(int32_t index, const com::Variant& value) {
  settings_[index] = value;
  return S_OK;
}

HRESULT EngineConfiguration::Setting(int32_t index, com::Variant* value) {
  auto it = settings_.find(index);
  return com::Out(value, it == settings_.end() ? com::Variant() : it->second);
}

HRESULT EngineConfiguration::SetLogFile(const com::Bstr& path) {
  return Put(logFile_, path);
}
HRESULT EngineConfiguration::LogFile(com::Bstr* path) {
  return com::Out(path, logFile_);
}

HRESULT AdjustmentConfiguration::SetCoordinateType(int32_t type) {
  return Put(coordinateType_, type);
}
HRESULT AdjustmentConfiguration::CoordinateType(int32_t* type) {
  return com::Out(type, coordinateType_);
}
HRESULT AdjustmentConfiguration::SetHeightType(int32_t type) {
  return Put(heightType_, type);
}
HRESULT AdjustmentConfiguration::HeightType(int32_t* type) {
  return com::Out(type, heightType_);
}

HRESULT AdjustmentConfiguration::SetEllipsoid(double semiMajorAxis, double inverseFlattening) {
  semiMajorAxis_ = semiMajorAxis;
  inverseFlattening_ = inverseFlattening;
  hasEllipsoid_ = true;
  return S_OK;
}

HRESULT AdjustmentConfiguration::Ellipsoid(double* semiMajorAxis, double* inverseFlattening) {
  if (HRESULT hr = com::CheckOut(semiMajorAxis, inverseFlattening); FAILED(hr)) return hr;
  if (!hasEllipsoid_) return E_FAIL;
  *semiMajorAxis = semiMajorAxis_;
  *inverseFlattening = inverseFlattening_;
  return S_OK;
}

// --- Collection and container -----------------------------------------------

namespace {

// The first item numbered `number` or above.
template <class Items>
auto ItemAt(Items& items, int32_t number) {
  return std::lower_bound(items.begin(), items.end(), number,
                          [](const auto& item, int32_t n) { return item.first < n; });
}

}  // namespace

HRESULT ObservationCollection::Add(int32_t number, IUnknown* object) {
  if (HRESULT hr = com::InjectedResult("ObservationCollection.Add"); FAILED(hr)) return hr;
  if (!object) return E_INVALIDARG;
  return com::ComCall([&]() -> HRESULT {
    if (Above(number)) {
      if (!Recorded(number, object)) objects_.emplace_back(number, object);
      return S_OK;
    }
    if (Taken(number)) return E_INVALIDARG;
    objects_.emplace(ItemAt(objects_, number), number, object);
    return S_OK;
  });
}

HRESULT ObservationCollection::AddPoint(int32_t number, int32_t kind, std::string_view name,
                                        const double* position) {
  if (kind != kGeographicPointKind && kind != kGridPointKind) return E_INVALIDARG;
  if (!Above(number)) return S_FALSE;
  if (HRESULT hr = com::InjectedResult("ObservationCollection.Add"); FAILED(hr)) return hr;
  return com::ComCall([&] {
    // The values a point of the factory's would have been given.
    PointRecord record;
    record.values.kind = static_cast<int8_t>(kind);
    if (position) {
      record.values.first = position[0];
      record.values.second = position[1];
      record.values.hasFirst = record.values.hasSecond = true;
      record.values.known = 1;
    }
    record.number = number;
    record.name = records_.NameOf(name);
    points_.Append(record);
  });
}

HRESULT ObservationCollection::AddObservation(int32_t number, int32_t kind,
                                              std::span<const std::string_view> names, int32_t flag,
                                              double first, double second) {
  if ((kind != kTotalStationObservationKind && kind != kAngleObservationKind &&
       kind != kTapeDistanceObservationKind) ||
      names.size() > std::size(ObservationRecord{}.names))
    return E_INVALIDARG;
  if (!Above(number)) return S_FALSE;
  if (HRESULT hr = com::InjectedResult("ObservationCollection.Add"); FAILED(hr)) return hr;
  return com::ComCall([&]() -> HRESULT {
    ObservationRecord record;
    record.number = number;
    record.kind = kind;
    for (size_t i = 0; i < names.size(); ++i) record.names[i] = records_.NameOf(names[i]);
    record.flag = flag;
    record.values[0] = first;
    record.values[1] = second;
    try {
      records_.Append(record);
    } catch (const std::system_error&) {
      return S_FALSE;  // without a temporary file the collection keeps an object
    }
    return S_OK;
  });
}

HRESULT ObservationCollection::PointPosition(int32_t number, double* first, double* second) {
  if (HRESULT hr = com::CheckOut(first, second); FAILED(hr)) return hr;
  auto at = ItemAt(objects_, number);
  if (at != objects_.end() && at->first == number) return S_FALSE;
  return com::ComCall([&]() -> HRESULT {
    const std::optional<uint32_t> point = points_.Find(number);
    if (!point) return S_FALSE;
    const EnginePointValues values = points_.At(*point).values;
    if (values.placed) {
      *first = values.placedFirst;
      *second = values.placedSecond;
      return S_OK;
    }
    if (!values.hasFirst || !values.hasSecond) return E_FAIL;
    *first = values.first;
    *second = values.second;
    return S_OK;
  });
}

bool ObservationCollection::Above(int32_t number) const {
  const std::optional<int32_t> lastRecord = records_.LastNumber();
  const std::optional<int32_t> lastPoint = points_.LastNumber();
  return (objects_.empty() || objects_.back().first < number) &&
         (!lastRecord || *lastRecord < number) && (!lastPoint || *lastPoint < number);
}

bool ObservationCollection::Taken(int32_t number) const {
  auto at = ItemAt(objects_, number);
  return (at != objects_.end() && at->first == number) || records_.Find(number) ||
         points_.Find(number);
}

bool ObservationCollection::Recorded(int32_t number, IUnknown* object) {
  // Observations are asked for first: a method hands over two for each point.
  com::ComPtr<IEngineObservationLink> link;
  if (FAILED(com::QueryTo(object, &link)) || !link) {
    com::ComPtr<IEnginePointLink> point;
    if (FAILED(com::QueryTo(object, &point)) || !point || !point->OwnsValues()) return false;
    PointRecord record;
    record.values = point->Values();
    record.number = number;
    record.name = records_.NameOf(point->NameText());
    point->BecomeView(&points_, points_.Append(record));
    return true;
  }
  std::optional<ObservationRecord> record = link->OwnValues(records_);
  if (!record) return false;
  record->number = number;
  uint32_t index = 0;
  try {
    index = records_.Append(*record);
  } catch (const std::system_error&) {
    return false;  // without a temporary file the object is kept as it is
  }
  link->BecomeView(&records_, index);
  return true;
}

HRESULT ObservationCollection::Item(int32_t number, IUnknown** object) {
  if (HRESULT hr = com::CheckOut(object); FAILED(hr)) return hr;
  auto at = ItemAt(objects_, number);
  if (at != objects_.end() && at->first == number) return at->second.CopyTo(object);
  return com::ComCall([&]() -> HRESULT {
    if (const std::optional<uint32_t> point = points_.Find(number)) {
      PointView* live = points_.View(*point);
      com::ComPtr<IUnknown> view =
          live ? com::ComPtr<IUnknown>(live->Identity()) : PointViewOf(*point);
      return view.CopyTo(object);
    }
    const std::optional<uint32_t> index = records_.Find(number);
    if (!index) return E_INVALIDARG;
    com::ComPtr<IUnknown> view(records_.View(*index));
    if (!view) view = MakeObservationView(&records_, *index);
    return view.CopyTo(object);
  });
}

com::ComPtr<IUnknown> ObservationCollection::PointViewOf(uint32_t index) {
  const int8_t kind = points_.At(index).values.kind;
  if (spare_ && spareKind_ == kind) {
    const bool alone = spare_->AddRef() == 2;
    spare_->Release();
    if (alone) {
      spareLink_->BecomeView(&points_, index);
      return spare_;
    }
  }
  spare_ = MakePointView(&points_, index);
  spareLink_ = spare_.As<IEnginePointLink>().Get();
  spareKind_ = kind;
  return spare_;
}

HRESULT ObservationCollection::Count(int32_t* count) {
  return com::Out(count, static_cast<int32_t>(objects_.size() + records_.Count() + points_.size()));
}

HRESULT AdjustmentDataContainer::FinalConstruct() {
  HRESULT hr = com::MakeObject(&configuration_);
  return SUCCEEDED(hr) ? com::MakeObject(&observations_) : hr;
}

HRESULT AdjustmentDataContainer::AdjustmentConfiguration(IAdjustmentConfiguration** configuration) {
  return com::Out(configuration, com::ComPtr<IAdjustmentConfiguration>(configuration_.Get()));
}

HRESULT AdjustmentDataContainer::Observations(IObservationCollection** observations) {
  return com::Out(observations, com::ComPtr<IObservationCollection>(observations_.Get()));
}

// --- Engine -----------------------------------------------------------------

HRESULT ProvisionalEngine::FinalConstruct() {
  HRESULT hr = com::MakeObject(&configuration_);
  return SUCCEEDED(hr) ? com::MakeObject(&container_) : hr;
}

HRESULT ProvisionalEngine::SetMode(int32_t mode) {
  if (HRESULT hr = com::InjectedResult("ProvisionalEngine.SetMode"); FAILED(hr)) return hr;
  return Put(mode_, mode);
}

HRESULT ProvisionalEngine::Configuration(IEngineConfiguration** configuration) {
  if (HRESULT hr = com::CheckOut(configuration); FAILED(hr)) return hr;
  if (HRESULT hr = com::InjectedResult("ProvisionalEngine.Configuration"); FAILED(hr)) return hr;
  return com::ComPtr<IEngineConfiguration>(configuration_.Get()).CopyTo(configuration);
}

HRESULT ProvisionalEngine::DataContainer(IAdjustmentDataContainer** container) {
  if (HRESULT hr = com::CheckOut(container); FAILED(hr)) return hr;
  if (HRESULT hr = com::InjectedResult("ProvisionalEngine.DataContainer"); FAILED(hr)) return hr;
  return com::ComPtr<IAdjustmentDataContainer>(container_.Get()).CopyTo(container);
}

HRESULT ProvisionalEngine::Run(int32_t /*option*/) {
  if (HRESULT hr = com::InjectedResult("ProvisionalEngine.Run"); FAILED(hr)) return hr;
  return com::ComCall([&] { Compute(); });
}

namespace {

constexpr const char* kProvisionalEngineSource = "ProvisionalEngine";

// A number as printf's "%.*f" writes it.
struct Fixed {
  double value;
  int decimals;
};

// A run's log, written as it grows into a file beside the log's own and put in its place only
// when the run succeeds: a failed run leaves the last log as it was, and a long run's log is not
// held whole in memory. Numbers are written straight into its block.
class LogText {
 public:
  explicit LogText(std::string path)
      : path_(std::move(path)),
        partPath_(path_ + ".part"),
        file_(partPath_, std::ios::trunc),
        block_(std::make_unique<char[]>(kBlockSize)) {}
  LogText(const LogText&) = delete;
  LogText& operator=(const LogText&) = delete;
  ~LogText() {
    if (kept_) return;
    file_.close();
    std::remove(partPath_.c_str());
  }

  LogText& operator+=(std::string_view part) {
    if (part.size() > kBlockSize - used_) {
      Flush();
      if (part.size() > kBlockSize) {
        file_.write(part.data(), static_cast<std::streamsize>(part.size()));
        return *this;
      }
    }
    std::memcpy(block_.get() + used_, part.data(), part.size());
    used_ += part.size();
    return *this;
  }

  // Room for `size` characters at the end, null for more than a block holds; Took says how many
  // were written.
  char* Room(size_t size) {
    if (size > kBlockSize) return nullptr;
    if (size > kBlockSize - used_) Flush();
    return block_.get() + used_;
  }
  void Took(size_t size) { used_ += size; }

  // The log of a run that succeeded replaces the last one. The last one is removed first: a file
  // renamed over another is written to disk at once (ext4 does so for editors' saves), which
  // held a large import for a tenth of a second, and a log needs no such care.
  void Keep() {
    Flush();
    file_.close();
    if (!file_.good()) return;
    std::remove(path_.c_str());
    kept_ = std::rename(partPath_.c_str(), path_.c_str()) == 0;
  }

 private:
  void Flush() {
    file_.write(block_.get(), static_cast<std::streamsize>(used_));
    used_ = 0;
  }

  // Below the allocator's threshold for mapping pages of their own.
  static constexpr size_t kBlockSize = 64 * 1024;
  std::string path_, partPath_;
  std::ofstream file_;
  std::unique_ptr<char[]> block_;
  size_t used_ = 0;
  bool kept_ = false;
};

constexpr size_t kLongestInt = 12;

// The most characters a part of a line writes, and the part written at `at`, giving the end.
size_t LongestOf(std::string_view part) {
  return part.size();
}
size_t LongestOf(int32_t) {
  return kLongestInt;
}
size_t LongestOf(Fixed) {
  return kLongestFixed;
}
char* WritePart(char* at, std::string_view part) {
  std::memcpy(at, part.data(), part.size());
  return at + part.size();
}
char* WritePart(char* at, int32_t number) {
  return WriteInteger(at, number);
}
char* WritePart(char* at, Fixed number) {
  return WriteFixed(at, number.value, number.decimals);
}

// The parts one after another at `at`, which has room for the longest they may be; the end.
template <class... Parts>
char* WriteParts(char* at, const Parts&... parts) {
  ((at = WritePart(at, parts)), ...);
  return at;
}

template <class... Parts>
void Append(std::string& text, const Parts&... parts) {
  const size_t used = text.size();
  text.resize(used + (LongestOf(parts) + ...));
  text.resize(static_cast<size_t>(WriteParts(text.data() + used, parts...) - text.data()));
}

// A log's parts go straight into its block, with one check for room: a run writes millions.
template <class... Parts>
void Append(LogText& text, const Parts&... parts) {
  const size_t longest = (LongestOf(parts) + ...);
  if (char* at = text.Room(longest)) {
    text.Took(static_cast<size_t>(WriteParts(at, parts...) - at));
    return;
  }
  std::string line;
  Append(line, parts...);
  text += line;
}

template <class Text, class... Parts>
void AppendLine(Text& text, const Parts&... parts) {
  Append(text, parts..., "\n");
}

// What a run is handed, read from the collection in number order: the points, and the
// observations as the network's shots. The network's points are the records' names; log lines
// go into the log when there is one (the texts cost more than the reading).
class Handed {
 public:
  Handed(ObservationCollection& collection, bool geographic, LogText* log)
      : records_(collection.Records()),
        recorded_(collection.Points()),
        empty_(records_.NameOf(std::string_view())),
        geographic_(geographic),
        log_(log) {
    // What is kept as objects first, so that every name is numbered before the network is made.
    held_.reserve(collection.Objects().size());
    for (const auto& [number, object] : collection.Objects()) {
      if (auto link = object.As<IEnginePointLink>()) {
        Item item{PointAt{link.Get(), 0, {}}, {}};
        item.record.number = number;
        item.record.names[0] = records_.NameOf(link->NameText());
        held_.push_back(item);
      } else if (std::optional<ObservationRecord> record =
                     ObservationRecordOf(object.Get(), records_)) {
        record->number = number;
        held_.push_back({std::nullopt, *record});
      }
    }
    // Every name is numbered: the run reads them only.
    records_.LetNameTableGo();
    isPoint_.resize(records_.NameCount());
    for (const Item& item : held_)
      if (item.point) isPoint_[item.record.names[0]] = true;
    for (uint32_t i = 0; i < recorded_.size(); ++i) isPoint_[recorded_.At(i).name] = true;
    network_.emplace(records_.NameCount());

    Next at = Start();
    records_.ForEach([&](const ObservationRecord& record) {
      TakeBelow(record.number, at, [&](const Item& item) { Take(item); });
      Take(record);
    });
    TakeBelow(INT64_MAX, at, [&](const Item& item) { Take(item); });
  }

  // Each point handed over, in number order: its values and its name.
  template <class Visit>
  void ForEachPoint(Visit&& visit) const {
    Next at = Start();
    TakeBelow(INT64_MAX, at, [&](const Item& item) {
      if (item.point) visit(ValuesOf(*item.point), item.record.names[0]);
    });
  }
  // Each point handed over, in number order, changed by `change(values, name)`, which says
  // whether it changed them.
  template <class Change>
  void ChangeEachPoint(Change&& change) {
    Next at = Start();
    TakeBelow(INT64_MAX, at, [&](const Item& item) {
      if (!item.point) return;
      EnginePointValues values = ValuesOf(*item.point);
      if (change(values, item.record.names[0])) Put(*item.point, values);
    });
  }

  // Names, in the order of the observations, the first name that is no point's: total station
  // shots first, then tape distances, then angles.
  void CheckNames() const {
    for (const std::optional<int32_t>& name : unknown_)
      if (name)
        throw com::ComError(E_FAIL,
                            "An observation names the unknown point '" +
                                std::string(records_.NameText(*name)) + "'",
                            kProvisionalEngineSource);
  }

  NetworkPlacement& Network() { return *network_; }
  std::string_view Text(int32_t name) const { return records_.NameText(name); }

 private:
  // Where a point keeps its values: an object of the collection's, or a record. Both are read
  // and written by copy; a record's values are those read with its number and name, as nothing
  // changes a record before it is met.
  struct PointAt {
    IEnginePointLink* object;  // null for a record
    uint32_t index;            // the record's
    PointRecord record;        // as read
  };
  struct Item {
    std::optional<PointAt> point;  // none for an observation
    ObservationRecord record;      // a point's name is its first
  };

  EnginePointValues ValuesOf(const PointAt& point) const {
    return point.object ? point.object->Values() : point.record.values;
  }
  void Put(const PointAt& point, const EnginePointValues& values) {
    if (point.object) return point.object->SetValues(values);
    PointRecord record = point.record;
    record.values = values;
    recorded_.Put(point.index, record);
  }

  // Where the next held item and point record are, with the point record.
  struct Next {
    size_t held = 0;
    uint32_t point = 0;
    PointRecord record;
  };
  Next Start() const {
    Next at;
    if (recorded_.size() > 0) ReadPoint(at);
    return at;
  }
  void ReadPoint(Next& at) const { at.record = recorded_.At(at.point); }

  // The held items and the point records below `number` from `at` on, in number order, a
  // point record as an item.
  template <class Visit>
  void TakeBelow(int64_t number, Next& at, Visit&& visit) const {
    for (;;) {
      const bool item = at.held < held_.size() && held_[at.held].record.number < number;
      const bool point = at.point < recorded_.size() && at.record.number < number;
      if (item && (!point || held_[at.held].record.number < at.record.number)) {
        visit(held_[at.held++]);
      } else if (point) {
        Item taken{PointAt{nullptr, at.point, at.record}, {}};
        taken.record.number = at.record.number;
        taken.record.names[0] = at.record.name;
        if (++at.point < recorded_.size()) ReadPoint(at);
        visit(taken);
      } else {
        return;
      }
    }
  }

  void Take(const Item& item) {
    if (!item.point) return Take(item.record);
    TakePoint(*item.point, item.record.number, item.record.names[0]);
  }
  void TakePoint(const PointAt& at, int32_t number, int32_t name) {
    EnginePointValues point = ValuesOf(at);
    // A run again places its points afresh.
    if (point.placed) {
      point.placed = false;
      Put(at, point);
    }
    if (!log_) return;
    const int decimals = geographic_ ? 12 : 4;
    if (point.IsKnown())
      AppendLine(*log_, "Point ", number, " ", Text(name), " known ", Fixed{point.first, decimals},
                 " ", Fixed{point.second, decimals});
    else
      AppendLine(*log_, "Point ", number, " ", Text(name), " unknown");
  }

  void Take(const ObservationRecord& record) {
    int32_t n[3];
    for (int i = 0; i < 3; ++i)
      n[i] = record.names[i] == ObservationRecord::kNoName ? empty_ : record.names[i];
    const double* v = record.values;
    switch (record.kind) {
      case kTotalStationObservationKind:
        network_->Add(DirectionShot{n[0], n[1], v[0], v[1]});
        Check(0, {n[0], n[1]});
        if (log_)
          AppendLine(*log_, "Total station ", record.number, " ", Text(n[0]), " ", Text(n[1]), " ",
                     Fixed{v[0], 10}, " ", Fixed{v[1], 7}, " kind ", record.flag);
        break;
      case kTapeDistanceObservationKind:
        network_->Add(DistanceShot{n[0], n[1], v[0]});
        Check(1, {n[0], n[1]});
        if (log_)
          AppendLine(*log_, "Tape distance ", record.number, " ", Text(n[0]), " ", Text(n[1]), " ",
                     Fixed{v[0], 7});
        break;
      case kAngleObservationKind:
        network_->Add(AngleShot{n[0], n[1], n[2], v[0]});
        Check(2, {n[0], n[1], n[2]});
        if (log_)
          AppendLine(*log_, "Angle ", record.number, " ", Text(n[0]), " ", Text(n[1]), " ",
                     Text(n[2]), " ", Fixed{v[0], 10});
        break;
    }
  }

  // The first name of its kind of observation that is no point's.
  void Check(int kind, std::initializer_list<int32_t> names) {
    if (unknown_[kind]) return;
    for (int32_t name : names)
      if (!isPoint_[name]) {
        unknown_[kind] = name;
        return;
      }
  }

  ObservationRecords& records_;
  PointRecords& recorded_;
  // What the collection keeps as objects, in number order.
  std::vector<Item> held_;
  const int32_t empty_;  // the name of a null one
  const bool geographic_;
  LogText* log_;
  std::vector<bool> isPoint_;
  std::optional<NetworkPlacement> network_;
  std::optional<int32_t> unknown_[3];
};

// A setting as handed over: integers as they are, reals with their decimals.
std::string SettingText(const com::Variant& value) {
  if (value.vt == VT_R8) {
    std::string text;
    Append(text, Fixed{value.dblVal, 6});
    while (text.back() == '0' && text[text.size() - 2] != '.') text.pop_back();
    return text;
  }
  com::Variant converted;
  if (FAILED(VariantChangeType(&converted, &value, 0, VT_BSTR))) return "?";
  return converted.bstrVal.str();
}

}  // namespace

void ProvisionalEngine::Compute() {
  surveycore::AdjustmentConfiguration& settings = container_->Configuration();
  int32_t coordinateType = kGridCoordinates;
  settings.CoordinateType(&coordinateType);
  const bool geographic = coordinateType == kGeographicCoordinates;
  com::Bstr logFile;
  configuration_->LogFile(&logFile);
  std::optional<LogText> log;
  if (!logFile.IsEmpty()) {
    log.emplace(logFile.str());
    AppendLine(*log, "Provisional coordinates, ", geographic ? "geographic" : "grid");
    AppendLine(*log, "Mode ", mode_);
    Append(*log, "Settings");
    for (const auto& [index, value] : configuration_->Settings())
      Append(*log, " ", SettingText(value));
    Append(*log, "\nCoordinate type ", coordinateType);
    if (geographic) {
      int32_t heightType = 0;
      double a = 0, inverseFlattening = 0;
      settings.HeightType(&heightType);
      settings.Ellipsoid(&a, &inverseFlattening);
      Append(*log, ", height type ", heightType, ", ellipsoid ", Fixed{a, 3}, " ",
             Fixed{inverseFlattening, 9});
    }
    AppendLine(*log);
  }
  Handed handed(container_->Collection(), geographic, log ? &*log : nullptr);
  handed.CheckNames();

  std::optional<LocalPlane> plane;
  if (geographic) {
    double a = 0, inverseFlattening = 0;
    if (FAILED(settings.Ellipsoid(&a, &inverseFlattening)))
      throw com::ComError(E_FAIL, "A geographic run needs an ellipsoid", kProvisionalEngineSource);
    // On the first known point.
    handed.ForEachPoint([&](const EnginePointValues& point, int32_t) {
      if (!plane && point.IsKnown())
        plane.emplace(a, inverseFlattening, Geographic{point.first, point.second});
    });
  }
  NetworkPlacement& network = handed.Network();
  handed.ForEachPoint([&](const EnginePointValues& point, int32_t name) {
    if (!point.IsKnown()) return;
    network.AddKnown(name, plane ? plane->Forward({point.first, point.second})
                                 : PlanePosition{point.first, point.second});
  });

  const NetworkPlacement::Placed placed = network.Place();
  handed.ChangeEachPoint([&](EnginePointValues& point, int32_t number) {
    const std::string_view name = handed.Text(number);
    const std::optional<PlanePosition> position = placed[number];
    if (!position) {
      if (log) AppendLine(*log, "Result ", name, " not placed");
      return false;
    }
    if (point.IsKnown()) {
      point.placedFirst = point.first;
      point.placedSecond = point.second;
    } else if (plane) {
      Geographic g = plane->Inverse(*position);
      double longitude = std::fmod(g.longitude, 2 * std::numbers::pi);
      if (longitude < 0) longitude += 2 * std::numbers::pi;
      point.placedFirst = g.latitude;
      point.placedSecond = longitude;
    } else {
      point.placedFirst = position->x;
      point.placedSecond = position->y;
    }
    point.placed = true;
    const int decimals = plane ? 12 : 4;
    if (log)
      AppendLine(*log, "Result ", name, " ", Fixed{point.placedFirst, decimals}, " ",
                 Fixed{point.placedSecond, decimals});
    return true;
  });

  // The log is for reading afterwards; a run does not fail for want of it.
  if (log) log->Keep();
}

}  // namespace surveycore
