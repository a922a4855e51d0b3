// The stream form of a property object: the count of properties, then each as its name, a kind
// and the value. A sub-object is written with its class and its own stream form, a font by its
// description and a bitmap picture with its pixels.
#include <algorithm>
#include <cstring>

#include "com/ClassRegistry.h"
#include "com/OleFont.h"
#include "com/OlePicture.h"
#include "display/PropertyObject.h"

namespace display {
namespace {

// These numbers are written to the stream as single bytes, 0 for a double up to 6 for a bitmap.
// Reordering them or inserting one in the middle would make streams already saved read wrongly.
enum class StoredKind : uint8_t { kDouble, kLong, kText, kNoObject, kObject, kFont, kBitmap };

// Texts and tables longer than this are no stream this engine wrote.
constexpr uint32_t kLongestStoredRun = 1u << 26;
// Sub-objects nested deeper than this are no stream this engine wrote; the limit keeps a
// hostile stream from exhausting the stack (an object's Load reads its own properties).
constexpr int kDeepestStoredObject = 64;
// Runs are read in pieces of this many bytes at most, so that a count a stream states is
// only given memory as its bytes arrive.
constexpr size_t kRunPiece = size_t{1} << 16;

// How deep the objects loading on this thread are nested.
thread_local int loadingDepth = 0;

// Writes straight through to the stream and keeps no buffer, which lets a sub-object save itself
// to the same stream between two calls. The stream is only borrowed and must outlive the writer.
class StreamWriter {
 public:
  explicit StreamWriter(IStream* stream) : stream_(stream) {}

  HRESULT Bytes(const void* data, size_t size) {
    ULONG written = 0;
    if (HRESULT hr = stream_->Write(data, static_cast<ULONG>(size), &written); FAILED(hr))
      return hr;
    // A stream may accept fewer bytes than asked and still report success, so the count is checked
    // as well.
    return written == size ? S_OK : STG_E_MEDIUMFULL;
  }
  template <class T>
  HRESULT Plain(const T& value) {
    // The value's memory goes out as it stands, in the machine's own byte order, so this suits
    // only types without pointers, and the reader must use a type of the same size.
    return Bytes(&value, sizeof value);
  }
  HRESULT Text(std::string_view text) {
    // The length comes first, in four bytes, and no terminator follows: "Size" takes 8 bytes in
    // all.
    if (HRESULT hr = Plain(static_cast<uint32_t>(text.size())); FAILED(hr)) return hr;
    return Bytes(text.data(), text.size());
  }

 private:
  IStream* stream_;
};

// The writer's counterpart. It reads no further than it is asked to, so a sub-object's Load finds
// the stream exactly at its own first byte.
class StreamReader {
 public:
  explicit StreamReader(IStream* stream) : stream_(stream) {}

  // All of `size` bytes, else a failure: a stream cut short is no object.
  HRESULT Bytes(void* data, size_t size) {
    auto* at = static_cast<uint8_t*>(data);
    // Read may deliver fewer bytes than asked, so the loop goes on with the rest.
    while (size > 0) {
      ULONG read = 0;
      if (HRESULT hr = stream_->Read(at, static_cast<ULONG>(size), &read); FAILED(hr)) return hr;
      // Success with no bytes means the end of the stream; without this test the loop would never
      // finish.
      if (read == 0) return STG_E_READFAULT;
      at += read;
      size -= read;
    }
    return S_OK;
  }
  template <class T>
  HRESULT Plain(T* value) {
    return Bytes(value, sizeof *value);
  }
  HRESULT Count(uint32_t* count) {
    if (HRESULT hr = Plain(count); FAILED(hr)) return hr;
    // The limit itself, 67,108,864, is still accepted.
    return *count > kLongestStoredRun ? STG_E_READFAULT : S_OK;
  }
  HRESULT Text(std::string* text) {
    uint32_t size = 0;
    if (HRESULT hr = Count(&size); FAILED(hr)) return hr;
    return Run(size, text);
  }
  // `count` elements into `run`, growing it only as far as the stream holds them.
  template <class Elements>
  HRESULT Run(size_t count, Elements* run) {
    using Element = typename Elements::value_type;
    run->clear();
    // The piece is counted in elements: 65,536 for characters, 16,384 for four-byte pixels. A text
    // of 100,000 bytes grows to 65,536 first and to its full length only after those have arrived.
    const size_t piece = kRunPiece / sizeof(Element);
    for (size_t done = 0; done < count;) {
      const size_t size = std::min(piece, count - done);
      run->resize(done + size);
      if (HRESULT hr = Bytes(run->data() + done, size * sizeof(Element)); FAILED(hr)) return hr;
      done += size;
    }
    return S_OK;
  }

 private:
  IStream* stream_;
};

HRESULT SaveFont(IFont* font, StreamWriter* out) {
  com::Bstr name;
  CY size{0};
  BOOL italic = 0, underline = 0, strikethrough = 0;
  int16_t weight = 0, charset = 0;
  // The braces run every getter, in order, before the first result is tested, so a failure doesn't
  // stop the later calls but is still what gets returned.
  for (HRESULT hr : {font->get_Name(&name), font->get_Size(&size), font->get_Italic(&italic),
                     font->get_Underline(&underline), font->get_Strikethrough(&strikethrough),
                     font->get_Weight(&weight), font->get_Charset(&charset)})
    if (FAILED(hr)) return hr;
  // LoadFont reads the fields in this order and with these types; a change to one needs the same
  // change in the other.
  for (HRESULT hr :
       {out->Text(name.str()), out->Plain(size.int64), out->Plain(italic), out->Plain(underline),
        out->Plain(strikethrough), out->Plain(weight), out->Plain(charset)})
    if (FAILED(hr)) return hr;
  return S_OK;
}

HRESULT LoadFont(StreamReader* in, com::ComPtr<IUnknown>* font) {
  std::string name;
  FONTDESC description;
  for (HRESULT hr :
       {in->Text(&name), in->Plain(&description.cySize.int64), in->Plain(&description.fItalic),
        in->Plain(&description.fUnderline), in->Plain(&description.fStrikethrough),
        in->Plain(&description.sWeight), in->Plain(&description.sCharset)})
    if (FAILED(hr)) return hr;
  // The description only points at the name, so the string has to live until the font has been
  // created.
  description.lpstrName = name.c_str();
  return OleCreateFontIndirect(&description, IFontDisp::kIid, font->ReleaseAndGetVoidAddress());
}

HRESULT SaveBitmap(IPicture* picture, StreamWriter* out) {
  int16_t type = 0;
  OLE_HANDLE handle = 0;
  if (HRESULT hr = picture->get_Type(&type); FAILED(hr)) return hr;
  if (HRESULT hr = picture->get_Handle(&handle); FAILED(hr)) return hr;
  // The handle is looked up as a bitmap only when the picture says it is one; other kinds leave
  // the pointer null.
  const win::BitmapData* bitmap = type == PICTYPE_BITMAP ? win::GetBitmapData(handle) : nullptr;
  if (!bitmap) return E_NOTIMPL;  // metafile pictures have no stream form here
  // Sizes and both counts come before any table or pixel data, so that LoadBitmap can check them
  // against each other before it reads the runs.
  for (HRESULT hr :
       {out->Plain(bitmap->width), out->Plain(bitmap->height), out->Plain(bitmap->bitsPerPixel),
        out->Plain(static_cast<uint32_t>(bitmap->colorTable.size())),
        out->Plain(static_cast<uint32_t>(bitmap->pixels.size()))})
    if (FAILED(hr)) return hr;
  if (HRESULT hr =
          out->Bytes(bitmap->colorTable.data(), bitmap->colorTable.size() * sizeof(win::RGBQUAD));
      FAILED(hr))
    return hr;
  return out->Bytes(bitmap->pixels.data(), bitmap->pixels.size() * sizeof(win::COLORREF));
}

HRESULT LoadBitmap(StreamReader* in, com::ComPtr<IUnknown>* picture) {
  win::BitmapData bitmap;
  bitmap.dibSection = true;
  // Count refuses oversized runs. The size check below multiplies in 64 bits, so a huge width and
  // height can't wrap around to a matching count; a picture 3 by 2 must state exactly 6 pixels.
  uint32_t colors = 0, pixels = 0;
  for (HRESULT hr : {in->Plain(&bitmap.width), in->Plain(&bitmap.height),
                     in->Plain(&bitmap.bitsPerPixel), in->Count(&colors), in->Count(&pixels)})
    if (FAILED(hr)) return hr;
  // A bitmap is written with all its pixels: the size is only believed when they follow.
  if (bitmap.width < 0 || bitmap.height < 0 ||
      static_cast<uint64_t>(bitmap.width) * static_cast<uint64_t>(bitmap.height) != pixels)
    return STG_E_READFAULT;
  // The colour table precedes the pixels, as SaveBitmap wrote them.
  if (HRESULT hr = in->Run(colors, &bitmap.colorTable); FAILED(hr)) return hr;
  if (HRESULT hr = in->Run(pixels, &bitmap.pixels); FAILED(hr)) return hr;
  PICTDESC description;
  description.hbitmap = win::CreateDIBSection(bitmap);
  if (!description.hbitmap) return STG_E_READFAULT;
  const HRESULT hr = OleCreatePictureIndirect(&description, IPictureDisp::kIid, 1,
                                              picture->ReleaseAndGetVoidAddress());
  // The 1 passed above hands the bitmap to the picture, which then deletes it. When no picture was
  // made, the handle still belongs to this function.
  if (FAILED(hr)) win::DeleteObject(description.hbitmap);
  return hr;
}

HRESULT SaveObject(const com::ComPtr<IUnknown>& object, StreamWriter* out, IStream* stream) {
  // A null object is just its kind byte, with nothing after it.
  if (!object) return out->Plain(StoredKind::kNoObject);
  // Objects that can persist themselves are tried first and stored under their class; fonts and
  // pictures are written field by field only if they lack that interface.
  if (com::ComPtr<IPersistStream> persist; SUCCEEDED(object.As(&persist))) {
    CLSID clsid;
    if (HRESULT hr = persist->GetClassID(&clsid); FAILED(hr)) return hr;
    if (HRESULT hr = out->Plain(StoredKind::kObject); FAILED(hr)) return hr;
    if (HRESULT hr = out->Plain(clsid); FAILED(hr)) return hr;
    // The object writes to the same stream, right after its class. Passing false leaves its own
    // modified mark alone.
    return persist->Save(stream, false);
  }
  if (com::ComPtr<IFont> font; SUCCEEDED(object.As(&font))) {
    if (HRESULT hr = out->Plain(StoredKind::kFont); FAILED(hr)) return hr;
    return SaveFont(font.Get(), out);
  }
  if (com::ComPtr<IPicture> picture; SUCCEEDED(object.As(&picture))) {
    if (HRESULT hr = out->Plain(StoredKind::kBitmap); FAILED(hr)) return hr;
    return SaveBitmap(picture.Get(), out);
  }
  return E_NOTIMPL;  // an object without a stream form
}

HRESULT LoadObject(StoredKind kind, StreamReader* in, IStream* stream, PropertyValue* value) {
  com::ComPtr<IUnknown> object;
  HRESULT hr = S_OK;
  if (kind == StoredKind::kObject) {
    CLSID clsid;
    com::ComPtr<IPersistStream> persist;
    // The depth is tested before the object is created. 64 objects may be loading inside one
    // another, and the next one is refused.
    if (loadingDepth >= kDeepestStoredObject) return STG_E_READFAULT;
    if (FAILED(hr = in->Plain(&clsid)) || FAILED(hr = com::CreateObject(clsid, &persist)))
      return hr;
    // An object's Load may come back into LoadProperties on this thread, and the counter is how
    // the inner call knows its depth. It is lowered before the result is tested, so a failed load
    // doesn't leave it raised for later ones.
    ++loadingDepth;
    hr = persist->Load(stream);
    --loadingDepth;
    if (FAILED(hr)) return hr;
    object = persist;
  } else if (kind == StoredKind::kFont) {
    hr = LoadFont(in, &object);
  } else if (kind == StoredKind::kBitmap) {
    // kNoObject passes all branches and leaves a null object as the value, while a kind byte
    // outside the enum is refused below.
    hr = LoadBitmap(in, &object);
  } else if (kind != StoredKind::kNoObject) {
    return STG_E_READFAULT;
  }
  *value = object;
  return hr;
}

}  // namespace

// Each property is its name, its kind and then its value. A set holding only "Size" as a double
// takes 21 bytes: 4 for the count, 8 for the name, 1 for the kind and 8 for the number. After a
// failure, whatever was already written stays in the stream.
HRESULT SaveProperties(const Properties& values, IStream* stream) {
  if (!stream) return E_POINTER;
  StreamWriter out(stream);
  if (HRESULT hr = out.Plain(static_cast<uint32_t>(values.size())); FAILED(hr)) return hr;
  for (const auto& [name, value] : values) {
    if (HRESULT hr = out.Text(name); FAILED(hr)) return hr;
    HRESULT hr = S_OK;
    if (const auto* number = std::get_if<double>(&value)) {
      if (SUCCEEDED(hr = out.Plain(StoredKind::kDouble))) hr = out.Plain(*number);
    } else if (const auto* whole = std::get_if<int32_t>(&value)) {
      if (SUCCEEDED(hr = out.Plain(StoredKind::kLong))) hr = out.Plain(*whole);
    } else if (const auto* text = std::get_if<std::string>(&value)) {
      if (SUCCEEDED(hr = out.Plain(StoredKind::kText))) hr = out.Text(*text);
    } else {
      // Only objects are left among the kinds here. SaveObject writes the kind byte itself, since
      // it depends on which interfaces the object offers.
      hr = SaveObject(std::get<com::ComPtr<IUnknown>>(value), &out, stream);
    }
    if (FAILED(hr)) return hr;
  }
  return S_OK;
}

HRESULT LoadProperties(IStream* stream, Properties* values) {
  if (!stream) return E_POINTER;
  StreamReader in(stream);
  uint32_t count = 0;
  if (HRESULT hr = in.Count(&count); FAILED(hr)) return hr;
  // Properties gather here first, so a stream that fails partway leaves the caller's set
  // unchanged.
  Properties loaded;
  for (uint32_t i = 0; i < count; ++i) {
    std::string name;
    StoredKind kind;
    if (HRESULT hr = in.Text(&name); FAILED(hr)) return hr;
    if (HRESULT hr = in.Plain(&kind); FAILED(hr)) return hr;
    PropertyValue value;
    HRESULT hr = S_OK;
    if (kind == StoredKind::kDouble) {
      double number = 0;
      hr = in.Plain(&number);
      value = number;
    } else if (kind == StoredKind::kLong) {
      int32_t whole = 0;
      hr = in.Plain(&whole);
      value = whole;
    } else if (kind == StoredKind::kText) {
      std::string text;
      hr = in.Text(&text);
      value = std::move(text);
    } else {
      // Whatever isn't a plain value goes here, unknown kinds included, which LoadObject turns
      // down.
      hr = LoadObject(kind, &in, stream, &value);
    }
    if (FAILED(hr)) return hr;
    // Should a name occur twice in the stream, the later value replaces the earlier one.
    loaded.insert_or_assign(std::move(name), std::move(value));
  }
  *values = std::move(loaded);
  return S_OK;
}

}  // namespace display
