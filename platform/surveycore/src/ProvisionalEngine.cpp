#include "ProvisionalEngine.h"

#include <charconv>
#include <cmath>
#include <fstream>
#include <numbers>
#include <set>
#include <string>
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

HRESULT ObservationCollection::Add(int32_t number, IUnknown* object) {
  if (HRESULT hr = com::InjectedResult("ObservationCollection.Add"); FAILED(hr)) return hr;
  if (!object || items_.count(number)) return E_INVALIDARG;
  items_[number] = object;
  return S_OK;
}

HRESULT ObservationCollection::Item(int32_t number, IUnknown** object) {
  if (HRESULT hr = com::CheckOut(object); FAILED(hr)) return hr;
  auto it = items_.find(number);
  return it == items_.end() ? E_INVALIDARG : it->second.CopyTo(object);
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

std::string Text(const com::Bstr& text) {
  return text.str();
}

// As printf's "%.*f" writes it, without parsing a format for each of the many log numbers.
std::string Number(double value, int decimals) {
  char text[400];  // the longest double in fixed notation, with its decimals
  const std::to_chars_result end =
      std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, decimals);
  return std::string(text, end.ptr);
}

// What a run is handed, read from the collection in number order; its log lines only when
// `logged` (the texts cost more than the reading).
struct Handed {
  std::vector<EnginePointState*> points;
  std::vector<DirectionShot> directions;
  std::vector<DistanceShot> distances;
  std::vector<AngleShot> angles;
  std::vector<std::string> log;
};

Handed Read(const std::map<int32_t, com::ComPtr<IUnknown>>& items, bool geographic, bool logged) {
  Handed handed;
  for (const auto& [number, item] : items) {
    if (auto link = item.As<IEnginePointLink>()) {
      EnginePointState& state = link->State();
      state.placed.reset();
      handed.points.push_back(&state);
      int decimals = geographic ? 12 : 4;
      if (logged)
        handed.log.push_back("Point " + std::to_string(number) + " " + state.name +
                             (state.IsKnown() ? " known " + Number(*state.first, decimals) + " " +
                                                    Number(*state.second, decimals)
                                              : " unknown"));
    } else if (auto shot = item.As<ITotalStationObservation>()) {
      com::Bstr station, target;
      double direction = 0, distance = 0;
      shot->Station(&station), shot->Target(&target);
      shot->Direction(&direction), shot->Distance(&distance);
      handed.directions.push_back({Text(station), Text(target), direction, distance});
      int32_t kind = 0;
      shot->Kind(&kind);
      if (logged)
        handed.log.push_back("Total station " + std::to_string(number) + " " + Text(station) + " " +
                             Text(target) + " " + Number(direction, 10) + " " +
                             Number(distance, 7) + " kind " + std::to_string(kind));
    } else if (auto tape = item.As<ITapeDistanceObservation>()) {
      com::Bstr from, to;
      double distance = 0;
      tape->FromPoint(&from), tape->ToPoint(&to), tape->Distance(&distance);
      handed.distances.push_back({Text(from), Text(to), distance});
      if (logged)
        handed.log.push_back("Tape distance " + std::to_string(number) + " " + Text(from) + " " +
                             Text(to) + " " + Number(distance, 7));
    } else if (auto angle = item.As<IAngleObservation>()) {
      com::Bstr station, back, fore;
      double value = 0;
      angle->Station(&station), angle->Backsight(&back), angle->Foresight(&fore);
      angle->Angle(&value);
      handed.angles.push_back({Text(station), Text(back), Text(fore), value});
      if (logged)
        handed.log.push_back("Angle " + std::to_string(number) + " " + Text(station) + " " +
                             Text(back) + " " + Text(fore) + " " + Number(value, 10));
    }
  }
  return handed;
}

// A setting as handed over: integers as they are, reals with their decimals.
std::string SettingText(const com::Variant& value) {
  if (value.vt == VT_R8) {
    std::string text = Number(value.dblVal, 6);
    while (text.back() == '0' && text[text.size() - 2] != '.') text.pop_back();
    return text;
  }
  com::Variant converted;
  if (FAILED(VariantChangeType(&converted, &value, 0, VT_BSTR))) return "?";
  return converted.bstrVal.str();
}

void CheckNames(const Handed& handed) {
  std::set<std::string> names;
  for (const EnginePointState* point : handed.points) names.insert(point->name);
  auto check = [&](const std::string& name) {
    if (!names.count(name))
      throw com::ComError(E_FAIL, "An observation names the unknown point '" + name + "'",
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
  const bool logged = !logFile.IsEmpty();
  Handed handed = Read(container_->Collection().Items(), geographic, logged);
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
  NetworkPlacement network;
  for (const EnginePointState* point : handed.points) {
    if (!point->IsKnown()) continue;
    network.AddKnown(point->name, plane ? plane->Forward({*point->first, *point->second})
                                        : PlanePosition{*point->first, *point->second});
  }
  for (const DirectionShot& shot : handed.directions) network.Add(shot);
  for (const DistanceShot& shot : handed.distances) network.Add(shot);
  for (const AngleShot& shot : handed.angles) network.Add(shot);

  std::map<std::string, PlanePosition> placed = network.Place();
  for (EnginePointState* point : handed.points) {
    auto it = placed.find(point->name);
    if (it == placed.end()) {
      if (logged) handed.log.push_back("Result " + point->name + " not placed");
      continue;
    }
    if (point->IsKnown()) {
      point->placed = std::make_pair(*point->first, *point->second);
    } else if (plane) {
      Geographic g = plane->Inverse(it->second);
      double longitude = std::fmod(g.longitude, 2 * std::numbers::pi);
      if (longitude < 0) longitude += 2 * std::numbers::pi;
      point->placed = std::make_pair(g.latitude, longitude);
    } else {
      point->placed = std::make_pair(it->second.x, it->second.y);
    }
    int decimals = plane ? 12 : 4;
    if (logged)
      handed.log.push_back("Result " + point->name + " " + Number(point->placed->first, decimals) +
                           " " + Number(point->placed->second, decimals));
  }

  if (logged) {
    // The log is for reading afterwards; a run does not fail for want of it.
    std::ofstream out(logFile.str(), std::ios::trunc);
    out << "Provisional coordinates, " << (geographic ? "geographic" : "grid") << "\n";
    out << "Mode " << mode_ << "\nSettings";
    for (const auto& [index, value] : configuration_->Settings()) out << " " << SettingText(value);
    out << "\nCoordinate type " << coordinateType;
    if (geographic) {
      int32_t heightType = 0;
      double a = 0, inverseFlattening = 0;
      settings.HeightType(&heightType);
      settings.Ellipsoid(&a, &inverseFlattening);
      out << ", height type " << heightType << ", ellipsoid " << Number(a, 3) << " "
          << Number(inverseFlattening, 9);
    }
    out << "\n";
    for (const std::string& line : handed.log) out << line << "\n";
  }
}

}  // namespace surveycore
