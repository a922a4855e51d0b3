/*
 * Lets the user tie an element type to an object class of a data source. Loading lists the data
 * sources, the chosen source's workspace supplies the classes with their ids as item data, and OK
 * writes the id and the source as two named values on the element type, or removes both when the
 * choice is incomplete. The element class, element type and current class name must be set before
 * loading, because Form_Load reads them. The filling steps run through SkippingFailure, so a
 * source that cannot be read leaves a gap in a list instead of stopping the dialog.
 */
#include "dialogs/frmAssociatedObjectClassName.h"

#include <algorithm>
#include <functional>
#include <set>
#include <utility>
#include <vector>

#include "com/ClassRegistry.h"
#include "com/ComError.h"
#include "com/ErrorInfo.h"
#include "com/Variant.h"
#include "com/VbError.h"
#include "foundation/FailureBox.h"
#include "foundation/Start.h"
#include "foundation/StringService.h"
#include "gdb/DatasetInterfaces.h"
#include "gdb/WorkspaceInterfaces.h"
#include "grid/PlexisUtil.h"
#include "schematic/Classes.h"
#include "schematic/UserDataKey.h"
#include "win/Text.h"

namespace designer {

namespace {

constexpr LONG kUnableToUpdateTitle = 15001;
constexpr const char* kCurrentDataSourceName = "CURRENTDS";

// Runs one step of a filling or of OK; a failure leaves the next step to run.
void SkippingFailure(const std::function<void()>& step) {
  try {
    step();
  } catch (const std::exception&) {
  }
  // Clears the thread's COM error object, also after a step that worked, so that a later failure
  // is not described with the text of a skipped one.
  SetErrorInfo(0, nullptr);
}

// Null for a null object or one without the interface; nothing is thrown, so callers must test the
// result.
template <class I>
com::ComPtr<I> ViewedAs(IUnknown* object) {
  com::ComPtr<I> viewed;
  if (object) object->QueryInterface(I::kIid, viewed.ReleaseAndGetVoidAddress());
  return viewed;
}

// Creates a data source of the class just to ask for its kind name, which FillDataSources then
// compares with the kinds of the project's sources.
std::string KindNameOfClass(const CLSID& clsid) {
  com::ComPtr<IVxDataSource> made;
  com::ThrowIfFailed(com::CreateObject(clsid, &made));
  com::Bstr kind;
  com::ThrowIfFailed(made->KindName(&kind));
  return kind.str();
}

std::string KindOf(IVxDataSource& dataSource) {
  com::Bstr kind;
  com::ThrowIfFailed(dataSource.KindName(&kind));
  return kind.str();
}

std::string DataSourceNameOf(IVxDataSource& dataSource) {
  com::Bstr name;
  com::ThrowIfFailed(dataSource.Name(&name));
  return name.str();
}

std::vector<com::ComPtr<IVxDataSource>> DataSourcesOf(IVxProject& project) {
  com::ComPtr<IVxDataSourceList> list;
  com::ThrowIfFailed(project.DataSources(list.ReleaseAndGetAddressOf()));
  std::vector<com::ComPtr<IVxDataSource>> sources;
  LONG count = 0;
  com::ThrowIfFailed(list->Count(&count));
  for (LONG i = 1; i <= count; ++i) {
    com::ComPtr<IVxDataSource> source;
    com::ThrowIfFailed(list->Item(i, source.ReleaseAndGetAddressOf()));
    // Null items are dropped, so callers can dereference what they get.
    if (source) sources.push_back(source);
  }
  return sources;
}

// A connection that cannot be read throws, while one that is missing or is no workspace gives
// null.
com::ComPtr<IDataWorkspace> WorkspaceOf(IVxDataSource& dataSource) {
  com::ComPtr<IUnknown> connection;
  com::ThrowIfFailed(dataSource.Connection(connection.ReleaseAndGetAddressOf()));
  return ViewedAs<IDataWorkspace>(connection.Get());
}

// "<SERVER>#<DATABASE>" of a Halden connection, both in upper case.
std::string HaldenConnectionKey(IVxDataSource& dataSource) {
  // Upper case makes different spellings of one connection equal: server "alpha" with database
  // "Net" gives "ALPHA#NET", and so does "Alpha" with "NET".
  auto workspace = WorkspaceOf(dataSource);
  if (!workspace) throw com::VbError(com::kVbObjectNotSet);
  com::ComPtr<IPropertySet> properties;
  com::ThrowIfFailed(workspace->ConnectionProperties(properties.ReleaseAndGetAddressOf()));
  auto upper = [&](const char* name) {
    return win::ToUpper(com::ToText(PlexisUtil::GetPropertySetValue(properties.Get(), name)));
  };
  return upper("SERVER") + "#" + upper("DATABASE");
}

// Calls `each` with every name of the enumeration.
void ForEachDatasetName(IEnumDatasetNames& names,
                        const std::function<void(IDatasetNameInfo&)>& each) {
  // The enumeration may have been read before, so it is put back to its start. The loop ends at
  // the first answer other than S_OK or at a null name, without throwing.
  com::ThrowIfFailed(names.Reset());
  com::ComPtr<IDatasetNameInfo> name;
  while (names.Next(name.ReleaseAndGetAddressOf()) == S_OK && name) each(*name.Get());
}

// A missing enumeration is an error, which lets the callers dereference the result directly.
com::ComPtr<IEnumDatasetNames> NamesOfType(IDataWorkspace& workspace, int32_t type) {
  com::ComPtr<IEnumDatasetNames> names;
  com::ThrowIfFailed(workspace.DatasetNames(type, names.ReleaseAndGetAddressOf()));
  if (!names) throw com::VbError(com::kVbObjectNotSet);
  return names;
}

// A name without an object class identity throws; in FillObjectClasses that leaves out just this
// one name.
int32_t ObjectClassIdOf(IDatasetNameInfo& name) {
  auto identity = ViewedAs<IObjectClassIdentity>(&name);
  if (!identity) throw com::VbError(com::kVbObjectNotSet);
  int32_t id = 0;
  com::ThrowIfFailed(identity->ObjectClassID(&id));
  return id;
}

com::Variant ReadNamedValue(IVxUserDataValues& values, const char* name) {
  com::Variant value;
  com::ThrowIfFailed(values.GetValue(schematic::UserDataKey(name).Get(), &value));
  return value;
}

// Puts a named value back as it was: an empty one is removed.
void PutBack(IVxUserDataValues& values, const char* name, const com::Variant& before) {
  // The results of the calls are ignored: this runs while another failure is being handled, and
  // that failure is the one shown to the user.
  const auto key = schematic::UserDataKey(name);
  if (before.vt == VT_EMPTY)
    values.RemoveValue(key.Get());
  else
    values.SetValue(key.Get(), before);
}

}  // namespace

frmAssociatedObjectClassName::frmAssociatedObjectClassName(Start::ProgramState& program)
    : ui::Form("frmAssociatedObjectClassName"), program_(program) {
  SetBorderStyle(ui::vbFixedDialog);
  SetMinButton(false);
  SetMaxButton(false);
  SetShowInTaskbar(false);
  SetCaption("15104");
  // Room for the buttons under the caption and borders.
  Move(0, 0, 6255, 2550);
  Font().name = "Arial";
  Font().size = 8.25;
  m_labelObjectClassName.Move(120, 360, 2175, 255);
  m_comboDatasourceName.Move(2400, 360, 3615, 315);
  m_labelDatasourceName.Move(120, 960, 2175, 255);
  m_comboObjectClassName.Move(2400, 960, 3615, 315);
  m_comboObjectClassName.SetSorted(true);
  m_btnOK.SetCaption("11599");
  m_btnOK.Move(3840, 1560, 855, 375);
  m_btnCancel.SetCaption("11600");
  m_btnCancel.Move(4800, 1560, 855, 375);
  // The form's font must be complete before this loop hands it to the controls.
  for (ui::Control* control : Controls()) control->SetFont(Font());

  OnLoad = [this] { Form_Load(); };
  OnUnload = [this](int16_t&) { Form_Unload(); };
  m_comboDatasourceName.OnLostFocus = [this] { m_comboDatasourceName_LostFocus(); };
  m_btnOK.OnClick = [this] { m_btnOK_Click(); };
  m_btnCancel.OnClick = [this] { Unload(); };
}

void frmAssociatedObjectClassName::SetElementClass(com::ComPtr<IVxElementClass> elementClass) {
  elementClass_ = std::move(elementClass);
}

void frmAssociatedObjectClassName::SetElementType(com::ComPtr<IVxElementType> elementType) {
  elementType_ = std::move(elementType);
}

void frmAssociatedObjectClassName::SetAssociateObjectClassIDName(const std::string& name) {
  associateObjectClassIDName_ = name;
}

// Gives the data source stored on the element type, or null when the type is null, has no user
// data values or cannot be read. Form_Load uses the answer only to decide whether there is a
// source to select.
com::ComPtr<IVxDataSource> frmAssociatedObjectClassName::GetDataSourceWithNothing(
    IVxElementType* elementType) {
  com::ComPtr<IVxDataSource> stored;
  SkippingFailure([&] {
    auto values = ViewedAs<IVxUserDataValues>(elementType);
    if (!values) return;
    stored = ViewedAs<IVxDataSource>(
        ReadNamedValue(*values.Get(), PlexisUtil::kObjectClassDS).punkVal.Get());
  });
  return stored;
}

void frmAssociatedObjectClassName::Form_Load() {
  // Fonts and texts are a step of their own, so that the lists are filled even if the string
  // service fails.
  SkippingFailure([&] {
    const com::ComPtr<IStringService> strings = StringService();
    com::ThrowIfFailed(strings->SetProperFonts(this, VARIANT_FALSE, VARIANT_FALSE));
    com::ThrowIfFailed(strings->LoadResStrings(this, VARIANT_FALSE));
  });
  FillDataSources();
  const auto stored = GetDataSourceWithNothing(elementType_.Get());
  com::ComPtr<IVxDataSource> shown;
  // With neither a class name nor a stored source there is nothing to show again, and no source is
  // selected. Otherwise the source to select comes from GetObjectClassDS, not from the stored
  // value just read.
  if (!associateObjectClassIDName_.empty() || stored) {
    SkippingFailure([&] {
      shown = PlexisUtil::GetObjectClassDS(elementType_.Get());
      if (!shown) return;
      const std::string name = DataSourceNameOf(*shown.Get());
      // The search runs from the end, so the last of several equal names is selected. Without a
      // match the selection stays as it was.
      for (int32_t i = m_comboDatasourceName.ListCount() - 1; i >= 0; --i) {
        if (m_comboDatasourceName.List(i) == name) {
          m_comboDatasourceName.SetListIndex(i);
          break;
        }
      }
    });
  }
  // Must follow the selection above, because the classes are read for the source whose name the
  // combo box shows.
  FillObjectClasses();
  // The current class is looked up only if a data source was found for it, since the same class
  // name can exist in several sources.
  if (!shown || associateObjectClassIDName_.empty()) return;
  for (int32_t i = m_comboObjectClassName.ListCount() - 1; i >= 0; --i) {
    if (m_comboObjectClassName.List(i) == associateObjectClassIDName_) {
      m_comboObjectClassName.SetListIndex(i);
      break;
    }
  }
}

// Lists the sources in two passes: first the Halden ones stored with the dataset, then the
// project's own of the three other kinds. A kind whose class cannot be created keeps an empty name
// and the filling goes on.
void frmAssociatedObjectClassName::FillDataSources() {
  m_comboDatasourceName.Clear();
  std::string kind5, kind6, halden, kind8;
  SkippingFailure([&] { kind5 = KindNameOfClass(schematic::kClsidVxDataSourceKind5); });
  SkippingFailure([&] { kind6 = KindNameOfClass(schematic::kClsidVxDataSourceKind6); });
  SkippingFailure([&] { halden = KindNameOfClass(schematic::kClsidVxDataSourceKind7); });
  SkippingFailure([&] { kind8 = KindNameOfClass(schematic::kClsidVxDataSourceKind8); });
  IVxProject* project = program_.g_oProject.Get();
  if (project) {
    AddStoredDataSources(*project, halden);
    std::vector<com::ComPtr<IVxDataSource>> sources;
    SkippingFailure([&] { sources = DataSourcesOf(*project); });
    for (const auto& source : sources) {
      SkippingFailure([&] {
        const std::string kind = KindOf(*source.Get());
        const std::string name = DataSourceNameOf(*source.Get());
        // The test for an empty kind matters: a kind that could not be read above is empty too,
        // and a source without a kind name would match it.
        if (!kind.empty() && (kind == kind5 || kind == kind6 || kind == kind8)) {
          m_comboDatasourceName.AddItem(name);
        } else if (!kind.empty() && kind == halden && name == kCurrentDataSourceName) {
          // The stored sources were added first and may already include this name, so it is added
          // only if absent. A Halden source with another name can come only from
          // AddStoredDataSources.
          bool listed = false;
          for (int32_t i = 0; i < m_comboDatasourceName.ListCount(); ++i)
            listed = listed || m_comboDatasourceName.List(i) == kCurrentDataSourceName;
          if (!listed) m_comboDatasourceName.AddItem(kCurrentDataSourceName);
        }
      });
    }
  }
  // Added outside the project test, so the list has an item even when no project is open.
  m_comboDatasourceName.AddItem("");
}

// Takes the data sources stored in the element class's dataset and lists those the project also
// has under the same name and of the Halden kind, once for each connection. Without an element
// class or a readable dataset it adds nothing.
void frmAssociatedObjectClassName::AddStoredDataSources(IVxProject& project,
                                                        const std::string& haldenKind) {
  com::ComPtr<IVxEnumStoredItems> stored;
  SkippingFailure([&] {
    if (!elementClass_) return;
    com::ComPtr<IUnknown> dataset;
    com::ThrowIfFailed(elementClass_->Dataset(dataset.ReleaseAndGetAddressOf()));
    auto content = ViewedAs<IVxDatasetContent>(dataset.Get());
    if (content) com::ThrowIfFailed(content->StoredDataSources(stored.ReleaseAndGetAddressOf()));
  });
  if (!stored) return;
  LONG count = 0;
  // If this fails before the count is read, the count stays 0 and the loop below does not run.
  SkippingFailure([&] {
    com::ThrowIfFailed(stored->Reset());
    com::ThrowIfFailed(stored->Count(&count));
  });
  std::set<std::string> connections;
  for (LONG i = 0; i < count; ++i) {
    // Each entry is a step of its own, so one that cannot be read does not hide the entries after
    // it.
    SkippingFailure([&] {
      com::ComPtr<IUnknown> item;
      com::ThrowIfFailed(stored->Next(item.ReleaseAndGetAddressOf()));
      auto entry = ViewedAs<IVxStoredDataSource>(item.Get());
      if (!entry) return;
      com::Bstr entryName;
      com::ThrowIfFailed(entry->Name(&entryName));
      for (const auto& source : DataSourcesOf(project)) {
        const std::string name = DataSourceNameOf(*source.Get());
        if (name != entryName.str()) continue;
        // Only the first data source of that name counts.
        if (haldenKind.empty() || KindOf(*source.Get()) != haldenKind) return;
        // The insertion succeeds only for a new key. If sources A and B both lead to "ALPHA#NET",
        // A is listed and B is not.
        if (connections.insert(HaldenConnectionKey(*source.Get())).second)
          m_comboDatasourceName.AddItem(name);
        return;
      }
    });
  }
}

// Looks the source up in the project by the text shown. No open project or a failed lookup gives
// null, which the callers treat as no choice.
com::ComPtr<IVxDataSource> frmAssociatedObjectClassName::ChosenDataSource() const {
  com::ComPtr<IVxDataSource> source;
  SkippingFailure([&] {
    if (!program_.g_oProject) return;
    com::ThrowIfFailed(program_.g_oProject->GetDataSource(m_comboDatasourceName.Text(),
                                                          source.ReleaseAndGetAddressOf()));
  });
  return source;
}

void frmAssociatedObjectClassName::FillObjectClasses() {
  m_comboObjectClassName.Clear();
  // Noted before any early return, so that a source that yields no classes is not read again each
  // time the focus leaves the combo box.
  listedSource_ = m_comboDatasourceName.Text();
  const auto source = ChosenDataSource();
  if (!source) return;
  com::ComPtr<IDataWorkspace> workspace;
  SkippingFailure([&] { workspace = WorkspaceOf(*source.Get()); });
  if (!workspace) return;
  auto add = [&](IDatasetNameInfo& name, bool registeredOnly) {
    SkippingFailure([&] {
      const int32_t id = ObjectClassIdOf(name);
      // An id of -1 keeps a table out of the list; feature classes are added whatever their id.
      if (registeredOnly && id == -1) return;
      com::Bstr text;
      com::ThrowIfFailed(name.Name(&text));
      m_comboObjectClassName.AddItem(text.str());
      // The list is sorted, so a new item need not be the last one. NewIndex tells where it went,
      // and must be read before the next item is added.
      m_comboObjectClassName.SetItemData(m_comboObjectClassName.NewIndex(), id);
    });
  };
  // Tables, feature classes and the classes inside feature datasets are read in three separate
  // steps, so a workspace that fails on one type still shows the others.
  SkippingFailure([&] {
    ForEachDatasetName(*NamesOfType(*workspace.Get(), gdb::kDatasetTable),
                       [&](IDatasetNameInfo& name) { add(name, true); });
  });
  SkippingFailure([&] {
    ForEachDatasetName(*NamesOfType(*workspace.Get(), gdb::kDatasetFeatureClass),
                       [&](IDatasetNameInfo& name) { add(name, false); });
  });
  SkippingFailure([&] {
    ForEachDatasetName(
        *NamesOfType(*workspace.Get(), gdb::kDatasetFeatureDataset),
        [&](IDatasetNameInfo& dataset) {
          // A step inside the step: without it, one dataset that cannot give its classes would end
          // the loop over the remaining datasets.
          SkippingFailure([&] {
            auto members = ViewedAs<IDatasetNameObject>(&dataset);
            if (!members) return;
            com::ComPtr<IEnumDatasetNames> classes;
            com::ThrowIfFailed(members->FeatureClassNames(classes.ReleaseAndGetAddressOf()));
            if (classes)
              ForEachDatasetName(*classes.Get(), [&](IDatasetNameInfo& name) { add(name, false); });
          });
        });
  });
}

void frmAssociatedObjectClassName::m_comboDatasourceName_LostFocus() {
  // Only another source refills: the focus passing through must not drop the choice.
  if (m_comboDatasourceName.Text() != listedSource_) FillObjectClasses();
}

void frmAssociatedObjectClassName::m_btnOK_Click() {
  const auto source = ChosenDataSource();
  const int32_t chosen = m_comboObjectClassName.ListIndex();
  // Stays 0 when no class is selected, and 0 counts as no choice below.
  int32_t id = 0;
  if (chosen >= 0) id = m_comboObjectClassName.ItemData(chosen);
  auto values = ViewedAs<IVxUserDataValues>(elementType_.Get());
  if (values) {
    // Both named values change, or neither: an id without its data source would be read with
    // the element type's own data source.
    com::Variant idBefore, sourceBefore;
    try {
      // Both old values are read before the first write, because the catch block needs them to
      // undo a half-made change.
      idBefore = ReadNamedValue(*values.Get(), PlexisUtil::kObjectClassID);
      sourceBefore = ReadNamedValue(*values.Get(), PlexisUtil::kObjectClassDS);
      const auto idKey = schematic::UserDataKey(PlexisUtil::kObjectClassID);
      const auto sourceKey = schematic::UserDataKey(PlexisUtil::kObjectClassDS);
      // A source, a selected class and a nonzero id are all needed. Class id 45 with a source
      // stores 45 and that source; class id 45 without a source goes to the other branch, which
      // clears both values.
      if (source && chosen >= 0 && id != 0) {
        com::ThrowIfFailed(values->SetValue(idKey.Get(), com::Variant(id)));
        com::ThrowIfFailed(values->SetValue(sourceKey.Get(), com::Variant(source)));
      } else {
        // Each value is first overwritten, with a null object or a 16-bit 0, and then removed, the
        // source before the id.
        com::ThrowIfFailed(
            values->SetValue(sourceKey.Get(), com::Variant(static_cast<IUnknown*>(nullptr))));
        com::ThrowIfFailed(values->RemoveValue(sourceKey.Get()));
        com::ThrowIfFailed(values->SetValue(idKey.Get(), com::Variant(int16_t{0})));
        com::ThrowIfFailed(values->RemoveValue(idKey.Get()));
      }
    } catch (const std::exception& failure) {
      // The old values go back before the message appears, so the element type is already restored
      // while the user reads it.
      PutBack(*values.Get(), PlexisUtil::kObjectClassID, idBefore);
      PutBack(*values.Get(), PlexisUtil::kObjectClassDS, sourceBefore);
      SetErrorInfo(0, nullptr);
      ShowFailureBox(failure, GetResString(kUnableToUpdateTitle));
    }
  }
  // The dialog closes after a failure too; the user has to open it again to retry.
  Unload();
}

// The form object can outlive its window, so the model objects are released here and not left to
// the destructor.
void frmAssociatedObjectClassName::Form_Unload() {
  elementClass_ = nullptr;
  elementType_ = nullptr;
}

}  // namespace designer
