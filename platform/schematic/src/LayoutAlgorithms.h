// Layout algorithms: hierarchical (the default one), geographic and tree. An
// algorithm arranges the diagram of the view it runs on; the geographic one,
// which keeps the elements where the data puts them, has no parameters.
#pragma once

#include <string>

#include "Builders.h"
#include "CallRecord.h"
#include "Member.h"
#include "Settings.h"
#include "com/Object.h"
#include "schematic/Components.h"
#include "schematic/LayoutInterfaces.h"
#include "schematic/ProjectInterfaces.h"

namespace schematic {

// Whether `view` is an open view of this process's model.
bool IsOpenView(IVxDiagramView* view);
// Arranges the diagram of an open view by `algorithm`; refuses a closed or foreign view.
void ArrangeView(IVxDiagramView* view, const std::string& algorithm);

template <class... Extra>
class LayoutAlgorithm : public com::ComObject<IVxLayoutAlgorithm, Extra...> {
 public:
  LayoutAlgorithm(std::string name, CLSID clsid) : name_(std::move(name)), clsid_(clsid) {}

  HRESULT Name(com::Bstr* name) override {
    return Member("IVxLayoutAlgorithm.Name", [&] { PutText(name, name_); });
  }
  HRESULT ClassID(IClassIdentifier** classId) override {
    return Member("IVxLayoutAlgorithm.ClassID",
                  [&] { return PutObject(classId, MakeClassIdentifier(clsid_)); });
  }
  HRESULT CanExecute(IVxDiagramView* view, VARIANT_BOOL* canExecute) override {
    return Member("IVxLayoutAlgorithm.CanExecute",
                  [&] { PutBool(canExecute, enabled_ && (!view || IsOpenView(view))); });
  }
  HRESULT Enabled(VARIANT_BOOL* enabled) override {
    return Member("IVxLayoutAlgorithm.Enabled", [&] { PutBool(enabled, enabled_); });
  }
  HRESULT SetEnabled(VARIANT_BOOL enabled) override {
    return Member("IVxLayoutAlgorithm.SetEnabled", [&] { enabled_ = enabled != VARIANT_FALSE; });
  }
  HRESULT SetProject(IVxProject* project) override {
    return Member("IVxLayoutAlgorithm.SetProject", [&] { project_ = project; });
  }
  HRESULT Execute(IVxDiagramView* view, IVxLayoutProgress* progress) override {
    return Member("IVxLayoutAlgorithm.Execute", [&] {
      if (!enabled_) Refuse(E_UNEXPECTED, "The layout algorithm '" + name_ + "' is disabled.");
      ArrangeView(view, name_);
      ++runs_;
      RecordCall("IVxLayoutAlgorithm.Execute " + name_);
      if (progress) com::ThrowIfFailed(progress->Step(100));
    });
  }
  HRESULT RunCount(LONG* runs) override {
    return Member("IVxLayoutAlgorithm.RunCount", [&] {
      com::RequireOut(runs);
      *runs = runs_;
    });
  }

 private:
  std::string name_;
  CLSID clsid_;
  bool enabled_ = true;
  LONG runs_ = 0;
  com::ComPtr<IVxProject> project_;
};

// An algorithm with parameters, each with its default value.
class ParameterizedLayout : public LayoutAlgorithm<IVxAlgorithmParameters> {
 public:
  ParameterizedLayout(std::string name, CLSID clsid, SettingList parameters);
  HRESULT ParameterNames(IVxNamedItemList** names) override;
  HRESULT GetParameter(const com::Bstr& name, com::Variant* value) override;
  HRESULT SetParameter(const com::Bstr& name, const com::Variant& value) override;

 private:
  SettingList parameters_;
};

class HierarchicalLayout : public ParameterizedLayout {
 public:
  static constexpr GUID kClsid = kClsidHierarchicalLayout;
  static constexpr const char* kProgId = "ovraSchematic.HierarchicalLayout.1";
  HierarchicalLayout();
};

class GeographicLayout : public LayoutAlgorithm<> {
 public:
  static constexpr GUID kClsid = kClsidGeographicLayout;
  static constexpr const char* kProgId = "ovraSchematic.GeographicLayout.1";
  GeographicLayout();
};

class TreeLayout : public ParameterizedLayout {
 public:
  static constexpr GUID kClsid = kClsidTreeLayout;
  static constexpr const char* kProgId = "ovraSchematic.TreeLayout.1";
  TreeLayout();
};

// The parameter editor: shown as the outside editor "AlgorithmEditor" of the
// user script, with the algorithm's name; the edits are the answer's effect.
class AlgorithmEditor : public com::ComObject<IVxAlgorithmEditor> {
 public:
  HRESULT HasEditableParameters(IVxLayoutAlgorithm* algorithm, VARIANT_BOOL* editable) override;
  HRESULT EditParameters(IVxLayoutAlgorithm* algorithm) override;
};

}  // namespace schematic
