/*
 * Tests a snapshot of a project's element types that later tells which types are new. The snapshot
 * holds two sets, the types recorded from the project and those associated with a diagram type,
 * and it matches by the names held when it was taken. Each test builds a fresh project, creates
 * some types, takes the snapshot, then changes the project or the snapshot and compares names.
 */
#include "foundation/PreExistingElementTypes.h"

#include <gtest/gtest.h>

#include "com/ClassRegistry.h"
#include "schematic/Classes.h"

namespace designer {
namespace {

// Gives each test a new project with one diagram type, Feeders, to which element types can be
// associated.
class PreExistingElementTypesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(com::CreateObject(schematic::kClsidVxProject, &project_), S_OK);
    // The editing calls belong to another interface of the same project object.
    edit_ = project_.As<IVxProjectEdit>();
    ASSERT_EQ(edit_->NewProject(), S_OK);
    ASSERT_EQ(edit_->CreateDiagramType("Feeders", nullptr, feeders_.ReleaseAndGetAddressOf()),
              S_OK);
  }
  void TearDown() override { project_->Close(); }

  // Creates a node type and, on request, associates it with Feeders. Types created before
  // Initialize count as pre-existing, those created after it as new, so the place of each call
  // matters.
  com::ComPtr<IVxElementType> Create(const std::string& name, bool associate = false) {
    com::ComPtr<IVxElementType> made;
    EXPECT_EQ(edit_->CreateElementType(name, kVxNode, nullptr, VARIANT_FALSE,
                                       made.ReleaseAndGetAddressOf()),
              S_OK);
    if (associate) {
      EXPECT_EQ(feeders_->Associate(made.Get()), S_OK);
    }
    return made;
  }
  // Reads the names in the set's own order, counting from 1, so the comparisons also check the
  // order.
  static std::vector<std::string> Names(IVxElementTypeSet* set) {
    std::vector<std::string> names;
    LONG count = 0;
    EXPECT_EQ(set->Count(&count), S_OK);
    for (LONG i = 1; i <= count; ++i) {
      com::ComPtr<IVxElementType> item;
      EXPECT_EQ(set->Item(i, item.ReleaseAndGetAddressOf()), S_OK);
      com::Bstr name;
      item->Name(&name);
      names.push_back(name.str());
    }
    return names;
  }
  using Names_ = std::vector<std::string>;

  com::ComPtr<IVxProject> project_;
  com::ComPtr<IVxProjectEdit> edit_;
  com::ComPtr<IVxDiagramType> feeders_;
};

// Covers a rename, a deletion and a re-creation after the snapshot, to show that names decide and
// not object identity.
TEST_F(PreExistingElementTypesTest, finds_exactly_the_element_types_created_since) {
  Create("Station", true);
  auto renamed = Create("Pipe");
  auto deleted = Create("Valve");
  PreExistingElementTypes snapshot;
  // Initialize returns the snapshot itself, so calls can be chained.
  EXPECT_EQ(&snapshot.Initialize(project_, feeders_), &snapshot);

  Create("meter");
  Create("Breaker");
  // The name Main was not recorded, so the renamed type counts as new although its object was
  // there before.
  ASSERT_EQ(renamed->SetName("Main"), S_OK);
  ASSERT_EQ(deleted->Delete(VARIANT_FALSE), S_OK);
  Create("VALVE");  // created again under its name: pre-existing

  // Without sorting, the types come in project order, with Main in Pipe's old place; with true
  // they come sorted by name.
  EXPECT_EQ(Names(snapshot.NewElementTypes(false).Get()), (Names_{"Main", "meter", "Breaker"}));
  EXPECT_EQ(Names(snapshot.NewElementTypes(true).Get()), (Names_{"Breaker", "Main", "meter"}));
  // The recorded objects themselves follow the rename.
  EXPECT_EQ(Names(snapshot.RecordedElementTypes().Get()), (Names_{"Station", "Main", "Valve"}));
  // The recorded name Pipe stays known after the rename, while the renamed object is looked up by
  // its present name and not found.
  EXPECT_TRUE(snapshot.WasPreExistingElementTypeName("Pipe"));
  EXPECT_FALSE(snapshot.WasPreExistingElementType(renamed.Get()));
  EXPECT_EQ(Names(snapshot.AssociatedElementTypes().Get()), Names_{"Station"});
  // The enumeration covers the three recorded types, not the new ones.
  EXPECT_EQ(snapshot.NewEnum().size(), 3u);
}

// Each row is checked by name and by object, against one snapshot with a diagram type and one
// without.
TEST_F(PreExistingElementTypesTest, tests_by_element_type_and_by_name) {
  auto station = Create("Station", true);
  auto pipe = Create("Pipe");
  PreExistingElementTypes withDiagramType;
  withDiagramType.Initialize(project_, feeders_);
  PreExistingElementTypes withoutDiagramType;
  withoutDiagramType.Initialize(project_, nullptr);
  // Associated with Feeders, but only after both snapshots, so it is neither pre-existing nor
  // associated for them.
  auto meter = Create("Meter", true);

  const struct {
    const char* name;
    IVxElementType* elementType;
    bool preExisting;
    bool associated;
  } cases[] = {
      {"STATION", station.Get(), true, true}, {"pipe", pipe.Get(), true, false},
      {"Meter", meter.Get(), false, false},   {"", nullptr, false, false},
      {"Nowhere", nullptr, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(withDiagramType.WasPreExistingElementTypeName(c.name), c.preExisting);
    EXPECT_EQ(withDiagramType.WasPreExistingElementType(c.elementType), c.preExisting);
    EXPECT_EQ(withDiagramType.WasElementTypeNameAssociated(c.name), c.associated);
    EXPECT_EQ(withDiagramType.WasElementTypeAssociated(c.elementType), c.associated);
    // Without a diagram type nothing counts as associated, not even Station.
    EXPECT_FALSE(withoutDiagramType.WasElementTypeNameAssociated(c.name));
    EXPECT_FALSE(withoutDiagramType.WasElementTypeAssociated(c.elementType));
  }
  // The set itself is null here, not empty, so callers must check it before use.
  EXPECT_FALSE(withoutDiagramType.AssociatedElementTypes());
}

// Before Initialize the queries give null or empty results, and Remove must not throw.
TEST_F(PreExistingElementTypesTest, a_snapshot_never_taken_finds_nothing) {
  PreExistingElementTypes snapshot;
  EXPECT_FALSE(snapshot.NewElementTypes(false));
  EXPECT_FALSE(snapshot.NewElementTypes(true));
  EXPECT_TRUE(snapshot.NewEnum().empty());
  EXPECT_FALSE(snapshot.WasPreExistingElementTypeName("Station"));
  snapshot.Remove(1);
}

// The two sets are numbered separately, so one position can name different types in each, or exist
// in only one.
TEST_F(PreExistingElementTypesTest, remove_takes_the_position_from_each_set_on_its_own) {
  Create("Station", true);
  Create("Pipe");
  Create("Valve");
  PreExistingElementTypes snapshot;
  snapshot.Initialize(project_, feeders_);
  // Takes Pipe from the recorded set; the associated set has a single entry and stays as it is.
  snapshot.Remove(2);  // beyond the associated set
  EXPECT_EQ(Names(snapshot.RecordedElementTypes().Get()), (Names_{"Station", "Valve"}));
  EXPECT_EQ(Names(snapshot.AssociatedElementTypes().Get()), Names_{"Station"});
  // Position 1 is Station in both sets, so both lose it.
  snapshot.Remove(1);
  EXPECT_EQ(Names(snapshot.RecordedElementTypes().Get()), Names_{"Valve"});
  EXPECT_TRUE(Names(snapshot.AssociatedElementTypes().Get()).empty());
  // A position beyond both sets changes nothing.
  snapshot.Remove(7);
  EXPECT_EQ(Names(snapshot.RecordedElementTypes().Get()), Names_{"Valve"});
  // Pipe was removed from the recording: it counts as new now.
  EXPECT_EQ(Names(snapshot.NewElementTypes(false).Get()), (Names_{"Station", "Pipe"}));
}

}  // namespace
}  // namespace designer
