// Diagram and DiagramView: an open diagram of the project and its views.
//
// The project owns its open diagrams and a diagram its views; both keep a raw
// pointer back, cleared when they close, so a closed view or diagram kept by a
// caller answers without its owner.
#pragma once

#include <string>
#include <vector>

#include "com/Object.h"
#include "schematic/DiagramInterfaces.h"

namespace schematic {

class Diagram;
class VxProject;

class DiagramView : public com::ComObject<IVxDiagramView, IVxViewState> {
 public:
  DiagramView(schematic::Diagram* diagram, std::string name, std::string caption);

  HRESULT Name(com::Bstr* name) override;
  HRESULT Diagram(IVxDiagram** diagram) override;
  HRESULT State(IVxViewState** state) override;
  HRESULT VisibleExtent(IVxPoint** first, IVxPoint** second) override;
  HRESULT Caption(com::Bstr* caption) override;
  HRESULT Mode(com::Bstr* mode) override;
  HRESULT Close() override;
  HRESULT Redraw(LONG mode) override;
  HRESULT RedrawCount(LONG* count) override;
  HRESULT Flag(VARIANT_BOOL* flag) override;
  HRESULT SetFlag(VARIANT_BOOL flag) override;

  schematic::Diagram* DiagramPtr() const { return diagram_; }
  const std::string& NameText() const { return name_; }
  bool LegendShown() const { return legend_; }
  void ShowLegend(bool shown) { legend_ = shown; }
  void SetMode(std::string mode) { mode_ = std::move(mode); }
  void SetVisibleExtent(double firstX, double firstY, double secondX, double secondY) {
    extent_ = {firstX, firstY, secondX, secondY};
  }
  void Detach() { diagram_ = nullptr; }

 private:
  schematic::Diagram* diagram_;
  std::string name_;
  std::string caption_;
  std::string mode_ = "Select";
  bool legend_ = false;
  LONG redraws_ = 0;
  // The whole diagram fits a square of 1000 units, shown whole.
  struct Extent {
    double firstX, firstY, secondX, secondY;
  } extent_{0, 1000, 1000, 0};
};

class Diagram : public com::ComObject<IVxDiagram> {
 public:
  Diagram(VxProject* project, std::string name, std::string typeName);

  HRESULT Redraw(LONG mode) override;
  HRESULT RedrawCount(LONG* count) override;
  HRESULT Name(com::Bstr* name) override;
  HRESULT DiagramTypeName(com::Bstr* name) override;
  HRESULT Views(IVxDiagramViewList** views) override;
  HRESULT BeginOperation(const com::Bstr& name, VARIANT_BOOL* started) override;
  HRESULT EndOperation() override;
  HRESULT CanUndo(VARIANT_BOOL* can) override;
  HRESULT CanRedo(VARIANT_BOOL* can) override;
  HRESULT Undo() override;
  HRESULT Redo() override;
  HRESULT Arrangement(com::Bstr* algorithm) override;

  VxProject* Project() const { return project_; }
  const std::string& NameText() const { return name_; }
  std::vector<com::ComPtr<DiagramView>>& ViewItems() { return views_; }
  // A change of arrangement: one undoable step, or part of the open operation.
  void Arrange(const std::string& algorithm);
  void Detach();

 private:
  struct Step {
    std::string before;
    std::string after;
  };
  void CheckOpen() const;

  VxProject* project_;
  std::string name_;
  std::string typeName_;
  std::vector<com::ComPtr<DiagramView>> views_;
  std::string arrangement_;
  std::vector<Step> undo_;
  std::vector<Step> redo_;
  int operationDepth_ = 0;
  std::string operationStart_;
  LONG redraws_ = 0;
};

}  // namespace schematic
