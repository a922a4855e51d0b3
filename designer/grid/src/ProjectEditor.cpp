/*
 * Gives access to the project editor through a registered factory, so callers depend only on its
 * interface. SetProjectEditorFactory must come first; until then both accessors raise an
 * object-not-set error.
 */
#include <utility>

#include "com/VbError.h"
#include "grid/IProjectEditor.h"
#include "ui/Form.h"

namespace designer {

namespace {

ProjectEditorFactory& RegisteredProjectEditorFactory() {
  // Created on first use, so registration does not depend on the initialization order of other
  // statics.
  static ProjectEditorFactory factory;
  return factory;
}

}  // namespace

void SetProjectEditorFactory(ProjectEditorFactory factory) {
  RegisteredProjectEditorFactory() = std::move(factory);
}

IProjectEditor& ProjectEditor() {
  const ProjectEditorFactory& factory = RegisteredProjectEditorFactory();
  if (!factory) throw com::VbError(com::kVbObjectNotSet);
  return factory();
}

IProjectEditor& LoadedProjectEditor() {
  IProjectEditor& editor = ProjectEditor();
  if (!editor.Window().IsLoaded()) editor.Window().Load();
  return editor;
}

}  // namespace designer
