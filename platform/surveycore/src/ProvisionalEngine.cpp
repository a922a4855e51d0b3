#include "ProvisionalEngine.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <numbers>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "EngineObjects.h"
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
  if (items_.empty() || items_.back().first < number) {
    items_.emplace_back(number, object);
    return S_OK;
  }
  auto at = ItemAt(items_, number);
  if (at->first == number) return E_INVALIDARG;
  items_.emplace(at, number, object);
  return S_OK;
}

HRESULT ObservationCollection::Item(int32_t number, IUnknown** object) {
  if (HRESULT hr = com::CheckOut(object); FAILED(hr)) return hr;
  auto at = ItemAt(items_, number);
  return at == items_.end() || at->first != number ? E_INVALIDARG : at->second.CopyTo(object);
}

HRESULT ObservationCollection::Count(int32_t* count) {
  return com::Out(count, static_cast<int32_t>(items_.size()));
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
// held whole in memory.
class LogText {
 public:
  explicit LogText(std::string path)
      : path_(std::move(path)), partPath_(path_ + ".part"), file_(partPath_, std::ios::trunc) {
    text_.reserve(kBlockSize);
  }
  LogText(const LogText&) = delete;
  LogText& operator=(const LogText&) = delete;
  ~LogText() {
    if (kept_) return;
    file_.close();
    std::remove(partPath_.c_str());
  }

  LogText& operator+=(std::string_view part) {
    text_ += part;
    if (text_.size() >= kBlockSize) Flush();
    return *this;
  }

  // The log of a run that succeeded replaces the last one.
  void Keep() {
    Flush();
    file_.close();
    kept_ = file_.good() && std::rename(partPath_.c_str(), path_.c_str()) == 0;
  }

 private:
  void Flush() {
    file_.write(text_.data(), static_cast<std::streamsize>(text_.size()));
    text_.clear();
  }

  // Below the allocator's threshold for mapping pages of their own.
  static constexpr size_t kBlockSize = 64 * 1024;
  std::string path_, partPath_;
  std::ofstream file_;
  std::string text_;
  bool kept_ = false;
};

template <class Text>
void AppendPart(Text& text, std::string_view part) {
  text += part;
}

template <class Text>
void AppendPart(Text& text, int32_t number) {
  char digits[12];
  const std::to_chars_result end = std::to_chars(digits, digits + sizeof digits, number);
  text += std::string_view(digits, end.ptr - digits);
}

// Without parsing a format for each of the many log numbers.
template <class Text>
void AppendPart(Text& text, Fixed number) {
  char digits[400];  // the longest double in fixed notation, with its decimals
  const std::to_chars_result end = std::to_chars(digits, digits + sizeof digits, number.value,
                                                 std::chars_format::fixed, number.decimals);
  text += std::string_view(digits, end.ptr - digits);
}

template <class Text, class... Parts>
void Append(Text& text, const Parts&... parts) {
  (AppendPart(text, parts), ...);
}

template <class Text, class... Parts>
void AppendLine(Text& text, const Parts&... parts) {
  Append(text, parts..., "\n");
}

// Numbers point names in the order they are met, so that placement works on numbers. A name
// that only observations give is not a point.
class PointNames {
 public:
  int32_t Of(const std::string& name) {
    auto [it, added] = numbers_.try_emplace(name, static_cast<int32_t>(names_.size()));
    if (added) {
      names_.push_back(name);
      isPoint_.push_back(false);
    }
    return it->second;
  }
  int32_t OfPoint(const std::string& name) {
    const int32_t number = Of(name);
    if (!isPoint_[number]) ++points_;
    isPoint_[number] = true;
    return number;
  }

  size_t Count() const { return names_.size(); }
  bool AllPoints() const { return points_ == names_.size(); }
  bool IsPoint(int32_t number) const { return isPoint_[number]; }
  const std::string& Name(int32_t number) const { return names_[number]; }

 private:
  std::unordered_map<std::string, int32_t> numbers_;
  std::vector<std::string> names_;
  std::vector<bool> isPoint_;
  size_t points_ = 0;
};

// What a run is handed, read from the collection in number order, with the points' numbers of
// names.
struct Handed {
  std::vector<EnginePointState*> points;
  std::vector<int32_t> pointNumbers;  // of each point's name
  PointNames names;
  std::vector<DirectionShot> directions;
  std::vector<DistanceShot> distances;
  std::vector<AngleShot> angles;
};

// Reads the collection; its log lines go into `log` when there is one (the texts cost more
// than the reading).
Handed Read(const ObservationCollection::NumberedItems& items, bool geographic, LogText* log) {
  Handed handed;
  for (const auto& [number, item] : items) {
    if (auto link = item.As<IEnginePointLink>()) {
      EnginePointState& state = link->State();
      state.placed.reset();
      handed.points.push_back(&state);
      handed.pointNumbers.push_back(handed.names.OfPoint(state.name));
      const int decimals = geographic ? 12 : 4;
      if (log && state.IsKnown())
        AppendLine(*log, "Point ", number, " ", state.name, " known ",
                   Fixed{*state.first, decimals}, " ", Fixed{*state.second, decimals});
      else if (log)
        AppendLine(*log, "Point ", number, " ", state.name, " unknown");
    } else if (auto shot = item.As<ITotalStationObservation>()) {
      com::Bstr station, target;
      double direction = 0, distance = 0;
      shot->Station(&station), shot->Target(&target);
      shot->Direction(&direction), shot->Distance(&distance);
      handed.directions.push_back(
          {handed.names.Of(station.str()), handed.names.Of(target.str()), direction, distance});
      int32_t kind = 0;
      shot->Kind(&kind);
      if (log)
        AppendLine(*log, "Total station ", number, " ", station, " ", target, " ",
                   Fixed{direction, 10}, " ", Fixed{distance, 7}, " kind ", kind);
    } else if (auto tape = item.As<ITapeDistanceObservation>()) {
      com::Bstr from, to;
      double distance = 0;
      tape->FromPoint(&from), tape->ToPoint(&to), tape->Distance(&distance);
      handed.distances.push_back(
          {handed.names.Of(from.str()), handed.names.Of(to.str()), distance});
      if (log)
        AppendLine(*log, "Tape distance ", number, " ", from, " ", to, " ", Fixed{distance, 7});
    } else if (auto angle = item.As<IAngleObservation>()) {
      com::Bstr station, back, fore;
      double value = 0;
      angle->Station(&station), angle->Backsight(&back), angle->Foresight(&fore);
      angle->Angle(&value);
      handed.angles.push_back({handed.names.Of(station.str()), handed.names.Of(back.str()),
                               handed.names.Of(fore.str()), value});
      if (log)
        AppendLine(*log, "Angle ", number, " ", station, " ", back, " ", fore, " ",
                   Fixed{value, 10});
    }
  }
  return handed;
}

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

// Names the first name, in the order of the observations, that is no point's.
void CheckNames(const Handed& handed) {
  const PointNames& names = handed.names;
  if (names.AllPoints()) return;
  auto check = [&](int32_t number) {
    if (!names.IsPoint(number))
      throw com::ComError(E_FAIL,
                          "An observation names the unknown point '" + names.Name(number) + "'",
                          kProvisionalEngineSource);
  };
  for (const DirectionShot& s : handed.directions) check(s.station), check(s.target);
  for (const DistanceShot& s : handed.distances) check(s.from), check(s.to);
  for (const AngleShot& s : handed.angles) check(s.station), check(s.backsight), check(s.foresight);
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
  Handed handed = Read(container_->Collection().Items(), geographic, log ? &*log : nullptr);
  CheckNames(handed);

  std::optional<LocalPlane> plane;
  if (geographic) {
    double a = 0, inverseFlattening = 0;
    if (FAILED(settings.Ellipsoid(&a, &inverseFlattening)))
      throw com::ComError(E_FAIL, "A geographic run needs an ellipsoid", kProvisionalEngineSource);
    for (const EnginePointState* point : handed.points)
      if (point->IsKnown()) {
        plane.emplace(a, inverseFlattening, Geographic{*point->first, *point->second});
        break;
      }
  }
  NetworkPlacement network(handed.names.Count());
  for (size_t i = 0; i < handed.points.size(); ++i) {
    const EnginePointState* point = handed.points[i];
    if (!point->IsKnown()) continue;
    network.AddKnown(handed.pointNumbers[i], plane ? plane->Forward({*point->first, *point->second})
                                                   : PlanePosition{*point->first, *point->second});
  }
  for (const DirectionShot& shot : handed.directions) network.Add(shot);
  for (const DistanceShot& shot : handed.distances) network.Add(shot);
  for (const AngleShot& shot : handed.angles) network.Add(shot);
  // The network holds what it needs of them; a large run's shots need not stay twice.
  handed.directions = {};
  handed.distances = {};
  handed.angles = {};

  const NetworkPlacement::Placed placed = network.Place();
  for (size_t i = 0; i < handed.points.size(); ++i) {
    EnginePointState* point = handed.points[i];
    const std::optional<PlanePosition>& position = placed[handed.pointNumbers[i]];
    if (!position) {
      if (log) AppendLine(*log, "Result ", point->name, " not placed");
      continue;
    }
    if (point->IsKnown()) {
      point->placed = std::make_pair(*point->first, *point->second);
    } else if (plane) {
      Geographic g = plane->Inverse(*position);
      double longitude = std::fmod(g.longitude, 2 * std::numbers::pi);
      if (longitude < 0) longitude += 2 * std::numbers::pi;
      point->placed = std::make_pair(g.latitude, longitude);
    } else {
      point->placed = std::make_pair(position->x, position->y);
    }
    const int decimals = plane ? 12 : 4;
    if (log)
      AppendLine(*log, "Result ", point->name, " ", Fixed{point->placed->first, decimals}, " ",
                 Fixed{point->placed->second, decimals});
  }

  // The log is for reading afterwards; a run does not fail for want of it.
  if (log) log->Keep();
}

}  // namespace surveycore
