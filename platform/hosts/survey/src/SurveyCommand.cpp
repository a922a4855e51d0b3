#include "hosts/survey/SurveyCommand.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <optional>
#include <system_error>

#include "AreaOfUseCheck.h"
#include "ConverterLookup.h"
#include "GeodatabaseFileHold.h"
#include "ImportSession.h"
#include "ImportSummary.h"
#include "SampleBooks.h"
#include "ServerImportHold.h"
#include "SurveyTarget.h"
#include "WarningLog.h"
#include "com/ClassRegistry.h"
#include "com/ComError.h"
#include "com/HResult.h"
#include "gdb/Database.h"
#include "gdb/DatasetInterfaces.h"
#include "gdb/Engines.h"
#include "gdb/ResultCodes.h"
#include "gdb/Savepoint.h"
#include "gdb/SchemaDialect.h"
#include "gdb/ServerConnection.h"
#include "gdb/TableLayout.h"
#include "gdb/WorkspaceInterfaces.h"
#include "gdb/Workspaces.h"
#include "geometry/Codes.h"
#include "geometry/SpatialReferenceInterfaces.h"
#include "hosts/survey/ImportProgress.h"
#include "hosts/survey/ProgressWindow.h"
#include "surveycore/FormatOrigin.h"
#include "surveycore/MessageLog.h"
#include "surveycore/SurveyDataConverter.h"
#include "surveycore/SurveyDataset.h"
#include "ui/Display.h"
#include "win/FileToOpen.h"
#include "win/NewFile.h"
#include "win/RegistryStore.h"

namespace hosts {
namespace {

namespace fs = std::filesystem;

constexpr const char* kProgram = "corvane-survey";
constexpr const char* kDefaultDataset = "Survey";
// Waits, of the server's lock wait limit each, for another import making the same dataset.
constexpr int kMostDatasetWaits = 20;

constexpr const char* kUsage =
    "Usage: corvane-survey import <field file> <geodatabase> [options]\n"
    "       corvane-survey sample <folder>\n"
    "       corvane-survey --help\n"
    "\n"
    "Imports a field data file into a survey of a survey dataset of a geodatabase (a GeoPackage,\n"
    "made when missing), through the converter registered for the file's extension. The\n"
    "converter servers are registered once with: regsvr <server library>\n"
    "\n"
    "The geodatabase may be a PostgreSQL/PostGIS geodatabase instead: a connection text\n"
    "\"HOST=<server>;PORT=<port>;DATABASE=<database>;USER=<user>;SCHEMA=<schema>\" (PORT\n"
    "5432 when left out; the schema is made when missing), the server's URI\n"
    "\"postgresql://<user>@<server>:<port>/<database>\", or a connection file (.sde)\n"
    "holding those entries one a line. A GeoPackage whose name holds \"=\" is named as a\n"
    "path: ./a=b.gpkg. The password is never given on the command line nor\n"
    "in the connection: it comes from PGPASSWORD or the password file (PGPASSFILE, else\n"
    "~/.pgpass). A server keeps 63 bytes of a name: a longer schema name, and a survey\n"
    "dataset name over 39 bytes, are refused.\n"
    "\n"
    "Options:\n"
    "  --survey <name>   the survey to import into (default: the file's name without its\n"
    "                    extension); made when missing. A survey that already holds points,\n"
    "                    or that another import makes meanwhile, is left as it is and the\n"
    "                    file goes into a new survey \"<name> (2)\", unless --merge is given.\n"
    "  --merge           merges the file into the survey even where it holds points: a point\n"
    "                    of the file that the survey holds by name is that point (the file's\n"
    "                    coordinates added to it), and the file's setups on it are placed;\n"
    "                    a point the file moves or re-heights by more than 1 cm is warned,\n"
    "                    with both values\n"
    "  --dataset <name>  the survey dataset (default: Survey); made when missing\n"
    "  --warnings <file> writes each warning and error of the import, with its line, to the\n"
    "                    file, made new (an existing file or link is refused); the summary\n"
    "                    tells a warning repeated for many points or lines once, with its\n"
    "                    count and its first few lines and points\n"
    "  --epsg <code>     the projected coordinate system of a new survey dataset, by its\n"
    "                    EPSG code: any projected system of PROJ's database. Default, and\n"
    "                    with 0: the book's own plane grid, of scale 1 wherever it lies;\n"
    "                    a GIS shows such layers with an undefined (local) coordinate\n"
    "                    system, in the book's coordinates, on no map. A dataset keeps\n"
    "                    its system: a later import into it takes that one.\n"
    "\n"
    "The progress shows on standard error, and in a window where a display is present.\n"
    "Ctrl-C, a kill (SIGTERM), a closed terminal (SIGHUP) or the window's Cancel button stops\n"
    "the import and leaves the geodatabase as it was.\n"
    "\n"
    "sample writes two small field books to try the import on into the folder (made when\n"
    "missing): book.raw (TDS raw) and book.sdr (SDR).\n"
    "\n"
    "Exit status: 0 imported (or written), 1 the import (or writing) failed, 64 wrong arguments, "
    "66 the field file cannot\n"
    "be read, 69 no converter for the file, 73 the geodatabase (or the warnings file) cannot be\n"
    "written, 130 cancelled.\n";

struct ImportOptions {
  std::string fieldFile;
  std::string geodatabase;
  std::string survey;
  std::string dataset = kDefaultDataset;
  int32_t epsg = 0;    // 0: the local survey grid
  bool merge = false;  // the merge flag: a point the survey holds by name is that point
  // Where each warning goes; none: to the summary alone.
  std::string warningsFile;
};

// What a failure's code adds to a refusal, in brackets: nothing for E_FAIL, which says only that
// something failed.
std::string CodeNote(HRESULT hr) {
  return hr == E_FAIL ? "" : " (" + com::HResultText(hr) + ")";
}

// The options of `import`; nullopt (the reason written) when they do not read.
std::optional<ImportOptions> ReadImportOptions(const std::vector<std::string>& arguments,
                                               std::ostream& err) {
  ImportOptions options;
  std::vector<std::string> positional;
  for (size_t i = 1; i < arguments.size(); ++i) {
    const std::string& argument = arguments[i];
    const bool takesValue = argument == "--survey" || argument == "--dataset" ||
                            argument == "--epsg" || argument == "--warnings";
    if (takesValue && i + 1 >= arguments.size()) {
      err << kProgram << ": " << argument << " needs a value\n";
      return std::nullopt;
    }
    if (argument == "--survey") {
      options.survey = arguments[++i];
    } else if (argument == "--dataset") {
      options.dataset = arguments[++i];
    } else if (argument == "--epsg") {
      const std::string& code = arguments[++i];
      size_t used = 0;
      try {
        options.epsg = std::stoi(code, &used);
      } catch (const std::exception&) {
        used = 0;
      }
      if (used == 0 || used != code.size() || options.epsg < 0) {
        err << kProgram << ": --epsg takes a coordinate system code, not '" << code << "'\n";
        return std::nullopt;
      }
    } else if (argument == "--warnings") {
      options.warningsFile = arguments[++i];
    } else if (argument == "--merge") {
      options.merge = true;
    } else if (argument.starts_with("--")) {
      err << kProgram << ": unknown option " << argument << "\n";
      return std::nullopt;
    } else {
      positional.push_back(argument);
    }
  }
  if (positional.size() != 2) {
    err << kProgram << ": import takes a field file and a geodatabase\n";
    return std::nullopt;
  }
  options.fieldFile = positional[0];
  options.geodatabase = positional[1];
  if (options.survey.empty()) options.survey = fs::path(options.fieldFile).stem().string();
  if (options.dataset.empty() || options.survey.empty()) {
    err << kProgram << ": the survey and the dataset need names\n";
    return std::nullopt;
  }
  return options;
}

// Whether the geodatabase can be written: the file when it exists, and its folder (SQLite keeps
// its journal beside the file). The reason when it cannot.
std::optional<std::string> GeodatabaseNotWritable(const std::string& path) {
  if (std::string reason = win::NoFileToOpen(path); !reason.empty()) return reason;
  std::error_code error;
  const fs::path file(path);
  fs::path folder = file.parent_path();
  if (folder.empty()) folder = ".";
  if (!fs::is_directory(folder, error)) return "its folder " + folder.string() + " does not exist";
  if (fs::exists(file, error) && ::access(path.c_str(), W_OK) != 0)
    return "the file is not writable";
  if (::access(folder.c_str(), W_OK) != 0) return "its folder is not writable";
  return std::nullopt;
}

// A book's local grid: a plane engineering system without a place on the earth (the unknown
// coordinate system), so every distance and direction computed from the book stays as measured
// wherever its coordinates lie.
com::ComPtr<ISpatialReference> LocalSurveyGrid() {
  com::ComPtr<ISpatialReference> local;
  if (FAILED(com::CreateObject(geometry::kClsidUnknownCoordinateSystem, &local))) return nullptr;
  return local;
}

// The system of a new survey dataset: the EPSG code's, or the local grid for 0. Null, with
// the reason, where there is none.
com::ComPtr<ISpatialReference> DatasetSystem(int32_t code, std::string* reason) {
  if (code == 0) {
    com::ComPtr<ISpatialReference> local = LocalSurveyGrid();
    if (!local) *reason = "the local grid cannot be made";
    return local;
  }
  com::ComPtr<ISpatialReferenceFactory> factory;
  com::ComPtr<IProjectedCoordinateSystem> system;
  HRESULT hr = com::CreateObject(geometry::kClsidSpatialReferenceEnvironment, &factory);
  if (SUCCEEDED(hr))
    hr = factory->CreateProjectedCoordinateSystem(code, system.ReleaseAndGetAddressOf());
  if (SUCCEEDED(hr) && system) return system.As<ISpatialReference>();
  *reason = com::ComError::FromErrorInfo(hr).Description();
  if (reason->empty())
    *reason = "no projected coordinate system has the code " + std::to_string(code);
  return nullptr;
}

// The field file's records by type, as its converter counts them; none where it does not say.
std::map<std::string, int64_t> RecordsOf(IFieldBookRecords* records, const std::string& path) {
  std::map<std::string, int64_t> counts;
  int32_t types = 0;
  if (!records || FAILED(records->CountRecords(com::Bstr(path), &types))) return counts;
  for (int32_t i = 0; i < types; ++i) {
    com::Bstr type;
    int64_t count = 0;
    if (SUCCEEDED(records->RecordType(i, &type, &count))) counts[type.str()] += count;
  }
  return counts;
}

// What a cancel or failure says of a file or schema the import made.
std::string MadeGeodatabaseState(bool removed) {
  return removed ? "the geodatabase is as it was"
                 : "the new geodatabase stays, as another import writes into it";
}

// One import, from the converter's choice to the summary.
class SurveyImport {
 public:
  SurveyImport(ImportOptions options, const SurveyCommandIo& io)
      : options_(std::move(options)), io_(io), shownGeodatabase_(options_.geodatabase) {}

  int Run();

 private:
  // Ends the import as failed: says why, and takes away a warnings file nothing was written
  // into, so that the same command can run again.
  int Fail(int status, const std::string& text) {
    RemoveMadeWarnings(false);
    io_.err << kProgram << ": " << text << "\n";
    return status;
  }
  // Takes away the warnings file made here: only while empty, or whatever it holds when the
  // import was cancelled (its warnings are of an import that did not happen, and the file would
  // refuse the retry).
  void RemoveMadeWarnings(bool filledToo);
  // The converter for the file, created by class identifier; 0 or the exit status.
  int ChooseConverter();
  // The workspace, survey dataset and survey; the survey, and a file's new dataset, inside the
  // import's session.
  int OpenTarget();
  // The survey dataset, made when missing; 0 or the exit status. Throws com::ComError where the
  // geodatabase refuses to say whether it is there (a right the login lacks).
  int OpenDataset();
  // Why the geodatabase refused a survey dataset of the name asked for (`error` its own words).
  std::string DatasetRefusal(const com::ComError& error);
  // The log, and the warnings file it writes to, made new where one is named (never through a
  // link, nor over a file); 0 or the exit status.
  int OpenLog();
  // Imports the file; the converter's result.
  HRESULT Import();
  // Leaves the geodatabase as it was: the session taken back, a file, schema or survey dataset
  // the import made gone (unless another import writes into it). What is to be said of the
  // geodatabase then.
  std::string Undo();
  // What Undo says of the geodatabase, once the session is taken back: a file, schema or survey
  // dataset the import made removed here.
  std::string UndoneState();
  // Takes the import back from under its own calls, as Qt ends the process on meeting the
  // display's loss before the display does: the session dropped, what the import made removed.
  // Ends the process as cancelled.
  [[noreturn]] void UndoAtDisplayLoss();
  bool Cancelled();
  void PrintSummary(const SurveyContents& before, const SurveyContents& after);

  ImportOptions options_;
  const SurveyCommandIo& io_;
  // The geodatabase as messages name it: a connection text as read, never as typed.
  std::string shownGeodatabase_;
  RegisteredConverter converterClass_;
  com::ComPtr<ISurveyDataImport> converter_;
  com::ComPtr<WarningLog> log_;
  std::optional<struct stat> madeWarnings_;  // the warnings file made here, as it was made
  // Before the workspace, so that it outlives every connection to the file.
  std::optional<GeodatabaseFileHold> fileHold_;
  std::optional<ServerImportHold> serverHold_;
  bool onServer_ = false;  // the geodatabase is a server's, named by its connection
  bool madeDataset_ = false;
  bool keptDataset_ = false;  // made and committed before the import's session
  bool madeSurvey_ = false;
  std::string heldSurvey_;       // a survey with points the file did not go into
  std::string meanwhileSurvey_;  // a survey another import made meanwhile, which it went beside
  int64_t heldPoints_ = 0;
  com::ComPtr<IDataWorkspace> workspace_;
  std::optional<ImportSession> session_;
  com::ComPtr<ISurveyDataset> dataset_;
  com::ComPtr<ISurvey> survey_;
  com::ComPtr<ITrackCancel> tracker_;
  std::map<std::string, int64_t> records_;
};

int SurveyImport::Run() {
  // The registry's files are checked once for the whole import, not at each class made.
  win::RegistryOperation registryOperation;
  std::error_code error;
  if (const std::string why = win::FileToRead(options_.fieldFile).Refusal(); !why.empty())
    return Fail(kExitNoFieldFile,
                "cannot read the field file '" + options_.fieldFile + "': " + why);
  if (fs::file_size(options_.fieldFile, error) == 0 && !error)
    return Fail(kExitImportFailed,
                "the field file '" + options_.fieldFile + "' is empty: there is nothing to import");
  if (int status = ChooseConverter()) return status;
  const gdb::Engine* engine = nullptr;
  try {
    engine = &gdb::GeodatabaseOf(options_.geodatabase).engine;
  } catch (const com::ComError& e) {
    return Fail(kExitUsage, e.Description());
  }
  onServer_ = !engine->namesFile;
  // A connection text is shown as read: a piece typed into it may be a secret.
  if (onServer_ && !fs::is_regular_file(options_.geodatabase, error))
    shownGeodatabase_ = engine->key(options_.geodatabase);
  try {
    // Before anything is made: a name the server would cut is refused whole.
    surveycore::RequireSurveyDatasetName(engine->dialect(), options_.dataset);
  } catch (const com::ComError& e) {
    return Fail(kExitUsage, e.Description());
  }
  if (std::optional<std::string> reason =
          onServer_ ? std::nullopt : GeodatabaseNotWritable(options_.geodatabase))
    return Fail(kExitGeodatabaseNotWritable,
                "cannot write the geodatabase '" + options_.geodatabase + "': " + *reason);
  records_ = RecordsOf(converter_.As<IFieldBookRecords>().Get(), options_.fieldFile);
  if (int status = OpenLog()) return status;
  if (int status = OpenTarget()) {
    Undo();
    return status;
  }
  const SurveyContents before = StoredAnewInto(survey_.Get());
  const HRESULT imported = Import();
  // Ctrl-C is honoured up to the commit, the last thing a person waits for: what the summary
  // counts was counted as it was written.
  const bool cancelled = Cancelled();
  if (FAILED(imported) || cancelled) {
    const std::string state = Undo();
    if (cancelled) {
      RemoveMadeWarnings(true);
      return Fail(kExitCancelled, "the import was cancelled; " + state);
    }
    if (log_)
      for (const LoggedProblem& problem : log_->Errors())
        io_.err << "  " << WithoutFailureCode(problem.text) << "\n";
    return Fail(kExitImportFailed, "the import failed" + CodeNote(imported) + "; " + state);
  }
  const SurveyContents after = StoredAnewInto(survey_.Get());
  if (std::optional<std::string> outside = PointsOutsideAreaOfUse(survey_.Get()))
    log_->AddMessage(com::Bstr(*outside), 1);
  if (HRESULT hr = session_->Save(); FAILED(hr)) {
    // Read before the undo, which may leave a failure of its own. The geodatabase's messages
    // name no password and no statement.
    const std::string reason = com::ComError::FromErrorInfo(hr).Description();
    const std::string state = Undo();
    return Fail(kExitImportFailed, "the geodatabase refused the import" + CodeNote(hr) +
                                       (reason.empty() ? "" : ": " + reason) + "; " + state);
  }
  PrintSummary(before, after);
  return kExitImported;
}

int SurveyImport::ChooseConverter() {
  const std::vector<RegisteredConverter> known = RegisteredConverters();
  if (known.empty())
    return Fail(kExitNoConverter,
                "no field data converter is registered; register the converter servers with: "
                "regsvr <server library>");
  const std::optional<RegisteredConverter> chosen = ConverterForFile(known, options_.fieldFile);
  if (!chosen) {
    std::string registered;
    for (const RegisteredConverter& converter : known) {
      registered += (registered.empty() ? "" : ", ") + converter.extension;
      for (const std::string& other : converter.otherExtensions) registered += ", " + other;
    }
    return Fail(kExitNoConverter, "no converter is registered for the file '" + options_.fieldFile +
                                      "' (registered for: " + registered +
                                      "); register its server with: regsvr <server library>");
  }
  converterClass_ = *chosen;
  HRESULT hr = CoCreateInstance(chosen->clsid, nullptr, CLSCTX_INPROC_SERVER,
                                ISurveyDataImport::kIid, converter_.ReleaseAndGetVoidAddress());
  if (FAILED(hr) || !converter_)
    return Fail(kExitNoConverter, "the converter " + com::GuidToString(chosen->clsid) + " for " +
                                      chosen->extension + " files cannot be created" +
                                      CodeNote(hr) +
                                      "; register its server again with: regsvr "
                                      "<server library>");
  return 0;
}

int SurveyImport::OpenTarget() {
  try {
    try {
      // A server's edit sessions keep imports apart, and its schema is made when missing.
      if (!onServer_) fileHold_.emplace(options_.geodatabase);
    } catch (const std::system_error& e) {
      return Fail(kExitGeodatabaseNotWritable,
                  "cannot write the geodatabase '" + options_.geodatabase + "': " + e.what());
    }
    if (onServer_) {
      serverHold_.emplace(gdb::ReadServerConnection(gdb::GeodatabaseOf(options_.geodatabase).text));
      workspace_ = gdb::CreateWorkspace(options_.geodatabase);
    } else if (fileHold_->Made()) {
      workspace_ = gdb::CreateWorkspace(options_.geodatabase);
      fileHold_->Share();
    } else {
      workspace_ = gdb::OpenWorkspace(options_.geodatabase);
    }
    // Where the geodatabase keeps versions (a server's), a new survey dataset is no edit of a
    // version: it is made and committed before the edit session, so that imports at once share
    // it. A file takes it in the import's transaction.
    const bool versioned = static_cast<bool>(workspace_.As<IVersionedWorkspace>());
    if (versioned) {
      const std::shared_ptr<gdb::Database> db = gdb::ConnectionOf(workspace_.Get());
      int status = 0;
      gdb::InSavepoint(*db, "survey_dataset", [&] { status = OpenDataset(); });
      if (status) return status;
      keptDataset_ = madeDataset_;
    }
    session_.emplace(workspace_.Get());
    if (const HRESULT hr = session_->Start(); FAILED(hr)) {
      const std::string reason = com::ComError::FromErrorInfo(hr).Description();
      return Fail(kExitGeodatabaseNotWritable, "cannot start a transaction in '" +
                                                   shownGeodatabase_ + "'" +
                                                   (reason.empty() ? "" : ": " + reason));
    }
    if (!versioned)
      if (int status = OpenDataset()) return status;
    std::string name = options_.survey;
    int number = 2;  // of the name's next free form
    survey_ = FindSurvey(dataset_.Get(), name);
    // Without the merge flag the merge makes every point of the file anew: into a survey that
    // holds points already it would repeat them. The file goes into a survey of its own instead.
    if (survey_ && !options_.merge && (heldPoints_ = PointsHeld(survey_.Get())) > 0) {
      heldSurvey_ = name;
      name = surveycore::FreeSurveyName(dataset_.Get(), options_.survey, &number);
      survey_.Reset();
    }
    while (!survey_) {
      const HRESULT hr = dataset_->CreateSurvey(com::Bstr(name), com::Bstr(name),
                                                survey_.ReleaseAndGetAddressOf());
      if (SUCCEEDED(hr) && survey_) {
        madeSurvey_ = true;
        break;
      }
      // Made meanwhile by another import, saved or still writing: this one goes on under the
      // next free form, as into a survey that holds points.
      if (hr == gdb::kNameExists) {
        if (meanwhileSurvey_.empty()) meanwhileSurvey_ = name;
        if (name != options_.survey) ++number;
        name = surveycore::FreeSurveyName(dataset_.Get(), options_.survey, &number);
        continue;
      }
      const std::string reason = com::ComError::FromErrorInfo(hr).Description();
      return Fail(kExitImportFailed, "cannot make the survey '" + name + "'" + CodeNote(hr) +
                                         (reason.empty() ? "" : ": " + reason));
    }
  } catch (const com::ComError& e) {
    return Fail(kExitGeodatabaseNotWritable,
                "cannot open the geodatabase '" + shownGeodatabase_ + "': " + e.Description());
  }
  return 0;
}

int SurveyImport::OpenDataset() {
  try {
    dataset_ = surveycore::OpenSurveyDataset(workspace_.Get(), options_.dataset);
    return 0;
  } catch (const com::ComError& e) {
    // Made only where missing: a read the server refused names the right the login lacks.
    if (e.Number() != gdb::kObjectNotFound)
      throw com::ComError(
          e.Number(),
          "the survey dataset '" + options_.dataset + "' cannot be opened: " + e.Description(),
          e.Source());
  }
  std::string refusal;
  const com::ComPtr<ISpatialReference> reference = DatasetSystem(options_.epsg, &refusal);
  if (!reference)
    return Fail(kExitUsage, "--epsg " + std::to_string(options_.epsg) + ": " + refusal);
  for (int turn = 1;; ++turn) {
    try {
      dataset_ =
          surveycore::CreateSurveyDataset(workspace_.Get(), options_.dataset, reference.Get());
      madeDataset_ = true;
      return 0;
    } catch (const com::ComError& e) {
      // Made meanwhile by another import, which this one waited for.
      if (e.Number() == gdb::kNameExists) {
        dataset_ = surveycore::OpenSurveyDataset(workspace_.Get(), options_.dataset);
        return 0;
      }
      // Another import is still making it, longer than one wait.
      if (e.Number() == gdb::kVersionBusy && turn < kMostDatasetWaits) continue;
      return Fail(kExitImportFailed, "cannot make the survey dataset '" + options_.dataset +
                                         "': " + DatasetRefusal(e));
    }
  }
}

std::string SurveyImport::DatasetRefusal(const com::ComError& error) {
  // The dataset's tables are named after it: the engine's naming rules may be the reason.
  const std::shared_ptr<gdb::Database> db = gdb::ConnectionOf(workspace_.Get());
  const std::string refusal = gdb::LayoutOf(*db).TableNamesRefusal(*db, options_.dataset);
  return refusal.empty() ? error.Description() : refusal;
}

int SurveyImport::OpenLog() {
  if (FAILED(com::MakeObject(&log_))) return Fail(kExitImportFailed, "no memory for the log");
  if (options_.warningsFile.empty()) return 0;
  const std::string& path = options_.warningsFile;
  const int fd = win::OpenNewFile(path);
  if (fd < 0)
    return Fail(kExitGeodatabaseNotWritable,
                "cannot write the warnings file '" + path + "': " +
                    (fd == -EEXIST ? std::string("it exists already (a file or a link)")
                                   : std::string(std::strerror(-fd))));
  struct stat made {};
  FILE* file = ::fstat(fd, &made) == 0 ? ::fdopen(fd, "w") : nullptr;
  if (!file) {
    ::close(fd);
    ::unlink(path.c_str());
    return Fail(kExitGeodatabaseNotWritable, "cannot write the warnings file '" + path + "'");
  }
  madeWarnings_ = made;
  log_->WriteTo(file);
  return 0;
}

void SurveyImport::RemoveMadeWarnings(bool filledToo) {
  if (!madeWarnings_) return;
  log_->CloseFile();
  const std::string& path = options_.warningsFile;
  // Only the file made here: another may have taken its name meanwhile.
  struct stat now {};
  if (::lstat(path.c_str(), &now) == 0 && now.st_dev == madeWarnings_->st_dev &&
      now.st_ino == madeWarnings_->st_ino && (filledToo || now.st_size == 0))
    ::unlink(path.c_str());
  madeWarnings_.reset();
}

HRESULT SurveyImport::Import() {
  com::ComPtr<ISurveyDataConverter> converter = converter_.As<ISurveyDataConverter>();
  com::ComPtr<ISurveyFormat> format;
  com::ComPtr<IGeoDataset> geoDataset = survey_.As<IGeoDataset>();
  com::ComPtr<ISpatialReference> reference;
  if (!converter || !geoDataset) return E_UNEXPECTED;
  converter->SetMessageLog(log_.Get());
  log_->PlacesFrom(converter_.As<IFieldBookRecords>().Get());
  // The file's coordinates are taken to be in the survey dataset's system.
  geoDataset->SpatialReference(reference.ReleaseAndGetAddressOf());
  if (SUCCEEDED(converter->Format(format.ReleaseAndGetAddressOf())) && format) {
    if (com::ComPtr<IFormatOrigin> origin = format.As<IFormatOrigin>())
      origin->SetSpatialReference(reference.Get());
  }

  com::ComPtr<HostProgressor> progressor;
  if (FAILED(com::MakeObject(&progressor))) return E_OUTOFMEMORY;
  int64_t recordCount = 0;
  for (const auto& [type, count] : records_) recordCount += count;
  TerminalProgressView terminal(io_.err, io_.errIsTerminal, recordCount);
  progressor->AddView(&terminal);
  std::optional<ProgressWindow> window;
  com::ComPtr<HostTracker> polled;  // the tracker that polls the window
  if (io_.tracker) {
    tracker_ = com::ComPtr<ITrackCancel>(io_.tracker);
  } else {
    com::ComPtr<HostTracker> tracker;
    if (FAILED(com::MakeObject(&tracker))) return E_OUTOFMEMORY;
    if (ui::CurrentDisplay()) {
      window.emplace("Importing " + fs::path(options_.fieldFile).filename().string(),
                     tracker.Get());
      progressor->AddView(&*window);
      tracker->SetPoll([shown = &*window] { shown->PollWhenDue(); });
      polled = tracker;
      ui::SetDisplayLostHandler([this] { UndoAtDisplayLoss(); });
    }
    tracker_ = com::ComPtr<ITrackCancel>(tracker.Get());
  }
  tracker_->SetProgressor(progressor.Get());
  const HRESULT result =
      converter_->Import(com::Bstr(options_.fieldFile), survey_.Get(), tracker_.Get(),
                         options_.merge ? VARIANT_TRUE : VARIANT_FALSE);
  log_->PlacesFrom(nullptr);
  progressor->EndProgress();
  tracker_->SetProgressor(nullptr);
  // The tracker is asked again after the window has gone.
  if (polled) polled->SetPoll(nullptr);
  if (window) window->Unload();
  ui::SetDisplayLostHandler(nullptr);
  return result;
}

bool SurveyImport::Cancelled() {
  VARIANT_BOOL goOn = VARIANT_TRUE;
  return tracker_ && SUCCEEDED(tracker_->Continue(&goOn)) && goOn == VARIANT_FALSE;
}

std::string SurveyImport::Undo() {
  if (session_) session_->Discard();
  // Nothing may hold the file's connection when a file the import made goes.
  converter_.Reset();
  tracker_.Reset();
  survey_.Reset();
  dataset_.Reset();
  session_.reset();
  workspace_.Reset();
  return UndoneState();
}

std::string SurveyImport::UndoneState() {
  if (serverHold_ && serverHold_->Made()) return MadeGeodatabaseState(serverHold_->RemoveMade());
  // Made and committed before the import's session: taken away apart.
  if (keptDataset_ && serverHold_ && !serverHold_->RemoveMadeDataset(options_.dataset))
    return "the geodatabase is as it was, but for the new survey dataset '" + options_.dataset +
           "', which stays, as another import writes into the geodatabase";
  if (onServer_) return "the geodatabase is as it was";
  if (!fileHold_) return "";
  if (fileHold_->Made()) return MadeGeodatabaseState(fileHold_->RemoveMade());
  // A commit that failed part way (a full disk) leaves a journal, played back as the file is
  // next opened for writing: opening it here says whether it is whole again.
  std::error_code error;
  if (fs::file_size(options_.geodatabase + "-journal", error) > 0 && !error) {
    try {
      gdb::Database::Open(options_.geodatabase, false);
    } catch (const com::ComError& e) {
      return "the geodatabase may hold part of the import until it is next opened for writing (" +
             e.Description() + ")";
    }
  }
  return "the geodatabase is as it was";
}

void SurveyImport::UndoAtDisplayLoss() {
  // The calls under way hold the import's objects: the session is dropped in place, and the
  // process ends without them.
  if (session_) session_->Discard();
  RemoveMadeWarnings(true);
  io_.err << kProgram << ": the import was cancelled; " << UndoneState() << "\n" << std::flush;
  std::fflush(nullptr);
  std::_Exit(kExitCancelled);
}

void SurveyImport::PrintSummary(const SurveyContents& before, const SurveyContents& after) {
  std::ostream& out = io_.out;
  com::Bstr surveyName;
  survey_->Name(&surveyName);
  out << "Imported " << options_.fieldFile << " (" << converterClass_.description
      << ") into the survey '" << surveyName.str() << "' of the survey dataset '"
      << options_.dataset << "' in " << shownGeodatabase_ << ".\n";
  if (!heldSurvey_.empty())
    out << "The survey '" << heldSurvey_ << "' already holds " << heldPoints_
        << " points and was left as it is: the file went into the new survey '" << surveyName.str()
        << "', so that no point is repeated.\n";
  if (!meanwhileSurvey_.empty())
    out << "The survey '" << meanwhileSurvey_
        << "' was made meanwhile, by another import: the file went into the new survey '"
        << surveyName.str() << "'.\n";
  else if (madeSurvey_ && heldSurvey_.empty())
    out << "The survey '" << surveyName.str() << "' is new"
        << (madeDataset_ ? ", in a new survey dataset" : "") << ".\n";
  out << "Records read by type:";
  for (const auto& [type, count] : records_) out << " " << type << " " << count;
  out << "\n";
  out << "Points: " << after.points - before.points << " added";
  if (options_.merge)
    out << ", " << after.pointsMatched - before.pointsMatched
        << " matched by name to points the survey held";
  out << "\n";
  out << "Setups: " << after.setups - before.setups << " added\n";
  out << "Measurements: " << after.measurements - before.measurements << " added\n";
  const ProblemGroups& problems = log_->Problems();
  out << "Warnings: " << problems.Count() << "\n";
  // A warning met on many lines or for many points is told once: a book of many notes would
  // flood the terminal.
  bool leftOut = problems.Ungrouped() > 0;
  for (const ProblemGroup& group : problems.Groups()) {
    out << "  " << GroupText(group) << "\n";
    leftOut = leftOut || group.moreNames || group.first.text.size() > kLongestShownText ||
              group.count > std::max<int64_t>(1, static_cast<int64_t>(group.lines.size()));
  }
  if (problems.Ungrouped() > 0) out << "  " << problems.Ungrouped() << " more, of other kinds\n";
  // Where the whole list is.
  if (!options_.warningsFile.empty()) {
    if (!log_->CloseFile())
      out << "The warnings file " << options_.warningsFile << " could not be written whole.\n";
    else if (problems.Count() == 0)
      out << "No warning to write: " << options_.warningsFile << " is left empty.\n";
    else
      out << "Each warning is written, with its line, to " << options_.warningsFile << ".\n";
  } else if (leftOut) {
    out << "--warnings <file> writes each warning, with its line.\n";
  }
}

}  // namespace

int RunSurveyCommand(const std::vector<std::string>& arguments, const SurveyCommandIo& io) {
  if (arguments.empty()) {
    io.err << kUsage;
    return kExitUsage;
  }
  if (arguments[0] == "--help" || arguments[0] == "-h" || arguments[0] == "help") {
    io.out << kUsage;
    return kExitImported;
  }
  if (arguments[0] == "sample") {
    if (arguments.size() != 2) {
      io.err << kProgram << ": sample takes a folder\n";
      return kExitUsage;
    }
    std::vector<std::string> written;
    try {
      written = WriteSampleBooks(arguments[1]);
    } catch (const SampleRefused& e) {
      io.err << kProgram << ": " << e.what() << "\n";
      return kExitImportFailed;
    }
    io.out << "written:";
    for (const std::string& path : written) io.out << " " << path;
    io.out << "\n";
    return kExitImported;
  }
  if (arguments[0] != "import") {
    io.err << kProgram << ": unknown command " << arguments[0] << "\n" << kUsage;
    return kExitUsage;
  }
  std::optional<ImportOptions> options = ReadImportOptions(arguments, io.err);
  if (!options) return kExitUsage;
  return SurveyImport(std::move(*options), io).Run();
}

}  // namespace hosts
