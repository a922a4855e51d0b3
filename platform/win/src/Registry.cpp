// Registry: the Windows registry functions over RegistryState.
#include "win/Registry.h"

#include <algorithm>
#include <cstring>

#include "RegistryState.h"

namespace win {
namespace {

using detail::RegistryNode;
using detail::RegistryState;

// A key named by a handle, with the lock of the registry held for the call.
class Call {
 public:
  // The lock lasts as long as the object, and the mutex is not recursive, so a thread must not
  // make a second Call while one is alive. A predefined hive key gets an empty path and full
  // access. Another key is followed only after it is found in the set of open handles, so a closed
  // or made-up one is never dereferenced.
  explicit Call(HKEY key) : state_(RegistryState::Instance()), lock_(state_.mutex) {
    const int hive = detail::HiveIndex(key);
    if (hive >= 0) {
      target_.hive = hive;
      target_.access = KEY_ALL_ACCESS;
    } else if (state_.handles.count(key) != 0) {
      target_ = *key;
    } else {
      result_ = ERROR_INVALID_HANDLE;
    }
  }
  ~Call() {
    // The body of a destructor runs before the members are destroyed, so the write ends while the
    // mutex is still held. This covers each early return of the callers.
    if (writing_) state_.EndWrite(target_.hive);
  }
  Call(const Call&) = delete;
  Call& operator=(const Call&) = delete;

  LONG Result() const { return result_; }
  RegistryState& State() { return state_; }
  const RegKeyHandle& Target() const { return target_; }

  // Checks the handle's rights and reads the hive if it changed; `write` also takes the hive's
  // lock file first, so that no other process writes in between.
  LONG Begin(REGSAM needed, bool write) {
    if (result_ != ERROR_SUCCESS) return result_;
    // Every needed bit must be there: a handle opened with KEY_READ fails a call that needs
    // KEY_SET_VALUE. A `needed` of 0 accepts any open handle.
    if ((target_.access & needed) != needed) return ERROR_ACCESS_DENIED;
    if (!write) return state_.Refresh(target_.hive);
    if (state_.Denied(target_.hive, target_.path)) return ERROR_ACCESS_DENIED;
    // Set before BeginWrite, so EndWrite also runs when BeginWrite reports an error.
    writing_ = true;
    return state_.BeginWrite(target_.hive);
  }

  // The key at `path` of the handle's hive; null when it does not exist.
  RegistryNode* Find(const std::vector<std::string>& path) {
    // An empty path gives the hive's root. Begin may reread the hive, so look nodes up after it
    // and do not keep them across another Begin.
    RegistryNode* node = &state_.HiveRoot(target_.hive);
    for (const auto& name : path) {
      node = node->Child(name);
      if (!node) return nullptr;
    }
    return node;
  }
  // A handle stores a path, not a node, so the key is looked up anew for each call. Null means
  // that it was deleted after the handle was opened, which callers report as ERROR_KEY_DELETED.
  RegistryNode* Key() { return Find(target_.path); }

  std::vector<std::string> PathTo(const std::vector<std::string>& sub) const {
    std::vector<std::string> path = target_.path;
    path.insert(path.end(), sub.begin(), sub.end());
    return path;
  }

  // The set of handles keeps the new one until RegCloseKey deletes it. Nothing is checked here, so
  // the caller must have settled that the key exists and that `access` may be granted.
  HKEY NewHandle(std::vector<std::string> path, REGSAM access) {
    auto* handle = new RegKeyHandle{target_.hive, std::move(path), access};
    state_.handles.insert(handle);
    return handle;
  }

  // Callers change nodes only after Begin with `write`, then return what this gives, so a failed
  // commit reaches the program.
  LONG Save() { return state_.Commit(target_.hive); }

 private:
  RegistryState& state_;
  // Must stay declared after state_, because members are initialised in this order and the lock
  // needs state_.mutex.
  std::lock_guard<std::mutex> lock_;
  RegKeyHandle target_;
  LONG result_ = ERROR_SUCCESS;
  bool writing_ = false;
};

// Copies `text` with its NUL into a buffer of *size bytes; ERROR_MORE_DATA when it does not fit.
LONG CopyName(const std::string& text, char* buffer, DWORD* size) {
  // On entry *size counts room for the NUL, on return it does not: "Run" needs 4 and sets 3. When
  // the name does not fit, *size keeps its old value.
  if (text.size() + 1 > *size) return ERROR_MORE_DATA;
  std::memcpy(buffer, text.c_str(), text.size() + 1);
  *size = static_cast<DWORD>(text.size());
  return ERROR_SUCCESS;
}

// The size protocol of value data shared by RegQueryValueEx and RegEnumValue.
LONG CopyData(const std::string& data, BYTE* buffer, DWORD* size) {
  if (buffer && !size) return ERROR_INVALID_PARAMETER;
  // With neither buffer nor size the caller only asks whether the value exists, or for its type.
  if (!size) return ERROR_SUCCESS;
  const auto needed = static_cast<DWORD>(data.size());
  if (buffer) {
    // Ten bytes of data and a buffer of four set *size to 10 and leave the buffer untouched, so
    // the caller can retry with enough room. A null buffer gets the same size with ERROR_SUCCESS.
    if (*size < needed) {
      *size = needed;
      return ERROR_MORE_DATA;
    }
    std::memcpy(buffer, data.data(), data.size());
  }
  *size = needed;
  return ERROR_SUCCESS;
}

// RegCreateKeyEx ignores the class it is given, so every key reports an empty one.
void EmptyClass(char* keyClass, DWORD* classSize) {
  if (keyClass && classSize && *classSize > 0) keyClass[0] = '\0';
  if (classSize) *classSize = 0;
}

}  // namespace

LONG RegOpenKeyEx(HKEY key, const std::string& subKey, DWORD /*options*/, REGSAM access,
                  HKEY* result) {
  if (!result) return ERROR_INVALID_PARAMETER;
  *result = nullptr;
  std::vector<std::string> sub;
  // The path is split before Call takes the lock, so a malformed one fails without touching the
  // hive.
  if (const LONG r = detail::SplitKeyPath(subKey, sub); r != ERROR_SUCCESS) return r;
  Call call(key);
  // Opening needs no particular right on the parent handle, hence 0.
  if (const LONG r = call.Begin(0, false); r != ERROR_SUCCESS) return r;
  if (!call.Key()) return ERROR_KEY_DELETED;
  std::vector<std::string> path = call.PathTo(sub);
  if (!call.Find(path)) return ERROR_FILE_NOT_FOUND;
  // Write rights on a protected key are refused at opening; a request for reading alone still
  // succeeds.
  if ((access & detail::kWriteRights) && call.State().Denied(call.Target().hive, path))
    return ERROR_ACCESS_DENIED;
  *result = call.NewHandle(std::move(path), access);
  return ERROR_SUCCESS;
}

LONG RegCreateKeyEx(HKEY key, const std::string& subKey, DWORD /*reserved*/,
                    const char* /*keyClass*/, DWORD /*options*/, REGSAM access, void* /*security*/,
                    HKEY* result, DWORD* disposition) {
  if (!result) return ERROR_INVALID_PARAMETER;
  *result = nullptr;
  std::vector<std::string> sub;
  if (const LONG r = detail::SplitKeyPath(subKey, sub); r != ERROR_SUCCESS) return r;
  Call call(key);
  // Begins as a read, so that opening an existing key needs neither KEY_CREATE_SUB_KEY nor the
  // lock file.
  if (const LONG r = call.Begin(0, false); r != ERROR_SUCCESS) return r;
  if (!call.Key()) return ERROR_KEY_DELETED;
  std::vector<std::string> path = call.PathTo(sub);
  const bool denied = call.State().Denied(call.Target().hive, path);
  bool existed = call.Find(path) != nullptr;
  if (existed) {
    if ((access & detail::kWriteRights) && denied) return ERROR_ACCESS_DENIED;
  } else {
    if (denied) return ERROR_ACCESS_DENIED;
    // Only a creation takes the lock file; another process may have created it meanwhile.
    if (const LONG r = call.Begin(KEY_CREATE_SUB_KEY, true); r != ERROR_SUCCESS) return r;
    // The second Begin may have reread the hive, so the handle's key and `existed` are both
    // determined again.
    RegistryNode* node = call.Key();
    if (!node) return ERROR_KEY_DELETED;
    existed = call.Find(path) != nullptr;
    // Walks down from the handle's key and creates what is missing on the way, so one call can add
    // several levels. It also runs when the key has turned up meanwhile, and so counts on AddChild
    // handing back a child that is already there.
    for (const auto& name : sub) node = &node->AddChild(name);
    // Nothing was added if the key was there after all, so there is nothing to save.
    if (!existed) {
      if (const LONG r = call.Save(); r != ERROR_SUCCESS) return r;
    }
  }
  if (disposition) *disposition = existed ? REG_OPENED_EXISTING_KEY : REG_CREATED_NEW_KEY;
  *result = call.NewHandle(std::move(path), access);
  return ERROR_SUCCESS;
}

LONG RegCloseKey(HKEY key) {
  // Predefined keys were never allocated, so closing one does nothing and succeeds.
  if (detail::HiveIndex(key) >= 0) return ERROR_SUCCESS;
  auto& state = RegistryState::Instance();
  std::lock_guard lock(state.mutex);
  // Erasing comes before the delete and shows whether the handle was open. A second close
  // therefore gets ERROR_INVALID_HANDLE instead of freeing the memory twice.
  if (state.handles.erase(key) == 0) return ERROR_INVALID_HANDLE;
  delete key;
  return ERROR_SUCCESS;
}

LONG RegQueryValueEx(HKEY key, const std::string& name, DWORD* reserved, DWORD* type, BYTE* data,
                     DWORD* size) {
  if (reserved || (data && !size)) return ERROR_INVALID_PARAMETER;
  Call call(key);
  if (const LONG r = call.Begin(KEY_QUERY_VALUE, false); r != ERROR_SUCCESS) return r;
  RegistryNode* node = call.Key();
  if (!node) return ERROR_KEY_DELETED;
  const detail::RegistryValue* value = node->Value(name);
  if (!value) return ERROR_FILE_NOT_FOUND;
  // Set before the data is copied, so the caller learns the type even when the buffer is too
  // small.
  if (type) *type = value->type;
  return CopyData(value->data, data, size);
}

LONG RegSetValueEx(HKEY key, const std::string& name, DWORD /*reserved*/, DWORD type,
                   const BYTE* data, DWORD size) {
  if (!data && size > 0) return ERROR_INVALID_PARAMETER;
  Call call(key);
  if (const LONG r = call.Begin(KEY_SET_VALUE, true); r != ERROR_SUCCESS) return r;
  RegistryNode* node = call.Key();
  if (!node) return ERROR_KEY_DELETED;
  // The bytes are kept exactly as passed, so a string has its final NUL only if `size` counts it.
  // Null data with size 0 stores an empty value.
  std::string bytes(reinterpret_cast<const char*>(data), data ? size : 0);
  if (detail::RegistryValue* value = node->Value(name)) {
    // Replacing in place keeps the value's position, and with it its index in RegEnumValue. A new
    // value goes to the end.
    value->type = type;
    value->data = std::move(bytes);
  } else {
    node->values.push_back({name, type, std::move(bytes)});
  }
  return call.Save();
}

LONG RegDeleteValue(HKEY key, const std::string& name) {
  Call call(key);
  if (const LONG r = call.Begin(KEY_SET_VALUE, true); r != ERROR_SUCCESS) return r;
  RegistryNode* node = call.Key();
  if (!node) return ERROR_KEY_DELETED;
  const auto it = std::find_if(node->values.begin(), node->values.end(),
                               [&](const auto& v) { return EqualsNoCase(v.name, name); });
  if (it == node->values.end()) return ERROR_FILE_NOT_FOUND;
  // Later values move down by one, so a caller that deletes while enumerating should work from the
  // last index to the first.
  node->values.erase(it);
  return call.Save();
}

namespace {

// Removes the key at handle path + sub; a key with sub-keys only when `tree`.
LONG DeleteKey(HKEY key, const std::string& subKey, bool tree) {
  std::vector<std::string> sub;
  if (const LONG r = detail::SplitKeyPath(subKey, sub); r != ERROR_SUCCESS) return r;
  Call call(key);
  // Checked before PathTo, since a bad handle leaves no meaningful path in the target.
  if (call.Result() != ERROR_SUCCESS) return call.Result();
  const std::vector<std::string> path = call.PathTo(sub);
  // Looks at the key to be deleted, while Begin looks at the handle's own path; both must allow
  // the change.
  if (call.State().Denied(call.Target().hive, path)) return ERROR_ACCESS_DENIED;
  // No right is demanded of the handle itself, hence 0.
  if (const LONG r = call.Begin(0, true); r != ERROR_SUCCESS) return r;
  if (!call.Key()) return ERROR_KEY_DELETED;
  RegistryNode* node = call.Find(path);
  if (!node) return ERROR_FILE_NOT_FOUND;
  if (tree && sub.empty()) {
    // RegDeleteTree with no sub-key empties the key and keeps it.
    node->children.clear();
    node->values.clear();
  } else {
    // The path is empty only for a hive handle without a sub-key. Leaving here also keeps
    // path.end() - 1 and path.back() below valid.
    if (path.empty()) return ERROR_ACCESS_DENIED;  // a hive's root stays
    if (!tree && !node->children.empty()) return ERROR_ACCESS_DENIED;
    std::vector<std::string> parentPath(path.begin(), path.end() - 1);
    // The parent must exist, because the key itself was just found through it. Erasing the child
    // takes its whole subtree along, which is all that `tree` needs.
    call.Find(parentPath)->children.erase(path.back());
  }
  return call.Save();
}

}  // namespace

LONG RegDeleteKey(HKEY key, const std::string& subKey) {
  return DeleteKey(key, subKey, false);
}

LONG RegDeleteTree(HKEY key, const std::string& subKey) {
  return DeleteKey(key, subKey, true);
}

LONG RegEnumKeyEx(HKEY key, DWORD index, char* name, DWORD* nameSize, DWORD* /*reserved*/,
                  char* keyClass, DWORD* classSize, void* /*lastWriteTime*/) {
  if (!name || !nameSize) return ERROR_INVALID_PARAMETER;
  Call call(key);
  if (const LONG r = call.Begin(KEY_ENUMERATE_SUB_KEYS, false); r != ERROR_SUCCESS) return r;
  RegistryNode* node = call.Key();
  if (!node) return ERROR_KEY_DELETED;
  if (index >= node->children.size()) return ERROR_NO_MORE_ITEMS;
  // The index is a position among the present children, so adding or deleting keys between calls
  // can shift it.
  const auto it = std::next(node->children.begin(), index);
  if (const LONG r = CopyName(it->second->name, name, nameSize); r != ERROR_SUCCESS) return r;
  EmptyClass(keyClass, classSize);
  return ERROR_SUCCESS;
}

LONG RegEnumKey(HKEY key, DWORD index, char* name, DWORD nameSize) {
  // `nameSize` is a copy here, so the length written back does not reach the caller, who relies on
  // the NUL.
  return RegEnumKeyEx(key, index, name, &nameSize);
}

LONG RegEnumValue(HKEY key, DWORD index, char* name, DWORD* nameSize, DWORD* /*reserved*/,
                  DWORD* type, BYTE* data, DWORD* dataSize) {
  if (!name || !nameSize) return ERROR_INVALID_PARAMETER;
  Call call(key);
  if (const LONG r = call.Begin(KEY_QUERY_VALUE, false); r != ERROR_SUCCESS) return r;
  RegistryNode* node = call.Key();
  if (!node) return ERROR_KEY_DELETED;
  if (index >= node->values.size()) return ERROR_NO_MORE_ITEMS;
  const detail::RegistryValue& value = node->values[index];
  // ERROR_MORE_DATA can come from the name or from the data. If the name does not fit, nothing
  // else is written; if only the data does not, name and type are already filled in and *dataSize
  // holds the size needed.
  if (const LONG r = CopyName(value.name, name, nameSize); r != ERROR_SUCCESS) return r;
  if (type) *type = value.type;
  return CopyData(value.data, data, dataSize);
}

LONG RegQueryInfoKey(HKEY key, char* keyClass, DWORD* classSize, DWORD* /*reserved*/,
                     DWORD* subKeys, DWORD* maxSubKeyLen, DWORD* maxClassLen, DWORD* values,
                     DWORD* maxValueNameLen, DWORD* maxValueLen, DWORD* securityDescriptor,
                     void* /*lastWriteTime*/) {
  Call call(key);
  if (const LONG r = call.Begin(KEY_QUERY_VALUE, false); r != ERROR_SUCCESS) return r;
  RegistryNode* node = call.Key();
  if (!node) return ERROR_KEY_DELETED;
  // Name lengths leave out the NUL: with sub-keys "Run" and "RunOnce" the result is 7, and
  // RegEnumKeyEx then needs a buffer of 8. Data lengths are plain byte counts.
  DWORD longestKey = 0;
  for (const auto& [_, child] : node->children)
    longestKey = std::max(longestKey, static_cast<DWORD>(child->name.size()));
  DWORD longestName = 0;
  DWORD longestData = 0;
  for (const auto& v : node->values) {
    longestName = std::max(longestName, static_cast<DWORD>(v.name.size()));
    longestData = std::max(longestData, static_cast<DWORD>(v.data.size()));
  }
  EmptyClass(keyClass, classSize);
  if (subKeys) *subKeys = static_cast<DWORD>(node->children.size());
  if (maxSubKeyLen) *maxSubKeyLen = longestKey;
  if (maxClassLen) *maxClassLen = 0;
  if (values) *values = static_cast<DWORD>(node->values.size());
  if (maxValueNameLen) *maxValueNameLen = longestName;
  if (maxValueLen) *maxValueLen = longestData;
  if (securityDescriptor) *securityDescriptor = 0;
  return ERROR_SUCCESS;
}

LONG RegFlushKey(HKEY key) {
  Call call(key);
  // Each function that changes a key commits before it returns, so nothing is pending and only the
  // handle is checked.
  return call.Result();
}

}  // namespace win
