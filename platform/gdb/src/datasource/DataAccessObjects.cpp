// DataAccessObjects: DAO's DBEngine, the Connection and the Data Links dialog.
#include "gdb/DataAccessObjects.h"

#include <map>
#include <memory>

#include "com/ComError.h"
#include "com/FailureInjection.h"
#include "com/Object.h"
#include "com/OutParam.h"
#include "database/ErrorSources.h"
#include "datasource/ConnectionText.h"
#include "gdb/DataSource.h"
#include "ui/CommonDialog.h"
#include "win/Text.h"

namespace gdb {

namespace {

constexpr const char* kAdoSource = "ADODB.Connection";

// The shared pointer to the data source is held beside the path, so releasing the last reference
// to this object gives up its share of the source.
class DaoDatabase : public com::ComObject<IDaoDatabase> {
 public:
  DaoDatabase(std::string path, std::shared_ptr<DataSource> data)
      : path_(std::move(path)), data_(std::move(data)) {}
  HRESULT Name(com::Bstr* name) override {
    return com::ComCall([&] {
      com::RequireOut(name);
      *name = com::Bstr(path_);
    });
  }

 private:
  std::string path_;
  // Open while the database object lives.
  std::shared_ptr<DataSource> data_;
};

class AdoProperty : public com::ComObject<IAdoProperty> {
 public:
  explicit AdoProperty(com::Variant value) : value_(std::move(value)) {}
  HRESULT Value(com::Variant* value) override {
    return com::ComCall([&] {
      com::RequireOut(value);
      *value = value_;
    });
  }
  HRESULT SetValue(const com::Variant& value) override {
    value_ = value;
    return S_OK;
  }

 private:
  com::Variant value_;
};

// A set store_ is what makes the connection open. text_ holds the text last set or last opened,
// whichever came later.
class AdoConnection : public com::ComObject<IAdoConnection> {
 public:
  // Puts in the one property the collection holds, the prompt setting, starting at
  // kAdoPromptNever. A failure to make it is returned as the result of construction.
  HRESULT FinalConstruct() override {
    return com::MakeObject(&properties_[kAdoPromptProperty], com::Variant(kAdoPromptNever));
  }
  HRESULT ConnectionString(com::Bstr* text) override {
    return com::ComCall([&] {
      com::RequireOut(text);
      *text = com::Bstr(text_);
    });
  }
  HRESULT SetConnectionString(const com::Bstr& text) override {
    text_ = text.str();
    return S_OK;
  }
  HRESULT Open(const com::Bstr& text, const com::Bstr&, const com::Bstr&, int32_t) override {
    return com::ComCall([&] {
      // An empty argument falls back on the text given earlier through SetConnectionString.
      std::string opened = text.IsEmpty() ? text_ : text.str();
      // A "File Name" entry, in any letter case, replaces the whole text with the link file's
      // lines, and other entries beside it are dropped. A file holding "[oledb]" and then
      // "Provider=X;Data Source=Y" opens as "Provider=X;Data Source=Y".
      const std::string link = ValueOfKey(opened, "File Name");
      if (!link.empty()) opened = LinkFileText(link);
      try {
        store_ = DataSource::Open(DataSourceKind::DataLink, opened);
      } catch (const com::ComError& failure) {
        // A failed open also lets go of a store opened before, so State then gives 0. The number
        // and message are kept, and only the source changes to the one ADO callers expect.
        store_.reset();
        throw com::ComError(failure.Number(), failure.what(), kAdoSource);
      }
      // Reached only after a successful open, so a failed one leaves the earlier text.
      // ConnectionString now gives the link file's content, not the "File Name" entry.
      text_ = opened;
      com::ThrowIfInjected("IAdoConnection.Open");
    });
  }
  HRESULT State(int32_t* state) override {
    return com::ComCall([&] {
      com::RequireOut(state);
      *state = store_ ? 1 : 0;
    });
  }
  HRESULT Property(const com::Bstr& name, IAdoProperty** property) override {
    return com::ComCall([&] {
      com::RequireOut(property);
      *property = nullptr;
      // The map orders its keys by letter case, so the names are compared one by one to match in
      // any case. The caller gets its own reference to the stored property itself, and a SetValue
      // on it changes what this connection holds.
      for (const auto& [key, item] : properties_)
        if (win::EqualsNoCase(key, name.str())) {
          *property = com::ComPtr<IAdoProperty>(item).Detach();
          return;
        }
      throw com::ComError(E_INVALIDARG,
                          "Item cannot be found in the collection corresponding to the requested "
                          "name or ordinal.",
                          kAdoSource);
    });
  }

 private:
  std::string text_;
  std::map<std::string, com::ComPtr<AdoProperty>> properties_;
  std::shared_ptr<DataSource> store_;
};

class DataLinks : public com::ComObject<IDataSourceLocator> {
 public:
  HRESULT SetHWnd(int64_t window) override {
    window_ = window;
    return S_OK;
  }
  // Works on any object that offers IAdoConnection, reading its text and writing the edited one
  // back; it doesn't open the connection.
  HRESULT PromptEdit(IUnknown** connection, VARIANT_BOOL* accepted) override {
    return com::ComCall([&] {
      com::RequireOut(accepted);
      *accepted = VARIANT_FALSE;
      // In and out: the connection is edited in place.
      if (!connection || !*connection) throw com::ComError(E_POINTER, "No connection to edit.");
      com::ComPtr<IAdoConnection> ado;
      com::ThrowIfFailed(com::QueryTo(*connection, &ado));
      com::Bstr text;
      com::ThrowIfFailed(ado->ConnectionString(&text));
      ui::EditorAnswer answer = ui::RunOutsideEditor(kDataLinksEditor, text.str(),
                                                     static_cast<ui::WindowHandle>(window_));
      // Cancelling is no error: the text stays as it was and accepted stays VARIANT_FALSE.
      if (!answer.accepted) return;
      // Stored before accepted turns true, so a failure here is never reported as an accepted
      // edit.
      com::ThrowIfFailed(ado->SetConnectionString(com::Bstr(answer.value)));
      *accepted = VARIANT_TRUE;
    });
  }

 private:
  int64_t window_ = 0;
};

}  // namespace

// The source is opened first, so a path that can't be opened throws before any database object is
// made.
com::ComPtr<IDaoDatabase> DaoEngine::OpenDatabase(const std::string& path) const {
  auto data = DataSource::Open(DataSourceKind::AccessFile, path);
  com::ComPtr<DaoDatabase> database;
  com::ThrowIfFailed(com::MakeObject(&database, path, std::move(data)));
  return database;
}

com::ComPtr<IAdoConnection> NewAdoConnection() {
  com::ComPtr<AdoConnection> connection;
  com::ThrowIfFailed(com::MakeObject(&connection));
  return connection;
}

com::ComPtr<IDataSourceLocator> NewDataLinks() {
  com::ComPtr<DataLinks> links;
  com::ThrowIfFailed(com::MakeObject(&links));
  return links;
}

}  // namespace gdb
