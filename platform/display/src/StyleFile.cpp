/*
 * Stores gallery items in SQLite files and makes their objects again from what was saved. An
 * object goes in as its class id in text and the bytes of its own persist stream, and comes out by
 * creating that class and loading the bytes. Each call opens the file for itself, so no connection
 * is kept between calls. Creating, inserting and updating open it without following links, while
 * reading does follow them. Database errors surface as exceptions, which Guarded turns into result
 * codes.
 */
#include "StyleFile.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "com/ClassRegistry.h"
#include "com/ComError.h"
#include "com/MemoryStream.h"
#include "com/Persist.h"
#include "gdb/Database.h"
#include "win/NewFile.h"

namespace display {
namespace {

// IF NOT EXISTS lets the statement run ahead of each insert. Id is SQLite's own row number, which
// is what LastInsertRowId gives back.
constexpr const char* kStyleItemsSchema =
    "CREATE TABLE IF NOT EXISTS StyleItems (Id INTEGER PRIMARY KEY, Class TEXT NOT NULL, "
    "Name TEXT NOT NULL, Category TEXT NOT NULL, ObjectClass TEXT NOT NULL, State BLOB)";

HRESULT SaveState(IUnknown* object, std::string* clsidText, std::vector<uint8_t>* state) {
  com::ComPtr<IPersistStream> persist;
  if (!object ||
      FAILED(object->QueryInterface(IPersistStream::kIid, persist.ReleaseAndGetVoidAddress())))
    return E_INVALIDARG;  // only objects that save themselves go into a style
  CLSID clsid;
  if (HRESULT hr = persist->GetClassID(&clsid); FAILED(hr)) return hr;
  com::ComPtr<com::MemoryStream> stream;
  if (HRESULT hr = com::MakeObject(&stream); FAILED(hr)) return hr;
  // False leaves the object's changed mark as it was: storing a copy in a style does not count as
  // saving the object where it belongs.
  if (HRESULT hr = persist->Save(stream.Get(), false); FAILED(hr)) return hr;
  *clsidText = com::GuidToString(clsid);
  *state = stream->Bytes();
  return S_OK;
}

// The object is handed out after its load has succeeded, so a half-loaded one does not reach the
// caller.
HRESULT LoadState(const std::string& clsidText, std::vector<uint8_t> state,
                  com::ComPtr<IUnknown>* object) {
  const std::optional<GUID> clsid = com::ParseGuid(clsidText);
  if (!clsid) return E_INVALIDARG;
  com::ComPtr<IPersistStream> persist;
  if (HRESULT hr = com::CreateObject(*clsid, &persist); FAILED(hr)) return hr;
  com::ComPtr<com::MemoryStream> stream;
  if (HRESULT hr = com::MakeObject(&stream, std::move(state)); FAILED(hr)) return hr;
  if (HRESULT hr = persist->Load(stream.Get()); FAILED(hr)) return hr;
  *object = persist;
  return S_OK;
}

// Runs `work`; a failure is also the thread's error information, which names the file and why.
template <class Work>
HRESULT Guarded(Work work) {
  // Success codes from the work pass through unchanged. The work must throw or return its failure,
  // since nothing else is looked at.
  try {
    return work();
  } catch (const com::ComError& error) {
    return error.Report();
  } catch (const std::bad_alloc&) {
    return E_OUTOFMEMORY;
  }
}

}  // namespace

HRESULT CreateStyleFile(const std::string& path) {
  // Made new, never through a link: a name planted as a link would make its target, wherever
  // it leads.
  if (const int error = win::MakeNewFile(path); error != 0)
    return com::ComError(
               error == EEXIST ? E_ACCESSDENIED : E_FAIL,
               "Cannot make the style file '" + path + "': " +
                   (error == EEXIST ? "the name is taken, by a link or a file made meanwhile"
                                    : std::strerror(error)))
        .Report();
  // Reached once the new file exists, so the removal below cannot hit a file that was there before
  // the call.
  const HRESULT made = Guarded([&] {
    gdb::Database::OpenNoFollow(path)->Execute(kStyleItemsSchema);
    return S_OK;
  });
  if (FAILED(made)) ::unlink(path.c_str());  // the empty file this call made
  return made;
}

HRESULT ReadStyleItems(const std::string& path, const std::string& className,
                       const std::string& category, std::vector<StoredStyleItem>* items) {
  struct stat info;
  // A missing file gets a code of its own, before the database is opened, so callers can tell it
  // from one that is there but cannot be read. Unlike the test in StyleFileWritable, stat follows
  // a link to its target.
  if (stat(path.c_str(), &info) != 0) return kStyleFileNotFound;
  return Guarded([&] {
    auto database = gdb::Database::Open(path, false);
    if (!database->TableExists("StyleItems")) return S_OK;  // a file with no items yet
    // Numbered parameters let each value be bound once and used twice. An empty class with the
    // category "Roads" makes the first condition true for every row and leaves the second to
    // choose.
    gdb::Statement rows = database->Prepare(
        "SELECT Id, Class, Name, Category, ObjectClass, State FROM StyleItems "
        "WHERE (?1 = '' OR Class = ?1) AND (?2 = '' OR Category = ?2) ORDER BY Id");
    rows.Bind(1, com::Variant(className)).Bind(2, com::Variant(category));
    // Items are added to what the vector already holds, and those read before a failure stay in
    // it, so callers pass an empty one and drop it on error.
    while (rows.Step()) {
      StoredStyleItem item;
      item.id = rows.Int64(0);
      item.className = rows.Text(1);
      item.name = rows.Text(2);
      item.category = rows.Text(3);
      if (SUCCEEDED(LoadState(rows.Text(4), rows.Blob(5), &item.object)))
        items->push_back(std::move(item));
    }
    return S_OK;
  });
}

HRESULT InsertStyleItem(const std::string& path, StoredStyleItem* item) {
  std::string clsid;
  std::vector<uint8_t> state;
  // The object is saved to memory before the file is opened, so one that cannot save itself leaves
  // the file untouched.
  if (HRESULT hr = SaveState(item->object.Get(), &clsid, &state); FAILED(hr)) return hr;
  return Guarded([&] {
    // Written only under its own name: a link renamed into a shared folder's style file would
    // lead the write into another file.
    auto database = gdb::Database::OpenNoFollow(path);
    // A file without the table reads as empty, so the first insert has to be able to make it.
    database->Execute(kStyleItemsSchema);
    database
        ->Prepare(
            "INSERT INTO StyleItems (Class, Name, Category, ObjectClass, State) "
            "VALUES (?, ?, ?, ?, ?)")
        .Bind(1, com::Variant(item->className))
        .Bind(2, com::Variant(item->name))
        .Bind(3, com::Variant(item->category))
        .Bind(4, com::Variant(clsid))
        .BindBlob(5, state)
        .Run();
    // Asked on the connection that did the insert, because SQLite keeps this number per
    // connection.
    item->id = database->LastInsertRowId();
    return S_OK;
  });
}

HRESULT UpdateStyleItem(const std::string& path, const StoredStyleItem& item) {
  std::string clsid;
  std::vector<uint8_t> state;
  // As for an insert, the object is saved before the file is opened. Its class id is written along
  // with its state, since LoadState needs the two to match.
  if (HRESULT hr = SaveState(item.object.Get(), &clsid, &state); FAILED(hr)) return hr;
  return Guarded([&] {
    gdb::Database::OpenNoFollow(path)
        ->Prepare(
            "UPDATE StyleItems SET Name = ?, Category = ?, ObjectClass = ?, State = ? "
            "WHERE Id = ?")
        .Bind(1, com::Variant(item.name))
        .Bind(2, com::Variant(item.category))
        .Bind(3, com::Variant(clsid))
        .BindBlob(4, state)
        .Bind(5, com::Variant::Int64(item.id))
        .Run();
    return S_OK;
  });
}

// The permission bits are tested besides access because root passes access regardless: a file of
// mode 0444 is refused for root too. With lstat a link is seen as itself and fails the regular
// file test, as a folder does.
bool StyleFileWritable(const std::string& path) {
  struct stat info;
  return lstat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) &&
         (info.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) != 0 && access(path.c_str(), W_OK) == 0;
}

}  // namespace display
