// PlexisUtil, editor dialog launchers: every place that opens the association, identifier or
// query editor for a diagram type, element type or attribute goes through these, so each
// editor is initialised the same way. Each takes a fresh editor, sets what it edits (with the
// project editor as container or its controller) before the header values, shows it modally
// (owned by `owner` when one is given) and tells whether the user confirmed. No object gives
// false with no editor. Failures reach the caller.
//
// `name`: for an object type, the name its header shows instead of its own; for an attribute,
// the parent line's name instead of the owning type's. Empty: the object's own. `instruction`:
// empty keeps the editor's own instruction. `refreshInformation`: the editor's flag of that
// name, bringing the calling panel up to date after OK.
#pragma once

#include <string>

#include "com/Unknown.h"

namespace ui {
class Form;
}  // namespace ui

namespace designer::PlexisUtil {

// `object`: a diagram type or an element type, passed on as it is.
bool EditAssociations(IUnknown* object, const std::string& name, const std::string& instruction,
                      ui::Form* owner);
// `object`: a diagram type, an element type or a field attribute; an attribute of another
// kind fails with a type mismatch (13).
bool EditIdentifier(IUnknown* object, const std::string& name, const std::string& instruction,
                    bool refreshInformation, ui::Form* owner);
// `object`: a diagram type, an element type or a query attribute; the editor closes itself on
// an attribute of another kind and the failure reaches the caller.
bool EditQuery(IUnknown* object, const std::string& name, const std::string& instruction,
               bool refreshInformation, ui::Form* owner);

}  // namespace designer::PlexisUtil
