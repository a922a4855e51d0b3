// The 3-D coordinate transformation: its stream record byte for byte, loads that change nothing
// unless complete, the dirty flag, and the 2-D and 3-D point transformations.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "SurveyDataChecks.h"
#include "TransformationChecks.h"
#include "com/ErrorInfo.h"
#include "com/MemoryStream.h"
#include "com/Persist.h"
#include "geometry/Codes.h"
#include "geometry/GeometryInterfaces.h"
#include "geometry/SpatialReferenceInterfaces.h"
#include "survey/types/RotationTransformation3D.h"

namespace {

using std::numbers::pi;
constexpr const char* kProgId = "ovraSurveyExt.CoordTransformatn";

// Reads two digits per byte. The loop condition i + 1 < size drops a lone last digit, and with an
// empty string no byte is made.
std::vector<uint8_t> FromHex(const std::string& hex) {
  std::vector<uint8_t> bytes;
  for (std::size_t i = 0; i + 1 < hex.size(); i += 2)
    bytes.push_back(static_cast<uint8_t>(std::stoul(hex.substr(i, 2), nullptr, 16)));
  return bytes;
}

// Built with Python's struct: pack('<HI', 1, 3) + 'abc' as UTF-16-LE + a 0 unit +
// pack('<9d', 10, 20, 30, 0.1, 0.2, 0.3, 1.1, 0.9, 1.2).
const std::vector<uint8_t> kAbcRecord = FromHex(
    "010003000000610062006300000000000000000024400000000000003440000000000000"
    "3e409a9999999999b93f9a9999999999c93f333333333333d33f9a9999999999f13fcdcc"
    "ccccccccec3f333333333333f33f");
// The same nine numbers as in the record, in stream order: translations, rotations, scales.
// SetAll, Read and the cases below index into arrays of this order, so it must not change in one
// place only.
constexpr std::array<double, 9> kAbcParameters = {10, 20, 30, 0.1, 0.2, 0.3, 1.1, 0.9, 1.2};

// Everything the stream holds, read back through the interfaces.
struct Held {
  com::Bstr name;
  std::array<double, 9> parameters{};
  // Compares the name and all nine doubles exactly. No tolerance is needed because a double that
  // is stored and loaded keeps its bits.
  friend bool operator==(const Held&, const Held&) = default;
};

// Offers the steps the tests are put together from: SetAll fills an object, Saved turns it into
// bytes, StreamOf wraps bytes for loading, and Read takes all the stored state back out for one
// comparison. The helpers take the raw IRotationTransformation3D pointer and ask it for the other
// interfaces themselves.
class CoordinateTransformation : public survey::testing::SurveyDataTest {
 protected:
  com::ComPtr<IRotationTransformation3D> MakeTransformation() {
    return Make<IRotationTransformation3D>(kProgId);
  }

  // ASSERT macros need a function returning void, hence no result here. A failing one leaves only
  // this helper, and the calling test goes on. Since all values are put through setters, the
  // object is dirty afterwards.
  static void SetAll(IRotationTransformation3D* t, const char* name,
                     const std::array<double, 9>& p) {
    ASSERT_EQ(t->SetTranslations(p[0], p[1], p[2]), S_OK);
    ASSERT_EQ(t->SetRotations(p[3], p[4], p[5]), S_OK);
    ASSERT_EQ(t->SetScales(p[6], p[7], p[8]), S_OK);
    com::ComPtr<IGeoTransformation> geo;
    ASSERT_EQ(t->QueryInterface(IGeoTransformation::kIid, geo.ReleaseAndGetVoidAddress()), S_OK);
    ASSERT_EQ(geo->SetName(com::Bstr(name)), S_OK);
  }

  // Uses the three group getters and the name from IGeoTransformation. The spatial references are
  // left out on purpose of the comparison, as they are not part of the stream.
  static Held Read(IRotationTransformation3D* t) {
    Held held;
    auto& p = held.parameters;
    EXPECT_EQ(t->Translations(&p[0], &p[1], &p[2]), S_OK);
    EXPECT_EQ(t->Rotations(&p[3], &p[4], &p[5]), S_OK);
    EXPECT_EQ(t->Scales(&p[6], &p[7], &p[8]), S_OK);
    com::ComPtr<IGeoTransformation> geo;
    t->QueryInterface(IGeoTransformation::kIid, geo.ReleaseAndGetVoidAddress());
    EXPECT_EQ(geo->Name(&held.name), S_OK);
    return held;
  }

  static com::ComPtr<IPersistStreamInit> Persist(IRotationTransformation3D* t) {
    com::ComPtr<IPersistStreamInit> persist;
    EXPECT_EQ(t->QueryInterface(IPersistStreamInit::kIid, persist.ReleaseAndGetVoidAddress()),
              S_OK);
    return persist;
  }

  // Saves with the clear flag set, so besides giving the bytes this call also leaves the object
  // not dirty. Some tests call it for that effect alone.
  static std::vector<uint8_t> Saved(IRotationTransformation3D* t) {
    com::ComPtr<com::MemoryStream> stream;
    EXPECT_EQ(com::MakeObject(&stream), S_OK);
    EXPECT_EQ(Persist(t)->Save(stream.Get(), true), S_OK);
    return stream->Bytes();
  }

  // Takes the bytes by value and moves them into the stream, so a test can pass a shared record
  // without the stream touching it.
  static com::ComPtr<com::MemoryStream> StreamOf(std::vector<uint8_t> bytes) {
    com::ComPtr<com::MemoryStream> stream;
    EXPECT_EQ(com::MakeObject(&stream, std::move(bytes)), S_OK);
    return stream;
  }
};

TEST_F(CoordinateTransformation, answers_its_class_id_and_both_transformations_from_one_pointer) {
  auto t = MakeTransformation();
  auto persist = Persist(t.Get());
  CLSID clsid = GUID_NULL;
  EXPECT_EQ(persist->GetClassID(nullptr), E_POINTER);
  EXPECT_EQ(persist->GetClassID(&clsid), S_OK);
  EXPECT_EQ(clsid, com::GuidLiteral("{7A187557-2064-11D6-926C-00508B48AE82}"));

  // Plain IUnknown pointers are used here only to hold the addresses that come back, so that they
  // can be compared directly.
  com::ComPtr<IUnknown> plain, geo, persistBase;
  ASSERT_EQ(t->QueryInterface(ITransformation::kIid, plain.ReleaseAndGetVoidAddress()), S_OK);
  ASSERT_EQ(t->QueryInterface(IGeoTransformation::kIid, geo.ReleaseAndGetVoidAddress()), S_OK);
  // This asks for more than COM identity does, which only promises one address for IUnknown. Both
  // transformation interfaces must be served by the same pointer.
  EXPECT_EQ(plain.Get(), geo.Get());
  EXPECT_EQ(t->QueryInterface(IPersist::kIid, persistBase.ReleaseAndGetVoidAddress()), S_OK);
  com::ComPtr<ISupportErrorInfo> errors;
  EXPECT_EQ(t->QueryInterface(ISupportErrorInfo::kIid, errors.ReleaseAndGetVoidAddress()),
            E_NOINTERFACE);

  // The remaining ITransformation operations are there because the interface demands them, and
  // they answer E_NOTIMPL.
  survey::testing::ExpectOtherOperationsAnswer(t.As<ITransformation>().Get(), E_NOTIMPL);
}

TEST_F(CoordinateTransformation, save_writes_the_record_byte_for_byte_and_sizes_count_utf16_units) {
  auto t = MakeTransformation();
  auto persist = Persist(t.Get());
  uint64_t size = 0;
  EXPECT_EQ(persist->GetSizeMax(nullptr), E_POINTER);
  EXPECT_EQ(persist->GetSizeMax(&size), S_OK);
  // The maximum counts 2 bytes of version, 4 of name length, 2 for a closing zero unit and 72 for
  // nine doubles. Without a name Save leaves the zero unit out, so it writes 78 bytes and the 80
  // are an upper bound.
  EXPECT_EQ(size, 80u);
  EXPECT_EQ(Saved(t.Get()).size(), 78u);

  SetAll(t.Get(), "abc", kAbcParameters);
  EXPECT_EQ(persist->GetSizeMax(&size), S_OK);
  // With three letters the bound is exact: 2 + 4 + 3 * 2 + 2 + 72 = 86.
  EXPECT_EQ(size, 86u);
  EXPECT_EQ(Saved(t.Get()), kAbcRecord);

  // U+1F600 takes a surrogate pair: three code units in all.
  auto geo = t.As<IGeoTransformation>();
  // The name is five bytes in UTF-8 and two characters long, but it must count as three units.
  // Counting either of the others would give a different size.
  ASSERT_EQ(geo->SetName(com::Bstr("a\xF0\x9F\x98\x80")), S_OK);
  EXPECT_EQ(persist->GetSizeMax(&size), S_OK);
  EXPECT_EQ(size, 86u);
  const std::vector<uint8_t> saved = Saved(t.Get());
  ASSERT_EQ(saved.size(), 86u);
  // Bytes 2 to 13 are the count 3, the letter a as 6100, the pair D83D DE00 in little-endian
  // order, and the closing zero unit, which the count leaves out.
  EXPECT_EQ(std::vector<uint8_t>(saved.begin() + 2, saved.begin() + 14), FromHex("030000006100"
                                                                                 "3dd800de0000"));
  EXPECT_EQ(persist->Save(nullptr, true), E_POINTER);
}

TEST_F(CoordinateTransformation, save_clears_the_dirty_flag_only_when_asked_and_all_was_written) {
  auto t = MakeTransformation();
  auto persist = Persist(t.Get());
  // A new object has nothing to save until a put or InitNew is called.
  EXPECT_EQ(persist->IsDirty(), S_FALSE);
  ASSERT_EQ(t->SetScaleZ(2.0), S_OK);
  com::ComPtr<com::MemoryStream> stream;
  ASSERT_EQ(com::MakeObject(&stream), S_OK);
  // Saving without the clear flag, as for a copy, must leave the change pending for the real save.
  EXPECT_EQ(persist->Save(stream.Get(), false), S_OK);
  EXPECT_EQ(persist->IsDirty(), S_OK);
  // The failure hits the third write, when part of the record is already out. If the flag were
  // cleared then, the owner would take the change as stored and lose it.
  stream->FailWrite(3, E_ACCESSDENIED);
  EXPECT_EQ(persist->Save(stream.Get(), true), E_ACCESSDENIED);
  EXPECT_EQ(persist->IsDirty(), S_OK);
  EXPECT_EQ(persist->Save(stream.Get(), true), S_OK);
  EXPECT_EQ(persist->IsDirty(), S_FALSE);
}

TEST_F(CoordinateTransformation,
       load_gives_every_value_back_not_dirty_also_from_a_stream_in_pieces) {
  // With a limit of 3 the stream hands out less than asked, so an 8-byte double needs several
  // reads. A short read that is not yet the end must be continued, not taken for an error. The 0
  // stands for no limit.
  for (ULONG piece : {0u, 3u}) {
    SCOPED_TRACE(piece);
    auto t = MakeTransformation();
    // InitNew makes the object dirty, so the S_FALSE after loading shows that Load clears the flag
    // and did not merely find it clear.
    ASSERT_EQ(Persist(t.Get())->InitNew(), S_OK);
    EXPECT_EQ(Persist(t.Get())->IsDirty(), S_OK);
    auto stream = StreamOf(kAbcRecord);
    stream->LimitReads(piece);
    EXPECT_EQ(Persist(t.Get())->Load(stream.Get()), S_OK);
    EXPECT_EQ(Read(t.Get()), (Held{com::Bstr("abc"), kAbcParameters}));
    EXPECT_EQ(Persist(t.Get())->IsDirty(), S_FALSE);
    // Load must stop right behind its record, since in a larger stream the data of the next object
    // may follow there.
    EXPECT_EQ(stream->Position(), kAbcRecord.size());
  }
  EXPECT_EQ(Persist(MakeTransformation().Get())->Load(nullptr), E_POINTER);
}

TEST_F(CoordinateTransformation, empty_and_null_names_save_as_no_name_and_load_as_null) {
  // A Bstr can be null or an allocated string of length zero. Both are written as count 0 without
  // a zero unit, so the difference is lost on the way and both come back as null.
  for (const com::Bstr& name : {com::Bstr(), com::Bstr("")}) {
    auto t = MakeTransformation();
    t.As<IGeoTransformation>()->SetName(name);
    const std::vector<uint8_t> saved = Saved(t.Get());
    EXPECT_EQ(saved.size(), 78u);
    auto loaded = MakeTransformation();
    // The old name makes sure that loading a record without a name removes what was there, and
    // does not just skip the name.
    loaded.As<IGeoTransformation>()->SetName(com::Bstr("before"));
    ASSERT_EQ(Persist(loaded.Get())->Load(StreamOf(saved).Get()), S_OK);
    com::Bstr read("x");
    EXPECT_EQ(loaded.As<IGeoTransformation>()->Name(&read), S_OK);
    EXPECT_TRUE(read.IsNull());
  }
}

TEST_F(CoordinateTransformation, version_is_compared_as_signed_16_bits_and_above_1_is_refused) {
  struct Case {
    uint16_t version;
    HRESULT expected;
  };
  // 0x7FFF is the largest signed value and is refused, while 0xFFFF reads as -1, lies below 1 and
  // is accepted. An unsigned comparison would refuse it.
  for (const Case& c : {Case{2, E_FAIL}, Case{0x7FFF, E_FAIL}, Case{0, S_OK}, Case{0xFFFF, S_OK}}) {
    SCOPED_TRACE(c.version);
    std::vector<uint8_t> record = kAbcRecord;
    // The version is stored low byte first, so 0x7FFF becomes FF 7F at the start of the record.
    record[0] = static_cast<uint8_t>(c.version);
    record[1] = static_cast<uint8_t>(c.version >> 8);
    auto t = MakeTransformation();
    EXPECT_EQ(Persist(t.Get())->Load(StreamOf(record).Get()), c.expected);
    // Both sides are booleans: the name must be loaded exactly when the version was accepted.
    // After a refusal the object still has its null name.
    EXPECT_EQ(Read(t.Get()).name == com::Bstr("abc"), c.expected == S_OK);
  }
}

// As first written, a failed read left the name freed and the parameters read so far replaced,
// a short read passed for a complete one, and the stored count sized the name's buffer.
TEST_F(CoordinateTransformation, a_stream_that_ends_early_or_fails_changes_nothing) {
  struct Case {
    const char* what;
    std::vector<uint8_t> bytes;
    int failingRead;  // 0: none
    HRESULT expected;
  };
  // Version 1 and a count of 0xFFFFFFFF, followed by only 14 bytes of 0x41. A buffer sized from
  // that count alone would take over 8 GB, so the count has to be held against what the stream
  // really delivers.
  std::vector<uint8_t> hugeCount = FromHex("0100ffffffff");
  hugeCount.resize(20, 0x41);
  // Ten bytes end after two of the three letters, and the record short of one byte ends inside the
  // ninth double, when eight are already read. The seventh read is the fourth double, since three
  // reads come before the doubles. In all rows good values have been read before the failure or
  // could have been, and none may reach the object.
  const Case cases[] = {
      {"cut inside the name", {kAbcRecord.begin(), kAbcRecord.begin() + 10}, 0, STG_E_READFAULT},
      {"cut inside the last double",
       {kAbcRecord.begin(), kAbcRecord.end() - 1},
       0,
       STG_E_READFAULT},
      {"count 0xFFFFFFFF in 20 bytes", hugeCount, 0, STG_E_READFAULT},
      {"empty stream", {}, 0, STG_E_READFAULT},
      // Reads: version, count, name, then one per double.
      {"fourth double fails", kAbcRecord, 7, E_ACCESSDENIED},
  };
  // Each value differs from its counterpart in the record, so a single parameter taken over from a
  // broken load would show.
  const std::array<double, 9> kept = {1, 2, 3, 4, 5, 6, 7, 8, 9};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto t = MakeTransformation();
    SetAll(t.Get(), "kept", kept);
    // The bytes are not needed. SetAll left the object dirty, and without this save the check at
    // the end of the loop could not tell whether the failed load had changed the flag.
    Saved(t.Get());  // not dirty
    auto stream = StreamOf(c.bytes);
    if (c.failingRead) stream->FailRead(c.failingRead, E_ACCESSDENIED);
    EXPECT_EQ(Persist(t.Get())->Load(stream.Get()), c.expected);
    EXPECT_EQ(Read(t.Get()), (Held{com::Bstr("kept"), kept}));
    EXPECT_EQ(Persist(t.Get())->IsDirty(), S_FALSE);
  }
}

// Runs each single put on a fresh object through a table of member pointers, then goes on with one
// object for the spatial references, which are kept but belong neither to the dirty state nor to
// the stream.
TEST_F(CoordinateTransformation,
       every_put_and_init_new_mark_the_object_changed_spatial_references_do_not) {
  using T = IRotationTransformation3D;
  using Put = HRESULT (T::*)(double);
  using Get = HRESULT (T::*)(double*);
  struct Case {
    const char* name;
    Put put;
    Get get;
    double initial;
  };
  const Case cases[] = {
      {"TranslationX", &T::SetTranslationX, &T::TranslationX, 0.0},
      {"TranslationY", &T::SetTranslationY, &T::TranslationY, 0.0},
      {"TranslationZ", &T::SetTranslationZ, &T::TranslationZ, 0.0},
      {"RotationX", &T::SetRotationX, &T::RotationX, 0.0},
      {"RotationY", &T::SetRotationY, &T::RotationY, 0.0},
      {"RotationZ", &T::SetRotationZ, &T::RotationZ, 0.0},
      {"ScaleX", &T::SetScaleX, &T::ScaleX, 1.0},
      {"ScaleY", &T::SetScaleY, &T::ScaleY, 1.0},
      {"ScaleZ", &T::SetScaleZ, &T::ScaleZ, 1.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto t = MakeTransformation();
    // Starting at -1, which is no default in the table, shows that the getter writes the initial
    // value.
    double value = -1;
    // The inner parentheses are needed because a call binds more tightly than the member pointer
    // operator.
    EXPECT_EQ(((*t).*c.get)(&value), S_OK);
    EXPECT_EQ(value, c.initial);
    EXPECT_EQ(((*t).*c.get)(nullptr), E_POINTER);
    // 0.25 is exact in binary and differs from both defaults, 0.0 and 1.0, so an exact comparison
    // is right and an ignored put would be seen.
    EXPECT_EQ(((*t).*c.put)(0.25), S_OK);
    EXPECT_EQ(((*t).*c.get)(&value), S_OK);
    EXPECT_EQ(value, 0.25);
    EXPECT_EQ(Persist(t.Get())->IsDirty(), S_OK);
  }

  auto t = MakeTransformation();
  double x = 0, z = 0;
  // The group getter passes over a null output and fills the others, whereas a getter of a single
  // value answers E_POINTER.
  EXPECT_EQ(t->Scales(&x, nullptr, &z), S_OK);
  EXPECT_EQ(x, 1.0);
  EXPECT_EQ(z, 1.0);
  EXPECT_EQ(Persist(t.Get())->IsDirty(), S_FALSE);

  com::ComPtr<ISpatialReferenceFactory> factory;
  ASSERT_EQ(com::CreateObject(geometry::kClsidSpatialReferenceEnvironment, &factory), S_OK);
  com::ComPtr<IProjectedCoordinateSystem> utm32, utm33;
  ASSERT_EQ(factory->CreateProjectedCoordinateSystem(32632, utm32.ReleaseAndGetAddressOf()), S_OK);
  ASSERT_EQ(factory->CreateProjectedCoordinateSystem(32633, utm33.ReleaseAndGetAddressOf()), S_OK);
  auto geo = t.As<IGeoTransformation>();
  // The references can be exchanged without the object asking to be saved, because Save would not
  // write them anyway.
  EXPECT_EQ(geo->PutSpatialReferences(utm32.As<ISpatialReference>().Get(),
                                      utm33.As<ISpatialReference>().Get()),
            S_OK);
  EXPECT_EQ(Persist(t.Get())->IsDirty(), S_FALSE);
  com::ComPtr<ISpatialReference> from, to;
  // Unlike Scales, this getter insists on both outputs.
  EXPECT_EQ(geo->GetSpatialReferences(from.ReleaseAndGetAddressOf(), nullptr), E_POINTER);
  EXPECT_EQ(geo->GetSpatialReferences(from.ReleaseAndGetAddressOf(), to.ReleaseAndGetAddressOf()),
            S_OK);
  EXPECT_TRUE(com::IsSameObject(from.Get(), utm32.Get()));
  EXPECT_TRUE(com::IsSameObject(to.Get(), utm33.Get()));
  // Null is accepted and replaces the reference held so far, so one side can be emptied while the
  // other is set.
  EXPECT_EQ(geo->PutSpatialReferences(nullptr, utm33.As<ISpatialReference>().Get()), S_OK);
  EXPECT_EQ(geo->GetSpatialReferences(from.ReleaseAndGetAddressOf(), to.ReleaseAndGetAddressOf()),
            S_OK);
  EXPECT_FALSE(from);
  EXPECT_TRUE(com::IsSameObject(to.Get(), utm33.Get()));
  // Not saved: a save and load in another object brings no reference.
  auto loaded = MakeTransformation();
  // The source was already null in the saved object, so only the target reference, which was set
  // there, can show that nothing travels with the stream.
  ASSERT_EQ(Persist(loaded.Get())->Load(StreamOf(Saved(t.Get())).Get()), S_OK);
  EXPECT_EQ(loaded.As<IGeoTransformation>()->GetSpatialReferences(from.ReleaseAndGetAddressOf(),
                                                                  to.ReleaseAndGetAddressOf()),
            S_OK);
  EXPECT_FALSE(to);

  // The save just above cleared the flag, so the S_OK that follows comes from InitNew.
  EXPECT_EQ(Persist(t.Get())->InitNew(), S_OK);
  EXPECT_EQ(Persist(t.Get())->IsDirty(), S_OK);
  EXPECT_EQ(t->Scales(&x, nullptr, nullptr), S_OK);
  EXPECT_EQ(x, 1.0);
  com::Bstr name("x");
  EXPECT_EQ(geo->Name(nullptr), E_POINTER);
  EXPECT_EQ(geo->Name(&name), S_OK);
  EXPECT_TRUE(name.IsNull());
}

TEST_F(CoordinateTransformation, transform3d_scales_and_shifts_then_rotates_in_place_or_not) {
  struct Case {
    const char* what;
    std::array<double, 9> parameters;  // translations, rotations, scales
    std::array<double, 3> point, expected;
    double tolerance;
  };
  // In the second row (1, 0, 0) is scaled by 2 and shifted by 1 to (3, 0, 0), and the quarter turn
  // gives (0, 3, 0). Shifting last would give (1, 2, 0). In the last row scaling and shifting give
  // (120, 200, 90), whose length 250 the expected point still has after the rotation. The cosine
  // of pi / 2 is not quite zero in doubles, hence the small tolerances.
  const Case cases[] = {
      {"RotationZ quarter turn", {0, 0, 0, 0, 0, pi / 2, 1, 1, 1}, {1, 0, 0}, {0, 1, 0}, 1e-15},
      {"scale and shift first", {1, 0, 0, 0, 0, pi / 2, 2, 1, 1}, {1, 0, 0}, {0, 3, 0}, 1e-15},
      // Rx(0.1)·Ry(0.2)·Rz(0.3) composed by hand in Python, applied to s∘p + t.
      {"all nine",
       kAbcParameters,
       {100, 200, 50},
       {72.309547877, 217.693610743, 99.402319529},
       1e-8},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto t = MakeTransformation();
    SetAll(t.Get(), "", c.parameters);
    std::array<double, 3> separate{};
    EXPECT_EQ(t->Transform3D(0, 1, c.point.data(), separate.data()), S_OK);
    std::array<double, 3> inPlace = c.point;
    // Input and output are the same array, so all three coordinates must be read before the first
    // is written. In the quarter turn, a new x stored too early would spoil y, which depends on
    // the old x.
    EXPECT_EQ(t->Transform3D(0, 1, inPlace.data(), inPlace.data()), S_OK);
    for (int axis = 0; axis < 3; ++axis) {
      EXPECT_NEAR(separate[axis], c.expected[axis], c.tolerance);
      // Both calls do the same arithmetic, so the results must match to the last bit.
      EXPECT_EQ(inPlace[axis], separate[axis]);
    }
  }
}

TEST_F(CoordinateTransformation, transform3d_checks_its_arguments_and_writes_nothing_for_none) {
  auto t = MakeTransformation();
  double in[6] = {1, 2, 3, 4, 5, 6};
  double out[6] = {7, 7, 7, 7, 7, 7};
  // No points is a valid request that succeeds without writing, while a negative count is an
  // error. The 7s in the output show that neither this call nor the refused ones wrote to it.
  EXPECT_EQ(t->Transform3D(0, 0, in, out), S_OK);
  EXPECT_EQ(out[0], 7.0);
  EXPECT_EQ(t->Transform3D(0, -1, in, out), E_INVALIDARG);
  EXPECT_EQ(t->Transform3D(0, 1, nullptr, out), E_INVALIDARG);
  EXPECT_EQ(t->Transform3D(0, 1, in, nullptr), E_INVALIDARG);
  // Only 0 is supported as the first argument. 1 is answered with E_NOTIMPL, not E_INVALIDARG.
  EXPECT_EQ(t->Transform3D(1, 1, in, out), E_NOTIMPL);
  EXPECT_EQ(out[0], 7.0);
  // Two points with the defaults: unchanged.
  EXPECT_EQ(t->Transform3D(0, 2, in, out), S_OK);
  for (int i = 0; i < 6; ++i) EXPECT_EQ(out[i], in[i]);
}

TEST_F(CoordinateTransformation, plane_operation_turns_clockwise_by_rotation_z_and_scales_by_x) {
  auto t = MakeTransformation();
  // The parameters the plane operation must not use are set to values that would show: the Z
  // translation 100, the X and Y rotations, and the scales 9 for Y and Z.
  SetAll(t.Get(), "", {5, -3, 100, 0.4, 0.7, pi / 2, 1, 9, 9});
  auto plane = t.As<ITransformation>();
  double pairs[4] = {1, 0, 0, 2};
  // Two points of two doubles, transformed in place. Clockwise, (1, 0) turns to (0, -1) and moves
  // by (5, -3) to (5, -4), and (0, 2) turns to (2, 0) and ends at (7, -3). Transform3D turns the
  // other way: there the same angle takes (1, 0, 0) to (0, 1, 0).
  EXPECT_EQ(plane->TransformPointsFF(0, 2, pairs, pairs), S_OK);
  EXPECT_NEAR(pairs[0], 5, 1e-15);
  EXPECT_NEAR(pairs[1], -4, 1e-15);
  EXPECT_NEAR(pairs[2], 7, 1e-15);
  EXPECT_NEAR(pairs[3], -3, 1e-15);

  ASSERT_EQ(t->SetScaleX(2.0), S_OK);
  ASSERT_EQ(t->SetRotationZ(0.0), S_OK);
  double out[2] = {};
  const double in[2] = {1.5, -2};
  // (1.5, -2) times 2 is (3, -4), and the shift by (5, -3) gives (8, -7). The second value shows
  // that ScaleX also applies to y: the 9 of ScaleY would give -21.
  EXPECT_EQ(plane->TransformPointsFF(0, 1, in, out), S_OK);
  EXPECT_EQ(out[0], 8.0);
  EXPECT_EQ(out[1], -7.0);

  EXPECT_EQ(plane->TransformPointsFF(0, -1, in, out), E_INVALIDARG);
  EXPECT_EQ(plane->TransformPointsFF(0, 1, nullptr, out), E_INVALIDARG);
  EXPECT_EQ(plane->TransformPointsFF(0, 1, in, nullptr), E_INVALIDARG);
  // As in Transform3D, only 0 is supported as the first argument.
  EXPECT_EQ(plane->TransformPointsFF(1, 1, in, out), E_NOTIMPL);
}

}  // namespace
