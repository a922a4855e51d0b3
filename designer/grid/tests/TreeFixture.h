// A project editor's tree over a new project of the application, for the tree model's tests.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "com/ClassRegistry.h"
#include "foundation/Resource.h"
#include "foundation/Start.h"
#include "grid/ModelTree.h"
#include "schematic/Classes.h"
#include "schematic/ProjectInterfaces.h"
#include "schematic/TypeInterfaces.h"
#include "ui/Application.h"
#include "ui/Form.h"
#include "ui/TreeView.h"

namespace designer::testing {

// The resource service and the project are both in Start::Program() before the ModelTree is
// constructed, and tests add types to the project afterwards through edit_.
class TreeFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    ui::App().Reset();
    com::ComPtr<Resource> service;
    ASSERT_EQ(com::MakeObject(&service), S_OK);
    Start::Program().g_oResource = service;
    ASSERT_EQ(com::CreateObject(schematic::kClsidVxProject, &project_), S_OK);
    edit_ = project_.As<IVxProjectEdit>();
    ASSERT_EQ(edit_->NewProject(), S_OK);
    Start::Program().g_oProject = project_;
    form_ = std::make_unique<ui::Form>("frmVXTree");
    tree_ = std::make_unique<ui::TreeView>(*form_, "vxTreeView");
    model_ = std::make_unique<ModelTree>(tree_.get());
  }
  // Destruction runs against the order of construction, because the model holds a raw pointer to
  // the tree and the tree was built on the form. The project is closed before Start is reset.
  void TearDown() override {
    model_.reset();
    tree_.reset();
    form_.reset();
    project_->Close();
    Start::Reset();
    ui::App().Reset();
  }

  // Checks with EXPECT because ASSERT cannot be used in a function that returns a value; after a
  // failure the test goes on with whatever pointer came back, possibly null.
  com::ComPtr<IVxElementType> ElementType(const char* name, LONG kind, bool group = false,
                                          IVxElementType* parent = nullptr) {
    com::ComPtr<IVxElementType> made;
    EXPECT_EQ(edit_->CreateElementType(name, kind, parent, group ? VARIANT_TRUE : VARIANT_FALSE,
                                       made.ReleaseAndGetAddressOf()),
              S_OK);
    return made;
  }
  com::ComPtr<IVxDiagramType> DiagramType(const char* name, IVxDiagramType* parent = nullptr) {
    com::ComPtr<IVxDiagramType> made;
    EXPECT_EQ(edit_->CreateDiagramType(name, parent, made.ReleaseAndGetAddressOf()), S_OK);
    return made;
  }

  // "text [tag] picture" of a node and, indented, of its children in order.
  static void Describe(const ui::Node& node, int depth, std::vector<std::string>& out) {
    // Two spaces per level, parent before children, so a grandchild of the node given to Below
    // starts with two spaces.
    out.push_back(std::string(2 * depth, ' ') + node.Text() + " [" + node.Tag() + "] " +
                  std::to_string(ModelTree::PictureOf(node)));
    for (const ui::Node* child : node.ChildNodes()) Describe(*child, depth + 1, out);
  }
  // Leaves out the node itself; its direct children are at depth 0 and start without indent.
  std::vector<std::string> Below(const ui::Node& node) {
    std::vector<std::string> out;
    for (const ui::Node* child : node.ChildNodes()) Describe(*child, 0, out);
    return out;
  }
  // Counts through the tree's whole Nodes collection, not through the children of one node.
  ui::Node& At(int32_t position) { return tree_->Nodes().Item(position); }

  com::ComPtr<IVxProject> project_;
  com::ComPtr<IVxProjectEdit> edit_;
  std::unique_ptr<ui::Form> form_;
  std::unique_ptr<ui::TreeView> tree_;
  std::unique_ptr<ModelTree> model_;
};

}  // namespace designer::testing
