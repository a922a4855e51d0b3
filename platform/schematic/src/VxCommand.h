// VxCommand: a command by name and parameter text, and VxEditorTool.
//
// A command answers for the main window's command names: those of a view
// need the project's active view, the project commands follow whether the
// project is open, unless a test scripted their answers (CommandLog.h). Execute records every
// call and acts only for "CommandOpenDiagramForm" and the commands of the active view.
#pragma once

#include <string>

#include "com/Object.h"
#include "schematic/BehaviorInterfaces.h"
#include "schematic/ByName.h"
#include "schematic/Classes.h"
#include "schematic/DiagramInterfaces.h"

namespace schematic {

class VxCommand : public com::ComObject<IVxCommand, INameMember, IParameterMember> {
 public:
  static constexpr GUID kClsid = schematic::kClsidVxCommand;
  static constexpr const char* kProgId = "ovraSchematic.VxCommand.1";
  static constexpr const char* kVersionIndependentProgId = "ovraSchematic.VxCommand";

  HRESULT Name(com::Bstr* name) override;
  HRESULT SetName(const com::Bstr& name) override;
  HRESULT Parameter(com::Bstr* parameter) override;
  HRESULT SetParameter(const com::Bstr& parameter) override;
  HRESULT StatusText(com::Bstr* text) override;
  HRESULT ToolTip(com::Bstr* text) override;
  HRESULT Enabled(VARIANT_BOOL* enabled) override;
  HRESULT Checked(VARIANT_BOOL* checked) override;
  HRESULT Execute() override;

  const std::string& NameText() const { return name_; }
  const std::string& ParameterText() const { return parameter_; }

 private:
  // A member that also fails on demand for this command's name.
  template <class Body>
  HRESULT NamedMember(const char* member, Body&& body);

  std::string name_;
  std::string parameter_;
};

class VxEditorTool : public com::ComObject<IVxEditorTool> {
 public:
  static constexpr GUID kClsid = schematic::kClsidVxEditorTool;
  static constexpr const char* kProgId = "ovraSchematic.VxEditorTool.1";

  HRESULT SetDiagramView(IVxDiagramView* view) override;
  HRESULT DiagramView(IVxDiagramView** view) override;

 private:
  com::ComPtr<IVxDiagramView> view_;
};

}  // namespace schematic
